#pragma once

#include "platform/base/callback.h"

#include <optional>
#include <string>

class Registry;

/// The calls into the Java side's bridge class, each with an action number and a text.
namespace QZUtils
{
inline constexpr int ACTION_RETSTR_GET_THISAPP_VERSION_NAME = 18;

using OnActionCallbackDelegate = Callback<void(int callbackTag, std::string callbackValue)>;

/// `State<StoredCallback>()`: who gets the Java side's answers that nothing else handles.
struct StoredCallback
{
    OnActionCallbackDelegate last_callback_delegate;
};

void CallAction_Void(int actiontype, const std::optional<std::string>& param);

/// Nothing when the Java side answers null.
std::optional<std::string> CallAction_Retstr(int actiontype, const std::optional<std::string>& param);

/// `callbackDelegate` replaces the one stored callback, also when it is empty.
void CallAction_Void_Callback(int actiontype, int callbackTag, const std::optional<std::string>& param,
                              OnActionCallbackDelegate callbackDelegate);

std::optional<std::string> GetThisAppVerName();

void DescribeJavaCalls(Registry& types);
} // namespace QZUtils
