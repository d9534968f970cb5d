/*
 * Plays adverts by timer: `initialize` starts loads, a queued task marks a format loaded, `show`
 * consumes that advert, and a second queued task closes it, reloads and reports the outcome.
 * Banners skip loading and only update `banner_`. Events and callbacks go through `queue_`, and
 * each task holds a weak reference to `alive_` and does nothing once the mediation is gone.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include "platform/log/Log.h"

namespace zup {

namespace {

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Banner: return "Banner";
    }
    return "?";
}

}  // namespace

SimulatedAdMediation::SimulatedAdMediation(MainQueue& queue) : queue_(queue) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner}) formats_[f];
}

SimulatedAdMediation::~SimulatedAdMediation() { *alive_ = false; }

SimulatedAdMediation& SimulatedAdMediation::shared() {
    static SimulatedAdMediation mediation;
    return mediation;
}

void SimulatedAdMediation::initialize() {
    // A repeat call must not reach the loads, since each one clears `loaded` on an advert that may
    // be ready.
    if (initialized_) return;
    initialized_ = true;
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) load(f);
}

void SimulatedAdMediation::load(AdFormat format) {
    Slot& slot = slots_[format];
    slot.loaded = false;
    const AdFormatSettings& s = formats_[format];
    if (!s.available) return;
    // Only the newest load may mark the slot: if a second load took ticket 2 while ticket 1 was
    // pending, the first task would find 2 and change nothing.
    int ticket = ++slot.loadTicket;
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [this, alive, format, ticket] {
            if (alive.expired()) return;
            Slot& sl = slots_[format];
            // Availability is checked again here, so a format switched off while loading stays
            // unloaded.
            if (sl.loadTicket == ticket && formats_[format].available) sl.loaded = true;
        },
        s.loadSeconds);
}

bool SimulatedAdMediation::isReady(AdFormat format) const {
    if (!initialized_ || format == AdFormat::Banner) return false;
    auto it = slots_.find(format);
    return it != slots_.end() && it->second.loaded && !it->second.onScreen;
}

AdInfo SimulatedAdMediation::infoFor(AdFormat format) {
    const AdFormatSettings& s = formats_[format];
    AdInfo info;
    info.format = format;
    info.revenueUsd = s.revenueUsd;
    info.network = s.network;
    // Both callers raise `shows` first, so a format's first advert is "sim-1".
    info.creativeId = "sim-" + std::to_string(slots_[format].shows);
    info.adUnit = s.adUnit;
    info.placement = formatName(format);
    return info;
}

bool SimulatedAdMediation::show(AdFormat format, std::function<void(bool)> done) {
    const AdFormatSettings& s = formats_[format];
    // A refusal comes before any state changes: the advert stays loaded, `shows` is not raised and
    // `done` never runs.
    if (!isReady(format) || s.outcome == AdOutcome::Refused) {
        Log::warning(std::string("[Ads] ") + formatName(format) + " refused: " + (isReady(format) ? "refused by the network" : "not loaded"));
        return false;
    }
    Slot& slot = slots_[format];
    slot.loaded = false;
    slot.onScreen = true;
    ++slot.shows;
    AdInfo info = infoFor(format);
    // The outcome is copied now, so changing the settings while the advert is on screen affects
    // the next show, not this one.
    AdOutcome outcome = s.outcome;
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, info] {
        if (alive.expired()) return;
        raiseDisplayed(info);
        raiseRevenue(info);
    });
    queue_.post(
        [this, alive, format, outcome, done = std::move(done)] {
            if (alive.expired()) return;
            // The slot is off screen and reloading before `done` runs. A lost callback skips only
            // `done`, so the format still recovers for another show.
            slots_[format].onScreen = false;
            load(format);
            if (outcome != AdOutcome::LostCallback && done) done(outcome == AdOutcome::Watched);
        },
        s.showSeconds);
    return true;
}

bool SimulatedAdMediation::showInterstitial(Closed closed) {
    return show(AdFormat::Interstitial, [closed = std::move(closed)](bool) {
        // The wrapper itself is never empty, so the caller's callback needs its own check. It runs
        // for watched and skipped adverts alike.
        if (closed) closed();
    });
}

bool SimulatedAdMediation::showRewarded(Completed completed) {
    return show(AdFormat::Rewarded, [completed = std::move(completed)](bool watched) {
        if (completed) completed(watched);
    });
}

bool SimulatedAdMediation::showAppOpen(Closed closed) {
    return show(AdFormat::AppOpen, [closed = std::move(closed)](bool) {
        if (closed) closed();
    });
}

void SimulatedAdMediation::bannerShown() {
    bool wasVisible = banner_.visible;
    banner_.visible = true;
    // Only going from hidden to visible counts: show, move, hide, show gives two shows and two
    // revenue events.
    if (wasVisible) return;
    ++slots_[AdFormat::Banner].shows;
    AdInfo info = infoFor(AdFormat::Banner);
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, info] {
        if (!alive.expired()) raiseRevenue(info);
    });
}

void SimulatedAdMediation::showBanner(BannerPosition position, BannerSize size) {
    banner_.custom = false;
    banner_.position = position;
    banner_.size = size;
    bannerShown();
}

void SimulatedAdMediation::showBannerAt(float xDp, float yDp, BannerSize size) {
    banner_.custom = true;
    banner_.xDp = xDp;
    banner_.yDp = yDp;
    banner_.size = size;
    bannerShown();
}

void SimulatedAdMediation::hideBanner() { banner_.visible = false; }

int SimulatedAdMediation::shows(AdFormat format) const {
    auto it = slots_.find(format);
    return it == slots_.end() ? 0 : it->second.shows;
}

bool SimulatedAdMediation::onScreen(AdFormat format) const {
    auto it = slots_.find(format);
    return it != slots_.end() && it->second.onScreen;
}

}  // namespace zup
