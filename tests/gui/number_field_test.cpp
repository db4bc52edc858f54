// The number fields: what their text reads as, the rule that rewrites their
// text after every change, and the go-to-position dialog's ranges.
#include "gui/core/goto_position_fields.h"
#include "gui/core/number_field_text.h"
#include "model/text_helpers.h"

#include <gtest/gtest.h>

// Runs tables of typed text through the functions behind the number fields. They part ways on text
// without digits: stringToInt reads it as 0, applyNumberFieldRule leaves the field empty, and
// numberFieldValue keeps the value held before. Numbers too large for 32 bits stop at a bound in
// all three and never wrap around. The ranges of the go-to-position dialog are computed from a map
// size alone.
TEST(NumberField, ReadsOnlyTheLeadingIntegerAndNeverOverflows)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus is applied.
    const Case cases[] = {
        {"0", 0},
        {"1024", 1024},
        {"-17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"7 8", 7},
        {"3.9", 3},
        {"1e5", 1},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {" 5", 5},
        {"--5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999999999", -2147483647 - 1},
        {"000000000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stringToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberField, TheTextRuleKeepsANumberInRangeAndMovesTheCaret)
{
    struct Case {
        const char* text;
        long caret;
        int32_t maximum;
        const char* ruled;
        long ruledCaret;
    };
    // Characters dropped before the caret pull it back: "10a24" with the caret at 3 loses its
    // letter and ends at 2. A leading minus still counts for the value, so "-12" falls below 0 and
    // becomes "0", while "1-2" reads as 12.
    const Case cases[] = {
        {"1024", 4, 2048, "1024", 4},
        {"10a24", 3, 2048, "1024", 2},      // a letter typed: unchanged, the caret where it was
        {"a1024", 1, 2048, "1024", 0},
        {"1024x", 5, 2048, "1024", 4},
        {"5000", 4, 2048, "2048", 4},       // above the maximum
        {"99", 2, 15, "15", 2},
        {"-", 1, 2048, "", 0},              // a lone minus empties the field
        {"-12", 3, 2048, "0", 1},           // below the minimum 0
        {"1-2", 3, 2048, "12", 2},          // a minus inside is dropped
        {"", 0, 2048, "", 0},
        {"0012", 4, 2048, "12", 2},
        {"1,5.0", 5, 2048, "150", 3},
        {"99999999999999999999999", 23, 2048, "2048", 4},
        {"\xc3\xa9" "7", 1, 15, "7", 0},    // a two-byte letter is one character
        {"7\xc3\xa9", 2, 15, "7", 1},
    };
    for (const Case& c : cases) {
        const NumberFieldText ruled = applyNumberFieldRule(c.text, c.caret, 0, c.maximum);
        EXPECT_EQ(ruled.text, c.ruled) << '"' << c.text << '"';
        EXPECT_EQ(ruled.caret, c.ruledCaret) << '"' << c.text << '"';
    }
}

TEST(NumberField, GotoPositionRangesComeFromTheMapSizeAndTheFloors)
{
    // The initial value is half the maximum with the fraction cut off: 2048 gives 1024, 15 gives
    // 7, and a map one tile high gives 0.
    const auto fields = gotoPositionFields(2048, 1000);
    EXPECT_EQ(fields[0].name, "X");
    EXPECT_EQ(fields[0].maximum, 2048);
    EXPECT_EQ(fields[0].initial, 1024);
    EXPECT_EQ(fields[1].name, "Y");
    EXPECT_EQ(fields[1].maximum, 1000);
    EXPECT_EQ(fields[1].initial, 500);
    EXPECT_EQ(fields[2].name, "Z");
    EXPECT_EQ(fields[2].maximum, 15);
    EXPECT_EQ(fields[2].initial, 7);
    const auto widest = gotoPositionFields(65535, 1);
    EXPECT_EQ(widest[0].maximum, 65535);
    EXPECT_EQ(widest[0].initial, 32767);
    EXPECT_EQ(widest[1].initial, 0);
}

TEST(NumberField, ASpinsTextSaturatesAtItsBoundsAndATextWithoutDigitsKeepsItsValue)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // A spin of 10 to 3600 that held 60 before the text was typed.
    const Case cases[] = {
        {"240", 240},
        {"123456789012345678901234567890", 3600},
        {"-123456789012345678901234567890", 10},
        {"5", 10},
        {"3601", 3600},
        {"12abc", 12},
        {"", 60},
        {"abc", 60},
        {"-", 60},
    };
    for (const Case& c : cases) {
        // The arguments after the text are the value held before, then the lower and upper bound.
        EXPECT_EQ(numberFieldValue(c.text, 60, 10, 3600), c.value) << c.text;
    }
    // The kept value is brought into the range as well: an earlier 5000 comes out as 3600.
    EXPECT_EQ(numberFieldValue("", 5000, 10, 3600), 3600);
}
