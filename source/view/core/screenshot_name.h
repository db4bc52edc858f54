#pragma once
// The file a screenshot of the map view is written to: its time-stamped name
// and the image type its format setting asks for.
#include <ctime>
#include <string>

enum class ScreenshotType { Bmp, Png, Jpeg, Tga };

struct ScreenshotFormat {
    ScreenshotType type = ScreenshotType::Png;
    // The file extension: the format text itself, "png" for an unknown one.
    std::string extension = "png";
    bool known = true;
};

// "bmp", "png", "jpg", "jpeg" and "tga", compared case-sensitively; anything
// else is PNG and not known.
ScreenshotFormat screenshotFormat(const std::string& format);
// "screenshot_" and the local time as year-month-day-hour-minute-second;
// only the month has a leading zero.
std::string screenshotBaseName(const std::tm& localTime);
// The status text of a format that is not known.
std::string unknownScreenshotFormatMessage(const std::string& format);
