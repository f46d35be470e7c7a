/*
 * Asks the Java side, by action number, what the app's channel is called and what it allows.
 * `CallAction_RetBool`, `GetLanguageByChannel` and `GetNotchWidth` all go through
 * `CallAction_RetStr`, and each turns a null or unexpected answer into a default. Only the
 * channel's name is kept between calls; the other questions are asked anew each time.
 * `DescribeChannel` gives scripts these functions and one question for each switch.
 */
#include "shell/bridge/channel.h"

#include "core/java_calls.h"
#include "platform/java/java_side.h"
#include "platform/reflect/registry.h"
#include "shell/bridge/actions.h"
#include "shell/bridge/bridge_start.h"

#include <cstdlib>

namespace
{
constexpr int ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE = 1402;
constexpr int ACTION_RETURN_STR_GET_NOTCH_WIDTH = 1502;

struct Statics
{
    std::optional<std::string> sChannelName;
};

bool DeviceSpeaksChinese()
{
    // The first variable that is set and not empty decides, even against the later ones: `LC_ALL`
    // of "en_US" with `LANG` of "zh_CN" gives false.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = std::getenv(variable); locale && *locale)
            return std::string_view(locale).starts_with("zh");
    return false;
}

template <int Number>
void DescribeSwitch(TypeBuilder<void>& channel, std::string_view question, std::string_view constant)
{
    // The number is a template argument, so the lambda needs no capture.
    channel.Constant(constant, Number).Static(question, [] { return QZChannelUtils::CallAction_RetBool(Number); });
}
} // namespace

std::optional<std::string> QZUtils::GetChannelName()
{
    std::optional<std::string>& name = State<Statics>().sChannelName;
    if (!name)
        name = CallAction_Retstr(Action("_ACTION_RETSTR_GET_TOLVO_CHANNEL_NAME"), "");
    // Null is not equal to an empty text, so it passes through and stays unset for the next call.
    // `name` refers to the stored value, so "unknown" is kept.
    if (name == "")
        name = "unknown";
    return name;
}

namespace QZChannelUtils
{
std::optional<std::string> CallAction_RetStr(int actiontype, const std::optional<std::string>& param)
{
    return JavaSide::Current().CallForText(
        {"com.tolvo.jni.ChannelUtils", "android_call_action_return_string", {actiontype}, param});
}

bool CallAction_RetBool(int actiontype)
{
    // Null compares unequal, so a missing answer counts as no.
    return CallAction_RetStr(actiontype, "") == QZUtils::ACTION_RESULT_YES;
}

SystemLanguage GetLanguageByChannel()
{
    const std::optional<std::string> answer = CallAction_RetStr(ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE, "");
    // "english" wins even on a Chinese device. An answer other than these two, null included,
    // leaves the choice to the device's locale.
    const bool chinese = answer == "chinese" || (answer != "english" && DeviceSpeaksChinese());
    return chinese ? SystemLanguage::Chinese : SystemLanguage::English;
}

int GetNotchWidth()
{
    return TryParseInt(CallAction_RetStr(ACTION_RETURN_STR_GET_NOTCH_WIDTH, "").value_or("")).value_or(0);
}
} // namespace QZChannelUtils

void DescribeChannel(Registry& types)
{
    using namespace QZChannelUtils;
    types.Statics("QZUtils")
        .StaticField("sChannelName", &Statics::sChannelName)
        .Static("GetChannelName", &QZUtils::GetChannelName);

    TypeBuilder<void> channel = types.Statics("TOLVO.QZChannelUtils");
    // The string that scripts pass to `CallAction_RetBool` is dropped; the Java side gets an empty
    // one.
    channel.Constant("ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE", ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE)
        .Constant("ACTION_RETURN_STR_GET_NOTCH_WIDTH", ACTION_RETURN_STR_GET_NOTCH_WIDTH)
        .Static("CallAction_RetStr", &CallAction_RetStr)
        .Static("CallAction_RetBool", [](int actiontype, std::string_view) { return CallAction_RetBool(actiontype); })
        .Static("GetLanguageByChannel", &GetLanguageByChannel)
        .Static("GetNotchWidth", &GetNotchWidth);

    DescribeSwitch<1101>(channel, "IsAllowInfo", "ACTION_RETURN_STR_IS_ALLOW_INFO");
    DescribeSwitch<1102>(channel, "IsAllowLikeUs", "ACTION_RETURN_STR_IS_ALLOW_LIKEUS");
    DescribeSwitch<1103>(channel, "IsAllowContactUs", "ACTION_RETURN_STR_IS_ALLOW_CONTACTUS");
    DescribeSwitch<1104>(channel, "IsAllowRateUs", "ACTION_RETURN_STR_IS_ALLOW_RATEUS");
    DescribeSwitch<1106>(channel, "IsAllowReadBtn", "ACTION_RETURN_STR_IS_ALLOW_READ_BTN");
    DescribeSwitch<1107>(channel, "IsAllowMoreGame", "ACTION_RETURN_STR_IS_ALLOW_MOREGAME");
    DescribeSwitch<1108>(channel, "IsAllowForParent", "ACTION_RETURN_STR_IS_ALLOW_FORPARENT");
    DescribeSwitch<1301>(channel, "IsAllItemCanGetFreeUnlock", "ACTION_RETURN_STR_IS_ALL_ITEM_CAN_GETFREE_UNLOCK");
    DescribeSwitch<1302>(channel, "IsEnableGetFreeUnlockGame", "ACTION_RETURN_STR_IS_ENABLE_GETFREE_UNLOCK_GAME");
    DescribeSwitch<1303>(channel, "IsForceGetFreeItem", "ACTION_RETURN_STR_IS_FORCE_GETFREE_ITEM");
    DescribeSwitch<1501>(channel, "IsNotchScreen", "ACTION_RETURN_STR_IS_NOTCHSCREEN");
}
