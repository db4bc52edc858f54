#pragma once
// The warnings of one load or save, bounded: a damaged file can hold a
// problem in every byte, and a list of one text per byte would take more
// memory than the file. A text given again is listed once with its count,
// and past a bound new texts are only counted, which the list's last line
// says.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class WarningList {
public:
    // The most different texts listed.
    static constexpr size_t maxListed = 1000;

    void add(std::string text);
    bool empty() const { return entries_.empty(); }
    // The list as the user reads it: each text once, those given more than
    // once followed by " (N times)", and a closing line when texts were left
    // out.
    std::vector<std::string> texts() const;

private:
    struct Entry {
        std::string text;
        size_t count;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> indexOfText_;
    size_t unlisted_ = 0;
};
