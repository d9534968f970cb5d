// The live race HUD: the standings' slots; the gap line in first, last and behind a finished
// rider; the reactions' debounce, quiet start and priorities; the rival tags by distance and
// behind a wall.
#include "BalapFixture.h"

#include <limits>
#include <set>
#include <vector>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineBike.h"
#include "game/race/BalapHudHidup.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/device/Vibration.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

class BalapHudHidupT : public BalapTest {
protected:
    BalapHudHidup* hud() { return dynamic_cast<BalapHudHidup*>(d->UIBalap()->HudHidup()); }
    /// Racer i at z metres along the straight (progress z + 10).
    void di(size_t i, float z) { rm->racers[i]->rb->setPose({2.0f * float(i), 0, z}, Quaternion::identity()); }
    std::string nama(size_t i) {
        std::string s = d->pembalap[i].nama;
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    /// Runs s seconds and gathers every reaction text that showed.
    std::vector<std::string> amati(float s) {
        std::vector<std::string> out;
        Text* r = hud()->reaksi();
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) {
            frames(1);
            if (r->gameObject().activeSelf() && (out.empty() || out.back() != r->text())) out.push_back(r->text());
        }
        return out;
    }
    void balap(int lawan) {
        siapkan(lawan);
        lintasanLurus();
        keBalap();
    }
};

TEST_F(BalapHudHidupT, TheGapLineShowsTheLeadInFirstTheChaseInLastAndAFinishedRiderAhead) {
    balap(2);
    ASSERT_TRUE(hud());
    struct Kasus {
        float z[3];
        bool lawan1Selesai;
        std::string harap;
    };
    const std::string L1 = nama(1), L2 = nama(2);
    for (const Kasus& k :
         {Kasus{{100, 50, 20}, false, "<color=#8BE04E>Unggul dari " + L1 + "  50,0 m</color>"},
          Kasus{{5, 50, 20.5f}, false, "<color=#FF8A80>Kejar " + L2 + "  15,5 m</color>"},
          Kasus{{30, 50, 20}, false,
                "<color=#FF8A80>Kejar " + L1 + "  20,0 m</color>   ·   <color=#8BE04E>Unggul dari " + L2 + "  10,0 m</color>"},
          Kasus{{30, 50, 20}, true, L1 + " sudah finish   ·   <color=#8BE04E>Unggul dari " + L2 + "  10,0 m</color>"}}) {
        if (k.lawan1Selesai) {
            rm->racers[1]->isFinished = true;
            rm->racers[1]->currentRank = 1;
        }
        for (size_t i = 0; i < 3; ++i) di(i, k.z[i]);
        frames(1);
        hud()->SegarSelisih();
        EXPECT_TRUE(hud()->selisih()->activeSelf());
        EXPECT_EQ(hud()->selisihTeks()->text(), k.harap);
    }
    // A rival whose progress is not a number yet reads 0 m, not a broken figure.
    d->pembalap[2].progres = std::numeric_limits<float>::quiet_NaN();
    hud()->SegarSelisih();
    EXPECT_EQ(hud()->selisihTeks()->text(), L1 + " sudah finish   ·   <color=#8BE04E>Unggul dari " + L2 + "  0,0 m</color>");
    // The standings: the player's row is "KAMU", the box fits the field.
    hud()->SegarKlasemen();
    EXPECT_TRUE(hud()->klasemen()->activeSelf());
    ASSERT_EQ(hud()->baris().size(), 3u);
    EXPECT_EQ(hud()->baris()[0].nama->text(), "KAMU");
    EXPECT_EQ(hud()->baris()[1].nama->text(), L1);
    EXPECT_EQ(hud()->baris()[0].latar->color(), BalapUI::Kuning());
}

TEST_F(BalapHudHidupT, OnlyARankThatHoldsMakesAReactionAndTheQuietStartSwallowsOvertakes) {
    balap(2);
    di(0, 10);
    di(1, 30);
    di(2, 20);
    frames(1);
    Vibration::reset();
    // In the first 1.6 s a gain is taken silently.
    di(0, 25);
    EXPECT_TRUE(amati(1.0f).empty());
    amati(0.7f);
    // A lead that flips back within 0.35 s: nothing.
    di(0, 40);
    frames(10);
    di(0, 25);
    EXPECT_TRUE(amati(0.8f).empty());
    // Two overtakes 0.2 s apart (down to third, up to first): one reaction, for first place.
    di(0, 15);
    frames(10);
    di(0, 40);
    EXPECT_EQ(amati(0.8f), std::vector<std::string>{"MEMIMPIN!"});
    EXPECT_EQ(Vibration::calls().size(), 1u) << "a gain vibrates";
    amati(1.0f);
    // Dropping to second names who passed; no vibration.
    di(1, 60);
    EXPECT_EQ(amati(0.8f), std::vector<std::string>{"DISALIP " + nama(1) + "!"});
    EXPECT_EQ(Vibration::calls().size(), 1u);
    amati(1.0f);
    // Up from third to second names who is now behind.
    di(0, 15);
    amati(1.5f);
    di(0, 25);
    EXPECT_EQ(amati(0.8f), std::vector<std::string>{"NYALIP " + nama(2) + "!"});
}

TEST_F(BalapHudHidupT, AYoungerReactionOfHigherPriorityStaysAndOneOfEqualPriorityIsReplaced) {
    balap(1);
    BalapHudHidup* h = hud();
    Text* r = h->reaksi();
    struct Kasus {
        const char* lama;
        int prioLama;
        const char* baru;
        int prioBaru;
        float jeda;
        const char* tampil;
    };
    for (const Kasus& k : {Kasus{"MEMIMPIN!", 3, "DISALIP!", 2, 0.3f, "MEMIMPIN!"},
                           Kasus{"NYALIP!", 2, "OPER PAS!", 1, 0.5f, "NYALIP!"},
                           Kasus{"TELAT OPER!", 1, "OPER PAS!", 1, 0.3f, "OPER PAS!"},
                           Kasus{"DISALIP!", 2, "MEMIMPIN!", 3, 0.3f, "MEMIMPIN!"},
                           Kasus{"MEMIMPIN!", 3, "OPER PAS!", 1, 0.95f, "OPER PAS!"}}) {
        amati(1.0f);
        h->Reaksi(k.lama, Color::white(), k.prioLama);
        detik(k.jeda);
        h->Reaksi(k.baru, Color::white(), k.prioBaru);
        EXPECT_TRUE(r->gameObject().activeSelf()) << k.baru;
        EXPECT_EQ(r->text(), k.tampil) << k.lama << " then " << k.baru;
    }
    // Gone after 0.9 s.
    detik(0.92f);
    EXPECT_FALSE(r->gameObject().activeSelf());
}

TEST_F(BalapHudHidupT, TagsFadeWithDistanceShowTheNameNearerTurnYellowCloseAndWaitOutAWall) {
    balap(1);
    detik(1.15f);  // the tags wait while "GO!" is up
    Camera* kam = Camera::main();
    if (!kam) {
        GameObject* go = GameObject::create("Kamera");
        go->setTag("MainCamera");
        kam = go->addComponent<Camera>();
    }
    kam->transform().setPositionAndRotation({0, 1.7f, -20}, Quaternion::identity());
    di(0, -25);  // the player behind the camera
    struct Kasus {
        float jarak;
        bool nama, kuning;
        float alfa;
    };
    for (const Kasus& k : {Kasus{79, false, false, 1 / 15.0f}, Kasus{44, true, false, 1}, Kasus{9, true, true, 1}}) {
        rm->racers[1]->rb->setPose({0, 0, -20 + k.jarak}, Quaternion::identity());
        frames(2);
        ASSERT_EQ(hud()->label().size(), 1u);
        const BalapHudHidup::Label& l = hud()->label()[0];
        ASSERT_TRUE(l.rt->gameObject().activeSelf()) << k.jarak;
        EXPECT_EQ(l.nama->gameObject().activeSelf(), k.nama) << k.jarak;
        EXPECT_EQ(l.kotak->color() == BalapUI::Kuning(), k.kuning) << k.jarak;
        EXPECT_NEAR(l.cg->alpha(), k.alfa, 1e-3f) << k.jarak;
        EXPECT_EQ(l.pos->text(), "P" + std::to_string(std::max(rm->racers[1]->currentRank, 1)));
    }
    // A wall between the camera and the rival: the tag stays until the next check, at most 0.25 s.
    detik(0.3f);
    GameObject* tembok = GameObject::create("Tembok");
    tembok->addComponent<BoxCollider>()->setSize({20, 20, 1});
    tembok->transform().setPosition({0, 1, -15});
    Physics::syncTransforms();
    const BalapHudHidup::Label& l = hud()->label()[0];
    int tampil = 0;
    for (; tampil < 20 && l.rt->gameObject().activeSelf(); ++tampil) frames(1);
    EXPECT_LE(tampil, 13) << "gone by the next check";
    EXPECT_FALSE(l.rt->gameObject().activeSelf());
}

TEST_F(BalapHudHidupT, AHeldGearWarnsOnceAndAShiftOnTheEnginesRequestIsPraised) {
    balap(1);
    ZupGigiOtomatis::setAktif(false);
    // The player's gearbox and engine, still: the case drives gear and rpm itself.
    Transform* akar = d->pembalap[0].T();
    GameObject* g = GameObject::create("Gigi", akar);
    auto* bike = g->addComponent<RodalajuBikeController>();
    bike->setEnabled(false);
    bike->manualTransmission = true;
    bike->currentGear = 2;
    d->pembalap[0].bike = bike;
    GameObject* m = GameObject::create("Mesin", akar);
    auto* mesin = m->addComponent<AdvancedEngineAudio>();
    mesin->setEnabled(false);
    mesin->isMatic = false;
    BikeControls c;
    c.manualTransmission = true;
    mesin->stepRpm(&c, 0.02f, 1);
    auto minta = [&](bool on) {
        mesin->gearShiftRPMNow = 8000;
        mesin->currentRPM = on ? 7900 : 3000;
    };
    minta(false);
    amati(1.7f);
    ASSERT_FALSE(mesin->ShouldShiftUp());
    minta(true);
    ASSERT_TRUE(mesin->ShouldShiftUp());
    EXPECT_TRUE(amati(0.85f).empty());
    EXPECT_EQ(amati(2.0f), std::vector<std::string>{"TELAT OPER!"}) << "once in this gear";
    EXPECT_TRUE(amati(1.5f).empty());
    bike->currentGear = 3;
    EXPECT_EQ(amati(0.5f), std::vector<std::string>{"OPER PAS!"});
    amati(1.0f);
    // The next gear may warn again; a shift just after the request ended still counts.
    EXPECT_EQ(amati(1.0f), std::vector<std::string>{"TELAT OPER!"});
    amati(1.0f);
    minta(false);
    frames(10);
    bike->currentGear = 4;
    EXPECT_EQ(amati(0.5f), std::vector<std::string>{"OPER PAS!"});
    minta(false);
    frames(30);
    bike->currentGear = 5;
    EXPECT_TRUE(amati(0.5f).empty()) << "too long after the request";
    ZupGigiOtomatis::lupakan();
}

// Each standings row gets a slot of its own even while ranks tie or skip (at GO, mid-pass).
TEST(BalapHudHidupSlot, EveryRowHasItsOwnSlotByRankThenListOrder) {
    struct Kasus {
        std::vector<int> rank, slot;
    };
    const Kasus kasus[] = {
        {{1, 2, 3}, {0, 1, 2}},
        {{3, 1, 2}, {2, 0, 1}},
        {{1, 1, 1}, {0, 1, 2}},        // all on 1 before the first standings
        {{2, 2, 1}, {1, 2, 0}},        // a tie mid-pass
        {{0, 5, 1, 120}, {0, 2, 1, 3}},  // no record yet, a skipped rank, one past 99
    };
    for (const Kasus& k : kasus) {
        std::vector<int> slot;
        BalapHudHidup::SlotBaris(k.rank, slot);
        EXPECT_EQ(slot, k.slot);
    }
}

}  // namespace
}  // namespace zup::game::test
