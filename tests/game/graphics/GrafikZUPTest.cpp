// The riding scenes' look: where it installs, the view distance and fog by
// quality level, time of day and rain, the cameras it shortens, the giant lamps
// and what switching off gives back.
#include <cmath>

#include "GraphicsFixture.h"
#include "game/graphics/GrafikZUP.h"
#include "game/graphics/GraphicsUltraToggle.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Toggle.h"
#include "game/world/DayNightManager.h"
#include "game/world/WeatherManager.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Light.h"

namespace zup::game::test {
namespace {

// Extends GraphicsTest with the look's own static state and the render environment. The base
// set-up assigns no environment, so without the reset here, fog written by one test could pass for
// the next scene's own.
class GrafikZUPTes : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        GrafikZUPConfig::Lupakan();
        GrafikZUP::Pasang();
        RenderSystem::environment() = RenderSettings{};
    }
    void TearDown() override {
        // These switches are static and some tests end with them on; left so, a later test would
        // start with its fog or lights forced off.
        GrafikZUP::MatiPaksaKabut = false;
        GrafikZUP::MatiPaksaCahaya = false;
        GraphicsTest::TearDown();
    }
    // The component is added while its object is inactive and cfg is assigned after activation, so
    // whatever activation runs does not see c. Callers follow with Cek(true) to apply it. The
    // pointer dies with the game object.
    GrafikZUP* pasang(const GrafikZUPConfig& c = {}) {
        GameObject* go = GameObject::create("GrafikZUP (otomatis)");
        go->setActive(false);
        auto* g = go->addComponent<GrafikZUP>();
        go->setActive(true);
        g->cfg = c;
        return g;
    }
    Camera* kamera(const std::string& nama, float far = 1000) {
        GameObject* go = GameObject::create(nama);
        go->setTag("MainCamera");
        auto* c = go->addComponent<Camera>();
        c->farClipPlane = far;
        return c;
    }
    bool ada(const std::string& teks) const { return log.find(teks) != std::string::npos; }
    // Squared-exponential fog hides 1 - exp(-(density x far)^2) of a point at far; solved for 98%
    // this gives sqrt(-ln 0.02) / far. For 220 m that is 1.978 / 220, about 0.00899, and full rain
    // multiplies it by 1.6.
    static float density(float far, float k = 1, float hujan = 0) {
        return k * std::sqrt(-std::log(1 - 0.98f)) / far * (1 + hujan * 0.6f);
    }
};

TEST_F(GrafikZUPTes, OnlyTheExactSceneNamesOfASingleLoadGetTheLook) {
    struct Kasus {
        const char* scene;
        LoadSceneMode mode;
        bool dapat;
    };
    // The match is exact: a lower-case spelling fails, and so does the right name when the mode is
    // Additive.
    const Kasus kasus[] = {{"SceneGameplayBandung", LoadSceneMode::Single, true},
                           {"scenegameplaybandung", LoadSceneMode::Single, false},
                           {"SceneGameplayBandung", LoadSceneMode::Additive, false},
                           {"SCENEBARU", LoadSceneMode::Single, false}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.scene);
        SceneManager::registerScene(k.scene, [](Scene) {});
        ASSERT_TRUE(SceneManager::loadScene(k.scene));
        FrameLoop::runFrames(1, 0.02f);
        // The load itself may have installed the look, so it is removed first; what exists
        // afterwards then comes from the direct Dimuat call with k.mode.
        if (GrafikZUP* g = GrafikZUP::Instance.get()) destroyImmediate(&g->gameObject());
        GrafikZUP::Dimuat(SceneManager::activeScene(), k.mode);
        EXPECT_EQ(GrafikZUP::Instance.get() != nullptr, k.dapat);
        if (GrafikZUP* g = GrafikZUP::Instance.get()) destroyImmediate(&g->gameObject());
    }
}

TEST_F(GrafikZUPTes, ViewDistanceByLevelAndFactor) {
    struct Kasus {
        const char* nama;
        std::vector<float> jarak;
        int tier;
        float kali;
        float far;
    };
    // Level 5 in a two-entry list takes the last entry, level -1 the first, and an empty list
    // gives 300. The factor 0.5 turns 400 into 200, but 220 would become 110 and is held at 150,
    // while 199 ignores its factor altogether.
    const Kasus kasus[] = {
        {"past the list's end", {220, 250}, 5, 1, 250},
        {"below the first", {220, 250}, -1, 1, 220},
        {"scaled, not under 150", {220}, 0, 0.5f, 150},
        {"199 is never scaled", {199}, 0, 0.3f, 199},
        {"scaled", {400}, 0, 0.5f, 200},
        {"empty list", {}, 2, 1, 300},
    };
    Camera* cam = kamera("Main Camera");
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        GrafikZUPConfig c;
        c.jarakPandang = k.jarak;
        GrafikZUP* g = pasang(c);
        QualityLevel::set(std::max(k.tier, 0));
        GrafikZUP::SetKaliJarak(1);
        GrafikZUP::SetKaliJarak(k.kali);
        g->Cek(true);
        if (k.tier < 0) {
            // The engine has no negative level; the list lookup is checked alone.
            EXPECT_FLOAT_EQ(GrafikZUPConfig::PerTier(k.jarak, k.tier, 300), k.far);
        } else {
            EXPECT_FLOAT_EQ(cam->farClipPlane, k.far);
            EXPECT_NEAR(RenderSystem::environment().fogDensity, density(k.far, GrafikZUPConfig::PerTier(c.kaliKekentalan, k.tier, 1)), 1e-7f);
        }
        destroyImmediate(&g->gameObject());
        // Cameras already shorter than the view distance are left alone, so a far of 150 kept from
        // one case would make the 199 case fail.
        cam->farClipPlane = 1000;
    }
    // The factor is static and TearDown does not restore it, so it goes back to 1 for the tests
    // that follow.
    GrafikZUP::SetKaliJarak(1);
}

TEST_F(GrafikZUPTes, RainCountsInStepsAndThickensTheFogButNotTheNightColour) {
    // The nearest tenth wins: 0.125 is 1.25 steps and drops to 0.1, while 0.375 is 3.75 steps and
    // rises to 0.4.
    EXPECT_FLOAT_EQ(GrafikZUP::LangkahHujan(0.125f), 0.1f);
    EXPECT_FLOAT_EQ(GrafikZUP::LangkahHujan(0.375f), 0.4f);
    EXPECT_FLOAT_EQ(GrafikZUP::LangkahHujan(0.51f), 0.5f);

    GameObject* dn = GameObject::create("DayNight");
    dn->setActive(false);
    auto* d = dn->addComponent<DayNightManager>();
    dn->setActive(true);
    d->ApplyInstant(WaktuHari::Malam);
    GrafikZUP* g = pasang();
    QualityLevel::set(0);
    g->Cek(true);
    const float kering = RenderSystem::environment().fogDensity;
    EXPECT_NEAR(kering, density(220), 1e-7f);
    GameObject* wx = GameObject::create("Cuaca");
    wx->setActive(false);
    auto* w = wx->addComponent<WeatherManager>();
    wx->setActive(true);
    w->SetIntensitas(1, true);
    ASSERT_FLOAT_EQ(w->IntensitasHujan(), 1);
    // Unforced, so the changed rain alone must make Cek rewrite the fog. Intensity 1 gives 1 + 1 x
    // 0.6 = 1.6 times the dry density.
    g->Cek(false);
    EXPECT_NEAR(RenderSystem::environment().fogDensity / kering, 1.6f, 1e-4f);
    const Color c = RenderSystem::environment().fogColor;
    EXPECT_FLOAT_EQ(c.r, 0.07f);
    EXPECT_FLOAT_EQ(c.b, 0.14f);
    EXPECT_TRUE(ada("[GrafikZUP] Kabut ON tier 0: jarak pandang 220 m, density ")) << log;
}

TEST_F(GrafikZUPTes, ExcludedAndShorterCamerasKeepTheirFar) {
    // The first two are left out by name, even at 1000 m. For the others the 220 m of level 0 is
    // an upper bound: 150 stays and 900 comes down.
    const std::tuple<const char*, float, float> kasus[] = {
        {"MyFreeCamera", 1000, 1000}, {"kamera foto", 1000, 1000}, {"Main Camera", 150, 150}, {"Main Camera", 900, 220}};
    for (auto [nama, far, sesudah] : kasus) {
        SCOPED_TRACE(nama);
        Camera* cam = kamera(nama, far);
        GrafikZUP* g = pasang();
        QualityLevel::set(0);
        g->Cek(true);
        EXPECT_FLOAT_EQ(cam->farClipPlane, sesudah);
        EXPECT_TRUE(RenderSystem::environment().fog) << "the fog applies anyway";
        destroyImmediate(&g->gameObject());
        destroyImmediate(&cam->gameObject());
    }
}

TEST_F(GrafikZUPTes, FogOffGivesBackTheScenesFogAndFarSavedOnce) {
    RenderSettings& env = RenderSystem::environment();
    env.fog = false;
    env.fogMode = FogMode::Linear;
    env.fogDensity = 0.5f;
    Camera* cam = kamera("Main Camera", 800);
    GrafikZUP* g = pasang();
    QualityLevel::set(0);
    g->Cek(true);
    EXPECT_TRUE(GrafikZUP::PegangJarakKamera());
    EXPECT_FLOAT_EQ(cam->farClipPlane, 220);
    GrafikZUP::MatiPaksaKabut = true;
    g->Cek(false);
    EXPECT_FALSE(env.fog);
    EXPECT_EQ(env.fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(env.fogDensity, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 800);
    EXPECT_FALSE(GrafikZUP::PegangJarakKamera());
    // Changed while off: the next switch-on must not take this as the scene's own.
    env.fogDensity = 0.9f;
    GrafikZUP::MatiPaksaKabut = false;
    g->Cek(false);
    EXPECT_TRUE(env.fog);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 220);
    GrafikZUP::MatiPaksaKabut = true;
    g->Cek(false);
    // The value is 0.5 and not the 0.9 written in between, because the scene's fog is saved at the
    // first switch-on and not again.
    EXPECT_FLOAT_EQ(env.fogDensity, 0.5f);
    EXPECT_TRUE(ada("[GrafikZUP] Kabut OFF (cara lama).")) << log;
}

TEST_F(GrafikZUPTes, GiantLampsAreTamedOrSwitchedOffAndGivenBack) {
    auto lampu = [](const char* nama, float range, bool aktif, bool diBody) {
        GameObject* go = GameObject::create(nama);
        if (diBody) go->addComponent<Rigidbody>();
        auto* l = go->addComponent<Light>();
        l->type = LightType::Point;
        l->range = range;
        l->setEnabled(aktif);
        return l;
    };
    Light* raksasa = lampu("Raksasa", 120, true, false);
    Light* mati = lampu("RaksasaMati", 90, false, false);
    Light* kecil = lampu("Kecil", 60, true, false);
    Light* mobil = lampu("LampuMobil", 200, true, true);
    GrafikZUPConfig c;
    // A new range of 0 switches giant lamps off instead of shortening them.
    c.rangeLampuRaksasaBaru = 0;
    GrafikZUP* g = pasang(c);
    g->Cek(true);
    // Raksasa (120) and RaksasaMati (90) count, the second although it is already off. Kecil at 60
    // is not giant, and the car lamp with its Rigidbody is left alone despite its 200.
    EXPECT_EQ(g->lampuRaksasaDiubah, 2);
    EXPECT_FALSE(raksasa->enabled());
    EXPECT_FLOAT_EQ(kecil->range, 60);
    EXPECT_TRUE(mobil->enabled());
    EXPECT_FLOAT_EQ(mobil->range, 200);
    EXPECT_TRUE(ada("[GrafikZUP] Cahaya baru ON: lampu raksasa diubah 2, ambient gradien True, sudut matahari True"))
        << log;
    // True tells the caller that the look has set the ambient itself, as a gradient; the false
    // further down leaves it to the caller.
    EXPECT_TRUE(GrafikZUP::AturAmbient(Color{1, 1, 1, 1}));
    EXPECT_EQ(RenderSystem::environment().ambientMode, AmbientMode::Trilight);

    GrafikZUP::MatiPaksaCahaya = true;
    g->Cek(false);
    EXPECT_TRUE(raksasa->enabled());
    EXPECT_FALSE(mati->enabled()) << "it was off before";
    EXPECT_FLOAT_EQ(raksasa->range, 120);
    EXPECT_FALSE(GrafikZUP::AturAmbient(Color{1, 1, 1, 1})) << "the time of day writes its flat ambient";
}

TEST_F(GrafikZUPTes, BlobShadowsShowOnlyNearerThanTheCutOff) {
    kamera("Main Camera");
    FrameLoop::runFrames(1, 0.02f);
    // The camera stays where it was created, so z is the distance from it. The comparison is
    // strict: 59.9 shows, exactly 60 does not.
    EXPECT_TRUE(GrafikZUP::BlobBolehTampil({0, 0, 59.9f}));
    EXPECT_FALSE(GrafikZUP::BlobBolehTampil({0, 0, 60}));
}

TEST_F(GrafikZUPTes, TheUltraToggleShowsTheStoredChoiceAndStoresChanges) {
    PreferenceStore::shared().setInt(GraphicsUltraToggle::PREF_KEY, 1);
    auto* vol = GameObject::create("UltraVolume")->addComponent<VolumeComponent>();
    vol->setEnabled(false);
    GameObject* go = GameObject::create("Ultra");
    auto* tombol = go->addComponent<Toggle>();
    int diubah = 0;
    tombol->onValueChanged().addListener([&](bool) { ++diubah; });
    auto* u = go->addComponent<GraphicsUltraToggle>();
    u->ultraVolume = vol;
    u->uiToggle = tombol;
    // Volume and toggle are assigned after addComponent, so the stored choice can reach them in
    // this frame at the earliest. The listener is already attached and would count a change raised
    // by it.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(tombol->isOn());
    EXPECT_EQ(diubah, 0) << "showing the stored state raises no change";
    EXPECT_TRUE(vol->enabled());
    tombol->setIsOn(false);
    EXPECT_FALSE(GraphicsUltraToggle::IsUltraOn());
    EXPECT_FALSE(vol->enabled());
}

}  // namespace
}  // namespace zup::game::test
