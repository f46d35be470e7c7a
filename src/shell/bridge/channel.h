#pragma once

#include "core/settings.h"

#include <optional>
#include <string>

// The channel is the store that this copy of the app came through.

namespace QZUtils
{
/// Asked once, or again while the Java side answers null. An empty answer gives "unknown".
std::optional<std::string> GetChannelName();
} // namespace QZUtils

/// What the channel allows. Scripts also get one named question for each of its switches.
namespace QZChannelUtils
{
std::optional<std::string> CallAction_RetStr(int actiontype, const std::optional<std::string>& param);

/// Whether the answer to an empty parameter is "Y".
bool CallAction_RetBool(int actiontype);

/// Chinese or English: the channel's choice, else the one nearer to the device's language.
SystemLanguage GetLanguageByChannel();

/// 0 when the answer is no number.
int GetNotchWidth();
} // namespace QZChannelUtils

void DescribeChannel(Registry& types);
