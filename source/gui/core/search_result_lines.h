#pragma once
// The lines of the search-result pane: one a hit, each the hit's description
// followed by its position, kept in ascending order of their whole text
// (byte-wise), whatever the order they were added in. Sorting waits until a
// line is read, so filling the pane with any number of hits costs one sort.
#include "model/position.h"

#include <cstddef>
#include <string>
#include <vector>

class SearchResultLines {
public:
    struct Line {
        std::string text;
        Position position;
    };

    // "description (x:y:z)", the numbers in decimal.
    static std::string lineText(const std::string& description, int x, int y, int z);

    void add(const std::string& description, int x, int y, int z);
    void clear();
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // The line in sorted order; the index must be below size().
    const Line& line(std::size_t index) const;

private:
    void sortIfNeeded() const;

    mutable std::vector<Line> lines_;
    mutable bool sorted_ = true;
};
