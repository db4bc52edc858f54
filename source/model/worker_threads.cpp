/*
 * Runs one function on several threads and joins them before returning.
 */
#include "model/worker_threads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

size_t workerThreadsFor(size_t tasks)
{
    // The core count may be reported as 0, hence the floor. With 8 cores, 3 tasks get 3 workers
    // and 0 tasks get 1.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<size_t>(1, std::min(tasks, cores));
}

void runOnWorkerThreads(size_t workers, const std::function<void(size_t worker)>& work)
{
    std::vector<std::thread> threads;
    try {
        for (size_t worker = 1; worker < workers; ++worker) {
            threads.emplace_back(work, worker);
        }
    } catch (const std::system_error&) {
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}
