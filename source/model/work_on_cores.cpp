#include "model/work_on_cores.h"

#include <algorithm>
#include <atomic>

namespace {

// Below this many elements a slice costs more in starting a thread than it
// saves: an edit of a brush stroke stays on the calling thread.
constexpr size_t leastPerSlice = 1024;
// Slices a worker: one held back by the machine delays the edit by a slice.
constexpr size_t slicesPerWorker = 4;

std::atomic<size_t> chosenWorkers{0};

} // namespace

size_t coreWorkers()
{
    if (const size_t chosen = chosenWorkers.load(); chosen != 0) {
        return chosen;
    }
    return std::max<size_t>(std::thread::hardware_concurrency(), 1);
}

void setCoreWorkers(size_t workers) { chosenWorkers.store(workers); }

size_t workersFor(size_t count) { return std::max<size_t>(std::min(coreWorkers(), count / leastPerSlice), 1); }

void faultInOnCores(void* memory, size_t bytes)
{
    if (bytes < leastHugePageListBytes) {
        return;
    }
    constexpr size_t pageBytes = 4096;
    char* const first = static_cast<char*>(memory);
    forEachIndexOnCores((bytes + pageBytes - 1) / pageBytes,
                        [first](size_t page) { *static_cast<volatile char*>(first + page * pageBytes) = 0; });
}

std::vector<Slice> slicesOf(size_t count)
{
    const size_t slices = std::max<size_t>(std::min(workersFor(count) * slicesPerWorker, count / leastPerSlice), 1);
    std::vector<Slice> result(slices);
    for (size_t index = 0; index < slices; ++index) {
        result[index] = Slice{index, count * index / slices, count * (index + 1) / slices};
    }
    return result;
}
