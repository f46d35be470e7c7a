/*
 * Covers the small JSON files that lie beside the packs: the resources manifest, the download
 * cache and the scene config, used from C++ and from Lua scripts. The tests write or save a
 * record, read it back, and compare its fields or its exact text. Text that cannot be parsed must
 * give an empty manifest or hand back the script's old record.
 */
#include "packs/files/download_cache.h"
#include "packs/files/manifest_loading.h"
#include "packs/files/scene_config.h"
#include "support/engine_test.h"

using testing::ElementsAre, testing::Optional, testing::SizeIs, testing::StartsWith;

namespace
{
class SideFiles : public EngineTest
{
protected:
    // Replaces the file's text and loads it at once, so a test can try several texts in turn.
    Ref<ResourcesManifest> Manifest(std::string_view text)
    {
        WriteFile(file, text);
        return Common::LoadResourcesManifestByPath(file);
    }

    const std::string file = folder / "game/side.cfg";
};

TEST_F(SideFiles, AManifestFindsThePacksOfAssetsAndScenesInItsOwnOrder)
{
    // 4294967295 is the largest unsigned 32-bit number and 5000000000 no longer fits into 32 bits.
    // "farm/z" stands before "farm/a", so a table sorted by name would fail the order checks
    // below. The unknown key and the null entry must not stop the reading.
    const Ref<ResourcesManifest> manifest = Manifest(R"({"Version": 4294967295, "Unknown": 1, "AssetBundles": {
        "AssetBundle": {"AssetBundleName": "AssetBundle", "Assets": null}, "gone": null,
        "farm/z": {"AssetBundleName": "farm/z", "Assets": ["cow"], "Scenes": ["Barn.scene"], "Size": 5000000000},
        "farm/a": {"AssetBundleName": "farm/a", "Assets": ["cow"], "Scenes": ["Barn.scene"], "IsPermanent": true}},
        "Scenes": {"Barn": {"ScenePath": "Barn.scene"}}})");

    EXPECT_EQ(manifest->Data->Version, 4294967295);
    EXPECT_THAT(manifest->GetAllAssetBundleName("cow"), Optional(ElementsAre("farm/z", "farm/a")));
    // The level name leads through the Scenes table to "Barn.scene", and the first pack that lists
    // this path wins.
    EXPECT_EQ(manifest->GetAssetBundleNameBySceneLevelName("Barn"), "farm/z");
    EXPECT_EQ(manifest->GetAssetBundleSize("farm/z"), 5000000000);
    EXPECT_TRUE(manifest->IsPermanent("farm/a"));
    EXPECT_FALSE(manifest->IsPermanent("gone"));
    // "AssetBundle" has no folder part, so the answer has to come from a name such as "farm/z".
    EXPECT_EQ(Utils::GetGameFolder(*manifest), "farm");

    EXPECT_FALSE(manifest->GetAllAssetBundleName("pig"));
    EXPECT_THAT(Logged(LogType::Warning),
                ElementsAre("ResourceManifest AssetTable does NOT contain this asset, can not load:pig"));
}

TEST_F(SideFiles, AMissingOrBrokenManifestIsEmptyAndOnlyTheBrokenOneIsReported)
{
    // Loading a missing or an empty file logs nothing; the single error taken below comes from
    // looking up "cow" in a manifest without a table.
    EXPECT_FALSE(Common::LoadResourcesManifestByPath(file)->GetAllAssetBundleName("cow"));
    EXPECT_EQ(Manifest("")->Data->Version, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("ResourceManifest AssetTable is null, can not load:cow"));

    // In the third text the version is valid and the fault comes after it. The result must still
    // be 0, so a half-read manifest does not get through.
    for (const char* text : {R"({"Version": 3)", R"({"Version": -1})", R"({"Version": 3, "Scenes": 1})", "[]"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Manifest(text)->Data->Version, 0);
        EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith(file)));
    }
}

TEST_F(SideFiles, AreWrittenWithAMarkAndEveryFieldAndReadBack)
{
    // The script sets nothing but the hash, which shows below that unset fields are written too,
    // here as an empty AssetBundleName.
    RunLua("cache, entry = DownloadCache(), DownloadCacheData.AssetBundle()\n"
           "entry.Hash = 'ff'; cache.Data.AssetBundles['a'] = entry\n"
           "assert(cache:Save(" +
           LuaQuoted(file) + "))");
    // The text starts with the UTF-8 byte order mark, which Load has to skip again.
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF{\"AssetBundles\":{\"a\":{\"AssetBundleName\":\"\",\"Hash\":\"ff\"}}}");

    const Ref<DownloadCache> cache = New<DownloadCache>();
    ASSERT_TRUE(cache->Load(file));
    EXPECT_EQ(cache->GetHash("a"), "ff");
    EXPECT_EQ(cache->GetHash("b"), std::nullopt);

    // The path runs through a regular file, so no folder can be made there and saving must fail.
    EXPECT_FALSE(cache->Save(file + "/below a file"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(SideFiles, ASceneConfigKeepsItsVectorsByTheirAxes)
{
    // The position has a different number on each axis, so swapped axes would show. Halves are
    // exact in binary, which lets the written text match the input character for character.
    const std::string text = R"({"LevelName":"Barn","SceneObjects":[{"AssetName":"cow","Position":{"x":1.5,"y":2.5,)"
                             R"("z":3.5},"Scale":{"x":0.5,"y":0.5,"z":0.5},)"
                             R"("Rotation":{"x":0.5,"y":-0.5,"z":0.5,"w":0.5},"ParentName":"pen"}]})";
    const Ref<SceneConfig> config = New<SceneConfig>();
    ASSERT_TRUE(config->LoadFromString(text));

    std::string written;
    SimpleJsonWriter::WriteToString(config->Data, written);
    EXPECT_EQ(written, text);
}

TEST_F(SideFiles, ScriptsReadAndWriteTheirRecordsAsJson)
{
    SetLuaGlobal("file", file);
    // Readers take a record type or an existing record. Success with an existing record gives a
    // new object, while failure hands the same one back. A rotation that the text omits reads as w
    // = 1. "written" is not declared local, so the C++ lines below can fetch it.
    RunLua(R"lua(
        local ok, config = SimpleJsonReader.ReadFromString(SceneConfigData,
            '{"LevelName":"Barn","SceneObjects":[{"AssetName":"cow","Position":{"x":1.5,"y":2.5,"z":3.5}}]}')
        assert(ok and config.SceneObjects[1].Position.y == 2.5 and config.SceneObjects[1].Rotation.w == 1)
        config.SceneObjects[1].Position = SceneConfigData.Vector3(Vector3(1, 2, 3))
        config.SceneObjects[1].Rotation = SceneConfigData.Quaternion(0, 1, 0, 0)
        assert(SimpleJsonWriter.WriteToFile(config, file))
        ok, written = SimpleJsonWriter.WriteToString(config)
        assert(ok)

        local kept = SceneConfigData()
        ok, config = SimpleJsonReader.ReadFromFile(kept, file)
        assert(ok and config ~= kept and config.SceneObjects[1].Position.z == 3 and config.SceneObjects[1].Rotation.y == 1)

        for _, text in ipairs({"", "{", "[1]"}) do
            ok, config = SimpleJsonReader.ReadFromString(kept, text)
            assert(not ok and config == kept)
        end
        assert(not SimpleJsonReader.ReadFromFile(SceneConfigData, file .. ".missing"))
    )lua");
    // Scale was absent from the text read, so it appears as zeros, and ParentName as an empty
    // string.
    EXPECT_EQ(EvalLua<std::string>("written"), R"({"LevelName":"Barn","SceneObjects":[{"AssetName":"cow",)"
                                               R"("Position":{"x":1,"y":2,"z":3},"Scale":{"x":0,"y":0,"z":0},)"
                                               R"("Rotation":{"x":0,"y":1,"z":0,"w":0},"ParentName":""}]})");
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF" + EvalLua<std::string>("written"));
    // Four reads fail in the script, but just two errors are logged.
    EXPECT_THAT(TakeErrors(), SizeIs(2));

    // A type that is no record raises a Lua error when reading, whereas writing such an object
    // returns false and logs the message.
    EXPECT_THAT(LuaError("SimpleJsonReader.ReadFromString(DragObject, '{}')"),
                testing::HasSubstr("A record type expected, got DragObject"));
    EXPECT_FALSE(EvalLua<bool>("SimpleJsonWriter.WriteToString(SceneObject('cow'))"));
    EXPECT_THAT(TakeErrors(), ElementsAre("A record type expected, got SceneObject"));
}
} // namespace
