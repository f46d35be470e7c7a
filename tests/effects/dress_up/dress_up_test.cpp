/*
 * Checks how a character's slot pictures are replaced and given back, by drawing two dolls side by
 * side and reading colours off the screen. A changer component is added to a doll and told to
 * change slots, mostly on the first doll, while the second shows whether a change leaks into what
 * both share. The calls come from C++ and from Lua. Some tests also count the living materials
 * before and after, so that a replacement which leaves its material behind fails even though the
 * picture is right.
 */
#include "effects/dress_up/spine_attachment_change.h"
#include "effects/dress_up/spine_attachment_change2.h"
#include "effects/dress_up/spine_cloth_render.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/render/image_files.h"
#include "platform/scene/instantiate.h"
#include "support/doll.h"
#include "support/game_files.h"
#include "support/live_objects.h"
#include "support/pixels.h"

namespace
{
constexpr Color Yellow{1, 1, 0}, Grey{0.5f, 0.5f, 0.5f};

// Both dolls start out alike, with quarters on the hat, a red scarf and a green badge. Quarters on
// a hat therefore prove a replacement only if something else was shown there before.
class DressUp : public EngineTest
{
protected:
    void SetUp() override
    {
        // The screen size has to be set before the restart, and the sample's files must be in
        // place before the dolls are created from them.
        options.screenWidth = options.screenHeight = 400;
        Restart();
        UseFilesOfSampleGame("dressup");
        // Stands for "no picture", so a slot that was emptied shows grey and can be told from one
        // that got its original back.
        AddBuiltIn("UI/Cloth/none.png", EncodePng(SolidImage(Grey, 32, 32)));
        Doll::Install(*this);
        doll = Doll::Create();
        twin = Doll::Create(Aside);
    }

    static Ref<Texture2D> Quarters() { return New<Texture2D>(QuartersImage(64)); }

    static constexpr Vector2 Aside{120, 0};
    Ref<AnimatedSkeleton> doll, twin;
};

TEST_F(DressUp, AReplacedQuadOrMeshShowsTheWholeNewPictureUntilItIsCleared)
{
    const auto changer = doll->Owner().AddComponent<SpineAttachmentChange>();
    const auto change = [&](const std::string& slot, const Ref<Texture2D>& texture) {
        changer->ChangeTexture(doll->GetSkeleton(), doll, slot, texture);
    };
    const int materials = LiveCount<Material>();

    // Without this yellow step the quarters expected below would also be seen on a hat that was
    // never changed. It covers replacing a replacement as well.
    change("hat", SolidTexture(Yellow));
    // The pocket has no attachment and the last slot does not exist. Both must pass without an
    // exception and without disturbing the other slots.
    for (const char* slot : {"hat", "scarf", "pocket", "unknown"})
        change(slot, Quarters());
    ExpectQuarters(Doll::SlotImage(Doll::Hat));
    ExpectQuarters(Doll::SlotImage(Doll::Scarf));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf + Aside + 10.0f), IsColor(Red));

    // The new queue has to reach two places, the material made for the replaced hat and the doll's
    // own. The twin stays at 3000, so the doll cannot write to a material they share.
    changer->UpdateRenderQuene(3100);
    EXPECT_EQ(doll->GetSkeleton().FindSlot("hat")->attachment->region->page->material->RenderQueue(), 3100);
    EXPECT_EQ(doll->SharedMaterial()->RenderQueue(), 3100);
    EXPECT_EQ(twin->SharedMaterial()->RenderQueue(), 3000);

    change("hat", nullptr);
    change("scarf", nullptr);
    Step();
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf + 10.0f), IsColor(Red));
    EXPECT_EQ(LiveCount<Material>(), materials + 1); // The renderer's own, for its queue.

    // Null depends on the state of the slot. The first null gave the replaced scarf its red
    // original back, and this one, on an original, empties the slot to grey.
    change("scarf", nullptr);
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Grey));
}

TEST_F(DressUp, APrivateSkinOutlastsAnimationsAndGivesTheOriginalBack)
{
    const auto changer = doll->Owner().AddComponent<SpineAttachmentChange2>();
    const int materials = LiveCount<Material>();
    changer->ChangeTexture(*doll, "hat", Quarters());
    // The hat is replaced a second time, now through the list overload with a sprite, and the null
    // in the list leaves the scarf grey.
    changer->ChangeTexture(*doll, {"hat", "scarf"}, {New<Sprite>(*SolidTexture(Yellow)), nullptr});
    doll->Play("blink", false);
    StepSeconds(1.1f);
    EXPECT_THAT(Doll::ColorAt(Doll::Hat), IsColor(Yellow));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Grey));
    ExpectQuarters(Doll::SlotImage(Doll::Hat + Aside));

    // The scarf is grey at this point and null brings its red original back, as it does for the
    // yellow hat. Afterwards no extra material may be left, where the other changer keeps one.
    changer->ChangeTexture(*doll, "hat", nullptr);
    changer->ChangeTexture(*doll, "scarf", nullptr);
    Step();
    ExpectQuarters(Doll::SlotImage(Doll::Hat));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Red));
    EXPECT_EQ(LiveCount<Material>(), materials);

    changer->ChangeTexture(*doll, "pocket", Quarters());
    EXPECT_EQ(Logged(LogType::Warning).back(), "Not attachment found for slot: pocket");
}

TEST_F(DressUp, AListOfPicturesTakesFalseForNoneAndIsCheckedBeforeAnythingChanges)
{
    SetLuaGlobal("yellow", New<Sprite>(*SolidTexture(Yellow)));
    // Each changer gets a doll of its own, so the second round does not start from slots the first
    // has already changed.
    const std::tuple<const char*, Ref<AnimatedSkeleton>, Vector2> cases[] = {
        {"SpineAttachmentChange", doll, Vector2()},
        {"SpineAttachmentChange2", twin, Aside},
    };
    for (const auto& [type, character, offset] : cases)
    {
        SCOPED_TRACE(type);
        SetLuaGlobal("character", character);
        // The two changers take different arguments, the first wanting the skeleton before the
        // character. The Lua function hides this, so the same calls run against both.
        RunLua(fmt::format(R"lua(
            changer = character.sceneObject:AddComponent({0})
            change = {0} == SpineAttachmentChange2
                and function(slots, sprites) changer:ChangeTexture(character, slots, sprites) end
                or function(slots, sprites) changer:ChangeTexture(character.skeleton, character, slots, sprites) end
        )lua",
                           type));
        // The first list is one picture short, and the second has a hole, because nil cannot hold
        // a place in a Lua table. False can, which is why it means no picture.
        for (const char* call :
             {"change({'hat', 'scarf'}, {yellow})", "change({'hat', 'face', 'scarf'}, {yellow, nil, yellow})"})
            EXPECT_THAT(LuaError(call), testing::HasSubstr("A picture, or false for none, expected for each of the"));
        // The first picture of both bad lists was valid, yet the hat still shows its quarters, so
        // no slot is touched before the whole list is checked.
        Step();
        ExpectQuarters(Doll::SlotImage(Doll::Hat + offset));

        RunLua("change({'hat', 'scarf'}, {yellow, false})");
        EXPECT_THAT(Doll::ColorAt(Doll::Hat + offset), IsColor(Yellow));
        EXPECT_THAT(Doll::ColorAt(Doll::Scarf + offset), IsColor(Grey));
    }
}

TEST_F(DressUp, ASceneMayGiveTheSecondChangerARenderer)
{
    // The reference "@." is resolved to the renderer on the same object, which comes earlier in
    // the component list.
    AddBuiltIn("Dresser.prefab", R"({"components": [{"type": "MeshRenderer"},
        {"type": "SpineAttachmentChange2", "render": "@."}]})");
    const Ref<SceneObject> dresser = Instantiate(Resources::Load<SceneObject>("Dresser"));
    EXPECT_EQ(dresser->GetComponent<SpineAttachmentChange2>()->render, dresser->GetComponent<MeshRenderer>());
}

TEST_F(DressUp, APictureOnANarrowRegionKeepsItsOwnSize)
{
    const auto changer = doll->Owner().AddComponent<SpineAttachmentChange2>();
    for (const char* slot : {"badge", "face"})
        changer->ChangeTexture(*doll, slot, SolidTexture(Yellow, 100, 20));
    // A picture 100 wide reaches 50 to either side of its centre, so a point 45 to the left is
    // inside it. On the face the same point stays black, as the picture is drawn narrower there.
    EXPECT_THAT(Doll::ColorAt(Doll::Badge - Vector2(45, 0)), IsColor(Yellow));
    EXPECT_THAT(Doll::ColorAt(Doll::Face - Vector2(45, 0)), IsColor(Color::Black));
}

TEST_F(DressUp, ASkinChangeCarriesReplacedPicturesOnlyWhenAsked)
{
    const auto changer = doll->Owner().AddComponent<SpineAttachmentChange2>();
    changer->ChangeTexture(*doll, "scarf", SolidTexture(Yellow));
    changer->ChangeSkin(doll, "winter", false, true);
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Blue));

    // Back to the first skin, so that the second change starts from the same state and differs by
    // its flags.
    changer->ChangeSkin(doll, "default", false, true);
    changer->ChangeTexture(*doll, "scarf", SolidTexture(Yellow));
    changer->ChangeSkin(doll, "winter", true, false);
    twin->SetSkinName("winter");
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Yellow));

    // The skin is shared, and clearing the slot on one character takes nothing from the other.
    changer->ChangeTexture(*doll, "scarf", nullptr);
    Step();
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Blue));
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf + Aside), IsColor(Yellow));
}

TEST_F(DressUp, ClothCoversRegionsOfPrivatePagesOnceTheyAreCopied)
{
    const auto cloth = doll->Owner().AddComponent<SpineClothRender>();
    // Until the pages are copied, the short overload refuses to work. The one with four arguments
    // may be called at once, and after the next frame this same call succeeds.
    EXPECT_THROW(cloth->ChangeTexture("face", Quarters()), InvalidOperationError);
    cloth->ChangeTexture(nullptr, nullptr, "scarf", Quarters());
    cloth->ChangeTexture(nullptr, nullptr, "face", SolidTexture(Yellow));
    Step();
    cloth->ChangeTexture("face", Quarters());
    Step();
    ExpectQuarters(Doll::SlotImage(Doll::Scarf));
    ExpectQuarters(Doll::SlotImage(Doll::Face));
    ExpectQuarters(Doll::SlotImage(Doll::Hat));

    // From here on pictures are painted into pages that exist already, so neither covering,
    // covering again nor the failing call may add a material.
    const int materials = LiveCount<Material>();
    cloth->ChangeTexture("hat", SolidTexture(Yellow));
    EXPECT_THAT(Doll::ColorAt(Doll::Hat + 10.0f), IsColor(Yellow));
    cloth->ChangeTexture("hat", Quarters());
    ExpectQuarters(Doll::SlotImage(Doll::Hat));
    cloth->ChangeTexture("badge", nullptr);
    EXPECT_THAT(Doll::ColorAt(Doll::Badge), IsColor(Color::Black));
    EXPECT_THROW(cloth->Cover("unknown", Quarters()), ArgumentError);
    EXPECT_EQ(LiveCount<Material>(), materials);

    // Unloading may release what belongs to this doll, but not the shared pages that the twin
    // still draws from.
    cloth->UnloadAssetWithCloth();
    Step();
    EXPECT_THAT(Doll::ColorAt(Doll::Badge + Aside), IsColor(Green));
}

TEST_F(DressUp, ClothFinishesItsSetUpAfterADeactivation)
{
    const auto cloth = doll->Owner().AddComponent<SpineClothRender>();
    // Switching off and on before the first frame interrupts the set-up while it is still pending.
    // It must be taken up again and be done two frames later.
    doll->Owner().SetActive(false);
    doll->Owner().SetActive(true);
    Step(2);
    EXPECT_TRUE(cloth->isAwake);
}

TEST_F(DressUp, PlayAnimationDoesNotRestartWhatPlaysAndStopResetsThePose)
{
    SetLuaGlobal("doll", Ref(doll->Owner()));
    // The second call passes an object without a skeleton, which has to be tolerated.
    RunLua("GameUtils.PlayAnimation(doll, 'reach', false, 0, false)\n"
           "GameUtils.PlayAnimation(SceneObject(), 'reach', false, 0, false)");
    StepSeconds(1.1f);
    RunLua("GameUtils.PlayAnimation(doll, 'reach', false, 0, true)");
    EXPECT_THAT(Doll::ColorAt({60, -50}), IsColor(Red));
    // The red seen at this point belonged to the end of the reach. Black there shows that starting
    // another animation with the stop flag drops the old pose.
    RunLua("GameUtils.PlayAnimation(doll, 'blink', true, 1, true)");
    Step();
    EXPECT_THAT(Doll::ColorAt({60, -50}), IsColor(Color::Black));
}
} // namespace
