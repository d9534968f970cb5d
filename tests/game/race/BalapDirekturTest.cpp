// The race director: start-up, intro and tip keys, tap guards, the flag start and the
// numbered countdown with their beeps, pause, standings, the wrong-way and off-track
// watch, the quick restart and the phase event.
#include "BalapFixture.h"

#include <cmath>
#include <stdexcept>

#include "game/fitment/FinishedTag.h"
#include "game/race/BalapPenonton.h"
#include "game/race/RaceLightSignal.h"
#include "platform/device/Vibration.h"
#include "platform/audio/AudioClip.h"
#include "game/shell/ShellUi.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"

namespace zup::game::test {
namespace {

// These tests run a race director frame by frame and check its phase, flags, on-screen objects,
// counters and log text after each stretch of time. By default siapkan leaves the race on the
// start screen, while a false second argument hands over earlier. From there keBalap or sampai
// carries it on, and frames and detik advance the clock at 0.02 s a frame. Listeners, stored
// preferences and the director's static switches are set before siapkan wherever the set-up itself
// must see them. Waits are chosen to land just before and just after a limit.
class BalapDirekturT : public BalapTest {};

TEST_F(BalapDirekturT, StartsFromPreparationToTheStartScreenAndGoesThroughTheFlagStartToTheRace) {
    std::vector<TahapBalap> tahap;
    // Added before siapkan, so the very first phase, Persiapan, is recorded too.
    BalapDirektur::OnTahapBerubah().tambah([&](TahapBalap t) { tahap.push_back(t); });
    std::string lampu;
    RaceLightSignal::OnStep().add([&](int i, RaceLightSource) { lampu += std::to_string(i); });
    RaceLightSignal::OnReset().add([&](RaceLightSource) { lampu += "R"; });
    // Starts the vibration list afresh, so the single call counted after GO belongs to this race.
    Vibration::reset();
    // The false stops short of the start screen, while the preparing cover can still be seen.
    siapkan(1, false);
    EXPECT_EQ(BalapDirektur::Instance(), d);
    EXPECT_EQ(d->gameObject().name(), "BalapDirektur (v2)");
    EXPECT_EQ(BalapDirektur::Pasang(*rm), d) << "one director per scene";
    EXPECT_TRUE(BalapKait::AdaDirektur()) << "towing sees the race";
    frames(2);
    EXPECT_TRUE(d->transform().find("Balap_LayarSiap")) << "the preparing cover hides the set-up";
    sampai(TahapBalap::LayarStart);
    ASSERT_EQ(d->pembalap.size(), 2u);
    EXPECT_TRUE(d->pembalap[0].pemain);
    EXPECT_EQ(d->pembalap[0].nama, "Kamu");
    EXPECT_EQ(d->Lawan().size(), 1u);
    EXPECT_FALSE(rm->isRaceActive);
    EXPECT_TRUE(rm->racers[0]->rb->isKinematic()) << "the grid is frozen";
    detik(0.5f);
    EXPECT_FALSE(d->transform().find("Balap_LayarSiap")) << "the cover faded out";
    keBalap();
    EXPECT_TRUE(rm->isRaceActive) << "GO released the racers";
    EXPECT_FALSE(rm->racers[0]->rb->isKinematic());
    // One letter per beep: p for a short one, P for the long one at GO. The flag start gives two,
    // the numbered countdown gives pppP.
    EXPECT_EQ(d->jejakBip(), "pP");
    EXPECT_EQ(Vibration::calls().size(), 1u) << "GO buzzes the phone";
    // 1.3 s lands just past the 1.2 s after which the lights reset, so the closing R is in the
    // string.
    detik(1.3f);
    EXPECT_EQ(lampu, "R0123R") << "the start lights step to GO and reset 1.2 s after it";
    EXPECT_NE(log.find("[BalapDirektur] 🏁 aba-aba: bendera turun "), std::string::npos);
    const std::vector<TahapBalap> harap = {TahapBalap::Persiapan, TahapBalap::LayarStart, TahapBalap::HitungMundur,
                                           TahapBalap::Balap};
    EXPECT_EQ(tahap, harap);
    GameObject* go = &d->gameObject();
    destroy(go);
    frames(1);
    EXPECT_FALSE(BalapDirektur::Instance());
    EXPECT_FALSE(BalapKait::AdaDirektur());
}

TEST_F(BalapDirekturT, WithoutRacersForFiveSecondsItGivesUp) {
    rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
    frames(15);
    // Emptied right before the director is installed, so it has nobody to work with from its first
    // frame.
    rm->racers.clear();
    d = BalapDirektur::Pasang(*rm);
    // 4.8 s and then 0.4 s more make 5.2 s, which brackets the five-second limit from both sides.
    detik(4.8f);
    EXPECT_TRUE(BalapDirektur::Instance());
    detik(0.4f);
    EXPECT_FALSE(BalapDirektur::Instance());
    EXPECT_NE(log.find("[BalapDirektur] racer kosong → batal"), std::string::npos);
}

TEST_F(BalapDirekturT, ThePositionLineReadsOneOrTwoOfTwo) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    frames(1);
    EXPECT_EQ(rm->positionText->text(), "Posisi 1/2") << "side by side, the player keeps the front";
    // Thirty metres up the straight puts the rival's progress ahead of the player, who still
    // stands at the grid, so one frame later the line reads 2/2.
    rm->racers[1]->rb->setPose({2, 0, 30}, Quaternion::identity());
    frames(1);
    EXPECT_EQ(rm->positionText->text(), "Posisi 2/2");
}

TEST_F(BalapDirekturT, TheFullIntroPlaysOncePerMapAndARematchSkipsItClearingTheFlag) {
    BalapDirektur::pakaiIntro = true;
    std::vector<bool> dimainkan;
    // Wraps the real intro and notes whether the full version was asked for. An empty list
    // afterwards means the intro was never requested.
    BalapDirektur::buatIntro = [&](BalapDirektur& dd, bool penuh) {
        dimainkan.push_back(penuh);
        return BalapIntroKamera::Mainkan(dd, penuh);
    };
    const std::string kunci = "BALAP_INTRO_SCENEGAMEPLAY";
    struct Kasus {
        int simpan;
        bool lewati;
        bool pakai;
        std::vector<bool> harap;
        int simpanSesudah;
    };
    // Stored 0 plays the full intro and stores 1; stored 1 plays the short form. With the skip
    // flag set nothing plays and the stored 0 stays, so the map still owes its full intro. The
    // last case also turns intros off, to show that the flag is cleared on that path too.
    for (const Kasus& k : {Kasus{0, false, true, {true}, 1}, Kasus{1, false, true, {false}, 1},
                           Kasus{0, true, true, {}, 0}, Kasus{0, true, false, {}, 0}}) {
        prefs().setInt(kunci, k.simpan);
        BalapDirektur::LewatiIntroBerikut = k.lewati;
        BalapDirektur::pakaiIntro = k.pakai;
        dimainkan.clear();
        siapkan(1);
        EXPECT_EQ(dimainkan, k.harap) << k.simpan << k.lewati << k.pakai;
        EXPECT_EQ(prefs().getInt(kunci, 0), k.simpanSesudah);
        EXPECT_FALSE(BalapDirektur::LewatiIntroBerikut) << "cleared whether or not the intro plays";
        // Director and race manager both go, and two frames let the destruction happen, so the
        // next case builds a new pair instead of meeting the old one.
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
}

TEST_F(BalapDirekturT, TapsWaitForTheGuardsOfTheIntroAndOfTheStartScreen) {
    BalapDirektur::pakaiIntro = true;
    BalapIntroKamera* intro = nullptr;
    // Keeps the pointer to the running intro, because its skip counter is what shows whether a tap
    // got through.
    BalapDirektur::buatIntro = [&](BalapDirektur& dd, bool penuh) {
        intro = BalapIntroKamera::Mainkan(dd, penuh);
        return intro;
    };
    // A camera, so the intro runs its 13 s instead of ending at once.
    GameObject* kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    kamera->addComponent<Camera>();
    siapkan(1, false);
    sampai(TahapBalap::IntroSinema);
    ASSERT_TRUE(intro);
    detik(0.2f);
    d->Ketuk();
    frames(1);
    EXPECT_EQ(intro->dilewati, 0) << "within 0.3 s";
    // 0.2 s, one frame and 0.12 s make 0.34 s, just past the 0.3 s guard, so this second tap
    // counts at once.
    detik(0.12f);
    d->Ketuk();
    EXPECT_EQ(intro->dilewati, 1);
    sampai(TahapBalap::LayarStart);
    detik(0.2f);  // inside the start screen's 0.3 s
    d->Ketuk();
    frames(2);
    EXPECT_EQ(d->Tahap(), TahapBalap::LayarStart);
    // The start screen has a guard of its own, counted from its own beginning: 0.2 s, two frames
    // and 0.12 s make 0.36 s.
    detik(0.12f);
    d->Ketuk();
    frames(2);
    EXPECT_EQ(d->Tahap(), TahapBalap::HitungMundur);
}

TEST_F(BalapDirekturT, TheTipShowsOnTheFirstThreeRacesAndNeverOnAQuickRestart) {
    for (int n : {0, 1, 2, 3}) {
        prefs().setInt("BALAP_TIP_N", n);
        siapkan(1);
        GameObject* tip = objekUI("Tip");
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->activeSelf(), n < 3) << n;
        // The counter stops at 3: 0 becomes 1 and 2 becomes 3, but 3 stays 3, so it cannot grow
        // with later races.
        EXPECT_EQ(prefs().getInt("BALAP_TIP_N", 0), std::min(n + 1, 3));
        // One pass is enough for the restart. It begins with the tip visible and the counter at 1,
        // and must end with the tip hidden and the counter still 1.
        if (n == 0) {
            lintasanLurus();
            keBalap();
            d->UlangCepat();
            sampai(TahapBalap::LayarStart);
            EXPECT_FALSE(tip->activeSelf()) << "no tip on a quick restart";
            EXPECT_EQ(prefs().getInt("BALAP_TIP_N", 0), 1);
        }
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
}

TEST_F(BalapDirekturT, PauseWorksOnlyWhileRacingAndTheGarageLeavesTimeAndSoundRunning) {
    siapkan(1);
    d->Jeda();
    EXPECT_FALSE(d->Dijeda) << "not on the start screen";
    // Longer than the start screen's 0.3 s tap guard, otherwise the tap would be swallowed and the
    // countdown would not begin.
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    // True then false stands for the app going to the background and coming back.
    FrameLoop::setPaused(true);
    FrameLoop::setPaused(false);
    EXPECT_FALSE(d->Dijeda) << "the app going away in the countdown pauses nothing";
    EXPECT_EQ(Time::timeScale(), 1);
    sampai(TahapBalap::Balap);
    FrameLoop::setPaused(true);
    FrameLoop::setPaused(false);
    EXPECT_TRUE(d->Dijeda) << "the app going away while racing pauses";
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioEngine::shared().listener().paused());
    frames(5);
    EXPECT_TRUE(d->Dijeda) << "and it does not resume on its own";
    d->Lanjut();
    EXPECT_FALSE(d->Dijeda);
    EXPECT_EQ(Time::timeScale(), 1);
    // Paused again first, so that leaving for the garage has a stopped clock and muted sound to
    // undo.
    d->Jeda();
    d->KeGarasi();
    EXPECT_FALSE(d->Dijeda);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioEngine::shared().listener().paused());
}

TEST_F(BalapDirekturT, FinishedRacersRankAheadOfUnfinishedOnesWhateverTheirProgress) {
    siapkan(4);
    lintasanLurus();
    keBalap();
    // Entry 3 finished second, entry 1 first; the others are along the path in order 4, 0, 2.
    rm->racers[1]->isFinished = true;
    rm->racers[1]->currentRank = 1;
    rm->racers[3]->isFinished = true;
    rm->racers[3]->currentRank = 2;
    // The finished racers 1 and 3 get the smallest distances, 5 and 10, so ranking by progress
    // alone would put them last. The rest follow by distance: racer 4 at 80 is third, racer 0 at
    // 50 fourth, racer 2 at 20 fifth.
    const float z[5] = {50, 5, 20, 10, 80};
    for (int i = 0; i < 5; ++i) rm->racers[size_t(i)]->rb->setPose({2.0f * float(i), 0, z[i]}, Quaternion::identity());
    frames(1);
    EXPECT_EQ(rm->racers[1]->currentRank, 1);
    EXPECT_EQ(rm->racers[3]->currentRank, 2);
    EXPECT_EQ(rm->racers[4]->currentRank, 3);
    EXPECT_EQ(rm->racers[0]->currentRank, 4);
    EXPECT_EQ(rm->racers[2]->currentRank, 5);
    EXPECT_EQ(rm->positionText->text(), "Posisi 4/5");
}

TEST_F(BalapDirekturT, RidingBackwardsWarnsAfterOneAndAHalfSecondsStandingBackwardsDoesNot) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    RideBody* rb = rm->racers[0]->rb.get();
    rb->setPose({0, 0, 100}, Quaternion::euler(0, 180, 0));
    frames(1);
    // Two seconds is more than the 1.5 s limit, so only the lack of speed can be keeping the
    // warning away.
    detik(2);
    EXPECT_FALSE(d->salahArahTampil()) << "facing backwards but standing still";
    // A negative start time means the wrong-way clock is not running.
    EXPECT_LT(d->salahArahSejak(), 0);
    // The velocity is set again before each frame so the ride keeps its backward speed. 70 frames
    // of 0.02 s are 1.4 s; the ten that follow make 1.6 s and cross the limit.
    for (int i = 0; i < 70; ++i) {
        rb->setVelocity({0, 0, -1.6f});
        frames(1);
    }
    EXPECT_FALSE(d->salahArahTampil()) << "1.4 s backwards";
    for (int i = 0; i < 10; ++i) {
        rb->setVelocity({0, 0, -1.6f});
        frames(1);
    }
    EXPECT_TRUE(d->salahArahTampil());
    EXPECT_TRUE(objekUI("SalahArah")->activeSelf());
    // Stopping clears the warning within one frame; there is no delay on the way out.
    rb->setVelocity({0, 0, 0});
    frames(1);
    EXPECT_FALSE(d->salahArahTampil());
    EXPECT_FALSE(objekUI("SalahArah")->activeSelf());
}

TEST_F(BalapDirekturT, OffThePathForThreeSecondsPutsThePlayerBackComingBackInTimeDoesNot) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    RideBody* rb = rm->racers[0]->rb.get();
    rb->setPose({15.5f, 0, 50}, Quaternion::identity());
    detik(2.5f);
    // Back near the path after 2.5 s, which must stop the clock. Were it to keep running, the 2.9
    // s of the second spell would add up to 5.4 s and trigger a reset.
    rb->setPose({3, 0, 50}, Quaternion::identity());
    frames(2);
    EXPECT_LT(d->keluarPemainSejak(), 0);
    rb->setPose({15.5f, 0, 50}, Quaternion::identity());
    detik(2.9f);
    EXPECT_EQ(d->jumlahBangkit(), 0);
    // 2.9 s and 0.2 s make 3.1 s in the second spell, just over the limit.
    detik(0.2f);
    EXPECT_EQ(d->jumlahBangkit(), 1);
}

TEST_F(BalapDirekturT, AQuickRestartWaitsForTheReplayThenPutsEveryoneBackOnTheGrid) {
    siapkan(1);
    lintasanLurus();
    // Copied before the race starts, as the places both riders must return to.
    const Vector3 grid0 = d->pembalap[0].gridPos, grid1 = d->pembalap[1].gridPos;
    keBalap();
    rm->racers[0]->rb->setPose({0, 0, 60}, Quaternion::identity());
    rm->racers[1]->rb->setPose({2, 0, 70}, Quaternion::identity());
    // Added by hand, so the restart has a finish mark to remove without anyone crossing the line.
    rm->racers[0]->transform->gameObject().addComponent<FinishedTag>();
    frames(2);
    BalapReplay::UjiSedangMain(true);
    d->UlangCepat();
    EXPECT_EQ(d->Tahap(), TahapBalap::Balap) << "ignored while a replay plays";
    BalapReplay::UjiSedangMain(false);
    // No frame runs between this call and the checks below, so the phase, the poses and the timers
    // must all be reset before it returns. The -1 values mean not running or not finished.
    d->UlangCepat();
    EXPECT_NE(log.find("[BalapDirektur] 🔁 ulang cepat"), std::string::npos);
    EXPECT_EQ(d->Tahap(), TahapBalap::LayarStart);
    EXPECT_FALSE(rm->racers[0]->transform->gameObject().getComponent<FinishedTag>());
    EXPECT_LT(Vector3::distance(rm->racers[0]->transform->position(), grid0), 0.01f);
    EXPECT_LT(Vector3::distance(rm->racers[1]->transform->position(), grid1), 0.01f);
    EXPECT_EQ(d->SisaTenggang, -1);
    EXPECT_EQ(d->salahArahSejak(), -1);
    EXPECT_EQ(d->keluarPemainSejak(), -1);
    EXPECT_EQ(d->pembalap[0].waktu, -1);
    EXPECT_FALSE(rm->isRaceActive);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BalapDirekturT, AQuickRestartWithoutTrackReloadsTheSceneSkippingTheIntro) {
    siapkan(1);
    keBalap();
    // No straight path was laid here, so there is nothing to restart on in place. The director
    // sets the skip flag and loads the scene again, and the in-place restart message stays out of
    // the log.
    d->UlangCepat();
    EXPECT_TRUE(BalapDirektur::LewatiIntroBerikut) << "the next run skips the intro";
    frames(3);
    EXPECT_FALSE(BalapDirektur::Instance()) << "the scene was loaded again";
    EXPECT_EQ(log.find("[BalapDirektur] 🔁 ulang cepat"), std::string::npos);
}

TEST_F(BalapDirekturT, TheNumberedCountdownShowsThreeTwoOneASecondEachThenGo) {
    // Turns off the flag start, which leaves the numbered countdown.
    BalapDirektur::pakaiAbaAba = false;
    siapkan(1);
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    Text* angka = objekUI("Angka")->getComponent<Text>();
    std::vector<std::string> dilihat;
    // 200 frames are 4 s, which bounds the loop if the race never starts. A text is noted only
    // when it differs from the last one, so each number appears once.
    for (int i = 0; i < 200 && d->Tahap() != TahapBalap::Balap; ++i) {
        if (dilihat.empty() || dilihat.back() != angka->text()) dilihat.push_back(angka->text());
        frames(1);
    }
    // Read after the phase has become Balap. GO! must appear in the same frame as that change, or
    // the loop would already have noted it and the list would hold it twice.
    dilihat.push_back(angka->text());
    const std::vector<std::string> harap = {"3", "2", "1", "GO!"};
    EXPECT_EQ(dilihat, harap);
    EXPECT_EQ(d->jejakBip(), "pppP");
    EXPECT_EQ(log.find("aba-aba"), std::string::npos);
}

TEST_F(BalapDirekturT, TheBeepTonesHaveTheirLengthsAndFades) {
    auto pendek = BalapDirektur::BikinNada("bip_pendek", 880, 0.13f);
    auto panjang = BalapDirektur::BikinNada("bip_panjang", 1320, 0.4f);
    ASSERT_TRUE(pendek && panjang);
    // 22050 samples a second for 0.13 s are 2866.5, rounded up to 2867; 0.4 s gives exactly 8820.
    EXPECT_EQ(pendek->samples(), 2867);
    EXPECT_EQ(panjang->samples(), 8820);
    EXPECT_EQ(pendek->channels(), 1);
    EXPECT_EQ(pendek->frequency(), 22050);
    EXPECT_EQ(pendek->data()[0], 0.0f) << "fades in";
    float puncak = 0;
    for (float s : panjang->data()) puncak = std::max(puncak, std::fabs(s));
    EXPECT_NEAR(puncak, 0.6f, 0.01f);
    EXPECT_LT(std::fabs(panjang->data().back()), 0.01f) << "fades out";
}

TEST_F(BalapDirekturT, AThrowingPhaseListenerIsLoggedAndTheOthersStillHear) {
    int dengar = 0;
    // Captured by reference, because the id is known only once tambah has returned. The listener
    // reads it later, when a phase is raised.
    uint64_t sendiri = 0;
    BalapDirektur::OnTahapBerubah().tambah([](TahapBalap) { throw std::runtime_error("rusak"); });
    // One listener removes itself while it is raised, another adds one (heard from the next phase on).
    sendiri = BalapDirektur::OnTahapBerubah().tambah([&](TahapBalap) { BalapDirektur::OnTahapBerubah().hapus(sendiri); });
    BalapDirektur::OnTahapBerubah().tambah([&](TahapBalap) { ++dengar; });
    siapkan(1);
    // Persiapan and LayarStart are the two phases raised by the time siapkan returns. Both arrive
    // although the first listener throws each time.
    EXPECT_EQ(dengar, 2);
    EXPECT_NE(log.find("rusak"), std::string::npos);
    // The race's crowd listens too.
    EXPECT_EQ(BalapDirektur::OnTahapBerubah().jumlah(), BalapPenonton::Instance() ? 3u : 2u);
}

TEST_F(BalapDirekturT, TheRaceHidesTheSceneHudUntilTheCountdownAndGivesItBackWhenItEnds) {
    // Made before the race is set up, so the director finds a scene canvas to hide.
    Canvas* hud = ui::kanvas("ZupHudRapi (otomatis)", 0);
    siapkan(1);
    EXPECT_FALSE(hud->enabled()) << "hidden on the start screen";
    EXPECT_TRUE(d->UIBalap()->gameObject().getComponent<Canvas>()->enabled());
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    EXPECT_TRUE(hud->enabled());
    lintasanLurus();
    sampai(TahapBalap::Balap);
    d->UlangCepat();
    sampai(TahapBalap::LayarStart);
    EXPECT_FALSE(hud->enabled()) << "hidden again on the quick restart's start screen";
    destroy(&d->gameObject());
    frames(1);
    EXPECT_TRUE(hud->enabled()) << "given back when the director goes";
}

}  // namespace
}  // namespace zup::game::test
