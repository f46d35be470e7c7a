/*
 * Builds small content folders and checks what packing makes of them. Tests either fill games and
 * call PackApp, or write packs.json and call PackContent, or CheckContent on what ReadRecipes
 * returns. Packing is judged by the files in the app and server folders, mistakes by the text of
 * the FormatError, and lesser troubles by the warnings that CheckContent returns. The cases of a
 * table share one content folder, so each loop overwrites, restores or removes what the case
 * before it wrote.
 */
#include "packer/content_check.h"
#include "packer/packer.h"
#include "packs/files/manifest_loading.h"
#include "platform/base/digest.h"
#include "platform/base/lzma.h"
#include "support/app_test.h"

#include <filesystem>

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::MatchesRegex,
    testing::StartsWith, testing::ThrowsMessage, testing::UnorderedElementsAre;

namespace
{
using Packer = AppTest;

// Maps each path, relative to the folder, to the file's bytes, so comparing two maps finds a file
// that is extra, missing or different.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& file : ListFilesRecursively(folder))
        files[file] = ReadFile(folder + "/" + file);
    return files;
}

TEST_F(Packer, WritesTheAppAndAServerTreeThatTheManifestsAndTheCatalogueDescribe)
{
    AddContent("Shipped/notes/a.txt", "a");
    AddContent("summary.json", R"({"gameconfig": {"Farm": {"showName": "The farm", "version": 1}}})");
    // The farm names only the main pack as a dependency, so base_ab reaches it indirectly and
    // AllDependencies has to follow the chain. The pack is given no assets, and the app listing
    // below has no file for it.
    games["mainapp"].packs["base_ab"] = {};
    games["mainapp"].packs[MainPack].dependencies = {"base_ab"};
    GameRecipe& farm = AddGame("Farm");
    // Has to win over the version 1 in summary.json: the 7 names the server folder and stands in
    // the served catalogue.
    farm.version = 7;
    // Keeps the farm out of the app's tree, so its files are looked for on the server alone.
    farm.shipped = false;
    farm.packs["Farm/game_ab"].compress = true;
    farm.packs["Farm/game_ab"].dependencies = {MainPack};
    PackApp();

    EXPECT_THAT(
        ListFilesRecursively(options.appFolder),
        ElementsAre("resources/Fonts/Default.ttc", "resources/Launch.scene", "resources/SettingAsset.asset",
                    "shipped/AssetBundle/mainapp/AssetBundle", "shipped/AssetBundle/mainapp/ResourcesManifest.cfg",
                    "shipped/AssetBundle/mainapp/mainapp/main_ab", "shipped/notes/a.txt", "shipped/summary.json"));

    const std::string served = ServerFolder() + "/game/Farm/7/AssetBundle/";
    // The manifest's hash and the record's Size describe the pack after decompression;
    // CompressSize is the length of the .7z file as served.
    const std::string compressed = ReadFile(served + "Farm/game_ab.7z"), pack = LzmaDecompress(compressed);
    const Ref<PackManifest> packs = Common::LoadMainManifestByPath(served + "AssetBundle");
    EXPECT_EQ(packs->HashOf("Farm/game_ab"), Md5Of(pack));
    EXPECT_THAT(packs->AllDependencies("Farm/game_ab"), UnorderedElementsAre(MainPack, "base_ab"));

    const auto record = Common::LoadResourcesManifestByPath(served + "ResourcesManifest.cfg")->Find("Farm/game_ab");
    EXPECT_EQ(record->Size, pack.size());
    EXPECT_EQ(record->CompressSize, compressed.size());
    EXPECT_THAT(record->Assets, ElementsAre("assets/game/farm/luascripts/gamemain.lua.txt"));

    const Json summary = Json::Parse(ReadFile(ServerFolder() + "/summary"));
    // Compared as text, so the order of the keys counts too. The checksums are those of the two
    // manifest files as they lie on the server.
    EXPECT_EQ(summary.At("gameconfig").At("Farm").ToString(),
              fmt::format(R"({{"showName":"The farm","version":7,"md5_AssetBundle":"{}",)"
                          R"("md5_ResourcesManifest_cfg":"{}"}})",
                          Md5OfFile(served + "AssetBundle"), Md5OfFile(served + "ResourcesManifest.cfg")));
    EXPECT_EQ(summary.At("mainapp").At("version").AsInteger(), 1);
}

TEST_F(Packer, GivesTheSameTreeOverAnEarlierOneAndRewritesOnlyWhatChanged)
{
    AddGame("Gone");
    AddGame("Farm").packs["Farm/game_ab"].compress = true;
    games["Farm"].packs["Farm/old_ab"] = {};
    PackApp();
    // An unchanged time shows that the second run left this file alone; equal bytes could not tell
    // that from a rewrite.
    const auto written = std::filesystem::last_write_time(Shipped("mainapp", MainPack));

    games.Erase("Gone");
    games["Farm"].packs.Erase("Farm/old_ab");
    AddContent("Assets/Game/Farm/Cow.txt", "moo");
    PackApp();
    EXPECT_EQ(std::filesystem::last_write_time(Shipped("mainapp", MainPack)), written);
    EXPECT_FALSE(FolderExists(Shipped("Gone", "")));

    // A fresh folder holds nothing from an earlier run, so a leftover of Gone in the app or of
    // old_ab in either tree would make the maps differ.
    PackContent(content, folder / "fresh");
    EXPECT_EQ(FilesBelow(options.appFolder), FilesBelow(folder / "fresh/app"));
    EXPECT_EQ(FilesBelow(ServerFolder() + "/game/Farm"), FilesBelow(folder / "fresh/server/game/Farm"));
}

TEST_F(Packer, LeavesOlderVersionsOnTheServer)
{
    PackApp();
    const std::string older = ServerFolder() + "/game/mainapp/1";
    const auto files = FilesBelow(older);
    // Two empty maps would compare equal, so there must be something to compare first.
    ASSERT_FALSE(files.empty());

    games["mainapp"].version = 2;
    PackApp();
    EXPECT_EQ(FilesBelow(older), files);
}

TEST_F(Packer, NamesThePlaceOfAMistakeAndWritesNothing)
{
    AddContent("a/Barn.scene", "");
    AddContent("b/Barn.scene", "");
    AddContent("c/cow", "");
    AddContent("c/Cow", "");
    // Each case pairs a packs.json with a part of its message. "../content" leads back into the
    // content folder and is refused all the same. "p" and "p/q" clash because one path cannot be
    // both a file and a folder, and AssetBundle is already the name of a manifest file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"g": )", "line 1"},
        {R"({"g": {"version": "1"}})", "g.version: integer expected"},
        {R"({"g": {"packs": {"p": {"nativ": true}}}})", "g.packs.p: PackRecipe has no key \"nativ\""},
        {R"({"g": {"packs": {"p": {"assets": ["none"]}}}})", "g.packs.p.assets: \"none\" is neither"},
        {R"({"g": {"packs": {"p": {"assets": ["../content"]}}}})", "g.packs.p.assets: \"../content\" must be"},
        {R"({"g": {"packs": {"p": {"assets": ["c"]}}}})", "only in letter case"},
        {R"({"g": {"packs": {"p": {"assets": ["a", "b"]}}}})", "same name as the scene \"a/Barn.scene\""},
        {R"({"g": {"packs": {"p": {"dependencies": ["q"]}}}})", "g.packs.p.dependencies: \"q\" is no pack"},
        {R"({"g": {"packs": {"../p": {}}}})", "g.packs: \"../p\" must be"},
        {R"({"g": {"packs": {"AssetBundle": {}}}})", "the game's own files"},
        {R"({"g": {"packs": {"p": {}, "p/q": {}}}})", "both a pack and a folder"},
        {R"({"g": {"packs": {"p": {}}}, "mainapp": {"packs": {"p": {}}}})", "hidden by the main app's"},
        {R"({"Cache": {}})", "cannot be the name"},
        {R"({"g": {"version": 2, "packs": {}}})", "g: \"g\" has no packs"},
    };
    for (const auto& [json, message] : cases)
    {
        AddContent("packs.json", json);
        EXPECT_THAT([&] { PackContent(content, folder / "out"); },
                    ThrowsMessage<FormatError>(AllOf(StartsWith(content + "/packs.json: "), HasSubstr(message))));
    }
    // Checked once for the whole table: no case may get as far as making the output folder.
    EXPECT_FALSE(FolderExists(folder / "out"));
}
} // namespace

namespace
{
TEST_F(Packer, RefusesABrokenScriptSceneTemplateOrCatalogueByItsPlace)
{
    AddGame("Farm");
    const std::string script = "Assets/Game/Farm/LuaScripts/GameMain.lua.txt", scene = "Assets/Game/Farm/Barn.scene";
    AddContent(scene, R"({"objects": []})");
    // CheckContent takes its recipes from what ReadRecipes finds on disk, so the games have to be
    // written out first.
    AddContent("packs.json", ToJson(games).ToString());

    const std::string cow = "Assets/Game/Farm/Cow.prefab", catalogue = "summary.json";
    const std::string builtIn = "Assets/Resources/Popup.prefab"; // In no pack: the app holds it.
    // With 100000 nested tables, the checker has to stop at its limit of 200 levels rather than
    // follow them all down.
    const std::string deep = "GameMain = " + std::string(100000, '{') + std::string(100000, '}');
    const std::tuple<std::string, const char*, std::string, const char*> cases[] = {
        {script, "GameMain = {\n  Start = function() end,,\n}", script + ":2: ", "unexpected symbol"},
        {script, deep.c_str(), script + ": ", "nested too deeply: a script has at most 200 levels"},
        {script, "GameMain = {}\nlocal Hud = require('Framework.Hudd')", script + ":2: ",
         "\"Framework.Hudd\" is in no pack that the script reaches; looked for Framework/Hudd.lua.txt, "
         "Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/Framework/Hudd.lua.txt, "
         "Assets/Game/Farm/LuaScripts/Framework/Hudd.lua.txt"},
        {scene, "{\"objects\": [\n  {\"name\": \"Cow\"}\n", scene + ": ", "line 3"},
        {scene, R"({"objects": [{"name": "Cow", "components": [{"type": "TextureWidget", "widht": 1}]}]})",
         scene + ": ", "no key \"widht\""},
        {cow, R"({"components": [{"type": "TextureWidget", "mainTexture": "Assets/Game/Zoo/Cow.png"}]})", cow + ": ",
         "is its pack a dependency?"},
        {builtIn, R"({"components": [{"type": "TextureWidget", "widht": 1}]})", builtIn + ": ", "no key \"widht\""},
        {catalogue, R"({"gamelist": ["Zoo"], "gameconfig": {}})", content + "/summary.json: gamelist: ", "Zoo"},
        {catalogue, R"({"gameconfig": {"Zoo": {}}})", content + "/summary.json: gameconfig: ", "Zoo"},
        {catalogue, R"({"gamelist": [], "gameconfig": {}})", content + "/summary.json: gamelist: ", "at least one"},
    };
    // The picture exists but lies in no pack the farm reaches, so the prefab is refused for that
    // and not for a missing file.
    AddContent("Assets/Game/Zoo/Cow.png", "in no pack of the farm's");
    for (const auto& [path, broken, place, expected] : cases)
    {
        SCOPED_TRACE(broken);
        const std::string file = content + "/" + path;
        // Holds the good text, or nothing where the case creates the file. Putting that state back
        // after each case keeps one fault from causing the next case's refusal.
        const std::optional<std::string> good = FileExists(file) ? std::optional(ReadFile(file)) : std::nullopt;
        AddContent(path, broken);
        const auto refusal = ThrowsMessage<FormatError>(AllOf(StartsWith(place), HasSubstr(expected)));
        EXPECT_THAT([&] { CheckContent(content, ReadRecipes(content)); }, refusal);
        good ? AddContent(path, *good) : RemoveFile(file);
    }
    EXPECT_NO_THROW(CheckContent(content, ReadRecipes(content)));
    // The farm's 2 files are its GameMain script and Barn.scene, since the loop removed the prefab
    // again. The byte count is left open.
    EXPECT_THAT(PackContent(content, folder.Path()),
                ElementsAre(StartsWith("mainapp: version 1, 1 packs, "),
                            MatchesRegex("Farm: version 1, 1 packs, 2 files, [0-9]+ bytes")));
}
} // namespace

namespace
{
TEST_F(Packer, WarnsOfWhatTheRuntimeWouldShowNothingOfNamingTheFile)
{
    const std::string barn = "Assets/Game/Farm/Barn.scene", cow = "Assets/Game/Farm/Cow.prefab";
    const std::string script = "Assets/Game/Farm/LuaScripts/Cow.lua.txt";
    AddGame("Farm");
    AddGame("Zoo");
    // The scripted object is an inactive child, so the check has to go down through children and
    // must not skip inactive ones.
    AddContent(barn, R"({"objects": [{"name": "Cow", "children": [{"name": "Tail", "active": false, "components": [
        {"type": "LuaBehaviour", "luaScript": "Assets/Game/Farm/LuaScripts/Cow.lua.txt"}]}]}]})");
    AddContent(cow,
               R"({"components": [{"type": "LuaBehaviour", "luaScript": "Assets/Game/Farm/Cow.prefab.lua.txt"}]})");
    AddContent("Assets/Game/Farm/Cow.prefab.lua.txt", "local Cow = {}\nfunction Cow.New() return {} end\nreturn Cow");
    // With its icon present the farm raises no icon warning, which the exact matches in the loop
    // rely on.
    AddContent("Assets/MainApp/Icons/Farm.png", "a picture");
    AddContent("packs.json", ToJson(games).ToString());
    AddContent("summary.json", R"({"gamelist": ["Farm"], "gameconfig": {"Farm": {}}})");

    const std::string unlisted = content + "/packs.json: \"Zoo\" is not in the gamelist of summary.json";
    // An empty warning means that the script is fine. In the fourth script both returns belong to
    // Cow.New and not to the script itself. In the fifth the returns carry no value, and its
    // blocks close in different ways, for and while with "end" but repeat with "until".
    const std::pair<const char*, std::string> cases[] = {
        {"local Cow = {}\nfunction Cow.New() return {} end\nreturn Cow", ""},
        {"return { New = function() return {} end }", ""},
        {"  -- nothing yet\n", script + ": the script is empty, so the scripted object of " + barn + " does nothing"},
        {"Cow = {}\nfunction Cow.New()\n  if true then return {} end\n  return Cow\nend\n",
         script + ": the script returns no class, so the scripted object of " + barn + " does nothing"},
        {"local t = {}\nfor i = 1, 2 do\n  while true do return end\nend\nrepeat return until true\nreturn;",
         script + ": the script returns no class"},
    };
    for (const auto& [text, warning] : cases)
    {
        SCOPED_TRACE(text);
        AddContent(script, text);
        std::vector<std::string> warnings = CheckContent(content, ReadRecipes(content));
        EXPECT_THAT(warnings, Contains(StartsWith(unlisted)));
        // Zoo stays unlisted in every round; taking its warning out lets the remaining ones be
        // matched exactly.
        std::erase_if(warnings, [&](const std::string& line) { return line.starts_with(unlisted); });
        if (*warning.c_str())
            EXPECT_THAT(warnings, ElementsAre(StartsWith(warning)));
        else
            EXPECT_THAT(warnings, ElementsAre());
    }

    // Once listed, Zoo needs a menu icon, and only the farm was given one.
    AddContent("summary.json", R"({"gamelist": ["Farm", "Zoo"], "gameconfig": {"Farm": {}, "Zoo": {}}})");
    EXPECT_THAT(CheckContent(content, ReadRecipes(content)),
                Contains(content + "/summary.json: gamelist: \"Zoo\" has no menu icon, so its card is blank: "
                                   "Assets/MainApp/Icons/Zoo.png is in no pack of the main app"));
}

// A row with nullptr must pass; any other text is a part of the refusal. 'BARN' finds Barn, so
// letter case does not count. A name spelled out from "Assets" reaches the game's other pack and
// the main app's, while "MainApp.LuaScripts.Try" lacks that first part and matches no file. The
// utf8 and string modules belong to Lua itself and need no file.
TEST_F(Packer, FindsARequiredModuleWhereTheHostThatRunsTheScriptLooks)
{
    const std::string framework = "Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/";
    AddContent(framework + "Framework/Hud.lua.txt", "");
    AddContent("Assets/Game/Farm/LuaScripts/Barn.lua.txt", "");
    AddContent("Assets/Game/Farm/Fields/Wheat.lua.txt", "");
    AddContent("Assets/MainApp/LuaScripts/Menu.lua.txt", "");
    // Barn and Wheat go into two packs of one game, so a script beside Barn has to look beyond its
    // own pack to find Wheat.
    AddGame("Farm").packs["Farm/game_ab"].assets = {"Assets/Game/Farm/LuaScripts"};
    games["Farm"].packs["Farm/fields_ab"].assets = {"Assets/Game/Farm/Fields"};
    AddGame("Zoo");
    AddContent("packs.json", ToJson(games).ToString());

    // A game's host looks in the game's packs, and in the main app's for the framework; the main app's host only in
    // the main app's. The framework's scripts run in both.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "require('Framework.Hud') require 'BARN' require 'Barn'", nullptr},
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "require('Assets.Game.Farm.Fields.Wheat')", nullptr},
        {"Assets/Game/Zoo/LuaScripts/Try.lua.txt", "require('Barn')", "looked for Barn.lua.txt, "},
        {framework + "Framework/Try.lua.txt", "require('Barn') require('Framework.Hud')", nullptr},
        {"Assets/MainApp/LuaScripts/Try.lua.txt", "require('Framework.Hud')", nullptr},
        {"Assets/MainApp/LuaScripts/Try.lua.txt", "\n\nrequire('Barn')",
         ":3: the module \"Barn\" is in no pack that the script reaches; looked for Barn.lua.txt, "
         "Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/Barn.lua.txt, Assets/MainApp/LuaScripts/Barn.lua.txt"},
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "require('Try')", nullptr},
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "local utf8, text = require 'utf8', require('string')", nullptr},
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "require('Assets.MainApp.LuaScripts.Menu')", nullptr},
        {"Assets/Game/Farm/LuaScripts/Try.lua.txt", "require('MainApp.LuaScripts.Try')", "\"MainApp.LuaScripts.Try\""},
    };
    // The framework script may require Barn because the farm's host finds it, although the main
    // app's host would not: one host that succeeds is enough.
    for (const auto& [path, script, refusal] : cases)
    {
        SCOPED_TRACE(script);
        AddContent(path, script);
        if (refusal)
            EXPECT_THAT([&] { CheckContent(content, ReadRecipes(content)); },
                        ThrowsMessage<FormatError>(AllOf(StartsWith(path + ":"), HasSubstr(refusal))));
        else
            EXPECT_NO_THROW(CheckContent(content, ReadRecipes(content)));
        // Leaves no Try script behind, so the next case is judged by its own script alone.
        RemoveFile(content + "/" + path);
    }
}
} // namespace
