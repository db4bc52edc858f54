/*
 * Counts a repeated text in place, through a map from text to list index, so entries keep the
 * order of first arrival.
 */
#include "model/warning_list.h"

void WarningList::add(std::string text)
{
    if (const auto found = indexOfText_.find(text); found != indexOfText_.end()) {
        ++entries_[found->second].count;
        return;
    }
    // Comes after the lookup, so a full list still counts repeats of the texts it holds.
    if (entries_.size() == maxListed) {
        ++unlisted_;
        return;
    }
    indexOfText_.emplace(text, entries_.size());
    entries_.push_back({std::move(text), 1});
}

std::vector<std::string> WarningList::texts() const
{
    std::vector<std::string> texts;
    texts.reserve(entries_.size() + 1);
    for (const Entry& entry : entries_) {
        texts.push_back(entry.count == 1 ? entry.text : entry.text + " (" + std::to_string(entry.count) + " times)");
    }
    if (unlisted_ > 0) {
        texts.push_back("... and " + std::to_string(unlisted_) + " more warnings, not listed");
    }
    return texts;
}
