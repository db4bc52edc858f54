#pragma once
// Work split into contiguous slices run side by side on the cores, for the
// passes over a whole map's records or tiles in which each slice touches only
// what is its own.
#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Calls body(begin, end) once for each of contiguous slices that together
// cover 0 to count, one slice a core; the last slice, and every slice no
// thread could be had for, runs on the calling thread. Returns when all have
// run. The body must not throw.
template <typename Function>
void forEachSlice(size_t count, Function body)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t slices = std::min(cores, count);
    const auto boundary = [count, slices](size_t slice) { return count * slice / slices; };
    std::vector<std::thread> threads;
    threads.reserve(slices);
    size_t onThreads = 0;
    try {
        for (; onThreads + 1 < slices; ++onThreads) {
            threads.emplace_back([&body, begin = boundary(onThreads), end = boundary(onThreads + 1)] {
                body(begin, end);
            });
        }
    } catch (const std::system_error&) {
    }
    for (size_t slice = onThreads; slice < slices; ++slice) {
        body(boundary(slice), boundary(slice + 1));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}
