#pragma once
// A line of the live log: ">> " hh ":" mm ":" ss " Server: " text, with the
// local time of day when it was written.
#include <string>

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

TimeOfDay localTimeOfDay();
std::string liveLogLine(const TimeOfDay& time, const std::string& text);
