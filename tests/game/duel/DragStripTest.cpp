// The drag strip on one client of a loopback room: which lane its bike takes, when it is held and
// released, how its finish time is counted and which crossings count.
#include "DuelFixture.h"

#include <algorithm>

#include "game/duel/DragRaceController.h"
#include "game/duel/DragStrip.h"
#include "game/duel/DragStripFinishTrigger.h"
#include "game/duel/DuelPerformaMotor.h"
#include "game/duel/DuelHUD.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

class ViewMotor : public BikeNetView {
public:
    ViewMotor(int owner, bool mine) : owner_(owner), mine_(mine) {}
    int viewId() const override { return mine_ ? 1001 : 2001; }
    bool isMine() const override { return mine_; }
    int controllerActor() const override { return owner_; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}

private:
    int owner_;
    bool mine_;
};

}  // namespace

// The strip seen from A's game: A's manager is the game's, the others stand for the other players.
class DragStripRoom : public DuelRoom {
protected:
    void SetUp() override {
        DuelRoom::SetUp();
        RideTestContent::buildGround();
        DuelManager::Instance = a.dm;
        hud = DuelHUD::BangunDiMap();
        DragStrip::DaftarkanTemplat();
        strip = instantiate(*Resources::loadTemplate(DragStrip::Template), Vector3(100, 0, 0), Quaternion::identity());
        strip->setName("DragStrip");
        motor = RideTestContent::spawnBike({0, 0.6f, 0});
        motor->gameObject().setTag("PlayerMotor");
        lain = RideTestContent::spawnBike({-20, 0.6f, 0});
        viewKu = std::make_unique<ViewMotor>(a.aktor(), true);
        viewLain = std::make_unique<ViewMotor>(b.aktor(), false);
        BikeNetView::setLookup([this](const GameObject& g) -> BikeNetView* {
            if (&g == &motor->gameObject()) return viewKu.get();
            if (&g == &lain->gameObject()) return viewLain.get();
            return nullptr;
        });
        drag = DragRaceController::BangunDiMap();
        ASSERT_NE(drag, nullptr);
        finish = GameObject::find("DragStrip/DragFinish")->getComponent<DragStripFinishTrigger>();
        frames(2);
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        for (GameObject* g : {&drag->gameObject(), &hud->gameObject(), strip, &motor->gameObject(), &lain->gameObject()})
            destroyImmediate(g);
        if (GameObject* f = GameObject::find("DuelFade")) destroyImmediate(f);
        DuelManager::Instance = {};
        DuelRoom::TearDown();
    }
    bool dibekukan() const { return motor->gameObject().getComponentInChildren<RideBody>()->isKinematic(); }
    Vector3 lajur(const char* nama) const { return GameObject::find(std::string("DragStrip/") + nama)->transform().position(); }
    float jarakKe(const char* nama) const { return Vector3::distance(motor->transform().position(), lajur(nama)); }
    static int hitung(const LogCapture& log, const std::string& teks) {
        const auto baris = log.lines();
        return int(std::count_if(baris.begin(), baris.end(), [&](const LogLine& l) { return l.text.find(teks) != std::string::npos; }));
    }

    DuelHUD* hud = nullptr;
    DragRaceController* drag = nullptr;
    DragStripFinishTrigger* finish = nullptr;
    GameObject* strip = nullptr;
    RodalajuBikeController *motor = nullptr, *lain = nullptr;
    std::unique_ptr<ViewMotor> viewKu, viewLain;
};

TEST_F(DragStripRoom, TheChallengerIsHeldOnLaneAUntilGoAndItsTimeCountsFromTheSignal) {
    LogCapture log;
    duel(a, b, 0);
    // Every manager of this process raises the start: the later ones are duplicates, skipped.
    EXPECT_GE(hitung(log, "SKIP duplicate"), 1);
    detik(2.0f);
    EXPECT_EQ(hitung(log, "Teleported to lane"), 1);
    EXPECT_LT(jarakKe("DragLaneA"), 0.1f);
    EXPECT_TRUE(dibekukan());
    EXPECT_FALSE(motor->enabled());
    EXPECT_FALSE(drag->RaceStarted());
    const double go = a.dm->RaceGoTime();
    ASSERT_TRUE(sampai([&] { return drag->RaceStarted(); }));
    EXPECT_NEAR(jamServer(), go, 0.05);
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(dibekukan());
    EXPECT_TRUE(hud->TimerRunning());

    // Another rider's bike in the volume counts for that rider only; A's own crossing reports once.
    sampaiSetelahGo(a, 7);
    finish->Terima(lain->transform());
    EXPECT_LT(drag->MyFinishTime(), 0);
    finish->Terima(motor->transform());
    EXPECT_NEAR(drag->MyFinishTime(), 7, 0.05);
    finish->Terima(motor->transform());
    EXPECT_EQ(hitung(log, "Gw finish! Time: 7."), 1);
    EXPECT_NEAR(a.dm->FinishTimeA(), drag->MyFinishTime(), 1e-4);
    EXPECT_FALSE(hud->TimerRunning());
}

TEST_F(DragStripRoom, ASpectatorsBikeIsNeverTakenAndItsStripNeverCounts) {
    LogCapture log;
    const Vector3 tadi = motor->transform().position();
    duel(b, c, 0);
    EXPECT_GE(hitung(log, "[DragRaceController] 👀 Spectator: nick-b vs nick-c — skip BeginDuelSequence."), 1);
    EXPECT_EQ(hitung(log, "Teleported to lane"), 0);
    sampaiSetelahGo(b, 3);
    finish->Terima(motor->transform());
    EXPECT_NEAR(Vector3::distance(motor->transform().position(), tadi), 0, 0.5f);
    EXPECT_FALSE(dibekukan());
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(drag->SequenceRunning());
    EXPECT_FALSE(finish->SudahLewat(a.aktor()));
}

TEST_F(DragStripRoom, ALateCurtainFallsBackToTheFixedCountdownAndStillCountsFromTheSignal) {
    drag->fadeDuration = 3;  // fade, wait and fade: 6.3 s, past the 5.5 s to the signal
    duel(b, a, 0);
    detik(5);
    EXPECT_LT(jarakKe("DragLaneB"), 0.1f);  // the accepter's lane
    const double go = a.dm->RaceGoTime();
    ASSERT_TRUE(sampai([&] { return drag->RaceStarted(); }, 15));
    const double lepas = jamServer();
    EXPECT_GT(lepas, go + 3);  // the fixed 3-2-1 ran after the curtain
    detik(1);
    finish->Terima(motor->transform());
    EXPECT_NEAR(drag->MyFinishTime(), jamServer() - go, 0.05);
    EXPECT_FALSE(drag->fadeOverlay->raycastTarget());
}

TEST_F(DragStripRoom, TheEndFreesTheBikeAndANewDuelCountsAgain) {
    duel(a, b, 0);
    sampaiSetelahGo(a, 5);
    finish->Terima(motor->transform());
    b.dm->ReportLocalFinish(6);
    ASSERT_TRUE(sampai([&] { return drag->RaceEnded(); }, 15));
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(dibekukan());
    EXPECT_FALSE(finish->SudahLewat(a.aktor()));
    for (Pemain* p : {&a, &b}) p->dm->ResetState();
    frames(3);
    duel(b, a, 0);
    ASSERT_TRUE(drag->SequenceRunning());
    sampaiSetelahGo(a, 6);
    finish->Terima(motor->transform());
    EXPECT_NEAR(drag->MyFinishTime(), 6, 0.05);
}

// Another rider's bike counts as seen at the line only when this client saw it ride there from its
// start after the signal, never faster than its own top speed allows.
TEST_F(DragStripRoom, ABikePutAtTheLineIsNotSeenRidingThere) {
    struct Kasus {
        const char* apa;
        float laju;     // m/s along the strip
        float mulaiZ;   // where it stands at the signal, metres down the strip
    };
    const float top = 100;
    for (const Kasus& k : {Kasus{"rides the strip at 40 m/s", 40, 2}, Kasus{"jumps from its lane to the line", 4000, 2},
                           Kasus{"rides a little faster than its top speed", 140, 2},
                           Kasus{"waits near the line from the signal", 5, 380}}) {
        duel(a, b, 0);
        const Vector3 lajurB = lajur("DragLaneB");
        auto di = [&](float z) { return lajurB + Vector3(0, 0, z - 2); };
        lain->TeleportTo(di(k.mulaiZ), Quaternion::identity());
        sampaiSetelahGo(a, 0.02);
        float z = k.mulaiZ;
        while (z < DragStrip::Panjang + 1) {
            z = std::min(z + k.laju * 0.02f, DragStrip::Panjang + 1);
            lain->TeleportTo(di(z), Quaternion::identity());
            frames();
        }
        finish->Terima(lain->transform());
        EXPECT_TRUE(finish->SudahLewat(b.aktor())) << k.apa;
        EXPECT_EQ(finish->LewatWajar(b.aktor(), top), k.laju <= top && k.mulaiZ < 10) << k.apa;
        for (Pemain* p : {&a, &b}) p->dm->ResetState();
        frames(3);
    }
}

// The floor of a rider's bike comes from that bike as this client has it, with every bonus on top:
// the catalogue's strongest (150 m/s, 14 m/s², a manual gearbox) still needs over 6 s.
TEST_F(DragStripRoom, ARidersBikeIsFoundByItsOwnerAndItsFloorCarriesEveryBonus) {
    EXPECT_EQ(DuelPerformaMotor::MotorAktor(b.aktor()), &lain->gameObject());
    EXPECT_EQ(DuelPerformaMotor::MotorAktor(c.aktor()), nullptr);
    lain->bikeSettings.maxSpeed = 150;
    lain->bikeSettings.acceleration = 14;
    lain->manualTransmission = true;
    const std::optional<DuelPerformaMotor> p = DuelPerformaMotor::Dari(lain->gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->pull, 14 * 1.05f * 1.36f, 0.01f);
    EXPECT_GE(p->top, 150);
    EXPECT_GT(p->WaktuMin(DragStrip::Panjang), 6);
    EXPECT_LT(p->WaktuMin(DragStrip::Panjang), 7.3f);
}
