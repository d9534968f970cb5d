// The beach: which objects it collects and in what order, the wave, foam and
// boat motion, the land side, the distance cut-off and the riding-scene install.
#include "WorldFixture.h"
#include "game/world/GrafikLobiKait.h"
#include "game/world/ZupPantaiGerak.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

class Pantai : public WorldTest {
protected:
    void TearDown() override {
        GrafikLobiKait::SceneGameplay = nullptr;
        WorldTest::TearDown();
    }
    /// A strip long along local z, its mesh shifted by `geser` from its origin.
    static MeshRenderer* benda(const std::string& nama, const Vector3& pos, const Vector3& geser = {}) {
        auto m = std::make_shared<Mesh>();
        m->setVertices({geser + Vector3{-1.5f, 0, -50}, geser + Vector3{1.5f, 0, -50}, geser + Vector3{1.5f, 0, 50},
                        geser + Vector3{-1.5f, 0, 50}});
        m->setTriangles({0, 1, 2, 0, 2, 3});
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(pos);
        go->addComponent<MeshFilter>()->sharedMesh = m;
        auto* r = go->addComponent<MeshRenderer>();
        r->setSharedMaterial(std::make_shared<Material>("Lit"));
        return r;
    }
    ZupPantaiGerak* pasang() {
        auto* p = GameObject::create("Pantai")->addComponent<ZupPantaiGerak>();
        FrameLoop::runFrames(3, 0.02f);
        return p;
    }
    static Camera* kamera(const Vector3& pos) {
        GameObject* go = GameObject::create("Kamera");
        go->setTag("MainCamera");
        go->transform().setPosition(pos);
        return go->addComponent<Camera>();
    }
};

TEST_F(Pantai, WavePhasesFollowTheNamesAndTheLandLiesTowardsTheSand) {
    benda("QAL_Pantai_Pasir", {-20, 0, 0});
    // Made out of name order: the phases still go by name.
    MeshRenderer* c = benda("QAL_Pantai_Ombak_C", {6, 0, 0});
    MeshRenderer* a = benda("QAL_Pantai_Ombak_A", {6, 0, 0});
    MeshRenderer* d = benda("QAL_Pantai_Ombak_D", {6, 0, 0});
    MeshRenderer* b = benda("QAL_Pantai_Ombak_B", {6, 0, 0});
    benda("QAL_Pantai_Air", {20, 0, 0});
    ZupPantaiGerak* p = pasang();
    ASSERT_TRUE(p->Siap());
    const auto& w = p->DaftarOmbak();
    ASSERT_EQ(w.size(), 4u);
    const std::vector<std::pair<Transform*, float>> harap = {
        {&a->transform(), 0.f}, {&b->transform(), 0.25f}, {&c->transform(), 0.5f}, {&d->transform(), 0.75f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w[i].t.get(), harap[i].first) << i;
        EXPECT_FLOAT_EQ(w[i].fase, harap[i].second) << i;
    }
    EXPECT_NEAR(p->Darat().x, -1, 1e-5f);
    EXPECT_NEAR(p->Darat().z, 0, 1e-5f);
    EXPECT_TRUE(ada("[PantaiGerak] air True, laut False, ombak 4, buih False, perahu 0, arah darat (-1.00, 0.00, 0.00)"))
        << log;
    EXPECT_TRUE(a->material(0)->isKeywordEnabled("_ALPHATEST_ON")) << "waves clip their alpha";
    EXPECT_FLOAT_EQ(a->material(0)->getFloat("_Cull"), 0);

    // Each wave stands where the travel and sink formula puts it.
    const float t = Time::time();
    const Vector2 o = p->Ombak(t, 0.25f);
    const Vector3 hier = b->transform().position();
    EXPECT_NEAR(hier.x, 6 - o.x, 1e-3f);
    EXPECT_NEAR(hier.y, o.y, 1e-4f);
}

TEST_F(Pantai, AWaveStartsSunkFarOutRisesInAThirdOfASecondAndEndsPastItsPlace) {
    ZupPantaiGerak p;
    struct Kasus {
        float t, jarak, tinggi;
    } kasus[] = {{0, -32, -0.3f}, {1.05f, 36 * (1 - 0.85f * 0.85f) - 32, 0}, {3.5f, 36 * 0.75f - 32, 0},
                 {6.99999f, 4, 0}, {7, -32, -0.3f}};
    for (const Kasus& k : kasus) {
        const Vector2 o = p.Ombak(k.t, 0);
        EXPECT_NEAR(o.x, k.jarak, 1e-3f) << k.t;
        EXPECT_NEAR(o.y, k.tinggi, 1e-4f) << k.t;
    }
    EXPECT_NEAR(p.Ombak(0.5f * 7, 0.5f).x, -32, 1e-3f) << "a phase of one half starts half a cycle later";
    EXPECT_NEAR(p.Buih(0), 0, 1e-6f);
    EXPECT_NEAR(p.Buih(1.75f), 0.25f * std::sin(1.9f * 1.75f) + 1.3f, 1e-5f);
}

TEST_F(Pantai, WithoutSandTheLandSideIsTheStripsOwnOrigin) {
    // The mesh lies 10 m east of its origin: the origin, west of the drawn strip, is the land side.
    benda("QAL_Pantai_Ombak_0", {0, 0, 0}, {10, 0, 0});
    ZupPantaiGerak* p = pasang();
    EXPECT_NEAR(p->Darat().x, -1, 1e-5f);
    ASSERT_EQ(p->DaftarOmbak().size(), 1u);
    EXPECT_EQ(p->DaftarOmbak()[0].fase, 0) << "a lone strip";
    // A strip drawn round its own origin tells nothing: no land direction, waves stay, with a warning.
    FrameLoop::reset();
    playEmptyScene();
    MeshRenderer* w = benda("QAL_Pantai_Ombak_0", {5, 0, 0});
    ZupPantaiGerak* q = pasang();
    EXPECT_EQ(q->Darat().sqrMagnitude(), 0);
    EXPECT_TRUE(ada("[PantaiGerak] arah darat ga ketemu → ombak/buih diem")) << log;
    EXPECT_EQ(w->transform().position(), (Vector3{5, 0, 0}));
}

TEST_F(Pantai, BoatsRockOutOfStepAndStopBeyondTheCutOff) {
    MeshRenderer* satu = benda("QAL_Pantai_PerahuAir_1", {100, 0, 0});
    MeshRenderer* dua = benda("QAL_Pantai_PerahuAir_2", {-100, 0, 0});
    satu->transform().setRotation(Quaternion::euler(0, 30, 0));
    Camera* cam = kamera({900, 0, 0});  // the beach's centre is the origin: exactly 900 m
    ZupPantaiGerak* p = pasang();
    ASSERT_EQ(p->DaftarPerahu().size(), 2u);
    EXPECT_FLOAT_EQ(p->DaftarPerahu()[1].fase, 0.37f);
    // The second boat is 3.7 s ahead: its height now is the first's 3.7 s later.
    const float t = Time::time();
    EXPECT_NEAR(dua->transform().position().y, std::sin(1.3f * (t + 3.7f)) * 0.08f, 1e-4f);
    EXPECT_NEAR(satu->transform().position().y, std::sin(1.3f * t) * 0.08f, 1e-4f);
    // The rocking is in world axes on top of the placed turn.
    const Quaternion harap = Quaternion::angleAxis(std::sin(0.21f * t) * 2, Vector3::up()) *
                             Quaternion::angleAxis(std::sin(1.1f * t) * 3, Vector3::forward()) *
                             Quaternion::angleAxis(std::sin(0.8f * t + 1) * 1.5f, Vector3::right()) *
                             Quaternion::euler(0, 30, 0);
    EXPECT_GT(std::fabs(Quaternion::dot(satu->transform().rotation(), harap)), 0.99999f);

    cam->transform().setPosition({900.5f, 0, 0});
    FrameLoop::runFrames(1, 0.02f);
    const Vector3 diam = satu->transform().position();
    FrameLoop::runFrames(5, 0.1f);
    EXPECT_EQ(satu->transform().position(), diam) << "past 900 m the boats keep their pose";
}

TEST_F(Pantai, AnEmptyMapSwitchesTheComponentOffAndOnlyRidingScenesGetOne) {
    ZupPantaiGerak* p = pasang();
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(ada("[PantaiGerak] air")) << log;

    // A root holding the component already counts: a fresh scene gets one.
    FrameLoop::reset();
    playEmptyScene();
    GrafikLobiKait::SceneGameplay = [](const std::string& n) { return n == SceneManager::activeScene().name(); };
    const auto jumlah = [] { return findObjectsOfType<ZupPantaiGerak>(true).size(); };
    const size_t awal = jumlah();
    ZupPantaiGerak::SaatScene(SceneManager::activeScene(), LoadSceneMode::Additive);
    EXPECT_EQ(jumlah(), awal) << "additive loads install nothing";
    ZupPantaiGerak::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    ZupPantaiGerak::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_EQ(jumlah(), awal + 1) << "one per scene";
    EXPECT_TRUE(GameObject::find("ZupPantaiGerak (otomatis)"));
    GrafikLobiKait::SceneGameplay = [](const std::string&) { return false; };
    FrameLoop::reset();
    playEmptyScene();
    ZupPantaiGerak::SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_FALSE(GameObject::find("ZupPantaiGerak (otomatis)"));
}

}  // namespace
}  // namespace zup::game::test
