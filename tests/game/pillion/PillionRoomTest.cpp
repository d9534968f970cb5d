// Clients of one loopback room, each with its copy of the owner's bike: the
// owner's seats reach every copy (one figure a frame), late joiners get the
// last packet addressed to them alone, a non-owner's packet is refused, an
// over-long one ignored and the empty one clears.
#include <map>

#include "PillionFixture.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

using K = BoncenganKursi;
constexpr int kView = 7;

class PillionRoom : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        layanan = std::make_unique<LoopbackService>(jam);
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            auto it = views.find(&go);
            return it == views.end() ? nullptr : it->second.get();
        });
        auto asli = BikeInteraction::kait.terimaPaketKursi;
        BikeInteraction::kait.terimaPaketKursi = [this, asli](GameObject& bike, const std::string& p) {
            ++diterima[&bike];
            asli(bike, p);
        };
    }
    void TearDown() override {
        BikeNetView::setLookup({});
        views.clear();
        klien.clear();
        layanan.reset();
        PillionTest::TearDown();
    }
    NetClient& sambung(const std::string& user) {
        klien.push_back(std::make_unique<NetClient>(layanan->network(), jam));
        NetClient& c = *klien.back();
        NetSettings s = zup::test::testSettings("loopback", user);
        s.nickname = "nick-" + user;
        c.connect(s);
        EXPECT_TRUE(tunggu([&] { return c.state() == ClientState::ConnectedToMaster; }));
        return c;
    }
    void gabung(NetClient& c) {
        c.joinOrCreateRoom("bonceng", {});
        EXPECT_TRUE(tunggu([&] { return c.inRoom(); }));
    }
    /// A player with this client's copy of the owner's bike on the room's view (made before
    /// joining, as the room's bikes are), in the room, the copy ready.
    std::pair<NetClient*, GameObject*> pemain(const std::string& user, Vector3 posisi) {
        NetClient& c = sambung(user);
        GameObject* go = BikeTemplates::Spawn("BEAT", posisi, Quaternion::identity());
        auto v = std::make_shared<NetClientBikeView>(c, kView);
        EXPECT_TRUE(c.registerSceneView(kView, v.get()));
        c.addListener(v.get());
        views[go] = v;
        gabung(c);
        for (int i = 0; i < 20 && !(kursi(go) && kursi(go)->Siap()); ++i) langkah();
        return {&c, go};
    }
    void putar() {
        jam.advance(0.02);
        for (auto& c : klien) c->service();
        layanan->network().pump();
    }
    void langkah(int n = 1) {
        for (int i = 0; i < n; ++i) {
            putar();
            frames(1);
        }
    }
    template <class P>
    bool tunggu(P p) {
        for (int i = 0; i < 300 && !p(); ++i) putar();
        return p();
    }
    static int jumlah(GameObject* go) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += kursi(go)->Penumpang(i) != nullptr;
        return n;
    }

    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::vector<std::unique_ptr<NetClient>> klien;
    std::map<const GameObject*, std::shared_ptr<NetClientBikeView>> views;
    std::map<const GameObject*, int> diterima;
};

}  // namespace

TEST_F(PillionRoom, TheOwnersSeatsReachEveryCopyAndLateJoinersOnlyOnce) {
    prefs().setString("BONCHAR_1", "Badan:Cewek\nWarna_Baju:C|2E86FF|1");
    sewaPremium();
    GameObject* milik = pemain("a", {0, 0, 0}).second;
    GameObject* diB = pemain("b", {5, 0, 0}).second;
    ASSERT_TRUE(views[milik]->isMine());
    ASSERT_TRUE(kursi(diB)->Remote());
    langkah(5);
    // No passengers yet: the first (empty) send went out; a joiner now gets nothing.
    auto [c, diC] = pemain("c", {10, 0, 0});
    langkah(10);
    EXPECT_EQ(diterima[diC], 0);

    simpan("BEAT", {{1, 0}, {1, 0}, {1, 1}}, 0.1f, 0.05f);
    std::vector<int> jejak;
    for (int i = 0; i < 12; ++i) {
        langkah();
        jejak.push_back(jumlah(diB));
    }
    EXPECT_EQ(jejak.back(), 3);
    for (size_t i = 1; i < jejak.size(); ++i) EXPECT_LE(jejak[i] - jejak[i - 1], 1);
    EXPECT_EQ(jumlah(diC), 3);
    EXPECT_EQ(kursi(diB)->Penumpang(K::DEPAN)->name(), "BoncenganKursi_DEPAN SUPIR");
    EXPECT_FLOAT_EQ(diB->getComponent<SteeringLoader>()->geserSupir.z, 0.1f);
    EXPECT_EQ(diB->getComponent<BikeInteraction>()->PaketKursiTerakhir, milik->getComponent<BikeInteraction>()->PaketKursiTerakhir);

    // A late joiner receives the last packet once, addressed to him.
    const int bSebelum = diterima[diB], cSebelum = diterima[diC];
    GameObject* diD = pemain("d", {15, 0, 0}).second;
    langkah(12);
    EXPECT_EQ(diterima[diD], 1);
    EXPECT_EQ(jumlah(diD), 3);
    EXPECT_EQ(diterima[diB], bSebelum);
    EXPECT_EQ(diterima[diC], cSebelum);

    // A packet from anyone but the owner is refused.
    c->rpc(kView, "RPC_SyncBoncengKursi", RpcTarget::Others, {NetValue(std::string())});
    langkah(5);
    EXPECT_EQ(jumlah(diB), 3);
    EXPECT_FALSE(milik->getComponent<BikeInteraction>()->PaketKursiTerakhir.empty());

    // Over 18,000 characters: ignored; the empty text clears (once out of the rebuild window).
    const std::string terakhir = diB->getComponent<BikeInteraction>()->PaketKursiTerakhir;
    milik->getComponent<BikeInteraction>()->SyncBoncengKursiToNetwork(std::string(18001, 'k'));
    langkah(5);
    EXPECT_EQ(jumlah(diB), 3);
    EXPECT_EQ(diB->getComponent<BikeInteraction>()->PaketKursiTerakhir, terakhir);
    langkah(100);
    simpan("BEAT", {{0, 0}, {0, 0}, {0, 0}});
    langkah(5);
    EXPECT_EQ(jumlah(diB), 0);
    EXPECT_EQ(diB->getComponent<SteeringLoader>()->geserSupir.sqrMagnitude(), 0.0f);
    EXPECT_TRUE(diB->getComponent<BikeInteraction>()->PaketKursiTerakhir.empty());
}
