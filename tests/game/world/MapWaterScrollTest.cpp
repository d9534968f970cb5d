// The maps' other water and boats: what the installer equips by name and
// material, who rides in which boat, what it leaves alone, its frame budget,
// and the wash and bob motions.
#include <cmath>

#include "WorldFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/world/MapBoatBob.h"
#include "game/world/MapWaterScroll.h"
#include "game/world/WaterScroller.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace zup::game::test {
namespace {

// Builds small scenes of named boxes, lets the water installer run over them to its end, and
// checks which objects were given a bob or a scroll and with what values. A test creates its
// boxes, steps frames until the installer is done, then reads the components back. The wash and
// bob are compared with the same formulas written out here, fed by the game time the components
// run on. The installer's hooks are static, so teardown clears them. The last two tests attach the
// content's own scroller directly, without the installer.
std::shared_ptr<Material> bahan(const std::string& nama) {
    auto m = std::make_shared<Material>("Lit");
    m->setName(nama);
    return m;
}

class AirPeta : public WorldTest {
protected:
    // The hooks are static, and the tests' lambdas hold references or pointers to their own
    // locals, so they are cleared before another test could call one whose locals are gone.
    void TearDown() override {
        MapWaterScroll::JamUji = nullptr;
        MapWaterScroll::AdaAvatar = nullptr;
        MapWaterScroll::AdaMobil = nullptr;
        WorldTest::TearDown();
    }
    /// A 2 x 1 x 4 m box renderer.
    static MeshRenderer* benda(const std::string& nama, const Vector3& pos, Transform* induk = nullptr,
                              std::vector<std::shared_ptr<Material>> mats = {}) {
        // Three vertices are enough: their extremes run from -1 to 1, 0 to 1 and -2 to 2, which is
        // the box. Every call shares this one mesh.
        static std::shared_ptr<Mesh> kotak = [] {
            auto m = std::make_shared<Mesh>();
            m->setVertices({{-1, 0, -2}, {1, 1, 2}, {1, 0, 2}});
            m->setTriangles({0, 1, 2});
            return m;
        }();
        GameObject* go = GameObject::create(nama, induk);
        go->transform().setPosition(pos);
        go->addComponent<MeshFilter>()->sharedMesh = kotak;
        auto* r = go->addComponent<MeshRenderer>();
        if (mats.empty()) mats.push_back(bahan("Biasa"));
        r->setSharedMaterials(std::move(mats));
        return r;
    }
    // Steps frames until the installer reports it has finished; the cap of 2000 turns one that
    // never ends into failed checks instead of a hang. The frame after the loop lets components
    // added last move before they are read.
    static void pasang() {
        MapWaterScroll::Install();
        for (int i = 0; i < 2000 && MapWaterScroll::Installer()->Jalan(); ++i) FrameLoop::runFrames(1, 0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
};

// Some names begin alike but must be told apart: Sea_FerryName starts like Sea_Ferry, and
// Beach_FoamOuter like Beach_Foam. Taking the shorter name first would make the board bob and give
// the outer foam the inner foam's settings.
TEST_F(AirPeta, TheNameTableGivesEachObjectItsMotion) {
    MeshRenderer* ferry = benda("Sea_Ferry_Besar", {0, 0, 0});
    MeshRenderer* papan = benda("Sea_FerryName_Besar", {0, 1, 0});
    MeshRenderer* boat = benda("Sea_Boat_1", {50, 0, 0});
    MeshRenderer* row = benda("Sea_Row_1", {90, 0, 0});
    MeshRenderer* luar = benda("Beach_FoamOuter_1", {0, 0, 30});
    MeshRenderer* dalam = benda("Beach_Foam_1", {0, 0, 40});
    MeshRenderer* laut = benda("Beach_Water_1", {0, 0, 50});
    // Two of the three slots carry a water name. The river in the second slot decides the motion,
    // and the check for exactly one component fails if the pool adds another.
    MeshRenderer* sungai = benda("Kali", {0, 0, 60}, nullptr, {bahan("Batu"), bahan("M_River_Water"), bahan("Pool_Water_2")});
    MeshRenderer* kolam = benda("Kolam", {0, 0, 70}, nullptr, {bahan("Pool_Water")});
    MeshRenderer* terjun = benda("Curug", {0, 0, 80}, nullptr, {bahan("Waterfall_A")});
    MeshRenderer* lain = benda("Sea_boat_kecil", {0, 0, 90});
    pasang();

    struct Bob {
        MeshRenderer* r;
        float heave, roll, pitch, period;
    } bobs[] = {{ferry, 0.15f, 0.6f, 0.3f, 9}, {boat, 0.12f, 3, 1.5f, 4.5f}, {row, 0.12f, 3, 1.5f, 4.5f}};
    for (const Bob& b : bobs) {
        auto* c = b.r->gameObject().getComponent<MapBoatBob>();
        ASSERT_NE(c, nullptr) << b.r->gameObject().name();
        EXPECT_FLOAT_EQ(c->heave, b.heave);
        EXPECT_FLOAT_EQ(c->roll, b.roll);
        EXPECT_FLOAT_EQ(c->pitch, b.pitch);
        EXPECT_FLOAT_EQ(c->period, b.period);
    }
    EXPECT_FALSE(papan->gameObject().getComponent<MapBoatBob>()) << "a name board is no ferry";
    EXPECT_EQ(papan->transform().parent(), &ferry->transform()) << "the board rides on its ferry";

    // An empty name marks water found by its object name. The others hold the part of the material
    // name that matched, so M_River_Water gives River_Water. The outer foam has its own period and
    // phase, so the two foam lines do not wash together.
    struct Air {
        MeshRenderer* r;
        Vector2 scroll;
        float wash, period, phase;
        std::string nama;
    } air[] = {{luar, {0.015f, 0}, 2.5f, 9, 1.6f, ""},   {dalam, {0.015f, 0}, 1.4f, 7, 0, ""},
               {laut, {0.004f, 0}, 0, 7, 0, ""},         {sungai, {0, -0.12f}, 0, 7, 0, "River_Water"},
               {kolam, {0.012f, 0.007f}, 0, 7, 0, "Pool_Water"}, {terjun, {0, 0.6f}, 0, 7, 0, "Waterfall"}};
    for (const Air& a : air) {
        const auto all = a.r->gameObject().getComponents<MapWaterScroll>();
        ASSERT_EQ(all.size(), 1u) << a.r->gameObject().name();
        const MapWaterScroll* w = all[0];
        EXPECT_EQ(w->scrollSpeed, a.scroll) << a.r->gameObject().name();
        EXPECT_FLOAT_EQ(w->washDistance, a.wash);
        EXPECT_FLOAT_EQ(w->washPeriod, a.period);
        EXPECT_FLOAT_EQ(w->phase, a.phase);
        EXPECT_EQ(w->materialName, a.nama);
    }
    // The river material is the second slot: that slot's own copy scrolls, the pool in the third does not.
    const MapWaterScroll* w = sungai->gameObject().getComponent<MapWaterScroll>();
    ASSERT_NE(w->Mat(), nullptr);
    EXPECT_EQ(w->Mat(), sungai->sharedMaterials()[1].get());
    EXPECT_NEAR(w->Mat()->getTextureOffset("_BaseMap").y, -0.12f * Time::time(), 1e-5f);
    EXPECT_FALSE(lain->gameObject().getComponent<MapBoatBob>()) << "names are compared with case";
    // Nine is three boats and six waters; the name board, which rides along, and the lower-case
    // boat are not counted.
    EXPECT_TRUE(ada("Map water: 9 sea, foam, pool, river, waterfall and boat objects set moving.")) << log;
}

TEST_F(AirPeta, APassengerJoinsTheFirstBoatThatHoldsHimAndARerunKeepsEverything) {
    // A covers x from -1 to 1 and B from 0.5 to 2.5. The passenger at 1.8 is inside B's own box
    // and outside A's, yet goes to A: the margin of 1 m puts him in both, and the first boat wins.
    MeshRenderer* a = benda("Sea_Boat_A", {0, 0, 0});
    MeshRenderer* b = benda("Sea_Boat_B", {1.5f, 0, 0});
    MeshRenderer* orang = benda("Sea_Person_1", {1.8f, 0.5f, 0});  // 0.8 m past A's side: in both grown by 1 m
    MeshRenderer* jauh = benda("Sea_Person_2", {10, 0, 0});
    pasang();
    EXPECT_EQ(orang->transform().parent(), &a->transform());
    // A was placed at the origin unturned, so his local position equals his old world position,
    // and reading it in A's space keeps the bobbing out.
    EXPECT_LT((orang->transform().localPosition() - Vector3{1.8f, 0.5f, 0}).magnitude(), 1e-4f) << "re-parented in place";
    EXPECT_EQ(jauh->transform().parent(), nullptr);
    EXPECT_TRUE(b->gameObject().getComponent<MapBoatBob>());

    // An additive load re-runs over every scene: what is equipped keeps its settings, nothing twice.
    a->gameObject().getComponent<MapBoatBob>()->heave = 0.5f;
    log.clear();
    pasang();
    EXPECT_EQ(a->gameObject().getComponents<MapBoatBob>().size(), 1u);
    EXPECT_FLOAT_EQ(a->gameObject().getComponent<MapBoatBob>()->heave, 0.5f);
    EXPECT_FALSE(ada("Map water:")) << "nothing new, no line";
    EXPECT_EQ(GameObject::find("MapWaterScroll (pemasang)")->scene(), SceneManager::keptScene());
    EXPECT_TRUE(GameObject::find("MapWaterScroll (pemasang)")->hidden());
}

TEST_F(AirPeta, BikesRidersAndCarsAreLeftAloneAndSoAreSkinnedBodies) {
    GameObject* motor = GameObject::create("Motor");
    motor->addComponent<MotorModManager>();
    GameObject* orang = GameObject::create("Rider");
    GameObject* mobil = GameObject::create("Mobil");
    // Each hook matches only the top object while the renderer is its child, so the installer has
    // to look up through the parents to find the owner.
    MapWaterScroll::AdaAvatar = [orang](const GameObject& go) { return &go == orang; };
    MapWaterScroll::AdaMobil = [mobil](const GameObject& go) { return &go == mobil; };
    MeshRenderer* k1 = benda("Sea_Boat_Stiker", {0, 0, 0}, &motor->transform());
    MeshRenderer* k2 = benda("Beach_Water_Baju", {0, 0, 0}, &orang->transform());
    MeshRenderer* k3 = benda("Sea_Row_Mainan", {0, 0, 0}, &mobil->transform(), {bahan("Pool_Water")});
    GameObject* badan = GameObject::create("Sea_Boat_Hidup");
    badan->addComponent<SkinnedMeshRenderer>();
    // A free boat shows that the run did equip something; without it an installer that did nothing
    // would pass.
    MeshRenderer* bebas = benda("Sea_Boat_Bebas", {0, 0, 50});
    pasang();
    EXPECT_FALSE(k1->gameObject().getComponent<MapBoatBob>());
    EXPECT_FALSE(k2->gameObject().getComponent<MapWaterScroll>());
    EXPECT_FALSE(k3->gameObject().getComponent<MapBoatBob>());
    EXPECT_FALSE(k3->gameObject().getComponent<MapWaterScroll>());
    EXPECT_FALSE(badan->getComponent<MapBoatBob>());
    EXPECT_TRUE(bebas->gameObject().getComponent<MapBoatBob>());
}

TEST_F(AirPeta, FiveThousandRenderersAreEquippedOverManyFramesWithinTheBudget) {
    // Each look at the clock counts 0.01 ms of work: the slices are judged on the checks the
    // installer makes, not on how busy the machine running the test is.
    double uji = 0;
    // At 0.01 ms a read, the 1.5 ms are used up after about 150 reads, and the 0.05 ms allowed on
    // top is five reads more.
    MapWaterScroll::JamUji = [&uji] { return uji += 0.01; };
    for (int g = 0; g < 50; ++g) {
        GameObject* akar = GameObject::create("Blok" + std::to_string(g));
        for (int i = 0; i < 100; ++i) benda(i % 2 ? "Beach_Water_" : "Pohon", {float(g), 0, float(i)}, &akar->transform());
    }
    pasang();
    EXPECT_GE(MapWaterScroll::FrameTerakhir(), 2);
    // A slice ends at the first check past 1.5 ms.
    EXPECT_LT(MapWaterScroll::IrisanTerpanjangMs(), 1.5 + 0.05);
    EXPECT_TRUE(ada("Map water: 2500 sea")) << log;
}

TEST_F(AirPeta, FoamWashesTowardsItsParentAndBoatsBobOutOfStep) {
    GameObject* pantai = GameObject::create("Pantai");
    pantai->transform().setPosition({-30, 0, 0});
    // The quarter turn makes the parent's axes differ from the world's. Land lies along world -x,
    // which is the parent's local -z. ToLand is in the parent's space, so a world direction stored
    // there would come out wrong after transformDirection.
    pantai->transform().setRotation(Quaternion::euler(0, 90, 0));
    MeshRenderer* buih = benda("Beach_Foam_A", {0, 0, 0}, &pantai->transform());
    MeshRenderer* kapal = benda("Sea_Boat_Z", {10, 0, 20});
    pasang();
    const auto* w = buih->gameObject().getComponent<MapWaterScroll>();
    const Vector3 land = pantai->transform().transformDirection(w->ToLand());
    EXPECT_NEAR(land.x, -1, 1e-4f);
    EXPECT_NEAR(land.z, 0, 1e-4f);
    const auto* bob = kapal->gameObject().getComponent<MapBoatBob>();
    // 3.7 + 2.2 gives a phase of 5.9 s, below the modulo of 10. At x = -40 the sum is -14.8, whose
    // magnitude leaves 4.8; fmod of the negative sum would give -4.8.
    EXPECT_NEAR(bob->Phase(), std::fmod(0.37f * 10 + 0.11f * 20, 10.0f), 1e-5f);
    EXPECT_NEAR(MapBoatBob::FaseDi({-40, 0, 0}), 4.8f, 1e-5f) << "the magnitude before the modulo";

    // Out over the first 35 % of the cycle, back over the rest.
    FrameLoop::runFrames(1, 0.02f);
    const auto jarak = [&] { return (buih->transform().position() - Vector3{0, 0, 0}).magnitude(); };
    const float t = Time::time();
    const float p = std::fmod(t / 7, 1.0f);
    const auto smooth = [](float x) { x = std::clamp(x, 0.f, 1.f); return x * x * (3 - 2 * x); };
    // At t = 1.225 s, for example, p is 0.175, half of the way-out time; smooth(0.5) is 0.5, so
    // the foam stands 0.7 m from its start.
    const float a = p < 0.35f ? smooth(p / 0.35f) : 1 - smooth((p - 0.35f) / 0.65f);
    EXPECT_NEAR(jarak(), a * 1.4f, 1e-3f);
    // The phase is in seconds and joins the time before the angle is taken. The boat was placed at
    // height 0, so its y is the heave itself.
    const float sudut = (t + bob->Phase()) * 2 * 3.14159265f / 4.5f;
    EXPECT_NEAR(kapal->transform().position().y, std::sin(sudut) * 0.12f, 1e-3f);
}

// The content's scroller moves its shared material's texture, and asks the main camera for the
// scene depth only when the water's shader can be drawn here.
TEST_F(AirPeta, TheContentsScrollerMovesTheTextureAndAsksTheMainCameraForDepth) {
    GameObject* kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    Camera* cam = kamera->addComponent<Camera>();
    struct Kasus {
        const char* shader;
        bool minta;
    };
    const Shader* mati = Shader::addStandIn("Uji/AirTakDidukung", "Lit", false);
    ASSERT_NE(mati, nullptr);
    for (const Kasus k : {Kasus{"Lit", true}, Kasus{"Uji/AirTakDidukung", false}}) {
        SCOPED_TRACE(k.shader);
        cam->depthTextureWanted = false;
        auto mat = std::make_shared<Material>(k.shader);
        MeshRenderer* air = benda("Selokan_Air", {0, 0, 0}, nullptr, {mat});
        auto* w = air->gameObject().addComponent<WaterScroller>();
        w->scrollSpeed = 0.3f;
        FrameLoop::runFrames(3, 0.02f);
        const float t = Time::time();
        // The offset is read from the material made here, so a scroller that moved a private copy
        // would leave it at zero and fail.
        const Vector2 geser = mat->getTextureOffset(mat->hasProperty("_BaseMap") ? "_BaseMap" : "_MainTex");
        EXPECT_NEAR(geser.x, t * 0.3f / 10, 1e-5f);
        EXPECT_NEAR(geser.y, t * 0.3f, 1e-5f);
        EXPECT_EQ(cam->depthTextureWanted, k.minta);
        // A scroller left over from the supported case could ask for depth again and spoil the
        // case that expects none.
        destroyImmediate(&air->gameObject());
    }
}

// The kind the map content names; an unreadable speed keeps the default.
TEST_F(AirPeta, TheScrollerKindReadsItsSpeedFromTheContent) {
    WaterScroller::DaftarJenis();
    ASSERT_TRUE(SceneUi::hasComponent("WaterScroller"));
    // The word and nan must both fall back to 0.1. Common number parsers accept nan, so a check
    // that the text parses would not be enough.
    const std::pair<const char*, float> kasus[] = {{"WaterScroller:0.25", 0.25f}, {"WaterScroller", 0.1f},
                                                   {"WaterScroller:cepat", 0.1f}, {"WaterScroller:nan", 0.1f}};
    for (const auto& [teks, laju] : kasus) {
        SCOPED_TRACE(teks);
        GameObject* go = GameObject::create("Air");
        EXPECT_EQ(SceneUi::addComponents(*go, std::vector<std::string>{teks}), 1);
        ASSERT_NE(go->getComponent<WaterScroller>(), nullptr);
        EXPECT_FLOAT_EQ(go->getComponent<WaterScroller>()->scrollSpeed, laju);
    }
}

}  // namespace
}  // namespace zup::game::test
