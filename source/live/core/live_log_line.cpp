/*
 * Reads the local time of day and formats log lines from a time passed in, so the formatting
 * itself does not depend on the clock.
 */
#include "live/core/live_log_line.h"

#include <cstdio>
#include <ctime>

TimeOfDay localTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::string liveLogLine(const TimeOfDay& time, const std::string& text)
{
    char stamp[40];
    // Each part is padded to two digits: 9, 5 and 7 give "09:05:07".
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return ">> " + std::string(stamp) + " Server: " + text + "\n";
}
