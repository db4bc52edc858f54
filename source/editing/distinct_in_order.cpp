#include "editing/distinct_in_order.h"

#include "editing/pointer_set.h"
#include "editing/work_on_cores.h"

#include <cstdint>

namespace {

// Keys of one 4 KB page go to one worker, which keeps the page lookups of
// its set as local as one set's would be.
size_t workerOf(const void* key, size_t workers) { return size_t((uintptr_t(key) >> 12) % workers); }

} // namespace

std::vector<char> firstOccurrences(const void* const* keys, size_t count)
{
    std::vector<char> first(count);
    // Each worker reads the whole list but judges only the keys of its own
    // pages, so each key is judged by one worker, in the order of the list.
    const size_t workers = slicesOf(count).size();
    runOnWorkers(workers, [&](size_t worker) {
        PointerSet met;
        for (size_t index = 0; index < count; ++index) {
            if (workers == 1 || workerOf(keys[index], workers) == worker) {
                first[index] = met.insert(keys[index]) ? 1 : 0;
            }
        }
    });
    return first;
}
