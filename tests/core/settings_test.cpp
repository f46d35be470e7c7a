/*
 * Checks how the settings asset is looked up, first with none present and then with two to choose
 * from.
 */
#include "core/settings.h"
#include "support/engine_test.h"

namespace
{
using Settings = EngineTest;

TEST_F(Settings, AreReportedMissingAtEveryAccess)
{
    // Two reads give two errors, so a failed lookup is not remembered.
    RunLua("for _ = 1, 2 do assert(TOLVO.SettingReader.ScriptableObject == nil) end");
    const std::string line = "Resources 资源目录中无法找到 配置文件 -> SettingAsset";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(line, line));
}

TEST_F(Settings, PreferTheSubGamesAssetAndKeepChanges)
{
    AddBuiltIn("SettingAsset.asset", R"({"type": "TOLVO.SettingAsset", "GameName": "App"})");
    AddBuiltIn("SubGameSettingAsset.asset", R"({"type": "TOLVO.SettingAsset", "GameName": "Sub", "Language": 10})");
    // Changed before the unload and read after it, so the loaded asset must survive without being
    // read from its file again.
    SettingReader::ScriptableObject()->IsStaging = false;
    UnloadUnusedAssets();

    RunLua(R"(local settings = TOLVO.SettingReader.ScriptableObject
              assert(settings.GameName == "Sub" and not settings.IsStaging)
              assert(settings.Language == SystemLanguage.English))");
}
} // namespace
