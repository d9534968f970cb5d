/*
 * Runs gacha pulls from payment to result. The paid calls check the balance, mark the banner as in
 * progress, take the price and then let Tarik draw and pay each reward; the free daily pull
 * replaces the price with a cooldown. Pity, pull totals and the last free claim live in the
 * preference store under keys the banner supplies, so they outlast the service object. Only one
 * pull runs at a time, held by _isProcessing, and OnPullCompleted is raised once per call, after
 * the counters are written.
 */
#include "game/live/GachaService.h"

#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/live/GachaEngine.h"
#include "game/live/GachaRewardApplier.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game::Gacha {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

constexpr const char* TUNGGU = "Tunggu putaran sebelumnya selesai";

std::string saldoKurang(int64_t biaya) { return TextFormat::format("Saldo kurang! Butuh {0:N0} coin", biaya); }

// The price of several pulls, held at the largest amount instead of wrapping into a small one.
int64_t kali(int64_t satu, int32_t jumlah) {
    // Dividing first avoids the overflow itself: at 4,000,000,000,000,000,000 a pull the quotient
    // is 2, so 3 pulls give INT64_MAX, a price the balance check then measures against.
    if (satu > 0 && jumlah > INT64_MAX / satu) return INT64_MAX;
    return satu * jumlah;
}

std::optional<DateTime> klaimTerakhir(const GachaBannerData& b) {
    const std::string teks = prefs().getString(b.LastFreeClaimKey());
    if (teks.empty()) return std::nullopt;
    auto t = DateFormat::parse(teks, Culture::invariant(), DateZone::AssumeUniversal);
    // An unreadable stored time counts as no claim at all, which makes the free pull available.
    if (!t) return std::nullopt;
    return Clock::current()->toUniversal(*t);
}

}  // namespace

GachaPullResult GachaPullResult::Failed(std::string error) {
    GachaPullResult r;
    r.errorMessage = std::move(error);
    return r;
}

GachaPullResult GachaPullResult::Success(std::shared_ptr<GachaRewardEntry> entry, bool isNew, int64_t coinComp,
                                         bool pityTriggered, bool freeDaily) {
    GachaPullResult r;
    r.success = true;
    r.entry = std::move(entry);
    r.isNewItem = isNew;
    r.coinCompensation = coinComp;
    r.wasPityTriggered = pityTriggered;
    r.wasFreeDailyPull = freeDaily;
    return r;
}

void GachaService::awake() {
    // A duplicate destroys its own object and returns before taking Instance, so it never gets a
    // generator.
    if (GachaService* lain = Instance.get(); lain && lain != this && !lain->isDestroyPending()) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    _rng = GachaAcak::Baru();
    Log::info("[GACHA-SERVICE] Initialized");
}

void GachaService::onDestroy() {
    // A duplicate that is being destroyed must not clear the instance that is still in use.
    if (Instance.get() == this) Instance = nullptr;
}

GachaPullResult GachaService::TryPullSingle(const GachaBannerData* banner) {
    if (!banner) return GachaPullResult::Failed("Banner null");
    if (_isProcessing) return GachaPullResult::Failed(TUNGGU);
    const int64_t biaya = EkonomiRebase::BiayaGacha(banner->costPerPull);
    // Checked before anything is written, so a balance that is too low leaves no trace in the
    // store.
    if (GachaRewardApplier::GetMoneyCompat() < biaya) return GachaPullResult::Failed(saldoKurang(biaya));
    _isProcessing = true;
    // No return below resets _isProcessing by hand; that is left to jaga, which therefore has to
    // stay in scope to the end.
    Penjaga jaga{_isProcessing};
    // Set before the price is taken and cleared after the reward and counters are written, so a 1
    // found later means a pull did not reach its end.
    prefs().setInt(banner->InProgressKey(), 1);
    ZupSimpanPrefs::Minta();
    // Can still refuse after the balance check, for instance when there is no EconomyManager and
    // BolehLanjut says no. The mark is taken back because nothing was charged.
    if (!GachaRewardApplier::TrySpendMoneyCompat(biaya)) {
        prefs().setInt(banner->InProgressKey(), 0);
        ZupSimpanPrefs::Minta();
        return GachaPullResult::Failed("Gagal potong saldo");
    }
    GachaPullResult hasil = Tarik(*banner);
    TambahPull(*banner);
    prefs().setInt(banner->InProgressKey(), 0);
    ZupSimpanPrefs::Minta();
    // _isProcessing is still set here, so a listener that starts another pull at once gets the
    // TUNGGU failure.
    OnPullCompleted.raise(banner);
    return hasil;
}

std::vector<GachaPullResult> GachaService::TryPullMulti(const GachaBannerData* banner, int32_t count) {
    if (!banner) return {GachaPullResult::Failed("Banner null")};
    if (count < 1) return {GachaPullResult::Failed("Count harus > 0")};
    if (_isProcessing) return {GachaPullResult::Failed(TUNGGU)};
    // Exactly 10 pulls use the banner's own bundle price; other counts multiply the converted
    // single price, so 9 pulls cost nine times one.
    const int64_t biaya = count == 10 ? EkonomiRebase::BiayaGacha(banner->costPer10Pull)
                                      : kali(EkonomiRebase::BiayaGacha(banner->costPerPull), count);
    if (GachaRewardApplier::GetMoneyCompat() < biaya) return {GachaPullResult::Failed(saldoKurang(biaya))};
    _isProcessing = true;
    Penjaga jaga{_isProcessing};
    prefs().setInt(banner->InProgressKey(), 1);
    ZupSimpanPrefs::Minta();
    if (!GachaRewardApplier::TrySpendMoneyCompat(biaya)) {
        prefs().setInt(banner->InProgressKey(), 0);
        ZupSimpanPrefs::Minta();
        return {GachaPullResult::Failed("Gagal potong saldo")};
    }
    std::vector<GachaPullResult> hasil;
    hasil.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        // The pulls run one after another on stored state: each sees the pity count and the
        // ownership left by the one before, so pity can trigger in the middle of a batch and an
        // item won early can be a duplicate later.
        hasil.push_back(Tarik(*banner));
        TambahPull(*banner);
    }
    prefs().setInt(banner->InProgressKey(), 0);
    ZupSimpanPrefs::Minta();
    OnPullCompleted.raise(banner);
    return hasil;
}

GachaPullResult GachaService::TryPullFreeDaily(const GachaBannerData* banner) {
    if (!banner) return GachaPullResult::Failed("Banner null");
    if (!banner->enableFreeDailyPull) return GachaPullResult::Failed("Banner ini ga ada putar gratis");
    // Tested before _isProcessing, so during a cooldown the player is told the waiting time even
    // while another pull runs.
    if (!IsFreeDailyAvailable(banner))
        return GachaPullResult::Failed("Putar gratis tersedia dalam " + FormatDuration(GetTimeUntilNextFreeDaily(banner)));
    if (_isProcessing) return GachaPullResult::Failed(TUNGGU);
    _isProcessing = true;
    Penjaga jaga{_isProcessing};
    prefs().setInt(banner->InProgressKey(), 1);
    GachaPullResult hasil = Tarik(*banner);
    TambahPull(*banner);
    // Stored as UTC in round-trip form, which klaimTerakhir reads back with the invariant culture;
    // a change of the device's time zone or language does not shift the cooldown.
    prefs().setString(banner->LastFreeClaimKey(), DateFormat::roundTrip(Clock::current()->utcNow()));
    prefs().setInt(banner->InProgressKey(), 0);
    ZupSimpanPrefs::Minta();
    OnPullCompleted.raise(banner);
    // Tarik does not know who called it and reports false, so the free pull is marked here.
    hasil.wasFreeDailyPull = true;
    return hasil;
}

// Draws and pays one reward; the price or cooldown is the caller's matter. The pity count is read
// for the roll and only then advanced, so this pull is judged by the pulls before it.
GachaPullResult GachaService::Tarik(const GachaBannerData& banner) {
    GachaPool pool = GachaEngine::FilterOwnedFlags(banner.rewardPool);
    if (pool.empty()) {
        Log::warning("[GACHA-SERVICE] Pool kosong setelah filter — fallback ke coin Mythic");
        auto cadangan = std::make_shared<GachaRewardEntry>();
        cadangan->entryID = "fallback_coin";
        cadangan->displayName = "Bonus Coin (Koleksi Lengkap)";
        cadangan->type = GachaRewardType::Coin;
        cadangan->rarity = GachaRarity::Mythic;
        cadangan->rate = 100;
        // koinSkalaBaru stays off, so JumlahKoin converts this amount through KoinBannerGacha
        // before it is paid.
        cadangan->coinAmount = banner.duplicateCoinMythic;
        int64_t nol = 0;
        GachaRewardApplier::Apply(cadangan.get(), &banner, nol);
        // Returns before MajukanPity and the tokens, so the fallback neither moves the pity
        // counter nor earns tokens.
        return GachaPullResult::Success(std::move(cadangan), true, 0, false, false);
    }
    bool triggered = false;
    std::shared_ptr<GachaRewardEntry> winner;
    GachaAcak* rng = _rng ? &*_rng : nullptr;
    if (banner.enablePity)
        winner = GachaEngine::RollWithPity(pool, GetPityCount(&banner), banner.pityThreshold, banner.guaranteedRarity, rng,
                                           triggered);
    else
        winner = GachaEngine::Roll(pool, rng);
    if (!winner) return GachaPullResult::Failed("Roll gagal — pool invalid");
    int64_t kompensasi = 0;
    const bool baru = GachaRewardApplier::Apply(winner.get(), &banner, kompensasi);
    MajukanPity(banner, *winner, triggered);
    if (TokenManager* t = TokenManager::Instance.get()) {
        // Bonuses add up: with 1 token per pull, 5 for a Mythic and 2 for pity, a Mythic won by
        // pity gives 8. The sum is kept in 64 bits and capped before the narrowing cast.
        int64_t jumlah = banner.tokensPerPull;
        if (winner->rarity == GachaRarity::Mythic) jumlah += banner.mythicBonusToken;
        if (triggered) jumlah += banner.pityBonusToken;
        if (jumlah > 0) t->AddTokens(int32_t(std::min<int64_t>(jumlah, INT32_MAX)), false);
    }
    return GachaPullResult::Success(std::move(winner), baru, kompensasi, triggered, false);
}

void GachaService::MajukanPity(const GachaBannerData& banner, const GachaRewardEntry& winner, bool triggered) {
    if (!banner.enablePity) {
        Log::error("[GACHA-PITY] Pity banner '" + banner.bannerID + "' mati, counter tidak naik");
        return;
    }
    const int32_t kini = prefs().getInt(banner.PityKey(), 0);
    Log::info("[GACHA-PITY] " + banner.PityKey() + " = " + std::to_string(kini) + " (dapet " + NamaRarity(winner.rarity) +
              ", garansi " + NamaRarity(banner.guaranteedRarity) + ")");
    // With Epic (2) guaranteed, a Legendary (3) resets the counter even when it came by luck,
    // while a Rare (1) takes it from 4 to 5. A triggered pity resets it whatever the winner's
    // rarity.
    if (int32_t(winner.rarity) >= int32_t(banner.guaranteedRarity) || triggered) {
        prefs().setInt(banner.PityKey(), 0);
        Log::info(TextFormat::format("[GACHA-PITY] RESET ke 0 (dapet rarity {0})", NamaRarity(winner.rarity)));
    } else {
        // Stays at the largest value, since adding 1 there would overflow.
        const int32_t naik = kini == INT32_MAX ? kini : kini + 1;
        prefs().setInt(banner.PityKey(), naik);
        Log::info(TextFormat::format("[GACHA-PITY] NAIK: {0} → {1}", kini, naik));
    }
    ZupSimpanPrefs::Minta();
}

void GachaService::TambahPull(const GachaBannerData& banner) {
    const int32_t n = prefs().getInt(banner.TotalPullsKey(), 0);
    // Writes the total without asking for a save; the pull methods do that once when they finish.
    prefs().setInt(banner.TotalPullsKey(), n == INT32_MAX ? n : n + 1);
}

int32_t GachaService::GetPityCount(const GachaBannerData* banner) {
    return banner ? prefs().getInt(banner->PityKey(), 0) : 0;
}

int32_t GachaService::GetTotalPulls(const GachaBannerData* banner) {
    return banner ? prefs().getInt(banner->TotalPullsKey(), 0) : 0;
}

bool GachaService::IsFreeDailyAvailable(const GachaBannerData* banner) {
    if (!banner || !banner->enableFreeDailyPull) return false;
    const auto klaim = klaimTerakhir(*banner);
    if (!klaim) return true;
    // With a cooldown of 24 hours, 23.5 hours since the claim is too early and exactly 24 is
    // enough.
    return (Clock::current()->utcNow() - *klaim).totalHours() >= double(banner->freeDailyCooldownHours);
}

TimeSpan GachaService::GetTimeUntilNextFreeDaily(const GachaBannerData* banner) {
    if (!banner || !banner->enableFreeDailyPull) return TimeSpan::zero();
    const auto klaim = klaimTerakhir(*banner);
    if (!klaim) return TimeSpan::zero();
    const TimeSpan sisa = TimeSpan::fromHours(banner->freeDailyCooldownHours) - (Clock::current()->utcNow() - *klaim);
    // An elapsed cooldown gives a negative rest, shown as zero: 24 hours less 30 is -6, while 24
    // less 20 leaves 4.
    return sisa.ticks() < 0 ? TimeSpan::zero() : sisa;
}

// Shows the two largest units and cuts off the rest: 26 hours, 5 minutes and 40 seconds give "26j
// 5m", 5 minutes and 40 seconds "5m 40d", and 40 seconds "40d". The hours are a total, so they run
// past 24.
std::string GachaService::FormatDuration(TimeSpan d) {
    const auto jam = int64_t(d.totalHours());
    if (jam >= 1) return TextFormat::format("{0}j {1}m", jam, d.minutes());
    const auto menit = int64_t(d.totalMinutes());
    if (menit >= 1) return TextFormat::format("{0}m {1}d", menit, d.seconds());
    return TextFormat::format("{0}d", d.seconds());
}

void GachaService::ResetPity(const GachaBannerData* banner) {
    if (!banner) return;
    prefs().setInt(banner->PityKey(), 0);
    ZupSimpanPrefs::Minta();
    Log::info("[GACHA-DEBUG] Pity '" + banner->bannerID + "' direset ke 0");
}

void GachaService::DebugResetPity() { Log::info("[GACHA-DEBUG] Use code GachaService.Instance.ResetPity(banner) instead"); }

const std::vector<std::shared_ptr<GachaBannerData>>& GachaService::Banners() {
    // Loaded on the first call and kept. reset drops the list, so a reference returned earlier
    // must not be used after it.
    if (!banners_) banners_ = GachaBannerData::MuatSemua();
    return *banners_;
}

void GachaService::reset() {
    Instance = nullptr;
    banners_.reset();
}

}  // namespace zup::game::Gacha
