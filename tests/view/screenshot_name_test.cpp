// Screenshot file names and formats.
#include "capture_time.h"

#include "view/core/screenshot_name.h"

#include <gtest/gtest.h>

TEST(ScreenshotName, OnlyTheMonthHasALeadingZero)
{
    std::tm time = captureTime();
    EXPECT_EQ(screenshotBaseName(time), "screenshot_2010-03-5-7-8-9");
    // Months in std::tm count from 0, so 11 is written as 12. Minute and second keep the sample's
    // 8 and 9, which shows them unpadded beside two-digit parts.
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
    // Both JPEG spellings give one type but keep their own extension. An unmatched name, including
    // upper-case PNG, falls back to png, and only known tells that apart from a real request for
    // png.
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
