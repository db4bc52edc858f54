/*
 * Maps memory in multiples of the huge page size, gives it back, and spreads the first touch of
 * its pages over the cores. Mapping and unmapping round the size alike, so both must be given the
 * same byte count.
 */
#include "model/huge_pages.h"

#include "model/work_on_cores.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

size_t wholeHugePages(size_t bytes)
{
    // The mask works because the huge page size is a power of two: 1 byte becomes 2 MiB, and
    // exactly 2 MiB stays.
    return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1);
}

} // namespace

// Maps a huge page more than asked, then unmaps what lies before the first
// multiple of the huge page size and after the end.
void* mapHugePages(size_t bytes)
{
    const size_t size = wholeHugePages(bytes);
    void* mapped = mmap(nullptr, size + hugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + hugePageBytes - 1) & ~uintptr_t(hugePageBytes - 1);
    // For 2 MiB mapped at address 3 MiB, the mapping ends at 7 MiB and the aligned start is 4 MiB:
    // 1 MiB goes in front and 1 MiB after 6 MiB.
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    const uintptr_t after = aligned + size;
    if (start + size + hugePageBytes > after) {
        munmap(reinterpret_cast<void*>(after), start + size + hugePageBytes - after);
    }
    void* memory = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // This is only advice; when it is refused, the memory works with ordinary pages.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void touchPagesOnCores(void* memory, size_t bytes)
{
    constexpr size_t pageBytes = 4096;
    volatile char* pages = static_cast<char*>(memory);
    // One write per page is enough, and volatile keeps the compiler from dropping it. The write
    // stores a zero, so this must run before the list is filled.
    forEachIndexOnCores((bytes + pageBytes - 1) / pageBytes, [pages](size_t page) { pages[page * pageBytes] = 0; });
}

void unmapHugePages(void* memory, size_t bytes)
{
    munmap(memory, wholeHugePages(bytes));
}
