/*
 * Lets a test hold the advert engine still: adverts go either to a player that stores its
 * callbacks or to a simulated mediation fed from a queue. The fixture records what the engine
 * reports as shown or refused and as which slot, and moves time by hand. The advert state is
 * static, so it is cleared before and after each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "game/economy/AdsManager.h"
#include "game/economy/Iklan.h"
#include "game/economy/IklanConfig.h"
#include "game/economy/IklanStatistik.h"
#include "game/economy/IklanTombol.h"
#include "game/economy/PemutarIklan.h"
#include "game/economy/ZupSaklarIklan.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Time.h"
#include "platform/phone/MainQueue.h"

namespace zup::game::test {

using namespace zup::game::AturIklan;

/// A player that keeps each show's callback, so a test decides when (and whether) it closes.
class PemutarTahan : public IPemutarIklan {
public:
    bool siap = true;
    // Interstitial and app-open closes share this list, in the order shown; rewarded answers go to
    // ditonton. Calling an entry ends that advert, and calling it again plays a repeated or late
    // callback.
    std::vector<Tutup> tutup;
    std::vector<Ditonton> ditonton;
    int banner = 0, sembunyi = 0;
    AturanBannerScene bannerTerakhir;

    void Init() override {}
    bool InterstitialSiap() override { return siap; }
    void TampilInterstitial(Tutup t) override { tutup.push_back(std::move(t)); }
    bool RewardedSiap() override { return siap; }
    void TampilRewarded(Ditonton d) override { ditonton.push_back(std::move(d)); }
    bool AppOpenSiap() override { return siap; }
    void TampilAppOpen(Tutup t) override { tutup.push_back(std::move(t)); }
    void TampilBanner(const AturanBannerScene& a) override {
        ++banner;
        bannerTerakhir = a;
    }
    void SembunyiBanner() override { ++sembunyi; }
};

class IklanTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        resetIklan();
        Iklan::AturMediasi(&mediasi);
        Iklan::OnIklanTampil.add([this](JenisIklan j, std::string s) { tampil.push_back(std::string(namaJenis(j)) + " " + s); });
        Iklan::OnIklanDiblok.add([this](std::string s, std::string a) { diblok.push_back(s + ": " + a); });
        // Start well past the boot so the "recent" rules start clear.
        realNow = 1000.0;
    }
    // The engine is static and mediasi dies with the fixture, so its pointer is taken back here.
    // Sound and time scale are global too, and a test may end with an advert still open.
    void TearDown() override {
        resetIklan();
        Iklan::AturMediasi(nullptr);
        AudioEngine::shared().listener().setPaused(false);
        Time::setTimeScale(1.0f);
        EconomyTest::TearDown();
    }
    static void resetIklan() {
        Iklan::reset();
        IklanStatistik::reset();
        IklanJejak::reset();
        IklanPendapatanMediasi::reset();
        PengikatPenjaga::reset();
        ZupSaklarIklan::reset();
        AdsManager::instance = nullptr;
    }
    /// The engine on a player kept by the test.
    PemutarTahan& tahan() {
        auto p = std::make_unique<PemutarTahan>();
        PemutarTahan* raw = p.get();
        pemutarTahan = raw;
        // The shared_ptr keeps the lambda copyable although the player is move-only. The player
        // can be handed out once; a second call would return null.
        auto shared = std::make_shared<std::unique_ptr<PemutarTahan>>(std::move(p));
        Iklan::BuatPemutar = [shared]() -> std::unique_ptr<IPemutarIklan> { return std::move(*shared); };
        Iklan::PastikanBoot();
        Iklan::P();
        return *raw;
    }
    /// Real time moves on; the device clock with it.
    void lewat(double detik) {
        realNow += detik;
        clock->advance(TimeSpan::fromSeconds(detik));
    }
    /// Pumps the stand-in network's queue for that much real time, in frames.
    void pompa(double detik, double langkah = 0.1) {
        // The small tolerance stops rounding from adding a step: 0.2 s in steps of 0.1 pumps
        // twice.
        for (double t = 0; t < detik - 1e-9; t += langkah) {
            lewat(langkah);
            antrian.pump(langkah);
        }
    }

    MainQueue antrian;
    // Takes a reference to antrian, so it must stay declared after it.
    SimulatedAdMediation mediasi{antrian};
    PemutarTahan* pemutarTahan = nullptr;
    std::vector<std::string> tampil, diblok;
};

}  // namespace zup::game::test
