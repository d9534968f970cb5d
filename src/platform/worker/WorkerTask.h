#pragma once
// The main thread's view of work running on a worker: poll isDone() (a
// routine waits with waitUntil on it), read the result, or block in wait().

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace zup {

namespace worker_detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

enum class TaskOutcome { Pending, Succeeded, Failed };

template <class T>
struct TaskState {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    TaskOutcome outcome = TaskOutcome::Pending;
    std::optional<Stored<T>> value;
    std::string error;

    void finish(TaskOutcome how, std::optional<Stored<T>> v, std::string why) {
        {
            std::lock_guard lock(mutex);
            outcome = how;
            value = std::move(v);
            error = std::move(why);
        }
        changed.notify_all();
    }
};

}  // namespace worker_detail

template <class T>
class WorkerTask {
public:
    using Result = worker_detail::Stored<T>;

    WorkerTask() = default;
    explicit WorkerTask(std::shared_ptr<worker_detail::TaskState<T>> state) : state_(std::move(state)) {}

    /// False for a default-constructed task that was never started.
    bool valid() const { return state_ != nullptr; }
    /// True once the work has finished, failed or been cancelled.
    bool isDone() const { return outcome() != worker_detail::TaskOutcome::Pending; }
    /// True when the work threw or was cancelled before it ran.
    bool failed() const { return outcome() == worker_detail::TaskOutcome::Failed; }
    /// The work's result; null while running or when it failed. The pointer
    /// stays valid as long as a copy of this task exists.
    const Result* result() const {
        if (!state_) return nullptr;
        std::lock_guard lock(state_->mutex);
        return state_->value ? &*state_->value : nullptr;
    }
    /// Why the work failed; empty otherwise.
    std::string error() const {
        if (!state_) return "never started";
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    /// Blocks until the work is done. Not for the frame loop: poll instead.
    void wait() const {
        if (!state_) return;
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->outcome != worker_detail::TaskOutcome::Pending; });
    }

private:
    worker_detail::TaskOutcome outcome() const {
        if (!state_) return worker_detail::TaskOutcome::Failed;
        std::lock_guard lock(state_->mutex);
        return state_->outcome;
    }
    std::shared_ptr<worker_detail::TaskState<T>> state_;
};

}  // namespace zup
