/*
 * Holds posted callbacks until the pumping thread's clock reaches their due time. The mutex guards
 * the entries, the clock and the order counter, while the tasks themselves run unlocked.
 */
#include "platform/phone/MainQueue.h"

#include <algorithm>

namespace zup {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(Task task, double delaySeconds) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(task)});
}

int MainQueue::pump(double realDeltaSeconds) {
    std::vector<Entry> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ += std::max(0.0, realDeltaSeconds);
        // Waiting entries move to the front, so the due ones form one tail to take out.
        auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.due > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Run outside the lock: a task may post follow-ups.
    for (auto& entry : due) entry.task();
    return static_cast<int>(due.size());
}

double MainQueue::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

std::size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

// Tasks a running pump has already taken out still run.
void MainQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace zup
