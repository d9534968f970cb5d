/*
 * Checks photo mode in two stages: its pure static rules are fed plain numbers, then a scene with
 * ground, sun, two bikes and a show camera runs it frame by frame. The fixture replaces photo
 * mode's game services with lambdas backed by a pose map, so a test decides who rides, which pose
 * a bike has and whether a paddock is owned. Touches and keys go through the input queue and take
 * effect when a frame runs. Photo mode changes global state such as time scale, ambient light and
 * forced lamps, so several tests compare values before opening and after closing.
 */
#include <cmath>
#include <map>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/ride/BikeInputProvider.h"
#include "game/shell/ZupPutarUI.h"
#include "game/world/QalLampuJalan.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

// Pure rules of photo mode, one table per rule.
TEST(FotoAturan, CropProgressAndTiltTexts) {
    // The 9:16 strip of a 1920x1080 screen is 1080 * 9/16 = 607.5 px wide, a fraction of 0.316.
    // Centred on 0.5, that leaves the edges at 0.342 and 0.658.
    const float b = ModeFoto::LebarBingkai(1920, 1080, true);
    EXPECT_NEAR(0.5f - b / 2, 0.342f, 5e-4f);
    EXPECT_NEAR(0.5f + b / 2, 0.658f, 5e-4f);
    EXPECT_FLOAT_EQ(ModeFoto::LebarBingkai(1920, 1080, false), 1);
    EXPECT_FLOAT_EQ(ModeFoto::LebarBingkai(1080, 1920, true), 1) << "portrait screens have no dark sides";
    // A zero width must give the full frame instead of a division by zero.
    EXPECT_FLOAT_EQ(ModeFoto::LebarBingkai(0, 1080, true), 1);
    struct Case {
        float f;
        const char* text;
    };
    // Percentages round half to even: 12.5 becomes 12 while 13.5 becomes 14. Plain rounding up
    // would show 13 for the first.
    for (const Case& c : {Case{0.5f, "MERENDER FOTO HD...  50%"}, Case{0.125f, "MERENDER FOTO HD...  12%"},
                          Case{0.135f, "MERENDER FOTO HD...  14%"}, Case{1, "MERENDER FOTO HD...  100%"}})
        EXPECT_EQ(ModeFoto::TeksProgres(c.f), c.text) << c.f;
    // Tilt text rounds by the same half-to-even rule, so -2.5 shows as -2. The two escaped bytes
    // are the degree sign in UTF-8.
    EXPECT_EQ(ModeFoto::TeksMiring(-2.5f), "MIRING  -2\xC2\xB0");
}

TEST(FotoAturan, TiersReflectionSizesAndLens) {
    struct Tier {
        int paksa, level, mb, want;
    };
    // A paksa of -1 lets level and memory decide, and both must be high enough: level 5 with 3072
    // MB still gets 0, and so does level 1 with 8192 MB. Any other paksa in the table wins over
    // the hardware, with 7 clamped to the top tier 2.
    for (const Tier& t : {Tier{-1, 3, 4096, 1}, Tier{-1, 5, 3072, 0}, Tier{-1, 1, 8192, 0}, Tier{-1, 4, 8192, 2},
                          Tier{-1, 5, 5000, 1}, Tier{1, 0, 0, 1}, Tier{7, 0, 0, 2}})
        EXPECT_EQ(ModeFoto::TingkatDari(t.paksa, t.level, t.mb), t.want) << t.paksa << " " << t.level << " " << t.mb;
    struct Size {
        int w, h;
        bool bayangan;
        float ew, eh;
    };
    // Without bayangan the reflection is a quarter of the screen, with it a half. Each side has
    // its own floor: 800x480 would give 200x120 and is raised to 256x144, which also shows that
    // the screen's aspect is not kept there.
    for (const Size& s : {Size{1280, 720, false, 320, 180}, Size{800, 480, false, 256, 144},
                          Size{1280, 720, true, 640, 360}, Size{2560, 1440, false, 640, 360}}) {
        const Vector2 got = ModeFoto::UkuranPantul(s.w, s.h, s.bayangan);
        EXPECT_EQ(got.x, s.ew) << s.w << "x" << s.h;
        EXPECT_EQ(got.y, s.eh) << s.w << "x" << s.h;
    }
    // These values fit 12 / tan(fov / 2), limited to 20..300. At 60 degrees that is 12 / 0.577 =
    // 20.78; at 4 degrees it would be about 344 and at 120 degrees about 6.9, so both hit a limit.
    EXPECT_NEAR(ModeFoto::FokalBokeh(60), 20.78f, 0.01f);
    EXPECT_FLOAT_EQ(ModeFoto::FokalBokeh(4), 300);
    EXPECT_FLOAT_EQ(ModeFoto::FokalBokeh(120), 20);
}

TEST(FotoAturan, ShineRaiseGateAndRubberNames) {
    ModeFoto m;
    // Both results fit a gain of 1.2 that stops at 0.7: 0.1 becomes 0.12, while 0.6 would reach
    // 0.72 and is held.
    EXPECT_NEAR(m.Kilap(0.6f), 0.7f, 1e-6f);
    EXPECT_NEAR(m.Kilap(0.1f), 0.12f, 1e-6f);
    EXPECT_FLOAT_EQ(ModeFoto::GerbangKilap(0.2f), 0);
    EXPECT_FLOAT_EQ(ModeFoto::GerbangKilap(0.7f), 1);
    EXPECT_NEAR(ModeFoto::GerbangKilap(0.7f, 0.9f), 0.15f, 1e-6f) << "metal damps the gloss";
    struct Name {
        const char* name;
        bool karet;
    };
    // Matching ignores case and needs more than a substring: "Ubannya" contains "ban" and must
    // still count as no rubber, or a painted part would be left matt.
    for (const Name& n : {Name{"Ban_Depan", true}, Name{"SpionGrip", false}, Name{"body_tire", true},
                          Name{"KARET_SETANG", true}, Name{"Ubannya", false}, Name{"Tangki", false},
                          Name{"Rubber", true}})
        EXPECT_EQ(ModeFoto::CocokKaret(n.name), n.karet) << n.name;
}

TEST(FotoAturan, MirrorAndCameraPlane) {
    // The plane is given as normal and offset, so (0, 1, 0, -2) is the level y = 2. A point at y =
    // 5 lies 3 above it and lands 3 below, at -1.
    const Matrix4x4 M = ModeFoto::MatriksCermin(Vector4{0, 1, 0, -2});
    const Vector3 p = M.multiplyPoint(Vector3{1, 5, 2});
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, -1, 1e-5f);
    EXPECT_NEAR(p.z, 2, 1e-5f);
    // The view matrix lowers the world by 1, so the plane point at y = 3 arrives at y = 2. The
    // offset is minus normal times point, hence -2.
    const Vector4 q = ModeFoto::BidangKamera(Matrix4x4::translate(Vector3{0, -1, 0}), Vector3{0, 3, 0}, Vector3::up());
    EXPECT_NEAR(q.y, 1, 1e-5f);
    EXPECT_NEAR(q.w, -2, 1e-5f) << "the plane moves with the camera";
    // The oblique near plane puts a point on the plane at the near depth (-1 in clip z/w).
    CameraData c;
    // The projection needs an aspect ratio, so the screen size comes before the matrix is asked
    // for.
    c.setScreenSize(1280, 720);
    const Vector4 plane{0, 0, -1, -5};  // z = -5 in view space, facing away from the camera
    const Matrix4x4 P = c.calculateObliqueMatrix(plane);
    // Any point with z = -5 satisfies the plane equation, since 5 - 5 = 0. An off-axis one is
    // taken so that the x and y terms of the matrix are tested too.
    const Vector4 clip = P * Vector4{0.3f, -0.2f, -5, 1};
    EXPECT_NEAR(clip.z / clip.w, -1, 1e-3f);
}

// Photo mode on the show camera of a small scene.
class FotoTest : public CameraTest {
protected:
    // Builds the scene, installs the service lambdas and then enters cinematic mode, leaving photo
    // mode itself closed. Tests open it with FotoHD, or call single steps such as TerapinKinclong
    // directly.
    void SetUp() override {
        CameraTest::SetUp();
        Resources::setContentRoot(ZUP_CONTENT_DIR);  // the halo material of the contact shadows
        Input::shared().setScreen(1920, 1080, 160);
        UiScreen::setSize(1920, 1080, 160);
        GameObject* tanah = GameObject::create("Tanah");
        // The box is 1 m thick and centred at -0.5, so its top is exactly y = 0. Wheel heights and
        // the wet floor's height are measured against that.
        tanah->transform().setPosition({0, -0.5f, 0});
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
        matahari = GameObject::create("Matahari")->addComponent<Light>();
        matahari->type = LightType::Directional;
        // Deliberately differs from the 1.0 that the day mood sets, so a test can tell restored
        // scene light from mood light.
        matahari->intensity = 1.3f;
        matahari->transform().setRotation(Quaternion::euler(40, 10, 0));
        motor = bikeWithWheels("Motor", 0);
        kedua = bikeWithWheels("Kedua", 4);
        GameObject* go = GameObject::create("KameraSinema");
        go->transform().setPositionAndRotation({0, 1.5f, -5}, Quaternion::euler(10, 0, 0));
        go->addComponent<Camera>()->fieldOfView = 24;
        sinema = go->addComponent<CinematicCam>();
        foto = go->addComponent<ModeFoto>();
        sinema->uiControlsContainer = GameObject::create("Panel");
        // Brings the freshly placed ground collider into physics at once, so that ground queries
        // find it where it now stands.
        Physics::syncTransforms();
        pose.clear();
        ModeFoto::Layanan& l = ModeFoto::layanan();
        // The services are shared by all instances, so they start from a blank set before the
        // lambdas go in.
        l = ModeFoto::Layanan{};
        l.hub = [](Transform& t) { return &t.root().gameObject(); };
        // Looks with count first because operator[] would insert an entry. Tests check
        // pose.empty() to prove that no bike was posed, and a mere query must not break that.
        l.pose = [this](GameObject& g) { return pose.count(&g) ? pose[&g] : -1; };
        l.punyaPaddock = [](GameObject&) { return false; };
        // Only the first bike counts as ridden. The second stays free to be posed.
        l.dinaiki = [this](GameObject& g) { return &g == &motor->gameObject(); };
        // A centre stand lifts the rear wheel 15 cm.
        l.toggle = [this](GameObject& g, int p) {
            // The map records each accepted pose change, so it doubles as the proof that toggle
            // was called. Pose 1 also raises the rear wheel, which the contact shadow test relies
            // on.
            pose[&g] = p;
            if (auto* c = g.getComponent<RodalajuBikeController>()) c->bikeReferences.RearWheel->setPosition(
                c->bikeReferences.RearWheel->position() + Vector3{0, p == 1 ? 0.15f : 0.0f, 0});
        };
        l.motorDinaikin = [this] { return &motor->gameObject(); };
        frames(2);
        // The target is set before the mode is toggled, so the show camera has a subject from its
        // first frame.
        sinema->targetMotor = &motor->transform();
        sinema->ToggleCinematicMode();
        frames(1);
    }
    void TearDown() override {
        // The lambdas capture this fixture, so they must be dropped before it is destroyed.
        ModeFoto::layanan() = ModeFoto::Layanan{};
        CameraTest::TearDown();
    }
    // Makes a bike with bare wheel transforms 0.3 m above the ground and 1.3 m apart along z. The
    // bike is moved to x first, because children placed earlier would be shifted along with it.
    RodalajuBikeController* bikeWithWheels(const std::string& name, float x) {
        RodalajuBikeController* c = bike(name);
        c->transform().setPosition({x, 0, 0});
        GameObject* d = GameObject::create("RodaDepan", &c->transform());
        d->transform().setPosition({x, 0.3f, 0.65f});
        GameObject* b = GameObject::create("RodaBelakang", &c->transform());
        b->transform().setPosition({x, 0.3f, -0.65f});
        c->bikeReferences.FrontWheel = &d->transform();
        c->bikeReferences.RearWheel = &b->transform();
        return c;
    }
    // Queues the event only; a test must run a frame before photo mode can see it.
    void touch(int id, Vector2 at, bool down) {
        Input::shared().queue().push(down ? InputEvent::touchDown(id, at) : InputEvent::touchUp(id, at));
    }
    void move(int id, Vector2 at) { Input::shared().queue().push(InputEvent::touchMove(id, at)); }
    // Returns the sizes of the patches in use, in order: front wheel, rear wheel, then the body.
    // Dead and hidden entries are skipped, so the count of the result tells how many shadows are
    // showing.
    std::vector<Vector2> patchSizes() const {
        std::vector<Vector2> out;
        for (const auto& r : foto->bercak())
            if (const GameObject* g = r.get(); g && g->activeSelf())
                out.push_back(Vector2(g->transform().localScale().x, g->transform().localScale().y));
        return out;
    }
    Light* matahari = nullptr;
    RodalajuBikeController *motor = nullptr, *kedua = nullptr;
    CinematicCam* sinema = nullptr;
    ModeFoto* foto = nullptr;
    std::map<GameObject*, int> pose;
};

TEST_F(FotoTest, OpeningHoldsTheRideAndClosingGivesEverythingBack) {
    const Vector3 pos = sinema->transform().position();
    const float ambien = RenderSystem::environment().ambientLight.r;
    foto->FotoHD();
    ASSERT_TRUE(foto->FotoBuka());
    EXPECT_EQ(Time::timeScale(), 0) << "offline, the ridden bike's game pauses";
    EXPECT_TRUE(sinema->fotoBeku);
    // If the second call saved the state again, it would record the paused clock as the one to
    // give back, and closing would leave the game at scale 0.
    foto->FotoHD();  // a second open changes nothing
    foto->PilihSuasana(3);
    foto->GantiEfek(3);
    EXPECT_TRUE(RenderSystem::environment().fog);
    seconds(0.3f);
    foto->TutupFoto();
    EXPECT_FALSE(foto->FotoBuka());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(sinema->fotoBeku);
    EXPECT_FALSE(RenderSystem::environment().fog);
    EXPECT_FLOAT_EQ(RenderSystem::environment().ambientLight.r, ambien);
    EXPECT_FLOAT_EQ(matahari->intensity, 1.3f);
    // Night forces the street lamps to level 2. Closing has to take that back as well as the light
    // values.
    EXPECT_EQ(QalLampuJalan::LevelPaksa(), 0);
    EXPECT_EQ(foto->kanvas(), nullptr);
    EXPECT_LT(Vector3::distance(sinema->transform().position(), pos), 1e-4f);
}

TEST_F(FotoTest, OnlineTheBikeIsBrakedAndTimeRunsOn) {
    // The flag is static and outlives this test, so it is cleared at the end; otherwise later
    // tests would open in online mode and never pause.
    ModeFoto::tesMabar = true;
    foto->FotoHD();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(BikeInputProvider::RemFoto);
    foto->TutupFoto();
    EXPECT_FALSE(BikeInputProvider::RemFoto);
    ModeFoto::tesMabar = false;
}

TEST_F(FotoTest, AFullWidthDragTurnsAHundredFortyDegreesAndAPinchZooms) {
    foto->FotoHD();
    const float yaw0 = foto->rkYaw;
    touch(0, {0, 500}, true);
    frames(1);
    // Four moves of 480 px add up to the full 1920 px. At 140 degrees per screen width each one is
    // worth 35 degrees.
    for (int i = 1; i <= 4; ++i) {
        move(0, {480.0f * i, 500});
        frames(1);
    }
    touch(0, {1920, 500}, false);
    // The view may still be gliding when the finger lifts, so the yaw is read after it has
    // settled.
    seconds(1);
    EXPECT_NEAR(foto->rkYaw - yaw0, 140, 0.01f);

    foto->rkJarak = 10;
    touch(0, {860, 600}, true);
    touch(1, {1060, 600}, true);
    // Both fingers rest first, which gives the pinch a starting distance of 200 px before they
    // spread to 400.
    frames(2);
    move(0, {760, 600});
    move(1, {1160, 600});
    frames(1);
    touch(0, {760, 600}, false);
    touch(1, {1160, 600}, false);
    seconds(1);
    // Doubling the finger distance does not simply halve the camera distance: 0.555 fits 0.5 to
    // the power 0.85, a slightly softened zoom.
    EXPECT_NEAR(foto->rkJarak / 10, 0.555f, 0.001f);
}

TEST_F(FotoTest, NightThenDayLeavesExactlyTheDayValues) {
    foto->FotoHD();
    foto->PilihSuasana(3);
    EXPECT_FLOAT_EQ(matahari->intensity, 0.08f);
    EXPECT_EQ(QalLampuJalan::LevelPaksa(), 2);
    // Moods set absolute values. Were day computed from what is in the scene, it would start from
    // the night's 0.08 and stay dark.
    foto->PilihSuasana(1);
    EXPECT_FLOAT_EQ(matahari->intensity, 1.0f);
    EXPECT_FLOAT_EQ(matahari->color.g, 0.96f);
    EXPECT_FLOAT_EQ(matahari->color.b, 0.84f);
    const Color a = RenderSystem::environment().ambientLight;
    EXPECT_FLOAT_EQ(a.r, 0.7f);
    EXPECT_FLOAT_EQ(a.g, 0.75f);
    EXPECT_FLOAT_EQ(a.b, 0.8f);
    EXPECT_EQ(QalLampuJalan::LevelPaksa(), 0);
    EXPECT_TRUE(foto->lampuMalam().empty()) << "photo mode builds no night lamps";
}

TEST_F(FotoTest, StudioAtNightDimsTheSceneAndLightsAtThreeQuarters) {
    foto->FotoHD();
    foto->PilihSuasana(3);
    const Color malam = RenderSystem::environment().ambientLight;
    foto->GantiStudio();
    // Stops the test here when the lamps are not there, as the first one is taken by index below.
    ASSERT_EQ(foto->lampuStudio().size(), 3u);
    // The studio scales the mood's light instead of replacing it: the sun falls from 0.08 to
    // 0.048, the ambient to 70 percent of its night value.
    EXPECT_NEAR(matahari->intensity, 0.08f * 0.6f, 1e-6f);
    EXPECT_NEAR(RenderSystem::environment().ambientLight.r, malam.r * 0.7f, 1e-6f);
    const Light* utama = foto->lampuStudio()[0].get();
    const float d = Vector3::distance(utama->transform().position(), foto->PusatSepeda());
    // Multiplying by the squared distance cancels the inverse-square falloff, so the bike receives
    // 1.7 * 0.75 = 1.275 wherever the lamp stands. At 2 m the lamp itself would need 5.1.
    EXPECT_NEAR(utama->intensity, 1.7f * 0.75f * d * d, 1e-3f);
    EXPECT_TRUE(foto->fotoBasah) << "the studio look wets the floor";
    foto->GantiStudio();
    EXPECT_TRUE(foto->lampuStudio().empty());
    EXPECT_FALSE(foto->fotoBasah);
    // Leaving the studio returns to the night mood, not to the scene's own 1.3.
    EXPECT_FLOAT_EQ(matahari->intensity, 0.08f);
}

TEST_F(FotoTest, ContactShadowsUnderThirtyCentimetreWheels) {
    foto->BikinBayanganKontak();
    const std::vector<Vector2> s = patchSizes();
    ASSERT_EQ(s.size(), 3u);
    // A wheel patch is 0.18 wide and 1.5 times the wheel's height long: 1.5 * 0.3 = 0.45. The body
    // patch is 0.6 wide and spans the 1.3 m wheelbase plus 0.6.
    EXPECT_NEAR(s[0].x, 0.18f, 1e-3f);
    EXPECT_NEAR(s[0].y, 0.45f, 1e-3f);
    EXPECT_NEAR(s[1].x, 0.18f, 1e-3f);
    EXPECT_NEAR(s[2].x, 0.6f, 1e-6f);
    EXPECT_NEAR(s[2].y, 1.3f + 0.6f, 1e-3f);
    motor->bikeReferences.FrontWheel->setPosition({0, 0.6f, 0.65f});
    foto->BikinBayanganKontak();
    // The height is capped at 0.5 before the factor, so the patch is 0.75 long; uncapped it would
    // be 0.9.
    EXPECT_NEAR(patchSizes()[0].y, 1.5f * 0.5f, 1e-6f) << "a wheel 0.6 m up still counts as 0.5";
}

TEST_F(FotoTest, PaintShineSparesRubberAndComesOffTwiceHarmlessly) {
    auto mesh = MeshPrimitives::create(PrimitiveType::Cube);
    // Gives each part its own material, so that a change to the shiny part cannot reach the tyre
    // through a shared one.
    auto part = [&](const std::string& name, float smooth) {
        GameObject* g = GameObject::create(name, &motor->transform());
        g->addComponent<MeshFilter>()->sharedMesh = mesh;
        auto m = std::make_shared<Material>("Lit");
        m->setName(name + "Cat");
        m->setFloat("_Smoothness", smooth);
        MeshRenderer* r = g->addComponent<MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    };
    MeshRenderer* spion = part("SpionGrip", 0.6f);
    MeshRenderer* ban = part("Ban_Depan", 0.6f);
    // Keeps the material pointer itself, because the restore is checked by identity and an equal
    // copy would not pass.
    const auto asli = spion->sharedMaterial();
    foto->TerapinKinclong();
    EXPECT_NEAR(spion->sharedMaterial()->getFloat("_Smoothness"), 0.7f, 1e-6f);
    // The suffix shows that the renderer got a separate material, which leaves the shared one
    // untouched for other users.
    EXPECT_EQ(spion->sharedMaterial()->name(), "SpionGripCat (kinclong)");
    EXPECT_NEAR(ban->sharedMaterial()->getFloat("_Smoothness"), 0.6f, 1e-6f) << "tyres stay matt";
    EXPECT_EQ(foto->jumlahLapis(), 1u) << "a gloss overlay on the shiny part only";
    foto->TerapinKinclong();
    EXPECT_EQ(foto->jumlahPoles(), 1u) << "a second apply does not stack";
    foto->BalikinKinclong();
    // The second removal finds nothing to put back and must leave the restored material as it is.
    foto->BalikinKinclong();
    EXPECT_EQ(spion->sharedMaterial(), asli);
    EXPECT_EQ(foto->jumlahLapis(), 0u);
    // A smoothness held in the renderer's block is raised there and put back.
    MaterialPropertyBlock blok;
    blok.setFloat("_Smoothness", 0.1f);
    spion->setPropertyBlock(blok);
    foto->TerapinKinclong();
    // getPropertyBlock fills the local block, so it has to be called again after each change to
    // see what the renderer holds now.
    spion->getPropertyBlock(blok);
    EXPECT_NEAR(blok.getFloat("_Smoothness"), 0.12f, 1e-6f);
    EXPECT_EQ(foto->jumlahLapis(), 0u) << "a dull block gets no gloss overlay";
    foto->BalikinKinclong();
    spion->getPropertyBlock(blok);
    EXPECT_NEAR(blok.getFloat("_Smoothness"), 0.1f, 1e-6f);
}

TEST_F(FotoTest, WetFloorFollowsTheGroundAndSaysOnceWhyItIsMissing) {
    std::vector<std::string> warnings;
    // Counts just the wet floor's message, so other warnings cannot disturb the totals checked
    // below.
    const int sink = Log::addSink([&](const LogLine& l) {
        if (l.text.find("[LantaiBasah] ga dipasang") != std::string::npos) warnings.push_back(l.text);
    });
    foto->FotoHD();
    foto->GantiEfek(1);
    ASSERT_NE(foto->lantaiBasah(), nullptr);
    ASSERT_NE(foto->rtPantul(), nullptr);
    EXPECT_EQ(foto->rtPantul()->width(), 960) << "the open panel renders its reflection at half size";
    EXPECT_EQ(foto->rtPantul()->height(), 540);
    // The floor floats 1 cm above the ground's top at y = 0, which keeps the two surfaces from
    // flickering through each other.
    EXPECT_NEAR(foto->lantaiBasah()->transform().position().y, 0.01f, 1e-4f);
    // Framing the shot moves the mirror with the camera, below the ground.
    touch(0, {0, 500}, true);
    frames(1);
    // A 600 px drag turns the view by 600 / 1920 * 140 = 43.75 degrees, enough to move the camera
    // well past the half metre asked for below.
    move(0, {600, 500});
    frames(1);
    touch(0, {600, 500}, false);
    seconds(0.5f);
    const Vector3 c = sinema->transform().position();
    const Vector3 m = foto->kamPantul()->transform().position();
    EXPECT_GT(Vector3::distance(c, Vector3{0, 1.5f, -5}), 0.5f) << "the drag moved the camera";
    EXPECT_NEAR(m.x, c.x, 1e-3f);
    EXPECT_NEAR(m.z, c.z, 1e-3f);
    // The mirror plane is the ground, not the raised floor: mirroring at 0.01 would give 0.02 -
    // c.y, outside this tolerance.
    EXPECT_NEAR(m.y, -c.y, 2e-3f);
    // Flown over a gap: the floor goes, one warning, and it comes back silently.
    sinema->targetMotor.reset();
    // The ground reaches 100 m from the centre on x and z, so at 500 there is nothing below the
    // camera.
    sinema->transform().setPosition({500, 5, 500});
    foto->TerapinBasah();
    foto->TerapinBasah();
    EXPECT_EQ(foto->lantaiBasah(), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    sinema->transform().setPosition({0, 1.5f, -5});
    foto->TerapinBasah();
    EXPECT_NE(foto->lantaiBasah(), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    // The sink refers to the local warnings vector, so it is taken out before that vector goes
    // away.
    Log::removeSink(sink);
}

TEST_F(FotoTest, APoseChangeDuringAPausedRideIsFollowedAfterEightTenthsOfASecond) {
    // The ridden bike pauses the game; the unridden second bike is the one posed.
    foto->hdMau = true;  // the contact shadows live in photo mode only with the HD look
    sinema->targetMotor = &kedua->transform();
    foto->FotoHD();
    // The pause depends on who is ridden, not on what the camera looks at: the target is the
    // second bike, yet the clock stops for the first.
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_EQ(foto->BikePose(), &kedua->gameObject());
    ASSERT_EQ(patchSizes().size(), 3u);
    EXPECT_NEAR(patchSizes()[1].y, 0.45f, 1e-3f);
    foto->PilihPose(1);
    EXPECT_EQ(pose[&kedua->gameObject()], 1);
    // Game time stands still here, so the 0.8 s wait has to be counted in unscaled time or the
    // patches would never follow.
    seconds(1);
    // The rear wheel stands 15 cm higher now: its patch grows with it.
    EXPECT_NEAR(patchSizes()[1].y, 1.5f * 0.45f, 1e-3f);
    foto->PilihPose(1);  // the current pose: nothing
    EXPECT_EQ(pose[&kedua->gameObject()], 1);
}

TEST_F(FotoTest, TheRiddenBikeAndAnotherPlayersBikeCannotBePosed) {
    foto->FotoHD();
    EXPECT_EQ(foto->BikePose(), nullptr) << "the player rides it";
    foto->PilihPose(2);
    EXPECT_TRUE(pose.empty());
    foto->TutupFoto();
    sinema->targetMotor = &kedua->transform();
    foto->FotoHD();
    // Pose 2 is refused because punyaPaddock answers false. Pose 1 goes through for the same bike
    // in the pose change test, so the paddock is not asked for every pose.
    foto->PilihPose(2);
    EXPECT_EQ(sinema->labelTerakhir(), "BELUM PUNYA PADDOCK \xC2\xB7 Beli dulu di toko");
    EXPECT_TRUE(pose.empty());
}

TEST_F(FotoTest, ThePanelKeepsItsNamesAndTakesItsPortraitLayout) {
    foto->FotoHD();
    GameObject* kanvas = foto->kanvas();
    ASSERT_NE(kanvas, nullptr);
    EXPECT_EQ(kanvas->name(), "UIFotoHD");
    // The panel is looked up by path, which makes these object names part of its contract:
    // renaming one breaks whoever finds it this way.
    Transform* tutup = kanvas->transform().find("PanelFoto/BtnTutup");
    ASSERT_NE(tutup, nullptr);
    ASSERT_NE(kanvas->transform().find("PanelFoto/BtnJepret/Isi"), nullptr);
    ASSERT_NE(kanvas->transform().find("PanelFoto/Miring/Slider"), nullptr);
    int chips = 0;
    // Each comparison adds 1 or 0, so other children of the bar, such as separators, do not count
    // as chips.
    if (Transform* bar = kanvas->transform().find("PanelFoto/Bar"))
        for (size_t i = 0; i < bar->childCount(); ++i) chips += bar->getChild(i)->gameObject().name() == "Tombol";
    EXPECT_EQ(chips, 8) << "four moods and four effects, no filter chip without the cinema looks";
    ZupPutarUI* putar = ZupPutarUI::Bungkus(kanvas->getComponent<RectTransform>());
    ASSERT_NE(putar, nullptr);
    // Registers the portrait anchors with the rotator; Terapkan then switches between the two
    // layouts, and the landscape anchors must survive the round trip.
    foto->AturPutarFotoV2(*putar);
    putar->Terapkan(true);
    RectTransform* r = tutup->gameObject().getComponent<RectTransform>();
    EXPECT_NEAR(r->anchorMin().x, 0.02f, 1e-6f);
    EXPECT_NEAR(r->anchorMax().y, 0.975f, 1e-6f);
    EXPECT_NEAR(r->anchorMax().x, 0.13f, 1e-6f);
    putar->Terapkan(false);
    EXPECT_NEAR(r->anchorMax().x, 0.055f, 1e-6f) << "landscape anchors come back";
    foto->TutupFoto();
    EXPECT_EQ(foto->kanvas(), nullptr);
}

TEST(FotoAturan, TheWallpaperCropKeepsTheMiddle) {
    auto t = std::make_shared<Texture2D>(160, 90, false);
    // The red value in row 10 encodes the column, so a cropped pixel tells which column it came
    // from.
    for (int x = 0; x < 160; ++x) t->setPixel(x, 10, Color{x / 160.0f, 0, 0, 1});
    const auto c = ZupJepretHD::Potong(t, ModeFoto::AspekWallpaper);
    // 90 * 9/16 = 50.6 rounds to 51 columns. The spare 109 split in half give 54.5, so the strip
    // starts at column 54.
    ASSERT_EQ(c->width(), 51);
    EXPECT_EQ(c->height(), 90);
    EXPECT_NEAR(c->getPixel(0, 10).r, 54 / 160.0f, 0.01f) << "the left edge of the middle strip";
    EXPECT_EQ(ZupJepretHD::Potong(t, 0), t) << "no crop: the same picture";
}

TEST_F(FotoTest, AShutterWithoutAPictureSaysSoAndKeepsPhotoModeOpen) {
    // No render device here: the renderer delivers nothing.
    foto->FotoHD();
    foto->Jepret();
    // The rendering state is set within the press itself, before any frame runs; that is what lets
    // the second press be ignored.
    EXPECT_TRUE(foto->FotoRender());
    foto->Jepret();  // a second press while rendering starts nothing
    seconds(0.2f);
    EXPECT_FALSE(foto->FotoRender());
    EXPECT_TRUE(foto->FotoBuka());
    EXPECT_EQ(sinema->labelTerakhir(), "GAGAL RENDER \xC2\xB7 Coba jepret lagi ya");
    Transform* panel = foto->kanvas()->transform().find("PanelFoto");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the panel comes back";
}

TEST_F(FotoTest, RainComesOnceAsStretchedStreaksAndGoes) {
    foto->FotoHD();
    foto->GantiEfek(2);
    ParticleSystem* hujan = foto->hujan();
    ASSERT_NE(hujan, nullptr);
    EXPECT_EQ(hujan->gameObject().name(), "HujanFoto");
    EXPECT_EQ(hujan->renderer.renderMode, ParticleRenderMode::Stretch);
    // No frame has run since the effect was switched on, so these particles can come only from
    // prewarming.
    EXPECT_GT(hujan->particleCount(), 1000) << "prewarmed: already raining";
    foto->TerapinHujan();
    EXPECT_EQ(foto->hujan(), hujan) << "a second apply keeps the one rain";
    // GantiEfek toggles: the same number that brought the rain removes it, whereas TerapinHujan
    // merely makes sure that it is there.
    foto->GantiEfek(2);
    EXPECT_EQ(foto->hujan(), nullptr);
}

TEST_F(FotoTest, TheTestHookDrivesThePanelAndTheBackKeyUndoesTheHiding) {
    // rfind with position 0 matches at the start alone, so this is a prefix test and the text may
    // go on after the lens value.
    EXPECT_EQ(foto->TesFoto(0).rfind("buka=1 render=0 umpet=0 916=0 garis=0 miring=0.0 lensa=24.0", 0), 0u);
    EXPECT_NE(foto->TesFoto(3).find("miring=15.0 lensa=30.0"), std::string::npos);
    EXPECT_EQ(sinema->selfCam()->fieldOfView, 30);
    foto->TesFoto(1);
    foto->TesFoto(2);
    EXPECT_EQ(PreferenceStore::shared().getInt(ModeFoto::KUNCI_916, 0), 1);
    EXPECT_EQ(PreferenceStore::shared().getInt(ModeFoto::KUNCI_GRID, 0), 1);
    EXPECT_NE(foto->TesFoto(6).find("umpet=1"), std::string::npos);
    // Press and release are sent in separate frames, so the key is seen going down once and is up
    // again for whatever follows.
    Input::shared().queue().push(InputEvent::keyDown(KeyCode::Escape));
    frames(1);
    Input::shared().queue().push(InputEvent::keyUp(KeyCode::Escape));
    frames(1);
    // The -1 reports the state without performing an action, so the report shows what the back key
    // alone did.
    EXPECT_NE(foto->TesFoto(-1).find("umpet=0"), std::string::npos) << "back shows the hidden panel";
    EXPECT_TRUE(foto->FotoBuka()) << "outside the lobby studio back never closes photo mode";
    foto->TesFoto(8);
    // Reopening reads the stored crop and grid and starts level at the entry lens.
    EXPECT_NE(foto->TesFoto(0).find("916=1 garis=1 miring=0.0 lensa=24.0"), std::string::npos);
}

TEST_F(FotoTest, WithTheHdLookWantedTheMoodCarriesBothWays) {
    foto->hdMau = true;
    foto->hdSuasana = 2;
    foto->FotoHD();
    // With hdMau set, opening takes the mood from hdSuasana and closing writes the last choice
    // back, so it carries over to the HD look.
    EXPECT_EQ(foto->suasana, 2);
    foto->PilihSuasana(3);
    foto->TutupFoto();
    EXPECT_EQ(foto->hdSuasana, 3);
    foto->hdMau = false;
    foto->FotoHD();
    EXPECT_EQ(foto->suasana, 0) << "without the HD look a photo starts from the world's own time";
}

}  // namespace zup::game::test
