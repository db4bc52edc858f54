// Lists made, joined, filtered and sorted on the cores hold what a loop on one
// thread gives, whatever the workers and the length: empty, shorter than a
// slice, and long enough to be mapped in huge pages.
#include "model/position.h"
#include "model/work_on_cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr size_t lengths[] = {0, 1, 5000, 1'000'000};
constexpr size_t workerCounts[] = {1, 2, 7};

Position positionOf(size_t index)
{
    return Position(int32_t(index % 60000), int32_t(index / 60000), int32_t(index % 16));
}

template <typename Check>
void forEachLengthAndWorkers(Check check)
{
    for (const size_t length : lengths) {
        for (const size_t workers : workerCounts) {
            SCOPED_TRACE(std::to_string(length) + " on " + std::to_string(workers));
            setCoreWorkers(workers);
            check(length);
        }
    }
    setCoreWorkers(0);
}

TEST(WorkOnCores, ListsMadeOnTheCoresHoldWhatOneThreadMakes)
{
    forEachLengthAndWorkers([](size_t length) {
        const LargeList<Position> made = madeOnCores<Position>(length, positionOf);
        std::vector<Position> expected;
        for (size_t index = 0; index < length; ++index) {
            expected.push_back(positionOf(index));
        }
        ASSERT_EQ(made.size(), length);
        EXPECT_TRUE(std::equal(made.begin(), made.end(), expected.begin()));
        const LargeList<size_t> zeroed = sizedOnCores<size_t>(length);
        EXPECT_EQ(std::count(zeroed.begin(), zeroed.end(), size_t(0)), ptrdiff_t(length));
    });
}

TEST(WorkOnCores, KeptElementsComeInTheListsOrder)
{
    forEachLengthAndWorkers([](size_t length) {
        const LargeList<Position> list = madeOnCores<Position>(length, positionOf);
        // Runs kept and left out of uneven lengths, across the slices' edges.
        const auto keep = [](size_t index) { return (index / 7) % 3 != 1 && index % 11 != 4; };
        const LargeList<Position> kept = keptInOrder(list, keep);
        std::vector<Position> expected;
        for (size_t index = 0; index < length; ++index) {
            if (keep(index)) {
                expected.push_back(list[index]);
            }
        }
        ASSERT_EQ(kept.size(), expected.size());
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), expected.begin()));
    });
}

TEST(WorkOnCores, JoinedPartsFollowOneAnotherInOrder)
{
    forEachLengthAndWorkers([](size_t length) {
        // Parts of uneven lengths, an empty one among them.
        std::vector<LargeList<size_t>> parts(5);
        for (size_t index = 0; index < length; ++index) {
            parts[index * index % 5 == 2 ? 1 : (index < length / 3 ? 0 : 3 + index % 2)].push_back(index);
        }
        std::vector<size_t> expected;
        for (const LargeList<size_t>& part : parts) {
            expected.insert(expected.end(), part.begin(), part.end());
        }
        const LargeList<size_t> joined = joinedInOrder(std::move(parts));
        ASSERT_EQ(joined.size(), expected.size());
        EXPECT_TRUE(std::equal(joined.begin(), joined.end(), expected.begin()));
    });
}

TEST(WorkOnCores, SortedOnTheCoresAsOneThreadSorts)
{
    forEachLengthAndWorkers([](size_t length) {
        // Runs of equal keys, some long, out of order.
        std::vector<uint64_t> list;
        for (size_t index = 0; index < length; ++index) {
            list.push_back(index % 7 == 0 ? 42 : (index * 2654435761u) % 100'003);
        }
        std::vector<uint64_t> expected = list;
        std::sort(expected.begin(), expected.end());
        sortOnCores(list, [](uint64_t element) { return element; });
        EXPECT_TRUE(list == expected);
    });
}

} // namespace
