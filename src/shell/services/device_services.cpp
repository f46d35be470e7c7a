/*
 * Publishes what scripts can ask about the device and its network, and what they can report as
 * analytics events, scores and achievements. A fact is fetched with `Ask`, compared with one
 * expected character by `Answers`, or kept in `Statics` by `AskOnce`. Services that this platform
 * lacks are registered too, with fixed answers or with calls whose results are dropped.
 * `DescribeDeviceServices` runs three registration functions that all extend `QZUtils`.
 */
#include "core/required.h"
#include "platform/reflect/registry.h"
#include "shell/services/local_notifications.h"
#include "shell/services/service_calls.h"
#include "shell/services/services.h"

namespace QZUtils
{
namespace
{
using Text = const std::string&;

struct Statics
{
    // Null means not answered yet. An empty text counts as an answer and is kept.
    std::optional<std::string> s_deviceType, s_storeName;
};

/// Asks again only while the answer is null.
template <int Number, auto Kept>
std::optional<std::string> AskOnce()
{
    // `Kept` is a pointer to a member of `Statics`, so each instantiation has its own slot. The
    // reference matters: the assignment below has to fill the shared state, not a copy.
    std::optional<std::string>& answer = State<Statics>().*Kept;
    if (!answer)
        answer = Ask<Number>();
    return answer;
}

// The second question is asked only when the first answer is exactly the empty text. A null first
// answer is not equal to it and is returned as null.
std::optional<std::string> GetDeviceUID()
{
    const std::optional<std::string> first = Ask<Action("ACTION_RETSTR_GET_IDFA_ORIGINAL")>();
    return first == "" ? Ask<Action("ACTION_RETSTR_GET_IDFV_ORIGINAL")>() : first;
}

// The id comes first and each value follows after a comma: "level" with "3" and "win" gives
// "level,3,win". An empty list sends the id alone, and a null one meets `Required` before anything
// is sent.
void UmengEvent(Text eventId, const std::optional<std::vector<std::string>>& values)
{
    std::string param = eventId;
    for (Text value : Required(values, "values"))
        param += "," + value;
    CallAction_Void(Action("ACTION_VOID_UMENG"), param);
}

// The score goes before the category: 1200 and "best" give "1200,best".
void GameCenterSubmitScore(std::int64_t score, Text category)
{
    CallAction_Void(Action("_ACTION_VOID_GAMECENTER_SUBMIT_SCORE"), fmt::format("{},{}", score, category));
}

// Two decimals are always written, so 100 goes out as "100.00" and 12.5 as "12.50".
void GameCenterSubmitAchievement(float percent, Text achievement)
{
    CallAction_Void(Action("_ACTION_VOID_GAMECENTER_SUBMIT_ACHIEVEMENT"),
                    fmt::format("{:.2f},{}", percent, achievement));
}

// Device type and store name are kept after the first answer, but the network checks ask Java on
// every call, since their answer can change while the app runs. Anything but "Y", null included,
// means not available.
void DescribeFacts(Registry& types)
{
    types.Statics("QZUtils")
        .Constant("DEVICE_ORIENTATION_UNKNOWN", "0")
        .Constant("DEVICE_ORIENTATION_FACEUP", "1")
        .Constant("DEVICE_ORIENTATION_FACEDOWN", "2")
        .Constant("DEVICE_ORIENTATION_LandscapeLeft", "3")
        .Constant("DEVICE_ORIENTATION_LandscapeRight", "4")
        .Constant("DEVICE_ORIENTATION_Portrait", "5")
        .Constant("DEVICE_ORIENTATION_PortraitUpsideDown", "6")
        .StaticField("s_deviceType", &Statics::s_deviceType)
        .StaticField("s_storeName", &Statics::s_storeName)
        .Static("GetDeviceType", &AskOnce<Action("ACTION_RETSTR_GET_DEVICE_TYPE"), &Statics::s_deviceType>)
        .Static("GetPlatformStoreName",
                &AskOnce<Action("_ACTION_RETSTR_GET_PLATFORM_STORE_NAME"), &Statics::s_storeName>)
        .Static("GetVantorBIStyleDeviceType", &Ask<Action("_ACTION_RETSTR_GET_VANTORBI_STYLE_DEVICE")>)
        .Static("GetDeviceOSFullname", &Ask<Action("_ACTION_RETSTR_GET_DEVICE_OS_FULLNAME")>)
        .Static("GetDeviceUID", &GetDeviceUID)
        .Static("GetLocaleCountryCode", &Ask<Action("_ACTION_RETSTR_LOCALE_COUNTRY_CODE")>)
        .Static("IsNetworkAvailable", &Answers<Action("_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE"), 'Y'>)
        .Static("IsWifiNetworkAvailable", &Answers<Action("_ACTION_RETSTR_CHECK_WIFI_AVAILABLE"), 'Y'>);
}

// Entries without arguments are instantiations of `Send`, one for each action number, so they need
// no wrapper. Only calls that have to format a text get a function above.
void DescribeReporting(Registry& types)
{
    types.Statics("QZUtils")
        .Static("RegisterNotification", &Send<Action("ACTION_VOID_REGISTER_NOFITIFCATION")>)
        .Static("ClearAllLocalNotifications", &Send<Action("_ACTION_VOID_LOCAL_NOTIFI_CLEARALL")>)
        .Static("UmengEvent", &UmengEvent)
        .Static("GameCenterLogin", &Send<Action("_ACTION_VOID_GAMECENTER_LOGIN")>)
        .Static("GameCenterShowLeaderBoard", &Send<Action("_ACTION_VOID_GAMECENTER_SHOW_LEADERBOARD")>)
        .Static("GameCenterShowAchievement", &Send<Action("_ACTION_VOID_GAMECENTER_SHOW_ACHIEVEMENT")>)
        .Static("GameCenterSubmitScore", &GameCenterSubmitScore)
        .Static("GameCenterSubmitAchievement", &GameCenterSubmitAchievement)
        .Static("ShowHuaweiSignInButton", &Send<Action("_ACTION_VOID_SHOW_HUAWEI_SIGNIN_BUTTON")>)
        .Static("HideHuaweiSignInButton", &Send<Action("_ACTION_VOID_HIDE_HUAWEI_SIGNIN_BUTTON")>);
}

/// Scripts are shared with other platforms, so they may call these, which have no effect and fixed answers on this one.
void DescribeAbsentServices(Registry& types)
{
    // The builder is kept in a variable because both the loop and the chain after it add to it.
    // The loop registers one and the same answer, false, under eight names.
    TypeBuilder<void> services = types.Statics("QZUtils");
    for (std::string_view question :
         {"IsIPhone", "IsIPad", "IsIPhone5", "IsIosLowPerformanceDevice", "IsIosLowPerformanceDeviceIPad2",
          "IsIosLowPerformanceDeviceIPad2Mini1", "IsIosRetina", "HasIDFA"})
        services.Static(question, [] { return false; });

    services.Static("getIOSDisplayScaleTimes", [] { return 1.0f; })
        .Static("GetDeviceOSVersion", [] { return 0.0f; })
        .Static("PlayUIImpactFeedback", [](int /*type*/) {})
        .Static("AddLocalNotification",
                [](Text notifiText, double waitSecond, bool clearAllNotifi, Text soundFileName) {
                    // The text that comes back is dropped here, so a script gets no result from
                    // this call.
                    AddLocalNotification(notifiText, waitSecond, clearAllNotifi, soundFileName);
                })
        .Static("AddCommonLocalNotifications", [](Text morrowMsg, Text day357Msg, Text day468Msg) {
            // The current time is passed in from here, so the due times themselves depend on
            // nothing but the arguments.
            AddCommonLocalNotifications(DateTime::Now(), morrowMsg, day357Msg, day468Msg);
        });
}
} // namespace
} // namespace QZUtils

void DescribeDeviceServices(Registry& types)
{
    QZUtils::DescribeFacts(types);
    QZUtils::DescribeReporting(types);
    QZUtils::DescribeAbsentServices(types);
}
