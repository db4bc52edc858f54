#pragma once
// The distinct pointers of a list in the order met, each kept where it is
// met first: whole-map passes meet each tile or cell of a ring several
// times. Long lists are sorted out on the cores.
#include "editing/pointer_set.h"
#include "model/work_on_cores.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Which worker of so many judges the key: those of one 4 KB page go to one,
// which keeps the page lookups of its set as local as one set's would be.
inline size_t workerOfKey(const void* key, size_t workers) { return size_t((uintptr_t(key) >> 12) % workers); }

template <typename List>
LargeList<typename List::value_type> distinctInOrder(const List& list)
{
    // Each worker reads the whole list but judges only the keys of its own
    // pages, so each key is judged by one worker, in the order of the list.
    LargeList<char> first(list.size());
    const size_t workers = workersFor(list.size());
    runOnWorkers(workers, [&](size_t worker) {
        PointerSet met;
        for (size_t index = 0; index < list.size(); ++index) {
            if (workers == 1 || workerOfKey(list[index], workers) == worker) {
                first[index] = met.insert(list[index]) ? 1 : 0;
            }
        }
    });
    return keptInOrder(list, [&first](size_t index) { return first[index] != 0; });
}
