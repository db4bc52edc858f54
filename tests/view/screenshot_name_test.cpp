// Screenshot file names and formats.
#include "view/core/screenshot_name.h"

#include <gtest/gtest.h>

TEST(ScreenshotName, OnlyTheMonthHasALeadingZero)
{
    std::tm time{};
    time.tm_year = 110;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(screenshotBaseName(time), "screenshot_2010-03-5-7-8-9");
    time.tm_mon = 11;
    time.tm_mday = 24;
    time.tm_hour = 23;
    EXPECT_EQ(screenshotBaseName(time), "screenshot_2010-12-24-23-8-9");
}

TEST(ScreenshotName, FormatsAreComparedCaseSensitively)
{
    struct Case {
        const char* format;
        ScreenshotType type;
        const char* extension;
        bool known;
    };
    const Case cases[] = {
        {"bmp", ScreenshotType::Bmp, "bmp", true},   {"png", ScreenshotType::Png, "png", true},
        {"jpg", ScreenshotType::Jpeg, "jpg", true},  {"jpeg", ScreenshotType::Jpeg, "jpeg", true},
        {"tga", ScreenshotType::Tga, "tga", true},   {"PNG", ScreenshotType::Png, "png", false},
        {"gif", ScreenshotType::Png, "png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const ScreenshotFormat format = screenshotFormat(c.format);
        EXPECT_EQ(format.type, c.type);
        EXPECT_EQ(format.extension, c.extension);
        EXPECT_EQ(format.known, c.known);
    }
    EXPECT_EQ(unknownScreenshotFormatMessage("PNG"), "Unknown screenshot format 'PNG\", switching to default (png)");
}
