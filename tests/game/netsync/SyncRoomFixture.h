/*
 * Runs several network clients in one process on a hand-driven clock, so tests decide how much
 * time passes. A test joins players with masuk(), then moves time on with langkah(), which pairs
 * each network step with a game frame, or with tunggu(), which runs network steps alone until a
 * condition holds. The order of joining gives each player's index in pemain.
 */
#pragma once
// Players of one loopback room, each client with its own object factory as the game has.
#include "NetsyncFixture.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorColorLoader.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "platform/text/StringUtil.h"
#include "server/LoopbackService.h"

namespace zup::game::test {


// The calls one player without a bike object receives on a view.
struct CatatView : NetViewHandler {
    std::vector<std::string> calls;
    void onRpc(const std::string& m, const NetArray&, const NetMessageInfo&) override { calls.push_back(m); }
    int jumlah(const std::string& m) const { return int(std::count(calls.begin(), calls.end(), m)); }
};

// Counts matching lines, not matches: a line holding the text twice adds 1.
inline int hitung(const LogCapture& log, std::string_view teks) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text.find(teks) != std::string::npos;
    return n;
}

class SyncRoom : public NetsyncTest {
protected:
    void SetUp() override {
        NetsyncTest::SetUp();
        layanan = std::make_unique<LoopbackService>(jam);
        // All clients share one process, so the view of an object is looked up in each factory in
        // turn; players without one are skipped.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (auto& p : pemain)
                if (p.pabrik)
                    if (BikeNetView* v = p.pabrik->viewOf(go)) return v;
            return nullptr;
        });
        PenjagaRPC::kait().aktorMaster = [] { return 1; };
    }
    void TearDown() override {
        // The lookup reads pemain, so it is cleared before the players go, and the clients go
        // before the service whose network they were built on.
        FrameLoop::reset();
        BikeNetView::setLookup({});
        pemain.clear();
        layanan.reset();
        NetsyncTest::TearDown();
    }
    struct Pemain {
        std::unique_ptr<NetClient> klien;
        // Declared after klien, so it is destroyed first: the factory was built on that client.
        std::unique_ptr<ZupNetObjectFactory> pabrik;
    };
    /// A player in the room "uji"; with a factory its client makes bike objects.
    NetClient& masuk(const std::string& user, bool pabrik = true) {
        Pemain p;
        p.klien = std::make_unique<NetClient>(layanan->network(), jam);
        if (pabrik) {
            p.pabrik = std::make_unique<ZupNetObjectFactory>(*p.klien);
            p.klien->setObjectFactory(p.pabrik.get());
        }
        // Refers to the heap object, so it stays valid when p is moved and when pemain grows.
        NetClient& c = *p.klien;
        pemain.push_back(std::move(p));
        NetSettings s = zup::test::testSettings("loopback", user);
        s.nickname = "nick-" + user;
        c.connect(s);
        EXPECT_TRUE(tunggu([&] { return c.state() == ClientState::ConnectedToMaster; }));
        c.joinOrCreateRoom("uji", {});
        EXPECT_TRUE(tunggu([&] { return c.inRoom(); }));
        return c;
    }
    void putar() {
        jam.advance(0.02);
        for (auto& p : pemain) p.klien->service();
        layanan->network().pump();
    }
    void langkah(float detik = 0.02f) {
        // Rounds to 0.02 s steps, at least one: 0.1 gives 5, 0 gives 1.
        for (int i = 0; i < std::max(1, int(detik / 0.02f + 0.5f)); ++i) {
            putar();
            frames(1);
        }
    }
    template <class P>
    bool tunggu(P p) {
        // Gives up after 300 steps, 6 s on the test clock; a condition already true costs no time.
        for (int i = 0; i < 300 && !p(); ++i) putar();
        return p();
    }
    /// The copy of the bike on that view that this player's factory made.
    MotorNetworkSync* salinan(size_t i, int viewId) {
        // Player i must have joined with a factory.
        GameObject* go = pemain[i].pabrik->objectOfView(viewId);
        return go ? go->getComponent<MotorNetworkSync>() : nullptr;
    }
    static std::string knalpot(MotorNetworkSync* s) {
        return s->getComponent<MotorModManager>()->SlotDari(MotorPartType::ExhaustPipe)->currentPartID;
    }

    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::vector<Pemain> pemain;
};

}  // namespace zup::game::test
