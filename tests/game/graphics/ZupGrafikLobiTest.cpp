// The lobby HD look: its level, where it installs, the three volumes and what
// they hold, the camera's anti-aliasing and the studio switching the effects off,
// and the dressing of the bike on show (product lights, gloss layer, contact shadows).
#include "GraphicsFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game::test {
namespace {

// The look installs itself when one of its scenes is loaded and refreshes as time passes. Tests
// therefore set the choice, build the scene with garasi or muat, let jalan run the clock, and only
// then read the volumes, lights and camera.
class GrafikLobiTes : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ZupFilterBawaan::reset();
        // The hooks are static functions that a test may fill with lambdas over its own variables,
        // so they start empty and are emptied again in TearDown.
        ZupGrafikLobi::kait() = {};
        ZupGrafikLobi::PaksaTingkat = -1;
        ZupGrafikLobi::FITUR_GAMEPLAY = true;
        FrameLoop::setRealClockFollowsFrames(true);
        // Installs the scene load handler after all switches are at their defaults and before any
        // test loads a scene.
        ZupGrafikLobi::Pasang();
    }
    void TearDown() override {
        ZupGrafikLobi::kait() = {};
        ZupGrafikLobi::PaksaTingkat = -1;
        ZupGrafikLobi::FITUR_GAMEPLAY = true;
        ZupMenuGrafik::_dipakai.reset();
        GarageManager::Instance.reset();
        ZupFilterBawaan::reset();
        GraphicsTest::TearDown();
    }
    // Sets the menu's base level and effects level without announcing the change. The running look
    // finds out at its next regular check, which is why tests let more than a second pass after
    // calling this later on.
    static void pilihan(int dasar, int efek) {
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::Setelan s;
        s.dasar = dasar;
        s.efek = efek;
        ZupMenuGrafik::_dipakai = s;
    }
    static void muat(const std::string& nama, LoadSceneMode mode = LoadSceneMode::Single) {
        // A scene is registered as empty on first use only, so a test may load the same name
        // again. The extra frame lets the load and the install finish.
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
        SceneManager::loadScene(nama, mode);
        FrameLoop::runFrames(1, 0.02f);
    }
    /// The garage: a garage camera with its picture camera, and a bike on show
    /// with two wheels (0.3 m up) over a floor.
    void garasi(float fov = 60) {
        // The scene comes first, because a single load removes the objects made before it.
        muat(ZupGrafikLobi::SceneLobi);
        GameObject* rig = GameObject::create("KameraGarasi");
        // The garage camera is there to be found but switched off, so it cannot move the picture
        // camera that the tests place by hand.
        rig->addComponent<GarageCamera>()->setEnabled(false);
        GameObject* k = GameObject::create("Kamera", &rig->transform());
        kamera = k->addComponent<Camera>();
        kamera->fieldOfView = fov;
        k->transform().setPosition({0, 1.2f, -4});
        GameObject* lantai = GameObject::create("Lantai");
        lantai->addComponent<BoxCollider>()->setSize({20, 1, 20});
        // The box is 1 m high, so at -0.5 its top lies at height 0 and the wheels at 0.3 m are
        // above solid ground.
        lantai->transform().setPosition({0, -0.5f, 0});
        motor = GameObject::create("Motor");
        auto* mm = motor->addComponent<MotorModManager>();
        GameObject* gm = GameObject::create("GarageManager");
        // Inactive before the manager is added, so the component can serve as Instance without
        // starting up. The bike controller below is handled the same way.
        gm->setActive(false);
        GarageManager::Instance = gm->addComponent<GarageManager>();
        GarageManager::Instance->currentActiveMotor = mm;
        GameObject* kontrol = GameObject::create("Kontrol", &motor->transform());
        kontrol->setActive(false);
        auto* b = kontrol->addComponent<RodalajuBikeController>();
        // Each row carries the address of the controller's wheel field, so the loop can create a
        // wheel and enter it there. The rear one sits at -0.65, giving 1.3 m between them.
        for (auto [nama, z, ref] : {std::tuple{"RodaDepan", 0.65f, &b->bikeReferences.FrontWheel},
                                    std::tuple{"RodaBelakang", -0.65f, &b->bikeReferences.RearWheel}}) {
            GameObject* r = GameObject::create(nama, &motor->transform());
            r->transform().setPosition({0, 0.3f, z});
            *ref = &r->transform();
        }
    }
    ZupGrafikLobi& jalan(float detik = 1.2f) {
        run(detik, 0.05f);
        // This has to be EXPECT, as the fatal ASSERT form cannot be used in a function that
        // returns a value.
        EXPECT_NE(ZupGrafikLobi::Instance.get(), nullptr);
        return *ZupGrafikLobi::Instance;
    }
    /// A shiny cube part of the bike with `subs` sub-meshes, `sisi` metres across.
    MeshRenderer* bagian(const std::string& nama, float sisi, int subs = 1, float halus = 0.9f) {
        GameObject* go = GameObject::create(nama, &motor->transform());
        go->transform().setLocalScale({sisi, sisi, sisi});
        // A copy, since the cube from MeshPrimitives is shared and changing its sub-mesh count
        // would affect other users.
        auto mesh = std::make_shared<Mesh>(*MeshPrimitives::cube());
        mesh->setSubMeshCount(subs);
        go->addComponent<MeshFilter>()->sharedMesh = mesh;
        auto* r = go->addComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>("Lit");
        mat->setName(nama + "_mat");
        mat->setFloat("_Smoothness", halus);
        mat->setFloat("_Metallic", 0);
        // One material slot per sub-mesh, all holding the same material, so every sub-mesh is
        // equally shiny.
        r->setSharedMaterials(std::vector<std::shared_ptr<Material>>(static_cast<size_t>(subs), mat));
        r->syncFromScene();
        return r;
    }

    Camera* kamera = nullptr;
    GameObject* motor = nullptr;
};

TEST_F(GrafikLobiTes, TheLevelFollowsTheChoiceOrTheQualityLevelAndMemory) {
    struct Kasus {
        int q, mb, tingkat;
    };
    // The pairs sit on the edges. Level 2 needs quality 4 or more and 6000 MB: 5999 MB gives 1.
    // Level 0 follows from quality 1, whatever the memory, or from 3499 MB at any quality; 3500 MB
    // with quality 2 is already level 1.
    for (const Kasus k : {Kasus{3, 8000, 1}, Kasus{4, 5999, 1}, Kasus{5, 6000, 2}, Kasus{1, 99999, 0}, Kasus{4, 3499, 0},
                          Kasus{2, 3500, 1}}) {
        SCOPED_TRACE(std::to_string(k.q) + "/" + std::to_string(k.mb));
        EXPECT_EQ(ZupGrafikLobi::HitungTingkat(k.q, k.mb), k.tingkat);
    }
    for (const auto [dasar, tingkat] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{-1, 0}, std::pair{1, 1}}) {
        pilihan(dasar, 2);
        // This device alone would give 2, so the results show that the choice wins. Values outside
        // 0 to 2 are clamped: 3 becomes 2 and -1 becomes 0.
        EXPECT_EQ(ZupGrafikLobi::HitungTingkat(5, 8000), tingkat) << dasar;
    }
    // The forced level beats both the choice left by the loop, which gives 1, and a weak device,
    // and is clamped from 7 to 2.
    ZupGrafikLobi::PaksaTingkat = 7;
    EXPECT_EQ(ZupGrafikLobi::HitungTingkat(0, 100), 2);
}

TEST_F(GrafikLobiTes, RidingScenesAreKnownByTheirNamesInAnyCase) {
    // The name has to begin with the known word, followed by anything. "Menu SceneGameplay" fails
    // because the word comes later, and "InGame" because it stops short.
    const std::pair<const char*, bool> kasus[] = {{"SCENEGAMEPLAY", true},        {"SceneGameplayBandung", true},
                                                  {"InGameMabarSirkuit", true},   {"ingamemabar", true},
                                                  {"SCENEBARU", false},            {"", false},
                                                  {"Menu SceneGameplay", false},   {"InGame", false}};
    for (const auto& [nama, ya] : kasus) EXPECT_EQ(ZupGrafikLobi::SceneGameplay(nama), ya) << nama;
    ZupGrafikLobi::FITUR_GAMEPLAY = false;
    // The name still counts as a riding scene; with the feature off the look just does not claim
    // it.
    EXPECT_FALSE(ZupGrafikLobi::PegangGameplay("SCENEGAMEPLAY"));
}

TEST_F(GrafikLobiTes, ItInstallsOnlyOnASingleLoadOfItsScenes) {
    muat("SCENEBARU", LoadSceneMode::Additive);
    EXPECT_EQ(GameObject::find("ZupGrafikLobi (otomatis)"), nullptr) << "an additive load installs nothing";
    ZupGrafikLobi::FITUR_GAMEPLAY = false;
    // The same scene is loaded twice, first with the riding feature off and then on, so the flag
    // must be read at each load and not once at install.
    muat("SceneGameplayBandung");
    EXPECT_EQ(GameObject::find("ZupGrafikLobi (otomatis)"), nullptr);
    ZupGrafikLobi::FITUR_GAMEPLAY = true;
    muat("SceneGameplayBandung");
    EXPECT_NE(GameObject::find("ZupGrafikLobi (otomatis)"), nullptr);
    muat("Uji");
    EXPECT_EQ(GameObject::find("ZupGrafikLobi (otomatis)"), nullptr);
    // -1 means no look is running, as distinct from level 0, which is a running look at its
    // lowest.
    EXPECT_EQ(ZupGrafikLobi::Tingkat(), -1);
}

TEST_F(GrafikLobiTes, EffectsLevelZeroKeepsToneMappingAndVignetteOnly) {
    // Base level 1 with effects 0 shows that the two settings act separately: the level reported
    // below stays 1 while the effects are cut.
    pilihan(1, 0);
    garasi();
    ZupGrafikLobi& g = jalan();
    ASSERT_TRUE(g.Siap());
    EXPECT_EQ(ZupGrafikLobi::Tingkat(), 1);
    EXPECT_EQ(count("[GrafikLobi] NYALA di SCENEBARU (lobi): tingkat 1 (0 kentang \xC2\xB7 1 sedang \xC2\xB7 2 kuat), HDR True, "
                    "kamera Kamera, volume scene dimatiin 0"),
              1)
        << log;
    ASSERT_TRUE(g.ProfilWarna() && g.ProfilEfek());
    EXPECT_TRUE(g.ProfilWarna()->tonemapping->active);
    EXPECT_EQ(g.ProfilWarna()->tonemapping->mode.value, TonemappingMode::Neutral);
    EXPECT_FALSE(g.ProfilWarna()->whiteBalance->active);
    EXPECT_TRUE(g.ProfilEfek()->vignette->active);
    EXPECT_FALSE(g.ProfilEfek()->bloom->active);
    EXPECT_FALSE(g.ProfilEfek()->depthOfField->active);
    pilihan(1, 2);
    // The change is found by the running look, which switches the parts of its existing profiles;
    // the scene is not loaded again.
    run(1.1f, 0.05f);
    EXPECT_TRUE(g.ProfilEfek()->bloom->active);
    EXPECT_TRUE(g.ProfilEfek()->depthOfField->active) << "the garage gets a depth of field from level 1";
    EXPECT_EQ(g.ProfilEfek()->depthOfField->mode.value, DepthOfFieldMode::Gaussian);
    EXPECT_EQ(count("[GrafikLobi] tingkat \xE2\x86\x92 1, HDR True, efek menu 2"), 1) << log;
}

TEST_F(GrafikLobiTes, LevelTwoFocusesTheBokehOnTheBike) {
    pilihan(2, 2);
    garasi(45);
    ZupGrafikLobi& g = jalan();
    const DepthOfField& d = *g.ProfilEfek()->depthOfField;
    ASSERT_EQ(d.mode.value, DepthOfFieldMode::Bokeh);
    // A 45 degree view has a half angle of 22.5, so 12 / 0.4142 is about 28.97, which the rounder
    // check below puts near 29. The narrower the view, the longer the focal length.
    EXPECT_NEAR(d.focalLength.value, 12 / std::tan(22.5f * Mathf::Deg2Rad), 0.01f);
    EXPECT_NEAR(d.focalLength.value, 29, 0.1f);
    EXPECT_NEAR(d.focusDistance.value, 4, 0.05f) << "the bike's centre 4 m ahead of the camera";
    EXPECT_NEAR(g.ProfilEfek()->bloom->scatter.value, 0.6f, 1e-6f);
    EXPECT_FALSE(g.ProfilEfek()->bloom->downscale.overrideState) << "level 2 leaves the bloom chain to the pipeline";
    EXPECT_EQ(kamera->antialiasing, CameraAntialiasing::Smaa);
    // Level 2 takes medium quality, where the studio test below expects low at level 1.
    EXPECT_EQ(kamera->antialiasingQuality, AntialiasingQuality::Medium);
    EXPECT_TRUE(kamera->renderPostProcessing);
}

TEST_F(GrafikLobiTes, TheStudioTakesTheEffectsAndGivesTheCameraItsOwnAntiAliasingBack) {
    pilihan(1, 2);
    bool studio = false;
    // The hook reads the local flag by reference, so the test can enter and leave the studio by
    // changing it.
    ZupGrafikLobi::kait().studioAktif = [&] { return studio; };
    garasi();
    // Set before the look has had time to take over the camera, so this is the state it must
    // remember. FXAA differs from the SMAA it applies, which makes the giving back visible.
    kamera->antialiasing = CameraAntialiasing::Fxaa;
    ZupGrafikLobi& g = jalan();
    ASSERT_TRUE(g.VolumeEfek());
    EXPECT_TRUE(g.VolumeEfek()->activeSelf());
    EXPECT_EQ(kamera->antialiasing, CameraAntialiasing::Smaa);
    EXPECT_EQ(kamera->antialiasingQuality, AntialiasingQuality::Low);
    studio = true;
    // A tenth of a second is enough: the studio is watched much more closely than the level, for
    // which tests wait over a second.
    run(0.1f, 0.05f);
    EXPECT_FALSE(g.VolumeEfek()->activeSelf());
    EXPECT_EQ(kamera->antialiasing, CameraAntialiasing::Fxaa);
    EXPECT_FALSE(kamera->renderPostProcessing);
    EXPECT_FALSE(g.LampuKunci()->enabled()) << "the product lights go off with the effects";
    studio = false;
    run(0.1f, 0.05f);
    EXPECT_TRUE(g.VolumeEfek()->activeSelf());
    EXPECT_EQ(kamera->antialiasing, CameraAntialiasing::Smaa);
    // Leaving the scene gives the camera back what it had.
    destroy(&g.gameObject());
    // Destruction takes effect with the frame, and the camera gets its setting back as part of it.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(kamera->antialiasing, CameraAntialiasing::Fxaa);
}

TEST_F(GrafikLobiTes, TheFilterVolumeFollowsPreviewAndCancel) {
    ZupFilterBawaan::Simpan(true, "SEPIA");
    garasi();
    ZupGrafikLobi& g = jalan();
    ASSERT_TRUE(g.VolumeFilter() && g.ProfilFilter());
    // Kept only to compare addresses; the profile may be gone after the preview, so it must not be
    // read through this pointer.
    VolumeProfile* disimpan = g.ProfilFilter();
    ZupFilterBawaan::Pratinjau(false, "HANGAT");
    FrameLoop::runFrames(1, 0.02f);
    // A preview that is off hides the volume, but the profile is still replaced for the previewed
    // name.
    EXPECT_FALSE(g.VolumeFilter()->activeSelf());
    EXPECT_NE(g.ProfilFilter(), disimpan);
    ZupFilterBawaan::BatalPratinjau();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(g.VolumeFilter()->activeSelf());
    const auto* v = g.VolumeFilter()->getComponent<VolumeComponent>();
    // Higher than the 50 of the ordinary filter volume, so this one would win if both were
    // present.
    EXPECT_EQ(v->volume.priority, 65);
    ASSERT_TRUE(v->volume.profile && v->volume.profile->colorAdjustments) << "the saved filter is back";
    EXPECT_EQ(v->volume.profile.get(), g.ProfilFilter());
}

TEST_F(GrafikLobiTes, RidingScenesSwitchOffOnlyLowPackageVolumesAndNeverBlur) {
    // At level 2 the garage gets bokeh, so the missing blur below is due to the riding scene and
    // not to a low level.
    ZupGrafikLobi::PaksaTingkat = 2;
    muat("SceneGameplayBandung");
    auto volume = [](const char* nama, float prioritas, bool paket) {
        auto* v = GameObject::create(nama)->addComponent<VolumeComponent>();
        v->volume.priority = prioritas;
        v->volume.profile = std::make_shared<VolumeProfile>();
        if (paket) v->volume.profile->paketEfek.emplace();
        return v;
    };
    // Three cases: package with priority 5 is switched off, package with priority 10 stays, and
    // priority 0 without a package stays. Both a low priority and the package are needed.
    VolumeComponent* rendah = volume("Rendah", 5, true);
    VolumeComponent* tinggi = volume("Tinggi", 10, true);
    VolumeComponent* polos = volume("Polos", 0, false);
    GameObject* k = GameObject::create("Main Camera");
    k->setTag("MainCamera");
    k->addComponent<Camera>();
    ZupGrafikLobi& g = jalan();
    EXPECT_TRUE(g.Gameplay());
    EXPECT_FALSE(rendah->enabled());
    EXPECT_TRUE(tinggi->enabled());
    EXPECT_TRUE(polos->enabled());
    EXPECT_EQ(count("[GrafikLobi] Volume scene 'Rendah' (profil Rendah, prioritas 5) DIMATIIN"), 1) << log;
    EXPECT_FALSE(g.ProfilEfek()->depthOfField->active);
    EXPECT_EQ(g.KameraPakai(), k->getComponent<Camera>());
    // The look records what it switched off, and removing it turns those volumes on again.
    destroy(&g.gameObject());
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(rendah->enabled()) << "given back with the scene";
}

TEST_F(GrafikLobiTes, RubberIsKnownByAWordAtTheStartOrAfterANonLetter) {
    const std::pair<const char*, bool> kasus[] = {
        {"ban_depan", true}, {"Ban", true},        {"bank_body", true}, {"velg.TIRE", true}, {"Grip_kiri", true},
        {"karet2", true},    {"turban", false},    {"tyred", true},     {"body", false},     {"motor rubber", true},
        {"xgrip", false},    {"9ban", true}};
    // The word needs no end: "bank_body" and "tyred" count because they begin with one. Only the
    // character before it matters, so "turban" and "xgrip" fail while the digit in "9ban" passes.
    for (const auto& [nama, karet] : kasus) EXPECT_EQ(ZupGrafikLobi::Karet(nama), karet) << nama;
}

TEST_F(GrafikLobiTes, ContactPatchesScaleWithTheWheelHeight) {
    garasi();
    ZupGrafikLobi& g = jalan();
    // Builds a ground hit by hand, so the patch sizes can be tested without physics.
    auto tanah = [](float z, Vector3 normal = Vector3::up()) {
        RaycastHit h;
        h.point = {0, 0, z};
        h.normal = normal;
        return std::optional<RaycastHit>(h);
    };
    // One very low and one very high wheel. Each patch is 2.5 times as long as wide, 0.09 to 0.225
    // and 0.3 to 0.75, but eight times the height gives only about 3.3 times the width, so the
    // size does not grow in step. The third patch bridges the wheels: 2 m apart, 2.6 m long.
    g.SusunKontak({0, 0.1f, 1}, tanah(1), {0, 0.8f, -1}, tanah(-1));
    ASSERT_EQ(g.JumlahKontak(), 3);
    EXPECT_NEAR(g.KontakSekarang()[0].lebar, 0.09f, 1e-5f);
    EXPECT_NEAR(g.KontakSekarang()[0].panjang, 0.225f, 1e-5f);
    EXPECT_NEAR(g.KontakSekarang()[1].lebar, 0.3f, 1e-5f);
    EXPECT_NEAR(g.KontakSekarang()[1].panjang, 0.75f, 1e-5f);
    EXPECT_NEAR(g.KontakSekarang()[2].lebar, 0.6f, 1e-5f);
    EXPECT_NEAR(g.KontakSekarang()[2].panjang, 2.6f, 1e-4f);
    EXPECT_NEAR(g.KontakSekarang()[2].opasitas, 0.32f, 1e-6f);
    // Without ground under the front wheel both its own patch and the bridge are left out, since
    // the bridge needs two hits.
    g.SusunKontak({0, 0.1f, 1}, std::nullopt, {0, 0.8f, -1}, tanah(-1));
    EXPECT_EQ(g.JumlahKontak(), 1) << "one wheel on the ground, no bridge between them";
}

TEST_F(GrafikLobiTes, TheGroundRayFindsFloorsButNotSteepSlopesOrFarGround) {
    garasi();
    ZupGrafikLobi& g = jalan();
    EXPECT_EQ(g.JumlahKontak(), 3) << "both wheels 0.3 m over the floor";
    GameObject* lantai = GameObject::find("Lantai");
    // The top of the floor is now at -2.5, so the collider still exists straight below the wheels
    // but beyond the ray's reach.
    lantai->transform().setPosition({0, -3, 0});
    run(0.2f, 0.05f);
    EXPECT_EQ(g.JumlahKontak(), 0) << "ground 2.5 m below the wheels is out of reach";
    lantai->transform().setPosition({0, -0.5f, 0});
    // Back at its old height, so distance is no longer the reason; the tilt of the surface has to
    // be what rejects it.
    lantai->transform().setRotation(Quaternion::euler(65, 0, 0));
    run(0.2f, 0.05f);
    EXPECT_EQ(g.JumlahKontak(), 0) << "a 65 degree slope";
    lantai->transform().setRotation(Quaternion::euler(0, 0, 0));
    run(0.2f, 0.05f);
    // The patches return by themselves, so a missed ray does not switch them off for good.
    EXPECT_EQ(g.JumlahKontak(), 3);
}

TEST_F(GrafikLobiTes, TheLightRigDimsItsLeftRimAtLevelZeroAndFollowsTheView) {
    pilihan(0, 2);
    garasi();
    ZupGrafikLobi& g = jalan();
    ASSERT_TRUE(g.LampuKunci() && g.LampuTepiKanan() && g.LampuTepiKiri());
    EXPECT_TRUE(g.LampuKunci()->enabled());
    EXPECT_TRUE(g.LampuTepiKanan()->enabled());
    EXPECT_FALSE(g.LampuTepiKiri()->enabled()) << "level 0 has no left rim";
    EXPECT_EQ(g.LampuKunci()->type, LightType::Spot);
    EXPECT_NEAR(g.LampuKunci()->spotAngle, 70, 1e-4f);
    EXPECT_NEAR(g.LampuTepiKanan()->innerSpotAngle, 20, 1e-4f);
    EXPECT_NEAR(g.ArahRig().z, 1, 1e-3f) << "the camera looks along +z at the bike";
    pilihan(1, 2);
    // Changed together with the level: the left rim must come on while the key light goes off,
    // which shows that each light is decided separately.
    g.kuatKunci = 0;
    run(1.1f, 0.05f);
    EXPECT_TRUE(g.LampuTepiKiri()->enabled());
    EXPECT_FALSE(g.LampuKunci()->enabled()) << "a key strength of 0 disables it";
    // Straight above the centre the view gives no direction: the bike's forward does.
    motor->transform().setRotation(Quaternion::euler(0, 90, 0));
    // The point 0.55 m up on the bike is the rig's centre. With the camera exactly above it the
    // horizontal part of the view is zero and cannot be normalised, so another direction is
    // needed.
    kamera->transform().setPosition(motor->transform().transformPoint({0, 0.55f, 0}) + Vector3{0, 3, 0});
    // A 90 degree turn about y points the bike's forward along +x. The three seconds give the rig
    // time to swing round from +z, and the check allows a wider margin.
    run(3, 0.05f);
    EXPECT_NEAR(g.ArahRig().x, 1, 1e-2f);
}

TEST_F(GrafikLobiTes, TheGlossLayerKeepsTheLargestPartsWithinItsBudget) {
    pilihan(0, 2);
    garasi();
    // Thirty parts from 0.10 to 0.39 m, all shiny. The two 2 m parts after them would head any
    // list by size, so they are absent below only because one is rubber by name and the other has
    // a smoothness of 0.1.
    for (int i = 0; i < 30; ++i) bagian("Bodi" + std::to_string(i), 0.1f + 0.01f * static_cast<float>(i));
    bagian("ban_belakang", 2);
    bagian("Kusam", 2, 1, 0.1f);
    ZupGrafikLobi& g = jalan(2.2f);
    ASSERT_EQ(g.LapisKilap().size(), 24u);
    float terkecil = 1e9f;
    for (const auto& l : g.LapisKilap()) {
        const std::string nama = l.r->gameObject().name();
        EXPECT_NE(nama, "ban_belakang");
        EXPECT_NE(nama, "Kusam") << "a matt part has no shine to add";
        terkecil = std::min(terkecil, l.ukuran);
    }
    // The size kept is the squared diagonal, 3 x side x side for a cube. With 24 of 30 kept, 0.10
    // to 0.15 m drop out; the smallest left is 0.16 m with 0.0768, above the 0.0675 of a 0.15 m
    // cube.
    EXPECT_GT(terkecil, 3 * 0.15f * 0.15f) << "the six smallest parts were dropped";
    EXPECT_LE(g.KilapDigambar(), 24);
    // The garage draws every shiny part from level 1.
    pilihan(1, 2);
    run(3, 0.05f);
    // The budget no longer cuts anything, yet the rubber and the matt part are still left out: 30
    // and not 32.
    EXPECT_EQ(g.LapisKilap().size(), 30u);
    // A mesh swapped under a layer triggers a rebuild instead of a stale draw.
    GameObject::find("Bodi3")->getComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    // Far shorter than the waits above, so the swap must be noticed while drawing and not at a
    // later regular rebuild.
    run(0.1f, 0.05f);
    EXPECT_EQ(g.LapisKilap().size(), 30u);
    // Each layer holds the mesh it was built from. It has to match the filter's present mesh, or
    // the gloss would be drawn in the old shape.
    for (const auto& l : g.LapisKilap()) EXPECT_EQ(l.mesh, l.mf->sharedMesh);
}

}  // namespace
}  // namespace zup::game::test
