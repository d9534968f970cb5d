// The owner's side of a brawl hit on small fixtures: one client's copies of fighters whose views
// say who owns them, the owner's hit test, the guard and parry, the rate and range checks, the
// owner-only calls, the animation calls and the health kept across re-creation.
#include <gtest/gtest.h>

#include <map>

#include "game/duel/FightController.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightReward.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "PetarungUji.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Frame length for the whole test, in seconds; waits are made of whole frames, so no wait is
// shorter than this.
constexpr float kDt = 0.02f;

// Two fighters in one room as a single client sees them: mine at the origin looking along +z, the
// opponent 1.5 m ahead and turned back towards me. At yaw 0 a hit from him therefore comes from
// the front.
class Tawuran : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared state is reset and the room and view lookups are in place before the first
        // fighter is made, because petarung runs a frame in which the new component may already
        // ask for them.
        startGameTest("zup-tawuran");
        PenjagaRPC::reset();
        FightHealth::ResetShared();
        FightController::ResetShared();
        // Hands out a pointer to the fixture's own room, so it holds only while this fixture
        // lives; TearDown clears it.
        FightController::RoomSaatIni = [this]() -> const NetRoom* { return &room_; };
        room_.name = "uji";
        room_.customProperties["Rusuh"] = NetValue(true);
        // Finds a view by the object's instance id and answers null for an object that petarung
        // did not register.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            const auto it = views_.find(go.instanceId());
            return it == views_.end() ? nullptr : it->second.get();
        });
        playEmptyScene("UjiTawuran");
        saya_ = &petarung(1001, kSaya, {0, 0, 0}, 0);
        lawan_ = &petarung(2001, kLawan, {0, 0, 1.5f}, 180);
    }
    void TearDown() override {
        // Frames stop first, then both hooks are cleared: their lambdas capture this fixture and
        // would otherwise point at a destroyed object in the next test.
        FrameLoop::reset();
        BikeNetView::setLookup(nullptr);
        FightController::RoomSaatIni = nullptr;
    }
    /// A fighter at the point facing the yaw (degrees; 0 looks along +z).
    FightHealth& petarung(int id, int pemilik, Vector3 di, float yaw) {
        GameObject* go = GameObject::create("Petarung" + std::to_string(id));
        go->transform().setPosition(di);
        go->transform().setRotation(Quaternion::euler(0, yaw, 0));
        // The view is registered before the component is added, so a lookup during its creation or
        // first frame already finds the owner.
        views_[go->instanceId()] = std::make_unique<PetarungView>(id, pemilik);
        auto* h = go->addComponent<FightHealth>();
        jalan(kDt);
        return *h;
    }
    // Only for fighters made by petarung: for an unknown id the map would insert an empty pointer,
    // and this would dereference it.
    PetarungView& view(FightHealth& h) { return *views_[h.gameObject().instanceId()]; }
    // Rounds to the nearest whole frame and runs at least one: 0.3 s is 15 frames, 0 s is still
    // one.
    static void jalan(float detik) { FrameLoop::runFrames(std::max(1, int(detik / kDt + 0.5f)), kDt); }
    /// A hit on my fighter from that actor's client.
    void pukul(int dari, int damage, int jenis = 0, Vector3 dikirim = {}) {
        // The actor number goes in twice, as the claimed attacker and as the real sender, so here
        // the two agree. Tests where they differ build the call themselves.
        saya_->RPC_TakeHit({NetValue(int32_t(jenis)), NetValue(int32_t(damage)), NetValue(int32_t(dari)), NetValue(dikirim)},
                           NetMessageInfo{dari, 0, saya_->ViewId()});
    }

    NetRoom room_;
    std::map<int, std::unique_ptr<PetarungView>> views_;
    FightHealth* saya_ = nullptr;
    FightHealth* lawan_ = nullptr;
};

// A guard lets 30 % through: 9 gives 2.7, so 3; 18 gives 5.4, so 5; 15 gives 4.5, which goes to
// the even 4. The cap comes before the guard: 45 becomes 40 and then 12, where 30 % of 45 would
// have been 13.5.
TEST_F(Tawuran, TheGuardTakesSeventyPercentRoundedHalfToEvenAndAParryTakesNothingAndStunsTheAttacker) {
    struct Kasus {
        const char* nama;
        int damage;
        bool guard;
        float guardSejak;  ///< seconds the guard is up before the hit
        // 0 faces the attacker at +z; 180 turns my back to him, and the raised guard then takes
        // nothing off.
        float yawSaya;
        int diambil;
        bool parry;
    };
    const Kasus kasus[] = {
        {"blocked punch", 9, true, 0.5f, 0, 3, false},
        {"blocked kick", 18, true, 0.5f, 0, 5, false},
        {"blocked special, capped at 40", 45, true, 0.5f, 0, 12, false},
        {"a half goes to the even neighbour", 15, true, 0.5f, 0, 4, false},
        {"parry right after raising the guard", 18, true, 0.1f, 0, 0, true},
        {"guard up but the attacker is behind", 9, true, 0.5f, 180, 9, false},
        {"no guard", 18, false, 0, 0, 18, false},
        {"a special unguarded lands the cap", 45, false, 0, 0, 40, false},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        saya_->currentHP = 100;
        saya_->IsBlocking = false;
        saya_->transform().setRotation(Quaternion::euler(0, k.yawSaya, 0));
        view(*saya_).terkirim.clear();
        // Keeps the hits of neighbouring cases more than 0.12 s apart and below six a second, so
        // neither rate limit swallows the hit under test.
        jalan(0.3f);
        int parry = 0;
        auto t = saya_->OnParry.add([&] { ++parry; });
        if (k.guard) {
            saya_->SetBlocking(true);
            // The age of the guard decides the outcome: at 0.1 s the hit is parried, at 0.5 s it
            // is only blocked.
            jalan(k.guardSejak);
        }
        bool blocked = false;
        auto t2 = saya_->OnHitReact.add([&](int, bool b, Vector3) { blocked = b; });
        pukul(kLawan, k.damage);
        // Both handlers capture locals of this loop pass by reference, so they must be removed
        // before the pass ends.
        saya_->OnParry.remove(t);
        saya_->OnHitReact.remove(t2);
        EXPECT_EQ(100 - saya_->currentHP, k.diambil);
        EXPECT_EQ(parry, k.parry ? 1 : 0);
        EXPECT_EQ(view(*saya_).jumlah("RPC_ParryStun"), k.parry ? 1 : 0);
        if (k.parry) EXPECT_TRUE(blocked) << "a parry counts as blocked";
        // Each counted hit is reported once, even a parry that costs no health.
        EXPECT_EQ(view(*saya_).jumlah("RPC_SyncHP"), 1);
    }
}

TEST_F(Tawuran, TheOwnerIgnoresHitsTooSoonTooManyTooFarAndFromItself) {
    pukul(kLawan, 9);
    jalan(0.06f);
    pukul(kLawan, 9);
    EXPECT_EQ(saya_->currentHP, 91) << "two hits within 0.12 s count once";

    // Six counted hits within one second, the seventh ignored.
    saya_->currentHP = 100;
    // Lets the one-second window run empty, so the hits above do not count towards the six.
    jalan(1.1f);
    for (int i = 0; i < 7; ++i) {
        pukul(kLawan, 1);
        // Just over the 0.12 s spacing, while the seventh hit still falls within one second of the
        // first. Only the count can refuse it: 100 - 6 = 94.
        jalan(0.13f);
    }
    EXPECT_EQ(saya_->currentHP, 94);

    // The attacker's body stands 3.6 m away here: whatever position he sends, no hit.
    jalan(1.1f);
    saya_->currentHP = 100;
    lawan_->transform().setPosition({0, 0, 3.6f});
    pukul(kLawan, 9, 0, Vector3{0, 0, 0.5f});
    EXPECT_EQ(saya_->currentHP, 100);

    // No body of the sender, a hit from myself, a knocked-out attacker: nothing.
    lawan_->transform().setPosition({0, 0, 1.5f});
    // Past the 0.12 s spacing, so the next hits have to be refused for their own reasons and not
    // for coming too soon.
    jalan(0.2f);
    pukul(kLain, 9);
    pukul(kSaya, 9);
    lawan_->IsKO = true;
    pukul(kLawan, 9);
    EXPECT_EQ(saya_->currentHP, 100);
}

// Eleven punches take 99 and leave 1, five kicks take 90 and leave 10, two specials capped at 40
// take 80 and leave 20. The next blow overshoots in each case, and health stops at 0.
TEST_F(Tawuran, TwelvePunchesSixKicksOrThreeSpecialsKnockOutAndTheKillerIsTheSender) {
    struct Kasus {
        int damage, kali;
    } kasus[] = {{9, 12}, {18, 6}, {45, 3}};
    for (const Kasus& k : kasus) {
        // Stands the fighter up by hand, because a knocked-out one from the case before would fail
        // the first check in the loop.
        saya_->IsKO = false;
        saya_->currentHP = 100;
        view(*saya_).terkirim.clear();
        int pembunuh = -1;
        auto t = saya_->OnKnockedOut.add([&](int a) { pembunuh = a; });
        for (int i = 0; i < k.kali; ++i) {
            // Checked before each blow, so the knock-out must come from the last one and no
            // earlier.
            EXPECT_FALSE(saya_->IsKO) << "after " << i << " hits of " << k.damage;
            jalan(0.2f);
            // The attacker's own number claims someone else: the sender counts.
            saya_->RPC_TakeHit({NetValue(int32_t(0)), NetValue(int32_t(k.damage)), NetValue(int32_t(kLain)), NetValue(Vector3{})},
                               NetMessageInfo{kLawan, 0, 1001});
        }
        saya_->OnKnockedOut.remove(t);
        EXPECT_TRUE(saya_->IsKO);
        EXPECT_EQ(saya_->currentHP, 0);
        EXPECT_EQ(pembunuh, kLawan);
        EXPECT_EQ(view(*saya_).jumlah("RPC_KO"), 1);
        jalan(1.1f);
    }
}

TEST_F(Tawuran, OwnerCallsFromAnyoneButTheOwnerChangeNothingAndLogTheWarning) {
    lawan_->currentHP = 80;
    LogCapture log;
    // The view id is the opponent's, but the sender is a third actor who does not own that body.
    const NetMessageInfo palsu{kLain, 0, 2001};
    lawan_->Terima("RPC_SyncHP", {NetValue(int32_t(5)), NetValue(false), NetValue(Vector3{})}, palsu);
    lawan_->Terima("RPC_KO", {NetValue(int32_t(kLain))}, palsu);
    lawan_->Terima("RPC_Revive", {NetValue(Vector3{9, 9, 9}), NetValue(int32_t(100))}, palsu);
    lawan_->Terima("RPC_ParryStun", {NetValue(int32_t(kSaya))}, palsu);
    EXPECT_EQ(lawan_->currentHP, 80);
    EXPECT_FALSE(lawan_->IsKO);
    // The refused revive carried (9, 9, 9), so an unchanged position shows that it moved nothing.
    EXPECT_EQ(lawan_->transform().position(), Vector3(0, 0, 1.5f));
    int peringatan = 0;
    for (const auto& l : log.lines())
        peringatan += l.text.find("[FightHealth] 🛡️ Tolak RPC dari ") != std::string::npos &&
                      l.text.find(" (bukan pemilik badan ini).") != std::string::npos;
    EXPECT_EQ(peringatan, 4);

    // From the owner the same report counts; a revive of a fighter that stands is refused.
    const NetMessageInfo asli{kLawan, 0, 2001};
    lawan_->Terima("RPC_SyncHP", {NetValue(int32_t(500)), NetValue(true), NetValue(Vector3{})}, asli);
    EXPECT_EQ(lawan_->currentHP, 100) << "clamped to the maximum";
    lawan_->Terima("RPC_Revive", {NetValue(Vector3{9, 9, 9}), NetValue(int32_t(100))}, asli);
    EXPECT_TRUE(log.contains("[FightHealth] 🛡️ Tolak Revive (tidak sedang KO)."));
    // The knock-out has to come first, since a revive is accepted only for a fighter who is down.
    lawan_->Terima("RPC_KO", {NetValue(int32_t(kSaya))}, asli);
    EXPECT_TRUE(lawan_->IsKO);
    lawan_->Terima("RPC_Revive", {NetValue(Vector3{4, 0, 4}), NetValue(int32_t(-50))}, asli);
    EXPECT_FALSE(lawan_->IsKO);
    // The -50 sent is raised to 1, so the revived fighter does not stand up with no health.
    EXPECT_EQ(lawan_->currentHP, 1);
    EXPECT_EQ(lawan_->transform().position(), Vector3(4, 0, 4));
}

TEST_F(Tawuran, MyFighterMadeAgainInTheSameRoomKeepsItsHealth) {
    struct Kasus {
        const char* nama;
        int simpan;
        const char* room;
        int mulai;
    } kasus[] = {{"37 kept", 37, "uji", 37}, {"knocked out, no revive", 0, "uji", 1},
                 {"full or more", 150, "uji", 100}, {"another room", 37, "lain", 100}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        // The saved values must be written before petarung, because the new fighter takes its
        // starting health from them. A saved 0 starts at 1, 150 is cut to 100, and a different
        // room name gives full health.
        FightHealth::_localSavedHP = k.simpan;
        FightHealth::_localSavedRoom = k.room;
        // This fixture's views have no room client: the room name is empty.
        if (std::string(k.room) == "uji") FightHealth::_localSavedRoom = "";
        FightHealth& f = petarung(1100 + k.simpan, kSaya, {5, 0, 5}, 0);
        EXPECT_EQ(f.currentHP, k.mulai);
        // Removed, with a frame to finish, before the next case makes my fighter again.
        destroy(&f.gameObject());
        jalan(kDt);
    }
}

TEST_F(Tawuran, AnimationCallsOnlyFromTheOwnerAndOnlyTheFightersOwnNames) {
    lawan_->gameObject().addComponent<Animator>();
    auto* fc = lawan_->gameObject().addComponent<FightController>();
    jalan(kDt);
    LogCapture log;
    // The counter is shared and keeps running, so only the difference from here on is compared.
    const int ditolak = PenjagaRPC::JumlahDitolak;
    // Outside the lists, or from someone else: nothing plays, nothing is stored.
    for (int i = 0; i < 50; ++i)
        fc->Terima("RPC_PlayAttack", {NetValue("Serang" + std::to_string(i))}, NetMessageInfo{kLawan, 0, 2001});
    fc->Terima("RPC_PlayAttack", {NetValue(std::string("Punch"))}, NetMessageInfo{kLain, 0, 2001});
    fc->Terima("RPC_PlayTrigger", {NetValue(std::string("Dodge"))}, NetMessageInfo{kLain, 0, 2001});
    fc->Terima("RPC_PlayTrigger", {NetValue(std::string("Terbang"))}, NetMessageInfo{kLawan, 0, 2001});
    fc->Terima("RPC_SetBlock", {NetValue(true)}, NetMessageInfo{kLain, 0, 2001});
    fc->Terima("RPC_PlayAttack", {NetValue(int32_t(3))}, NetMessageInfo{kLawan, 0, 2001});
    // Fifty different unknown names leave no entry behind, so a sender cannot make the table grow
    // with invented states.
    EXPECT_EQ(fc->hashStateCount(), 0u);
    EXPECT_EQ(fc->stateHilangCount(), 0u);
    EXPECT_TRUE(fc->stateTerakhir().empty());
    EXPECT_TRUE(fc->triggerTerakhir().empty());
    // The 50 invented states plus five single calls: three from a non-owner, one unknown trigger
    // and one number where a name belongs.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak - ditolak, 55);
    // The owner's own names play (this animator has no such state: noted once, then skipped).
    fc->Terima("RPC_PlayTrigger", {NetValue(std::string("Dodge"))}, NetMessageInfo{kLawan, 0, 2001});
    EXPECT_EQ(fc->triggerTerakhir(), "Dodge");
    fc->Terima("RPC_PlayAttack", {NetValue(std::string("Punch"))}, NetMessageInfo{kLawan, 0, 2001});
    EXPECT_EQ(fc->stateTerakhir(), "Punch");
    EXPECT_EQ(fc->hashStateCount(), 1u);
}

}  // namespace
}  // namespace zup::game::test
