#pragma once
// Work spread over the cores: a list is cut into consecutive slices, which
// workers take one after the other, each worker on a thread of its own and
// the last on the calling thread. Work no thread can be had for is done on
// the calling thread. A few slices a worker keep the cores busy when the
// machine holds back one of the threads. The work reads what the slices
// share and writes only what its own elements own, so nothing takes a lock;
// an exception of a slice is thrown again on the calling thread once every
// worker has ended.
#include "model/huge_pages.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// How many workers a whole-map edit spreads over: one a core unless set.
size_t coreWorkers();
// Sets the workers of later edits (tests compare one with many); 0 goes back
// to one a core.
void setCoreWorkers(size_t workers);

struct Slice {
    size_t index = 0;
    size_t begin = 0;
    size_t end = 0;
};

// How many workers a list of that many elements is worth: at most one a
// core, and one when a thread would cost more than it saves.
size_t workersFor(size_t count);

// The consecutive slices of [0, count) in order: a few a worker, none
// empty, none shorter than a thread is worth unless there is only one.
std::vector<Slice> slicesOf(size_t count);

// Calls work(worker) for each worker of [0, workers).
template <typename Work>
void runOnWorkers(size_t workers, Work work)
{
    std::vector<std::exception_ptr> failures(workers);
    const auto runGuarded = [&work, &failures](size_t worker) {
        try {
            work(worker);
        } catch (...) {
            failures[worker] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    size_t onThreads = 0;
    try {
        threads.reserve(workers);
        for (; onThreads + 1 < workers; ++onThreads) {
            threads.emplace_back(runGuarded, onThreads);
        }
    } catch (const std::system_error&) {
    }
    for (size_t worker = onThreads; worker < workers; ++worker) {
        runGuarded(worker);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

// Calls work(task) for every task of [0, tasks), each taken by the next
// free one of at most `workers` workers, in no set order: for work that
// shares the cores with other work running at the same time.
template <typename Work>
void forEachTaskOnWorkers(size_t workers, size_t tasks, Work work)
{
    std::atomic<size_t> next{0};
    runOnWorkers(std::min(workers, tasks), [&](size_t) {
        for (size_t task = next++; task < tasks; task = next++) {
            work(task);
        }
    });
}

// Calls work(task) for every task of [0, tasks), each taken by the next
// free worker, in no set order: for tasks of uneven cost.
template <typename Work>
void forEachTaskOnCores(size_t tasks, Work work)
{
    forEachTaskOnWorkers(coreWorkers(), tasks, std::move(work));
}

// The same for tasks that share out so many elements: no more workers than
// those are worth, so that a few elements stay on the calling thread.
template <typename Work>
void forEachTaskOnCores(size_t tasks, size_t elements, Work work)
{
    forEachTaskOnWorkers(workersFor(elements), tasks, std::move(work));
}

// Calls work(slice) for each slice, in no set order.
template <typename Work>
void forEachSlice(const std::vector<Slice>& slices, Work work)
{
    forEachTaskOnCores(slices.size(), [&](size_t index) { work(slices[index]); });
}

// Calls work(index) for every index of [0, count), slice by slice.
template <typename Work>
void forEachIndexOnCores(size_t count, Work work)
{
    forEachSlice(slicesOf(count), [&work](const Slice& slice) {
        for (size_t index = slice.begin; index < slice.end; ++index) {
            work(index);
        }
    });
}

// Touches the pages of memory fresh from the system on the cores: the
// system clears a page on the thread that touches it first, which for a
// whole map's list would be most of the cost of filling it on one thread.
// Memory smaller than a list of huge pages is left to the thread that fills
// it: its pages are few.
void faultInOnCores(void* memory, size_t bytes);

// A list of count value-initialised elements whose pages were faulted in
// on the cores, so that this thread only fills pages already there.
template <typename T>
LargeList<T> sizedOnCores(size_t count)
{
    LargeList<T> list;
    list.reserve(count);
    faultInOnCores(list.data(), count * sizeof(T));
    list.resize(count);
    return list;
}

// A list of count value-initialised elements: a large list's pages faulted
// in on the cores.
template <typename List>
List sizedList(size_t count)
{
    if constexpr (std::is_same_v<List, LargeList<typename List::value_type>>) {
        return sizedOnCores<typename List::value_type>(count);
    } else {
        return List(count);
    }
}

// A list of count elements, element index made by make(index) on the cores.
template <typename T, typename Make>
LargeList<T> madeOnCores(size_t count, Make make)
{
    LargeList<T> list = sizedOnCores<T>(count);
    forEachIndexOnCores(count, [&](size_t index) { list[index] = make(index); });
    return list;
}

// The lists of the slices one after the other, in the order of the slices,
// each moved to its place on the cores.
template <typename List>
List joinedInOrder(std::vector<List> parts)
{
    if (parts.size() == 1) {
        return std::move(parts.front());
    }
    std::vector<size_t> firstOfPart(parts.size() + 1);
    for (size_t part = 0; part < parts.size(); ++part) {
        firstOfPart[part + 1] = firstOfPart[part] + parts[part].size();
    }
    List joined = sizedList<List>(firstOfPart.back());
    forEachTaskOnCores(parts.size(), joined.size(), [&](size_t part) {
        std::move(parts[part].begin(), parts[part].end(), joined.begin() + ptrdiff_t(firstOfPart[part]));
    });
    return joined;
}

// Sorts the list by key(element), a number, on the cores: the slices deal
// their elements out to buckets of keys, whose bounds a sample of the keys
// draws, and each bucket is sorted on its own. Elements of equal keys end up
// side by side in no set order, as std::sort leaves them.
template <typename T, typename Key>
void sortOnCores(std::vector<T>& list, Key key)
{
    const auto before = [&key](const T& a, const T& b) { return key(a) < key(b); };
    const std::vector<Slice> slices = slicesOf(list.size());
    if (slices.size() == 1) {
        std::sort(list.begin(), list.end(), before);
        return;
    }
    constexpr size_t samplesPerBucket = 16;
    const size_t buckets = slices.size();
    std::vector<uint64_t> sample;
    for (size_t sampled = 0; sampled < buckets * samplesPerBucket; ++sampled) {
        sample.push_back(key(list[sampled * list.size() / (buckets * samplesPerBucket)]));
    }
    std::sort(sample.begin(), sample.end());
    std::vector<uint64_t> bounds;
    for (size_t bucket = 1; bucket < buckets; ++bucket) {
        bounds.push_back(sample[bucket * samplesPerBucket]);
    }
    const auto bucketOf = [&bounds, &key](const T& element) {
        return size_t(std::upper_bound(bounds.begin(), bounds.end(), key(element)) - bounds.begin());
    };
    // Where each slice's elements of each bucket go: bucket after bucket,
    // within a bucket slice after slice.
    std::vector<std::vector<size_t>> placeOfSlice(slices.size(), std::vector<size_t>(buckets));
    forEachSlice(slices, [&](const Slice& slice) {
        for (size_t index = slice.begin; index < slice.end; ++index) {
            ++placeOfSlice[slice.index][bucketOf(list[index])];
        }
    });
    std::vector<size_t> firstOfBucket(buckets + 1);
    for (size_t bucket = 0, next = 0; bucket < buckets; ++bucket) {
        firstOfBucket[bucket] = next;
        for (std::vector<size_t>& places : placeOfSlice) {
            const size_t count = places[bucket];
            places[bucket] = next;
            next += count;
        }
        firstOfBucket[bucket + 1] = next;
    }
    std::vector<T> dealt(list.size());
    forEachSlice(slices, [&](const Slice& slice) {
        std::vector<size_t>& places = placeOfSlice[slice.index];
        for (size_t index = slice.begin; index < slice.end; ++index) {
            dealt[places[bucketOf(list[index])]++] = list[index];
        }
    });
    forEachTaskOnCores(buckets, list.size(), [&](size_t bucket) {
        std::sort(dealt.begin() + ptrdiff_t(firstOfBucket[bucket]),
                  dealt.begin() + ptrdiff_t(firstOfBucket[bucket + 1]), before);
    });
    list = std::move(dealt);
}

// The elements of the list that keep(index) holds for, in the list's order:
// keep is asked on the cores, each index once, and the kept elements are
// gathered there too.
template <typename List, typename Keep>
LargeList<typename List::value_type> keptInOrder(const List& list, Keep keep)
{
    const std::vector<Slice> slices = slicesOf(list.size());
    LargeList<char> kept = sizedOnCores<char>(list.size());
    std::vector<size_t> firstOfSlice(slices.size() + 1);
    forEachSlice(slices, [&](const Slice& slice) {
        size_t count = 0;
        for (size_t index = slice.begin; index < slice.end; ++index) {
            kept[index] = keep(index) ? 1 : 0;
            count += size_t(kept[index]);
        }
        firstOfSlice[slice.index + 1] = count;
    });
    for (size_t slice = 0; slice < slices.size(); ++slice) {
        firstOfSlice[slice + 1] += firstOfSlice[slice];
    }
    LargeList<typename List::value_type> result = sizedOnCores<typename List::value_type>(firstOfSlice.back());
    forEachSlice(slices, [&](const Slice& slice) {
        size_t next = firstOfSlice[slice.index];
        for (size_t index = slice.begin; index < slice.end; ++index) {
            if (kept[index]) {
                result[next++] = list[index];
            }
        }
    });
    return result;
}
