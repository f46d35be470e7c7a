/*
 * Limits how often a key may click by keeping the time of its last accepted click in shared state.
 */
#include "core/timing/click_throttle.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

namespace QZUtils
{
namespace
{
struct AcceptedClicks
{
    StringMap<double> s_canClickLastTimeMap;
};
} // namespace

bool CanClick(std::string_view key, float t)
{
    StringMap<double>& times = State<AcceptedClicks>().s_canClickLastTimeMap;
    const double now = Time::RealtimeSinceStartup();
    // The first click of a key passes whatever `t` is. A refused click leaves the stored time
    // alone: with `t` = 0.5 and a click accepted at 10, one at 10.5 is refused and one at 10.6
    // passes.
    if (const auto last = times.find(key); last == times.end())
        times.emplace(key, now);
    else if (now - last->second > t)
        last->second = now;
    else
        return false;
    return true;
}

bool CanClick(float t)
{
    return CanClick("_default_", t);
}
} // namespace QZUtils

void DescribeClickThrottle(Registry& types)
{
    types.Statics("QZUtils")
        .Static("CanClick", Overload<std::string_view, float>(&QZUtils::CanClick))
        .Static("CanClick", Overload<float>(&QZUtils::CanClick));
}
