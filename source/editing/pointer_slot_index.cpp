#include "editing/pointer_slot_index.h"

#include <algorithm>

namespace {

constexpr size_t smallestTable = 64;

} // namespace

size_t PointerSlotIndex::home(const void* key) const
{
    // Fibonacci hashing spreads pointers of one allocator, which share their
    // low bits, over the whole table.
    const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return size_t(mixed >> 32) & (entries_.size() - 1);
}

size_t PointerSlotIndex::find(const void* key) const
{
    if (count_ == 0) {
        return npos;
    }
    const size_t mask = entries_.size() - 1;
    for (size_t slot = home(key);; slot = (slot + 1) & mask) {
        if (entries_[slot].key == key) {
            return entries_[slot].index;
        }
        if (entries_[slot].key == nullptr) {
            return npos;
        }
    }
}

void PointerSlotIndex::set(const void* key, size_t index)
{
    // At most three quarters full, so linear probes stay short.
    if ((count_ + 1) * 4 > entries_.size() * 3) {
        rebuild(entries_.empty() ? smallestTable : entries_.size() * 2);
    }
    const size_t mask = entries_.size() - 1;
    for (size_t slot = home(key);; slot = (slot + 1) & mask) {
        Entry& entry = entries_[slot];
        if (entry.key == key) {
            entry.index = index;
            return;
        }
        if (entry.key == nullptr) {
            entry = Entry{key, index};
            ++count_;
            return;
        }
    }
}

bool PointerSlotIndex::insert(const void* key, size_t index)
{
    if (find(key) != npos) {
        return false;
    }
    set(key, index);
    return true;
}

size_t PointerSlotIndex::take(const void* key)
{
    if (count_ == 0) {
        return npos;
    }
    const size_t mask = entries_.size() - 1;
    size_t hole = home(key);
    while (entries_[hole].key != key) {
        if (entries_[hole].key == nullptr) {
            return npos;
        }
        hole = (hole + 1) & mask;
    }
    const size_t taken = entries_[hole].index;
    // Backward shift: every later entry of the run whose home does not lie
    // between the hole and itself moves into the hole, so no search stops
    // early at it.
    for (size_t next = (hole + 1) & mask; entries_[next].key != nullptr; next = (next + 1) & mask) {
        const size_t wanted = home(entries_[next].key);
        const bool staysPut = hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
        if (!staysPut) {
            entries_[hole] = entries_[next];
            hole = next;
        }
    }
    entries_[hole] = Entry{};
    --count_;
    return taken;
}

void PointerSlotIndex::clear()
{
    // The table is given back, not only emptied: a cleared selection of a
    // whole map should not keep its table.
    std::vector<Entry>().swap(entries_);
    count_ = 0;
}

void PointerSlotIndex::reserve(size_t count)
{
    size_t tableSize = std::max(smallestTable, entries_.size());
    while (count * 4 > tableSize * 3) {
        tableSize *= 2;
    }
    if (tableSize != entries_.size()) {
        rebuild(tableSize);
    }
}

void PointerSlotIndex::rebuild(size_t tableSize)
{
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(tableSize, Entry{});
    count_ = 0;
    for (const Entry& entry : old) {
        if (entry.key != nullptr) {
            set(entry.key, entry.index);
        }
    }
}
