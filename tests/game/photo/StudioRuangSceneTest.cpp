// The seven studio rooms drawn in a lobby of their own on a real (headless)
// device, the skies fetched from a real zup-cloud-server serving the painted
// bundles, the backdrop from a picture: one screenshot a room, each looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/image/ImageCodec.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "../../platform/fs/TempFolder.h"
#include "support/CloudServerProcess.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

namespace fs = std::filesystem;
using R = ZupStudioRuangan;

// Builds a small lobby out of coloured cubes, fits each studio room in turn and judges the
// screenshots by counting pixels. kubus makes the solid-coloured blocks, and lihat turns a picture
// into a Hitung whose colour classes match what the scene was given. The one test runs in order:
// device and local server, lobby, backdrop, rooms, the sun's direction, and closing. Everything is
// shared along that path, so a later step relies on the rooms and skies loaded before it.
void kubus(const std::string& nama, Transform* induk, Vector3 pos, Vector3 skala, Color warna, bool padat = false) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->transform().setLocalScale(skala);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto m = std::make_shared<Material>();
    m->setColor(warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(m);
    if (padat) go->addComponent<BoxCollider>();
}

// Pixel counts per colour class. The classes are not exclusive: a pixel of 200, 20, 200 counts as
// both magenta and ungu, so a room is judged only by the colours expected in it.
struct Hitung {
    int garasi = 0, magenta = 0, cyan = 0, kuning = 0, ungu = 0;
    Color atas;  // mean of the picture's top fifth
};

Hitung lihat(const pixel::Image& img) {
    Hitung h;
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Pixels are four bytes each, row after row from the top.
            const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
            // The underscore keeps this apart from R, which already stands for ZupStudioRuangan
            // here.
            const int R_ = p[0], G = p[1], B = p[2];
            if (G > 150 && R_ < 90 && B < 90) ++h.garasi;  // the garage's green shelves
            if (R_ > 150 && B > 120 && G < 110) ++h.magenta;
            if (G > 150 && B > 150 && R_ < 110) ++h.cyan;
            if (R_ > 170 && G > 170 && B < 90) ++h.kuning;
            if (R_ > 80 && B > 120 && G < 60) ++h.ungu;
            // For a picture 180 high these are rows 0 to 35. The mean needs at least five rows, or
            // nothing is counted.
            if (y < img.height / 5) {
                r += R_, g += G, b += B;
                ++n;
            }
        }
    h.atas = Color{float(r / n / 255), float(g / n / 255), float(b / n / 255), 1};
    return h;
}

TEST(StudioRuangScene, EveryRoomAsThePlayerSeesIt) {
    startGameTest("zup-studio-scene-");
    std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(320, 180);
    // The skip comes before any global state is installed, so there is nothing to undo.
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    RenderResources::install();
    std::string log;
    // The sink writes into a local string, so it has to be removed before the test returns.
    const int sink = Log::addSink([&](const LogLine& l) { log += l.text + "\n"; });
    // Drawing happens on request only, which is why the loops below call renderNow themselves.
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    // Pumps the HTTP client at the start of each frame, so downloads move on only while frames
    // run.
    const int pompa = FrameLoop::addHook(FrameHook::FrameStart, [] { HttpClient::shared().pump(); });

    zup::test::TempFolder tmp;
    // Declared after the temporary folder and therefore destroyed before it, so the server is gone
    // when its database is deleted.
    zup::test::CloudServerProcess server(
        std::vector<std::string>{"--database", (tmp.path() / "cloud.db").string(), "--files", ZUP_SKY_FILES_DIR});
    ASSERT_GT(server.port(), 0);
    // Points file downloads at the local server. This must come before the first room that fetches
    // a sky.
    ZupAlamat::Atur(ZupAlamat::BERKAS, server.url() + "/berkas/");

    // The lobby: floor, green shelves all round, a sun, the bike with its rider, the camera.
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    // One frame lets the scene load finish before objects are created for it.
    FrameLoop::runFrames(1, 0.02f);
    RenderSettings& env = RenderSystem::environment();
    env.ambientMode = AmbientMode::Flat;
    env.ambientLight = Color{0.5f, 0.5f, 0.5f, 1};
    // Centred at -0.05 with a height of 0.1, so the floor's top lies at exactly 0, where the
    // wheels touch it.
    kubus("Lantai", nullptr, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.45f, 0.45f, 0.45f, 1}, true);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees on a circle of radius 6; shelf 3, for instance, stands at x
        // 0, z 6. The camera is inside the ring, so shelves fill its background.
        const float a = float(i) * 3.14159f / 6;
        kubus("Rak" + std::to_string(i), nullptr, {std::cos(a) * 6, 1.5f, std::sin(a) * 6}, {2.5f, 3, 2.5f}, {0.1f, 0.9f, 0.1f, 1});
    }
    GameObject* sun = GameObject::create("Matahari");
    sun->transform().setRotation(Quaternion::euler(50, 30, 0));
    sun->addComponent<Light>()->shadows = LightShadows::Hard;
    Transform* motor = &GameObject::create("MotorLobi")->transform();
    kubus("Badan", motor, {0, 0.6f, 0}, {0.3f, 0.5f, 1.4f}, {0.8f, 0.1f, 0.1f, 1}, true);
    kubus("RodaBelakang", motor, {0, 0.28f, -0.62f}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    kubus("RodaDepan", motor, {0, 0.28f, 0.62f}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    Transform* rider = &GameObject::create("Rider")->transform();
    kubus("Badan", rider, {0, 1.3f, -0.1f}, {0.35f, 0.7f, 0.3f}, {0.2f, 0.2f, 0.6f, 1}, true);
    Transform* rig = &GameObject::create("RigStudio")->transform();
    GameObject* k = GameObject::create("KameraStudio", rig);
    k->setTag("MainCamera");
    // From this position the direction passes through 0, 0.8, 0, so the camera looks at the middle
    // of the bike.
    k->transform().setPositionAndRotation({3.2f, 1.4f, -2.6f}, Quaternion::lookRotation(Vector3{-3.2f, -0.6f, 2.6f}));
    Camera* kam = k->addComponent<Camera>();
    kam->farClipPlane = 200;

    // The backdrop: yellow on the left, purple on the right.
    const std::string foto = *ImageCodec::encodePng([] {
        pixel::Image img = pixel::Image::filled(64, 32, 0, 0, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &img.pixels[(size_t(y) * 64 + x) * 4];
                // The two colours are chosen to fall into lihat's kuning and ungu classes. The
                // purple has a red of 130, too low to count as magenta.
                if (x < 32)
                    p[0] = 240, p[1] = 220, p[2] = 30;
                else
                    p[0] = 130, p[1] = 20, p[2] = 200;
            }
        return img;
    }());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the next line reads it.
    std::ofstream(tmp.path() / "pilihan.png", std::ios::binary) << foto;
    ASSERT_EQ(R::SimpanFotoLatar(tmp.path() / "pilihan.png"), "");

    auto* studio = GameObject::create("ZupStudioLobi")->addComponent<ZupStudioRuangan>();
    // Called before any room is fitted, while the lobby is untouched; BalikinAwal at the end is
    // its counterpart.
    studio->SimpanAwal();
    studio->Siapkan(motor, rider, rig, kam);
    const fs::path shots = ZUP_SHOTS_DIR;
    fs::create_directories(shots);
    std::map<std::string, Hitung> hasil;
    for (const auto& ruang : R::Daftar) {
        SCOPED_TRACE(ruang.id);
        studio->startRoutine(studio->Pasang(ruang.id, R::PaletWarna[2], 0));
        // The limit of 3000 frames, or 60 s of game time, turns a download that never ends into a
        // failed check below and not a hang.
        for (int i = 0; i < 3000 && studio->Sibuk(); ++i) {
            FrameLoop::runFrame(0.02f);
            RenderSystem::renderNow();
            // Frames run much faster than the network answers, so a short real pause keeps the
            // frame limit from being used up while a request is under way.
            if (HttpClient::shared().pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(studio->Sibuk());
        EXPECT_EQ(studio->RuangSekarang(), ruang.id);
        FrameLoop::runFrame(0.02f);
        const fs::path file = shots / (ruang.id + ".png");
        ASSERT_TRUE(RenderSystem::screenshot(file.string()));
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator matter: without them this would declare
        // a function, not a string.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<pixel::Image> img = ImageCodec::decode(bytes);
        ASSERT_TRUE(img);
        hasil[ruang.id] = lihat(*img);
    }
    // The garage room is the control. Only because the shelves are plainly seen here does a count
    // of 0 in the other rooms mean they are hidden.
    EXPECT_GT(hasil["garasi"].garasi, 500);
    for (const auto& [id, h] : hasil)
        if (id != "garasi") EXPECT_EQ(h.garasi, 0) << id << ": the garage shows";
    EXPECT_GT(hasil["neon"].magenta, 20);
    EXPECT_GT(hasil["neon"].cyan, 20);
    const Color langit = hasil["langit"].atas;
    EXPECT_GT(langit.b, langit.r + 0.1f) << "a blue day sky above the horizon";
    EXPECT_GT(hasil["foto"].kuning, 1000);
    EXPECT_GT(hasil["foto"].ungu, 1000);
    for (const char* baris : {"[StudioLobi] garasi disembunyikan: ", "[StudioLobi] langit SIANG: versi ",
                              "[StudioLobi] foto latar "})
        EXPECT_NE(log.find(baris), std::string::npos) << baris;
    // Which bundle is fetched depends on PakaiLangitHD, so the expected name follows the same
    // choice.
    EXPECT_NE(log.find(std::string("[StudioLobi] langit ") + (R::PakaiLangitHD() ? "langit_siang_v1" : "langit_siang_ringan_v1") +
                       " terunduh ("),
              std::string::npos);

    // The key light comes from the painted sun, before and after the sky turns.
    auto tengah = [&](const std::string& nama) {
        FrameLoop::runFrame(0.02f);
        const fs::path file = shots / nama;
        EXPECT_TRUE(RenderSystem::screenshot(file.string()));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const pixel::Image img = *ImageCodec::decode(bytes);
        const uint8_t* p = &img.pixels[(size_t(img.height / 2) * img.width + img.width / 2) * 4];
        return Color32{p[0], p[1], p[2], p[3]};
    };
    studio->startRoutine(studio->Pasang("langit", R::PaletWarna[2], 0));
    // The sky was already fetched in the loop above, so 100 frames are allowed and there is no
    // pause for the network.
    for (int i = 0; i < 100 && studio->Sibuk(); ++i) FrameLoop::runFrame(0.02f);
    for (float detik : {0.0f, 100.0f}) {
        SCOPED_TRACE(detik);
        // Tick comes first because it moves the sky and its light; the camera is then aimed by the
        // light's new direction.
        studio->Tick(detik, false);
        // Looking against the light's direction means looking at its source. The centre is nearly
        // white only if the painted sun stands exactly there.
        k->transform().setRotation(Quaternion::lookRotation(studio->LampuKunci()->transform().forward() * -1.0f));
        const Color32 c = tengah("matahari" + std::to_string(int(detik)) + ".png");
        EXPECT_GT(c.r, 235);
        EXPECT_GT(c.g, 230);
    }

    studio->Lepas();
    studio->Bersihkan();
    studio->BalikinAwal();
    FrameLoop::runFrame(0.02f);
    ASSERT_TRUE(RenderSystem::screenshot((shots / "tutup.png").string()));
    std::ifstream in(shots / "tutup.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same limit as for the garage room, so the shelves must be back in view and not just
    // partly restored.
    EXPECT_GT(lihat(*ImageCodec::decode(bytes)).garasi, 500) << "closing gives the garage back";

    FrameLoop::removeHook(pompa);
    Log::removeSink(sink);
    FrameLoop::reset();
    // The render system lets go of the device here, before the local pointer that owns it is
    // destroyed on return.
    RenderSystem::install(nullptr);
    Resources::reset();
}

}  // namespace
}  // namespace zup::game::test
