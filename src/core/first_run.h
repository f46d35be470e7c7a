#pragma once

class Registry;

namespace QZUtils
{
/// In the key-value store: 1, or absent, during the first run.
inline constexpr char FirstRunKey[] = "isFirstRunAfterInstall";

bool IsFirstRunAfterInstall();
} // namespace QZUtils

void DescribeFirstRun(Registry& types);
