/*
 * Maps a format text to an image type by a linear search of a small table, and builds the file
 * name and the fallback message as plain strings.
 */
#include "view/core/screenshot_name.h"

#include <cstdio>

ScreenshotFormat screenshotFormat(const std::string& format)
{
    struct Entry {
        const char* name;
        ScreenshotType type;
    };
    static const Entry formats[] = {{"bmp", ScreenshotType::Bmp},  {"png", ScreenshotType::Png},
                                    {"jpg", ScreenshotType::Jpeg}, {"jpeg", ScreenshotType::Jpeg},
                                    {"tga", ScreenshotType::Tga}};
    for (const Entry& entry : formats) {
        if (format == entry.name) {
            // The extension repeats the text given, so "jpeg" and "jpg" share a type but keep
            // their own endings.
            return {entry.type, format, true};
        }
    }
    return {ScreenshotType::Png, "png", false};
}

std::string screenshotBaseName(const std::tm& localTime)
{
    char name[96];
    // tm counts years from 1900 and months from 0: tm_year 100 with tm_mon 2 gives "2000-03".
    std::snprintf(name, sizeof name, "screenshot_%d-%02d-%d-%d-%d-%d", localTime.tm_year + 1900, localTime.tm_mon + 1,
                  localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return name;
}

std::string unknownScreenshotFormatMessage(const std::string& format)
{
    return "Unknown screenshot format '" + format + "\", switching to default (png)";
}
