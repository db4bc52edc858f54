#pragma once
// Work spread over the cores: a list is cut into consecutive slices, which
// workers take one after the other, each worker on a thread of its own and
// the last on the calling thread. Work no thread can be had for is done on
// the calling thread. A few slices a worker keep the cores busy when the
// machine holds back one of the threads. The work reads what the slices
// share and writes only what its own elements own, so nothing takes a lock;
// an exception of a slice is thrown again on the calling thread once every
// worker has ended.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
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

// The lists of the slices one after the other, in the order of the slices.
template <typename T>
std::vector<T> joinedInOrder(std::vector<std::vector<T>> parts)
{
    if (parts.size() == 1) {
        return std::move(parts.front());
    }
    size_t total = 0;
    for (const std::vector<T>& part : parts) {
        total += part.size();
    }
    std::vector<T> joined;
    joined.reserve(total);
    for (std::vector<T>& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}
