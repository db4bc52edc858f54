#pragma once
// What a number field holds: the integer its text reads as, and the text
// rule that keeps the field a number within its range (or empty) after
// every change. Display-free, so that every case can be checked directly.
#include <cstdint>
#include <string>

// The base-10 integer of the text's leading sign and digits; 0 when the
// text does not begin with a number. Whatever follows the digits is not
// read, and a number beyond the 32-bit range reads as the nearest bound.
int32_t readLeadingInteger(const std::string& text);

struct NumberFieldText {
    std::string text;
    long caret = 0;
};

// The field's text after its rule: a leading minus and the digits kept,
// every other character dropped (the caret moves back over each dropped
// one before it, and over a kept minus), the number clamped into
// minimum..maximum; a text without digits becomes empty.
NumberFieldText applyNumberFieldRule(const std::string& text, long caret, int32_t minimum, int32_t maximum);
