// The start lights following the countdowns' steps, and the duel HUD: its
// times, its two countdowns and what it shows for whose duel.
#include "DuelFixture.h"

#include "game/duel/DuelHUD.h"
#include "game/duel/DuelVictoryUI.h"
#include "game/duel/MabarRaceCountdown.h"
#include "game/online/TitikGridMabar.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/ui/Canvas.h"
#include "game/duel/RaceStartLight.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Reads the lamps as three places, red, yellow and green: "-K-" means only the yellow lamp object
// is active. It says nothing of a light in Emission mode, where the lamp objects stay active
// throughout.
struct Lampu {
    RaceStartLight* l;
    GameObject *m, *k, *h;
    std::string nyala() const {
        return std::string(m->activeSelf() ? "M" : "-") + (k->activeSelf() ? "K" : "-") + (h->activeSelf() ? "H" : "-");
    }
};

// The light is switched on only after its lamps and its two respond flags are set, so it starts
// with everything it needs; in SetActive mode it then comes up dark.
Lampu lampu(bool balap, bool duel, RaceStartLight::LightMode mode = RaceStartLight::LightMode::SetActive) {
    GameObject* go = GameObject::create("Lampu");
    go->setActive(false);
    auto* l = go->addComponent<RaceStartLight>();
    l->mode = mode;
    Lampu x{l, GameObject::create("Merah", &go->transform()), GameObject::create("Kuning", &go->transform()),
            GameObject::create("Hijau", &go->transform())};
    l->lampMerah = x.m;
    l->lampKuning = x.k;
    l->lampHijau = x.h;
    l->respondToRace = balap;
    l->respondToDuel = duel;
    go->setActive(true);
    return x;
}

}  // namespace

// The rows build on one another, as both lights live through the whole table. Step 0 is red, 1 and
// 2 are yellow, 3 is green; steps outside that range, such as 4 and -1, leave the lamps as they
// were. The last row shows that a race step does not touch a duel light, which stays green.
TEST(RaceStartLightTest, LampsFollowTheStepsOfTheKindsTheyAnswer) {
    startGameTest("zup-duel-lampu");
    playEmptyScene();
    Lampu duel = lampu(false, true), balap = lampu(true, false);
    EXPECT_EQ(duel.nyala(), "---");
    struct Kasus {
        int langkah;
        RaceLightSource sumber;
        const char *duel, *balap;
    };
    for (const Kasus& k : {Kasus{0, RaceLightSource::Duel, "M--", "---"}, Kasus{1, RaceLightSource::Duel, "-K-", "---"},
                           Kasus{2, RaceLightSource::Duel, "-K-", "---"}, Kasus{4, RaceLightSource::Duel, "-K-", "---"},
                           Kasus{-1, RaceLightSource::Duel, "-K-", "---"}, Kasus{3, RaceLightSource::Duel, "--H", "---"},
                           Kasus{0, RaceLightSource::Race, "--H", "M--"}}) {
        RaceLightSignal::Step(k.langkah, k.sumber);
        EXPECT_EQ(duel.nyala(), k.duel) << k.langkah;
        EXPECT_EQ(balap.nyala(), k.balap) << k.langkah;
    }
    // A reset is bound to its source as well: the duel light goes dark, the race light keeps its
    // red.
    RaceLightSignal::Reset(RaceLightSource::Duel);
    EXPECT_EQ(duel.nyala(), "---");
    EXPECT_EQ(balap.nyala(), "M--");

    // A light enabled mid-countdown starts dark and follows the next step; a disabled one keeps its lamps.
    RaceLightSignal::Step(1, RaceLightSource::Duel);
    Lampu telat = lampu(true, true);
    EXPECT_EQ(telat.nyala(), "---");
    RaceLightSignal::Step(2, RaceLightSource::Duel);
    EXPECT_EQ(telat.nyala(), "-K-");
    telat.l->setEnabled(false);
    RaceLightSignal::Step(3, RaceLightSource::Duel);
    EXPECT_EQ(telat.nyala(), "-K-");
    FrameLoop::reset();
    // With no light at all the signal does nothing.
    RaceLightSignal::Step(0, RaceLightSource::Race);
    RaceLightSignal::Reset(RaceLightSource::Race);
}

TEST(RaceStartLightTest, EmissionModeColoursTheRenderersAndSkipsALampWithout) {
    startGameTest("zup-duel-lampu");
    playEmptyScene();
    Lampu x = lampu(true, true, RaceStartLight::LightMode::Emission);
    // The yellow lamp gets no renderer, so each step has to pass it over. The renderers are added
    // after the light was enabled, so the light can't rely on having looked them up at that
    // moment.
    x.m->addComponent<MeshRenderer>();
    x.h->addComponent<MeshRenderer>();
    RaceLightSignal::Step(0, RaceLightSource::Race);
    auto emisi = [](GameObject* g) {
        MaterialPropertyBlock b;
        g->getComponent<MeshRenderer>()->getPropertyBlock(b);
        return b.getColor(RaceStartLight::EmissionColor);
    };
    // A lit lamp has 3 in all four channels, alpha included; a dark one is black with alpha 1.
    EXPECT_EQ(emisi(x.m), (Color{3, 3, 3, 3}));
    EXPECT_EQ(emisi(x.h), (Color{0, 0, 0, 1}));
    RaceLightSignal::Step(3, RaceLightSource::Race);
    EXPECT_EQ(emisi(x.m), (Color{0, 0, 0, 1}));
    EXPECT_EQ(emisi(x.h), (Color{3, 3, 3, 3}));
    EXPECT_TRUE(x.m->activeSelf() && x.k->activeSelf() && x.h->activeSelf());
    FrameLoop::reset();
}

TEST(RaceStartLightTest, TheBuiltPoleIsSolidFromTheGroundToItsHead) {
    RaceStartLight* l = RaceStartLight::BangunTiang(nullptr, "LampuUji", {5, 0, 0}, true, false);
    // Brings the new pole's colliders to their place at once, since no frame runs before the rays
    // are cast.
    Physics::syncTransforms();
    // A rider low on the bike, one sitting up, and the lamp head: each meets the pole's face.
    for (float y : {0.3f, 1.2f, 3.8f}) {
        const auto hit = Physics::raycast(Ray({0, y, 0}, {1, 0, 0}), 10);
        ASSERT_TRUE(hit.has_value()) << y;
        // The rays start at x = 0 and the pole stands at x = 5, so 4.65 puts its face 0.35 in
        // front of its centre at each height.
        EXPECT_NEAR(hit->distance, 5 - 0.35f, 0.05f) << y;
    }
    EXPECT_FALSE(Physics::raycast(Ray({0, 4.6f, 0}, {1, 0, 0}), 10).has_value()) << "nothing above the head";
    destroyImmediate(&l->gameObject());
}

TEST(MabarRaceCountdownTest, OneCountdownAtATimeStepsInOrderAndLeavesDuelLightsDark) {
    startGameTest("zup-duel-hitung-balap");
    playEmptyScene();
    Lampu duel = lampu(false, true), balap = lampu(true, false);
    MabarRaceCountdown* c = MabarRaceCountdown::BangunDiMap();
    FrameLoop::runFrames(2, 0.02f);
    std::vector<int> langkah;
    std::vector<std::string> nyalaBalap;
    ScopedHandler<int> h(MabarRaceCountdown::OnCountdownStep(), [&](int i) {
        langkah.push_back(i);
        nyalaBalap.push_back(balap.nyala());
    });
    // The two callbacks add 1 and 10, so the total tells which of them ran: 1 means the first
    // alone, 11 would mean both.
    int selesai = 0;
    c->StartCountdown([&] { ++selesai; });
    FrameLoop::runFrames(25, 0.02f);
    c->StartCountdown([&] { selesai += 10; });  // a second "/start" 0.5 s later
    EXPECT_TRUE(c->panelKhususBalap->activeSelf());
    EXPECT_EQ(c->countdownText->text(), "3");
    // Half a second plus these 4 s is enough for the first countdown to end; had the second call
    // restarted it, the list of steps would hold a second 0.
    FrameLoop::runFrames(200, 0.02f);
    EXPECT_FALSE(c->IsRunning());
    EXPECT_EQ(selesai, 1);
    EXPECT_EQ(langkah, (std::vector<int>{0, 1, 2, 3}));
    // The race light shows each step after it is raised; the duel-only light never lights.
    EXPECT_EQ(nyalaBalap, (std::vector<std::string>{"---", "M--", "-K-", "-K-"}));
    EXPECT_EQ(duel.nyala(), "---");
    EXPECT_FALSE(c->panelKhususBalap->activeSelf());
    // The next one may start at once.
    c->StartCountdown();
    EXPECT_TRUE(c->IsRunning());
    FrameLoop::reset();
}

TEST(MabarRaceCountdownTest, ATextUnderHiddenParentsIsShownAboveOtherScreensAndNoTextNoCountdown) {
    startGameTest("zup-duel-hitung-keliatan");
    playEmptyScene();
    MabarRaceCountdown* c = MabarRaceCountdown::BangunDiMap();
    FrameLoop::runFrames(2, 0.02f);
    // Put between the panel and the text and then hidden, so showing the panel alone would leave
    // the text invisible.
    GameObject* tengah = &RectTransform::create("Tengah", &c->panelKhususBalap->transform())->gameObject();
    c->countdownText->transform().setParent(&tengah->transform());
    tengah->setActive(false);
    Color redup = c->countdownText->color();
    redup.a = 0.2f;
    c->countdownText->setColor(redup);
    Canvas* k = c->panelKhususBalap->getComponent<Canvas>();
    k->setSortingOrder(5);
    c->StartCountdown();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(c->countdownText->gameObject().activeInHierarchy());
    EXPECT_GE(c->countdownText->color().a, 0.99f);
    EXPECT_TRUE(k->overrideSorting());
    EXPECT_EQ(k->sortingOrder(), MabarRaceCountdown::URUTAN_KANVAS);
    // Six seconds let this countdown run out, so the next start is not turned away because one is
    // still running.
    FrameLoop::runFrames(300, 0.02f);

    LogCapture log;
    // Without a text the countdown must give up and not stay marked as running, or later starts
    // would be refused.
    c->countdownText = nullptr;
    c->StartCountdown();
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_TRUE(log.contains("[MabarRaceCountdown] countdownText null — assign di Inspector!"));
    EXPECT_FALSE(c->IsRunning());
    FrameLoop::reset();
}

TEST(DuelHudTime, RaceTimesAreTruncatedToHundredths) {
    // Rounding would give 01:03.46 for the first and 01:00.00 for 59.999. Minutes run past 60 with
    // no hours: 3725.5 s is 62 times 60 plus 5.5.
    for (auto [t, s] : {std::pair{63.456f, "01:03.45"}, {0.0f, "00:00.00"}, {59.999f, "00:59.99"}, {3725.5f, "62:05.50"}})
        EXPECT_EQ(DuelHUD::FormatTime(t), s) << t;
}

// Adds a HUD for A to the room and records the duel steps of the light signal. The handler is live
// from construction, before SetUp, so SetUp empties the list once the room is ready.
class DuelHudRoom : public DuelRoom {
protected:
    void SetUp() override {
        DuelRoom::SetUp();
        // The tests treat the HUD as A's, which holds only while Instance is A's manager.
        ASSERT_EQ(DuelManager::Instance.get(), a.dm);
        hud = DuelHUD::BangunDiMap();
        frames(2);
        langkah.clear();
    }
    void TearDown() override {
        // hud is still null if the check in SetUp failed, as TearDown runs in that case too.
        if (hud) destroyImmediate(&hud->gameObject());
        DuelRoom::TearDown();
    }
    std::string hitungan() const { return hud->txtCountdown ? hud->txtCountdown->text() : ""; }
    DuelHUD* hud = nullptr;
    std::vector<int> langkah;
    ScopedHandler<int, RaceLightSource> h{RaceLightSignal::OnStep(), [this](int s, RaceLightSource src) {
                                              if (src == RaceLightSource::Duel) langkah.push_back(s);
                                          }};
};

TEST_F(DuelHudRoom, TheBannerAndCountdownFollowTheOwnDuelOnly) {
    // Another pair's duel: A's HUD shows nothing.
    duel(b, c, 0);
    frames(3);
    EXPECT_FALSE(hud->panelVS->activeSelf());
    b.dm->ResetState();
    c.dm->ResetState();
    frames(3);

    duel(b, a, 0);
    ASSERT_TRUE(hud->panelVS->activeSelf());
    EXPECT_EQ(hud->txtOpponentName->text(), "nick-b");
    bool go = false;
    double goPada = 0;
    const double goTime = a.dm->RaceGoTime();
    std::string diGo;
    hud->StartCountdownAt(goTime, [&] {
        go = true;
        goPada = jamServer();
        diGo = hitungan();
        hud->StartRaceTimer();
    });
    // With the 5.5 s buffer "3" stays until 2 s are left.
    ASSERT_TRUE(sampai([&] { return jamServer() >= goTime - 2.05; }));
    // The two checks lie 0.05 s either side of the change, more than one frame of 0.02 s, so the
    // frame steps cannot blur them.
    EXPECT_EQ(hitungan(), "3");
    ASSERT_TRUE(sampai([&] { return jamServer() >= goTime - 1.95; }));
    EXPECT_EQ(hitungan(), "2");
    ASSERT_TRUE(sampai([&] { return go; }));
    // At most one frame late: 0.02 s, with 0.001 s for rounding.
    EXPECT_LT(goPada - goTime, 0.021);
    EXPECT_EQ(diGo, "GO!");
    EXPECT_EQ(langkah, (std::vector<int>{0, 1, 2, 3}));
    detik(2);
    EXPECT_TRUE(hud->TimerRunning());
    EXPECT_FALSE(hud->panelCountdown->activeSelf());
}

TEST_F(DuelHudRoom, ANoContestDuringTheCountdownHidesEverything) {
    duel(b, a, 0);
    hud->StartCountdownAt(a.dm->RaceGoTime(), [] {});
    detik(1);
    ASSERT_TRUE(hud->panelCountdown->activeSelf());
    // Goes to everyone in the room, so A's manager hears from B that the duel is off, and the HUD
    // has to drop the countdown midway.
    kirim(b, "RPC_DuelNoContest", {I(b.aktor()), I(a.aktor()), NetValue(std::string("batal"))});
    EXPECT_FALSE(hud->panelCountdown->activeSelf());
    EXPECT_FALSE(hud->panelVS->activeSelf());
    EXPECT_FALSE(hud->panelTimer->activeSelf());
    EXPECT_FALSE(hud->CountdownRunning());
}

TEST_F(DuelHudRoom, TheFixedCountdownCallsBackAfterGoAndANewOneReplacesIt) {
    int dipanggil = 0;
    hud->StartCountdown([&] { ++dipanggil; });
    detik(1.5f);
    // The first countdown is 1.5 s old here. Its callback would come within the 3.5 s that follow,
    // since a whole countdown takes no more than 4.2 s, so a count of 0 after them shows that it
    // was dropped.
    hud->StartCountdown([&] { dipanggil += 10; });
    // Step 0 is raised as soon as the countdown starts, before this clear, so the list begins at
    // 1.
    langkah.clear();
    detik(3.5f);
    EXPECT_EQ(dipanggil, 0);
    detik(0.7f);
    EXPECT_EQ(dipanggil, 10);
    EXPECT_EQ(langkah, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(hud->panelCountdown->activeSelf());

    // A stray copy of the countdown from another layout is hidden with it.
    GameObject* liar = &RectTransform::create("panelcountdown (1)", nullptr)->gameObject();
    hud->HideCountdown();
    EXPECT_FALSE(liar->activeSelf());
}

// Rounded to hundredths as the duel's log lines show the arbiter's times (10.9 is stored as 10.8999996).
TEST(DuelVictoryTime, ResultTimesAreWholeSecondsAndHundredths) {
    // Unlike the HUD's clock this rounds, so 10.896 becomes 10.90, and it does not split off
    // minutes: 65.5 stays 65.50s.
    for (auto [t, s] : {std::pair{12.344f, "12.34s"}, {10.9f, "10.90s"}, {10.896f, "10.90s"}, {65.5f, "65.50s"},
                        {0.0f, "0.00s"}})
        EXPECT_EQ(DuelVictoryUI::FormatTime(t), s) << t;
}

// Adds the result panel, a meeting point at (10, 0, 20) and a bare object tagged as the rider's
// bike, which the panel is to move there.
class DuelVictoryRoom : public DuelRoom {
protected:
    void SetUp() override {
        DuelRoom::SetUp();
        DuelStatsTracker::Instance = a.rekor;
        panel = DuelVictoryUI::BangunDiMap();
        titik = GameObject::create("TitikKumpulDuel");
        titik->transform().setPosition(Vector3(10, 0, 20));
        panel->lobbyReturnPoint = &titik->transform();
        motor = GameObject::create("Motor");
        motor->setTag("PlayerMotor");
        frames(2);
    }
    void TearDown() override {
        for (GameObject* g : {&panel->gameObject(), titik, motor}) destroyImmediate(g);
        // Let go before the base destroys the game object that holds this record.
        DuelStatsTracker::Instance = {};
        DuelRoom::TearDown();
    }
    static std::string teks(const Ref<Text>& t) { return t ? t->text() : std::string(); }
    DuelVictoryUI* panel = nullptr;
    GameObject *titik = nullptr, *motor = nullptr;
};

TEST_F(DuelVictoryRoom, TheRidersGetTheirPagesAndSpectatorsNone) {
    // Another pair's result: no panel.
    duel(b, c, 0);
    sampaiSetelahGo(b, 7);
    b.dm->ReportLocalFinish(7);
    // C never reports, so the result comes after the arbiter's grace of about 4 s, well within the
    // default limit of 10 s.
    ASSERT_TRUE(sampai([&] { return b.dm->CurrentState() == DS::Ended; }));
    EXPECT_FALSE(panel->Terbuka());

    // A wins by B leaving: the panel says so and shows no times, the stake paid; both records count this duel.
    b.dm->ResetState();
    c.dm->ResetState();
    frames(3);
    duel(a, b, 1000);
    NetPlayer diriB;
    diriB.isLocal = true;
    const int kalahB = b.rekor->GetLosses(&diriB);
    b.klien->leaveRoom();
    ASSERT_TRUE(sampai([&] { return panel->Terbuka(); }));
    EXPECT_EQ(teks(panel->txtWinTitle), "MENANG!");
    EXPECT_EQ(teks(panel->txtWinTime), "Menang, lawan keluar room\n💰 +Rp 1,000");
    EXPECT_EQ(teks(panel->txtWinTimeDiff), "");
    EXPECT_EQ(teks(panel->txtWinRecord), "Record: 1W/0L");
    EXPECT_EQ(b.rekor->GetLosses(&diriB), kalahB + 1) << "the leaver's record counts the loss";
    EXPECT_FALSE(panel->panelLose->activeSelf());

    // A tie given to the challenger: the times the arbiter sent, as its log shows them, 0.00s apart.
    panel->ShowResult(true, a.klien->localPlayer(), c.klien->localPlayer(), 10.896f, 10.904f);
    // A's manager still holds the stake of 1000 from the duel above, so the money line appears in
    // this direct call too.
    EXPECT_EQ(teks(panel->txtWinTime), "Waktu: 10.90s\n💰 +Rp 1,000");
    // The difference is taken between the rounded times: both show 10.90, so it is 0.00, while
    // 10.904 - 10.896 = 0.008 would itself round to 0.01.
    EXPECT_EQ(teks(panel->txtWinTimeDiff), "Unggul 0.00s");

    // A loss page with the winner gone names "Lawan"; without a stake no money line.
    a.dm->ResetState();
    panel->ShowResult(false, nullptr, a.klien->localPlayer(), 9.9f, 10.0f);
    EXPECT_EQ(teks(panel->txtLoseName), "Lawan menang");
    EXPECT_EQ(teks(panel->txtLoseTime), "Waktu lo: 10.00s");
    EXPECT_EQ(teks(panel->txtLoseTimeDiff), "Selisih 0.10s");
}

TEST_F(DuelVictoryRoom, TheReturnMovesTheBikeOnceAndHoldsItThere) {
    panel->ShowNoContest("Gak ada yg finish.");
    EXPECT_EQ(teks(panel->txtWinTitle), "DUEL BATAL");
    EXPECT_EQ(teks(panel->txtWinTimeDiff), "Seri — gak ada yg menang");
    detik(3);
    LogCapture log;
    panel->btnBackToLobby->onClick().invoke();
    EXPECT_FALSE(panel->Terbuka());
    EXPECT_NEAR(Vector3::distance(motor->transform().position(), Vector3(10, 0, 20)), 0, 1e-3);
    frames(1);
    motor->transform().setPosition(Vector3(12, 0, 20));  // pushed 2 m
    frames(2);
    EXPECT_NEAR(Vector3::distance(motor->transform().position(), Vector3(10, 0, 20)), 0, 1e-3);
    frames(5);  // the hold is over
    motor->transform().setPosition(Vector3(0, 0, 0));
    // 3 s before the press, 0.16 s of frames and these 13 s make 16.16 s, past the automatic
    // return at 15 s; a timer left running would have moved the bike off the origin.
    detik(13);
    // No second move at second 15.
    EXPECT_NEAR(Vector3::distance(motor->transform().position(), Vector3(0, 0, 0)), 0, 1e-3);
    const auto baris = log.lines();
    EXPECT_EQ(std::count_if(baris.begin(), baris.end(),
                            [](const LogLine& l) { return l.text.find("BackToLobby called") != std::string::npos; }),
              1);

    // With no delay the return happens inside ShowNoContest, before another frame runs; the bike
    // stood at the origin, so its place proves the move.
    panel->autoReturnDelay = 0;
    panel->ShowNoContest("x");
    EXPECT_FALSE(panel->Terbuka());
    EXPECT_NEAR(Vector3::distance(motor->transform().position(), Vector3(10, 0, 20)), 0, 1e-3);
}

// The return countdown lies on the card, between the record line and the button, clear of the
// screen's bottom edge where the speedometer sits, and wide enough for its longest text.
TEST_F(DuelVictoryRoom, TheReturnCountdownSitsOnTheCardBetweenTheRecordAndTheButton) {
    panel->ShowNoContest("Gak ada yg finish.");
    frames(1);
    struct Kotak {
        float x0, y0, x1, y1;
    };
    auto kotak = [](const Component* c) {
        const auto k = RectTransform::of(c->gameObject()).worldCorners();
        Kotak b{k[0].x, k[0].y, k[0].x, k[0].y};
        for (const Vector3& p : k) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        return b;
    };
    const Kotak hitung = kotak(panel->txtAutoReturn.get());
    const Kotak kartu = kotak(panel->panelWin->transform().find("Kotak")->gameObject().getComponent<Image>());
    const Kotak rekor = kotak(panel->txtWinRecord.get());
    const Kotak tombol = kotak(panel->btnBackToLobby.get());
    EXPECT_GE(hitung.x0, kartu.x0);
    EXPECT_LE(hitung.x1, kartu.x1);
    // y grows upwards, so this asks that the countdown's top edge be no higher than the record's
    // bottom edge.
    EXPECT_LE(hitung.y1, rekor.y0 + 0.01f) << "under the record line";
    EXPECT_GE(hitung.y0, tombol.y1 - 0.01f) << "over the button";
    // Two digits make the widest countdown, so the width is checked with 15, whatever the panel
    // shows at the moment.
    panel->txtAutoReturn->setText("Kembali dalam 15...");
    EXPECT_LE(panel->txtAutoReturn->preferredWidth(),
              RectTransform::of(panel->txtAutoReturn->gameObject()).rect().width);
}

// Both riders come back to the meeting point at once: each takes his own spot, and one a bike
// already stands on is passed over.
TEST_F(DuelVictoryRoom, EachReturningRiderGetsHisOwnFreeSpot) {
    const Vector3 titikA = panel->TitikKembali(*motor);
    EXPECT_NEAR(Vector3::distance(titikA, Vector3(10, 0, 20)), 0, 1e-3) << "actor 1 has the point itself";
    DuelManager* lama = DuelManager::Instance.get();
    // The spot depends on whose manager is in Instance, so the panel answers for B while it is
    // swapped; A's is put back before the checks below.
    DuelManager::Instance = b.dm;
    const Vector3 titikB = panel->TitikKembali(*motor);
    DuelManager::Instance = lama;
    EXPECT_GE(Vector3::distance(titikA, titikB), TitikGridMabar::kLebar - 0.01f) << "B's spot is beside A's";

    // The rival's bike already on the point: A's goes beside it.
    RodalajuBikeController* lawan = RideTestContent::spawnBike({10, 0, 20});
    ASSERT_NE(lawan, nullptr);
    panel->ShowNoContest("x");
    panel->btnBackToLobby->onClick().invoke();
    const Vector3 p = motor->transform().position();
    // The spots lie side by side along x, so the sideways distance alone shows that the occupied
    // point was passed over.
    EXPECT_GE(std::fabs(p.x - 10), TitikGridMabar::kLebar - 0.01f) << p.x << ", " << p.z;
    // Eight frames outlast the hold, so the bike must still be clear of the other once nothing
    // keeps it in place.
    frames(8);
    EXPECT_GE(Vector3::distance(motor->transform().position(), lawan->transform().position()), TitikGridMabar::kLebar - 0.01f);
    destroyImmediate(&lawan->gameObject());
}
