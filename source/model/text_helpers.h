#pragma once
// Text conversions the whole editor shares. Data text (names, attribute
// values, file contents, settings strings) is UTF-8 in std::string; interface
// text is the toolkit's wide wxString. Moving text between the two always
// goes through UTF-8.
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// Decimal text of a number, as "%d" writes it.
wxString intToWxString(int value);
std::string intToString(int value);

// True when the text is exactly "false", "0", "", "no" or "not"
// (case-sensitive); every other text, "FALSE" and " no" among them, is true.
bool isFalseString(const std::string& text);
bool isTrueString(const std::string& text);

// Lower-cases the ASCII capitals A to Z only, whatever the locale: bytes of
// multi-byte UTF-8 sequences pass unchanged.
std::string toLowerCopy(std::string text);
void toLowerInPlace(std::string& text);

// The number at the start of the text, read as atoi reads it: leading white
// space, an optional sign, decimal digits up to the first other character;
// 0 when there are no digits. A value beyond the int range is held at the
// nearest end of the range.
int stringToInt(const std::string& text);

// UTF-8 data text to interface text and back. Invalid UTF-8 does not yield an
// empty text: bytes that cannot be decoded survive the round trip unchanged.
wxString utf8ToWide(const std::string& text);
std::string wideToUtf8(const wxString& text);
// Each text as interface text, in order (the entries of a choice or a list).
wxArrayString utf8ToWideList(const std::vector<std::string>& texts);

// The form in which a UTF-8 file name opens a node file or a plain binary file.
wxString toWideFileName(const std::string& utf8FileName);
