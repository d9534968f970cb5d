// A brawl on the room logic: three clients of one loopback room, each with its own copies of the
// three fighters made through the game's object factory. A's hits reach only B's owner, B's
// health and knock-out reach every copy, only A's client pays itself, C's forged calls change
// nothing, and B's revive stands B up on every client.
#include "RuangKlien.h"

#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightReward.h"
#include "game/economy/EconomyManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/ZupNetObjectFactory.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

constexpr const char* kTemplat = "UjiPetarung";

class RoomTawuran : public RuangKlien {
protected:
    void SetUp() override {
        startGameTest("zup-tawuran-room");
        PenjagaRPC::reset();
        FightHealth::ResetShared();
        FightController::ResetShared();
        siapkanRuang();
        Resources::registerTemplate(kTemplat, [](GameObject& root) {
            root.addComponent<FightHealth>();
            root.addComponent<FightReward>()->enableNewbieShield = false;
            root.addComponent<FightController>();
        });
        FightController::RoomSaatIni = [this]() -> const NetRoom* { return pemain_.empty() ? nullptr : pemain_[0].klien->room(); };
        playEmptyScene("UjiTawuranRoom");
        GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        RoomOptions o;
        o.customProperties = {{"Rusuh", NetValue(true)}};
        for (const char* u : {"a", "b", "c"}) masuk(u, "rusuh", o);
        for (size_t i = 0; i < 3; ++i) {
            pemain_[i].klien->instantiate(kTemplat, Vector3(float(i) * 1.0f, 0, 0), Quaternion::identity());
            langkah(0.1f);
        }
        langkah(0.2f);
    }
    void TearDown() override {
        FightController::RoomSaatIni = nullptr;
        tutupRuang();
    }
    /// Client i's copy of player j's fighter.
    FightHealth* salinan(size_t i, size_t j) {
        for (FightHealth* f : FightHealth::Semua()) {
            const BikeNetView* v = BikeNetView::of(f->gameObject());
            if (v && v->netClient() == pemain_[i].klien.get() && v->ownerActor() == aktor(j)) return f;
        }
        return nullptr;
    }
};

TEST_F(RoomTawuran, HitsReachTheOwnerReportsReachAllOnlyTheKillerPaysForgeriesFailAndTheReviveMovesTheFighter) {
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) ASSERT_NE(salinan(i, j), nullptr) << i << "," << j;
    FightHealth* aLihatB = salinan(0, 1);
    int bayarA = 0, bayarLain = 0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            salinan(i, j)->getComponent<FightReward>()->OnRewardGranted.add([&, i](int64_t) { (i == 0 ? bayarA : bayarLain)++; });
    int koDilihat = 0, pembunuh = 0;
    for (size_t i = 0; i < 3; ++i)
        salinan(i, 1)->OnKnockedOut.add([&](int k) {
            ++koDilihat;
            pembunuh = k;
        });

    // One hit: only B's owner decides; every copy of B shows the new health.
    salinan(0, 0)->DealHitTo(aLihatB, 0, 9);
    langkah(0.2f);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(salinan(i, 1)->currentHP, 91) << "client " << i;
    EXPECT_EQ(salinan(0, 0)->currentHP, 100);
    EXPECT_EQ(salinan(2, 2)->currentHP, 100);

    // C forges the owner's calls and an animation on B's fighter: nothing changes anywhere.
    LogCapture log;
    NetClient& c = *pemain_[2].klien;
    const int vb = aLihatB->ViewId();
    c.rpc(vb, "RPC_SyncHP", RpcTarget::Others, {NetValue(int32_t(3)), NetValue(false), NetValue(Vector3{})});
    c.rpc(vb, "RPC_KO", RpcTarget::Others, {NetValue(int32_t(aktor(2)))});
    c.rpc(vb, "RPC_Revive", RpcTarget::Others, {NetValue(Vector3{50, 0, 50}), NetValue(int32_t(100))});
    c.rpc(vb, "RPC_ParryStun", RpcTarget::Others, {NetValue(int32_t(aktor(0)))});
    c.rpc(vb, "RPC_PlayAttack", RpcTarget::Others, {NetValue(std::string("Punch"))});
    langkah(0.2f);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(salinan(i, 1)->currentHP, 91);
        EXPECT_FALSE(salinan(i, 1)->IsKO);
    }
    EXPECT_FALSE(salinan(0, 0)->getComponent<FightController>()->IsStunned());
    EXPECT_TRUE(log.contains("[FightHealth] 🛡️ Tolak RPC dari nick-c (bukan pemilik badan ini)."));
    EXPECT_EQ(koDilihat, 0);

    const int64_t saldo = EconomyManager::Instance->GetMoney();
    // A knocks B out: every copy sees it, naming A; only A's client pays itself.
    for (int i = 0; i < 11; ++i) {
        salinan(0, 0)->DealHitTo(aLihatB, 0, 9);
        langkah(0.2f);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(salinan(i, 1)->IsKO) << "client " << i;
    EXPECT_EQ(koDilihat, 3);
    EXPECT_EQ(pembunuh, aktor(0));
    EXPECT_EQ(bayarA, 1);
    EXPECT_EQ(bayarLain, 0);

    EXPECT_EQ(EconomyManager::Instance->GetMoney() - saldo, salinan(0, 1)->getComponent<FightReward>()->rewardPerKO);

    // B revives: every copy stands at the new spot with full health.
    salinan(1, 1)->Revive(Vector3{7, 0, 7});
    langkah(0.2f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(salinan(i, 1)->IsKO);
        EXPECT_EQ(salinan(i, 1)->currentHP, 100);
        EXPECT_EQ(salinan(i, 1)->transform().position(), Vector3(7, 0, 7));
    }
    EXPECT_TRUE(salinan(1, 1)->IsInvincible) << "the owner's short invulnerability after a revive";
}

}  // namespace
}  // namespace zup::game::test
