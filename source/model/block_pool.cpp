#include "model/block_pool.h"

#include "model/huge_pages.h"
#include "model/work_on_cores.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QIV_BLOCK_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QIV_BLOCK_POOL_USES_HEAP 1
#endif
#endif

namespace BlockPool {

#ifdef QIV_BLOCK_POOL_USES_HEAP

void* allocate(size_t size)
{
    return ::operator new(size);
}

void release(void* block, size_t) noexcept
{
    ::operator delete(block);
}

size_t returnFreeChunks()
{
    return 0;
}

void shareFreeBlocks() {}

size_t heldChunkBytes()
{
    return 0;
}

#else

namespace {

constexpr size_t granule = 8;
constexpr size_t sizeClasses = largestPooledBlock / granule;
// Each chunk starts on a multiple of its size, so that a block tells its
// chunk by its address. Chunks are cut from regions mapped from the system
// a few megabytes at a time, so that a large map takes few mappings, and a
// chunk whose blocks are all free gives its pages back without a hole in
// the general heap.
constexpr size_t chunkBytes = size_t(64) << 10;
constexpr size_t regionBytes = size_t(4) << 20;

// The first bytes of each chunk: its number among the pool's chunks, so that
// a count keeps its tallies in plain arrays, and the size of its blocks.
struct ChunkHeader {
    uint32_t number;
    uint32_t blockSize;
};
// Blocks start after the header, aligned to 8 as every block is.
constexpr size_t headerBytes = 16;
static_assert(sizeof(ChunkHeader) <= headerBytes);

ChunkHeader* chunkOf(const void* block)
{
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(chunkBytes - 1));
}

size_t blocksPerChunk(size_t blockSize)
{
    return (chunkBytes - headerBytes) / blockSize;
}

struct FreeBlock {
    FreeBlock* next;
};

// Held for a few instructions at a time, when a thread runs out of blocks
// of a size or ends.
class SpinLock {
public:
    void lock()
    {
        while (flag_.test_and_set(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    void unlock() { flag_.clear(std::memory_order_release); }

private:
    std::atomic_flag flag_ = ATOMIC_FLAG_INIT;
};

// A chunk and its number, which it keeps while its pages are given back.
struct NumberedChunk {
    char* start;
    uint32_t number;
};

// Where chunks come from: chunks given back first (their pages come back
// from the system as they are touched), then the rest of the last region.
class ChunkSupply {
public:
    NumberedChunk take()
    {
        std::lock_guard<SpinLock> lock(lock_);
        ++heldChunks_;
        if (!givenBack_.empty()) {
            const NumberedChunk chunk = givenBack_.back();
            givenBack_.pop_back();
            return chunk;
        }
        if (next_ == end_) {
            mapRegion();
        }
        const NumberedChunk chunk{next_, uint32_t(chunks_.size())};
        chunks_.push_back(next_);
        next_ += chunkBytes;
        return chunk;
    }

    // Every chunk cut so far, by number.
    std::vector<char*> numberedChunks()
    {
        std::lock_guard<SpinLock> lock(lock_);
        return chunks_;
    }

    // The chunks given back a run of neighbours at a time: a call to the
    // system for each of thousands would cost more than finding them.
    void giveBack(std::vector<NumberedChunk>& chunks)
    {
        const auto byAddress = [](const NumberedChunk& a, const NumberedChunk& b) { return a.start < b.start; };
        std::sort(chunks.begin(), chunks.end(), byAddress);
        for (size_t first = 0, last = 0; first < chunks.size(); first = last) {
            for (last = first + 1;
                 last < chunks.size() && chunks[last].start == chunks[last - 1].start + chunkBytes; ++last) {
            }
            madvise(chunks[first].start, (last - first) * chunkBytes, MADV_DONTNEED);
        }
        std::lock_guard<SpinLock> lock(lock_);
        heldChunks_ -= chunks.size();
        // Taken again from the lowest address up.
        givenBack_.insert(givenBack_.end(), chunks.rbegin(), chunks.rend());
    }

    size_t heldBytes()
    {
        std::lock_guard<SpinLock> lock(lock_);
        return heldChunks_ * chunkBytes;
    }

private:
    // The region asks for huge pages: a whole map's tiles fill hundreds of
    // megabytes at once, also again after chunks were given back.
    void mapRegion()
    {
        next_ = static_cast<char*>(mapHugePages(regionBytes));
        end_ = next_ + regionBytes;
    }

    SpinLock lock_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<char*> chunks_;
    std::vector<NumberedChunk> givenBack_;
    size_t heldChunks_ = 0;
};

// Never destroyed: objects may still be freed while the program shuts down.
ChunkSupply& chunkSupply()
{
    static ChunkSupply* const supply = new ChunkSupply;
    return *supply;
}

void push(FreeBlock*& list, void* block)
{
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = list;
    list = freed;
}

// The blocks of one size that no thread holds: the lists of threads that
// have ended, each kept as it was, so that handing one over costs no walk
// and a count walks them side by side.
struct SharedClass {
    SpinLock lock;
    std::vector<FreeBlock*> lists;
};

// Never destroyed: objects may still be freed while the program shuts down.
SharedClass* sharedClasses()
{
    static SharedClass* const classes = new SharedClass[sizeClasses];
    return classes;
}

// What one thread holds of a size: the blocks it freed, then the rest of its
// current chunk. A thread takes and frees blocks without a lock.
struct LocalClass {
    FreeBlock* free;
    char* next;
    char* end;
};

// Trivially destroyed, so it stays usable while the program shuts down.
constinit thread_local LocalClass localClasses[sizeClasses] = {};

// Hands the blocks of a size the thread has freed to the shared lists.
void shareFreeList(LocalClass& local, size_t index)
{
    if (!local.free) {
        return;
    }
    SharedClass& shared = sharedClasses()[index];
    std::lock_guard<SpinLock> lock(shared.lock);
    shared.lists.push_back(local.free);
    local.free = nullptr;
}

// Made in a thread when it first runs out of blocks or frees into an empty
// list; when the thread ends, hands what it holds to the shared lists for
// the threads that go on.
struct HandBack {
    ~HandBack()
    {
        for (size_t index = 0; index < sizeClasses; ++index) {
            LocalClass& local = localClasses[index];
            const size_t blockSize = (index + 1) * granule;
            for (; size_t(local.end - local.next) >= blockSize; local.next += blockSize) {
                push(local.free, local.next);
            }
            shareFreeList(local, index);
        }
    }
};

thread_local HandBack handBack;

// The slow way to a block: a list an ended thread left, else a new chunk.
void* refill(LocalClass& local, size_t index, size_t blockSize)
{
    (void)&handBack;
    SharedClass& shared = sharedClasses()[index];
    {
        std::lock_guard<SpinLock> lock(shared.lock);
        if (!shared.lists.empty()) {
            local.free = shared.lists.back();
            shared.lists.pop_back();
        }
    }
    if (FreeBlock* block = local.free) {
        local.free = block->next;
        return block;
    }
    const NumberedChunk chunk = chunkSupply().take();
    *reinterpret_cast<ChunkHeader*>(chunk.start) = ChunkHeader{chunk.number, uint32_t(blockSize)};
    local.next = chunk.start + headerBytes;
    local.end = local.next + blocksPerChunk(blockSize) * blockSize;
    void* block = local.next;
    local.next += blockSize;
    return block;
}

// Blocks of one chunk that follow one another in a free list.
struct Run {
    FreeBlock* first;
    FreeBlock* last;
    uint32_t number;
};

// A list whose runs are this many times fewer than its blocks keeps them,
// so that the blocks of whole chunks are taken out a run at a time without
// a second walk; a list more scattered is walked again instead, so that the
// runs kept never take more than a few bytes a block.
constexpr size_t blocksPerKeptRun = 8;
// A list's first runs are kept whatever its blocks.
constexpr size_t runsAlwaysKept = 64;

// One list of free blocks a count walks: the calling thread's of a size,
// or one that an ended thread left.
struct CountedList {
    FreeBlock* head;
    // The size class it came from, and whether it is the calling thread's.
    size_t index;
    bool local;
    // Its runs in its order, unless it is to be walked again.
    std::vector<Run> runs;
    bool walkedAgain;

    // Called with each block in the list's order and the blocks before it.
    void noteBlock(FreeBlock* block, uint32_t number, bool startsRun, size_t blocksBefore)
    {
        if (walkedAgain) {
            return;
        }
        if (!startsRun) {
            runs.back().last = block;
            return;
        }
        if (runs.size() >= runsAlwaysKept && runs.size() * blocksPerKeptRun > blocksBefore) {
            walkedAgain = true;
            runs = {};
            return;
        }
        runs.push_back(Run{block, block, number});
    }
};

// One count of the free blocks the calling thread and the ended threads
// hold. Every block is either in use or in exactly one list, so a chunk all
// of whose blocks are found in these lists has none in use anywhere; its
// blocks are taken out of the lists and its pages go back. The walks over
// millions of scattered blocks, a cache miss each, are what a count costs:
// the lists are walked side by side on the cores, each worker keeping
// tallies of its own.
class FreeChunkCount {
public:
    FreeChunkCount()
    {
        gatherLists();
        // After the lists are taken: every chunk of theirs has a number by now.
        chunks_ = chunkSupply().numberedChunks();
    }

    size_t run()
    {
        const size_t workers = std::max<size_t>(1, std::min(coreWorkers(), lists_.size()));
        std::vector<std::vector<uint32_t>> tallies(workers);
        std::atomic<size_t> nextList{0};
        runOnWorkers(workers, [&](size_t worker) {
            tallies[worker].assign(chunks_.size(), 0);
            for (size_t list = nextList++; list < lists_.size(); list = nextList++) {
                tally(lists_[list], tallies[worker]);
            }
        });
        findWholeChunks(tallies);
        if (!whole_.empty()) {
            forEachTaskOnCores(lists_.size(), [&](size_t list) { takeOutWholeChunks(lists_[list]); });
        }
        putListsBack();
        chunkSupply().giveBack(whole_);
        return whole_.size() * chunkBytes;
    }

private:
    void gatherLists()
    {
        for (size_t index = 0; index < sizeClasses; ++index) {
            if (localClasses[index].free) {
                lists_.push_back(CountedList{localClasses[index].free, index, true, {}, false});
                localClasses[index].free = nullptr;
            }
            SharedClass& shared = sharedClasses()[index];
            std::lock_guard<SpinLock> lock(shared.lock);
            for (FreeBlock* head : shared.lists) {
                lists_.push_back(CountedList{head, index, false, {}, false});
            }
            shared.lists.clear();
        }
    }

    static void tally(CountedList& list, std::vector<uint32_t>& tallies)
    {
        const ChunkHeader* lastChunk = nullptr;
        uint32_t number = 0;
        size_t blocks = 0;
        for (FreeBlock* block = list.head; block; block = block->next, ++blocks) {
            const ChunkHeader* chunk = chunkOf(block);
            const bool startsRun = chunk != lastChunk;
            if (startsRun) {
                lastChunk = chunk;
                number = chunk->number;
            }
            list.noteBlock(block, number, startsRun, blocks);
            ++tallies[number];
        }
    }

    // The rest of the calling thread's current chunk of each size counts
    // as free too.
    void findWholeChunks(const std::vector<std::vector<uint32_t>>& tallies)
    {
        std::vector<uint32_t> free(chunks_.size(), 0);
        for (const std::vector<uint32_t>& worker : tallies) {
            for (size_t number = 0; number < worker.size(); ++number) {
                free[number] += worker[number];
            }
        }
        for (size_t index = 0; index < sizeClasses; ++index) {
            const LocalClass& local = localClasses[index];
            if (local.next != local.end) {
                free[chunkOf(local.next)->number] += uint32_t(size_t(local.end - local.next) / ((index + 1) * granule));
            }
        }
        isWhole_.assign(chunks_.size(), false);
        for (size_t number = 0; number < chunks_.size(); ++number) {
            // Only a chunk with a free block is read: one given back stays untouched.
            if (free[number] != 0 &&
                free[number] == blocksPerChunk(reinterpret_cast<const ChunkHeader*>(chunks_[number])->blockSize)) {
                isWhole_[number] = true;
                whole_.push_back(NumberedChunk{chunks_[number], uint32_t(number)});
            }
        }
        for (size_t index = 0; index < sizeClasses; ++index) {
            LocalClass& local = localClasses[index];
            if (local.next != local.end && isWhole_[chunkOf(local.next)->number]) {
                local.next = nullptr;
                local.end = nullptr;
            }
        }
    }

    void takeOutWholeChunks(CountedList& list) const
    {
        if (list.walkedAgain) {
            takeOutBlockByBlock(list);
            return;
        }
        const bool metWhole = std::any_of(list.runs.begin(), list.runs.end(),
                                          [this](const Run& run) { return isWhole_[run.number]; });
        if (!metWhole) {
            return;
        }
        // Only the links between the runs left change.
        FreeBlock** link = &list.head;
        for (const Run& run : list.runs) {
            if (!isWhole_[run.number]) {
                *link = run.first;
                link = &run.last->next;
            }
        }
        *link = nullptr;
    }

    void takeOutBlockByBlock(CountedList& list) const
    {
        FreeBlock** link = &list.head;
        for (FreeBlock* block = list.head; block; block = block->next) {
            if (!isWhole_[chunkOf(block)->number]) {
                *link = block;
                link = &block->next;
            }
        }
        *link = nullptr;
    }

    // The calling thread's lists back to it, the others back to the shared
    // lists; those left empty are gone.
    void putListsBack()
    {
        for (const CountedList& list : lists_) {
            if (!list.head) {
                continue;
            }
            if (list.local) {
                localClasses[list.index].free = list.head;
                continue;
            }
            SharedClass& shared = sharedClasses()[list.index];
            std::lock_guard<SpinLock> lock(shared.lock);
            shared.lists.push_back(list.head);
        }
    }

    std::vector<CountedList> lists_;
    std::vector<char*> chunks_;
    std::vector<bool> isWhole_;
    std::vector<NumberedChunk> whole_;
};

size_t roundedSize(size_t size)
{
    return (std::max<size_t>(size, 1) + granule - 1) / granule * granule;
}

} // namespace

void* allocate(size_t size)
{
    if (size > largestPooledBlock) {
        return ::operator new(size);
    }
    const size_t blockSize = roundedSize(size);
    const size_t index = blockSize / granule - 1;
    LocalClass& local = localClasses[index];
    if (FreeBlock* block = local.free) {
        local.free = block->next;
        return block;
    }
    if (size_t(local.end - local.next) >= blockSize) {
        void* block = local.next;
        local.next += blockSize;
        return block;
    }
    return refill(local, index, blockSize);
}

void release(void* block, size_t size) noexcept
{
    if (!block) {
        return;
    }
    if (size > largestPooledBlock) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& list = localClasses[roundedSize(size) / granule - 1].free;
    if (!list) {
        // A thread that only frees (one taking a dropped history apart)
        // hands its blocks on when it ends, as one that took blocks does.
        (void)&handBack;
    }
    push(list, block);
}

size_t returnFreeChunks()
{
    // One count at a time: the lists are out of their places meanwhile.
    static std::mutex counting;
    std::lock_guard<std::mutex> lock(counting);
    return FreeChunkCount().run();
}

void shareFreeBlocks()
{
    for (size_t index = 0; index < sizeClasses; ++index) {
        shareFreeList(localClasses[index], index);
    }
}

size_t heldChunkBytes()
{
    return chunkSupply().heldBytes();
}

#endif

} // namespace BlockPool
