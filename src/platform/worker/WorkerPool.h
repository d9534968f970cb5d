#pragma once
// Worker threads for slow work (decoding, compressing, hashing files) that
// must not stall a frame. Results are read from the main thread; completion
// callbacks run on the main thread inside pump(), which the frame loop calls
// once a frame.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/worker/WorkerTask.h"

namespace zup {

class WorkerPool {
public:
    /// Starts threadCount threads (at least 1).
    explicit WorkerPool(int threadCount = 1);
    /// Lets running work finish, cancels work not yet started (its tasks read
    /// as failed) and drops callbacks not yet pumped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// A pool shared by the game, with one thread fewer than the machine has cores.
    static WorkerPool& shared();

    /// Queues work on a worker. onDone, when given, runs on the main thread in
    /// a later pump() with the finished task. Work that throws fails its task
    /// and logs a "[Worker]" line; the exception goes no further.
    template <class F, class R = std::invoke_result_t<F&>>
    WorkerTask<R> run(F work, std::type_identity_t<std::function<void(const WorkerTask<R>&)>> onDone = {}) {
        auto state = std::make_shared<worker_detail::TaskState<R>>();
        WorkerTask<R> task(state);
        enqueue(
            [this, state, task, work = std::move(work), onDone = std::move(onDone)]() mutable {
                // The task reads as done and its callback is queued in one
                // step, so a pump() after isDone() always finds the callback.
                auto finish = [&](worker_detail::TaskOutcome how, std::optional<typename WorkerTask<R>::Result> value,
                                  std::string why) {
                    std::lock_guard lock(doneMutex_);
                    state->finish(how, std::move(value), std::move(why));
                    if (onDone) done_.push_back([onDone = std::move(onDone), task] { onDone(task); });
                };
                try {
                    if constexpr (std::is_void_v<R>) {
                        work();
                        finish(worker_detail::TaskOutcome::Succeeded, std::monostate{}, {});
                    } else {
                        finish(worker_detail::TaskOutcome::Succeeded, work(), {});
                    }
                } catch (const std::exception& ex) {
                    reportFailure(ex.what());
                    finish(worker_detail::TaskOutcome::Failed, std::nullopt, ex.what());
                } catch (...) {
                    reportFailure("unknown exception");
                    finish(worker_detail::TaskOutcome::Failed, std::nullopt, "unknown exception");
                }
            },
            [state] { state->finish(worker_detail::TaskOutcome::Failed, std::nullopt, "cancelled"); });
        return task;
    }

    /// Runs the completion callbacks of work finished since the last call, on
    /// the calling (main) thread, in the order the work finished. Returns how many ran.
    int pump();

    /// Number of worker threads.
    int threadCount() const { return static_cast<int>(threads_.size()); }

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> cancel;
    };
    void enqueue(std::function<void()> run, std::function<void()> cancel);
    static void reportFailure(const std::string& what);
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::mutex doneMutex_;
    std::vector<std::function<void()>> done_;
    std::vector<std::thread> threads_;
};

}  // namespace zup
