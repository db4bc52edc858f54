// The pointer-to-index table of the selection list, held against a plain
// map through growth, replacement and removals that wrap around its end.
#include "editing/pointer_slot_index.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

TEST(PointerSlotIndexTest, FindsWhatWasSetUntilItIsErased)
{
    PointerSlotIndex index;
    int a = 0, b = 0;
    EXPECT_EQ(index.take(&a), PointerSlotIndex::npos);
    index.set(&a, 4);
    index.set(&b, 7);
    index.set(&a, 9);
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.find(&a), 9u);
    EXPECT_EQ(index.take(&a), 9u);
    EXPECT_EQ(index.take(&a), PointerSlotIndex::npos);
    EXPECT_EQ(index.find(&a), PointerSlotIndex::npos);
    EXPECT_EQ(index.find(&b), 7u);
    index.clear();
    EXPECT_EQ(index.find(&b), PointerSlotIndex::npos);
    EXPECT_EQ(index.size(), 0u);
}

// Keys a word apart, like the tiles of one allocator, collide in long runs;
// random erasures then shift entries across the end of the table.
TEST(PointerSlotIndexTest, AgreesWithAMapThroughManyChanges)
{
    std::vector<uint64_t> storage(20000);
    std::unordered_map<const void*, size_t> expected;
    PointerSlotIndex index;
    index.reserve(5000);
    std::mt19937 random(7);
    for (int step = 0; step < 200000; ++step) {
        const void* key = &storage[random() % storage.size()];
        if (random() % 3 == 0) {
            const auto found = expected.find(key);
            EXPECT_EQ(index.take(key), found == expected.end() ? PointerSlotIndex::npos : found->second);
            expected.erase(key);
        } else {
            index.set(key, size_t(step));
            expected[key] = size_t(step);
        }
    }
    ASSERT_EQ(index.size(), expected.size());
    for (const uint64_t& slot : storage) {
        const auto found = expected.find(&slot);
        EXPECT_EQ(index.find(&slot), found == expected.end() ? PointerSlotIndex::npos : found->second);
    }
}

} // namespace
