#pragma once
// Work spread over the processor's cores: one function on several threads,
// the calling one among them, each taking the next task from a counter they
// share until none is left. A thread that cannot be had leaves its tasks to
// the others, so the work is done all the same.
#include <cstddef>
#include <functional>

// The threads worth running for that many tasks: one a core, at least one.
size_t workerThreadsFor(size_t tasks);

// Runs work(worker) on that many threads, worker 0 being the calling
// thread, and returns once every one has returned.
void runOnWorkerThreads(size_t workers, const std::function<void(size_t worker)>& work);
