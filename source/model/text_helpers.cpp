/*
 * Converts between numbers, UTF-8 data text and wide interface text, ignoring the locale wherever
 * ASCII characters are tested or changed. Both directions of the UTF-8 conversion share one
 * converter, which is what lets undecodable bytes come back intact.
 */
#include "model/text_helpers.h"

#include <climits>

#include <wx/strconv.h>

namespace {

bool isAsciiSpace(char c)
{
    // Bytes above 127, negative where char is signed, match none of these and are safe to pass.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The program's one UTF-8 conversion. Bytes that are not valid UTF-8 are
// carried through private-use characters, so they survive a round trip.
const wxMBConv& utf8Conversion()
{
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

} // namespace

wxString intToWxString(int value)
{
    return wxString::Format("%d", value);
}

std::string intToString(int value)
{
    return std::to_string(value);
}

bool isFalseString(const std::string& text)
{
    return text.empty() || text == "false" || text == "0" || text == "no" || text == "not";
}

bool isTrueString(const std::string& text)
{
    return !isFalseString(text);
}

std::string toLowerCopy(std::string text)
{
    toLowerInPlace(text);
    return text;
}

void toLowerInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

int stringToInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number, whose range reaches INT_MIN.
    long long value = 0;
    // "42" goes through -4 and -42 and is negated at the end.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 - (text[i] - '0');
        // Checked at each digit, so a long run of digits stops here before it can overflow the
        // long long.
        if (value < INT_MIN) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (!negative) {
        // "2147483648" passes the loop check as exactly INT_MIN, but has no positive int and
        // becomes INT_MAX.
        return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
    }
    return static_cast<int>(value);
}

wxString utf8ToWide(const std::string& text)
{
    // The explicit length keeps zero bytes inside the text from ending it early.
    return wxString(text.data(), utf8Conversion(), text.size());
}

std::string wideToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.mb_str(utf8Conversion());
    return std::string(buffer.data(), buffer.length());
}

wxArrayString utf8ToWideList(const std::vector<std::string>& texts)
{
    wxArrayString wide;
    for (const std::string& text : texts) {
        wide.Add(utf8ToWide(text));
    }
    return wide;
}

wxString toWideFileName(const std::string& utf8FileName)
{
    return utf8ToWide(utf8FileName);
}
