/*
 * Holds the text helpers to exact results for number text, false words, ASCII lower-casing,
 * integer parsing and the passage between UTF-8 and wxString. The tests are independent and mostly
 * table-driven. The round trips compare bytes, so a conversion that replaced or dropped a
 * character would fail.
 */
#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TextHelpers, IntegersToText)
{
    for (int value : {0, 7, -7, 2147483647, INT_MIN, 1000000}) {
        EXPECT_EQ(intToString(value), std::to_string(value));
        EXPECT_EQ(intToWxString(value), wxString(std::to_string(value)));
    }
}

TEST(TextHelpers, OnlyFiveExactWordsAreFalse)
{
    for (const char* text : {"false", "0", "", "no", "not"}) {
        EXPECT_TRUE(isFalseString(text)) << '"' << text << '"';
        EXPECT_FALSE(isTrueString(text)) << '"' << text << '"';
    }
    for (const char* text : {"FALSE", "False", "NO", "No", "off", " no", "0 ", "00", "true", "1", "yes"}) {
        EXPECT_FALSE(isFalseString(text)) << '"' << text << '"';
        EXPECT_TRUE(isTrueString(text)) << '"' << text << '"';
    }
}

TEST(TextHelpers, LowerCasingChangesOnlyAsciiCapitals)
{
    // "Ä" (C3 84) and "Σ" (CE A3) stay; the ASCII capitals after them change.
    const std::string name = "\xC3\x84RGER Dragon \xCE\xA3LORD [Boss] 9Z@";
    EXPECT_EQ(toLowerCopy(name), "\xC3\x84rger dragon \xCE\xA3lord [boss] 9z@");
    std::string inPlace = name;
    toLowerInPlace(inPlace);
    EXPECT_EQ(inPlace, toLowerCopy(name));
}

TEST(TextHelpers, StringToIntReadsLikeAtoi)
{
    // Parsing skips leading blanks, takes one sign and stops at the first non-digit, so "  -17abc"
    // gives -17. The sign must touch the digits, which makes "- 5" zero. Values out of range clamp
    // to INT_MAX or INT_MIN.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},           {"  -17abc", -17},     {"+8", 8},           {"\t\n 3", 3},
        {"abc", 0},           {"", 0},               {"-", 0},            {"- 5", 0},
        {"12.9", 12},         {"0x1F", 0},           {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"007", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TextHelpers, Utf8AndWideTextConvertBothWays)
{
    // The literal is split after 9F because a hex escape swallows the hex digits that follow it,
    // and 'e' is one.
    const std::string name = "Stra\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x90\x89";
    const wxString wide = utf8ToWide(name);
    EXPECT_EQ(wide.length(), 10u);
    EXPECT_EQ(wide[4], wxUniChar(0xDF));
    EXPECT_EQ(wideToUtf8(wide), name);
    EXPECT_EQ(toWideFileName("/maps/\xC3\xA4.otbm"), wxString::FromUTF8("/maps/\xC3\xA4.otbm"));
    EXPECT_EQ(wideToUtf8(wxString()), "");
}

TEST(TextHelpers, InvalidUtf8SurvivesARoundTrip)
{
    // FF never occurs in UTF-8, and C3 opens a two-byte sequence that 'c' cannot finish.
    const std::string broken = std::string("ab\xFF\xC3", 4) + "cd";
    const wxString wide = utf8ToWide(broken);
    EXPECT_FALSE(wide.empty());
    EXPECT_EQ(wideToUtf8(wide), broken);
}
