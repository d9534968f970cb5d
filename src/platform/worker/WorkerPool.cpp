/*
 * Runs queued jobs on a fixed set of threads and hands completion callbacks to the thread that
 * calls pump(). Jobs wait in jobs_ under mutex_, callbacks in done_ under doneMutex_.
 */
#include "platform/worker/WorkerPool.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zup {

WorkerPool::WorkerPool(int threadCount) {
    const int count = std::max(1, threadCount);
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
    std::deque<Job> cancelled;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptying the queue under the lock makes workers exit after their current job; the
        // removed jobs are cancelled once the threads have joined.
        cancelled.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
    for (auto& job : cancelled) job.cancel();
}

WorkerPool& WorkerPool::shared() {
    // hardware_concurrency() may return 0, which gives one thread; 8 gives 7.
    static WorkerPool pool(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())) - 1);
    return pool;
}

void WorkerPool::enqueue(std::function<void()> run, std::function<void()> cancel) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back({std::move(run), std::move(cancel)});
            wake_.notify_one();
            return;
        }
    }
    cancel();
}

void WorkerPool::reportFailure(const std::string& what) { Log::error("[Worker] task failed: " + what); }

int WorkerPool::pump() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(doneMutex_);
        // Callbacks run without the lock, so they may queue more work.
        ready.swap(done_);
    }
    for (auto& callback : ready) callback();
    return static_cast<int>(ready.size());
}

void WorkerPool::loop() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // An empty queue here means the pool is stopping.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.run();
    }
}

}  // namespace zup
