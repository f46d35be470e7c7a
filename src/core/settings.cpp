/*
 * Publishes the settings to the type registry: the language enum, the asset with its fields, and
 * the reader's accessor. The names are strings written by hand, so renaming a member in C++ does
 * not change what is published.
 */
#include "core/settings.h"

#include "platform/reflect/registry.h"

void SettingAsset::Describe(Registry& types)
{
    using enum SystemLanguage;
    // The values come from the enum, which jumps: ChineseTraditional is 3, English is 10 and
    // Spanish is 15. Inserting a language in the middle would shift the ones after it.
    types.Enum<SystemLanguage>("SystemLanguage", {{"Unknown", Unknown},
                                                  {"Chinese", Chinese},
                                                  {"ChineseSimplified", ChineseSimplified},
                                                  {"ChineseTraditional", ChineseTraditional},
                                                  {"English", English},
                                                  {"French", French},
                                                  {"German", German},
                                                  {"Japanese", Japanese},
                                                  {"Korean", Korean},
                                                  {"Spanish", Spanish}});

    // A new setting must be added to this list as well as to the class, or it stays unknown to the
    // registry.
    types.Class<SettingAsset, Asset>("TOLVO.SettingAsset")
        .Constructor()
        .Field("Language", &SettingAsset::Language)
        .Field("isSingleGameApp", &SettingAsset::isSingleGameApp)
        .Field("isLoadFromAssetBundle", &SettingAsset::isLoadFromAssetBundle)
        .Field("GameName", &SettingAsset::GameName)
        .Field("MainAppName", &SettingAsset::MainAppName)
        .Field("isUseProductionServerInDebug", &SettingAsset::isUseProductionServerInDebug)
        .Field("ProductionServiceUrl", &SettingAsset::ProductionServiceUrl)
        .Field("TestServiceUrl", &SettingAsset::TestServiceUrl)
        .Field("nativeInstallGame", &SettingAsset::nativeInstallGame)
        .Field("IsNeedHotFix", &SettingAsset::IsNeedHotFix)
        .Field("IsStaging", &SettingAsset::IsStaging)
        .Field("showHealthNotice", &SettingAsset::showHealthNotice)
        .Field("showTolvoGameCode", &SettingAsset::showTolvoGameCode)
        .Field("code1", &SettingAsset::code1)
        .Field("code2", &SettingAsset::code2)
        .Field("code3", &SettingAsset::code3)
        .Field("code4", &SettingAsset::code4)
        .Field("code5", &SettingAsset::code5)
        .Field("code6", &SettingAsset::code6);
}

void SettingReader::Describe(Registry& types)
{
    // The function is bound, not its result, so registering loads nothing. The first call loads
    // the asset, trying the sub-game's name before the common one.
    types.Statics("TOLVO.SettingReader").StaticProperty("ScriptableObject", &ScriptableObject);
}
