#pragma once
// Advert mediation as the game uses it: interstitial, rewarded, app-open and
// banner adverts with ready flags, one completion callback per show, revenue
// and displayed events. Callbacks and events arrive through MainQueue::pump.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zup {

enum class AdFormat { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };
enum class BannerPosition { Bottom, BottomLeft, BottomRight, Center, CenterLeft, CenterRight, Top, TopLeft, TopRight };
enum class BannerSize { Standard, Adaptive };

/// What the mediation reports about a shown advert.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    double revenueUsd = 0.0;
    std::string network;
    std::string creativeId;
    std::string dsp;
    std::string adUnit;
    std::string placement;
};

class AdMediation {
public:
    using Closed = std::function<void()>;
    using Completed = std::function<void(bool watched)>;
    using InfoHandler = std::function<void(const AdInfo&)>;

    virtual ~AdMediation() = default;

    /// Starts the mediation; safe to call many times.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    /// True when an advert of the (full-screen) format is loaded and can show now.
    virtual bool isReady(AdFormat format) const = 0;

    /// Shows an interstitial; closed runs once when it has closed. False when
    /// the mediation refused (nothing shown, closed never runs).
    virtual bool showInterstitial(Closed closed) = 0;
    /// Shows a rewarded advert; completed runs once with whether it was watched
    /// to the end. False when refused (completed never runs).
    virtual bool showRewarded(Completed completed) = 0;
    /// Shows an app-open advert; as showInterstitial.
    virtual bool showAppOpen(Closed closed) = 0;

    /// Shows the banner at a named position, or moves the one on screen there.
    virtual void showBanner(BannerPosition position, BannerSize size) = 0;
    /// A banner at a custom point in density-independent pixels.
    virtual void showBannerAt(float xDp, float yDp, BannerSize size) = 0;
    virtual void hideBanner() = 0;
    /// Opens the mediation's screen for reporting the advert last shown.
    virtual void openCreativeDebugger() = 0;

    /// @name Events
    ///@{
    /// Adds a revenue-paid handler (every format); returns an id for removeHandler.
    int addRevenueHandler(InfoHandler handler);
    /// Adds an advert-displayed handler (full-screen formats).
    int addDisplayedHandler(InfoHandler handler);
    void removeHandler(int id);
    ///@}

protected:
    void raiseRevenue(const AdInfo& info) const;
    void raiseDisplayed(const AdInfo& info) const;

private:
    std::map<int, InfoHandler> revenue_;
    std::map<int, InfoHandler> displayed_;
    int nextId_ = 1;
};

}  // namespace zup
