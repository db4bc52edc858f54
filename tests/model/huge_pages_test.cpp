#include "model/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// A list that grows from the heap into huge pages and shrinks back keeps
// every entry, and the large memory starts on a huge page.
TEST(LargeList, GrowingAcrossTheHeapAndHugePagesKeepsEveryEntry)
{
    LargeList<uint64_t> list;
    const size_t entries = 3 * leastHugePageListBytes / sizeof(uint64_t);
    for (size_t index = 0; index < entries; ++index) {
        list.push_back(index * 7);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(list.data()) % hugePageBytes, 0u);
    for (size_t index = 0; index < entries; index += 4099) {
        ASSERT_EQ(list[index], index * 7);
    }
    list.resize(10);
    list.shrink_to_fit();
    EXPECT_EQ(list.back(), 63u);
    LargeList<std::unique_ptr<int>> owners(leastHugePageListBytes / sizeof(void*) + 1);
    owners.back() = std::make_unique<int>(5);
    EXPECT_EQ(owners.front(), nullptr);
    EXPECT_EQ(*owners.back(), 5);
}

TEST(LargeList, MoreThanMemoryCanHoldIsRefused)
{
    HugePageAllocator<uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(size_t(1) << 62), std::bad_alloc);
}
