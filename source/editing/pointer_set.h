#pragma once
// A set of pointers in one flat open-addressing table, no node per entry: it
// tells the tiles or cells a whole-map pass has already done among millions.
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSet {
public:
    // Adds the pointer; false when it was there already.
    bool insert(const void* key);
    size_t size() const { return count_; }

private:
    size_t home(const void* key) const;
    void rebuild(size_t tableSize);

    std::vector<const void*> keys_;
    size_t count_ = 0;
};
