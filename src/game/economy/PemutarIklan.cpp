/*
 * Forwards show requests either to the advert mediation or to a simulation that only logs. The
 * mediation player initialises lazily: readiness checks and shows call Init first, so callers need
 * no separate set-up step. A callback can run before the show call returns, on a refusal or in the
 * simulation, so callers must have their own state ready beforehand.
 */
#include "game/economy/PemutarIklan.h"

#include "game/economy/Iklan.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace zup::game::AturIklan {
namespace {
// Shared by all PemutarMediasi objects: the first Init call sets it and later ones return at once
// until ResetStatic.
bool sudahInit = false;
}

PemutarMediasi::PemutarMediasi() : mediasi_(Iklan::Mediasi()) {}

void PemutarMediasi::ResetStatic() { sudahInit = false; }

void PemutarMediasi::Init() {
    if (sudahInit) return;
    // Set before initialize(), so a call that comes back into Init during initialisation does not
    // start a second one.
    sudahInit = true;
    mediasi_.initialize();
}

bool PemutarMediasi::InterstitialSiap() {
    Init();
    return mediasi_.isReady(AdFormat::Interstitial);
}

bool PemutarMediasi::RewardedSiap() {
    Init();
    return mediasi_.isReady(AdFormat::Rewarded);
}

bool PemutarMediasi::AppOpenSiap() {
    Init();
    return mediasi_.isReady(AdFormat::AppOpen);
}

// A refused show never calls back on its own: answer at once so the advert
// state closes and a rewarded caller hears "not watched".
void PemutarMediasi::TampilInterstitial(Tutup selesai) {
    Init();
    // The callback is passed without std::move because the refusal branch still needs it. When the
    // show is accepted, calling it is left to the mediation.
    if (!mediasi_.showInterstitial(selesai) && selesai) selesai();
}

void PemutarMediasi::TampilRewarded(Ditonton selesai) {
    Init();
    if (!mediasi_.showRewarded(selesai) && selesai) selesai(false);
}

void PemutarMediasi::TampilAppOpen(Tutup selesai) {
    Init();
    if (!mediasi_.showAppOpen(selesai) && selesai) selesai();
}

void PemutarMediasi::TampilBanner(const AturanBannerScene& aturan) {
    Init();
    // Size and position are independent: adaptif picks the size for whichever position the switch
    // selects.
    const BannerSize ukuran = aturan.adaptif ? BannerSize::Adaptive : BannerSize::Standard;
    switch (aturan.posisi) {
        case BannerPosisi::Atas: mediasi_.showBanner(BannerPosition::Top, ukuran); break;
        case BannerPosisi::KiriAtas: mediasi_.showBanner(BannerPosition::TopLeft, ukuran); break;
        case BannerPosisi::KananAtas: mediasi_.showBanner(BannerPosition::TopRight, ukuran); break;
        case BannerPosisi::KiriBawah: mediasi_.showBanner(BannerPosition::BottomLeft, ukuran); break;
        case BannerPosisi::KananBawah: mediasi_.showBanner(BannerPosition::BottomRight, ukuran); break;
        case BannerPosisi::Tengah: mediasi_.showBanner(BannerPosition::Center, ukuran); break;
        case BannerPosisi::TengahKiri: mediasi_.showBanner(BannerPosition::CenterLeft, ukuran); break;
        case BannerPosisi::TengahKanan: mediasi_.showBanner(BannerPosition::CenterRight, ukuran); break;
        // The one position given by coordinates instead of a named place on the screen.
        case BannerPosisi::Custom:
            mediasi_.showBannerAt(float(aturan.posisiCustomDp.x), float(aturan.posisiCustomDp.y), ukuran);
            break;
        // A position without a case of its own ends up at the bottom.
        default: mediasi_.showBanner(BannerPosition::Bottom, ukuran); break;
    }
}

void PemutarMediasi::SembunyiBanner() {
    // Does not call Init: hiding a banner is no reason to start the mediation, and before
    // initialisation this player has shown none.
    if (sudahInit) mediasi_.hideBanner();
}

void PemutarSimulasi::TampilInterstitial(Tutup selesai) {
    Iklan::LogDebugMentah("<color=#ffb347>[AturIklan] (SIMULASI) ▶ Interstitial tampil</color>");
    if (selesai) selesai();
}

void PemutarSimulasi::TampilRewarded(Ditonton selesai) {
    Iklan::LogDebugMentah("<color=#7fd67f>[AturIklan] (SIMULASI) ▶ Rewarded ditonton sampai selesai</color>");
    // Reports a full watch each time, so the "not watched" path is not reached through this
    // player.
    if (selesai) selesai(true);
}

void PemutarSimulasi::TampilAppOpen(Tutup selesai) {
    Iklan::LogDebugMentah("<color=#8ab4ff>[AturIklan] (SIMULASI) ▶ App Open tampil</color>");
    if (selesai) selesai();
}

// A banner has no callback; the log line is the whole effect.
void PemutarSimulasi::TampilBanner(const AturanBannerScene& aturan) {
    Iklan::LogDebugMentah("[AturIklan] (SIMULASI) Banner tampil: " + aturan.Kunci());
}

}  // namespace zup::game::AturIklan
