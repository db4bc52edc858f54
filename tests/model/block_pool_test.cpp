// The block pools that tiles, items and the tile index are allocated from.
#include "model/block_pool.h"

#include <gtest/gtest.h>

#include <atomic>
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

// That many blocks of the size, taken on this thread.
std::vector<void*> allocated(size_t size, size_t count)
{
    std::vector<void*> blocks;
    for (size_t index = 0; index < count; ++index) {
        blocks.push_back(BlockPool::allocate(size));
    }
    return blocks;
}

// Frees the blocks where the pool passes every request to the general heap
// (sanitized builds), whose chunks no test can see; true there.
bool freedUnpooled(const std::vector<void*>& blocks, size_t size)
{
    if (BlockPool::heldChunkBytes() != 0) {
        return false;
    }
    for (void* block : blocks) {
        BlockPool::release(block, size);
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

// Blocks freed in large numbers give their chunks back once every block of a
// chunk is free; a chunk with a block in use stays, and that block keeps its
// contents, on this thread and on one that has ended. The blocks are freed
// one after the other with the given stride, so that the free lists hold
// long runs of one chunk or hop from chunk to chunk.
void expectWhollyFreeChunksGoBack(size_t stride)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitized builds take every block from the general heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "sanitized builds take every block from the general heap";
#endif
#endif
    // What earlier tests freed goes back first, so that these blocks fill
    // chunks of their own rather than the gaps those left.
    BlockPool::returnFreeChunks();
    constexpr size_t size = 40;
    constexpr size_t count = 200000;
    std::vector<Block> blocks;
    std::thread([&] {
        for (size_t index = 0; index < count / 2; ++index) {
            blocks.push_back({BlockPool::allocate(size), size, uint8_t(index)});
        }
    }).join();
    for (size_t index = count / 2; index < count; ++index) {
        blocks.push_back({BlockPool::allocate(size), size, uint8_t(index)});
    }
    for (const Block& block : blocks) {
        fill(block);
    }
    // One block in a thousand stays in use, of both threads' chunks.
    std::vector<Block> kept;
    for (size_t first = 0; first < stride; ++first) {
        for (size_t index = first; index < blocks.size(); index += stride) {
            if (index % 1000 == 0) {
                kept.push_back(blocks[index]);
            } else {
                BlockPool::release(blocks[index].address, size);
            }
        }
    }
    const size_t returned = BlockPool::returnFreeChunks();
    // 40-byte blocks fill 1,638 to a chunk: most chunks hold a kept block.
    EXPECT_LT(returned, count * size / 2);
    size_t broken = 0;
    for (const Block& block : kept) {
        broken += intact(block) ? 0 : 1;
    }
    EXPECT_EQ(broken, 0u);
    for (const Block& block : kept) {
        BlockPool::release(block.address, size);
    }
    // Everything free now: nearly all of it goes back.
    EXPECT_GT(BlockPool::returnFreeChunks(), count * size * 9 / 10);
    // The pool goes on handing out blocks that do not overlap.
    std::vector<Block> again;
    for (size_t index = 0; index < count; ++index) {
        again.push_back({BlockPool::allocate(size), size, uint8_t(index + 3)});
        fill(again.back());
    }
    for (const Block& block : again) {
        broken += intact(block) ? 0 : 1;
        BlockPool::release(block.address, size);
    }
    EXPECT_EQ(broken, 0u);
}

TEST(BlockPool, ChunksWhollyFreeGoBackToTheSystem)
{
    expectWhollyFreeChunksGoBack(1);
}

// Each block freed lies in another chunk than the one before.
TEST(BlockPool, ChunksWhollyFreeGoBackWhenFreedAcrossChunks)
{
    expectWhollyFreeChunksGoBack(1700);
}

// A dropped history is taken apart on threads that only free: what they
// freed is handed on when they end, so that its chunks go back too, and the
// pool's own figure falls by what it gave back.
TEST(BlockPool, BlocksFreedOnThreadsThatOnlyFreeGoBack)
{
    constexpr size_t size = 72;
    constexpr size_t count = 100000;
    const std::vector<void*> blocks = allocated(size, count);
    const size_t heldBefore = BlockPool::heldChunkBytes();
    if (freedUnpooled(blocks, size)) {
        GTEST_SKIP() << "sanitized builds take every block from the general heap";
    }
    std::vector<std::thread> threads;
    for (size_t half = 0; half < 2; ++half) {
        threads.emplace_back([&blocks, half] {
            for (size_t index = half; index < count; index += 2) {
                BlockPool::release(blocks[index], size);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const size_t returned = BlockPool::returnFreeChunks();
    EXPECT_GT(returned, count * size * 9 / 10);
    EXPECT_EQ(BlockPool::heldChunkBytes(), heldBefore - returned);
}

// The history counts what it dropped on a thread of its own while the next
// edit goes on: a count never gives back a chunk that another running
// thread takes blocks from or frees into, and still gives back the chunks
// whose blocks it holds all of.
TEST(BlockPool, ACountLeavesTheBlocksOfThreadsAtWork)
{
    constexpr size_t size = 40;
    constexpr size_t count = 100000;
    const std::vector<void*> dropped = allocated(size, count);
    if (freedUnpooled(dropped, size)) {
        GTEST_SKIP() << "sanitized builds take every block from the general heap";
    }
    std::atomic<size_t> rounds{0};
    std::atomic<bool> counted{false};
    size_t broken = 0;
    // Keeps a window of live blocks of the counted size and another,
    // checking each before it is freed, until the count is done.
    std::thread atWork([&] {
        std::vector<Block> live;
        for (size_t round = 0; !counted || round < 2 * count; ++round, ++rounds) {
            const size_t blockSize = round % 2 == 0 ? size : 136;
            live.push_back({BlockPool::allocate(blockSize), blockSize, uint8_t(round)});
            fill(live.back());
            if (live.size() > 5000) {
                const Block& oldest = live[round % live.size()];
                broken += intact(oldest) ? 0 : 1;
                BlockPool::release(oldest.address, oldest.size);
                live[round % live.size()] = live.back();
                live.pop_back();
            }
        }
        for (const Block& block : live) {
            broken += intact(block) ? 0 : 1;
            BlockPool::release(block.address, block.size);
        }
    });
    std::thread counting([&] {
        for (void* block : dropped) {
            BlockPool::release(block, size);
        }
        while (rounds < count) {
            std::this_thread::yield();
        }
        EXPECT_GT(BlockPool::returnFreeChunks(), count * size * 9 / 10);
        counted = true;
    });
    counting.join();
    atWork.join();
    EXPECT_EQ(broken, 0u);
}
