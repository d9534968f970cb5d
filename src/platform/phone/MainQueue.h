#pragma once
// Phone services answer "on the main thread": they post their callbacks here
// (from any thread, now or after a delay) and the frame loop delivers them by
// calling pump() once per frame with the real (unscaled) frame time, so
// answers keep coming while the game's time scale is 0.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace zup {

class MainQueue {
public:
    using Task = std::function<void()>;

    /// The queue the frame loop pumps; services use it unless given another.
    static MainQueue& shared();

    /// Queues a task to run at the first pump at least delaySeconds of real
    /// time from now (0: the next pump). Safe from any thread.
    void post(Task task, double delaySeconds = 0.0);
    /// Advances the queue's clock and runs every due task, earliest first and
    /// in posting order among equals. Tasks posted while pumping wait for the
    /// next pump. Returns how many ran.
    int pump(double realDeltaSeconds);
    /// Seconds of real time the queue has been pumped through.
    double now() const;
    /// Tasks still waiting.
    std::size_t pending() const;
    /// Drops every waiting task.
    void clear();

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Task task;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace zup
