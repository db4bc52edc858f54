/*
 * Collects hits unsorted and sorts them when a line is first read after an add, using a flag to
 * skip needless sorts.
 */
#include "gui/core/search_result_lines.h"

#include <algorithm>

std::string SearchResultLines::lineText(const std::string& description, int x, int y, int z)
{
    return description + " (" + std::to_string(x) + ":" + std::to_string(y) + ":" + std::to_string(z) + ")";
}

void SearchResultLines::add(const std::string& description, int x, int y, int z)
{
    lines_.push_back({lineText(description, x, y, z), Position(x, y, z)});
    sorted_ = false;
}

void SearchResultLines::clear()
{
    lines_.clear();
    // An empty list needs no sorting.
    sorted_ = true;
}

// The reference holds only until the next add or clear, and a later sort may put another line
// behind it.
const SearchResultLines::Line& SearchResultLines::line(std::size_t index) const
{
    sortIfNeeded();
    return lines_[index];
}

void SearchResultLines::sortIfNeeded() const
{
    if (sorted_) {
        return;
    }
    // Stable: two hits of the same text keep the order they were found in.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.text < b.text; });
    sorted_ = true;
}
