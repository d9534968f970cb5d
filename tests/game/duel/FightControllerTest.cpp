// The attacking half of a fighter on small fixtures: real fists and bodies in the physics world,
// views that keep what was sent. The swing's hits and the meter, the cooldowns, the guard and what
// lowers it, the knock-out during a swing, the room flag, the punch-state order, and what a hit or
// a parry shows and moves.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "PetarungUji.h"
#include "game/duel/FightCameraShake.h"
#include "game/duel/FightCombo.h"
#include "game/duel/FightEffectContent.h"
#include "game/duel/FightReward.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup::game::test {
namespace {

/// Walks its character controller along +x at the given speed, standing still at 0, every frame as a walker does.
class Langkah : public Behaviour {
public:
    float laju = 0;
    void update() override {
        if (auto* cc = getComponent<CharacterController>()) cc->move({laju * Time::deltaTime(), 0, 0});
    }
};

class Jurus : public PetarungUji {
protected:
    void SetUp() override {
        siapkan("zup-jurus");
        FrameLoop::setRealClockFollowsFrames(true);
        saya_ = &petarung(1001, kSaya, {0, 0, 0}, 0);
    }
    /// A whole fighter as the game builds it, fists and feet where a swing reaches 0.6 m ahead.
    FightController& petarung(int id, int pemilik, Vector3 di, float yaw) {
        GameObject& go = badan(id, pemilik, di, yaw);
        GameObject::create("mixamorig:RightHand", &go.transform())->transform().setLocalPosition({0.15f, 1.3f, 0.6f});
        GameObject::create("mixamorig:RightFoot", &go.transform())->transform().setLocalPosition({0.1f, 0.7f, 0.65f});
        go.addComponent<CharacterController>();
        go.addComponent<Langkah>();
        FightController* fc = FightController::Pasang(go);
        go.getComponent<FightReward>()->enableNewbieShield = false;
        jalan(kDt);
        return *fc;
    }
    PetarungView& viewSaya() { return view(*saya_); }
    int kena(FightController& f) { return view(f).jumlah("RPC_TakeHit"); }
    /// The damage and type of the last hit sent to that fighter.
    std::pair<int, int> hitTerakhir(FightController& f) {
        for (auto it = view(f).terkirim.rbegin(); it != view(f).terkirim.rend(); ++it)
            if (it->method == "RPC_TakeHit") return {*it->args[1].asInt(), *it->args[0].asInt()};
        return {-1, -1};
    }
    /// A hit on my fighter from the opponent's client, sent from where the opponent stands.
    void dipukul(FightController& dari, int damage) {
        saya_->health->RPC_TakeHit({NetValue(int32_t(0)), NetValue(int32_t(damage)), NetValue(int32_t(kLawan)),
                                    NetValue(dari.transform().position())},
                                   NetMessageInfo{kLawan, 0, saya_->health->ViewId()});
    }
    /// The victim's owner tells the room how my blow went on it (its health line), as a room does.
    void jawab(FightController& korban, int pemilik, bool tahan) {
        korban.health->RPC_SyncHP({NetValue(int32_t(korban.health->CurrentHP())), NetValue(tahan),
                                   NetValue(korban.transform().position())},
                                  NetMessageInfo{pemilik, 0, korban.health->ViewId()});
    }
    bool guardTerakhir() {
        for (auto it = viewSaya().terkirim.rbegin(); it != viewSaya().terkirim.rend(); ++it)
            if (it->method == "RPC_SetBlock") return *it->args[0].asBool();
        return false;
    }

    FightController* saya_ = nullptr;
};

TEST_F(Jurus, ASwingHitsEveryOpponentItTouchesOnceAndFiveHitsFillTheMeterForASpecialThatLandsTheCap) {
    saya_->autoFaceRange = 0;
    FightController& kanan = petarung(2001, kLawan, {0.3f, 0, 0.75f}, 180);
    FightController& kiri = petarung(2002, kLain, {-0.3f, 0, 0.75f}, 180);
    saya_->InputPunch();
    jalan(0.5f);
    EXPECT_EQ(kena(kanan), 1);
    EXPECT_EQ(kena(kiri), 1);
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 0) << "nothing counts before the owners answer";
    jawab(kanan, kLawan, false);
    jawab(kiri, kLain, false);
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 40);
    jawab(kanan, kLawan, false);
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 40) << "one answer for one blow";

    // A blow taken on a guard or parried adds nothing to the meter or the combo.
    if (!FightCombo::Instance) GameObject::create("Combo")->addComponent<FightCombo>();
    FightCombo* combo = FightCombo::Instance.get();
    ASSERT_NE(combo, nullptr);
    combo->AddHit();
    const int hitsSebelum = combo->combo();
    for (int i = 0; i < 3; ++i) {
        saya_->InputPunch();
        jalan(0.5f);
        jawab(kanan, kLawan, true);
        jawab(kiri, kLain, true);
    }
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 40);
    EXPECT_EQ(combo->combo(), hitsSebelum);

    // One opponent left: five landed punches fill the meter from empty, a sixth adds nothing.
    destroy(&kiri.gameObject());
    saya_->setSpecialMeter(0);
    for (int i = 0; i < 6; ++i) {
        saya_->InputPunch();
        jalan(0.5f);
        jawab(kanan, kLawan, false);
        EXPECT_FLOAT_EQ(saya_->specialMeter(), std::min(100.0f, 20.0f * float(i + 1))) << "punch " << i + 1;
    }
    EXPECT_TRUE(saya_->SpecialReady());
    const int sebelum = kena(kanan);
    saya_->InputSpecial();
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 0);
    jalan(0.8f);
    EXPECT_EQ(kena(kanan), sebelum + 1);
    EXPECT_EQ(hitTerakhir(kanan), std::make_pair(40, int(FightHealth::Spesial))) << "the special lands the cap";
    EXPECT_FLOAT_EQ(saya_->specialMeter(), 0) << "the special's own hit adds nothing";
    saya_->InputSpecial();
    EXPECT_EQ(viewSaya().jumlah("RPC_PlayTrigger"), 1) << "an empty meter fires no special";
}

TEST_F(Jurus, TheNextPunchOrKickWaitsForTheCooldownOfTheMoveBefore) {
    struct Kasus {
        const char* nama;
        bool tendangDulu, tendangLalu;
        float jeda;
        bool jalanLagi;
    } kasus[] = {
        {"punch again within 0.38 s", false, false, 0.3f, false},
        {"punch again after 0.38 s", false, false, 0.42f, true},
        {"a kick right after a punch", false, true, 0.2f, false},
        {"a kick after the punch's cooldown", false, true, 0.42f, true},
        {"a punch within a kick's 0.62 s", true, false, 0.5f, false},
        {"a punch after the kick's cooldown", true, false, 0.66f, true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        jalan(1);
        viewSaya().terkirim.clear();
        k.tendangDulu ? saya_->InputKick() : saya_->InputPunch();
        jalan(k.jeda);
        k.tendangLalu ? saya_->InputKick() : saya_->InputPunch();
        EXPECT_EQ(viewSaya().jumlah("RPC_PlayAttack"), k.jalanLagi ? 2 : 1);
    }
}

TEST_F(Jurus, TheGuardStaysDownWhileMovingAndEveryOtherMoveLowersItForAll) {
    Langkah* kaki = saya_->getComponent<Langkah>();
    kaki->laju = 1;
    jalan(0.1f);
    saya_->InputBlockDown();
    EXPECT_FALSE(saya_->IsBlocking()) << "moving at 1 m/s";
    kaki->laju = 0.3f;
    jalan(0.1f);
    saya_->InputBlockDown();
    EXPECT_TRUE(saya_->IsBlocking()) << "0.3 m/s is standing";
    EXPECT_TRUE(guardTerakhir());
    kaki->laju = 1;
    jalan(0.1f);
    EXPECT_FALSE(saya_->IsBlocking()) << "starting to move lowers it";
    EXPECT_FALSE(saya_->health->IsBlocking);
    EXPECT_FALSE(guardTerakhir()) << "and tells the others";
    kaki->laju = 0;

    struct Gerak {
        const char* nama;
        void (*jalankan)(FightController&);
    } gerak[] = {
        {"punch", [](FightController& f) { f.InputPunch(); }},
        {"kick", [](FightController& f) { f.InputKick(); }},
        {"special", [](FightController& f) {
             f.setSpecialMeter(100);
             f.InputSpecial();
         }},
        {"dodge", [](FightController& f) { f.InputDodge(); }},
        {"stun", [](FightController& f) { f.GetStunned(); }},
    };
    for (const Gerak& g : gerak) {
        SCOPED_TRACE(g.nama);
        jalan(1.5f);
        saya_->InputBlockDown();
        ASSERT_TRUE(saya_->IsBlocking());
        g.jalankan(*saya_);
        EXPECT_FALSE(saya_->IsBlocking());
        EXPECT_FALSE(saya_->health->IsBlocking);
        EXPECT_FALSE(guardTerakhir());
    }
}

// TAHAN held: a blow from behind that gets past the guard pushes the fighter, a punch of his own
// lowers it, yet the guard is up again as soon as each is over, and the next blow from the front is
// taken on it; let go, it stays down.
TEST_F(Jurus, AHeldGuardComesBackAfterAPushOrAMoveUntilTheButtonIsLetGo) {
    FightController& belakang = petarung(2001, kLawan, {0, 0, -1.0f}, 0);
    FightController& depan = petarung(2002, kLain, {0, 0, 1.2f}, 180);
    saya_->InputBlockDown();
    jalan(0.5f);
    ASSERT_TRUE(saya_->IsBlocking());
    dipukul(belakang, 9);  // from behind: not blocked, pushed 0.5 m
    jalan(0.6f);
    EXPECT_TRUE(saya_->IsBlocking()) << "the push is over and TAHAN is still held";
    EXPECT_TRUE(saya_->health->IsBlocking);
    EXPECT_TRUE(guardTerakhir());
    const int hp = saya_->health->CurrentHP();
    saya_->health->RPC_TakeHit({NetValue(int32_t(0)), NetValue(int32_t(10)), NetValue(int32_t(kLain)),
                                NetValue(depan.transform().position())},
                               NetMessageInfo{kLain, 0, saya_->health->ViewId()});
    EXPECT_EQ(saya_->health->CurrentHP(), hp - 3) << "the second blow is taken on the guard";

    saya_->InputPunch();
    EXPECT_FALSE(saya_->IsBlocking()) << "his own punch lowers it";
    jalan(0.6f);
    EXPECT_TRUE(saya_->IsBlocking()) << "and it is up again after the punch";

    saya_->InputBlockUp();
    jalan(0.5f);
    EXPECT_FALSE(saya_->IsBlocking()) << "let go, it stays down";
    EXPECT_FALSE(guardTerakhir());
}

// Walkers have no bodies for each other: walking on into a standing opponent stops where the two
// touch, so a blow comes from his front, where his raised guard takes it. One lying knocked out is
// stepped over.
TEST_F(Jurus, WalkingIntoAStandingOpponentStopsInFrontOfHimAndALyingOneIsSteppedOver) {
    FightController& lawan = petarung(2001, kLawan, {1.5f, 0, 0}, 270);  // faces me, along -x
    saya_->getComponent<Langkah>()->laju = 2.5f;
    jalan(2.0f);
    const float x = saya_->transform().position().x;
    EXPECT_LE(x, 1.5f - saya_->jarakBadan + 0.06f) << "walked into him";
    EXPECT_GT(x, 0.5f);
    // His client judges my kick from where I stand: still in front of him, so his guard takes it.
    EXPECT_TRUE(lawan.health->FacingTowards(saya_->transform().position()));

    lawan.health->IsKO = true;
    saya_->getComponent<Langkah>()->laju = 2.5f;
    jalan(1.0f);
    EXPECT_GT(saya_->transform().position().x, 2.0f) << "over the fighter lying down";
}

// A rider's walker is hidden while he rides and shown when he gets off: an opponent's parry still
// stuns him afterwards, and only him.
TEST_F(Jurus, AFighterHiddenWhileRidingIsStunnedByAParryAfterGettingOffAgain) {
    FightController& lawan = petarung(1002, kLawan, {0, 0, 1.5f}, 180);
    saya_->gameObject().setActive(false);
    jalan(0.1f);
    saya_->gameObject().setActive(true);
    jalan(0.1f);
    ASSERT_EQ(FightController::Local.get(), saya_) << "the parry's call stuns the local fighter";
    FightController::Local->GetStunned();
    jalan(0.05f);
    EXPECT_TRUE(saya_->IsStunned());
    EXPECT_EQ(viewSaya().jumlah("RPC_PlayTrigger"), 1) << "the others see it";
    EXPECT_FALSE(lawan.IsStunned());
    jalan(1.3f);
    EXPECT_FALSE(saya_->IsStunned()) << "the stun ends after its 1.2 s";
}

TEST_F(Jurus, AKnockOutDuringTheSwingStopsItAndRefusesEveryMove) {
    saya_->autoFaceRange = 0;
    FightController& lawan = petarung(2001, kLawan, {0.2f, 0, 0.75f}, 180);
    saya_->InputPunch();
    jalan(0.04f);
    saya_->health->IsKO = true;
    jalan(0.5f);
    EXPECT_EQ(kena(lawan), 0);
    viewSaya().terkirim.clear();
    saya_->setSpecialMeter(100);
    saya_->InputPunch();
    saya_->InputKick();
    saya_->InputSpecial();
    saya_->InputDodge();
    saya_->InputBlockDown();
    EXPECT_TRUE(viewSaya().terkirim.empty());
}

TEST_F(Jurus, OnlyARoomWhoseRusuhIsTheBooleanTrueLetsTheFighterMove) {
    struct Kasus {
        const char* nama;
        std::optional<NetValue> rusuh;
        bool bisa;
    } kasus[] = {
        {"no property", std::nullopt, false},
        {"false", NetValue(false), false},
        {"the number 1", NetValue(int32_t(1)), false},
        {"the text true", NetValue(std::string("true")), false},
        {"true", NetValue(true), true},
    };
    int n = 0;
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        FightController::ResetShared();
        room_.name = "ruang" + std::to_string(n++);
        room_.customProperties.clear();
        if (k.rusuh) room_.customProperties["Rusuh"] = *k.rusuh;
        jalan(1);
        viewSaya().terkirim.clear();
        EXPECT_EQ(saya_->CanFight(), k.bisa);
        saya_->InputPunch();
        EXPECT_EQ(viewSaya().jumlah("RPC_PlayAttack"), k.bisa ? 1 : 0);
    }
    // The flag as the room holds it now: a change reaches a fighter who read it before, as it
    // reaches a joiner, so the room never splits; outside a room nothing fights.
    room_.customProperties["Rusuh"] = NetValue(false);
    EXPECT_FALSE(FightController::IsRusuhRoom());
    EXPECT_FALSE(saya_->CanFight());
    room_.customProperties["Rusuh"] = NetValue(true);
    EXPECT_TRUE(saya_->CanFight());
    adaRoom_ = false;
    EXPECT_FALSE(saya_->CanFight());
}

TEST_F(Jurus, SeveralPunchStatesNeverPlayTheSameOneTwiceInARow) {
    saya_->punchStates = {"Jab", "Hook", "Uppercut"};
    for (int i = 0; i < 40; ++i) {
        saya_->InputPunch();
        jalan(0.4f);
    }
    const auto nama = viewSaya().nama("RPC_PlayAttack");
    ASSERT_EQ(nama.size(), 40u);
    std::set<std::string> dipakai(nama.begin(), nama.end());
    EXPECT_EQ(dipakai.size(), 3u);
    for (size_t i = 1; i < nama.size(); ++i) EXPECT_NE(nama[i], nama[i - 1]) << "punch " << i;
}

TEST_F(Jurus, AHitSoundsAndSparksWhereItLandsFreezesPushesAndShakesAGuardKnocksAndAParryRings) {
    FightController& lawan = petarung(2001, kLawan, {0, 0, 1.5f}, 180);
    Animator* anim = saya_->gameObject().addComponent<Animator>();
    saya_->animator = anim;
    auto suara = [] {
        std::vector<AudioSourceComponent*> out;
        for (AudioSourceComponent* a : findObjectsOfType<AudioSourceComponent>())
            if (a->gameObject().name() == "FightSfx") out.push_back(a);
        return out;
    };
    auto percikan = [] { return findObjectsOfType<ParticleSystem>().size(); };
    const auto& pukulan = FightEffectContent::HitClips();

    // Unguarded: a thud and sparks at the contact point, the freeze, the push away, the shake.
    const Vector3 kontak = saya_->health->ContactPoint(lawan.transform().position());
    const float getar = FightCameraShake::Instance() ? FightCameraShake::Instance()->trauma() : 0;
    dipukul(lawan, 9);
    ASSERT_EQ(suara().size(), 1u);
    EXPECT_NE(std::find(pukulan.begin(), pukulan.end(), suara()[0]->clip()), pukulan.end());
    EXPECT_TRUE(suara()[0]->isPlaying());
    EXPECT_LT((suara()[0]->transform().position() - kontak).magnitude(), 1e-4f);
    EXPECT_EQ(percikan(), 1u);
    EXPECT_FLOAT_EQ(anim->speed, 0);
    ASSERT_NE(FightCameraShake::Instance(), nullptr);
    EXPECT_NEAR(FightCameraShake::Instance()->trauma(), std::min(1.0f, getar + 0.3f), 1e-4f);
    jalan(0.3f);
    EXPECT_FLOAT_EQ(anim->speed, 1) << "the freeze lasts 0.05 s";
    EXPECT_NEAR(saya_->transform().position().z, -0.5f, 0.06f) << "pushed 0.5 m away from the blow";
    EXPECT_NEAR(saya_->transform().position().x, 0, 0.01f);
    jalan(2);
    EXPECT_TRUE(suara().empty());
    EXPECT_EQ(percikan(), 0u) << "the sparks go after 2 s";

    // Guarded for a while: the guard's knock, no sparks, no push.
    const Vector3 tempat = saya_->transform().position();
    saya_->InputBlockDown();
    jalan(0.5f);
    dipukul(lawan, 9);
    ASSERT_EQ(suara().size(), 1u);
    EXPECT_EQ(suara()[0]->clip(), FightEffectContent::BlockClip());
    EXPECT_EQ(percikan(), 0u);
    jalan(0.3f);
    EXPECT_LT((saya_->transform().position() - tempat).magnitude(), 0.01f);
    jalan(2);

    // Guard just raised: the parry's ring and burst 0.4 m ahead and 1.3 m up.
    saya_->InputBlockUp();
    saya_->InputBlockDown();
    jalan(0.1f);
    dipukul(lawan, 9);
    std::vector<AudioSourceComponent*> s = suara();
    auto dering = std::find_if(s.begin(), s.end(), [](AudioSourceComponent* a) { return a->clip() == FightEffectContent::ParryClip(); });
    ASSERT_NE(dering, s.end());
    const Vector3 atas = saya_->transform().position() + saya_->transform().forward() * 0.4f + Vector3{0, 1.3f, 0};
    EXPECT_LT(((*dering)->transform().position() - atas).magnitude(), 1e-4f);
    EXPECT_EQ(percikan(), 1u);
}

}  // namespace
}  // namespace zup::game::test
