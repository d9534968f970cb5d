#pragma once
// Runs the three kinds of pull on a banner (one, several, the free one after a
// cool-down): charges the coins, draws through GachaEngine with the pity
// counter, pays through GachaRewardApplier, credits luck tokens and announces
// the finished pull. One object "GachaService" in the lobby.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/live/GachaAcak.h"
#include "game/live/GachaBannerData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/text/TimeSpan.h"

namespace zup::game::Gacha {

struct GachaPullResult {
    bool success = false;
    std::string errorMessage;
    std::shared_ptr<GachaRewardEntry> entry;
    bool isNewItem = false;
    int64_t coinCompensation = 0;
    bool wasPityTriggered = false;
    bool wasFreeDailyPull = false;

    static GachaPullResult Failed(std::string error);
    static GachaPullResult Success(std::shared_ptr<GachaRewardEntry> entry, bool isNew, int64_t coinComp, bool pityTriggered,
                                   bool freeDaily);
};

class GachaService : public Behaviour {
public:
    static constexpr const char* NAMA_OBJEK = "GachaService";
    static inline Ref<GachaService> Instance;
    /// Raised after every pull that ran to its draw, while the pull still counts as running.
    static inline Event<const GachaBannerData*> OnPullCompleted;

    void awake() override;
    void onDestroy() override;

    GachaPullResult TryPullSingle(const GachaBannerData* banner);
    /// count results on success, one failed result otherwise; exactly 10 costs costPer10Pull.
    std::vector<GachaPullResult> TryPullMulti(const GachaBannerData* banner, int32_t count);
    GachaPullResult TryPullFreeDaily(const GachaBannerData* banner);

    static int32_t GetPityCount(const GachaBannerData* banner);
    static int32_t GetTotalPulls(const GachaBannerData* banner);
    static bool IsFreeDailyAvailable(const GachaBannerData* banner);
    static TimeSpan GetTimeUntilNextFreeDaily(const GachaBannerData* banner);
    /// "{0}j {1}m", "{0}m {1}d" or "{0}d".
    static std::string FormatDuration(TimeSpan d);

    /// Developer tools; no game code calls them.
    void ResetPity(const GachaBannerData* banner);
    void DebugResetPity();

    bool IsProcessing() const { return _isProcessing; }
    /// The banners of the content folder, read once per run (the cloud save asks for their ids).
    static const std::vector<std::shared_ptr<GachaBannerData>>& Banners();
    static void reset();

private:
    GachaPullResult Tarik(const GachaBannerData& banner);
    void MajukanPity(const GachaBannerData& banner, const GachaRewardEntry& winner, bool triggered);
    static void TambahPull(const GachaBannerData& banner);
    /// Clears the running mark on every way out of a pull.
    struct Penjaga {
        bool& mark;
        ~Penjaga() { mark = false; }
    };

    std::optional<GachaAcak> _rng;
    bool _isProcessing = false;
    static inline std::optional<std::vector<std::shared_ptr<GachaBannerData>>> banners_;
};

}  // namespace zup::game::Gacha
