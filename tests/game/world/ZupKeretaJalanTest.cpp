// The train: where it installs, how it finds or derives its track, the timing of
// departure, horns, barriers, bell and lamps along a run, its solid boxes, and
// the three sounds it builds.
#include <algorithm>
#include <cmath>

#include "WorldFixture.h"
#include "game/world/ZupKeretaJalan.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Builds a track, train and crossing from objects found by name, lets a ZupKeretaJalan set itself
// up from them, then steps fixed frames and compares distances, transforms, audio sources and the
// log with worked-out figures. The objects must stand before pasang() is called, because set-up
// happens within the two frames it steps. pasang() also fills kereta_, which depan() and
// belakang() read, so they need it first. The sound test at the end needs no scene and calls the
// static clip builders directly.
class Kereta : public WorldTest {
protected:
    // AdeganMain is static, so a hook left by one test would still decide installs in the next.
    void TearDown() override {
        ZupKeretaJalan::AdeganMain = nullptr;
        WorldTest::TearDown();
    }
    // One mesh is shared by the objects built here. Its three corners span bounds of size (2.8, 4,
    // 14) with centre (0, 2, 0), the exact figures the vehicle box test expects, so moving a
    // corner changes that test.
    static std::shared_ptr<Mesh> kotak() {
        static std::shared_ptr<Mesh> m = [] {
            auto k = std::make_shared<Mesh>();
            k->setVertices({{-1.4f, 0, -7}, {1.4f, 4, 7}, {1.4f, 0, 7}});
            k->setTriangles({0, 1, 2});
            k->recalculateBounds();
            return k;
        }();
        return m;
    }
    static GameObject* benda(const std::string& nama, const Vector3& pos, bool mesh = true, Transform* induk = nullptr) {
        GameObject* go = GameObject::create(nama, induk);
        go->transform().setPosition(pos);
        if (mesh) {
            go->addComponent<MeshFilter>()->sharedMesh = kotak();
            go->addComponent<MeshRenderer>()->setSharedMaterials({std::make_shared<Material>("Lit")});
        }
        return go;
    }
    /// A straight 1121 m track running north to south along +z from the origin, with the
    /// train as modelled (the locomotive and `gerbong` carriages at their drawn distances).
    void peta(int gerbong = 2, bool penanda = true) {
        if (penanda) {
            // B is made before A, so creation order and name order disagree. The marker test
            // relies on this to show that names decide which end is distance 0.
            benda("QAL_Kereta_Jalur_B", {0, 0, 1121}, false);
            benda("QAL_Kereta_Jalur_A", {0, 0, 0}, false);
        }
        // Index 0 is the locomotive, so `gerbong` may not exceed the last index of MOBIL_Y.
        for (int n = 0; n <= gerbong; ++n) {
            const std::string nama = n == 0 ? "QAL_Kereta_Loko" : "QAL_Kereta_Gerbong_" + std::to_string(n);
            GameObject* v = benda(nama, {0, 0, Y_KE_Z(ZupKeretaJalan::MOBIL_Y[n])});
            v->addComponent<BoxCollider>();
            // The axles start without a parent, 1 m either side of the vehicle's origin (a = 1
            // gives -1, a = 2 gives +1), so the marker test can tell that set-up hung them under
            // their vehicle.
            for (int a = 1; a <= 2; ++a)
                benda(nama + "_Gandar_" + std::to_string(a), v->transform().position() + Vector3{0, 0.45f, a * 2.0f - 3});
        }
        // Two arms 8 m either side of the track at the crossing, lying along it, lamps beside.
        const float x = Y_KE_Z(ZupKeretaJalan::Y_JALAN);
        for (int n = 1; n <= 2; ++n) {
            const float sisi = n == 1 ? -1.0f : 1.0f;
            GameObject* lengan = benda("QAL_Kereta_Palang_" + std::to_string(n) + "_Lengan", {4, 1, x + sisi * 8});
            // Looking along -sisi turns both arms towards the crossing: the one at -8 m faces +z,
            // the one at +8 m faces -z. Forward then runs from pivot to tip, which the raising
            // test measures.
            lengan->transform().setRotation(Quaternion::lookRotation({0, 0, -sisi}));
            lengan->addComponent<BoxCollider>();
            benda("QAL_Kereta_Palang_" + std::to_string(n) + "_LampuA", {4.5f, 2, x + sisi * 8});
            benda("QAL_Kereta_Palang_" + std::to_string(n) + "_LampuB", {3.5f, 2, x + sisi * 8});
        }
    }
    // Model y falls where the scene's z grows, so Y_UTARA maps to z 0 and a y 100 lower maps to z
    // 100. As the track starts at z 0, the result is also the distance along it.
    static float Y_KE_Z(float y) { return ZupKeretaJalan::Y_UTARA - y; }
    ZupKeretaJalan* pasang() {
        kereta_ = GameObject::create("Kereta")->addComponent<ZupKeretaJalan>();
        FrameLoop::runFrames(2, 0.02f);  // the set-up runs in the second frame
        return kereta_;
    }
    // The locomotive leads in both directions, so the front lies on the side of Arah(). A lone
    // locomotive at 500 m with 7.95 m couplers has its front at 507.95 southbound (+1) and at
    // 492.05 northbound (-1).
    float depan() const { return kereta_->JarakLoko() + kereta_->Arah() * kereta_->KoplerDepan(); }
    float belakang() const { return kereta_->JarakLoko() - kereta_->Arah() * kereta_->KoplerBelakang(); }

    ZupKeretaJalan* kereta_ = nullptr;
};

TEST_F(Kereta, InstallsOnceInEverySingleLoadOfARidingScene) {
    auto muat = [](const std::string& nama, LoadSceneMode mode = LoadSceneMode::Single) {
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
        SceneManager::loadScene(nama, mode);
        FrameLoop::runFrames(1, 0.02f);
    };
    auto semua = [] { return findObjectsOfType<ZupKeretaJalan>(true); };
    ZupKeretaJalan::Mulai();
    ZupKeretaJalan::Mulai();  // a second start replaces the first handler
    muat("SCENEBARU");
    EXPECT_TRUE(semua().empty());
    muat("scenegameplaybandung");
    ASSERT_EQ(semua().size(), 1u) << "any letter case";
    EXPECT_EQ(semua()[0]->gameObject().name(), "ZupKeretaJalan (otomatis)");
    muat("InGameMabarSirkuit", LoadSceneMode::Additive);
    EXPECT_EQ(semua().size(), 1u) << "an additive load adds none";
    muat("InGameMabar");
    ASSERT_EQ(semua().size(), 1u);
    EXPECT_EQ(semua()[0]->gameObject().scene().name(), "InGameMabar");
    ZupKeretaJalan::AdeganMain = [](const std::string&) { return false; };
    muat("SceneGameplaySirkuit");
    EXPECT_TRUE(semua().empty()) << "the riding-scene hook decides when set";
}

// Markers and a carriage are present, so the missing locomotive alone stops the set-up. Unlike a
// missing track, this leaves no tagged line in the log.
TEST_F(Kereta, WithoutALocomotiveItSwitchesOffSilently) {
    benda("QAL_Kereta_Jalur_A", {0, 0, 0}, false);
    benda("QAL_Kereta_Jalur_B", {0, 0, 100}, false);
    benda("QAL_Kereta_Gerbong_1", {0, 0, 50});
    ZupKeretaJalan* k = pasang();
    EXPECT_FALSE(k->enabled());
    EXPECT_FALSE(k->Siap());
    EXPECT_EQ(log.find("[Kereta]"), std::string::npos) << log;
    EXPECT_TRUE(findObjectsOfType<AudioSourceComponent>(true).empty());
}

TEST_F(Kereta, WithoutATrackOfAnyLengthItWarnsAndSwitchesOff) {
    struct Kasus {
        const char* nama;
        std::vector<Vector3> penanda;
        bool gerbong;
    };
    // Each case fails for its own reason: one marker gives no direction, two on one spot give
    // length 0, and without markers the fallback needs a gap between locomotive and carriage,
    // which is 0 here.
    for (const Kasus& c : {Kasus{"a lone locomotive and one marker", {{0, 0, 0}}, false},
                           Kasus{"two markers on one spot", {{0, 0, 5}, {0, 0, 5}}, false},
                           Kasus{"the carriage on the locomotive", {}, true}}) {
        SCOPED_TRACE(c.nama);
        // Log and scene start afresh for each case, or the warning from the case before could
        // satisfy the next.
        log.clear();
        playEmptyScene(std::string("Uji ") + c.nama);
        for (size_t i = 0; i < c.penanda.size(); ++i) benda("QAL_Kereta_Jalur_" + std::to_string(i), c.penanda[i], false);
        benda("QAL_Kereta_Loko", {0, 0, 50});
        if (c.gerbong) benda("QAL_Kereta_Gerbong_1", {0, 0, 50});
        ZupKeretaJalan* k = pasang();
        EXPECT_FALSE(k->enabled());
        EXPECT_FALSE(k->Siap());
        EXPECT_TRUE(ada("[Kereta] jalur ga ketemu (butuh QAL_Kereta_Jalur_* atau loko + gerbong) → mati")) << log;
    }
}

TEST_F(Kereta, MarkersGiveTheTrackAndTheSummaryCountsWhatWasFound) {
    peta();
    benda("QAL_Kereta_Palang_3_LampuA", {0, 0, 10}, false);  // no renderer: skipped
    ZupKeretaJalan* k = pasang();
    ASSERT_TRUE(k->Siap());
    // Three vehicles with 2 axles each give 6 wheels, and two arms with 2 lamps each give 4 lamps.
    // The length is the front coupler 7.95 + the last carriage's offset 39.33 + its coupler 10.46
    // = 57.74.
    EXPECT_TRUE(ada("[Kereta] jalur 1121 m (2 titik), mobil 3, roda 6, palang 2, lampu 4, perlintasan d 646, "
                    "portal 128/993, panjang rangkaian 57.7 m"))
        << log;
    EXPECT_NEAR(k->Skala(), 1.0f, 1e-5f);
    // Markers in name order: A (z 0) is the north end although it was made second.
    EXPECT_NEAR(k->Titik(0).z, 0, 1e-3f);
    // A distance past the end is held at the end: 5000 gives the point at 1121.
    EXPECT_NEAR(k->Titik(5000).z, 1121, 1e-3f);
    EXPECT_NEAR(k->Proyeksi({30, 5, 400}), 400, 1e-2f);
    EXPECT_NEAR(k->Rangkaian()[2].off, ZupKeretaJalan::MOBIL_Y[2] - ZupKeretaJalan::MOBIL_Y[0], 1e-3f);
    EXPECT_NEAR(k->KoplerBelakang(), 39.33f + 10.46f, 1e-3f);
    // Axles are moved under their vehicle.
    for (const auto& r : k->SemuaRoda()) EXPECT_NE(r.t->parent()->gameObject().name().find("QAL_Kereta_"), std::string::npos);
}

TEST_F(Kereta, ALoneLocomotiveUsesItsOwnCouplerAtBothEnds) {
    peta(0);
    ZupKeretaJalan* k = pasang();
    ASSERT_TRUE(k->Siap());
    EXPECT_NEAR(k->KoplerDepan(), 7.95f, 1e-4f);
    EXPECT_NEAR(k->KoplerBelakang(), 7.95f, 1e-4f);
    EXPECT_NEAR(k->PanjangRangkaian(), 15.9f, 1e-4f);
    EXPECT_EQ(k->SumberGemuruh()->gameObject().transform().parent()->gameObject().name(), "QAL_Kereta_Loko");
}

TEST_F(Kereta, WithoutMarkersTheTrackIsDerivedFromTheTrainAtItsScale) {
    // Drawn at half size: the locomotive and carriage 1 are 9.205 m apart instead of 18.41.
    benda("QAL_Kereta_Loko", {0, 0, 0});
    benda("QAL_Kereta_Gerbong_1", {0, 0, -9.205f});
    ZupKeretaJalan* k = pasang();
    ASSERT_TRUE(k->Siap());
    EXPECT_TRUE(ada("[Kereta] empty jalur ga ketemu → jalur dihitung dari posisi rangkaian (skala 0.500)")) << log;
    // The scale is the drawn gap over the modelled one: 9.205 / 18.41 = 0.5. The track length
    // follows as 1121 x 0.5 = 560.5 m.
    EXPECT_NEAR(k->Skala(), 0.5f, 1e-4f);
    EXPECT_NEAR(k->Panjang(), 1121 * 0.5f, 0.05f);
    // The track runs on ahead of the locomotive and dips by 0.36 m around the crossing.
    // The carriage is drawn north of the locomotive, so the track's north end lies behind it.
    EXPECT_NEAR(k->Titik(0).z, -(598 - 67.95f) * 0.5f, 0.01f);
    // The locomotive stands 598 - 67.95 = 530.05 modelled metres from the north end, so 265.025 m
    // at half size.
    EXPECT_NEAR(k->Proyeksi({0, 0, 0}), (598 - 67.95f) * 0.5f, 0.01f);
    EXPECT_NEAR(k->Titik(k->DariBlender(-47.5f)).y, -0.36f, 0.01f);
}

TEST_F(Kereta, ARunLeavesAfterFourSecondsAndWorksTheCrossingOnTime) {
    peta();
    ZupKeretaJalan* k = pasang();
    ASSERT_TRUE(k->Siap());
    EXPECT_EQ(k->fase(), ZupKeretaJalan::Fase::Ngumpet);
    for (const auto& m : k->Rangkaian()) EXPECT_FALSE(m.rend[0]->enabled);
    FrameLoop::runFrames(195, 0.02f);  // 3.9 s
    EXPECT_EQ(k->fase(), ZupKeretaJalan::Fase::Ngumpet);
    // These bring the count to 201 frames, or 4.02 s, so the wait must end between the two checks.
    FrameLoop::runFrames(6, 0.02f);
    ASSERT_EQ(k->fase(), ZupKeretaJalan::Fase::Jalan);
    EXPECT_EQ(k->Arah(), 1.0f) << "southwards first";
    EXPECT_TRUE(k->Rangkaian()[1].rend[0]->enabled);
    EXPECT_TRUE(k->SumberGemuruh()->isPlaying());
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_NEAR(k->SumberGemuruh()->pitch(), 1.09f, 1e-4f);

    // Watch the whole run: the front where each event first happens.
    const float dX = k->JarakPerlintasan();
    // -1 means not seen yet. The distances recorded are positive, so the first sighting replaces
    // it and later ones leave it alone.
    float dPanjang = -1, dPola = -1, dTutup = -1, bBuka = -1, kBelTerakhir = -1;
    int panjang = 0;
    std::shared_ptr<AudioClip> terakhir;
    bool lampuBenar = true;
    float kSebelum = 0;
    while (k->fase() == ZupKeretaJalan::Fase::Jalan) {
        FrameLoop::runFrames(1, 0.02f);
        // Comparing with the clip of the previous frame counts changes of clip, not the frames in
        // which one stays assigned.
        const auto klip = k->SumberKlakson()->clip();
        if (klip != terakhir && klip == k->KlaksonPanjang()) {
            ++panjang;
            if (dPanjang < 0) dPanjang = depan();
        }
        if (klip != terakhir && klip == k->KlaksonPola() && dPola < 0) dPola = depan();
        terakhir = klip;
        if (dTutup < 0 && k->Tutup() > 0) dTutup = depan();
        // A Tutup() below that of the previous frame means the arms have begun to rise. This is
        // taken at the tail, because the crossing has to stay shut until the last vehicle is past.
        if (bBuka < 0 && dTutup > 0 && k->Tutup() < kSebelum) bBuka = belakang();
        if (k->Sibuk()) {
            // The two arms have four lamps between them. Both sets lit would count 4 and neither
            // would count 0, so 2 fits one set on and the other off.
            int nyala = 0;
            for (const auto& r : k->LampuA()) nyala += r->enabled;
            for (const auto& r : k->LampuB()) nyala += r->enabled;
            lampuBenar = lampuBenar && nyala == 2;  // one lamp set of the two arms
            EXPECT_TRUE(k->SumberBel()->isPlaying());
            kBelTerakhir = k->Tutup();
        }
        kSebelum = k->Tutup();
    }
    // The train covers 20 m/s x 0.02 s = 0.4 m a frame and is read after the frame, so an event
    // can show up to 0.4 m late. The tolerance of 0.41 allows for that.
    EXPECT_NEAR(dPanjang, k->JarakPortalU(), 0.41f) << "the long horn at the start portal";
    EXPECT_EQ(panjang, 1) << "once a run";
    // With the crossing at about 646 m, the pattern horn comes with the front near 346, the arms
    // start down near 366, and they start up with the tail near 661.
    EXPECT_NEAR(dX - dPola, 300, 0.41f);
    EXPECT_NEAR(dX - dTutup, 280, 0.41f);
    EXPECT_NEAR(bBuka - dX, 15, 0.41f);
    EXPECT_TRUE(lampuBenar);
    EXPECT_GT(kBelTerakhir, 0) << "the bell rang while the arms rose";
    // The arms are up and the bell and lamps off once the run is over (6 s of rising took 120 m).
    EXPECT_FALSE(k->Sibuk());
    EXPECT_FALSE(k->SumberBel()->isPlaying());
    for (const auto& r : k->LampuA()) EXPECT_FALSE(r->enabled);
    for (const auto& r : k->LampuB()) EXPECT_FALSE(r->enabled);
    // Hidden at the south end for 8..20 s, then back north.
    EXPECT_GE(k->Tunggu(), 7.9f);
    EXPECT_LE(k->Tunggu(), 20.0f);
    EXPECT_FALSE(k->SumberGemuruh()->isPlaying());
    // The cast drops any part of a frame, so two more are added to get past the end of the wait.
    FrameLoop::runFrames(int(k->Tunggu() / 0.02f) + 2, 0.02f);
    EXPECT_EQ(k->Arah(), -1.0f);
    EXPECT_NEAR(belakang(), k->Panjang() - 2, 0.45f) << "the rear coupler 2 m from the south end";
}

// At 20 m/s a full second would carry the train 20 m in one step; held to 0.1 s it moves 2 m. The
// 205 frames before that outlast the four-second wait.
TEST_F(Kereta, AFrameOfASecondMovesTheTrainOnlyATenthOfASecond) {
    peta();
    ZupKeretaJalan* k = pasang();
    FrameLoop::runFrames(205, 0.02f);
    ASSERT_EQ(k->fase(), ZupKeretaJalan::Fase::Jalan);
    const float d = k->JarakLoko();
    FrameLoop::runFrames(1, 1.0f);
    EXPECT_NEAR(k->JarakLoko() - d, 2.0f, 1e-3f);
}

TEST_F(Kereta, VehiclesRideTheTrackAsSolidBoxesAndTheArmsRiseAboutTheirPivot) {
    peta();
    GameObject* lengan = GameObject::find("QAL_Kereta_Palang_1_Lengan");
    // Taken before pasang(), because set-up raises the arms and the lowered pose is gone
    // afterwards.
    const Vector3 ujungTutup = lengan->transform().position() + lengan->transform().forward() * 6;
    ZupKeretaJalan* k = pasang();
    ASSERT_TRUE(k->Siap());
    // Open: raised 84 degrees, the tip well above the pivot.
    const Vector3 ujungBuka = lengan->transform().position() + lengan->transform().forward() * 6;
    EXPECT_NEAR(ujungBuka.y - lengan->transform().position().y, 6 * std::sin(84 * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(ujungTutup.y, lengan->transform().position().y, 1e-4f);
    FrameLoop::runFrames(1, 0.02f);  // destroyed colliders are gone after the frame
    EXPECT_TRUE(lengan->getComponents<ColliderComponent>().empty());
    for (const char* nama : {"QAL_Kereta_Loko", "QAL_Kereta_Gerbong_2"}) {
        GameObject* v = GameObject::find(nama);
        const auto kotak = v->getComponents<BoxCollider>();
        // peta() already gave the vehicle a collider, so a count of one shows that set-up leaves
        // no second box beside it. The size and centre checked next are those of the mesh bounds.
        ASSERT_EQ(kotak.size(), 1u) << nama;
        EXPECT_EQ(kotak[0]->size(), (Vector3{2.8f, 4, 14}));
        EXPECT_EQ(kotak[0]->center(), (Vector3{0, 2, 0}));
        ASSERT_NE(v->getComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(v->getComponent<Rigidbody>()->body().isKinematic());
        EXPECT_FALSE(v->getComponent<Rigidbody>()->body().useGravity());
    }
    // 8 s is twice the wait, so the train is about 4 s, or some 80 m, into its run.
    FrameLoop::runFrames(400, 0.02f);  // running
    ASSERT_EQ(k->fase(), ZupKeretaJalan::Fase::Jalan);
    for (const auto& m : k->Rangkaian()) {
        // Southbound, a vehicle trails the locomotive by its `off`, and on this track z equals
        // distance.
        const float c = k->JarakLoko() - m.off;
        EXPECT_NEAR(m.t->position().z, c, 1e-2f);
        EXPECT_NEAR(Vector3::dot(m.t->forward(), Vector3::forward()), 1, 1e-4f);
    }
    // The wheels turn about the vehicle's right-hand axis.
    const auto& r = k->SemuaRoda()[0];
    EXPECT_NEAR(std::fabs(Vector3::dot(r.sumbu, Vector3::right())), 1, 1e-4f);
    EXPECT_GT(Quaternion::angle(r.t->localRotation(), r.q0), 1.0f);
}

TEST(KeretaSuara, TheThreeClipsHaveTheirLengthsPeaksAndSilences) {
    auto puncak = [](const AudioClip& c) {
        float m = 0;
        for (float v : c.data()) m = std::max(m, std::fabs(v));
        return m;
    };
    const auto bel = ZupKeretaJalan::BuatBel();
    EXPECT_EQ(bel->name(), "KeretaBel");
    EXPECT_EQ(bel->samples(), 22050);
    EXPECT_EQ(bel->channels(), 1);
    EXPECT_EQ(bel->frequency(), 22050);
    EXPECT_NEAR(puncak(*bel), 0.8f, 1e-5f);

    struct Kasus {
        std::vector<float> tiup;
        int sampel;
        float sunyiDari, sunyiSampai;  // seconds
    };
    // Times come in pairs of start and end. The length is the last end plus 0.3 s, rounded up: 1.8
    // x 22050 = 39690, and 2.35 x 22050 = 51817.5 becomes 51818. The silent spans start 0.2 s
    // after a blast ends; the second one stops where the next blast begins.
    for (const Kasus& k : {Kasus{{0, 1.5f}, 39690, 1.7f, 1.8f}, Kasus{{0, 1.25f, 1.5f, 2.05f}, 51818, 1.45f, 1.5f}}) {
        const auto c = ZupKeretaJalan::BuatKlakson(k.tiup);
        EXPECT_EQ(c->name(), "KeretaKlakson");
        ASSERT_EQ(c->samples(), k.sampel);
        EXPECT_NEAR(puncak(*c), 0.9f, 1e-5f);
        // Starting a sample late keeps rounding at the border out of the exact comparison with
        // zero.
        for (int i = int(k.sunyiDari * 22050) + 1; i < int(k.sunyiSampai * 22050); ++i)
            ASSERT_EQ(c->data()[i], 0.0f) << k.sampel << " at " << i;
        EXPECT_NE(c->data()[int(0.7f * 22050)], 0.0f);
    }
    EXPECT_EQ(ZupKeretaJalan::BuatKlakson({})->samples(), int(std::ceil(0.3 * 22050)));
    // A list too short for one sample still gives a clip to hand to a sound source.
    for (const std::vector<float>& pendek : {std::vector<float>{-0.3f}, std::vector<float>{0, -1}}) {
        const auto kosong = ZupKeretaJalan::BuatKlakson(pendek);
        ASSERT_TRUE(kosong) << pendek.back();
        EXPECT_EQ(kosong->name(), "KeretaKlakson");
        EXPECT_EQ(kosong->samples(), 0);
        EXPECT_EQ(kosong->channels(), 1);
        EXPECT_EQ(kosong->frequency(), 22050);
    }

    const auto g = ZupKeretaJalan::BuatGemuruh();
    EXPECT_EQ(g->name(), "KeretaGemuruh");
    ASSERT_EQ(g->samples(), 44100);
    EXPECT_NEAR(puncak(*g), 0.7f, 1e-5f);
    // Fully cross-faded at the start: sample 0 continues from the last one as the low-passed
    // work buffer does, so the loop has no click.
    float stepTerbesar = 0;
    // The largest step between neighbours from 0.5 s onwards stands for ordinary movement. The
    // jump from sample 44099 back to 0 may not exceed it.
    for (int i = 11025; i + 1 < 44100; ++i) stepTerbesar = std::max(stepTerbesar, std::fabs(g->data()[i + 1] - g->data()[i]));
    EXPECT_LE(std::fabs(g->data()[0] - g->data()[44099]), stepTerbesar);
    EXPECT_EQ(ZupKeretaJalan::BuatGemuruh()->data(), g->data()) << "the same rumble at every start";
}

}  // namespace
}  // namespace zup::game::test
