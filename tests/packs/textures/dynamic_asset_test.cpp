/*
 * Tests components that fetch a picture by path and put it on whatever their object shows: GUI
 * images, sprites, meshes, dolls or a script's material. Textures are shared through a manager
 * that counts users for a path and its writable flag, and drops a texture after the last user has
 * gone. Many checks therefore step the engine first, because path changes and releases take effect
 * during a step.
 */
#include "packs/textures/dynamic_asset.h"

#include "packs/loading/resources_manager.h"
#include "packs/textures/set_texture_script.h"
#include "platform/gui/gui_images.h"
#include "platform/render/image_files.h"
#include "platform/render/sprite_renderer.h"
#include "support/doll.h"
#include "support/live_objects.h"
#include "support/pixels.h"

namespace
{
using testing::ElementsAre, testing::HasSubstr, testing::StartsWith;

// Gives out one material whatever the index, as a script that supplies its own target would.
struct MaterialHolder : SetTextureScript
{
    Ref<Material> GetMaterial(int) override { return material; }

    Ref<Material> material = New<Material>();
};

class DynamicAssets : public EngineTest
{
protected:
    static constexpr char Small[] = "Assets/Resources/Small.bytes", Large[] = "Assets/Resources/Large.bytes";

    void SetUp() override
    {
        Restart();
        // Makes the pictures load from the built-in assets, so these tests need no packed app. It
        // is set after the restart because it belongs to the engine's state.
        State<ResourcesManager::Statics>().LoadPattern = New<OriginalResourcesLoadPattern>();
        AddBuiltIn("Small.bytes", EncodePng(SolidImage(Blue, 8, 8)));
        AddBuiltIn("Large.bytes", EncodePng(SolidImage(Green, 128, 64)));
    }

    static Ref<DynamicAsset> Show(SceneObject& object, const char* path, bool writable = false)
    {
        const Ref<DynamicAsset> asset = object.AddComponent<DynamicAsset>();
        // The fields have to be filled before LoadTexture reads them. Callers use the texture
        // right after this returns, without a step.
        asset->autoLoad = true;
        asset->targetPath = path;
        asset->textureWriteEnable = writable;
        asset->spriteInfo = New<SpriteInfo>();
        asset->LoadTexture(false);
        return asset;
    }

    template <class Element>
    static Ref<DynamicAsset> ShowOn(const char* path, bool writable = false)
    {
        // The element is added first, so the asset finds its target on the same object. The
        // object's name shows up in the manager's status text.
        return Show(SceneObject::Create("Picture")->AddComponent<Element>()->Owner(), path, writable);
    }
};

TEST_F(DynamicAssets, ShareATextureThatGoesWithItsLastUserHoweverOftenTheyFetch)
{
    const auto first = ShowOn<GuiRawImage>(Small), second = ShowOn<GuiImage>(Small);
    // The same path with the writable flag is a separate entry with its own readable texture,
    // which makes two textures in all.
    const auto readable = ShowOn<GuiRawImage>(Small, true);
    const Ref<Texture2D> texture = first->MainTexture();
    Step(5);
    // Fetching again must not count the same user twice; the status below still says two
    // references.
    first->LoadTexture(true);
    EXPECT_EQ(first->GetComponent<GuiRawImage>()->GetTexture(), texture);
    EXPECT_EQ(second->GetComponent<GuiImage>()->MainTexture(), texture);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_TRUE(readable->MainTexture()->IsReadable());
    EXPECT_THAT(DynamicAssetManager::Instance()->LogStatusInfo(),
                AllOf(StartsWith("References: 2 <-- <color=green>0.0MB Assets/Resources/Small.bytes  "),
                      HasSubstr("writable: True         GO: <color=green>Picture</color>\nTotal Textures: 2  ")));

    DestroyImmediate(first);
    Step();
    // One user remains, so the texture has to survive the step.
    EXPECT_TRUE(texture);

    // A new user in the frame in which the last one went gets a texture that lasts.
    DestroyImmediate(second);
    const auto third = ShowOn<GuiRawImage>(Small);
    Step();
    // The old texture goes in this step, so the new user must have been given another one.
    EXPECT_FALSE(texture);
    EXPECT_TRUE(third->MainTexture());
}

TEST_F(DynamicAssets, ShowScriptsTheirSpritesAndCacheEntries)
{
    const Ref<DynamicAssetManager::TextureInfo> info = DynamicAssetManager::Instance()->Acquire(Small, false, "cow");
    SetLuaGlobal("info", info);
    SetLuaGlobal("texture", info->texture);
    // Creating a sprite fills in the texture and keeps the name and alignment set before.
    // Dispose(false) leaves the texture in place, while Dispose(true) gives up the one use that
    // Acquire counted.
    RunLua(R"lua(
        local sprite = SpriteInfo()
        assert(sprite.originalName == "" and sprite.alignment == SpriteAlignment.Center and sprite.texture == nil)
        sprite.originalName, sprite.alignment = "hat", SpriteAlignment.BottomLeft
        assert(sprite:CreateSprite(texture, false).texture == texture and sprite.texture == texture)
        assert(sprite.originalName == "hat" and sprite.alignment == SpriteAlignment.BottomLeft)

        assert(info.count == 1 and info.texture == texture and info.path == "Assets/Resources/Small.bytes")
        assert(not info.writeable and info.gameObjectName == "cow")
        info:Dispose(false)
        assert(info.texture == texture)
        info:Dispose(true)
    )lua");
    EXPECT_THAT(LuaError("info.texture = nil"), HasSubstr("texture"));
    // The texture goes with the step, not at the moment of disposal.
    Step();
    EXPECT_FALSE(info->texture);
}

TEST_F(DynamicAssets, LetGoOfTheirTextureAlsoIfTheirObjectWasNeverActive)
{
    const Ref<SceneObject> hidden = SceneObject::Create();
    // Switched off before the component is added, so the component is never active and the release
    // cannot rely on its having been.
    hidden->SetActive(false);
    const Ref<Texture2D> texture = Show(*hidden, Large)->MainTexture();
    ASSERT_TRUE(texture);
    DestroyImmediate(hidden);
    Step();
    EXPECT_FALSE(texture);
}

TEST_F(DynamicAssets, CutANewSpriteWhenThePictureOrTheNameChanges)
{
    const auto asset = ShowOn<SpriteRenderer>(Small);
    const auto renderer = asset->GetComponent<SpriteRenderer>();
    const Ref<Texture2D> small = asset->MainTexture();
    asset->assetData = New<DynamicAssetData>();
    asset->assetData->path = ".bytes";
    asset->targetPath = Large;
    // The step notices the new path, lets the small picture go and cuts a sprite over the whole
    // large one.
    Step();
    EXPECT_FALSE(small);
    EXPECT_EQ(renderer->sprite->GetRect(), (Rect{0, 0, 128, 64}));

    asset->assetData->path = Large;
    // The rectangle sticks out of the 128 by 64 picture. Across, 100 to 150 is cut to 100 to 128,
    // which leaves 28; up, -10 to 20 is cut to 0 to 20, which leaves 20.
    asset->assetData->Add("Red Hat", {100, -10, 50, 30}, "");
    asset->assetData->Add("hat band", {}, "");
    asset->SetSpriteName("Red Hat");
    // An unknown name must leave the current sprite alone.
    asset->SetSpriteName("unknown");
    EXPECT_EQ(renderer->sprite->GetRect(), (Rect{100, 0, 28, 20}));
    // A search ignores case, word order and extra spaces but needs every word, so "hat band" does
    // not match.
    EXPECT_THAT(asset->assetData->GetListOfSprites("HAT  red"), ElementsAre(asset->spriteInfo));
}

TEST_F(DynamicAssets, OverrideOneCharactersPageWithOneMaterial)
{
    Doll::Install(*this);
    const auto doll = Doll::Create();
    // The second doll keeps its own look, which shows that the override does not touch a material
    // used by both.
    Doll::Create({100, 0});
    doll->Data()->pages.push_back(New<AtlasPage>(*Texture2D::White(), New<Material>()));
    doll->SetData(doll->Data()); // With a second page, which no slot uses.
    // Counted after the set-up, so that any further material comes from the asset.
    const int materials = LiveCount<Material>();

    const auto asset = Show(doll->Owner(), Large);
    asset->targetPath = Small;
    Step(5);
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Blue));
    EXPECT_THAT(Doll::ColorAt({100, -50}), IsColor(Red));
    // The picture changed from large to small and several steps passed, but a single extra
    // material serves for all of it.
    EXPECT_EQ(LiveCount<Material>(), materials + 1);

    // No slot uses this page, so the override leaves the scarf and its red comes back.
    asset->materialIndex = 1;
    Step();
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Red));

    asset->materialIndex = 0;
    Step();
    // The doll has two pages, so 2 is one past the last index and is reported.
    asset->materialIndex = 2;
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre("material with index 2 could not be found."));
    DestroyImmediate(asset);
    // The original colour must be back at once, without a step in between.
    EXPECT_THAT(Doll::ColorAt(Doll::Scarf), IsColor(Red));
}

TEST_F(DynamicAssets, FillTheNamedPropertyOfAMaterial)
{
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(New<Material>());
    const auto onMesh = Show(renderer->Owner(), Large), onScript = ShowOn<MaterialHolder>(Large);
    // Set after the first load, the name is picked up by the next step. The script's asset has no
    // name set and fills the main texture instead.
    onMesh->nameId = "_TargetTex";
    Step();
    EXPECT_EQ(renderer->SharedMaterial()->GetTexture("_TargetTex"), onMesh->MainTexture());
    EXPECT_EQ(onScript->target.As<Material>()->MainTexture(), onMesh->MainTexture());
}

TEST_F(DynamicAssets, ReportWhatTheyCannotLoadAndHoldNothingOfIt)
{
    AddBuiltIn("Broken.bytes", "no picture");
    for (const std::string path : {"Assets/Resources/Broken.bytes", "Assets/Resources/Missing.bytes"})
    {
        const auto asset = ShowOn<GuiImage>(path.c_str());
        EXPECT_FALSE(asset->MainTexture());
        // Destroying an asset that got no texture must not add an error of its own, so the errors
        // are taken after it.
        DestroyImmediate(asset);
        EXPECT_THAT(TakeErrors(), ElementsAre("Load Faild:" + path + "\n"));
    }
    // An empty path is ignored in silence, whereas an unknown one is reported by its key, the path
    // joined with the flag.
    DynamicAssetManager::Instance()->RemoveTexture("", false);
    DynamicAssetManager::Instance()->RemoveTexture("a", true);
    EXPECT_THAT(TakeErrors(), ElementsAre("not find: a_True"));
}
} // namespace
