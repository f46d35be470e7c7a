/*
 * Publishes the ad calls that scripts make for banners, interstitials and the offerwall, most of
 * which become one text sent to the Java side with an action number. The `QZUtils` part goes
 * through the shared helpers of service_calls.h, while `QZAdUtils` calls its own Java class with a
 * plain integer action type. Two things are remembered between calls: a stored integer that marks
 * the first play, and one flag in `Statics` that lasts as long as the process state.
 * `DescribeAdServices` runs the three registration functions.
 */
#include "core/text/text_parsing.h"
#include "core/timing/click_throttle.h"
#include "platform/java/java_side.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "shell/bridge/native_callbacks.h"
#include "shell/services/service_calls.h"
#include "shell/services/services.h"

namespace QZUtils
{
namespace
{
// An absent key counts as a first play, because it is read with a default of 1. The first accepted
// click writes 0.
constexpr char FirstPlayKey[] = "isFirstPlay";
constexpr float PlayClickInterval = 3;

// The order of the entries is part of the message: `ShowChartboost` sends the position as text, so
// `Startup` goes out as "1" and `LevelComplete` as "3".
enum class ChartboostLocation
{
    Default,
    Startup,
    HomeScreen,
    LevelComplete,
};

struct Statics
{
    bool mIsShowChartboostOnPlayButtonPlayed = false;
};

// The fields go by position. Size "1" at x -2 and y -1 with the id "a" gives "1,-2,-1,0,0,a,0,0".
// A bad size throws in `CharacterOf` before anything is sent.
void ShowAds(const std::string& adsId, const Variant& adSize, int x, int y)
{
    CallAction_Void(Action("_ACTION_VOID_SHOW_ADS"),
                    fmt::format("{0},{1},{2},{3},{4},{5},{6},{7}", CharacterOf(adSize), x, y, 0, 0, adsId, 0, 0));
}

Vector2 GetAdsRealSize(const Variant& adSize)
{
    // The braces build a text of that one character. A null answer is turned into an empty text,
    // so the parser gets a string either way.
    const auto answer = CallAction_Retstr(Action("_ACTION_RETSTR_GET_ADS_REAL_SIZE"), std::string{CharacterOf(adSize)});
    return ParsePositionString(answer.value_or(""));
}

void ShowChartboost(ChartboostLocation location)
{
    CallAction_Void(Action("ACTION_VOID_CHARTBOOST"), std::to_string(static_cast<int>(location)));
}

/// Shows the interstitial once per process, but never on the first click after installation.
void ShowChartboostOnPlayButton()
{
    // The throttle comes first, so a rejected click uses up neither the first-play mark nor the
    // single showing.
    if (!CanClick("playClick", PlayClickInterval))
        return;

    KeyValueStore& store = Engine::Current().Store();
    // On a fresh install the first accepted click only writes 0, the second shows the ad, and the
    // third does nothing. After a restart the key is still 0 but the flag is false again, so the
    // first accepted click shows it.
    if (store.GetInt(FirstPlayKey, 1) == 1)
    {
        store.SetInt(FirstPlayKey, 0);
        store.Save();
    }
    else if (bool& shown = State<Statics>().mIsShowChartboostOnPlayButtonPlayed; !shown)
    {
        ShowChartboost(ChartboostLocation::Startup);
        // `shown` refers into the shared state, so this outlasts the call. It is set after the
        // request, so if that throws, the next accepted click tries again.
        shown = true;
    }
}

int GetOnOfferwallCallbackInvokeListCount()
{
    int count = 0;
    State<NativeEvents>().OnOfferwallCallback.ForEachHandler([&](const auto&) { ++count; });
    return count;
}

// The sizes are texts of one character because `CharacterOf` takes them as they are. The number 1
// in place of "1" would be read as a character code below the space and throw.
void DescribeBanners(Registry& types)
{
    types.Statics("QZUtils")
        .Constant("ADSIZE_BANNER", "1")
        .Constant("ADSIZE_IAB_MRECT", "2")
        .Constant("ADSIZE_IAB_BANNER", "3")
        .Constant("ADSIZE_IAB_LEADERBOARD", "4")
        .Constant("ADSIZE_BANNER_AUTO", "5")
        .Constant("ADPOS_X_LEFT", -1)
        .Constant("ADPOS_X_CENTER", -2)
        .Constant("ADPOS_Y_TOP", -1)
        .Constant("ADPOS_Y_BOTTOM", -2)
        .Constant("ADWH_AUTO", 0)
        .Constant("ADWH_FULLSCREEN", -1)
        .Static("ShowAds", &ShowAds)
        .Static("HideAds", &Send<Action("_ACTION_VOID_HIDE_ADS")>)
        .Static("IsAdsVisible", &Answers<Action("_ACTION_RETSTR_ADS_VISIBLE"), 'Y'>)
        .Static("IsAdsReallyVisible", &Answers<Action("_ACTION_RETSTR_ADS_REALLY_VISIBLE"), 'Y'>)
        .Static("GetAdsRealSize", &GetAdsRealSize);
}

void DescribeFullScreenAds(Registry& types)
{
    using enum ChartboostLocation;
    types.Enum<ChartboostLocation>(
        "QZUtils.ChartboostLocation",
        {{"Default", Default}, {"Startup", Startup}, {"HomeScreen", HomeScreen}, {"LevelComplete", LevelComplete}});

    // The expected character belongs to the question: readiness is answered with '1' here, but
    // banner visibility with 'Y'. A null answer compares unequal and so gives false.
    types.Statics("QZUtils")
        .StaticField("mIsShowChartboostOnPlayButtonPlayed", &Statics::mIsShowChartboostOnPlayButtonPlayed)
        .Static("PrepareAdsFullScreen", &SendText<Action("_ACTION_VOID_PREPARE_ADS_FULLSCREEN")>)
        .Static("ShowAdsFullScreen", &Send<Action("_ACTION_VOID_SHOW_ADS_FULLSCREEN")>)
        .Static("IsInterstitialReady", &Answers<Action("ACTION_RETSTR_INTERSTITIAL_READY"), '1'>)
        .Static("ShowChartboost", &ShowChartboost)
        .Static("ShowChartboostOnPlayButton", &ShowChartboostOnPlayButton)
        .Static("ChartboostParentControlPass", &SendFlag<Action("_ACTION_VOID_CB_PARENTCONTROL_RESULT")>)
        .Static("IsOfferwallReady", &Answers<Action("_ACTION_RETSTR_IS_OFFERWALL_READY"), '1'>)
        .Static("ShowOfferwall", &Send<Action("_ACTION_VOID_SHOW_OFFERWALL")>)
        .Static("CheckOfferwallRewardOnStartup", &Send<Action("_ACTION_VOID_CHECK_OFFERWALL_REWARD")>)
        .Static("GetOnOfferwallCallbackInvokeListCount", &GetOnOfferwallCallbackInvokeListCount)
        .Static("setGDPRAdsConsent", &SendFlag<Action("_ACTION_VOID_GDPR_AD_STATUS")>);
}
} // namespace
} // namespace QZUtils

/// Has a Java class, and action numbers, of its own.
namespace QZAdUtils
{
namespace
{
constexpr int ACTION_VOID_SHOW_CHARTBOOST = 2000;

// Sent by position as well, but with a numbering unrelated to `ChartboostLocation`: "2" is
// `LEVEL_RESUME` here and `HomeScreen` there.
enum class ChartboostLevel
{
    LEVEL_START_UP,
    LEVEL_CLICK_PLAY_BUTTON,
    LEVEL_RESUME,
    LEVEL_PICTURE,
    LEVEL_LOADING_IN_GAME,
    LEVEL_LOADING_OUT_GAME,
};

// Within this namespace the name hides nothing of `QZUtils`, yet the two differ: this one takes an
// optional text and hands an absent one on as absent.
void CallAction_Void(int actiontype, const std::optional<std::string>& param)
{
    JavaSide::Current().CallVoid({"com.tolvo.jni.AdUtils", "android_call_action_void", {actiontype}, param});
}

void ShowChartboost(ChartboostLevel location)
{
    CallAction_Void(ACTION_VOID_SHOW_CHARTBOOST, std::to_string(static_cast<int>(location)));
}

void Describe(Registry& types)
{
    using enum ChartboostLevel;
    types.Enum<ChartboostLevel>("TOLVO.QZAdUtils.ChartboostLevel",
                                {{"LEVEL_START_UP", LEVEL_START_UP},
                                 {"LEVEL_CLICK_PLAY_BUTTON", LEVEL_CLICK_PLAY_BUTTON},
                                 {"LEVEL_RESUME", LEVEL_RESUME},
                                 {"LEVEL_PICTURE", LEVEL_PICTURE},
                                 {"LEVEL_LOADING_IN_GAME", LEVEL_LOADING_IN_GAME},
                                 {"LEVEL_LOADING_OUT_GAME", LEVEL_LOADING_OUT_GAME}});

    types.Statics("TOLVO.QZAdUtils")
        .Constant("ACTION_VOID_SHOW_CHARTBOOST", ACTION_VOID_SHOW_CHARTBOOST)
        .Static("CallAction_Void", &CallAction_Void)
        .Static("ShowChartboost", &ShowChartboost);
}
} // namespace
} // namespace QZAdUtils

void DescribeAdServices(Registry& types)
{
    QZUtils::DescribeBanners(types);
    QZUtils::DescribeFullScreenAds(types);
    QZAdUtils::Describe(types);
}
