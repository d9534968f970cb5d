/*
 * Checks the high-resolution photo renderer at two levels: plain tests feed numbers, textures and
 * mesh data straight into its helper functions, while the fixture runs whole renders on a headless
 * device. A fixture test starts the render as a routine on a helper behaviour, steps frames by
 * hand, and receives the picture through a callback that fills two of its locals. The renderer
 * keeps its running state in static members and changes the time scale, quality settings and
 * camera while it works, so much of the checking is that all of this is put back, whether a render
 * finishes, is ended early or loses its camera.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "game/photo/ZupJepretHD.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/fs/AppFolders.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game::test {
namespace {

using H = ZupJepretHD;

// The device is created on the first call and shared by all later ones. A null result is kept as
// well, so a machine without a usable display driver is asked just once and the fixture's tests
// are skipped there.
RenderDevice* perangkat() {
    static std::unique_ptr<RenderDevice> d = [] {
        Log::setConsoleEnabled(false);
        return RenderDevice::createHeadless(320, 180);
    }();
    return d.get();
}

// A behaviour to run the render routine on.
class Pelari : public Behaviour {};

class ZupJepretHDTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool rooted = [] {
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() /
                                      ("zup-jepret-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        resetShell();
        // The current settings are copied and just the memory is changed, because the photo size
        // and the sample count both depend on it.
        DeviceSettings ds = Device::settings();
        ds.systemMemoryMB = 2500;  // small photos: 1920 x 1080 base at most x 1.25
        Device::setSettings(ds);
        Input::shared().setScreen(320, 180, 160);
        // Quality settings are shared by the process and several tests compare them after a
        // render, so each test begins from the defaults.
        RenderSystem::quality() = QualitySettings{};
        // GoogleTest still calls TearDown after a skip in SetUp, so TearDown must cope with no
        // device installed and with both pointers null. It therefore uses neither of them.
        if (!perangkat()) GTEST_SKIP() << "no EGL device on this machine";
        RenderSystem::install(perangkat(), RenderCadence::OnRequest);
        GameObject* go = GameObject::create("Kamera");
        cam = go->addComponent<Camera>();
        go->transform().setPosition(Vector3(0, 1, -5));
        pelari = GameObject::create("Pelari")->addComponent<Pelari>();
    }
    void TearDown() override {
        // An unfinished render is ended first, while its camera and the render system still exist.
        // Only then are the objects dropped and the device uninstalled.
        H::Beres();
        FrameLoop::reset();
        RenderSystem::install(nullptr);
        Device::setSettings(DeviceSettings{});
    }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
    // Starts a render; the slot gets the callback's picture, `dipanggil` whether it came.
    void mulai(H::Opsi o, std::shared_ptr<Texture2D>* slot, bool* dipanggil, Camera* c = nullptr) {
        // The callback keeps raw pointers to the caller's locals, which must outlive the render.
        // Callers often fill the slot with a 1 x 1 texture beforehand, so a delivered null can be
        // told from a callback that never came. The options are taken by value, which lets a test
        // reuse one set for several renders.
        pelari->startRoutine(H::Render(Ref<Camera>(c ? c : cam), Vector3(0, 1, 0), std::move(o),
                                       [slot, dipanggil](std::shared_ptr<Texture2D> t) {
                                           *slot = std::move(t);
                                           *dipanggil = true;
                                       }));
    }
    Camera* cam = nullptr;
    Pelari* pelari = nullptr;
};

TEST(ZupJepretHDTabel, SizesFollowTheMemoryTableAndTheTextureCap) {
    struct Kasus {
        std::uint64_t mb;
        int maxTex, w, h;
    } kasus[] = {
        {8000, 16384, 4224, 2376}, {6000, 16384, 3840, 2160}, {3800, 16384, 3072, 1728},
        {2500, 16384, 2400, 1350}, {8000, 3000, 3000, 1688},  {0, 16384, 2400, 1350},
    };
    // A 1280-wide screen is raised to a base of 1920 x 1080, and the widths are 2.2, 2, 1.6 and
    // 1.25 times that as memory falls. Memory of 0 gets the smallest factor. With a texture cap of
    // 3000 the factor is 3000 / 1920 = 1.5625, and 1080 x 1.5625 = 1687.5 becomes 1688.
    for (const Kasus& k : kasus) {
        const H::Ukuran u = H::HitungUkuran(1280, 720, 2, k.mb, k.maxTex);
        EXPECT_EQ(u.w, k.w) << k.mb << " MB, max " << k.maxTex;
        EXPECT_EQ(u.h, k.h) << k.mb << " MB, max " << k.maxTex;
    }
    // A screen already above 1920 keeps its size as the base; scale never drops under 1.
    const H::Ukuran besar = H::HitungUkuran(3840, 2160, 2, 8000, 4096);
    EXPECT_EQ(besar.w, 4096);
    // The cap of 2048 is below the screen's own width, yet the result stays 3840: the lower limit
    // on the scale outranks the texture cap.
    EXPECT_EQ(H::HitungUkuran(3840, 2160, 2, 2500, 2048).w, 3840);
    // Ties go to the even neighbour. Ordinary rounding away from zero would turn 2.5 into 3.
    EXPECT_EQ(H::Bulat(2.5), 2);
    EXPECT_EQ(H::Bulat(3.5), 4);
}

TEST(ZupJepretHDTabel, SamplesAreCappedByMemoryAndNeedTheAveragingShader) {
    // Eight samples are asked for and memory brings them down to 6 or 4. Without the averaging
    // shader the samples could not be combined, so one is left, and a request for 0 is also raised
    // to one.
    EXPECT_EQ(H::HitungSampel(8, 3800, true), 6);
    EXPECT_EQ(H::HitungSampel(8, 2500, true), 4);
    EXPECT_EQ(H::HitungSampel(8, 8000, true), 8);
    EXPECT_EQ(H::HitungSampel(8, 8000, false), 1);
    EXPECT_EQ(H::HitungSampel(0, 8000, true), 1);
    const float halton[] = {0.5f, 0.25f, 0.75f, 0.125f};
    // The index starts at 1. In base 2 the digits are mirrored behind the point: 3 is 11 and gives
    // 0.75, while 4 is 100 and gives 0.001 in binary, or 0.125.
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(H::Halton(i, 2), halton[i - 1]);
    EXPECT_FLOAT_EQ(H::Halton(1, 3), 1.0f / 3);
}

TEST(ZupJepretHDTabel, CropTurnAndFocusOfABike) {
    auto turned = std::make_shared<Texture2D>(216, 384, false);
    // The very same texture comes back when the shape already fits (216 / 384 = 0.5625), so a
    // caller must not assume it got a separate copy.
    EXPECT_EQ(H::Potong(turned, 0.5625f), turned) << "already 9:16";
    auto wide = std::make_shared<Texture2D>(384, 216, false);
    auto crop = H::Potong(wide, 0.5625f);
    // The full height is kept and the width follows from it: 216 x 0.5625 = 121.5, which becomes
    // 122. The larger picture below comes out even at 1215.
    EXPECT_EQ(crop->width(), 122);
    EXPECT_EQ(crop->height(), 216);
    auto big = std::make_shared<Texture2D>(3840, 2160, false);
    auto c2 = H::Potong(big, 0.5625f);
    EXPECT_EQ(c2->width(), 1215);
    EXPECT_EQ(c2->height(), 2160);

    // 3 x 2, rows bottom-up: a quarter turn clockwise puts (x, y) at column y, row 2 - x.
    Texture2D src(3, 2, false);
    // Each pixel stores its own coordinates as colour. Dividing by 255 makes them read back as the
    // bytes x and y, so any misplaced pixel names where it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) src.setPixel(x, y, Color{x / 255.0f, y / 255.0f, 0, 1});
    auto t = H::Putar(src);
    ASSERT_EQ(t->width(), 2);
    ASSERT_EQ(t->height(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The factor 2 is the width of the turned picture. Source pixel (2, 1), the top right
            // corner, must be at index 0 x 2 + 1 = 1, which is the bottom right corner.
            const Color32 c = t->getPixels32()[static_cast<size_t>(2 - x) * 2 + y];
            EXPECT_EQ(c.r, x) << x << "," << y;
            EXPECT_EQ(c.g, y) << x << "," << y;
        }

    FrameLoop::reset();
    GameObject* bike = GameObject::create("Motor");
    bike->transform().setPosition(Vector3(1, 2, 3));
    EXPECT_EQ(H::PusatMotor(&bike->transform()), Vector3(1, 2.6f, 3)) << "no controller: 0.6 m up";
    EXPECT_EQ(H::PusatMotor(nullptr), Vector3::zero());
    FrameLoop::reset();
}

TEST(ZupJepretHDTabel, DepthOfFieldRanges) {
    // The range narrows with distance: 0.2 at 5, and still 0.08 at 20.
    EXPECT_FLOAT_EQ(H::RentangFokus(1), 0.45f);
    EXPECT_FLOAT_EQ(H::RentangFokus(5), 0.2f);
    EXPECT_FLOAT_EQ(H::RentangFokus(20), 0.08f);
    EXPECT_NEAR(H::RentangPejalan(0.2f, 5, 8), 0.435f, 1e-5f);
    EXPECT_FLOAT_EQ(H::RentangPejalan(0.2f, 5, 0.2f), 0.2f);
    const auto k = H::KuatBokeh(0.013f, true);
    EXPECT_NEAR(k[0], 0.01495f, 1e-7f);
    EXPECT_FLOAT_EQ(k[1], 1.2f);
    EXPECT_EQ(k[2], 0.0f);
    EXPECT_EQ(H::Separuh(4147), 2073);
    EXPECT_EQ(H::Separuh(2333), 1166);
    // Halves are cut down, so 4147 gives 2073, but 1 stays 1. A result of 0 would ask for a
    // texture without pixels.
    EXPECT_EQ(H::Separuh(1), 1);

    // A 1 m cube counts near the focus point; far, huge or shadow-only ones do not.
    struct Kasus {
        Vector3 pos;
        float skala;
        bool bayanganSaja, sah;
    } kasus[] = {{{2, 0, 0}, 1, false, true},  {{0, 0, 6}, 1, false, false}, {{0, 0, 0}, 7, false, false},
                 {{1, 0, 0}, 1, true, false}, {{0, 4.9f, 0}, 1, false, true}};
    // The distance limit lies between 4.9 and 6 m from the focus point. The cube scaled by 7 sits
    // exactly on that point and is still refused, so size is judged separately from distance.
    for (const Kasus& k : kasus) {
        MeshRendererData r;
        r.mesh = MeshPrimitives::create(PrimitiveType::Cube);
        // The scale is carried by the matrix while the mesh stays a 1 m cube, so the size has to
        // be judged in world space and not from the mesh's own bounds.
        r.localToWorld = Matrix4x4::trs(k.pos, Quaternion::identity(), Vector3(k.skala, k.skala, k.skala));
        if (k.bayanganSaja) r.shadowCastingMode = ShadowCastingMode::ShadowsOnly;
        EXPECT_EQ(H::SubjekSah(r, Vector3::zero()), k.sah) << k.pos.x << " " << k.pos.y << " " << k.pos.z;
    }
}

TEST_F(ZupJepretHDTest, ARenderFreezesTheWorldAndPutsEverySettingBack) {
    QualitySettings& q = RenderSystem::quality();
    // These values all differ from what the render uses for itself, and from a time scale of 1. A
    // setting that was not put back, or was put back to a default, would show up below.
    q.renderScale = 0.8f;
    q.msaaSamples = 2;
    q.shadowResolution = 1024;
    q.anisotropicFiltering = AnisotropicFiltering::Disable;
    Time::setTimeScale(0.7f);
    std::shared_ptr<Texture2D> foto;
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    o.sampel = 2;
    std::vector<float> progres;
    o.progres = [&progres](float f) { progres.push_back(f); };
    mulai(o, &foto, &dipanggil);
    // After two frames the render has prepared and changed the settings but has not delivered,
    // which is the one stretch where its own values can be seen.
    frames(2);
    EXPECT_TRUE(H::Lagi());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "frozen while rendering";
    EXPECT_EQ(q.msaaSamples, 4);
    EXPECT_EQ(q.shadowResolution, 2048) << "under 4,000 MB";
    EXPECT_EQ(H::UkuranSekarang().w, 2400);
    EXPECT_EQ(cam->targetTexture->name(), "QalFotoBesar");

    // A second render while one runs gets none at once and leaves the first.
    std::shared_ptr<Texture2D> kedua = std::make_shared<Texture2D>(1, 1);
    bool kedua_ = false;
    // The same options go in again, including the progress callback. The exact list of two
    // progress values checked later also shows that the refused render reported none.
    mulai(o, &kedua, &kedua_);
    frames(1);
    EXPECT_TRUE(kedua_);
    EXPECT_EQ(kedua, nullptr);
    EXPECT_TRUE(H::Lagi());

    // The frame limit turns a render that gets stuck into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 20 && !dipanggil; ++i) frames(1);
    ASSERT_TRUE(dipanggil);
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(foto->width(), 2400);
    EXPECT_EQ(foto->height(), 1350);
    // One report follows each sample, as the fraction done: 1 / 2 and then 2 / 2.
    EXPECT_EQ(progres, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(H::Lagi());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    EXPECT_FLOAT_EQ(q.renderScale, 0.8f);
    EXPECT_EQ(q.msaaSamples, 2);
    EXPECT_EQ(q.shadowResolution, 1024);
    EXPECT_EQ(q.anisotropicFiltering, AnisotropicFiltering::Disable);
    EXPECT_EQ(cam->targetTexture, nullptr);
    EXPECT_FALSE(cam->hasCustomProjection());
    // The render gave back the 0.7 this test had set, so the normal speed has to be restored here.
    Time::setTimeScale(1);
}

TEST_F(ZupJepretHDTest, OneSampleNeverReplacesTheProjection) {
    std::shared_ptr<Texture2D> foto;
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    o.sampel = 1;
    mulai(o, &foto, &dipanggil);
    bool diganti = false;
    for (int i = 0; i < 20 && !dipanggil; ++i) {
        frames(1);
        // The projection is looked at after every frame and a hit is remembered. Looking once at
        // the end would prove nothing, as a finished render clears a custom projection anyway.
        diganti = diganti || cam->hasCustomProjection();
    }
    ASSERT_NE(foto, nullptr);
    EXPECT_FALSE(diganti);
}

TEST_F(ZupJepretHDTest, BeresDuringTheWarmUpEndsWithNoneAndNeverTouchesANewerRender) {
    std::shared_ptr<Texture2D> foto = std::make_shared<Texture2D>(1, 1);
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    mulai(o, &foto, &dipanggil);
    frames(2);  // started, prepared: in the warm-up now
    ASSERT_TRUE(H::Lagi());
    // Ending the render restores the time scale and the camera at once, in this call. The routine
    // itself is still suspended and delivers its null picture when it next wakes.
    H::Beres();
    EXPECT_FALSE(H::Lagi()) << "at once";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(cam->targetTexture, nullptr);
    // A newer render starts before the stale routine wakes.
    std::shared_ptr<Texture2D> baru;
    bool baru_ = false;
    mulai(o, &baru, &baru_);
    // The old routine wakes while a render is running again, so a simple running flag would look
    // true to it. It has to recognise that the running one is not its own, or it would undo the
    // newer render's target and settings.
    for (int i = 0; i < 3 && !dipanggil; ++i) frames(1);
    EXPECT_TRUE(dipanggil);
    EXPECT_EQ(foto, nullptr);
    EXPECT_TRUE(H::Lagi()) << "the stale routine left the newer render alone";
    EXPECT_EQ(cam->targetTexture != nullptr, true);
    for (int i = 0; i < 30 && !baru_; ++i) frames(1);
    EXPECT_NE(baru, nullptr);
}

TEST_F(ZupJepretHDTest, ACameraDestroyedMidRenderEndsWithNoneAndACleanState) {
    GameObject* go = GameObject::create("KameraSementara");
    Camera* c = go->addComponent<Camera>();
    std::shared_ptr<Texture2D> foto = std::make_shared<Texture2D>(1, 1);
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    mulai(o, &foto, &dipanggil, c);
    frames(3);
    ASSERT_TRUE(H::Lagi());
    // The object is gone immediately, between two frames of the render. The routine must check its
    // camera reference again after each wait before using it.
    destroyImmediate(go);
    for (int i = 0; i < 5 && !dipanggil; ++i) frames(1);
    EXPECT_TRUE(dipanggil);
    EXPECT_EQ(foto, nullptr);
    EXPECT_FALSE(H::Lagi());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // SetUp put the default quality back, where the value is 1, so this shows the restore also
    // happens without a camera to finish with.
    EXPECT_EQ(RenderSystem::quality().msaaSamples, 1);
}

TEST_F(ZupJepretHDTest, FewerSamplesOnSmallPhonesAndOneWithoutTheAveragingShader) {
    DeviceSettings ds = Device::settings();
    ds.systemMemoryMB = 3800;
    Device::setSettings(ds);
    std::shared_ptr<Texture2D> foto;
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    o.skalaRender = 1;
    int langkah = 0;
    // Progress comes once per sample, so counting the calls gives the number of samples taken: 6
    // at 3800 MB.
    o.progres = [&langkah](float) { ++langkah; };
    mulai(o, &foto, &dipanggil);
    for (int i = 0; i < 30 && !dipanggil; ++i) frames(1);
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(langkah, 6);
    // Without the shader the single sample is a plain copy.
    const Shader* rata = Shader::find("QalFoto/QalFotoRata");
    ASSERT_NE(rata, nullptr);
    // A copy is needed, because the pointer refers to the registered shader, which the next call
    // replaces under the same name.
    const Shader simpan = *rata;
    Shader::add(simpan.renamed("QalFoto/QalFotoRata", false));
    langkah = 0;
    dipanggil = false;
    foto.reset();
    mulai(o, &foto, &dipanggil);
    for (int i = 0; i < 30 && !dipanggil; ++i) frames(1);
    // The shader goes back before the checks. A failing ASSERT leaves the test at once, and the
    // registry would then stay changed for the tests that follow.
    Shader::add(simpan);
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(langkah, 1);
}

TEST_F(ZupJepretHDTest, GrainOnlyRunsTheFinishingPassWhenAsked) {
    // A flat grey camera view: with no grain every pixel stays grey, with grain they scatter.
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    auto ambil = [this](float bintik) {
        std::shared_ptr<Texture2D> foto;
        bool dipanggil = false;
        H::Opsi o;
        o.watermark = false;
        o.sampel = 1;
        o.skalaRender = 1;
        o.bintik = bintik;
        mulai(o, &foto, &dipanggil);
        for (int i = 0; i < 30 && !dipanggil; ++i) frames(1);
        return foto;
    };
    // Starting from 255 and 0 lets the first pixel set both ends. The result is the distance
    // between the darkest and the brightest red value, so a flat picture gives about 0 whatever
    // its grey level.
    auto sebar = [](const Texture2D& t) {
        int lo = 255, hi = 0;
        for (const Color32& c : t.getPixels32()) {
            lo = std::min<int>(lo, c.r);
            hi = std::max<int>(hi, c.r);
        }
        return hi - lo;
    };
    auto polos = ambil(0);
    auto bintik = ambil(0.2f);
    ASSERT_TRUE(polos && bintik);
    // A difference of up to 2 is allowed for rounding along the way, far below the 20 that grain
    // must exceed.
    EXPECT_LE(sebar(*polos), 2);
    EXPECT_GT(sebar(*bintik), 20);
}

// Three white cubes on black along the camera's middle row: one 3 m away, one at the
// 10 m focus, one 40 m away. How hard the brightness jumps across each cube's sides on
// that row tells sharp from blurred.
TEST_F(ZupJepretHDTest, TheOwnBokehKeepsTheFocusedCubeSharpAndBlursTheOthers) {
    cam->transform().setPosition(Vector3(0, 1, -10));
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color{0, 0, 0, 1};
    // An unlit white material keeps the cubes' faces equally bright without any light in the
    // scene, so the brightness jumps measured later come from the outlines and the blur alone.
    auto putih = std::make_shared<Material>(Shader::find("Unlit"));
    putih->setColor("_BaseColor", Color::white());
    struct Kubus {
        Vector3 pos;
        float sisi;
    };
    // The sizes grow with distance, 0.6 at 3 m, 2 at 10 m and 6 at 40 m, so the cubes look about
    // equally large. Their sideways positions keep them from covering each other, and all are
    // centred at the camera's height.
    const Kubus kubus[] = {{{-1.0f, 1, -7}, 0.6f}, {{0, 1, 0}, 2}, {{12, 1, 30}, 6}};
    for (const Kubus& k : kubus) {
        GameObject* go = GameObject::create("Kubus");
        go->transform().setPosition(k.pos);
        go->transform().setLocalScale(Vector3(k.sisi, k.sisi, k.sisi));
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        go->addComponent<MeshRenderer>()->setSharedMaterial(putih);
    }
    auto ambil = [this](bool blur) {
        std::shared_ptr<Texture2D> foto;
        bool dipanggil = false;
        H::Opsi o;
        o.watermark = false;
        o.sampel = 1;
        o.skalaRender = 1;
        o.blur = blur;
        mulai(o, &foto, &dipanggil);
        for (int i = 0; i < 30 && !dipanggil; ++i) frames(1);
        return foto;
    };
    LogCapture log;
    auto tajam = ambil(false);
    auto bokeh = ambil(true);
    ASSERT_TRUE(tajam && bokeh);
    // The log is checked before the pixels, so a depth image that could not be read is reported as
    // such and not as a puzzling brightness value.
    EXPECT_FALSE(log.contains("Kedalaman kamera ga kebaca"));
    EXPECT_FALSE(log.contains("[FOTO] Bokeh gagal"));
    const int W = tajam->width(), Hh = tajam->height();
    ASSERT_EQ(bokeh->width(), W);
    // Half the width of the view at distance 1: the tangent of 30 degrees, half a vertical angle
    // of 60, times the picture's aspect ratio.
    const float tanX = std::tan(30.0f * 3.14159265f / 180.0f) * static_cast<float>(W) / static_cast<float>(Hh);
    // The largest rise on the middle row over a cube's span and a margin.
    auto loncat = [&](const Texture2D& t, const Kubus& k) {
        const float z = k.pos.z + 10;
        // Projects a world x at distance z to a pixel column. At 16:9 the half width is about
        // 1.026, so x = -1 at 3 m lands at 0.5 - 0.5 x 1 / 3.079, or about 0.338 of the width.
        auto kolom = [&](float x) { return static_cast<int>((0.5f + 0.5f * x / (z * tanX)) * static_cast<float>(W)); };
        // The margin of 24 columns takes in the soft edge outside the cube. Starting at 1 or later
        // is required because the loop reads the column to the left of x.
        const int x0 = std::max(1, kolom(k.pos.x - k.sisi * 0.5f) - 24);
        const int x1 = std::min(W - 1, kolom(k.pos.x + k.sisi * 0.5f) + 24);
        const std::vector<Color32> px = t.getPixels32();
        const size_t baris = static_cast<size_t>(Hh / 2) * static_cast<size_t>(W);
        int hi = 0;
        // Over three pixels, so an edge smoothed across two by multisampling still counts as sharp.
        for (int x = x0; x + 2 < x1; ++x) hi = std::max(hi, std::abs(px[baris + x + 2].r - px[baris + x - 1].r));
        return hi;
    };
    const int dekat = loncat(*bokeh, kubus[0]), fokus = loncat(*bokeh, kubus[1]), jauh = loncat(*bokeh, kubus[2]);
    // The picture without blur is the control. Large jumps here show that the outer cubes are in
    // view and in the measured columns, so small jumps in the other picture can be put down to the
    // blur.
    EXPECT_GT(loncat(*tajam, kubus[0]), 200);
    EXPECT_GT(loncat(*tajam, kubus[2]), 200);
    EXPECT_GT(fokus, 200) << "the focused cube stays sharp";
    EXPECT_LT(dekat, 80) << "the near cube is blurred";
    EXPECT_LT(jauh, 80) << "the far cube is blurred";
}

TEST_F(ZupJepretHDTest, ASubjectDestroyedBeforeTheDepthCaptureIsSkipped) {
    cam->clearFlags = ClearFlags::SolidColor;
    auto putih = std::make_shared<Material>(Shader::find("Unlit"));
    GameObject* subjek = GameObject::create("Subjek");
    subjek->transform().setPosition(Vector3(0, 1, 0));
    subjek->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    subjek->addComponent<MeshRenderer>()->setSharedMaterial(putih);
    LogCapture log;
    std::shared_ptr<Texture2D> foto;
    bool dipanggil = false;
    H::Opsi o;
    o.watermark = false;
    o.sampel = 1;
    o.skalaRender = 1;
    mulai(o, &foto, &dipanggil);
    frames(2);
    ASSERT_TRUE(H::Lagi()) << "prepared, the subject listed, not yet captured";
    ASSERT_FALSE(dipanggil);
    // The subject disappears after the render has listed it and before its depth is drawn. The
    // list must therefore tolerate entries whose object is gone, and the photo still has to
    // arrive.
    destroyImmediate(subjek);
    for (int i = 0; i < 30 && !dipanggil; ++i) frames(1);
    ASSERT_NE(foto, nullptr);
    EXPECT_FALSE(log.contains("Kedalaman bokeh gagal"));
    EXPECT_FALSE(log.contains("Kedalaman kamera ga kebaca")) << "captured without the subject";
}

}  // namespace
}  // namespace zup::game::test
