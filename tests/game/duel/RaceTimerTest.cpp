// The creator race timer: its times as shown, the stops it refuses, and on the room logic (three
// loopback clients, each with its copy of A's timer board) the arm only a creator may send, the
// start at each client's GO and the first stop frozen everywhere.
#include "RuangKlien.h"

#include <cmath>
#include <limits>

#include "game/duel/MabarFinishTrigger.h"
#include "game/duel/MabarRaceCountdown.h"
#include "game/duel/RaceCreatorContent.h"
#include "game/duel/RaceTimer.h"
#include "game/online/CreatorManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "platform/ui/Text.h"
#include "server/LoopbackService.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using TS = RaceTimer::State;

TEST(RaceTimerWaktu, MinutesMayPassTwoDigitsAndPartsAreCutNotRounded) {
    for (auto [t, s] : {std::pair{59.999f, "00:59.99"}, {3725.5f, "62:05.50"}, {0.0f, "00:00.00"}, {-1.0f, "00:00.00"},
                        {6000.0f, "100:00.00"}})
        EXPECT_EQ(RaceTimer::FormatWaktu(t), s) << t;
}

// The board has a face on each side; each faces away from its own viewers as a name tag does (a
// canvas whose forward points away from the eye reads left to right), and both show the same time.
TEST(RaceTimerPapan, BothFacesReadTheRightWayFromTheirOwnSideAndShowTheSameTime) {
    startGameTest("zup-timer-papan");
    PenjagaRPC::reset();
    playEmptyScene();
    RaceCreatorContent::DaftarkanTemplat();
    GameObject* papan = instantiate(*Resources::loadTemplate(RaceCreatorContent::RaceTimerHUD));
    FrameLoop::runFrames(2, 0.02f);
    RaceTimer* t = RaceTimer::Instance.get();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->timerTextBelakang.get(), nullptr);
    const Vector3 tengah = papan->transform().find("Papan")->position();
    float sisi[2] = {0, 0};
    int i = 0;
    for (Text* teks : {t->timerText.get(), t->timerTextBelakang.get()}) {
        const Transform& muka = *teks->transform().parent();
        const Vector3 keluar = muka.position() - tengah;  // from the board toward this face's viewers
        EXPECT_LT(Vector3::dot(muka.forward(), keluar), 0) << muka.gameObject().name() << " reads mirrored";
        sisi[i++] = Vector3::dot(keluar, papan->transform().forward());
        EXPECT_EQ(teks->text(), "00:00.00");
    }
    EXPECT_LT(sisi[0] * sisi[1], 0) << "one face on each side";
    destroyImmediate(papan);
    FrameLoop::reset();
}

TEST(RaceTimerOffline, ArmsRunsFromGoAndKeepsOnlyTheFirstSaneStop) {
    startGameTest("zup-timer-offline");
    PenjagaRPC::reset();
    playEmptyScene();
    RaceCreatorContent::DaftarkanTemplat();
    GameObject* papan = instantiate(*Resources::loadTemplate(RaceCreatorContent::RaceTimerHUD));
    FrameLoop::runFrames(2, 0.02f);
    RaceTimer* t = RaceTimer::Instance.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->timerText->text(), "00:00.00");
    // A GO before any arm runs nothing.
    MabarRaceCountdown::OnCountdownStep().raise(3);
    EXPECT_FALSE(t->NotifyFinish());
    t->CreatorArm();
    EXPECT_EQ(t->CurrentState(), TS::Armed);
    for (int s : {0, 1, 2}) MabarRaceCountdown::OnCountdownStep().raise(s);
    EXPECT_EQ(t->CurrentState(), TS::Armed);
    MabarRaceCountdown::OnCountdownStep().raise(3);
    EXPECT_EQ(t->CurrentState(), TS::Running);
    FrameLoop::runFrames(50, 0.02f);
    EXPECT_EQ(t->timerText->text().substr(0, 4), "00:0");

    LogCapture log;
    const int ditolak = PenjagaRPC::JumlahDitolak;
    for (double v : {7200.01, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        t->RPC_Stop({NetValue(v)}, NetMessageInfo{});
    t->RPC_Stop({NetValue(std::string("cepat"))}, NetMessageInfo{});
    EXPECT_EQ(PenjagaRPC::JumlahDitolak - ditolak, 5);
    EXPECT_TRUE(log.contains("tidak wajar"));
    EXPECT_EQ(t->CurrentState(), TS::Running);
    t->RPC_Stop({NetValue(7200.0)}, NetMessageInfo{});
    EXPECT_EQ(t->CurrentState(), TS::Stopped);
    EXPECT_EQ(t->timerText->text(), "120:00.00");
    t->RPC_Stop({NetValue(3.0)}, NetMessageInfo{});
    EXPECT_FLOAT_EQ(t->FrozenTime(), 7200);
    // A stopped timer keeps its time until the next arm.
    FrameLoop::runFrames(10, 0.02f);
    EXPECT_EQ(t->timerText->text(), "120:00.00");
    t->CreatorArm();
    EXPECT_EQ(t->timerText->text(), "00:00.00");
    destroyImmediate(papan);
    FrameLoop::reset();
    PenjagaRPC::reset();
}

class RaceTimerRoom : public RuangKlien {
protected:
    void SetUp() override {
        startGameTest("zup-timer-room");
        PenjagaRPC::reset();
        siapkanRuang();
        RaceCreatorContent::DaftarkanTemplat();
        playEmptyScene("UjiTimerRoom");
        auto* cm = GameObject::create("CreatorManager")->addComponent<CreatorManager>();
        cm->unduhOtomatis = false;
        for (const char* u : {"a", "b", "c"}) masuk(u, "kreator");
        pemain_[0].klien->setLocalPlayerProperties({{CreatorManager::PROP_CREATOR, NetValue(int32_t(1))}});
        pemain_[0].klien->instantiate(RaceCreatorContent::RaceTimerHUD, Vector3(0, 0, 10), Quaternion::identity());
        langkah(0.3f);
    }
    void TearDown() override {
        tutupRuang();
        PenjagaRPC::reset();
    }
    /// Client i's copy of the timer board.
    RaceTimer* salinan(size_t i) {
        for (RaceTimer* t : findObjectsOfType<RaceTimer>()) {
            const BikeNetView* v = BikeNetView::of(t->gameObject());
            if (v && v->netClient() == pemain_[i].klien.get()) return t;
        }
        return nullptr;
    }
};

TEST_F(RaceTimerRoom, OnlyACreatorArmsTheRoomAndTheFirstStopFreezesEveryCopy) {
    for (size_t i = 0; i < 3; ++i) ASSERT_NE(salinan(i), nullptr) << i;
    // B is no creator: A's and C's copies refuse B's arm.
    LogCapture log;
    salinan(1)->CreatorArm();
    langkah(0.2f);
    EXPECT_EQ(salinan(0)->CurrentState(), TS::Idle);
    EXPECT_EQ(salinan(2)->CurrentState(), TS::Idle);
    EXPECT_TRUE(log.contains("nick-b bukan creator"));

    salinan(0)->CreatorArm();
    langkah(0.2f);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(salinan(i)->CurrentState(), TS::Armed) << i;
    MabarRaceCountdown::OnCountdownStep().raise(3);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(salinan(i)->CurrentState(), TS::Running) << i;
    langkah(2);
    EXPECT_TRUE(salinan(2)->NotifyFinish());
    langkah(0.2f);
    const float waktu = salinan(2)->FrozenTime();
    EXPECT_NEAR(waktu, 2, 0.1f);
    // C's stop waits on A's and B's copies until each sees C's bike cross, its copy there 0.2 s behind.
    for (size_t i : {0, 1}) {
        EXPECT_EQ(salinan(i)->CurrentState(), TS::Running) << i;
        salinan(i)->CatatLewat(pemain_[2].klien->localActor(), 0.2f);
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(salinan(i)->CurrentState(), TS::Stopped) << i;
        EXPECT_FLOAT_EQ(salinan(i)->FrozenTime(), waktu) << i;
        EXPECT_EQ(salinan(i)->timerText->text(), RaceTimer::FormatWaktu(waktu)) << i;
    }
    // A later stop, sent straight on the view, is ignored everywhere.
    const BikeNetView* v = BikeNetView::of(salinan(1)->gameObject());
    pemain_[1].klien->rpc(v->viewId(), "RPC_Stop", RpcTarget::All, {NetValue(1.0)});
    langkah(0.2f);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(salinan(i)->FrozenTime(), waktu) << i;
}

// B sends stops of its own: before any arm, and after the GO without its bike ever crossing.
TEST_F(RaceTimerRoom, AStopCountsOnlyOnAnArmedBoardFromARiderSeenAtTheFinish) {
    const BikeNetView* v = BikeNetView::of(salinan(1)->gameObject());
    const int aktorB = pemain_[1].klien->localActor();
    auto stopB = [&](double t) {
        pemain_[1].klien->rpc(v->viewId(), "RPC_Stop", RpcTarget::Others, {NetValue(t)});
        langkah(0.2f);
    };
    LogCapture log;
    stopB(0.5);
    EXPECT_EQ(salinan(0)->CurrentState(), TS::Idle);
    EXPECT_TRUE(log.contains("RPC_Stop ditolak: timer belum siap"));
    PenjagaRPC::reset();  // B's next refusal gets a line of its own, not only a count

    salinan(0)->CreatorArm();
    langkah(0.2f);
    MabarRaceCountdown::OnCountdownStep().raise(3);
    const float mulai = Time::time();
    stopB(0.5);
    EXPECT_EQ(salinan(0)->CurrentState(), TS::Running);
    langkah(RaceTimer::TundaStopMaks + 0.5f);
    EXPECT_TRUE(log.contains("RPC_Stop ditolak: aktor #" + std::to_string(aktorB) + " tidak terlihat lewat finish"));
    // The dropped stop does not come back with a later crossing; a stop after it with the time the
    // board saw counts.
    salinan(0)->CatatLewat(aktorB);
    const float dilihat = Time::time() - mulai;
    EXPECT_EQ(salinan(0)->CurrentState(), TS::Running);
    stopB(dilihat);
    EXPECT_EQ(salinan(0)->CurrentState(), TS::Stopped);
    EXPECT_NEAR(salinan(0)->FrozenTime(), dilihat, 1e-4);
}

// B's bike was seen at the finish after 30 s on A's board; B's stop then counts only with that time,
// whether it comes after the crossing or before it. Twenty-one refused arms from B give one line.
TEST_F(RaceTimerRoom, AStopCountsOnlyWithTheTimeTheBoardSawTheRiderCross) {
    const BikeNetView* v = BikeNetView::of(salinan(1)->gameObject());
    const int aktorB = pemain_[1].klien->localActor();
    auto stopB = [&](double t) {
        pemain_[1].klien->rpc(v->viewId(), "RPC_Stop", RpcTarget::Others, {NetValue(t)});
        langkah(0.1f);
    };
    struct Kasus {
        const char* apa;
        double waktu;      // B's stop, seconds on the board
        bool sebelumLewat;  // the stop reaches A before A sees B's bike cross
        bool berhenti;
        float longgar = 0;  // how far from the rider's own time this board may see his crossing
    };
    const std::vector<Kasus> kasus = {
        {"frozen at 00:00.01", 0.01, false, false},
        {"half a second early", 29.5, false, false},
        {"a second late, before the crossing shows", 31, true, false},
        {"the time seen", 30, false, true},
        {"a frame before the crossing shows", 29.98, true, true},
        {"earlier by the rider's way here", 29.85, false, true, 0.2f},
        {"later by the rider's way here", 30.15, true, true, 0.2f},
        {"beyond the rider's way here", 30.3, false, false, 0.2f},
    };
    for (const Kasus& k : kasus) {
        LogCapture log;
        PenjagaRPC::reset();
        salinan(0)->CreatorArm();
        langkah(0.2f);
        MabarRaceCountdown::OnCountdownStep().raise(3);
        const float mulai = Time::time();
        langkah(30);
        if (k.sebelumLewat) stopB(k.waktu);
        // Seen at 30 s on this board's clock.
        salinan(0)->CatatLewat(aktorB, Time::time() - mulai - 30, k.longgar);
        if (!k.sebelumLewat) stopB(k.waktu);
        EXPECT_EQ(salinan(0)->CurrentState(), k.berhenti ? TS::Stopped : TS::Running) << k.apa;
        if (k.berhenti) EXPECT_NEAR(salinan(0)->FrozenTime(), k.waktu, 1e-4) << k.apa;
        else EXPECT_TRUE(log.contains("terlihat lewat finish di 30.00 s")) << k.apa;
    }
    LogCapture log;
    PenjagaRPC::reset();
    const TS sebelum = salinan(0)->CurrentState();
    for (int i = 0; i < 21; ++i) salinan(1)->CreatorArm();
    langkah(0.2f);
    // One line: A's and C's copies share this process's count.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 42);
    EXPECT_EQ(salinan(0)->CurrentState(), sebelum);
}

TEST_F(RaceTimerRoom, OnlyTheLocalPlayersOwnBikeInTheFinishStopsTheTimer) {
    RaceTimer* t = salinan(0);
    ASSERT_NE(t, nullptr);
    RaceTimer::Instance = t;
    t->CreatorArm();
    langkah(0.2f);
    MabarRaceCountdown::OnCountdownStep().raise(3);
    GameObject* finish = GameObject::create("Finish");
    auto* trigger = finish->addComponent<MabarFinishTrigger>();
    // C's bike as A's client sees it: another player's view.
    pemain_[2].klien->instantiate(RaceCreatorContent::ConeBalap, Vector3(), Quaternion::identity());
    langkah(0.3f);
    GameObject* lain = nullptr;
    for (auto* r : findObjectsOfType<Transform>()) {
        const BikeNetView* v = BikeNetView::of(r->gameObject());
        if (v && v->netClient() == pemain_[0].klien.get() && v->ownerActor() == pemain_[2].klien->localActor()) lain = &r->gameObject();
    }
    ASSERT_NE(lain, nullptr);
    lain->setTag("PlayerMotor");
    trigger->Terima(lain->transform());
    EXPECT_EQ(t->CurrentState(), TS::Running);
    GameObject* punyaku = GameObject::create("MotorKu");
    punyaku->setTag("PlayerMotor");
    GameObject* bukanMotor = GameObject::create("Batu");
    trigger->Terima(bukanMotor->transform());
    EXPECT_EQ(t->CurrentState(), TS::Running);
    trigger->Terima(punyaku->transform());
    langkah(0.2f);
    EXPECT_EQ(t->CurrentState(), TS::Stopped);
}

}  // namespace
}  // namespace zup::game::test
