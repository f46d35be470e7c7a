/*
 * Loads templates, scenes, texts, pictures and a manifest from packs and from the built-in
 * Resources, and checks the errors that broken or damaged input gives. Most tests write a pack
 * into the fixture's folder, open it, load from it and then look at the log, the number of live
 * objects or the error text. The component declared here logs when it is created, so the log shows
 * which objects ran, in what order and with which references already set. Packs share a single
 * path, so opening a second one replaces the file under the first.
 */
#include "platform/assets/pack.h"
#include "platform/assets/pack_manifest.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_loading.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/render/image_files.h"
#include "platform/render/texture.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/layers.h"
#include "support/engine_test.h"
#include "support/pack_faults.h"
#include "support/peak_memory.h"

using testing::AllOf, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith,
    testing::ThrowsMessage;

namespace
{
// OnCreate writes down whom "other" leads to, so a log line proves both that the object ran and
// that its references were set before it did.
struct Sign : Component
{
    void OnCreate() override { Log::Message(fmt::format("{} sees {}", Name(), other ? other->Name() : "nothing")); }

    Ref<Sign> other;
    Ref<TextAsset> text;
    Ref<SceneObject> prefab;
    LoadSceneMode mode = LoadSceneMode::Single;
};

struct Prices : Asset
{
    int hat = 0;
};

class Assets : public EngineTest
{
    // The names given here are those the JSON of the tests uses: "type": "Sign" picks the
    // component, and "other", "text", "prefab" and "mode" are its keys.
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Sign, Component>("Sign")
            .Field("other", &Sign::other)
            .Field("text", &Sign::text)
            .Field("prefab", &Sign::prefab)
            .Field("mode", &Sign::mode);
        types.Class<Prices, Asset>("Prices").Field("hat", &Prices::hat);
    }

protected:
    // Each call writes to the same path. A pack opened earlier stays usable through its Ref,
    // though the path now leads to the newer file.
    Ref<Pack> OpenPack(const std::map<std::string, std::string>& files)
    {
        WriteFile(folder / "pack", BuildPack(files));
        return New<Pack>(folder / "pack");
    }
};

TEST_F(Assets, ATemplateRunsOnlyAsACopyAndFindsAssetsInOtherPacks)
{
    // The text is wanted only through the door, after the next call has replaced this pack's file,
    // so this pack must still be able to serve it.
    const Ref<Pack> shared = OpenPack({{"Assets/Hello.txt", "hello"}});
    const Ref<Pack> pack = OpenPack({{"Assets/Door.prefab", R"({
        "layer": "UI", "localPosition": [1, 2],
        "components": [{"type": "Sign", "other": "@./Bell", "text": "Assets/Hello.txt", "mode": "Additive"}],
        "children": [{"name": "Bell", "components": [{"type": "Sign", "other": "@Door"}]}]})"}});

    // The entry is stored as "Assets/Door.prefab", so this also checks that a lookup ignores
    // letter case.
    const Ref<SceneObject> door = pack->Load<SceneObject>("assets/door.prefab");
    Step();
    // A loaded template is inert: its components have not run even after a step, and Find does not
    // see it. Asking for it as another type gives an empty Ref, not an error.
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_FALSE(SceneObject::Find("Door"));
    EXPECT_FALSE(pack->Load<TextAsset>("assets/door.prefab"));

    const Ref<Sign> sign = Instantiate(door)->GetComponent<Sign>();
    // No step lies between the copying and this check, so OnCreate has run inside Instantiate,
    // parent before child. "@Door" in the template leads to the copy, not back to the template.
    EXPECT_THAT(Logged(), ElementsAre("Door(Clone) sees Bell", "Bell sees Door(Clone)"));
    EXPECT_EQ(sign->text->Text(), "hello");
    EXPECT_EQ(sign->mode, LoadSceneMode::Additive);
    // Bell states no layer of its own and takes UI from its parent. The two numbers of the door's
    // position leave z at 0.
    EXPECT_EQ(sign->other->Owner().Layer(), Layers::UI);
    EXPECT_EQ(sign->GetTransform().Position(), Vector3(1, 2, 0));
}

TEST_F(Assets, ABrokenFileNamesItselfAndThePlaceAndLeavesNothingBehind)
{
    // Each text is paired with a part of its message. The place is a path of object names starting
    // at the file's own, so a fault in child B of A.prefab reads "A/B".
    const std::pair<const char*, const char*> cases[] = {
        {"{", "line 1"},
        {R"({"scale": 1})", R"(A: Transform has no key "scale")"},
        {R"({"layer": "Sky"})", R"(A: there is no layer "Sky")"},
        {R"({"children": [{"name": "B", "components": [{"type": "Sing"}]}]})", R"(A/B: "Sing" is not a known type)"},
        {R"({"components": [{"type": "Sign", "mode": "Both"}]})", "A, Sign: mode: LoadSceneMode has no value"},
        {R"({"components": [{"type": "Sign", "other": "@./B"}]})", R"(other: "@./B" leads to no object)"},
        {R"({"components": [{"type": "Sign", "text": "Assets/No.txt"}]})", "there is no TextAsset"},
        {R"({"components": [{"type": "Sign", "prefab": "Assets/Resources/A.prefab"}]})", "refers back to itself"},
    };
    const std::size_t before = LiveObjects().size();
    for (const auto& [text, message] : cases)
    {
        AddBuiltIn("A.prefab", text);
        EXPECT_THAT([] { Resources::Load("A"); },
                    ThrowsMessage<FormatError>(AllOf(StartsWith("Assets/Resources/A.prefab: "), HasSubstr(message))));
        // Some cases fail only after objects have been made, such as the unknown type inside child
        // B. Those objects must be gone again once the error is out.
        EXPECT_EQ(LiveObjects().size(), before);
    }
}

TEST_F(Assets, BuiltInResourcesGoByNameAndType)
{
    // Both files answer to "shop/Prices", since the extension is no part of the name; the type
    // asked for decides between them.
    AddBuiltIn("shop/Prices.asset", R"({"type": "Prices", "hat": 5})");
    // The three leading bytes are the UTF-8 byte order mark, which Text() must leave out.
    AddBuiltIn("shop/Prices.txt", "\xEF\xBB\xBFtext");
    AddBuiltIn("../secret.txt", "");

    EXPECT_EQ(Resources::Load<Prices>("shop/Prices")->hat, 5);
    EXPECT_EQ(Resources::Load<Prices>("shop/Prices"), Resources::Load<Prices>("shop/Prices"));
    EXPECT_EQ(Resources::Load<TextAsset>("shop/Prices")->Text(), "text");
    EXPECT_FALSE(Resources::Load("../secret"));
}

TEST_F(Assets, ASingleSceneReplacesAllButTheSurvivors)
{
    const Ref<Pack> pack = OpenPack({{"Assets/Farm.scene", R"({"objects": [
        {"name": "Cow", "components": [{"type": "Sign", "other": "@Hen"}]},
        {"name": "Hen", "components": [{"type": "Sign"}]}]})"}});
    AddBuiltIn("Sky.scene", R"({"objects": [{"name": "Cloud"}]})");
    State<World>().OnSceneLoaded.Add([](Ref<Scene> scene, LoadSceneMode) { Log::Message(scene->Name()); });

    const Ref<SceneObject> old = SceneObject::Create(), root = SceneObject::Create();
    // The child's parent does not survive the load. Marking the child alone must be enough to keep
    // it when "old" is destroyed.
    const Ref<SceneObject> child = SceneObject::Create("child", old->GetTransform());
    root->SurviveSceneLoads();
    child->SurviveSceneLoads();

    const Ref<SceneLoad> load = LoadSceneAsync("Farm");
    LoadSceneAsync("Sky", LoadSceneMode::Additive);
    // Both loads have only been asked for at this point. Farm must still arrive although its pack
    // is closed first, and the old objects stay until the step.
    pack->Unload(false);
    EXPECT_TRUE(old && !load->IsDone());

    Step();
    // Cow refers to Hen, who comes later in the file, so references are set before any OnCreate
    // runs. The loaded event follows the scene's components, and the scenes arrive in the order
    // requested.
    EXPECT_THAT(Logged(), ElementsAre("Cow sees Hen", "Hen sees nothing", "Farm", "Sky"));
    EXPECT_TRUE(!old && root && child && load->IsDone() && SceneObject::Find("Cow") && SceneObject::Find("Cloud"));
    // Sky came later but was added, so it does not take over as the active scene.
    EXPECT_EQ(State<World>().ActiveScene().Name(), "Farm");
    EXPECT_FALSE(CanLoadScene("Farm"));
}

TEST_F(Assets, UnloadingAPackKeepsWhatIsHeldUnlessToldToDestroyIt)
{
    // "@." makes the component refer to itself. Such a ring must not keep the object alive once
    // nothing outside holds it.
    const std::map<std::string, std::string> files = {
        {"a.txt", "a"}, {"b.prefab", R"({"components": [{"type": "Sign", "other": "@.", "text": "a.txt"}]})"}};
    const std::size_t before = LiveObjects().size();

    Ref<Pack> pack = OpenPack(files);
    Ref<Sign> held = pack->Load<SceneObject>("b.prefab")->GetComponent<Sign>();
    pack->Unload(false);
    UnloadUnusedAssets();
    // Holding one component of the template is enough to keep the text it refers to.
    EXPECT_TRUE(held && held->text);
    held = nullptr;
    UnloadUnusedAssets();
    EXPECT_EQ(LiveObjects().size(), before);

    pack = OpenPack(files);
    const Ref<TextAsset> text = pack->Load<TextAsset>("a.txt");
    pack->Unload(true);
    // The Ref is still here but its object has been destroyed, which makes it read as empty.
    EXPECT_FALSE(text);
    EXPECT_THROW(pack->Load("a.txt"), NullReferenceError);
}

TEST_F(Assets, ADamagedPackGivesItsContentsOrAnError)
{
    const std::string contents = std::string(200, 'a') + "end";
    const std::string whole = BuildPack({{"a.txt", contents}});
    // Every third byte gets two trials: one with four of its bits turned over, one with the file
    // cut off just before it. At 0 the cut file is empty.
    for (std::size_t at = 0; at < whole.size(); at += 3)
    {
        std::string flipped = whole;
        flipped[at] ^= 0x55;
        for (const std::string& damaged : {flipped, whole.substr(0, at)})
        {
            WriteFile(folder / "pack", damaged);
            // Declared outside the try so that the handler can tell a pack that failed to open,
            // which leaves this empty, from one that failed while reading and must then call
            // itself damaged.
            Ref<Pack> pack;
            try
            {
                pack = New<Pack>(folder / "pack");
                const Ref<TextAsset> text = pack->Load<TextAsset>("a.txt");
                EXPECT_TRUE(!text || text->Bytes() == contents) << at;
                EXPECT_FALSE(pack->IsDamaged()) << at;
            }
            catch (const FormatError& failure)
            {
                EXPECT_THAT(failure.what(), HasSubstr(folder / "pack"));
                EXPECT_TRUE(!pack || pack->IsDamaged()) << at;
            }
        }
    }
    EXPECT_THAT(OpenPack({})->AssetNames(), IsEmpty());
}

TEST_F(Assets, AnEntryIsInflatedNoFurtherThanItSaysNorThanItsReaderAccepts)
{
    // Each inflates to a GiB of zeros from a MB.
    constexpr std::uint32_t GiB = 1 << 30;
    // The first entry is honest about its size but larger than a picture may be, so the pack is
    // not damaged. The second claims 4096 bytes and goes on past them, which is damage.
    const std::tuple<std::uint32_t, std::string_view, bool> cases[] = {
        {GiB, "says it unpacks to 1073741824 bytes, and at most", false},
        {4096, "unpacks to more than the 4096 bytes it says", true},
    };
    for (const auto& [stated, expected, damaged] : cases)
    {
        SCOPED_TRACE(stated);
        WriteFile(folder / "pack", InflatingPack("Assets/Bomb.png", GiB, stated));
        const Ref<Pack> pack = New<Pack>(folder / "pack");
        // Measuring starts after the pack is open, so the 32 MiB allowed below cover the two reads
        // alone.
        const PeakMemory peak;
        EXPECT_THAT([&] { pack->Load<Texture2D>("Assets/Bomb.png"); }, ThrowsMessage<FormatError>(HasSubstr(expected)));
        EXPECT_THAT([&] { ReadFromPackFile(folder / "pack", "Assets/Bomb.png", LargestImageFile); },
                    ThrowsMessage<FormatError>(HasSubstr(expected)));
        EXPECT_LT(peak.Growth(), 32 << 20);
        EXPECT_EQ(pack->IsDamaged(), damaged);
    }

    // One that is as long as it says, and as its reader accepts, is read whole.
    WriteFile(folder / "pack", InflatingPack("Assets/Zeros.png", 3 << 20, 3 << 20));
    // 3 << 20 is 3145728 bytes, both stated and accepted, so the limit itself is still allowed.
    EXPECT_EQ(New<Pack>(folder / "pack")->Read("Assets/Zeros.png", 3 << 20), std::string(3 << 20, '\0'));
}

TEST_F(Assets, APackWhoseNamesOnlyLetterCaseTellsApartDoesNotOpen)
{
    // Since lookups ignore case, these two names would answer to the same request.
    const std::string twins = BuildPack({{"GameMain.lua.txt", "right"}, {"gamemain.lua.txt", "wrong"}});
    WriteFile(folder / "pack", twins);
    const auto refused = ThrowsMessage<FormatError>(HasSubstr("differs from another entry only in letter case"));
    EXPECT_THAT([&] { New<Pack>(folder / "pack"); }, refused);
    EXPECT_THAT([&] { RequireDistinctEntryNames(folder / "pack"); }, refused);

    // A pack of distinct names passes, and what is no pack at all is left for opening to refuse.
    for (const std::string& other : {BuildPack({{"GameMain.lua.txt", "right"}}), std::string("no pack")})
    {
        WriteFile(folder / "pack", other);
        EXPECT_NO_THROW(RequireDistinctEntryNames(folder / "pack"));
    }
}

TEST_F(Assets, TheManifestListsIndirectDependenciesFirstAndOnce)
{
    const auto entry = [](const char* name, const char* dependencies) {
        return fmt::format(R"("{}": {{"hash": "{}", "dependencies": [{}]}})", name, std::string(32, 'A'), dependencies);
    };
    // The packs form a ring, a to b to c and back to a. Going depth first from a, c finds a
    // already visited and adds d, then c and b follow, and the second mention of d adds nothing:
    // d, c, b.
    const std::string packs = Join({entry("a", R"("b", "d")"), entry("b", R"("c")"), entry("c", R"("a", "d")")}, ",");
    const auto manifest = OpenPack({{"AssetBundleManifest", "{\"packs\": {" + packs + "}}"}})
                              ->Load<PackManifest>(PackManifest::AssetName);

    EXPECT_THAT(manifest->AllDependencies("a"), ElementsAre("d", "c", "b"));
    EXPECT_THAT(manifest->DirectDependencies("a"), ElementsAre("b", "d"));
    // The manifest spells the hash in capitals, and HashOf gives it in small letters.
    EXPECT_EQ(manifest->HashOf("c"), std::string(32, 'a'));
}
} // namespace
