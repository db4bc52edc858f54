#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// The system's large page on the usual processors.
constexpr size_t hugePageBytes = size_t(2) << 20;

// Memory mapped from the system on a multiple of the huge page size, that
// asks for huge pages: a list of a whole map's tiles fills hundreds of
// megabytes at once, and a fault for every 4 KiB of them costs more than
// filling them. The size is rounded up to whole huge pages. Throws
// std::bad_alloc when the system has no room.
void* mapHugePages(size_t bytes);
// Gives back what mapHugePages mapped for the same size.
void unmapHugePages(void* memory, size_t bytes);

// Writes to every page of the memory on the cores, for a large list about
// to be filled on one thread: the system clears each page as it is first
// touched, which costs that thread more than filling it.
void touchPagesOnCores(void* memory, size_t bytes);

// Below this a list is allocated as any other: its pages are few, and a
// huge page each would waste most of one.
constexpr size_t leastHugePageListBytes = size_t(8) << 20;

// An allocator for lists that can hold an entry a tile of a whole map:
// large ones are mapped in huge pages, small ones come from the heap.
template <typename T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>())) {
            throw std::bad_array_new_length();
        }
        if (count * sizeof(T) < leastHugePageListBytes) {
            return std::allocator<T>().allocate(count);
        }
        return static_cast<T*>(mapHugePages(count * sizeof(T)));
    }

    void deallocate(T* memory, size_t count) noexcept
    {
        if (count * sizeof(T) < leastHugePageListBytes) {
            std::allocator<T>().deallocate(memory, count);
            return;
        }
        unmapHugePages(memory, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A list that may hold an entry a tile of a whole map.
template <typename T>
using LargeList = std::vector<T, HugePageAllocator<T>>;
