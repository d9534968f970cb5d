/*
 * Stores event handlers by id and calls them in the order they were added.
 */
#include "platform/ads/AdMediation.h"

#include <vector>

namespace zup {

int AdMediation::addRevenueHandler(InfoHandler handler) {
    revenue_[nextId_] = std::move(handler);
    return nextId_++;
}

int AdMediation::addDisplayedHandler(InfoHandler handler) {
    displayed_[nextId_] = std::move(handler);
    return nextId_++;
}

// Both kinds share one id counter, so an id exists in at most one map and erasing from both is
// correct.
void AdMediation::removeHandler(int id) {
    revenue_.erase(id);
    displayed_.erase(id);
}

namespace {

// Copies first, so a handler may add or remove handlers while it runs.
void raise(const std::map<int, AdMediation::InfoHandler>& handlers, const AdInfo& info) {
    // A handler removed during the run still receives this event; one added waits for the next.
    std::vector<AdMediation::InfoHandler> copy;
    for (const auto& [id, fn] : handlers) copy.push_back(fn);
    for (const auto& fn : copy)
        if (fn) fn(info);
}

}  // namespace

void AdMediation::raiseRevenue(const AdInfo& info) const { raise(revenue_, info); }
void AdMediation::raiseDisplayed(const AdInfo& info) const { raise(displayed_, info); }

}  // namespace zup
