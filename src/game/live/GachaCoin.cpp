/*
 * Runs a prize wheel from two stored values, the spins left and the time of the last spin, both
 * read back from preferences whenever needed. Each frame the limit display is refreshed first and
 * the network state applied after it. A tap goes through SpinArrow, which either starts a spin or
 * shows an advert whose callback starts it. The prize is drawn before the arrow moves, but paid
 * only when the turn ends, from the angle the arrow stops at.
 */
#include "game/live/GachaCoin.h"

#include <algorithm>
#include <cmath>

#include "game/economy/Iklan.h"
#include "game/live/GachaRewardApplier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game::Gacha {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

constexpr const char* TEKS_LIMIT = "Limit Spin Terpenuhi, Silakan Coba Lagi Nanti";
constexpr const char* TEKS_OFFLINE = "Tidak ada koneksi internet. Silakan cek koneksi Anda untuk memulai SPIN lagi.";

void tampil(GameObject* go, bool on) {
    // Skips the call when the state already matches, since update comes through here every frame.
    if (go && go->activeSelf() != on) go->setActive(on);
}

template <class T>
void tampil(const Ref<T>& c, bool on) {
    if (T* p = c.get()) tampil(&p->gameObject(), on);
}

DateTime sekarang() { return Clock::current()->utcNow(); }

}  // namespace

// With no stored time, or one that can't be parsed, the answer is the present moment. Elapsed time
// is then zero, so a first run isn't taken for an expired limit.
DateTime GachaCoin::WaktuTerakhir() {
    const std::string teks = prefs().getString(KUNCI_WAKTU);
    if (!teks.empty())
        if (auto t = DateFormat::parse(teks, Culture::invariant(), DateZone::AssumeUniversal))
            return Clock::current()->toUniversal(*t);
    return sekarang();
}

void GachaCoin::Simpan() { prefs().save(); }

std::string GachaCoin::FormatSisa(int64_t detik) {
    detik = std::max<int64_t>(0, detik);
    char buf[32];
    // Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (long long)(detik / 3600), (long long)(detik / 60 % 60),
                  (long long)(detik % 60));
    return buf;
}

void GachaCoin::start() {
    rng_ = GachaAcak::Baru();
    CheckSpinReset();
    // Eight prizes give 45 degrees each; an empty list takes the full circle instead of dividing
    // by zero.
    anglePerSegment = coinRewards.empty() ? 360.0f : 360.0f / float(coinRewards.size());
    if (Button* b = spinButton.get()) {
        Ref<GachaCoin> diri = this;
        b->onClick().addListener([diri] {
            if (GachaCoin* c = diri.get()) c->SpinArrow();
        });
    }
    tampil(connectionImage, false);
    tampil(connectionText, false);
}

void GachaCoin::update() {
    UpdateLimitDisplay();
    CheckInternetConnection();
}

void GachaCoin::TeksHadiah(const std::string& teks) {
    if (Text* t = rewardText.get()) t->setText(teks);
}

void GachaCoin::CheckSpinReset() {
    // Refills the count but leaves the stored time alone, so the first update still sees an
    // expired window and restarts it through ResetSpinCount.
    if ((sekarang() - WaktuTerakhir()).totalSeconds() >= spinLimitDuration) {
        prefs().setInt(KUNCI_SISA, maxSpins);
        Simpan();
    }
}

void GachaCoin::ResetSpinCount() {
    prefs().setInt(KUNCI_SISA, maxSpins);
    prefs().setString(KUNCI_WAKTU, DateFormat::roundTrip(sekarang()));
    Simpan();
}

void GachaCoin::UpdateLimitDisplay() {
    const int32_t sisa = prefs().getInt(KUNCI_SISA, maxSpins);
    // Seconds until the refill, counted from the last spin: a spin 3000 seconds ago leaves 600,
    // shown as 00:10:00. Each spin rewrites the stored time and so restarts the full hour.
    const double remaining = ((WaktuTerakhir() + TimeSpan::fromSeconds(spinLimitDuration)) - sekarang()).totalSeconds();
    if (sisa == 0 && remaining > 0) {
        tampil(spinButton, false);
        tampil(rewardText, true);
        // The flag keeps this per-frame code from starting a new delay routine every frame.
        if (!isLimitDisplayed) {
            startRoutine(DelayLimitDisplay());
            isLimitDisplayed = true;
        }
        if (Text* t = limitText.get())
            t->setText("Limit Spin Terpenuhi, Silakan Coba Lagi Dalam " + FormatSisa(int64_t(std::floor(remaining))));
    } else if (remaining <= 0) {
        // Must come before hiding limitText, or a pending DelayLimitDisplay could show it again
        // after the refill.
        stopAllRoutines();
        isSpinning = false;
        tampil(limitText, false);
        tampil(spinButton, true);
        // Storing the current time makes remaining positive again, so this branch runs once per
        // window and not on every frame.
        ResetSpinCount();
        isLimitDisplayed = false;
    }
}

void GachaCoin::CheckInternetConnection() {
    const bool online = Device::networkReachability() != NetworkReachability::NotReachable;
    tampil(spinButton, online);
    tampil(rewardText, online);
    tampil(connectionText, !online);
    tampil(connectionImage, !online);
}

void GachaCoin::SpinArrow() {
    if (Device::networkReachability() == NetworkReachability::NotReachable) {
        tampil(spinButton, false);
        tampil(rewardText, false);
        if (Text* t = connectionText.get()) t->setText(TEKS_OFFLINE);
        tampil(connectionText, true);
        tampil(connectionImage, true);
        return;
    }
    tampil(spinButton, true);
    tampil(rewardText, true);
    tampil(connectionText, false);
    tampil(connectionImage, false);
    // A watched advert sets spinCount to 0 and starts a spin at once, which makes it 1. Two more
    // spins pass here before the count reaches 3 and the next advert is due.
    if (spinCount < SPIN_TANPA_IKLAN || hasWatchedAd) StartSpin();
    else ShowRewardedAdForSpin();
}

void GachaCoin::StartSpin() {
    if (isSpinning) return;
    const int32_t sisa = prefs().getInt(KUNCI_SISA, maxSpins);
    const double lewat = (sekarang() - WaktuTerakhir()).totalSeconds();
    if (sisa >= 1) {
        if (lewat >= spinLimitDuration) return TeksHadiah(TEKS_LIMIT);
        PerformSpin(sisa, true);
    } else if (sisa == 0) {
        if (lewat < spinLimitDuration) return TeksHadiah(TEKS_LIMIT);
        PerformSpin(maxSpins - 1, false);
    } else {
        return TeksHadiah(TEKS_LIMIT);
    }
    // Refused spins return above, so they neither count towards the next advert nor use up one
    // already watched.
    ++spinCount;
    hasWatchedAd = false;
}

void GachaCoin::PerformSpin(int32_t spinsLeft, bool hitung) {
    // Stores one less than the count passed in, 5 becoming 4. It is saved before the arrow moves,
    // so leaving mid-turn still costs the spin.
    if (hitung) prefs().setInt(KUNCI_SISA, spinsLeft - 1);
    prefs().setString(KUNCI_WAKTU, DateFormat::roundTrip(sekarang()));
    Simpan();
    isSpinning = true;
    const int32_t segmen = GetWeightedRandomSegment();
    segmenTerakhir_ = segmen;
    // The extra 1800 degrees are five full turns and vanish in the modulo: segment 3 of 45 degrees
    // aims at 1935, which ends at 135.
    startRoutine(Putar(anglePerSegment * float(segmen) + 1800.0f));
}

// Walks the running sum until it passes r. Weights 10, 30, 60 with r = 25 give sums 10 and 40, so
// index 1. If no sum passes r, segment 0 is taken. The index is later matched to coinRewards
// through the angle, so both lists need the same length and order.
int32_t GachaCoin::GetWeightedRandomSegment() {
    float total = 0;
    for (float w : rewardWeights) total += w;
    if (!rng_) rng_ = GachaAcak::Baru();
    const float r = rng_->RangeInklusif(total);
    float jumlah = 0;
    for (size_t k = 0; k < rewardWeights.size(); ++k) {
        jumlah += rewardWeights[k];
        if (r < jumlah) return int32_t(k);
    }
    return 0;
}

Routine GachaCoin::Putar(float target) {
    Transform* t = arrow.get();
    const float awal = t ? t->localEulerAngles().z : 0.0f;
    float lewat = 0;
    const float lama = spinDuration;
    while (lewat < lama) {
        lewat += Time::deltaTime();
        const float k = lama > 0 ? std::clamp(lewat / lama, 0.0f, 1.0f) : 1.0f;
        // The arrow is fetched anew each frame because it may disappear while the routine waits.
        if (Transform* a = arrow.get()) a->setLocalEulerAngles({0, 0, std::fmod(awal + k * (target - awal), 360.0f)});
        co_await nextFrame();
    }
    const float akhir = std::fmod(target, 360.0f);
    if (Transform* a = arrow.get()) a->setLocalEulerAngles({0, 0, akhir});
    CalculateReward(akhir);
    isSpinning = false;
}

void GachaCoin::CalculateReward(float finalAngle) {
    if (coinRewards.empty() || !(anglePerSegment > 0)) {
        isSpinning = false;
        return;
    }
    const auto n = int64_t(coinRewards.size());
    // Half a segment is added because prizes are centred on multiples of the segment angle. 135
    // gives 157.5 / 45 = 3.5, index 3, and a small rounding error in the angle doesn't change it.
    // 350 gives 8, which wraps to 0.
    int64_t i = int64_t(std::floor((finalAngle + anglePerSegment / 2) / anglePerSegment)) % n;
    if (i < 0) i += n;
    const int32_t hadiah = coinRewards[size_t(i)];
    GachaRewardApplier::AddMoneyCompat(hadiah);
    TeksHadiah("Selamat Dapat " + std::to_string(hadiah) + " Coin");
}

void GachaCoin::ShowRewardedAdForSpin() {
    currentRewardType = RewardType::SpinReward;
    // Text and button first: the advert engine may answer at once.
    TeksHadiah("Menampilkan iklan...");
    // Stays disabled until RewardedVideoComplete, which turns it back on whether or not the advert
    // was watched.
    if (Button* b = spinButton.get()) b->setInteractable(false);
    Ref<GachaCoin> diri = this;
    AturIklan::Iklan::TampilRewarded(SLOT_IKLAN, [diri](bool ditonton) {
        if (GachaCoin* c = diri.get()) c->RewardedVideoComplete(ditonton);
    });
}

void GachaCoin::RewardedVideoComplete(bool watched) {
    if (Button* b = spinButton.get()) b->setInteractable(true);
    if (watched) {
        if (currentRewardType != RewardType::SpinReward) return;
        hasWatchedAd = true;
        spinCount = 0;
        TeksHadiah("Iklan selesai! Spin kembali tersedia.");
        StartSpin();
        return;
    }
    TeksHadiah("Iklan tidak selesai. Spin belum tersedia.");
    startRoutine(ShowTemporaryMessage("Tonton iklan sampai selesai untuk mendapatkan spin!", 2.0f));
}

Routine GachaCoin::DelayLimitDisplay() {
    co_await waitSeconds(2.0f);
    tampil(limitText, true);
}

// Takes the text by value, since a reference to the caller's temporary would dangle after the
// wait.
Routine GachaCoin::ShowTemporaryMessage(std::string teks, float detik) {
    TeksHadiah(teks);
    co_await waitSeconds(detik);
    if (!isSpinning) TeksHadiah("Klik Spin untuk memutar!");
}

}  // namespace zup::game::Gacha
