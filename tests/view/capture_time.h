#pragma once
// The local time of the screenshots of the tests: 5 March 2010, 07:08:09.
#include <ctime>

inline std::tm captureTime()
{
    std::tm time{};
    time.tm_year = 110;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    return time;
}
