#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/scene/instantiate.h"
#include "support/doll.h"
#include "support/pixels.h"

namespace
{
class Skeletons : public EngineTest
{
protected:
    void SetUp() override
    {
        options.screenWidth = options.screenHeight = 400;
        Restart();
        Doll::Install(*this);
        doll = Doll::Create();
    }

    /// In pixels.
    float RightEdge() const { return doll->LocalBounds().Max().x / SkeletonRenderer::UnitsPerPixel; }

    Ref<AnimatedSkeleton> doll;
};

TEST_F(Skeletons, DrawRegionsUprightAndMeshesInTheSkinTheyWear)
{
    ExpectQuarters(Doll::SlotImage(Doll::Face));
    ExpectQuarters(Doll::SlotImage(Doll::Hat));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Red));

    doll->SetSkinName("winter");
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Blue));
    EXPECT_THAT(Doll::ColorAt(Doll::Badge), IsColor(Green));
    EXPECT_THROW(doll->SetSkinName("summer"), ArgumentError);
}

TEST_F(Skeletons, BonesCarryTheirChildrenAndPullVerticesByWeight)
{
    doll->Play("reach", false);
    StepSeconds(0.5f);
    EXPECT_NEAR(RightEdge(), 70, 2);
    StepSeconds(1);
    EXPECT_NEAR(RightEdge(), 120, 0.01);

    doll->Play("tumble", false);
    StepSeconds(0.6f);
    EXPECT_THAT(Doll::ColorAt({-80, -20}), IsColor(Red)); // The hat's bottom-left quarter.
}

TEST_F(Skeletons, TracksLoopAndTheHigherOneWins)
{
    doll->Play("reach", true);
    doll->Play("blink", true, 1);
    StepSeconds(1.75f);
    EXPECT_NEAR(RightEdge(), 95, 2);
    EXPECT_THAT(Doll::ColorAt(Doll::Hat + 10.0f), IsColor(Color::Black));
    EXPECT_THAT(Doll::ColorAt(Doll::Badge), IsColor({0, 0.25f, 0}, 0.04f));

    doll->Play("shrink", false, 2);
    Step();
    EXPECT_NEAR(RightEdge(), 20, 0.01);
    EXPECT_THROW(doll->Play("fly", false), ArgumentError);
}

TEST_F(Skeletons, AMaterialOverrideChangesOneCharacterOnly)
{
    const Vector2 aside(100, 0);
    Doll::Create(aside);
    const Material& original = *doll->Data()->pages[0]->material;
    const Ref<Material> white = original.Copy();
    white->SetMainTexture(Texture2D::White());

    doll->OverrideMaterial(original, white);
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Color::White));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf + aside), IsColor(Red));

    doll->OverrideMaterial(original, nullptr);
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Red));
}

TEST_F(Skeletons, ComeFromTemplatesWithTheirSkinAndAnimation)
{
    AddBuiltIn("Dancer.prefab", R"({"components": [{"type": "AnimatedSkeleton", "animationName": "reach",
        "skinName": "winter", "loop": false, "data": "Assets/Resources/Doll.skeleton"}]})");
    Instantiate(Resources::Load<SceneObject>("Dancer"));
    StepSeconds(1.2f);
    EXPECT_THAT(Doll::ColorAt({100, -50}), IsColor(Blue));
}

TEST_F(Skeletons, ABrokenFileIsRefusedWithThePlace)
{
    const std::string parts = R"("bones": {"b": {}}, "slots": {"s": {"bone": "b"}}, "pages": [
        {"texture": "Assets/Resources/DollPage.png", "regions": {"r": {"rect": [0, 0, 4, 4]}}}], )";
    const auto attachment = [&](const std::string& json) {
        return parts + R"("skins": {"k": {"s": {"r": )" + json + "}}}";
    };
    const std::pair<std::string, std::string> cases[] = {
        {R"("bones": {"a": {"parent": "a"}})", "bones.a: its parent must come before it"},
        {R"("slots": {"s": {"bone": "x"}})", "slots.s: there is no bone \"x\""},
        {R"("pages": [{}])", "pages[0]: a \"texture\""},
        {R"("pages": [{"texture": "Assets/Resources/DollPage.png", "regions": {"r": {"rect": [90, 0, 9, 9]}}}])",
         "pages[0]: r: "},
        {attachment(R"({"region": "x"})"), "skins.k: s.r: there is no region \"x\""},
        {attachment(R"({"linkedTo": ["k", "r"]})"), "no earlier mesh"},
        {attachment(R"({"vertices": [[[0, 0], [0, 0]]], "triangles": [0, 0, 1]})"), "skins.k: s.r: "},
        {attachment(R"({"vertices": [[[0, 0], [0, 0], {"b": 0}]], "triangles": [0, 0, 0]})"), "above 0"},
        {parts + R"("animations": {"a": {"bones": {"b": {"rotation": [[1, 0], [0, 0]]}}}})", "animations.a: keys"},
    };
    for (const auto& [members, reason] : cases)
    {
        AddBuiltIn("Broken.skeleton", "{" + members + "}");
        EXPECT_THAT([] { Resources::Load<SkeletonData>("Broken"); },
                    testing::ThrowsMessage<FormatError>(testing::HasSubstr(reason)));
    }
}
} // namespace
