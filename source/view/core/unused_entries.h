#pragma once
// The eviction the view's caches share: once a cache holds more entries than
// it keeps, those left unused for more than two frames go, each handed to
// drop first (which frees what it owns).
#include <cstddef>

template <typename Entries, typename Drop>
void dropUnusedEntries(Entries& entries, std::size_t kept, long frame, Drop drop)
{
    if (entries.size() <= kept) {
        return;
    }
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > 2) {
            drop(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
