// Playing a recording back on real bikes: taking the bikes over and handing them back at
// their last pose, one replay at a time, the end pause and replay from 0, speeds and the
// followed engine, the reel's slow motion, cheer and clip ends, the racer switch; the
// camera director's planting, shot rules, zoom, anti-clip, its clearance of the followed bike
// and rider and its cut at a respawn jump; the screen's gestures.
#include "BalapFixture.h"

#include "game/camera/FreeOrbitCamera.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/photo/ZupJepretHD.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapReplayKamera.h"
#include "game/pose/RagdollActivator.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {
namespace {

// Uses a recording whose content can be computed: at time t every bike is at z = 10 t and its
// engine at 1000 t rpm. Tests can therefore read playback time from positions and engine speeds.
// Replays are stepped by hand through Langkah.
class BalapReplayT : public BalapTest {
protected:
    void TearDown() override {
        // A replay still running is closed while its bikes and the director exist, so that it can
        // hand everything back before the base class takes the scene down. The Ref is empty if the
        // replay has already gone.
        if (BalapReplay* r = putar.get()) r->Keluar();
        BalapTest::TearDown();
    }
    /// The director at its start screen and a recording of n test bikes riding +z at
    /// 10 m/s (lane x = 3 i) for `lama` seconds, sampled at 30 Hz; engine rpm 1000 × t.
    void rekamBalap(int n, float lama, float go = 0) {
        siapkan(1);
        lintasanLurus();
        orang.clear();
        // A track points at its racer, so the vector must not move its elements while tracks are
        // made.
        orang.reserve(size_t(n));
        std::vector<BalapRekaman::Jejak> daftar;
        for (int i = 0; i < n; ++i) {
            RodalajuBikeController* b = RideTestContent::spawnBike({3.0f * float(i), 0, 0});
            ASSERT_TRUE(b);
            auto info = std::make_shared<RaceManager::RacerInfo>();
            info->transform = &b->transform();
            BalapDirektur::Pembalap p;
            p.info = info;
            p.bike = b;
            p.pemain = i == 0;
            p.nama = "R" + std::to_string(i);
            orang.push_back(p);
            mesin.push_back(b->gameObject().addComponent<AdvancedEngineAudio>());
            auto* a = b->gameObject().addComponent<AudioSourceComponent>();
            a->setMute(i == 1);  // a source muted before the replay stays muted after it
            sumber.push_back(a);
            auto j = BalapRekaman::JejakDari(orang.back());
            ASSERT_TRUE(j);
            daftar.push_back(std::move(*j));
        }
        rek = d->Rekaman.get();
        ASSERT_TRUE(rek);
        const float t0 = Time::time();
        rek->MulaiRekamJejak(std::move(daftar), 2);
        // The wait uses the game clock, and the loop below goes on from there: with GO at 2 s it
        // runs 100 frames, then k starts at 121, just past 2 s.
        frames(int(go / 0.02f + 0.5f));  // standing on the grid until GO
        rek->TandaiGO();
        // Steps come at 60 Hz, twice the recorder's rate at tier 2, so the recorder picks its own
        // samples from them.
        for (int k = int(go * 60) + 1; k <= int(lama * 60); ++k) {
            const float t = float(k) / 60.0f;
            for (int i = 0; i < n; ++i) {
                orang[size_t(i)].bike->transform().setPosition({3.0f * float(i), 0, 10 * t});
                mesin[size_t(i)]->currentRPM = 1000 * t;
            }
            // The small extra keeps float rounding from putting a step just short of a sample's
            // due time.
            rek->Langkah(t0 + t + 1e-4f);
        }
        rek->Berhenti();
    }
    BalapReplay* mulai(std::vector<BalapReplay::Klip> klip = {}) {
        // An empty clip list means a full replay; any clips make it a highlight reel.
        putar = klip.empty() ? BalapReplay::Mulai(d, rek) : BalapReplay::MulaiHighlight(d, rek, klip);
        return putar.get();
    }
    /// Plays for s real seconds in 0.02 s steps.
    void mainkan(float s) {
        // The check on putar ends the loop when a reel closes itself partway.
        for (int i = 0; i < int(s / 0.02f + 0.5f) && putar; ++i) putar->Langkah(0.02f);
    }

    std::vector<BalapDirektur::Pembalap> orang;
    std::vector<AdvancedEngineAudio*> mesin;
    std::vector<AudioSourceComponent*> sumber;
    BalapRekaman* rek = nullptr;
    Ref<BalapReplay> putar;
};

TEST_F(BalapReplayT, TheBikesAreTakenOverAndHandedBackAtTheirLastPose) {
    rekamBalap(2, 3);
    auto* rb = orang[0].bike->bikeReferences.BikeRb.get();
    ASSERT_TRUE(rb);
    const bool kinAwal = rb->isKinematic();
    // Moved away after the recording, so finding the bike back at x = 0 shows that the replay
    // itself posed it.
    orang[0].bike->transform().setPosition({50, 0, 0});
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    EXPECT_TRUE(BalapReplay::SedangMain());
    EXPECT_FALSE(BalapReplay::Mulai(d, rek)) << "one replay at a time";
    // With the controller off and the body kinematic, neither riding nor physics can work against
    // the recorded pose.
    EXPECT_FALSE(orang[0].bike->enabled());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NEAR(orang[0].bike->transform().position().x, 0, 1e-3f) << "posed from the recording at once";
    EXPECT_FALSE(sumber[0]->mute()) << "the followed racer is heard";
    EXPECT_TRUE(sumber[1]->mute());
    EXPECT_NE(log.find("[BalapReplay] ▶ mulai · 2 pembalap · 3.0 dtk"), std::string::npos) << log;
    r->Keluar();
    EXPECT_FALSE(BalapReplay::SedangMain());
    EXPECT_TRUE(orang[0].bike->enabled());
    EXPECT_EQ(rb->isKinematic(), kinAwal);
    // At 10 m/s the last sample of about 3 s leaves the bike near z = 30, not at the x = 50 it was
    // taken from.
    EXPECT_NEAR(orang[0].bike->transform().position().z, 10 * rek->Durasi(), 0.05f) << "left at the last recorded pose";
    EXPECT_FALSE(sumber[0]->mute());
    EXPECT_TRUE(sumber[1]->mute()) << "muted before, muted after";
    // During a replay the engine follows networkRPM; clearing this flag gives it back to the
    // bike's own control.
    EXPECT_FALSE(mesin[0]->isNetworkControlled);
    EXPECT_NE(log.find("[BalapReplay] ⏹ keluar"), std::string::npos);
    putar = BalapReplay::Mulai(d, rek);
    EXPECT_TRUE(putar) << "a stopped recording plays again";
}

// A crash lends the bike's model to the wreck. The replay has to borrow it back, hide the wreck,
// and on leaving restore the crash exactly, so that the later respawn still finds what it expects.
TEST_F(BalapReplayT, ABikeCrashedAfterItsFinishRidesInTheReplayAndLiesWreckedAfterIt) {
    rekamBalap(2, 3);
    RodalajuBikeController* b = orang[0].bike.get();
    auto* ra = b->gameObject().addComponent<RagdollActivator>();
    Transform* model = b->bikeReferences.BikeModel.get();
    ASSERT_TRUE(model);
    GameObject* badan = GameObject::create("Badan");
    badan->transform().setParent(model, false);
    // A renderer placed under the model travels with it, which makes the lending visible to the
    // count below.
    badan->addComponent<MeshRenderer>();
    frames(2);
    // Counts the enabled renderers under the bike. Those that have moved to the wreck are no
    // longer its children and drop out of the count.
    auto tampak = [&] {
        int n = 0;
        for (MeshRenderer* m : b->gameObject().getComponentsInChildren<MeshRenderer>(true)) n += m->enabled ? 1 : 0;
        return n;
    };
    const int utuh = tampak();
    // Without at least one visible part, the comparisons with utuh below would hold even for an
    // invisible bike.
    ASSERT_GT(utuh, 0);
    ra->ForceActivateRagdoll();
    ASSERT_TRUE(ra->isRagdollActivated);
    GameObject* bangkai = ra->bikeRagdollInstance.get();
    ASSERT_TRUE(bangkai);
    ASSERT_TRUE(model->isChildOf(bangkai->transform())) << "the crash lends the model to the wreck";
    ASSERT_EQ(tampak(), 0);

    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    mainkan(0.5f);
    EXPECT_TRUE(model->isChildOf(b->transform())) << "the model rides with the replayed bike";
    EXPECT_EQ(tampak(), utuh) << "the bike is seen in its replay";
    EXPECT_FALSE(bangkai->activeSelf()) << "no second bike lies on the road";
    r->Keluar();
    EXPECT_TRUE(ra->isRagdollActivated) << "the crash stands after the replay";
    EXPECT_TRUE(bangkai->activeSelf());
    EXPECT_TRUE(model->isChildOf(bangkai->transform()));
    EXPECT_EQ(tampak(), 0);
    // The respawn runs after the full round of crash, replay and crash restored; a model left in
    // the wrong place by the replay would show up here.
    ra->ReEnableBike();
    EXPECT_TRUE(model->isChildOf(b->transform()));
    EXPECT_EQ(tampak(), utuh) << "the respawn still gives the whole bike back";
}

TEST_F(BalapReplayT, TheEndPausesAndPlayAgainStartsFromZero) {
    rekamBalap(1, 2);
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    // Half a second longer than the recording: a full replay stops at its end and waits there
    // paused, while a reel closes.
    mainkan(2.5f);
    EXPECT_TRUE(r->Jeda());
    EXPECT_FLOAT_EQ(r->Waktu(), r->Durasi());
    // The labels are refreshed by hand here, so the text read next belongs to the present state.
    r->SegarkanUI();
    auto* jeda = d->transform().find("BalapReplay/Balap_ReplayUI/Panel/Tombol_JEDA/Teks");
    ASSERT_TRUE(jeda);
    EXPECT_EQ(jeda->gameObject().getComponent<Text>()->text(), "PUTAR LAGI");
    // The same button restarts from 0 when the replay stands at its end and resumes in place
    // anywhere else, which is why its label changes between PUTAR LAGI and LANJUT.
    r->JedaLanjut();
    EXPECT_FALSE(r->Jeda());
    EXPECT_EQ(r->Waktu(), 0);
    mainkan(0.5f);
    r->JedaLanjut();
    r->SegarkanUI();
    EXPECT_EQ(jeda->gameObject().getComponent<Text>()->text(), "LANJUT");
}

TEST_F(BalapReplayT, SpeedStretchesPlaybackAndSlowsTheFollowedEngine) {
    rekamBalap(1, 60);
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    struct Kasus {
        int tekan;
        float kec, faktor;
    };
    // The speeds go round in the order 0.25, 0.5, 1, 2, starting at 1, so two presses pass 2 and
    // reach 0.25. The engine factors fit 0.55 + 0.45 × speed, capped at 1. At 0.25, 4 s of play
    // reach 1 s of recording, and the engine turns at 1000 × 0.6625 = 662.5 rpm.
    for (const Kasus& k : {Kasus{2, 0.25f, 0.6625f}, Kasus{1, 0.5f, 0.775f}, Kasus{2, 2, 1}, Kasus{3, 1, 1}}) {
        for (int i = 0; i < k.tekan; ++i) r->GantiKecepatan();
        ASSERT_EQ(r->Kecepatan(), k.kec);
        r->DariAwal();
        mainkan(4);
        EXPECT_NEAR(r->Waktu(), 4 * k.kec, 1e-3f);
        EXPECT_NEAR(mesin[0]->networkRPM, 1000 * r->Waktu() * k.faktor, 2) << k.kec;
    }
    r->GantiKecepatan();
    r->GantiKecepatan();  // 0.25
    r->DariAwal();
    // Stops 0.4 s of real time before the end, which is 0.1 s of recording at this speed; the 0.8
    // s that follow then carry it over the end.
    mainkan(r->Durasi() * 4 - 0.4f);
    EXPECT_FALSE(r->Jeda()) << "60 s at 0.25 take 240 s";
    mainkan(0.8f);
    EXPECT_TRUE(r->Jeda());
}

TEST_F(BalapReplayT, TheReelSlowsAroundItsCentreCheersOnceAndEndsAtTheRecording) {
    rekamBalap(1, 20);
    BalapReplay::Klip c;
    c.t0 = 8.5f;
    c.t1 = 12;
    // Full slow motion covers 0.8 s on either side of second 10, at 0.3 of normal speed.
    c.tSlow = 10;
    c.slowLebar = 0.8f;
    c.slowLaju = 0.3f;
    c.sorak = true;
    BalapReplay::Klip akhir;
    akhir.t0 = 18;
    akhir.t1 = 40;  // past the recording
    BalapReplay* r = mulai({c, akhir});
    ASSERT_TRUE(r);
    EXPECT_NE(log.find("[BalapReplay] 🎞 highlight · 2 klip"), std::string::npos);
    std::vector<std::pair<float, float>> laju;
    // Notes the time before each step with the rate that step used. The step that changes to the
    // next clip is left out, since its rate no longer belongs to this one.
    while (r->KlipKe() == 0 && putar) {
        const float t = r->Waktu();
        r->Langkah(0.01f);
        if (r->KlipKe() == 0) laju.emplace_back(t, r->Laju());
    }
    for (auto [t, l] : laju) {
        // The rate is flat at 0.3 out to 0.8 s from the centre, then climbs to 1 over the next 0.4
        // s: at 1.0 s away it is 0.3 + 0.2 / 0.4 × 0.7 = 0.65. The narrow gaps between the ranges
        // skip the corners, where rounding decides the side.
        const float dd = std::fabs(t - 10);
        if (dd < 0.79f) EXPECT_FLOAT_EQ(l, 0.3f) << t;
        else if (dd > 0.81f && dd < 1.19f) EXPECT_NEAR(l, 0.3f + (dd - 0.8f) / 0.4f * 0.7f, 1e-3f) << t;
        else if (dd > 1.21f) EXPECT_FLOAT_EQ(l, 1) << t;
    }
    // Many steps pass through the slow part, yet the cheer sounds once for the clip.
    EXPECT_EQ(r->jumlahSorak(), 1);
    EXPECT_EQ(r->KlipKe(), 1);
    EXPECT_EQ(r->Waktu(), 18);
    // The second clip asks for 22 s but only 2 s of recording are left after 18, so 3 s of play
    // are more than enough to finish the reel.
    mainkan(3);
    EXPECT_FALSE(BalapReplay::SedangMain()) << "the last clip ended at the recording's end and closed the reel";
    // The closed reel's object is gone a frame later, and the Ref then reads as empty.
    frames(1);
    EXPECT_FALSE(putar);
}

TEST_F(BalapReplayT, ChangingRacerSwitchesTheSoundAtOnce) {
    rekamBalap(3, 2);
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    r->GantiTarget();
    EXPECT_TRUE(sumber[0]->mute());
    EXPECT_FALSE(sumber[1]->mute());
    EXPECT_TRUE(sumber[2]->mute());
    // A negative y is a swipe downward. It goes from racer 1 to 0, and the next one from 0 round
    // to 2.
    r->Usap({0, -400});
    EXPECT_EQ(r->IndeksTarget(), 0) << "a downward swipe follows the previous racer";
    EXPECT_FALSE(sumber[0]->mute());
    r->Usap({0, -400});
    EXPECT_EQ(r->IndeksTarget(), 2) << "wrapping round";
}

TEST_F(BalapReplayT, GesturesTellTapsFromSwipesAndTheBarSeeksToItsEnds) {
    // The thresholds fit a twelfth of the screen height with a floor of 45: 720 gives 60 and 1080
    // gives 90, while 480 would give 40 and is raised.
    for (auto [tinggi, ambang] : {std::pair{720.0f, 60.0f}, {480.0f, 45.0f}, {1080.0f, 90.0f}})
        EXPECT_FLOAT_EQ(BalapReplay::AmbangKetuk(tinggi), ambang);
    // The bar is 1680 wide around its centre, so the fraction is (x + 840) / 1680.
    for (auto [x, u] : {std::pair{-840.0f, 0.0f}, {840.0f, 1.0f}, {0.0f, 0.5f}}) EXPECT_FLOAT_EQ(BalapReplay::UDariLokal(x), u);
    rekamBalap(1, 2);
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->Kamera());
    r->Usap({10, 10});
    EXPECT_TRUE(r->uiSembunyi()) << "a short touch is a tap";
    r->Usap({10, 10});
    EXPECT_FALSE(r->uiSembunyi());
    // With both parts equal the swipe changes the camera, not the racer. Leftward goes on from
    // Otomatis to Kejar, and rightward goes back.
    r->Usap({-300, 300});
    EXPECT_EQ(r->Kamera()->ModeKamera(), BalapReplayKamera::Mode::Kejar) << "an equal diagonal counts as horizontal";
    r->Usap({300, 0});
    EXPECT_EQ(r->Kamera()->ModeKamera(), BalapReplayKamera::Mode::Otomatis);
    r->SegarkanUI();
    // BalapRekor::FormatWaktu writes a dash for 0, so the start of the replay needs a small
    // positive time to show digits.
    auto* waktu = d->transform().find("BalapReplay/Balap_ReplayUI/Panel/Waktu");
    ASSERT_TRUE(waktu);
    EXPECT_EQ(waktu->gameObject().getComponent<Text>()->text().find("—"), std::string::npos)
        << "at 0 the time reads 0.01 s, not the no-time dash";
}

TEST_F(BalapReplayT, TheReelsBarRunsOverTheClipsAndItHasNoFullReplayControls) {
    rekamBalap(1, 20);
    BalapReplay::Klip a, b;
    a.t0 = 1;
    a.t1 = 3;
    b.t0 = 10;
    b.t1 = 16;
    BalapReplay* r = mulai({a, b});
    ASSERT_TRUE(r);
    mainkan(1);
    // The clips last 2 s and 6 s, so the bar covers 8 s in all; the recording between 3 s and 10 s
    // takes no room on it. 1 s of play is 1/8, and 2.5 s are the whole first clip plus half a
    // second of the second.
    EXPECT_NEAR(r->Progres(), 1.0f / 8, 0.01f);
    mainkan(1.5f);
    EXPECT_EQ(r->KlipKe(), 1);
    EXPECT_NEAR(r->Progres(), (2 + 0.5f) / 8, 0.02f);
    Transform* ui = d->transform().find("BalapHighlight/Balap_ReplayUI");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->getChild(0)->gameObject().name(), "Tirai");
    for (const char* tidak : {"Kabar", "IkonKamera", "Panel/Tombol_KECEPATAN", "Panel/Tombol_JEPRET"})
        EXPECT_FALSE(ui->find(tidak)) << tidak;
    EXPECT_TRUE(ui->find("Panel/Tombol_LEWATI"));
    EXPECT_TRUE(ui->find("Panel/JudulKlip"));
    // A reel has no photo button, and calling the function directly must not start a render
    // either.
    r->Jepret();
    EXPECT_EQ(r->jumlahRender(), 0);
}

TEST_F(BalapReplayT, APhotoRendersOnceAndGivesThePauseStateBack) {
    rekamBalap(1, 2);
    GameObject* kg = GameObject::create("Kamera");
    kg->setTag("MainCamera");
    kg->addComponent<Camera>();
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    // The photo pauses the replay for its own use, so both starting states are tried: a playing
    // replay must go on afterwards and a paused one must stay paused.
    for (bool jeda : {false, true}) {
        if (r->Jeda() != jeda) r->JedaLanjut();
        const int sebelum = r->jumlahRender();
        r->Jepret();
        r->Jepret();
        // The count rises by one for the two calls, because the second finds the first still busy.
        EXPECT_EQ(r->jumlahRender(), sebelum + 1) << "a second JEPRET while busy starts nothing";
        EXPECT_TRUE(r->Jeda()) << "paused while the photo is made";
        r->Usap({10, 10});
        EXPECT_FALSE(r->uiSembunyi()) << "taps are ignored during the photo";
        for (int i = 0; i < 200 && r->sibukFoto(); ++i) frames(1);  // no device here: the render fails
        EXPECT_FALSE(r->sibukFoto());
        EXPECT_EQ(r->Jeda(), jeda);
    }
}

TEST_F(BalapReplayT, ThePhotoIsTakenFromTheViewShownWhateverElseMovesTheCamera) {
    rekamBalap(2, 3);
    GameObject* kg = GameObject::create("Kamera");
    kg->setTag("MainCamera");
    Camera* kam = kg->addComponent<Camera>();
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    // Pausing, changing racer and jumping along the bar all move the view without normal playback.
    // The photo has to use the view that results from them, not an earlier one.
    r->JedaLanjut();
    r->GantiTarget();
    r->LompatKe(0.7f);  // a drag on the bar, paused
    frames(3);
    const Vector3 tampil = kam->transform().position();
    // Makes sure the shown view is far from the place the camera is pushed to below, so a photo
    // from the wrong place could not pass.
    ASSERT_GT((tampil - Vector3{999, 0, 0}).magnitude(), 100);
    r->Jepret();
    ASSERT_TRUE(ZupJepretHD::Lagi());
    // While the photo renders the riding camera still follows the player's bike.
    kam->transform().setPosition({999, 0, 0});
    // The replay camera's late update must put the stored view back, since something else has
    // moved the camera during the render.
    r->Kamera()->lateUpdate();
    EXPECT_LT((kam->transform().position() - tampil).magnitude(), 1e-3f) << "the photo frames what the screen showed";
    for (int i = 0; i < 200 && r->sibukFoto(); ++i) frames(1);
}

// ---- camera director ----

TEST_F(BalapReplayT, TripodsArePlantedAlongTheUsableTrackAndNoneOnAShortOne) {
    rekamBalap(1, 2);
    GameObject* tanah = GameObject::create("Tanah");
    // A box 1 m high centred at -0.5 has its top at y = 0, the height of the track, and reaches
    // from z = -100 to 500.
    tanah->transform().setPosition({0, -0.5f, 200});
    tanah->addComponent<BoxCollider>()->setSize({200, 1, 600});
    d->Lintasan = BalapLintasan::DariTitik({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    d->JarakFinish = 150;
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    BalapReplayKamera& k = *r->Kamera();
    // Fixed before BuatTripod, which draws from it. At 0.5 the spacing comes out at 70 m: 30, 100,
    // 170, and the next at 240 would be past the usable end of 190 m.
    k.acak = [] { return 0.5f; };
    k.BuatTripod();
    EXPECT_EQ(k.dicoba, (std::vector<float>{30, 100, 170})) << "from 30 m up to min(200 - 5, 150 + 40)";
    ASSERT_EQ(k.tripod().size(), 3u) << log;
    EXPECT_EQ(k.tripod()[0].sisi, 1);
    // Neighbouring tripods stand on opposite sides of the road.
    EXPECT_EQ(k.tripod()[1].sisi, -1);
    EXPECT_NE(log.find("[BalapReplayKamera] 📺 3 kamera TV pinggir jalan"), std::string::npos);

    // The usable end is now 35 - 5 = 30 m, no farther than the first place to try, so nothing is
    // tried. Building again must also clear the three tripods from before.
    d->Lintasan = BalapLintasan::DariTitik({{0, 0, 0}, {0, 0, 35}});
    d->JarakFinish = 30;
    k.BuatTripod();
    EXPECT_TRUE(k.dicoba.empty()) << "usable end min(30, 70) = 30 m";
    EXPECT_TRUE(k.tripod().empty());
}

TEST_F(BalapReplayT, TheAutomaticDirectorWeighsShotsAndKeepsTheStartUntilAfterGo) {
    rekamBalap(1, 10);
    GameObject* kg = GameObject::create("Kamera");
    kg->setTag("MainCamera");
    kg->addComponent<Camera>();
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    BalapReplayKamera& k = *r->Kamera();
    k.acak = [] { return 0.0f; };
    k.Langkah(0.02f);
    EXPECT_EQ(k.ShotSekarang(), BalapReplayKamera::Shot::Kejar) << "GO at 0: no start period";
    // The argument is a tripod's index, with -1 for none in reach. Index 1 of the weights is the
    // TV shot and index 0 the chase, whose weight is cut to 0.15 of its 1.6 while it is the
    // current shot, which makes repeats rare without ruling them out.
    auto w = k.Bobot(-1);
    EXPECT_EQ(w[1], 0) << "no tripod, no TV";
    EXPECT_FLOAT_EQ(w[0], 1.6f * 0.15f) << "the current shot drawn again";
    w = k.Bobot(0);
    EXPECT_EQ(w[1], 6);
    // Two steps on from Otomatis, past Kejar, is the TV mode.
    k.GantiMode(2);
    k.Langkah(0.02f);
    EXPECT_EQ(k.ShotSekarang(), BalapReplayKamera::Shot::Kejar) << "the TV mode without tripods films the chase";
    // The chase view widens with speed, from 55 at a standstill to 63 at 60.
    EXPECT_FLOAT_EQ(BalapReplayKamera::FovKejar(60), 63);
    EXPECT_FLOAT_EQ(BalapReplayKamera::FovKejar(0), 55);
    EXPECT_FLOAT_EQ(BalapReplayKamera::FovTripod(0.5f), 60);
}

TEST_F(BalapReplayT, TheStartShotHoldsUntilJustAfterGo) {
    // Here the recording stands 2 s on the grid before GO, so there is a start period to film.
    rekamBalap(1, 10, 2);
    ASSERT_NEAR(rek->WaktuGO(), 2, 0.05f);
    GameObject* kg = GameObject::create("Kamera");
    kg->setTag("MainCamera");
    kg->addComponent<Camera>();
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    BalapReplayKamera& k = *r->Kamera();
    k.acak = [] { return 0.0f; };
    // The start shot still holds at GO + 0.5 s and is over by GO + 0.7 s; the two points enclose
    // the moment of change without fixing it exactly.
    for (auto [t, start] : {std::pair{0.0f, true}, {rek->WaktuGO() + 0.5f, true}, {rek->WaktuGO() + 0.7f, false}}) {
        // LompatKe takes a fraction of the recording, not seconds.
        r->LompatKe(t / r->Durasi());
        k.Langkah(0.02f);
        EXPECT_EQ(k.ShotSekarang() == BalapReplayKamera::Shot::Start, start) << t;
    }
}

TEST_F(BalapReplayT, AntiClipStopsShortOfAWallButNeverNearerThanSixtyCentimetres) {
    rekamBalap(1, 2);
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    GameObject* dinding = GameObject::create("Dinding");
    // 1 m thick and centred at z = -3.5, so the face toward the racer is at -3. Working at x = 20
    // keeps the bike out of the line.
    dinding->transform().setPosition({20, 1, -3.5f});
    dinding->addComponent<BoxCollider>()->setSize({10, 10, 1});
    const Vector3 dari{20, 1, 0};
    Vector3 k = r->Kamera()->AntiTembus(dari, {20, 1, -6});
    EXPECT_NEAR(k.z, -(3 - 0.25f - 0.1f), 0.05f) << "sphere of 0.25 m stops at the wall, minus 0.1 m";
    // The face is now at -0.4, where the clearances would leave a distance of only 0.05 m. The
    // minimum of 0.6 m takes precedence over stopping short of the wall.
    dinding->transform().setPosition({20, 1, -0.9f});
    // No frame runs between the move and the query, so physics has to be told of the wall's new
    // place or it would still test against the old one.
    Physics::syncTransforms();
    k = r->Kamera()->AntiTembus(dari, {20, 1, -6});
    EXPECT_NEAR(k.z, -0.6f, 1e-3f);
}

// The onboard shot's lens would sit inside a long front (a fairing reaching 1.3 m ahead):
// every close shot stands past the near plane outside the followed bike and rider, along the
// line from the racer, and a camera already clear is left where it is.
TEST_F(BalapReplayT, CloseShotsStandOutsideTheBikeAndRiderPastTheNearPlane) {
    rekamBalap(1, 2);
    GameObject* kg = GameObject::create("Kamera");
    auto* cam = kg->addComponent<Camera>();
    auto* f = kg->addComponent<FreeOrbitCamera>();
    f->cam = cam;
    FreeOrbitCamera::Instance = f;
    Transform& akar = orang[0].bike->transform();
    GameObject* depan = GameObject::create("Depan");
    depan->transform().setParent(&akar, false);
    depan->transform().setLocalPosition({0, 1, 0.4f});
    depan->transform().setLocalScale({0.6f, 1.6f, 1.8f});  // z -0.5..1.3, y 0.2..1.8
    depan->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    depan->addComponent<MeshRenderer>();
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    // Five steps from Otomatis lead to the onboard shot at the front of the bike; the mode is
    // checked so that a changed order fails here and not in the distances.
    for (int i = 0; i < 5; ++i) r->GantiKamera();
    ASSERT_EQ(r->Kamera()->ModeKamera(), BalapReplayKamera::Mode::DepanMotor);
    // The second round plays on from the first, so the shot is tested at about 0.3 s and 1.1 s.
    for (float t : {0.3f, 0.8f}) {
        mainkan(t);
        r->Kamera()->Langkah(0.02f);
        Vector3 p, lo, hi;
        Quaternion q;
        float v;
        ASSERT_TRUE(r->PoseTarget(p, q, v));
        // lo and hi come back in the racer's own frame, with z pointing ahead, whatever the bike's
        // place and heading.
        ASSERT_TRUE(BalapReplayKamera::KotakPembalap(akar, p, q, lo, hi));
        EXPECT_NEAR(hi.z, 1.3f, 0.05f);
        // Brings the camera into that same frame, so that its z can be compared directly with the
        // front of the box.
        const Vector3 k = Quaternion::inverse(q) * (cam->transform().position() - p);
        EXPECT_GE(k.z, hi.z + cam->nearClipPlane) << "the lens stands in front of the fairing, t " << t;
        EXPECT_LE(k.z, hi.z + cam->nearClipPlane + BalapReplayKamera::JARAK_BADAN + 0.05f) << "and no farther";
    }

    struct Kasus {
        Vector3 k, harap;
        const char* apa;
    };
    const Vector3 lo{-1, 0, -1}, hi{1, 2, 1};
    const Quaternion belok = Quaternion::angleAxis(90, Vector3::up());
    // With a margin of 0.5 the box effectively ends at z = 1.5. The slanted line from (0, 1, 0)
    // climbs 0.4 sideways and 0.4 up for each 0.8 ahead, so it is stretched by 1.5 / 0.8 = 1.875
    // and leaves at (0.75, 1.75, 1.5), before reaching a side or the top.
    for (const Kasus& c : {Kasus{{0, 1, 0.5f}, {0, 1, 1.5f}, "inside: out along the line by the margin"},
                           Kasus{{0, 1, 3}, {0, 1, 3}, "already clear: unchanged"},
                           Kasus{{0.4f, 1.4f, 0.8f}, {0.75f, 1.75f, 1.5f}, "a slanted line leaves by its face"}}) {
        const Vector3 a = BalapReplayKamera::KeluarKotak({0, 1, 0}, c.k, {}, Quaternion::identity(), lo, hi, 0.5f);
        EXPECT_NEAR((a - c.harap).magnitude(), 0, 1e-3f) << c.apa;
        // The same in a turned frame at another place.
        const Vector3 pos{5, 0, -2};
        // Turned by 90 degrees and moved, the answer must be the same point turned and moved; a
        // box tested along the world axes would fail this.
        const Vector3 b = BalapReplayKamera::KeluarKotak(pos + belok * Vector3{0, 1, 0}, pos + belok * c.k, pos, belok,
                                                         lo, hi, 0.5f);
        EXPECT_NEAR((b - (pos + belok * c.harap)).magnitude(), 0, 1e-3f) << c.apa;
    }
    // The instance is static and would otherwise point at a camera that ends with this test's
    // scene.
    FreeOrbitCamera::Instance = nullptr;
}

// A racer put back on the road (a respawn after a crash) jumps 40 m and turns a quarter in one
// sample: the onboard lens cuts with it to the front of the bike instead of swinging round
// through the rider.
TEST_F(BalapReplayT, ARespawnJumpCutsTheCameraToTheNewPose) {
    // Run for its bike and director; the recorder is then started again below with a new track.
    rekamBalap(1, 0.1f);
    std::vector<BalapRekaman::Jejak> daftar;
    auto j = BalapRekaman::JejakDari(orang[0]);
    ASSERT_TRUE(j);
    daftar.push_back(std::move(*j));
    Transform& akar = orang[0].bike->transform();
    const float t0 = Time::time();
    rek->MulaiRekamJejak(std::move(daftar), 2);
    rek->TandaiGO();
    const Quaternion timur = Quaternion::angleAxis(90, Vector3::up());
    for (int k = 1; k <= 120; ++k) {
        const float t = float(k) / 60.0f;
        // The turn by 90 degrees points the bike along +x. At k = 60 it goes in one step from just
        // short of z = 10 to x = 40, z = 0, and rides on along +x from there.
        if (t < 1) akar.setPositionAndRotation({0, 0, 10 * t}, Quaternion::identity());
        else akar.setPositionAndRotation({40 + 10 * (t - 1), 0, 0}, timur);
        rek->Langkah(t0 + t + 1e-4f);
    }
    rek->Berhenti();
    GameObject* kg = GameObject::create("Kamera");
    auto* cam = kg->addComponent<Camera>();
    auto* f = kg->addComponent<FreeOrbitCamera>();
    f->cam = cam;
    FreeOrbitCamera::Instance = f;
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    for (int i = 0; i < 5; ++i) r->GantiKamera();
    // 60 steps of 0.02 s are 1.2 s of play, enough to pass the jump at 1 s and see the shots after
    // it.
    for (int i = 0; i < 60 && r->Waktu() < 1.1f; ++i) {
        putar->Langkah(0.02f);
        // The camera is stepped after the replay, so it works from the same pose that PoseTarget
        // reports next.
        r->Kamera()->Langkah(0.02f);
        Vector3 p;
        Quaternion q;
        float v;
        ASSERT_TRUE(r->PoseTarget(p, q, v));
        const Vector3 k = Quaternion::inverse(q) * (cam->transform().position() - p);
        if (r->Waktu() < 0.3f || (r->Waktu() > 0.97f && r->Waktu() < 1.04f)) continue;  // settling; the jump's sample
        // In the bike's frame the lens belongs on the centre line, ahead of the rider. A camera
        // that eased its way round after the quarter turn would show a large x, or a z near or
        // below 0, for several steps after the jump.
        EXPECT_NEAR(k.x, 0, 0.05f) << "t " << r->Waktu();
        EXPECT_GT(k.z, 0.9f) << "t " << r->Waktu();
    }
    FreeOrbitCamera::Instance = nullptr;
}

TEST_F(BalapReplayT, LeavingPutsTheFollowCameraBehindThePlayerWithItsOldFieldOfView) {
    rekamBalap(1, 2);
    GameObject* kg = GameObject::create("Kamera");
    auto* cam = kg->addComponent<Camera>();
    // An unusual value, so that finding it again after the replay shows it was restored and not
    // just set to a default.
    cam->fieldOfView = 47;
    auto* f = kg->addComponent<FreeOrbitCamera>();
    f->cam = cam;
    f->distance = 6;
    FreeOrbitCamera::Instance = f;
    BalapReplay* r = mulai();
    ASSERT_TRUE(r);
    mainkan(0.5f);
    r->Keluar();
    const Vector3 p = d->Pemain()->T()->position();  // the director's player, a plain body facing +z
    EXPECT_FLOAT_EQ(cam->fieldOfView, 47);
    // The player faces +z, so behind means a smaller z, by the follow camera's own distance of 6.
    EXPECT_NEAR(cam->transform().position().z, p.z - 6, 0.05f);
    EXPECT_NEAR(cam->transform().position().y, p.y + 1.6f, 0.05f);
    const Vector3 fw = cam->transform().forward();
    // The downward part of the view direction is the sine of its tilt; turned into degrees it must
    // give 12 below the horizon.
    EXPECT_NEAR(std::asin(-fw.y) * 57.29578f, 12, 0.1f);
    FreeOrbitCamera::Instance = nullptr;
}

}  // namespace
}  // namespace zup::game::test
