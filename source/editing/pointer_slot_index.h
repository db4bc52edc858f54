#pragma once
// Where each pointer of a list stands in it: an open-addressing table from
// pointer to list index, so that a list of millions of entries finds the one
// it drops in constant time. One flat array of pairs, no node per entry.
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSlotIndex {
public:
    // The index stored for the pointer; npos when it is not held.
    static constexpr size_t npos = size_t(-1);
    size_t find(const void* key) const;
    // Stores or replaces the pointer's index.
    void set(const void* key, size_t index);
    // Stores the pointer's index when it is not held yet; false, with the
    // stored index kept, when it is. Serves as a set of pointers.
    bool insert(const void* key, size_t index = 0);
    // Erases the pointer and answers the index it had; npos when not held.
    size_t take(const void* key);
    void clear();
    // Room for that many pointers in all without growing again.
    void reserve(size_t count);
    size_t size() const { return count_; }

private:
    struct Entry {
        const void* key = nullptr;
        size_t index = 0;
    };
    size_t home(const void* key) const;
    void rebuild(size_t tableSize);

    std::vector<Entry> entries_;
    size_t count_ = 0;
};
