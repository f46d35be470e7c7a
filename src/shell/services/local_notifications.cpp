/*
 * Works out when seven reminders fall due and returns each as a parameter text, sending nothing.
 * The waits are in seconds from `now`.
 */
#include "shell/services/local_notifications.h"

#include "core/maths/random_values.h"
#include "shell/services/service_calls.h"

#include <chrono>

namespace QZUtils
{
std::string AddLocalNotification(std::string_view notifiText, double waitSecond, bool clearAllNotifi,
                                 std::string_view soundFileName)
{
    return fmt::format("{0}|{1}|{2}|{3}", notifiText, waitSecond, Digit(clearAllNotifi), soundFileName);
}

std::vector<std::string> AddCommonLocalNotifications(const DateTime& now, std::string_view morrowMsg,
                                                     std::string_view day357Msg, std::string_view day468Msg)
{
    using namespace std::chrono;

    // The small hours still belong to the day before. Times are counted from the midnight that began that day.
    const hours hour = hours(now.hour) + days(now.hour < 6 ? 1 : 0);
    // At 02:30 this is 26.5 hours, so noon of day 2, at 60 hours, is 33.5 hours away.
    const seconds present = hour + minutes(now.minute) + seconds(now.second);

    std::vector<std::string> parameters;
    const auto add = [&](std::string_view choices, seconds due) {
        parameters.push_back(
            AddLocalNotification(getRandomString(choices), (due - present).count(), false, "notifi.mp3"));
    };

    // Up to 22:59 the wait is exactly 24 hours. Later it aims at 22:00 of the next day: 22.75
    // hours from 23:15, and 20 hours from 02:00.
    add(morrowMsg, days(1) + (hour <= 22h ? present : 22h));
    for (int day : {2, 4, 6})
        add(day357Msg, days(day) + 12h);
    for (int day : {3, 5, 7})
        add(day468Msg, days(day) + 18h);
    return parameters;
}
} // namespace QZUtils
