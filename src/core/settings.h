#pragma once

#include "core/scriptable_object_reader.h"

/// Settings assets may store these numbers.
enum class SystemLanguage
{
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English = 10,
    French,
    German,
    Japanese,
    Korean,
    Spanish,
};

/// Configures the whole app. It ships among the built-in resources.
class SettingAsset final : public Asset
{
public:
    static void Describe(Registry& types);

    SystemLanguage Language = SystemLanguage::English;
    bool isSingleGameApp = false;          ///< No catalogue is requested, and a new app version copies its packs again.
    bool isLoadFromAssetBundle = false;    ///< Load from packs only, even in the editor.
    std::string GameName = "GameTemplate"; ///< The sub-game that runs when none was started by name.
    std::string MainAppName = "ferngrove";
    bool isUseProductionServerInDebug = false;

    /// The base URLs of the collection service; a debug build asks the second. Without one, no catalogue is requested.
    std::string ProductionServiceUrl, TestServiceUrl;

    std::vector<std::string> nativeInstallGame; ///< The games that are installed with the app.

    /// Packs are copied to the writable data folder, where they can be updated. When clear, they are read in place.
    bool IsNeedHotFix = true;

    bool IsStaging = true; ///< Sent with the catalogue request.
    bool showHealthNotice = false;
    bool showTolvoGameCode = false; ///< The health notice also shows the publication lines.

    // The publication lines.
    std::string code1 = "Copyright holder:";
    std::string code2 = "Publisher:";
    std::string code3 = "Operator:";
    std::string code4 = "Approval number:";
    std::string code5 = "Publication number:";
    std::string code6 = "Registration number:";
};

/// The app's settings are `SettingReader::ScriptableObject()`.
class SettingReader final : public IScriptableObjectReader<SettingReader, SettingAsset>
{
public:
    static void Describe(Registry& types);

    std::string ScriptableObjectAssetNameInResources() const override { return "SettingAsset"; }
    std::string SubGameScriptableObjectAssetNameInResources() const override { return "SubGameSettingAsset"; }
};
