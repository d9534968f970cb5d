// The coin wheel as the lobby builds it: the stored allowance and its refill,
// the weighted segments and where the arrow stops, the prize, the connection
// notice and the advert gate after the third spin.
#include "GachaFixture.h"

#include <cmath>
#include <map>

#include "game/economy/Iklan.h"
#include "game/economy/PemutarIklan.h"
#include "game/live/GachaCoin.h"
#include "game/live/LobiGacha.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using AturIklan::IPemutarIklan;

// Keeps each rewarded show's answer, so a test closes it watched or not.
class PemutarUji : public IPemutarIklan {
public:
    // Points at the fixture's list, which this player does not own. The answers therefore stay
    // within the test's reach after the player has been handed over to Iklan.
    std::vector<Ditonton>* tunggu;
    explicit PemutarUji(std::vector<Ditonton>* t) : tunggu(t) {}
    void Init() override {}
    bool InterstitialSiap() override { return false; }
    void TampilInterstitial(Tutup) override {}
    bool RewardedSiap() override { return true; }
    // The callback is stored and not called, so the wheel stays in its waiting state until the
    // test answers with true for watched or false for not.
    void TampilRewarded(Ditonton d) override { tunggu->push_back(std::move(d)); }
    bool AppOpenSiap() override { return false; }
    void TampilAppOpen(Tutup) override {}
    void TampilBanner(const AturIklan::AturanBannerScene&) override {}
    void SembunyiBanner() override {}
};

class RodaTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        AturIklan::Iklan::reset();
        AturIklan::Iklan::BuatPemutar = [this] { return std::make_unique<PemutarUji>(&iklan); };
        Device::reset();
        FrameLoop::setRealClockFollowsFrames(true);
    }
    void TearDown() override {
        AturIklan::Iklan::reset();
        // The factory lambda holds this fixture's address, so it must not outlive the test.
        AturIklan::Iklan::BuatPemutar = nullptr;
        Device::reset();
        FrameLoop::setRealClockFollowsFrames(false);
        GachaTest::TearDown();
    }
    GachaCoin& buka() {
        roda = BangunLobiGacha().roda;
        GameObject::find("SpinKoinLobi/Btn_SPIN KOIN")->getComponent<Button>()->onClick().invoke();
        jalan(0.1f);
        return *roda;
    }
    // Two clocks move together in 20 ms steps: the test clock, which the hourly allowance is
    // measured on, and the frames, which turn the wheel. Advancing the test clock alone, as some
    // tests do, skips time without playing any frames.
    void jalan(float detik) {
        const int n = int(std::lround(detik / 0.02f));
        for (int i = 0; i < n; ++i) {
            clock->advance(TimeSpan::fromMilliseconds(20));
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    void tekan() { roda->spinButton->onClick().invoke(); }
    /// One press and the whole turn.
    void putar() {
        // The 3.2 s outlast a turn, so the prize has been paid on return. This holds only if the
        // press really spins: when an advert is due, the press merely asks for it.
        tekan();
        jalan(3.2f);
    }
    std::string hadiahTeks() const { return roda->rewardText->text(); }
    bool tampil(const char* jalur) const {
        GameObject* go = GameObject::find(std::string("SpinKoinLobi/PanelSpin/") + jalur);
        // A hidden parent makes the object count as not shown, and so does a path that finds
        // nothing.
        return go && go->activeInHierarchy();
    }
    void jaringan(NetworkReachability n) {
        // The current settings are copied first so that only the network changes.
        DeviceSettings d = Device::settings();
        d.network = n;
        Device::setSettings(d);
    }

    GachaCoin* roda = nullptr;
    std::vector<IPemutarIklan::Ditonton> iklan;
};

TEST_F(RodaTest, TheFifthSpinUsesUpTheHourAndTheWheelRefillsWhenItEnds) {
    GachaCoin& r = buka();
    EXPECT_EQ(hadiahTeks(), "Klik Spin untuk memutar!");
    // Of the five stored spins, three need no advert. The fourth press opens the gate, and the
    // fifth spin runs on the same watched advert.
    for (int i = 0; i < 3; ++i) putar();
    // The fourth press of the visit wants an advert; watched, it spins.
    tekan();
    ASSERT_EQ(iklan.size(), 1u);
    EXPECT_EQ(hadiahTeks(), "Menampilkan iklan...");
    EXPECT_FALSE(r.spinButton->isInteractable());
    // The answer itself starts the spin; no second press is needed.
    iklan[0](true);
    EXPECT_TRUE(r.isSpinning);
    EXPECT_TRUE(r.spinButton->isInteractable());
    jalan(3.2f);
    // The fifth: the allowance is used up as it starts, the countdown follows 2 s later.
    tekan();
    EXPECT_EQ(prefs().getInt("SpinsLeft", -1), 0);
    EXPECT_EQ(iklan.size(), 1u) << "one advert gives up to three spins";
    // The checks at 1.9 s and 2.1 s enclose the 2 s delay. The next 1.2 s bring the total to 3.3
    // s, enough for the turn to end.
    jalan(1.9f);
    EXPECT_FALSE(tampil("TeksLimit")) << "the countdown waits 2 s";
    EXPECT_TRUE(tampil("BtnSpin")) << "online the button stays";
    jalan(0.2f);
    ASSERT_TRUE(tampil("TeksLimit"));
    jalan(1.2f);
    EXPECT_FALSE(r.isSpinning);
    const std::string limit = r.limitText->text();
    // The last digit is left open because the hour runs from the fifth press: 3.3 s later about 59
    // minutes 56 seconds remain, and a frame more or less must not fail the test.
    EXPECT_EQ(limit.rfind("Limit Spin Terpenuhi, Silakan Coba Lagi Dalam 00:59:5", 0), 0u) << limit;
    // A press now only says the limit.
    tekan();
    EXPECT_FALSE(r.isSpinning);
    EXPECT_EQ(hadiahTeks(), "Limit Spin Terpenuhi, Silakan Coba Lagi Nanti");
    clock->advance(TimeSpan::fromSeconds(3596.1));  // half a second of the hour left
    // About half a second remains after these frames. The countdown drops the fraction and shows
    // zero, while the refill still waits for the hour to end.
    jalan(0.1f);
    EXPECT_EQ(r.limitText->text(), "Limit Spin Terpenuhi, Silakan Coba Lagi Dalam 00:00:00");
    jalan(2.0f);
    EXPECT_EQ(prefs().getInt("SpinsLeft"), 5);
    EXPECT_FALSE(tampil("TeksLimit"));
    EXPECT_FALSE(r.isLimitDisplayed);
}

TEST_F(RodaTest, AnHourWithoutSpinsRefillsWhatWasLeft) {
    buka();
    for (int i = 0; i < 3; ++i) putar();
    // Setting the flag by hand passes the advert gate without a show, so the fourth spin runs and
    // leaves one of five.
    roda->hasWatchedAd = true;
    putar();
    EXPECT_EQ(prefs().getInt("SpinsLeft"), 1);
    const std::string waktu = prefs().getString("LastSpinTime");
    // The trailing Z marks the stored time as UTC, although the test clock's local time is seven
    // hours ahead.
    EXPECT_EQ(waktu.back(), 'Z') << waktu;
    clock->advance(TimeSpan::fromHours(1));
    jalan(0.1f);
    EXPECT_EQ(prefs().getInt("SpinsLeft"), 5);
    EXPECT_NE(prefs().getString("LastSpinTime"), waktu) << "the refill restarts the hour";
}

TEST_F(RodaTest, EachSpinStopsOnItsChosenSegmentAndPaysItsPrize) {
    GachaCoin& r = buka();
    // Equal weights on the first and last segments, with zeros between, should give about 20 hits
    // each in 40 spins. The bound of more than 10 leaves room for chance.
    r.rewardWeights = {1, 0, 0, 0, 0, 0, 0, 1};
    std::map<int, int> kali;
    int64_t dibayar = 0;
    for (int i = 0; i < 40; ++i) {
        // Forty spins would run out of both the allowance and the advert's share, so both are
        // renewed before each one.
        prefs().setInt("SpinsLeft", 5);
        r.hasWatchedAd = true;
        const int64_t sebelum = ZupWallet::GetKoin();
        putar();
        ASSERT_FALSE(r.isSpinning);
        const int seg = r.SegmenTerakhir();
        ++kali[seg];
        // The arrow rests on the segment's centre, whatever angle it started from.
        const float z = r.arrow->localEulerAngles().z;
        // The remainder gives the signed distance to the nearest whole turn, so equivalent angles
        // pass alike: segment 7 sits at 315 degrees, and both 315 and -45 give 0.
        EXPECT_NEAR(std::remainder(z - 45.0f * float(seg), 360.0f), 0.0f, 0.01f) << i;
        EXPECT_EQ(ZupWallet::GetKoin() - sebelum, r.coinRewards[size_t(seg)]) << i;
        EXPECT_EQ(hadiahTeks(), "Selamat Dapat " + std::to_string(r.coinRewards[size_t(seg)]) + " Coin");
        dibayar += r.coinRewards[size_t(seg)];
    }
    EXPECT_EQ(kali.size(), 2u);
    EXPECT_GT(kali[0], 10);
    EXPECT_GT(kali[7], 10);
    EXPECT_EQ(ZupWallet::GetKoin(), dibayar);
    // The prize comes from the resting angle.
    const std::pair<float, int> sudut[] = {{0, 0}, {22.4f, 0}, {22.6f, 1}, {350, 0}, {337.4f, 7}, {180, 4}};
    // Segments are 45 degrees wide and centred on their multiples, so the first border lies at
    // 22.5: 22.4 still pays segment 0 and 22.6 pays segment 1. At 350 the nearest centre is 360,
    // which wraps round to segment 0, while 337.4 falls just short of that border and pays segment
    // 7.
    for (auto [a, seg] : sudut) {
        r.CalculateReward(a);
        EXPECT_EQ(hadiahTeks(), "Selamat Dapat " + std::to_string(r.coinRewards[size_t(seg)]) + " Coin") << a;
    }
}

TEST_F(RodaTest, NoWeightsOrANothingPrizeStillSpinsAndPaysNothing) {
    GachaCoin& r = buka();
    // With no weight to draw by, the choice falls back to segment 0. Its prize is zero here, so
    // the turn ends with the usual message and an unchanged balance.
    r.rewardWeights.assign(8, 0);
    r.coinRewards[0] = 0;
    EXPECT_EQ(r.GetWeightedRandomSegment(), 0);
    putar();
    EXPECT_EQ(r.SegmenTerakhir(), 0);
    EXPECT_EQ(hadiahTeks(), "Selamat Dapat 0 Coin");
    EXPECT_EQ(ZupWallet::GetKoin(), 0);
}

TEST_F(RodaTest, OfflineTheWheelShowsItsNoticeButASpinUnderWayStillPays) {
    GachaCoin& r = buka();
    r.rewardWeights = {0, 1, 0, 0, 0, 0, 0, 0};
    tekan();
    jalan(1.0f);
    // The connection drops one second into the turn. The spin had already been counted, so it
    // finishes and pays segment 1's 1,000 coins before the notice is checked.
    jaringan(NetworkReachability::NotReachable);
    jalan(2.5f);
    EXPECT_FALSE(r.isSpinning);
    EXPECT_EQ(ZupWallet::GetKoin(), 1'000);
    EXPECT_TRUE(tampil("TeksKoneksi"));
    EXPECT_TRUE(tampil("GambarKoneksi"));
    EXPECT_FALSE(tampil("BtnSpin"));
    EXPECT_FALSE(tampil("TeksHadiah"));
    // Called directly because the button is hidden. The refused spin costs nothing: four remain,
    // as after the first.
    r.SpinArrow();
    EXPECT_EQ(r.connectionText->text(), "Tidak ada koneksi internet. Silakan cek koneksi Anda untuk memulai SPIN lagi.");
    EXPECT_FALSE(r.isSpinning);
    EXPECT_EQ(prefs().getInt("SpinsLeft"), 4);
    jaringan(NetworkReachability::ViaCarrierData);
    jalan(0.1f);
    EXPECT_TRUE(tampil("BtnSpin"));
    EXPECT_FALSE(tampil("TeksKoneksi"));
}

TEST_F(RodaTest, AnAdvertNotWatchedKeepsTheWheelWaitingForTheNext) {
    GachaCoin& r = buka();
    for (int i = 0; i < 3; ++i) putar();
    tekan();
    ASSERT_EQ(iklan.size(), 1u);
    // An unwatched advert frees the button but starts no spin, so the allowance stays at two after
    // three spins. The message gives way to the usual prompt after 2 s.
    iklan[0](false);
    EXPECT_FALSE(r.isSpinning);
    EXPECT_EQ(hadiahTeks(), "Tonton iklan sampai selesai untuk mendapatkan spin!");
    EXPECT_TRUE(r.spinButton->isInteractable());
    jalan(1.9f);
    EXPECT_EQ(hadiahTeks(), "Tonton iklan sampai selesai untuk mendapatkan spin!");
    jalan(0.2f);
    EXPECT_EQ(hadiahTeks(), "Klik Spin untuk memutar!");
    EXPECT_EQ(prefs().getInt("SpinsLeft"), 2);
    tekan();
    EXPECT_EQ(iklan.size(), 2u) << "the next press asks again";
    EXPECT_EQ(hitungLog("Rewarded [rw_gacha_coin]"), 2);
}

}  // namespace
}  // namespace zup::game::test
