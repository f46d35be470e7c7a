#pragma once

#include <string_view>

class Registry;

namespace QZUtils
{
// The Java side's one-letter answers.
inline constexpr std::string_view ACTION_RESULT_YES = "Y", ACTION_RESULT_NO = "N", ACTION_RESULT_OK = "O";

/// For scripts to call once per process. The app counts as on its first run until the second process that does.
void Start();

/// Tells the Java side which version of the bridge this is, and remembers for good when it agrees.
void SetTolvoNativeAndroidVersion(int version);
bool IsUseNewAndroidAdRule();
} // namespace QZUtils

/// Also the bridge's constants.
void DescribeBridgeStart(Registry& types);
