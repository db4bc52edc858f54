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

void release(void* block, size_t size) noexcept
{
    ::operator delete(block, size);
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

// Held for a few instructions at a time, and almost never contended: the box
// selection's workers are the only other threads that allocate.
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

// The blocks of one size: freed ones first, then the rest of the current chunk.
class SizeClass {
public:
    void* allocate(size_t blockSize)
    {
        std::lock_guard<SpinLock> lock(lock_);
        if (FreeBlock* block = free_) {
            free_ = block->next;
            return block;
        }
        if (size_t(end_ - next_) < blockSize) {
            next_ = static_cast<char*>(::operator new(chunkBytes));
            end_ = next_ + chunkBytes;
        }
        void* block = next_;
        next_ += blockSize;
        return block;
    }

    void release(void* block)
    {
        std::lock_guard<SpinLock> lock(lock_);
        FreeBlock* freed = static_cast<FreeBlock*>(block);
        freed->next = free_;
        free_ = freed;
    }

private:
    SpinLock lock_;
    FreeBlock* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// Never destroyed: objects may still be freed while the program shuts down.
SizeClass* pools()
{
    static SizeClass* const classes = new SizeClass[sizeClasses];
    return classes;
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
    const size_t rounded = roundedSize(size);
    return pools()[rounded / granule - 1].allocate(rounded);
}

void release(void* block, size_t size) noexcept
{
    if (!block) {
        return;
    }
    if (size > largestPooledBlock) {
        ::operator delete(block, size);
        return;
    }
    pools()[roundedSize(size) / granule - 1].release(block);
}

#endif

} // namespace BlockPool
