#pragma once
// An advert mediation that shows nothing and behaves as its settings say, per
// format: loading time, never available, time on screen, watched or skipped,
// a close callback that never comes, or a refused show. Desktop runs and tests
// use it in place of a real advert network.

#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/phone/MainQueue.h"

namespace zup {

enum class AdOutcome {
    Watched,       ///< shown to the end (rewarded: watched = true)
    Skipped,       ///< closed early (rewarded: watched = false)
    LostCallback,  ///< shown, but the close or completion callback never comes
    Refused,       ///< the show call refuses at once
};

struct AdFormatSettings {
    bool available = true;     ///< false: never loads, never ready
    double loadSeconds = 0.0;  ///< real time to load after start-up and after each show
    double showSeconds = 1.0;  ///< real time on screen before it closes
    AdOutcome outcome = AdOutcome::Watched;
    double revenueUsd = 0.002;
    std::string network = "Simulasi";
    std::string adUnit = "sim-unit";
};

struct BannerState {
    bool visible = false;
    bool custom = false;  ///< shown at a custom point rather than a named position
    BannerPosition position = BannerPosition::Bottom;
    float xDp = 0.0f, yDp = 0.0f;
    BannerSize size = BannerSize::Standard;
};

class SimulatedAdMediation : public AdMediation {
public:
    explicit SimulatedAdMediation(MainQueue& queue = MainQueue::shared());
    ~SimulatedAdMediation() override;

    /// The process-wide mediation, on the shared queue.
    static SimulatedAdMediation& shared();

    /// The behaviour of a format; changes apply from the next load or show.
    AdFormatSettings& settings(AdFormat format) { return formats_[format]; }

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(AdFormat format) const override;
    bool showInterstitial(Closed closed) override;
    bool showRewarded(Completed completed) override;
    bool showAppOpen(Closed closed) override;
    void showBanner(BannerPosition position, BannerSize size) override;
    void showBannerAt(float xDp, float yDp, BannerSize size) override;
    void hideBanner() override;
    void openCreativeDebugger() override { ++debuggerOpened_; }

    /// @name What happened
    ///@{
    int shows(AdFormat format) const;
    bool onScreen(AdFormat format) const;
    const BannerState& banner() const { return banner_; }
    int debuggerOpened() const { return debuggerOpened_; }
    ///@}

private:
    struct Slot {
        bool loaded = false;
        bool onScreen = false;
        int shows = 0;
        int loadTicket = 0;
    };
    void load(AdFormat format);
    bool show(AdFormat format, std::function<void(bool)> done);
    AdInfo infoFor(AdFormat format);
    void bannerShown();

    MainQueue& queue_;
    std::map<AdFormat, AdFormatSettings> formats_;
    std::map<AdFormat, Slot> slots_;
    BannerState banner_;
    bool initialized_ = false;
    int debuggerOpened_ = 0;
    // Tasks left in the queue check this, so a destroyed mediation is never touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
