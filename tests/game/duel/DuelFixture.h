/*
 * Runs several complete duel games in one process on a hand-driven clock, so a test decides when
 * time passes. The hook at each frame's start moves that clock, services the clients and pumps the
 * loopback room, so the room moves on only while frames run. SetUp joins the players one after
 * another, and siapkanUlang points each manager's service callbacks at plain fields, which a test
 * sets before a duel and reads afterwards. The managers are handed pointers to clients, stores and
 * players, so TearDown takes the game objects down first.
 */
#pragma once
// Three players' games in one loopback room: each has its own room client,
// preference store, wallet, gift allowance, creator flag, duel record and
// duel manager; frames advance the shared clock and pump the room.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../support/GameTestRoot.h"
#include "game/duel/DuelManager.h"
#include "game/duel/DuelStatsTracker.h"
#include "game/economy/EkonomiRebase.h"
#include "game/online/PenjagaRPC.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

namespace zup::game::test {

using DS = DuelManager::DuelState;

// The service callbacks keep the address of this struct, so a player must stay where it is once
// siapkanUlang has run. The raw pointers refer to the game object and its components and are dead
// once it is destroyed.
struct Pemain {
    std::string nama;
    std::unique_ptr<NetClient> klien;
    std::unique_ptr<PreferenceStore> prefs;
    int64_t dompet = 100'000;
    bool adaHadiah = true;
    // No cut by default. With 300'000 here and stakes of 1'000'000 the winner is paid 1'300'000:
    // his own stake whole, the gain cut.
    int64_t jatah = std::numeric_limits<int64_t>::max();
    int64_t diterima = 0;
    bool kreator = false;
    /// The bike the player rides as the others know it: about the catalogue's strongest with every
    /// bonus, whose floor on the strip is near 6 s; none for a player without a bike.
    std::optional<DuelPerformaMotor> motor = DuelPerformaMotor{330, 22};
    std::vector<std::string> pesanError;
    DuelStatsTracker* rekor = nullptr;
    DuelManager* dm = nullptr;
    GameObject* go = nullptr;

    int aktor() const { return klien->localActor(); }
    const NetPlayer* lihat(const Pemain& lain) const { return klien->player(lain.aktor()); }
    std::string betHariIni() const { return prefs->getString(DuelManager::KEY_BET_TODAY); }
};

/// Every duel event as it was raised, in order.
struct CatatanDuel {
    std::vector<std::string> batal, noContest;
    std::vector<std::pair<bool, std::string>> jawaban;
    int diterima = 0, mulai = 0;
    struct Hasil {
        int menang, kalah;
        float tMenang, tKalah;
    };
    std::vector<Hasil> hasil;
    // The events are static, so the lists gather what more than one manager raises: a duel that
    // nobody finishes gives two noContest entries. The handlers capture this and, declared after
    // the lists, are destroyed before them.
    ScopedHandler<const std::string&> h1{DuelManager::OnChallengeCancelled(), [this](const std::string& s) { batal.push_back(s); }};
    ScopedHandler<const std::string&> h2{DuelManager::OnDuelNoContest(), [this](const std::string& s) { noContest.push_back(s); }};
    ScopedHandler<const NetPlayer*, bool, const std::string&> h3{
        DuelManager::OnChallengeResponse(),
        [this](const NetPlayer*, bool ok, const std::string& s) { jawaban.push_back({ok, s}); }};
    ScopedHandler<const NetPlayer*, DuelManager::DuelType> h4{DuelManager::OnChallengeReceived(),
                                                               [this](const NetPlayer*, DuelManager::DuelType) { ++diterima; }};
    ScopedHandler<const NetPlayer*, const NetPlayer*, DuelManager::DuelType> h5{
        DuelManager::OnDuelStart(), [this](const NetPlayer*, const NetPlayer*, DuelManager::DuelType) { ++mulai; }};
    ScopedHandler<const NetPlayer*, const NetPlayer*, float, float> h6{
        DuelManager::OnDuelEnd(), [this](const NetPlayer* w, const NetPlayer* l, float tw, float tl) {
            hasil.push_back({w ? w->actorNumber : -1, l ? l->actorNumber : -1, tw, tl});
        }};
};

class DuelRoom : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-duel");
        FrameLoop::setRealClockFollowsFrames(true);
        rebaseLama_ = EkonomiRebase::FITUR_AKTIF;
        // Has to be set before siapkan makes the managers: the rebase test turns it on and then
        // makes d, whose cap per duel is 10'000'000.
        EkonomiRebase::FITUR_AKTIF = false;
        PenjagaRPC::reset();
        playEmptyScene();
        jam_.set(1000);
        layanan_ = std::make_unique<LoopbackService>(jam_);
        // The step has to equal the one in frames(), so that 50 frames are one second for both the
        // game and the room.
        FrameLoop::addHook(FrameHook::FrameStart, [this] {
            jam_.advance(0.02);
            // Frames already run while the first player joins, when the others have no client yet;
            // d has none until a test makes it.
            for (Pemain* p : {&a, &b, &c, &d})
                if (p->klien) p->klien->service();
            layanan_->network().pump();
        });
        for (Pemain* p : {&a, &b, &c}) {
            p->nama = p == &a ? "a" : p == &b ? "b" : "c";
            d.nama = "d";
            siapkan(*p);
        }
    }
    void TearDown() override {
        for (Pemain* p : {&a, &b, &c, &d})
            if (p->go) destroyImmediate(p->go);
        FrameLoop::reset();
        // The clients were built on the service's network, so they go before the service.
        for (Pemain* p : {&a, &b, &c, &d}) p->klien.reset();
        layanan_.reset();
        EkonomiRebase::FITUR_AKTIF = rebaseLama_;
        PenjagaRPC::reset();
    }

    void siapkan(Pemain& p, bool masuk = true) {
        const auto dir = bindDataRoot("zup-duel") / ("p-" + p.nama);
        std::filesystem::create_directories(dir);
        p.prefs = std::make_unique<PreferenceStore>(dir / "prefs.dat");
        p.klien = std::make_unique<NetClient>(layanan_->network(), jam_);
        siapkanUlang(p);
        if (masuk) masukRoom(p);
    }
    /// A new game object for p's record and manager, on p's client and store.
    void siapkanUlang(Pemain& p) {
        // Stays inactive until the client, the store and the callbacks are in place, and is
        // switched on last.
        p.go = GameObject::create("Duel " + p.nama);
        p.go->setActive(false);
        p.rekor = p.go->addComponent<DuelStatsTracker>();
        p.rekor->PakaiKlien(p.klien.get(), p.prefs.get());
        p.dm = p.go->addComponent<DuelManager>();
        p.dm->PakaiKlien(p.klien.get(), p.prefs.get(), p.rekor);
        // The callbacks read the fields at the time of the call, so a test changes the wallet in
        // mid-duel by assigning dompet.
        Pemain* pp = &p;
        DuelManager::Layanan& l = p.dm->layanan;
        l.adaEkonomi = [] { return true; };
        l.saldo = [pp] { return pp->dompet; };
        l.bayar = [pp](int64_t n) {
            // A short wallet is left untouched: with 10 against a stake of 1000 the call fails and
            // 10 remain.
            if (pp->dompet < n) return false;
            pp->dompet -= n;
            return true;
        };
        l.tambah = [pp](int64_t n) { pp->dompet += n; };
        l.adaHadiah = [pp] { return pp->adaHadiah; };
        l.sisaTerima = [pp] { return pp->jatah; };
        l.catatTerima = [pp](int64_t n) { pp->diterima += n; };
        l.kreatorLokal = [pp] { return pp->kreator; };
        l.kreatorPemain = [this](int actor) {
            for (Pemain* q : {&a, &b, &c, &d})
                if (q->klien && q->aktor() == actor) return q->kreator;
            return false;
        };
        l.pesanError = [pp](const std::string& s) { pp->pesanError.push_back(s); };
        l.motorPemain = [this](int actor) -> std::optional<DuelPerformaMotor> {
            for (Pemain* q : {&a, &b, &c, &d})
                if (q->klien && q->aktor() == actor) return q->motor;
            return std::nullopt;
        };
        p.go->setActive(true);
    }
    void masukRoom(Pemain& p) {
        NetSettings s = zup::test::testSettings("loopback", "user-" + p.nama);
        s.nickname = "nick-" + p.nama;
        p.klien->connect(s);
        ASSERT_TRUE(sampai([&] { return p.klien->state() == ClientState::ConnectedToMaster; }));
        p.klien->joinOrCreateRoom("duel", {});
        ASSERT_TRUE(sampai([&] { return p.klien->inRoom(); }));
        frames(3);
    }

    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    static void detik(float s) { frames(std::max(1, int(s / 0.02f + 0.5f))); }
    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no time. It may act as well as test, as in the tests that report a finish from inside
    // it.
    template <class F>
    static bool sampai(F&& kondisi, float batas = 10) {
        for (int i = 0; i < int(batas / 0.02f); ++i) {
            if (kondisi()) return true;
            frames();
        }
        return kondisi();
    }
    double jamServer() const { return a.klien->serverTime(); }

    /// x challenges y for the stake and y accepts; both InDuel afterwards.
    void duel(Pemain& x, Pemain& y, int64_t taruhan) {
        ASSERT_TRUE(x.dm->SendChallenge(x.lihat(y), DuelManager::DuelType::DragRace, taruhan));
        ASSERT_TRUE(sampai([&] { return y.dm->CurrentState() == DS::DecidingChallenge; }));
        y.dm->AcceptChallenge();
        ASSERT_TRUE(sampai([&] { return x.dm->IsInDuel() && y.dm->IsInDuel(); }));
    }
    /// Frames until the shared clock is this far past the start signal of p's duel.
    void sampaiSetelahGo(const Pemain& p, double lewat) {
        // The signal may still be several seconds off when this is called, so the limit adds 12 s
        // to the wanted time.
        const double go = p.dm->RaceGoTime();
        ASSERT_TRUE(sampai([&] { return jamServer() >= go + lewat; }, float(lewat + 12)));
    }
    /// A call on the duel view as p's client sends it (the room stamps p as the sender).
    void kirim(Pemain& p, const std::string& method, NetArray args, int keAktor = 0) {
        if (keAktor > 0) p.klien->rpcToPlayer(DuelManager::VIEW_ID, method, keAktor, args);
        else p.klien->rpc(DuelManager::VIEW_ID, method, RpcTarget::All, args);
        // Lets the call arrive, so a test can check its effect right away; 0.1 s of room time has
        // then passed.
        frames(5);
    }

    // Declared first so that it outlives the service and the clients built on it.
    ManualNetClock jam_;
    std::unique_ptr<LoopbackService> layanan_;
    Pemain a, b, c;
    Pemain d;  ///< a fourth player, made by the tests that need one
    bool rebaseLama_ = true;
};

inline NetValue I(int v) { return NetValue(int32_t(v)); }
inline NetValue L(int64_t v) { return NetValue(int64_t(v)); }

}  // namespace zup::game::test
