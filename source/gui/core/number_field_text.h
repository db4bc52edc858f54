#pragma once
// The text rule that keeps a number field a number within its range (or
// empty) after every change; the field's value is its text read with
// stringToInt. Display-free, so that every case can be checked directly.
#include <cstdint>
#include <string>

struct NumberFieldText {
    std::string text;
    long caret = 0;
};

// The field's text after its rule: a leading minus and the digits kept,
// every other character dropped (the caret moves back over each dropped
// one before it, and over a kept minus), the number clamped into
// minimum..maximum; a text without digits becomes empty.
NumberFieldText applyNumberFieldRule(const std::string& text, long caret, int32_t minimum, int32_t maximum);

// The number a field's text gives, by the same rule: a number too long or
// too large for the field saturates at its bound; a text without digits
// gives the fallback.
int32_t numberFieldValue(const std::string& text, int32_t fallback, int32_t minimum, int32_t maximum);
