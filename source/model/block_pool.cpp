#include "model/block_pool.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <mutex>
#include <new>
#include <system_error>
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

// The first bytes of each chunk: the free blocks the last count found in it.
struct ChunkHeader {
    // The count that found them; 0 for none yet.
    uint32_t count;
    uint32_t freeBlocks;
    // Where the count keeps the chunk's bits of free blocks.
    uint32_t slot;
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

// Where chunks come from: chunks given back first (their pages come back
// from the system as they are touched), then the rest of the last region.
class ChunkSupply {
public:
    char* take()
    {
        std::lock_guard<SpinLock> lock(lock_);
        if (!givenBack_.empty()) {
            char* chunk = givenBack_.back();
            givenBack_.pop_back();
            return chunk;
        }
        if (next_ == end_) {
            mapRegion();
        }
        char* chunk = next_;
        next_ += chunkBytes;
        return chunk;
    }

    // The chunks, in address order, given back a run of neighbours at a
    // time: a call to the system for each of thousands would cost more than
    // finding them.
    void giveBack(std::vector<char*>& chunks)
    {
        std::sort(chunks.begin(), chunks.end());
        for (size_t first = 0, last = 0; first < chunks.size(); first = last) {
            for (last = first + 1; last < chunks.size() && chunks[last] == chunks[last - 1] + chunkBytes; ++last) {
            }
            madvise(chunks[first], (last - first) * chunkBytes, MADV_DONTNEED);
        }
        std::lock_guard<SpinLock> lock(lock_);
        // Taken again from the lowest address up.
        givenBack_.insert(givenBack_.end(), chunks.rbegin(), chunks.rend());
    }

private:
    // Maps a chunk more than the region, then unmaps what lies before the
    // first multiple of the chunk size and after the region.
    void mapRegion()
    {
        void* mapped = mmap(nullptr, regionBytes + chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + chunkBytes - 1) & ~uintptr_t(chunkBytes - 1);
        if (aligned > start) {
            munmap(mapped, aligned - start);
        }
        const uintptr_t after = aligned + regionBytes;
        if (start + regionBytes + chunkBytes > after) {
            munmap(reinterpret_cast<void*>(after), start + regionBytes + chunkBytes - after);
        }
        next_ = reinterpret_cast<char*>(aligned);
        end_ = next_ + regionBytes;
    }

    SpinLock lock_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<char*> givenBack_;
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

// The blocks of one size that no thread holds: those freed by threads that
// have ended.
struct SharedClass {
    SpinLock lock;
    FreeBlock* free = nullptr;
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

// Made in a thread when it first runs out of blocks; when the thread ends,
// hands what it holds to the shared lists for the threads that go on.
struct HandBack {
    ~HandBack()
    {
        for (size_t index = 0; index < sizeClasses; ++index) {
            LocalClass& local = localClasses[index];
            const size_t blockSize = (index + 1) * granule;
            for (; size_t(local.end - local.next) >= blockSize; local.next += blockSize) {
                push(local.free, local.next);
            }
            SharedClass& shared = sharedClasses()[index];
            std::lock_guard<SpinLock> lock(shared.lock);
            while (FreeBlock* block = local.free) {
                local.free = block->next;
                push(shared.free, block);
            }
        }
    }
};

thread_local HandBack handBack;

// The slow way to a block: the shared free blocks of the size, else a new chunk.
void* refill(LocalClass& local, size_t index, size_t blockSize)
{
    (void)&handBack;
    SharedClass& shared = sharedClasses()[index];
    {
        std::lock_guard<SpinLock> lock(shared.lock);
        local.free = shared.free;
        shared.free = nullptr;
    }
    if (FreeBlock* block = local.free) {
        local.free = block->next;
        return block;
    }
    char* chunk = chunkSupply().take();
    *reinterpret_cast<ChunkHeader*>(chunk) = ChunkHeader{0, 0, 0};
    local.next = chunk + headerBytes;
    local.end = local.next + blocksPerChunk(blockSize) * blockSize;
    void* block = local.next;
    local.next += blockSize;
    return block;
}

// One count of the free blocks of one size: each chunk met gets a bit for
// each of its blocks found free, so that the blocks of chunks that stay can
// be listed again from the bits, without a second walk over the list, which
// costs a cache miss a block.
class ChunkCount {
public:
    ChunkCount(uint32_t count, size_t blockSize)
        : count_(count), blockSize_(blockSize), capacity_(blocksPerChunk(blockSize)),
          wordsPerChunk_((capacity_ + 63) / 64)
    {
    }

    // A block found in a list.
    void addListed(void* block)
    {
        ChunkHeader& header = meet(block);
        ++header.freeBlocks;
        const size_t index = (static_cast<char*>(block) - reinterpret_cast<char*>(&header) - headerBytes) / blockSize_;
        bits_[header.slot * wordsPerChunk_ + index / 64] |= uint64_t(1) << (index % 64);
    }

    // The blocks of a thread's current chunk not yet handed out.
    void addRest(const char* next, const char* end) { meet(next).freeBlocks += uint32_t(size_t(end - next) / blockSize_); }

    bool isWhole(const ChunkHeader& header) const { return header.freeBlocks == capacity_; }
    bool anyWhole() const
    {
        for (const ChunkHeader* header : met_) {
            if (isWhole(*header)) {
                return true;
            }
        }
        return false;
    }

    // Lists the whole chunks and links the listed free blocks of the others
    // into one list, chunk by chunk in address order.
    FreeBlock* sort(std::vector<char*>& whole) const
    {
        FreeBlock* kept = nullptr;
        FreeBlock** link = &kept;
        for (ChunkHeader* header : met_) {
            char* chunk = reinterpret_cast<char*>(header);
            if (isWhole(*header)) {
                whole.push_back(chunk);
                continue;
            }
            const uint64_t* words = &bits_[header->slot * wordsPerChunk_];
            for (size_t word = 0; word < wordsPerChunk_; ++word) {
                for (uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
                    const size_t index = word * 64 + size_t(__builtin_ctzll(bits));
                    FreeBlock* block = reinterpret_cast<FreeBlock*>(chunk + headerBytes + index * blockSize_);
                    *link = block;
                    link = &block->next;
                }
            }
        }
        *link = nullptr;
        return kept;
    }

private:
    ChunkHeader& meet(const void* block)
    {
        ChunkHeader& header = *chunkOf(block);
        if (header.count != count_) {
            header.count = count_;
            header.freeBlocks = 0;
            header.slot = uint32_t(met_.size());
            met_.push_back(&header);
            bits_.resize(bits_.size() + wordsPerChunk_, 0);
        }
        return header;
    }

    uint32_t count_;
    size_t blockSize_;
    size_t capacity_;
    size_t wordsPerChunk_;
    std::vector<ChunkHeader*> met_;
    std::vector<uint64_t> bits_;
};

// Counts the free blocks of one size in each chunk, then keeps in the
// thread's list (given, as the count may run on another thread) those of
// chunks with a block in use and lists the others. Every block is either in
// use or in exactly one list, so a chunk whose every block was found here
// has none anywhere else.
void findFreeChunksOf(LocalClass& local, size_t index, uint32_t count, std::vector<char*>& emptied)
{
    const size_t blockSize = (index + 1) * granule;
    FreeBlock* lists[2] = {local.free, nullptr};
    {
        SharedClass& shared = sharedClasses()[index];
        std::lock_guard<SpinLock> lock(shared.lock);
        lists[1] = shared.free;
        shared.free = nullptr;
    }
    ChunkCount chunks(count, blockSize);
    FreeBlock* lastOfLocal = nullptr;
    for (FreeBlock* block = lists[0]; block; block = block->next) {
        chunks.addListed(block);
        lastOfLocal = block;
    }
    for (FreeBlock* block = lists[1]; block; block = block->next) {
        chunks.addListed(block);
    }
    const bool hasRest = local.next != local.end;
    if (hasRest) {
        chunks.addRest(local.next, local.end);
    }
    if (!chunks.anyWhole()) {
        // Nothing to give back: the lists go back joined, as they were.
        if (lastOfLocal) {
            lastOfLocal->next = lists[1];
        } else {
            local.free = lists[1];
        }
        return;
    }
    local.free = chunks.sort(emptied);
    if (hasRest && chunks.isWhole(*chunkOf(local.next))) {
        local.next = nullptr;
        local.end = nullptr;
    }
}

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
    push(localClasses[roundedSize(size) / granule - 1].free, block);
}

size_t returnFreeChunks()
{
    // One count at a time: the counts live in the chunks.
    static std::mutex counting;
    static uint32_t counts = 0;
    std::lock_guard<std::mutex> lock(counting);
    // Never 0, which a chunk not yet counted holds.
    counts = counts == UINT32_MAX ? 1 : counts + 1;
    // Each size has chunks and lists of its own: the sizes are counted side
    // by side, each on a thread of its own, while this one waits. The walk
    // over millions of free blocks is what the count costs.
    std::vector<std::vector<char*>> emptied(sizeClasses);
    std::vector<std::thread> counters;
    LocalClass* const locals = localClasses;
    for (size_t index = 0; index < sizeClasses; ++index) {
        LocalClass& local = locals[index];
        const auto countSize = [&local, index, &emptied] {
            findFreeChunksOf(local, index, counts, emptied[index]);
        };
        if (!local.free) {
            // Only what ended threads left, or nothing: not worth a thread.
            countSize();
            continue;
        }
        try {
            counters.emplace_back(countSize);
        } catch (const std::system_error&) {
            countSize();
        }
    }
    for (std::thread& counter : counters) {
        counter.join();
    }
    std::vector<char*> all;
    for (const std::vector<char*>& chunks : emptied) {
        all.insert(all.end(), chunks.begin(), chunks.end());
    }
    chunkSupply().giveBack(all);
    return all.size() * chunkBytes;
}

#endif

} // namespace BlockPool
