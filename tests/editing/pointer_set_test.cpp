// The pointer set of the whole-map passes, held against a plain set through
// growth, with keys a word apart that collide in long runs.
#include "editing/pointer_set.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

namespace {

TEST(PointerSetTest, AgreesWithAPlainSetThroughGrowth)
{
    std::vector<uint64_t> storage(20000);
    std::unordered_set<const void*> expected;
    PointerSet set;
    EXPECT_FALSE(set.contains(&storage[0]));
    std::mt19937 random(7);
    for (int step = 0; step < 30000; ++step) {
        const void* key = &storage[random() % storage.size()];
        EXPECT_EQ(set.contains(key), expected.count(key) == 1);
        EXPECT_EQ(set.insert(key), expected.insert(key).second);
        EXPECT_TRUE(set.contains(key));
    }
    ASSERT_EQ(set.size(), expected.size());
    // Every key once more: new exactly where the plain set has not got it.
    for (const uint64_t& slot : storage) {
        EXPECT_EQ(set.contains(&slot), expected.count(&slot) == 1);
        EXPECT_EQ(set.insert(&slot), expected.insert(&slot).second);
    }
    EXPECT_EQ(set.size(), storage.size());
}

} // namespace
