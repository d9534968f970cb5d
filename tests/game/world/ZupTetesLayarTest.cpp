// Drops on the screen: their strength from the rain, the fade in unscaled time,
// the graphics choice and the cinematic rain style, where they install, the
// screen-up direction, and the pass bending a real camera's picture.
#include <cmath>
#include <optional>

#include "WorldFixture.h"
#include "game/world/WeatherManager.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/core/Time.h"
#include "platform/render/CameraData.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game::test {
namespace {

// The hooks and the time scale are static and outlast a test, so they are cleared on both sides of
// it or put back at the end. Most tests go through layarHujan, which loads a fresh riding scene,
// so one case's effect and weather do not reach the next.
class Tetes : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ZupTetesLayar::PilihanGrafik = nullptr;
        ZupTetesLayar::CariSinema = nullptr;
        // Boot subscribes to scene loads, so it has to run before the first muat or nothing would
        // be installed.
        ZupTetesLayar::Boot();
    }
    void TearDown() override {
        // Cleared before the base class tears down: a hook set by a test may refer to that test's
        // local data, which is gone by now.
        ZupTetesLayar::PilihanGrafik = nullptr;
        ZupTetesLayar::CariSinema = nullptr;
        // The pause test leaves the time scale at 0, which would freeze scaled time for whatever
        // runs next.
        Time::setTimeScale(1);
        WorldTest::TearDown();
    }
    static void muat(const std::string& nama, LoadSceneMode mode = LoadSceneMode::Single) {
        // The scene is registered with an empty builder, once per name. What matters to the effect
        // is the name and the load mode.
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
        SceneManager::loadScene(nama, mode);
        FrameLoop::runFrames(1, 0.02f);
    }
    static std::vector<ZupTetesLayar*> semua() { return findObjectsOfType<ZupTetesLayar>(true); }
    /// A riding scene with the drops installed and a weather at that intensity (instant).
    ZupTetesLayar* layarHujan(float intensitas) {
        muat("SCENEGAMEPLAY");
        WeatherManager* w = cuaca();
        w->SetIntensitas(intensitas, true);
        const auto t = semua();
        // Null stands for no effect as well as for more than one, so the callers' null check also
        // catches a double install.
        return t.size() == 1 ? t[0] : nullptr;
    }
};

TEST_F(Tetes, TheStrengthFollowsTheRainAboveADrizzleThreshold) {
    // The strength is (rain - 0.08) / 0.62, held between 0 and 1. Rain 0.35 gives 0.27 / 0.62 =
    // 0.4355, 0.7 gives exactly 1, and 0.08 or less gives 0.
    const std::pair<float, float> kasus[] = {{0.35f, 0.4355f}, {0.7f, 1}, {1, 1}, {0.08f, 0}, {0.05f, 0}, {0, 0}};
    for (auto [hujan, kuat] : kasus) {
        SCOPED_TRACE(hujan);
        ZupTetesLayar* t = layarHujan(hujan);
        ASSERT_NE(t, nullptr);
        FrameLoop::runFrames(200, 0.02f);  // 4 s: past the fade
        EXPECT_NEAR(t->Kuat(), kuat, 2e-3f);
        ASSERT_NE(t->MatBias(), nullptr) << "our device runs the refraction pass";
        // The shader gets 0.9 of the strength, so rain at 0.35 arrives there as about 0.392.
        EXPECT_NEAR(t->MatBias()->getFloat("_Kuat"), 0.9f * kuat, 2e-3f);
        EXPECT_TRUE(t->MatBias()->isKeywordEnabled("NORMAL_BAGUS")) << "no graphics choice: the detailed drops";
    }
    EXPECT_FALSE(ada("[TetesLayar]")) << log;
}

TEST_F(Tetes, DropsFadeInAndOutOverTwoAndAHalfSecondsEvenWhilePaused) {
    ZupTetesLayar* t = layarHujan(1);
    ASSERT_NE(t, nullptr);
    // A fade driven by scaled time would now stand still at 0 and fail the checks below.
    Time::setTimeScale(0);
    FrameLoop::runFrames(61, 0.02f);  // 1.22 s
    // The full fade takes 2.5 s, so strength moves by 0.4 a second: 1.22 s gives 0.488.
    EXPECT_NEAR(t->Kuat(), 0.488f, 0.02f);
    FrameLoop::runFrames(66, 0.02f);  // 2.54 s
    EXPECT_FLOAT_EQ(t->Kuat(), 1);
    WeatherManager::Instance->SetIntensitas(0, true);
    // 120 frames are 2.4 s, which leaves 1 - 0.96 = 0.04. Six more frames bring the fade to 2.52 s
    // and the strength to exactly 0.
    FrameLoop::runFrames(120, 0.02f);
    EXPECT_GT(t->Kuat(), 0.02f);
    FrameLoop::runFrames(6, 0.02f);
    EXPECT_FLOAT_EQ(t->Kuat(), 0);
}

TEST_F(Tetes, ALowGraphicsChoiceRemovesTheDropsWithinASecond) {
    struct Kasus {
        int dasar, efek;
        bool boleh;
        bool bagus;
    };
    // A 0 in either setting switches the drops off: the first case has it in dasar, the second in
    // efek. 1/1 allows drops without the detailed normals, 3/2 allows them with.
    for (const Kasus k : {Kasus{0, 1, false, false}, Kasus{2, 0, false, false}, Kasus{1, 1, true, false},
                          Kasus{3, 2, true, true}}) {
        SCOPED_TRACE(std::to_string(k.dasar) + "/" + std::to_string(k.efek));
        // The previous case's choice must go first, or these drops might not reach full strength.
        // The 150 frames below are 3 s, past the 2.5 s fade.
        ZupTetesLayar::PilihanGrafik = nullptr;
        ZupTetesLayar* t = layarHujan(1);
        ASSERT_NE(t, nullptr);
        FrameLoop::runFrames(150, 0.02f);
        ASSERT_FLOAT_EQ(t->Kuat(), 1);
        // Set while the effect is already running, so the test shows that the choice is read again
        // and not just at start-up.
        ZupTetesLayar::PilihanGrafik = [k] { return std::optional<ZupTetesLayar::Pilihan>({k.dasar, k.efek}); };
        FrameLoop::runFrames(50, 0.02f);  // the choice is read within this second
        EXPECT_EQ(t->Boleh(), k.boleh);
        EXPECT_EQ(t->Tier(), k.dasar);
        EXPECT_EQ(t->MatBias()->isKeywordEnabled("NORMAL_BAGUS"), k.bagus);
        // 2.6 s is longer than a whole fade, so the drops are gone even if the choice was picked
        // up at the very end of the second before.
        FrameLoop::runFrames(130, 0.02f);
        EXPECT_FLOAT_EQ(t->Kuat(), k.boleh ? 1.0f : 0.0f);
    }
}

TEST_F(Tetes, TheFirstCinematicLookWithItsEffectOnDecidesTheRain) {
    struct Kasus {
        float hujan;
        std::vector<ZupTetesLayar::Sinema> sinema;
        float kuat;
    };
    // An entry's second flag makes it the one that decides, and its third asks for rain. Asking
    // lifts the rain to at least 0.6, so dry weather gives 0.52 / 0.62 = 0.839, while weather at
    // 0.85 keeps its own full strength. A deciding entry that does not ask gives 0 even in full
    // rain.
    const Kasus kasus[] = {
        {0, {{true, true, true}}, (0.6f - 0.08f) / 0.62f},
        {0.85f, {{true, true, true}}, 1},
        {1, {{true, true, false}}, 0},
        {1, {{true, false, false}, {false, true, false}, {true, true, true}}, 0},  // the first with its look on
        {0.35f, {{true, false, true}}, 0.4355f},                                   // its look off: the weather
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.hujan);
        // The hook refers to the case instead of copying it. The cases live until the test body
        // ends, and TearDown then clears the hook.
        ZupTetesLayar::CariSinema = [&k] { return k.sinema; };
        ZupTetesLayar* t = layarHujan(k.hujan);
        ASSERT_NE(t, nullptr);
        FrameLoop::runFrames(200, 0.02f);
        EXPECT_NEAR(t->Kuat(), k.kuat, 2e-3f);
    }
}

TEST_F(Tetes, OnlyASingleLoadOfARidingSceneInstallsOneEffect) {
    muat("SCENEBARU");
    EXPECT_TRUE(semua().empty());
    muat("InGameMabarBandung", LoadSceneMode::Additive);
    EXPECT_TRUE(semua().empty()) << "an additive load";
    muat("SceneGameplaySirkuit");
    ASSERT_EQ(semua().size(), 1u);
    EXPECT_EQ(semua()[0]->gameObject().name(), "ZupTetesLayar (otomatis)");
    // The effect belongs to the loaded scene, not to a lasting one, which is why it disappears
    // when another scene replaces it.
    EXPECT_EQ(semua()[0]->gameObject().scene().name(), "SceneGameplaySirkuit");
    // The reload destroys the old scene's effect and installs a new one, so the count stays at
    // one.
    muat("SceneGameplaySirkuit");
    EXPECT_EQ(semua().size(), 1u) << "the same scene again";
    ZupTetesLayar::Awal();
    EXPECT_EQ(semua().size(), 1u) << "the start-up call for a scene that has one";
    ZupTetesLayar::Boot();  // a second subscription replaces the first
    muat("InGameMabar");
    EXPECT_EQ(semua().size(), 1u);
    muat("SCENEBARU");
    EXPECT_TRUE(semua().empty()) << "gone with its scene";
}

TEST_F(Tetes, WithoutWeatherThereAreNoDrops) {
    // cuaca() is not called here, so the effect is installed but finds no weather. 200 frames are
    // 4 s, long enough for a fade to show if there were one.
    muat("SCENEGAMEPLAY");
    ASSERT_EQ(semua().size(), 1u);
    FrameLoop::runFrames(200, 0.02f);
    EXPECT_FLOAT_EQ(semua()[0]->Kuat(), 0);
}

TEST(TetesArah, ScreenUpIsWorldUpAsTheCameraSeesItAndLookingStraightDownKeepsTheLast) {
    // ArahAtas reads this and writes it back, so the checks depend on their order: each "kept"
    // result is the one the tilted camera left.
    Vector2 terakhir{0, 1};
    // World up seen by a camera rolled 30 degrees is (sin 30, cos 30) = (0.5, 0.866) on the
    // screen.
    Quaternion miring = Quaternion::euler(0, 0, 30);
    Vector4 a = ZupTetesLayar::ArahAtas(&miring, terakhir);
    EXPECT_NEAR(a.x, 0.5f, 1e-4f);
    EXPECT_NEAR(a.y, 0.866f, 1e-3f);
    EXPECT_FLOAT_EQ(a.z, 0);
    EXPECT_FLOAT_EQ(a.w, 0);
    // At a pitch of 90 degrees world up runs along the view axis. Its screen part is nearly zero
    // and has no usable direction.
    Quaternion bawah = Quaternion::euler(90, 0, 0);
    a = ZupTetesLayar::ArahAtas(&bawah, terakhir);
    EXPECT_NEAR(a.x, 0.5f, 1e-4f) << "looking down keeps the last direction";
    a = ZupTetesLayar::ArahAtas(nullptr, terakhir);
    EXPECT_NEAR(a.y, 0.866f, 1e-3f) << "no camera keeps it too";
    // A level camera gives a valid direction again, which replaces the kept one.
    Quaternion lurus = Quaternion::identity();
    a = ZupTetesLayar::ArahAtas(&lurus, terakhir);
    EXPECT_NEAR(a.x, 0, 1e-5f);
    EXPECT_NEAR(a.y, 1, 1e-5f);
}

// A photo of the player's view draws the main camera into a texture: the drops stay on it, while
// a tool's own camera drawing into its texture gets none.
TEST_F(Tetes, TheMainCameraDrawingIntoATextureKeepsItsDropsAToolCameraGetsNone) {
    std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(160, 90);
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    ZupTetesLayar* t = layarHujan(1);
    ASSERT_NE(t, nullptr);
    FrameLoop::runFrames(200, 0.02f);  // past the fade
    // The two cameras differ in name and tag alone. Background, target size and position are the
    // same, so a difference between the pictures comes from the drops.
    auto kamera = [](const char* nama, const char* tag) {
        GameObject* go = GameObject::create(nama);
        go->setTag(tag);
        Camera* c = go->addComponent<Camera>();
        c->clearFlags = ClearFlags::SolidColor;
        c->backgroundColor = Color{0.2f, 0.4f, 0.6f, 1};
        c->targetTexture = std::make_shared<RenderTexture>(160, 90, 24);
        return c;
    };
    Camera* utama = kamera("Main Camera", "MainCamera");
    Camera* alat = kamera("Minimap", "Untagged");
    ASSERT_TRUE(RenderSystem::renderNow());
    // Both see the same scene from the same spot (the rain's streaks too): only drops differ.
    const auto a = *device->readPixels32(utama->targetTexture.get());
    const auto b = *device->readPixels32(alat->targetTexture.get());
    int beda = 0;
    // A pixel counts once its three channel differences add up to more than 12, so small rounding
    // noise is left out. With 14400 pixels, more than 144 must differ.
    for (size_t i = 0; i < a.size(); ++i)
        beda += std::abs(int(a[i].r) - int(b[i].r)) + std::abs(int(a[i].g) - int(b[i].g)) + std::abs(int(a[i].b) - int(b[i].b)) > 12;
    EXPECT_GT(beda, int(a.size()) / 100) << "the photo of the view keeps its drops, the tool's picture has none";
    // The device is a local object, so the render system has to let go of it before the test
    // returns.
    RenderSystem::install(nullptr);
}

// The pass on a real device: a flat picture gets bent and brightened drops; with nothing to
// draw into it is skipped.
TEST(TetesPass, ThePassBendsTheCamerasPictureThroughTheDrops) {
    Log::setConsoleEnabled(false);
    std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(160, 90);
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    auto mat = std::make_shared<Material>("ZupHujanLayar/ZupRaindropLayar");
    ASSERT_TRUE(mat->shader()->supported());
    // No effect component runs here to feed the material, so the test sets the values the shader
    // needs by hand.
    mat->setFloat("_Kuat", 0.9f);
    mat->setFloat("_Hujan", 1);
    mat->setFloat("_WaktuHujan", 3);
    mat->setFloat("_Skala", 0.45f);
    mat->setFloat("_Bintik", 0.12f);
    mat->setFloat("_Rapat", 0.3f);
    mat->setVector("_Arah", Vector4{0, 1, 0, 0});
    ZupTetesLayar::PassRaindrop pass(mat);
    CameraData cam;
    // A camera without a target texture leaves nothing to copy or draw into, so both steps report
    // false.
    EXPECT_FALSE(pass.Siapkan(cam));
    EXPECT_FALSE(pass.Jalankan(cam));
    cam.targetTexture = std::make_shared<RenderTexture>(160, 90, 24);
    // Stripes, so a bent lookup shows as a changed colour.
    std::vector<Color32> garis(160 * 90);
    // Stripes are 4 pixels wide: x 0 to 3 is blue, 4 to 7 red. Green is 40 in both, so the
    // comparison below leaves it out.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            garis[size_t(y * 160 + x)] = (x / 4) % 2 ? Color32{200, 40, 40, 255} : Color32{40, 40, 200, 255};
    auto sumber = std::make_shared<Texture2D>(160, 90);
    sumber->setPixels32(garis);
    sumber->apply();
    ASSERT_TRUE(device->blit(sumber.get(), cam.targetTexture.get()));
    ASSERT_TRUE(pass.Siapkan(cam));
    ASSERT_NE(pass.Sementara(), nullptr);
    EXPECT_EQ(pass.Sementara()->name(), "_ZupRaindropSementara");
    EXPECT_EQ(pass.Sementara()->width(), 160);
    // The raw address is kept to show that the second Siapkan reuses the same texture instead of
    // allocating one per frame.
    const RenderTexture* sementara = pass.Sementara().get();
    ASSERT_TRUE(pass.Siapkan(cam));
    EXPECT_EQ(pass.Sementara().get(), sementara) << "kept while the target's size holds";
    ASSERT_TRUE(pass.Jalankan(cam));
    const auto px = *device->readPixels32(cam.targetTexture.get());
    // The count must lie between 144 and 7200 of the 14400 pixels: enough to prove that drops were
    // drawn, few enough to prove that they are separate drops.
    int berubah = 0;
    for (size_t i = 0; i < px.size(); ++i)
        if (std::abs(int(px[i].r) - int(garis[i].r)) + std::abs(int(px[i].b) - int(garis[i].b)) > 30) ++berubah;
    EXPECT_GT(berubah, int(px.size()) / 100) << "drops show";
    EXPECT_LT(berubah, int(px.size()) / 2) << "most of the picture is untouched";
    // At strength 0 the picture passes unchanged.
    ASSERT_TRUE(device->blit(sumber.get(), cam.targetTexture.get()));
    // The stripes were copied in again just above because the first run overwrote the target.
    mat->setFloat("_Kuat", 0);
    ASSERT_TRUE(pass.Jalankan(cam));
    const auto polos = *device->readPixels32(cam.targetTexture.get());
    int beda = 0;
    // Red alone is enough here: a lookup that lands in the neighbouring stripe changes it by 160,
    // far above the 8 allowed for rounding.
    for (size_t i = 0; i < polos.size(); ++i) beda += std::abs(int(polos[i].r) - int(garis[i].r)) > 8;
    EXPECT_EQ(beda, 0);
    RenderSystem::install(nullptr);
}

}  // namespace
}  // namespace zup::game::test
