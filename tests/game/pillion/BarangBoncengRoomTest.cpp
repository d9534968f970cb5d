// Carried goods in a loopback room: the owner's cargo modes and saved
// placement reach the other player's copy through the two calls, the same
// calls from a non-owner are refused, and a joiner is told modes and string.
#include <map>

#include "BarangBoncengFixture.h"
#include "platform/net/LoopbackPair.h"

namespace zup::game::test {
namespace {

// Both clients register their bike under this one view id, which is how a call sent from one bike
// finds the other.
constexpr int kView = 7;

// Holds both ends of the room in one process: one bike per client, with a shared preference store.
// What the copy knows about the owner's choices is therefore checked on its remote fields, not on
// stored keys.
class BarangRoom : public BarangTest, protected zup::test::LoopbackPair {
protected:
    void SetUp() override {
        BarangTest::SetUp();
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            auto it = views.find(&go);
            return it == views.end() ? nullptr : it->second.get();
        });
    }
    void TearDown() override {
        // The lookup reads the views map through this fixture, so it is removed before the map is
        // emptied.
        BikeNetView::setLookup({});
        views.clear();
        BarangTest::TearDown();
    }
    // The client is handed raw pointers to the view; the shared pointer in views keeps it alive
    // until TearDown.
    GameObject* sepeda(NetClient& c, Vector3 pos) {
        GameObject* b = BikeTemplates::Spawn("BEAT", pos, Quaternion::identity());
        auto v = std::make_shared<NetClientBikeView>(c, kView);
        c.registerSceneView(kView, v.get());
        c.addListener(v.get());
        views[b] = v;
        return b;
    }
    static GanjelJok& kargo(GameObject* b) { return *b->getComponent<GanjelJok>(); }
    std::map<const GameObject*, std::shared_ptr<NetClientBikeView>> views;
};

TEST_F(BarangRoom, TheOwnersModesAndPlacementReachTheCopyAndNobodyElseMayChangeThem) {
    LogCapture log;
    // Riding mode off, a chosen main item and a rise of 0.05 all differ from the defaults, so a
    // copy that received nothing could not pass the checks below.
    prefs().setString("BEAT_BoncengTidur", "0");
    prefs().setString("BEAT_BoncengUtama", "BoncengBarang");
    BoncengSetelan::Isi naik;
    naik.naik = 0.05f;
    BoncengSetelan::Simpan("BEAT", MotorPartType::BoncengBarang, true, naik);
    a.client.connect(zup::test::testSettings("loopback", "a"));
    b.client.connect(zup::test::testSettings("loopback", "b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    // Client a enters the room alone and first, which makes its bike the owner of the scene view;
    // b joins only after both bikes carry the item.
    a.client.joinOrCreateRoom("barang", {});
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    GameObject* milik = sepeda(a.client, {0, 0, 0});
    GameObject* salinan = sepeda(b.client, {4, 0, 0});
    for (int i = 0; i < 5; ++i) frame();
    milik->getComponent<MotorModManager>()->EquipPart(MotorPartType::BoncengBarang,
        GameDatabaseManager::Instance->GetPartByID("BONCENGBARANG_STD", MotorPartType::BoncengBarang), true);
    salinan->getComponent<MotorModManager>()->EquipPartByIDFromNetwork(MotorPartType::BoncengBarang, "BONCENGBARANG_STD");
    // The joiner is told the modes and the string by the owner's bike.
    b.client.joinOrCreateRoom("barang", {});
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    ASSERT_TRUE(views[milik]->isMine());
    ASSERT_FALSE(views[salinan]->isMine());
    ASSERT_TRUE(until([&] { return !kargo(salinan)._setelanRemote.empty(); }));
    EXPECT_TRUE(kargo(salinan).ModeGanjel());
    EXPECT_FALSE(kargo(salinan).ModeBonceng());
    EXPECT_TRUE(kargo(salinan)._adaUtamaRemote);
    EXPECT_EQ(kargo(salinan)._utamaRemote, MotorPartType::BoncengBarang);
    EXPECT_FLOAT_EQ(kargo(salinan).Setelan(true).naik, 0.05f);

    // A mode switch and a new saved placement.
    kargo(milik).SetMode(false);
    ASSERT_TRUE(until([&] { return !kargo(salinan).ModeGanjel(); }));
    BoncengSetelan::Isi maju;
    maju.maju = 0.1f;
    // Saving only writes the store. The copy learns the new placement through the KirimSetelan
    // call that follows.
    BoncengSetelan::Simpan("BEAT", MotorPartType::BoncengBarang, false, maju);
    kargo(milik).KirimSetelan(0);
    ASSERT_TRUE(until([&] { return kargo(salinan).Setelan(false).maju > 0.09f; }));
    EXPECT_TRUE(log.contains("[GanjelJok] BEAT mode ganjel OFF dari pemilik"));

    // The copy's player sends the same calls: the owner's bike refuses them.
    b.client.rpc(kView, GanjelJok::RPC_MODE, RpcTarget::Others, {NetValue(true)});
    b.client.rpc(kView, GanjelJok::RPC_SETELAN, RpcTarget::Others, {NetValue(std::string("m=1|t=1"))});
    // A refusal changes no state that could be waited for, so a fixed number of frames gives both
    // calls time to arrive.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(kargo(milik).ModeGanjel());
    EXPECT_TRUE(log.contains("RPC_ModeGanjelJok ditolak: pengirim")) << [&] {
        std::string t;
        for (const auto& l : log.lines()) t += l.text + "\n";
        return t;
    }();
    EXPECT_TRUE(log.contains("RPC_SetelanBonceng ditolak: pengirim"));
    EXPECT_TRUE(log.contains("bukan pemilik view 7 (owner #")) << a.client.localActor();
    // The 0 comes from the owner's own SetMode(false) above.
    EXPECT_EQ(prefs().getString("BEAT_BoncengGanjel"), "0") << "the copy never wrote the owner's keys";
}

}  // namespace
}  // namespace zup::game::test
