#include "core/java_calls.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/java/java_side.h"
#include "platform/reflect/registry.h"

namespace QZUtils
{
void CallAction_Void(int actiontype, const std::optional<std::string>& param)
{
    JavaSide::Current().CallVoid({JavaSide::BridgeClass, "android_callaction_void", {actiontype}, param});
    Log::Message(fmt::format("android_callaction_void: {}, param:{}", actiontype, param.value_or("")));
}

std::optional<std::string> CallAction_Retstr(int actiontype, const std::optional<std::string>& param)
{
    return JavaSide::Current().CallForText(
        {JavaSide::BridgeClass, "android_callaction_retstring", {actiontype}, param});
}

void CallAction_Void_Callback(int actiontype, int callbackTag, const std::optional<std::string>& param,
                              OnActionCallbackDelegate callbackDelegate)
{
    State<StoredCallback>().last_callback_delegate = std::move(callbackDelegate);
    JavaSide::Current().CallVoid(
        {JavaSide::BridgeClass, "android_callaction_void_callback", {actiontype, callbackTag}, param});
}

std::optional<std::string> GetThisAppVerName()
{
    return CallAction_Retstr(ACTION_RETSTR_GET_THISAPP_VERSION_NAME, "");
}

void DescribeJavaCalls(Registry& types)
{
    types.Statics("QZUtils")
        .Constant("ACTION_RETSTR_GET_THISAPP_VERSION_NAME", ACTION_RETSTR_GET_THISAPP_VERSION_NAME)
        .StaticField("last_callback_delegate", &StoredCallback::last_callback_delegate)
        .Static("CallAction_Void", &CallAction_Void)
        .Static("CallAction_Retstr", &CallAction_Retstr)
        .Static("CallAction_Void_Callback", &CallAction_Void_Callback)
        .Static("GetThisAppVerName", &GetThisAppVerName);
}
} // namespace QZUtils
