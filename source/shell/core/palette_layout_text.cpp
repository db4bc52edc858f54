/*
 * Converts palette descriptions to and from one string in which a bar ends each description.
 */
#include "shell/core/palette_layout_text.h"

std::vector<std::string> splitPaletteLayout(const std::string& text)
{
    std::vector<std::string> descriptions;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        descriptions.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    // The last bar is optional: "a|b" and "a|b|" both give two entries, while "a||b" gives three,
    // the middle one empty.
    if (start < text.size()) {
        descriptions.push_back(text.substr(start));
    }
    return descriptions;
}

std::string joinPaletteLayout(const std::vector<std::string>& descriptions)
{
    std::string text;
    for (const std::string& description : descriptions) {
        text += description + "|";
    }
    return text;
}
