#pragma once

#include <string>

class Registry;

/// A moment on the local calendar.
struct DateTime
{
    static DateTime Now();

    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

namespace GameUtils
{
/// "2024,3,7,9,5,0".
std::string DateTime2String(const DateTime& dt);
std::string LuaGetCurDate();

/// Whole days since the last date. Both throw `RangeError` for a date that does not exist.
int LuaGetDateSubtract(int curYear, int curMonth, int curday, int lastYear, int lastMonth, int lastDay);
int LuaGetNowDateSubtract(int year, int month, int day);
} // namespace GameUtils

namespace QZUtils
{
/// Now, as "yyyyMMdd" and as "yyyyMMddHHmmss".
std::string GetSystemYMD();
std::string GetSystemYMDHMS();
} // namespace QZUtils

void DescribeDates(Registry& types);
