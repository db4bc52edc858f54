// The block pools that tiles, items and the tile index are allocated from.
#include "model/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Block {
    void* address;
    size_t size;
    uint8_t mark;
};

void fill(const Block& block)
{
    std::memset(block.address, block.mark, block.size);
}

bool intact(const Block& block)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(block.address);
    for (size_t index = 0; index < block.size; ++index) {
        if (bytes[index] != block.mark) {
            return false;
        }
    }
    return true;
}

} // namespace

// Blocks of every size, pooled or too large for a pool, freed and handed out
// again in any order, never overlap.
TEST(BlockPool, BlocksOfAnySizeNeverOverlap)
{
    const size_t sizes[] = {1, 8, 20, 24, 40, 48, 136, 264, BlockPool::largestPooledBlock,
                            BlockPool::largestPooledBlock + 1, 4000};
    std::vector<Block> blocks;
    for (int round = 0; round < 3000; ++round) {
        const size_t size = sizes[round % std::size(sizes)];
        blocks.push_back({BlockPool::allocate(size), size, uint8_t(round)});
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().address) % 8, 0u);
        fill(blocks.back());
    }
    for (size_t index = 0; index < blocks.size(); index += 2) {
        BlockPool::release(blocks[index].address, blocks[index].size);
        blocks[index] = {BlockPool::allocate(blocks[index].size), blocks[index].size, uint8_t(index + 7)};
        fill(blocks[index]);
    }
    size_t broken = 0;
    for (const Block& block : blocks) {
        broken += intact(block) ? 0 : 1;
        BlockPool::release(block.address, block.size);
    }
    EXPECT_EQ(broken, 0u);
}

// The box selection's workers copy tiles while other threads free theirs:
// blocks handed out at the same time to several threads never overlap.
TEST(BlockPool, ThreadsGetBlocksOfTheirOwn)
{
    constexpr int threadCount = 4;
    constexpr int blocksEach = 20000;
    std::vector<size_t> broken(threadCount, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([thread, &broken] {
            std::vector<Block> blocks;
            for (int index = 0; index < blocksEach; ++index) {
                blocks.push_back({BlockPool::allocate(24), 24, uint8_t(thread + 1)});
                fill(blocks.back());
                if (index % 3 == 0) {
                    BlockPool::release(blocks.front().address, 24);
                    blocks.front() = blocks.back();
                    blocks.pop_back();
                }
            }
            for (const Block& block : blocks) {
                broken[thread] += intact(block) ? 0 : 1;
                BlockPool::release(block.address, block.size);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(broken, std::vector<size_t>(threadCount, 0));
}
