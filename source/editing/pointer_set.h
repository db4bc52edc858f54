#pragma once
// A set of pointers to word-aligned objects (tiles, cells), kept as one bit
// a word of each 4 KB page met, in a flat open-addressing table of pages: it
// tells the tiles or cells a whole-map pass has already done among millions.
// Neighbouring objects share a page, so a pass that walks the map block by
// block finds its bits in a few pages instead of one cache miss a key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSet {
public:
    // Adds the pointer; false when it was there already.
    bool insert(const void* key);
    // Whether the pointer was added; changes nothing, so threads may ask at once.
    bool contains(const void* key) const;
    size_t size() const { return count_; }

private:
    static constexpr size_t wordsPerPage = 4096 / sizeof(void*);

    struct Page {
        // One more than the address over 4 KB; 0 for none.
        uintptr_t number = 0;
        std::array<uint64_t, wordsPerPage / 64> bits{};
    };

    // The page a key lies in, the word of the page's bits and the key's bit.
    struct KeyBit {
        uintptr_t page;
        size_t word;
        uint64_t bit;
    };
    static KeyBit keyBitOf(const void* key);
    Page& pageOf(uintptr_t number);
    size_t home(uintptr_t number) const;
    void rebuild(size_t tableSize);

    std::vector<Page> pages_;
    size_t pagesUsed_ = 0;
    size_t count_ = 0;
    // The page of the last key: a pass meets most keys next to the one before.
    size_t lastSlot_ = 0;
};
