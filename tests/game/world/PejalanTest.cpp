// The street people: the spawner's area geometry, when an area fills, keeps and empties,
// stealing between areas, the feature switch and the pool after a scene change; and the
// pedestrian's hit test against bikes of each kind and speed.
#include <algorithm>
#include <cmath>

#include "WorldFixture.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/world/ZupNpcHidup.h"
#include "game/world/ZupNpcRagdoll.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"

namespace zup::game::test {
namespace {

class Pejalan : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ZupTitikNpc::LupakanSemua();
        TestFigure::registerTemplate();
        ZupTitikNpc::MuatDaftar = [] { return ZupTitikNpc::Daftar{{{"Figur", true}}}; };
        ZupTitikNpc::MuatModel = [](const std::string&) { return Resources::loadTemplate(TestFigure::kTemplatePath); };
        ZupTitikNpc::TierBalap = [] { return 0; };  // a cap of 6
        GameObject* tanah = GameObject::create("Tanah");
        tanah->addComponent<BoxCollider>()->setSize({600, 1, 600});
        tanah->transform().setPosition({0, -0.5f, 0});
        kamera = GameObject::create("Kamera");
        kamera->setTag("MainCamera");
        kamera->addComponent<Camera>();
    }
    void TearDown() override {
        ZupTitikNpc::FITUR_AKTIF = true;
        ZupTitikNpc::MuatDaftar = nullptr;
        ZupTitikNpc::MuatModel = nullptr;
        ZupTitikNpc::TierBalap = nullptr;
        ZupNpcHidup::LemparPemain = nullptr;
        ZupNpcHidup::MotorPemain = nullptr;
        ZupTitikNpc::LupakanSemua();
        WorldTest::TearDown();
    }
    // The area stays inactive until its points and fields are set, so it starts with them already
    // there. Points are given in world space; with none, the area uses its own default shape.
    ZupTitikNpc* titik(const Vector3& pos, std::vector<Vector3> jalur = {}, ZupTitikNpc::Bentuk bentuk = ZupTitikNpc::Bentuk::Lurus,
                       int jumlah = 2) {
        GameObject* go = GameObject::create("TitikNpc");
        go->setActive(false);
        go->transform().setPosition(pos);
        for (const Vector3& p : jalur) GameObject::create("Titik", &go->transform())->transform().setPosition(p);
        auto* t = go->addComponent<ZupTitikNpc>();
        t->bentuk = bentuk;
        t->jumlah = jumlah;
        go->setActive(true);
        return t;
    }
    // The half added before the cut rounds to the nearest frame, so a quotient of 29.999 for 0.6 s
    // still gives 30 frames.
    static void detik(float s) { FrameLoop::runFrames(int(s / 0.02f + 0.5f), 0.02f); }
    GameObject* kamera = nullptr;
};

TEST_F(Pejalan, AreaShapesGiveTheirTargets) {
    // A single point is no path even for a straight area: people gather within 0.8 m of that
    // point, not around the area's own position.
    ZupTitikNpc* satu = titik({0, 0, 0}, {{5, 0, 5}});
    ZupTitikNpc* lurus = titik({20, 0, 0});
    ZupTitikNpc* bulat = titik({-20, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat);
    ZupTitikNpc* tiga = titik({0, 0, 40}, {{0, 0, 40}, {10, 0, 40}, {10, 0, 50}});
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(satu->PakaiJalur());
    EXPECT_TRUE(lurus->PakaiJalur());
    EXPECT_FALSE(bulat->PakaiJalur());
    EXPECT_TRUE(tiga->PakaiJalur());
    for (int i = 0; i < 100; ++i) {
        Vector3 p;
        ASSERT_TRUE(satu->TitikAcak(p, nullptr));
        EXPECT_LE(Vector3::distance(p, {5, 0, 5}), 0.8f + 1e-3f);
        ASSERT_TRUE(bulat->TitikAcak(p, nullptr));
        EXPECT_LE(Vector3::distance(p, {-20, 0, 0}), 8 + 1e-3f);
    }
    EXPECT_EQ(lurus->JumlahTitik(), 2);
    EXPECT_LT(Vector3::distance(lurus->TitikKe(0), {20, 0, -12}), 1e-3f);
    EXPECT_LT(Vector3::distance(lurus->TitikKe(1), {20, 0, 12}), 1e-3f);
    // A lane offset moves the point to the right of the walking direction, on the ground.
    EXPECT_LT(Vector3::distance(lurus->DenganLajur(0, 0.5f), {20.5f, 0, -12}), 0.02f);
    // Three points walked to the end and back.
    int idx = 0, arah = 1;
    std::vector<int> langkah;
    // Index and direction are both updated by the call. From 0 going up it gives 1 and 2, turns at
    // the end for 1 and 0, then turns again; no end point is given twice.
    for (int i = 0; i < 6; ++i) {
        tiga->TujuanJalur(idx, arah, 0);
        langkah.push_back(idx);
    }
    EXPECT_EQ(langkah, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    // An area with its own path has 70 m. The default strip has 12 m more, its half length, and
    // the circle 8 m more, its radius.
    EXPECT_FLOAT_EQ(tiga->BatasJarak(), 70);
    EXPECT_FLOAT_EQ(lurus->BatasJarak(), 82);
    EXPECT_FLOAT_EQ(bulat->BatasJarak(), 78);
}

TEST_F(Pejalan, AnAreaFillsNearTheCameraKeepsItsPeopleInTheBandAndEmptiesBeyond) {
    ZupTitikNpc* t = titik({0, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat, 3);
    detik(2);
    ASSERT_TRUE(t->Siap());
    EXPECT_EQ(t->Npc().size(), 3u);
    EXPECT_EQ(ZupTitikNpc::Semua.size(), 3u);
    EXPECT_EQ(t->Npc()[0]->gameObject().name(), "NPC_ZupFigure");
    EXPECT_TRUE(t->Npc()[0]->gameObject().activeInHierarchy());
    // 80 m: between 78 and 93, nothing is added or taken.
    destroyImmediate(t->Npc()[2].get() ? &t->Npc()[2]->gameObject() : nullptr);
    kamera->transform().setPosition({80, 0, 0});
    detik(2);
    // One of the three was destroyed, so two means that the band neither fills the gap nor sends
    // the rest away.
    EXPECT_EQ(t->Npc().size(), 2u);
    kamera->transform().setPosition({94, 0, 0});
    detik(1);
    EXPECT_TRUE(t->Npc().empty());
    EXPECT_EQ(ZupTitikNpc::Nganggur.size(), 2u);
    EXPECT_FALSE(ZupTitikNpc::Nganggur[0]->gameObject().activeInHierarchy());
    kamera->transform().setPosition({0, 0, 0});
    detik(2);
    EXPECT_EQ(t->Npc().size(), 3u);  // the two from the pool and one new
    // Three and not five: the people who come back from the pool were still in this list while
    // idle.
    EXPECT_EQ(ZupTitikNpc::Semua.size(), 3u);
}

TEST_F(Pejalan, WithTheCapReachedAnAreaTakesPeopleOnlyFromOneFartherThanItsOwnPlusFifteen) {
    ZupTitikNpc* jauh = titik({60, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat, 6);
    detik(3);
    ASSERT_EQ(jauh->Npc().size(), 6u);  // the cap of 6
    ZupTitikNpc* dekat = titik({50, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat, 2);
    detik(2);
    EXPECT_TRUE(dekat->Npc().empty());  // 50 vs 60 m: not 15 m farther
    // At first 60 m is short of 50 + 15 = 65, so nobody moves. Now the near area is 20 m away and
    // the far one 40 m, beyond 20 + 15 = 35, so two people change over and the total stays at the
    // cap.
    dekat->transform().setPosition({40, 0, 0});
    kamera->transform().setPosition({20, 0, 0});  // 20 vs 40 m: 20 m farther
    detik(2);
    EXPECT_EQ(dekat->Npc().size(), 2u);
    EXPECT_EQ(jauh->Npc().size(), 4u);
    EXPECT_EQ(ZupTitikNpc::Semua.size(), 6u);
}

TEST_F(Pejalan, WithTheFeatureOffOrWithoutTheListNoOneIsShown) {
    ZupTitikNpc::FITUR_AKTIF = false;
    ZupTitikNpc* mati = titik({0, 0, 0});
    detik(2);
    EXPECT_FALSE(mati->enabled());
    EXPECT_TRUE(ZupTitikNpc::Semua.empty());
    ZupTitikNpc::FITUR_AKTIF = true;
    // An empty optional means there is no list at all. The area then never becomes ready and says
    // so in the log, instead of spawning nobody in silence.
    ZupTitikNpc::MuatDaftar = [] { return std::optional<ZupTitikNpc::Daftar>{}; };
    ZupTitikNpc* tanpa = titik({0, 0, 0});
    detik(1);
    EXPECT_FALSE(tanpa->Siap());
    EXPECT_TRUE(ada("[NpcJalan] PenontonDaftar ga ada → NPC ga dimunculin"));
    EXPECT_TRUE(ZupTitikNpc::Semua.empty());
}

TEST_F(Pejalan, AfterASceneChangeTheStorageIsNewAndOldPeopleAreNeverReused) {
    ZupTitikNpc* t = titik({0, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat, 1);
    detik(1);
    ASSERT_EQ(t->Npc().size(), 1u);
    Transform* gudang = &ZupTitikNpc::Gudang();
    playEmptyScene();
    // The scene change took the ground and the camera with it, and the new area needs both.
    GameObject* tanah = GameObject::create("Tanah");
    tanah->addComponent<BoxCollider>()->setSize({100, 1, 100});
    tanah->transform().setPosition({0, -0.5f, 0});
    kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    kamera->addComponent<Camera>();
    ZupTitikNpc* baru = titik({0, 0, 0}, {}, ZupTitikNpc::Bentuk::Bulat, 1);
    detik(1);
    ASSERT_EQ(baru->Npc().size(), 1u);
    EXPECT_NE(&ZupTitikNpc::Gudang(), gudang);
    // One and not two: the person from the old scene has left the list and was not taken over.
    EXPECT_EQ(ZupTitikNpc::Semua.size(), 1u);
    EXPECT_EQ(ZupTitikNpc::Gudang().gameObject().name(), "NpcJalan_Gudang");
}

// Adds the two parties of a collision. The pedestrian is put at the origin and the bike 2 m away
// at z = -2, moving along +z at a constant speed without gravity, so the moment of contact follows
// from the speed.
class Tabrakan : public Pejalan {
protected:
    /// A pedestrian standing at the origin facing +z, and a bike `depan` metres before it moving along +z.
    ZupNpcHidup* pejalan() {
        ZupTitikNpc* t = titik({0, 0, 0}, {{0, 0, 0}}, ZupTitikNpc::Bentuk::Bulat, 1);
        t->seringAksi = 1;
        detik(1);
        EXPECT_EQ(t->Npc().size(), 1u);
        ZupNpcHidup* n = t->Npc()[0].get();
        // The area picks the spot and heading itself, so both are set again here to make the
        // distance to the bike known.
        n->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
        return n;
    }
    RideBody* motor(float laju, bool ai) {
        GameObject* go = GameObject::create(ai ? "MotorAI" : "Motor");
        go->transform().setPosition({0, 0.6f, -2});
        auto* rb = go->addComponent<RideBody>();
        rb->settings.useGravity = false;
        rb->addCollider(ColliderShape::sphere(0.3f));
        rb->setUseGravity(false);
        go->addComponent<RodalajuBikeController>();
        // Having the component is what makes this an AI bike; it is switched off so that it does
        // not steer or change the speed.
        if (ai) go->addComponent<BikeAI>()->setEnabled(false);
        rb->setVelocity({0, 0, laju});
        ZupNpcHidup::SegarkanMotor(true);
        return rb;
    }
};

TEST_F(Tabrakan, BikesKnockPeopleDownFromThreePointThreeAndOnlyTheOwnRiderFallsFromEightPointThree) {
    // The rows stand close to the limits of 3.3 and 8.3 m/s. At 8.2 the own bike keeps 0.8 of its
    // speed, 6.56 m/s; at 8.3 the rider is thrown and the bike's speed is left alone. An AI bike
    // does neither, even at 12.
    struct Kasus {
        const char* nama;
        float laju;
        bool ai, jatuh, lempar;
        float sisa;  ///< share of the bike's speed left after the hit
    } kasus[] = {
        {"3.2 m/s passes", 3.2f, false, false, false, 1},
        {"own bike at 8.2 slows", 8.2f, false, true, false, 0.8f},
        {"own bike at 8.3 throws", 8.3f, false, true, true, 1},
        {"AI bike at 12 knocks only", 12, true, true, false, 1},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        int lempar = 0;
        ZupNpcHidup::LemparPemain = [&lempar](GameObject&) {
            ++lempar;
            return std::vector<ZupNpcRagdoll::Asing>{};
        };
        ZupNpcHidup* n = pejalan();
        RideBody* rb = motor(k.laju, k.ai);
        bool kena = false;
        float lajuSetelah = k.laju;
        // The loop ends in the frame of the fall, so the speed is read straight after the hit. 60
        // frames are 1.2 s: even at 3.2 m/s the bike covers 3.84 m, from -2 to 1.84, so it does
        // pass the pedestrian.
        for (int i = 0; i < 60 && !kena; ++i) {
            FrameLoop::runFrames(1, 0.02f);
            kena = n->ModeKini() == ZupNpcHidup::Mode::Ambruk;
            if (kena) lajuSetelah = rb->velocity().magnitude();
        }
        EXPECT_EQ(kena, k.jatuh);
        EXPECT_EQ(lempar, k.lempar ? 1 : 0);
        if (k.jatuh) {
            EXPECT_NEAR(lajuSetelah, k.laju * k.sisa, 0.05f);
        } else {
            EXPECT_NE(n->MotorDekat(), nullptr);  // seen as near
        }
        // The bike and the pedestrian go before the next case, and the static lists are emptied,
        // so neither can take part in it.
        destroyImmediate(&rb->gameObject());
        destroyImmediate(n->transform().parent() ? &n->transform().parent()->gameObject() : &n->gameObject());
        ZupTitikNpc::LupakanSemua();
    }
}

TEST_F(Tabrakan, AKnockedDownPedestrianGetsUpWithinSevenSeconds) {
    ZupNpcHidup* n = pejalan();
    RideBody* rb = motor(10, true);
    detik(1);
    ASSERT_EQ(n->ModeKini(), ZupNpcHidup::Mode::Ambruk);
    // Without the bike nothing can knock the pedestrian down a second time while the getting up is
    // awaited.
    destroyImmediate(&rb->gameObject());
    detik(7.1f);
    EXPECT_NE(n->ModeKini(), ZupNpcHidup::Mode::Ambruk);
    EXPECT_TRUE(ada("→ Bangun ("));
}

TEST_F(Tabrakan, AParkedBikeIsIgnoredAfterThreeSecondsAndNoticedAgainWhenItMoves) {
    ZupTitikNpc::TierBalap = [] { return 2; };  // heads turn above the lowest tier
    ZupNpcHidup* n = pejalan();
    RideBody* rb = motor(0, false);
    rb->setPose({2, 0.6f, 0}, Quaternion::identity());
    ZupNpcHidup::SegarkanMotor(true);
    detik(0.6f);
    EXPECT_NE(n->MotorDekat(), nullptr);
    EXPECT_GT(n->BobotLihat(), 0);  // it looks at the bike
    // With the 0.6 s before, the bike has now stood for 3.8 s, past the limit of 3. Later, at 1
    // m/s, it rolls 0.6 m and is still about 2.1 m away, so distance is not what decides either
    // check.
    detik(3.2f);
    EXPECT_EQ(n->MotorDekat(), nullptr);  // parked: ignored
    rb->setVelocity({0, 0, 1});  // rolling slowly past, below the hit speed
    detik(0.6f);
    EXPECT_NE(n->MotorDekat(), nullptr);
    EXPECT_NE(n->ModeKini(), ZupNpcHidup::Mode::Ambruk);
}

TEST_F(Tabrakan, WithoutHeadTurningTheLookWeightStaysZeroThoughTheLookPointFollows) {
    ZupTitikNpc::TierBalap = [] { return 0; };  // the lowest tier turns no heads
    ZupNpcHidup* n = pejalan();
    RideBody* rb = motor(0, false);
    rb->setPose({2, 0.6f, 0}, Quaternion::identity());
    ZupNpcHidup::SegarkanMotor(true);
    detik(1);
    EXPECT_NE(n->MotorDekat(), nullptr);
    EXPECT_FLOAT_EQ(n->BobotLihat(), 0);
    // The point lies above the bike, 0.8 m over its body's height of 0.6. It is kept up to date
    // though a weight of zero means the head does not follow it.
    EXPECT_LT(Vector3::distance(n->LihatPos(), Vector3{2, 1.4f, 0}), 0.01f);
}

TEST_F(Tabrakan, AWallAheadTurnsTheWalkerBack) {
    ZupTitikNpc* t = titik({0, 0, 0}, {}, ZupTitikNpc::Bentuk::Lurus, 1);
    t->seringAksi = 0;
    detik(1);
    ASSERT_EQ(t->Npc().size(), 1u);
    ZupNpcHidup* n = t->Npc()[0].get();
    GameObject* tembok = GameObject::create("Tembok");
    tembok->addComponent<BoxCollider>()->setSize({6, 3, 0.3f});
    // Wherever it walks along the strip, a wall stands 1 m ahead of it.
    int balik = 0, langkahJalan = 0;
    // The wall is moved along before a frame while the pedestrian walks, so walking never closes
    // the gap and only looking ahead can end it. Comparing the mode before and after the frame
    // catches the moment. The limit is 400 frames, 8 s.
    for (int i = 0; i < 400 && balik == 0; ++i) {
        if (n->ModeKini() == ZupNpcHidup::Mode::Jalan) {
            ++langkahJalan;
            const Vector3 p = n->transform().position() + n->transform().forward() * 1.0f;
            tembok->transform().setPositionAndRotation({p.x, 1.5f, p.z}, n->transform().rotation());
        }
        const auto sebelum = n->ModeKini();
        FrameLoop::runFrames(1, 0.02f);
        if (sebelum == ZupNpcHidup::Mode::Jalan && n->ModeKini() != ZupNpcHidup::Mode::Jalan) ++balik;
    }
    EXPECT_EQ(balik, 1);
    // 20 frames are 0.4 s, room for one look ahead at 15 frames and a little more.
    EXPECT_LE(langkahJalan, 20);  // at its first look ahead (every 0.3 s), not at a target 24 m off
}

}  // namespace
}  // namespace zup::game::test
