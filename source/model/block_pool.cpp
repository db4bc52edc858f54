#include "model/block_pool.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>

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

#else

namespace {

constexpr size_t granule = 8;
constexpr size_t sizeClasses = largestPooledBlock / granule;
// Chunks come from the general heap, so that what an earlier load (of the
// item types, say) freed there is used again; they are small enough for the
// heap to serve them from its own free memory.
constexpr size_t chunkBytes = size_t(64) << 10;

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
    local.next = static_cast<char*>(::operator new(chunkBytes));
    local.end = local.next + chunkBytes;
    void* block = local.next;
    local.next += blockSize;
    return block;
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

#endif

} // namespace BlockPool
