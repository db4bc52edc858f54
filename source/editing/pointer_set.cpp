/*
 * Stores each pointer as a page number and one bit: keyBitOf splits the address, home picks the
 * slot where probing starts, and insert and contains search from there. Only insert changes the
 * table, through pageOf, which adds a page or grows the table when needed. Pages are not removed
 * one by one, so a free slot ends a search.
 */
#include "editing/pointer_set.h"

#include <cassert>

namespace {

constexpr size_t smallestTable = 16;

} // namespace

size_t PointerSet::home(uintptr_t number) const
{
    // Fibonacci hashing spreads neighbouring pages over the whole table.
    const uint64_t mixed = uint64_t(number) * 0x9E3779B97F4A7C15ull;
    // The mask works as a modulo because the table size is a power of two: 16, then doubled.
    return size_t(mixed >> 32) & (pages_.size() - 1);
}

PointerSet::Page& PointerSet::pageOf(uintptr_t number)
{
    if (!pages_.empty() && pages_[lastSlot_].number == number) {
        return pages_[lastSlot_];
    }
    // At most three quarters full, so linear probes stay short.
    if ((pagesUsed_ + 1) * 4 > pages_.size() * 3) {
        // With 12 of 16 slots used, 52 exceeds 48 and the table doubles, even if the page sought
        // is already held.
        rebuild(pages_.empty() ? smallestTable : pages_.size() * 2);
    }
    const size_t mask = pages_.size() - 1;
    for (size_t slot = home(number);; slot = (slot + 1) & mask) {
        if (pages_[slot].number == number) {
            lastSlot_ = slot;
            return pages_[slot];
        }
        if (pages_[slot].number == 0) {
            pages_[slot].number = number;
            ++pagesUsed_;
            lastSlot_ = slot;
            return pages_[slot];
        }
    }
}

PointerSet::KeyBit PointerSet::keyBitOf(const void* key)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(key);
    assert(address % sizeof(void*) == 0);
    // With 8-byte pointers, address 0x1208 gives page 2 and word 65, hence bit 1 of bits[1].
    const size_t word = (address % 4096) / sizeof(void*);
    // Pages are numbered from 1, so that even the null pointer's page is told
    // from none.
    return KeyBit{address / 4096 + 1, word / 64, uint64_t(1) << (word % 64)};
}

bool PointerSet::insert(const void* key)
{
    const KeyBit keyBit = keyBitOf(key);
    uint64_t& bits = pageOf(keyBit.page).bits[keyBit.word];
    if ((bits & keyBit.bit) != 0) {
        return false;
    }
    bits |= keyBit.bit;
    ++count_;
    return true;
}

bool PointerSet::contains(const void* key) const
{
    if (pages_.empty()) {
        return false;
    }
    const KeyBit keyBit = keyBitOf(key);
    const size_t mask = pages_.size() - 1;
    for (size_t slot = home(keyBit.page); pages_[slot].number != 0; slot = (slot + 1) & mask) {
        if (pages_[slot].number == keyBit.page) {
            return (pages_[slot].bits[keyBit.word] & keyBit.bit) != 0;
        }
    }
    return false;
}

void PointerSet::rebuild(size_t tableSize)
{
    std::vector<Page> old(tableSize);
    old.swap(pages_);
    const size_t mask = pages_.size() - 1;
    for (const Page& page : old) {
        if (page.number == 0) {
            continue;
        }
        size_t slot = home(page.number);
        while (pages_[slot].number != 0) {
            slot = (slot + 1) & mask;
        }
        pages_[slot] = page;
    }
    // Pages have changed slots, so the remembered one is stale; 0 is a valid index in any table
    // size.
    lastSlot_ = 0;
}
