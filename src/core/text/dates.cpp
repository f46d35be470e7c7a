/*
 * Reads the local clock, writes it as text and counts days between calendar dates. DayOf is the
 * gate for dates that come from outside: both day counts and the registered constructor pass
 * through it, and it throws for a date that does not exist. SecondOf places local time on the same
 * scale without a time zone, so a difference is plain calendar arithmetic that clock changes do
 * not enter.
 */
#include "core/text/dates.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <chrono>
#include <ctime>

namespace
{
using namespace std::chrono;

sys_days DayOf(int y, int m, int d)
{
    // The raw numbers are tested because chrono keeps months and days in small types, where a
    // value such as 257 might not survive the conversion. ok() then refuses what the ranges let
    // through: 2023-2-29 fails, 2024-2-29 passes.
    const bool fits = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
    const year_month_day date = year(y) / month(m) / day(d);
    if (!fits || !date.ok())
        throw RangeError(fmt::format("There is no date {}-{}-{}", y, m, d));
    return date;
}

sys_seconds SecondOf(const DateTime& moment)
{
    return DayOf(moment.year, moment.month, moment.day) + hours(moment.hour) + minutes(moment.minute) +
           seconds(moment.second);
}

std::string Formatted(fmt::format_string<int, int, int, int, int, int> layout, const DateTime& t)
{
    // All six fields are passed whatever the layout; fmt ignores those without a placeholder, so a
    // layout with three gives the date alone.
    return fmt::vformat(layout, fmt::make_format_args(t.year, t.month, t.day, t.hour, t.minute, t.second));
}
} // namespace

DateTime DateTime::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 mean March 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

namespace GameUtils
{
std::string DateTime2String(const DateTime& dt)
{
    return Formatted("{},{},{},{},{},{}", dt);
}

std::string LuaGetCurDate()
{
    return DateTime2String(DateTime::Now());
}

int LuaGetDateSubtract(int curYear, int curMonth, int curday, int lastYear, int lastMonth, int lastDay)
{
    // The sign follows the order: from 2024-2-28 to 2024-3-1 is 2, and swapped it is -2.
    return static_cast<int>((DayOf(curYear, curMonth, curday) - DayOf(lastYear, lastMonth, lastDay)).count());
}

int LuaGetNowDateSubtract(int year, int month, int day)
{
    const DateTime now = DateTime::Now();
    Log::Message(Formatted("KR------->{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now));
    // The cast cuts towards zero. At 09:05 on 7 March, 6 March gives 1 and 8 March gives 0, as
    // less than a whole day remains; 9 March gives -1.
    return static_cast<int>(duration_cast<days>(SecondOf(now) - DayOf(year, month, day)).count());
}
} // namespace GameUtils

namespace QZUtils
{
std::string GetSystemYMD()
{
    return Formatted("{:04}{:02}{:02}", DateTime::Now());
}

std::string GetSystemYMDHMS()
{
    return Formatted("{:04}{:02}{:02}{:02}{:02}{:02}", DateTime::Now());
}
} // namespace QZUtils

void DescribeDates(Registry& types)
{
    types.Struct<DateTime>("DateTime")
        .Constructor([](int year, int month, int day, int hour, int minute, int second) {
            // Called only for its exception; the time of day is not checked.
            DayOf(year, month, day);
            return DateTime{year, month, day, hour, minute, second};
        })
        .Defaults(0, 0, 0)
        .StaticProperty("now", &DateTime::Now)
        .Field("year", &DateTime::year)
        .Field("month", &DateTime::month)
        .Field("day", &DateTime::day)
        .Field("hour", &DateTime::hour)
        .Field("minute", &DateTime::minute)
        .Field("second", &DateTime::second);

    types.Statics("GameUtils")
        .Static("DateTime2String", &GameUtils::DateTime2String)
        .Static("LuaGetCurDate", &GameUtils::LuaGetCurDate)
        .Static("LuaGetDateSubtract", &GameUtils::LuaGetDateSubtract)
        .Static("LuaGetNowDateSubtract", &GameUtils::LuaGetNowDateSubtract);
    types.Statics("QZUtils")
        .Static("GetSystemYMD", &QZUtils::GetSystemYMD)
        .Static("GetSystemYMDHMS", &QZUtils::GetSystemYMDHMS);
}
