#include "editing/pointer_set.h"

namespace {

constexpr size_t smallestTable = 64;

} // namespace

size_t PointerSet::home(const void* key) const
{
    // Fibonacci hashing spreads pointers of one allocator, which share their
    // low bits, over the whole table.
    const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return size_t(mixed >> 32) & (keys_.size() - 1);
}

bool PointerSet::insert(const void* key)
{
    // At most three quarters full, so linear probes stay short.
    if ((count_ + 1) * 4 > keys_.size() * 3) {
        rebuild(keys_.empty() ? smallestTable : keys_.size() * 2);
    }
    const size_t mask = keys_.size() - 1;
    for (size_t slot = home(key);; slot = (slot + 1) & mask) {
        if (keys_[slot] == key) {
            return false;
        }
        if (keys_[slot] == nullptr) {
            keys_[slot] = key;
            ++count_;
            return true;
        }
    }
}

void PointerSet::rebuild(size_t tableSize)
{
    std::vector<const void*> old(tableSize, nullptr);
    old.swap(keys_);
    count_ = 0;
    for (const void* key : old) {
        if (key != nullptr) {
            insert(key);
        }
    }
}
