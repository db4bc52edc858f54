/*
 * Rebuilds the text of a number field after a change: one pass filters the characters and tracks
 * the caret, then the number is clamped and written anew. numberFieldValue runs the same pass, so
 * the value and the ruled text agree.
 */
#include "gui/core/number_field_text.h"

#include "model/text_helpers.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

NumberFieldText applyNumberFieldRule(const std::string& text, long caret, int32_t minimum, int32_t maximum)
{
    NumberFieldText result;
    result.caret = caret;
    bool hasDigits = false;
    // The caret counts characters; the bytes after the first of a UTF-8
    // sequence belong to the character before them.
    long character = -1;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if ((static_cast<unsigned char>(c) & 0xc0) == 0x80) {
            continue;
        }
        ++character;
        if (isDigit(c)) {
            result.text += c;
            hasDigits = true;
            continue;
        }
        if (at == 0 && c == '-') {
            result.text += c;
        }
        if (character < caret) {
            --result.caret;
        }
    }
    if (hasDigits) {
        // Writing the number anew drops leading zeros and applies the range at once: in 10..3600,
        // "1" becomes "10" and "5000" becomes "3600".
        result.text = std::to_string(std::clamp(stringToInt(result.text), minimum, maximum));
    } else {
        result.text.clear();
    }
    // The new number can be shorter than the kept digits: "0012" with the caret at 4 becomes "12"
    // with the caret at 2.
    result.caret = std::clamp(result.caret, 0L, static_cast<long>(result.text.size()));
    return result;
}

int32_t numberFieldValue(const std::string& text, int32_t fallback, int32_t minimum, int32_t maximum)
{
    const NumberFieldText ruled = applyNumberFieldRule(text, 0, minimum, maximum);
    return ruled.text.empty() ? std::clamp(fallback, minimum, maximum) : stringToInt(ruled.text);
}
