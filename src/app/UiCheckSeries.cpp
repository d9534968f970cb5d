/*
 * Compares each check's faults with those of the check before, keyed without their rectangles, and
 * sends only the new ones to the sink.
 */
#include "app/UiCheckSeries.h"

#include <utility>

namespace zup {

UiCheckSeries::UiCheckSeries(int every, Check check, Sink log)
    : every_(every), check_(std::move(check)), log_(std::move(log)) {}

void UiCheckSeries::mark(const std::string& label) {
    last_ = label;
    since_ = 0;
}

void UiCheckSeries::frame(const std::string& size) {
    // Frames count only once a non-empty mark is set: with every_ at 5, checks fall 5, 10 and 15
    // frames after it.
    if (every_ <= 0 || last_.empty() || ++since_ % every_ != 0) return;
    ++checks_;
    std::set<std::string> now;
    for (const auto& f : check_()) {
        const std::string key = f.what + ": " + withoutRects(f.detail);
        now.insert(key);
        if (seen_.count(key)) continue;
        ++logged_;
        log_("[UiCheck] " + last_ + "+" + std::to_string(since_) + "f " + size + ": " + f.what + ": " + f.detail);
    }
    // Only the latest check is remembered, so a fault that clears for one check is logged again
    // when it returns.
    seen_ = std::move(now);
}

std::string UiCheckSeries::summary(const std::string& size) const {
    return "[UiCheck] every " + std::to_string(every_) + " frames " + size + ": " + std::to_string(checks_) + " checks, " +
           std::to_string(logged_) + " faults";
}

// "a (1,2 3x4) and b (5,6 7x8)" -> "a and b".
std::string UiCheckSeries::withoutRects(std::string detail) {
    for (size_t a; (a = detail.find(" (")) != std::string::npos;) {
        const size_t b = detail.find(')', a);
        // An unclosed bracket would be found again forever, so the loop stops.
        if (b == std::string::npos) break;
        detail.erase(a, b + 1 - a);
    }
    return detail;
}

}  // namespace zup
