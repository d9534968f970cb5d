// The studio's rooms around a small lobby of their own: a garage shelf and
// lamps, a floor, the bike with its rider, a camera; skies from a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/photo/ZupStudioRuangan.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ZupAlamat.h"
#include "platform/assetpack/PackFile.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "support/GameTestRoot.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

namespace fs = std::filesystem;
using R = ZupStudioRuangan;

// The position goes through setPosition, not localPosition, so parts of the bike and rider are
// placed in lobby coordinates. Each cube gets a Material of its own, and the renderer is returned
// because the tests read its forceRenderingOff flag.
MeshRenderer* kubus(const std::string& nama, Transform* induk, Vector3 pos) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>());
    return r;
}

// Builds the picture by asking the callback for each pixel, which lets a test state the exact
// colours it later measures.
std::string png(int w, int h, const std::function<Color32(int, int)>& warna) {
    pixel::Image img;
    img.width = w;
    img.height = h;
    // The cast comes first so the whole product is computed in size_t and not in int.
    img.pixels.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = warna(x, y);
            // Rows are stored one after another with four bytes a pixel: in an 8 wide picture,
            // pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
            uint8_t* p = &img.pixels[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return *ImageCodec::encodePng(img);
}

// An ofstream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of its statement, so the whole file is on disk when this returns. Binary
// mode keeps PNG and bundle bytes unchanged.
void tulis(const fs::path& p, const std::string& isi) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << isi;
}

// A sky bundle as the file host serves it.
std::string paketLangit(const std::string& material) {
    // The material and its picture share one base name, so a bundle made with another name stands
    // for one whose expected material is absent. The blue value is 120 in rows 0 and 1 and 230 in
    // rows 2 and 3.
    return PackFile::write({{material + ".mat", false, R"({"shader": "Skybox", "floats": {"_Rotation": 0}})"},
                            {material + ".png", true, png(8, 4, [](int, int y) { return Color32{40, 90, uint8_t(y < 2 ? 120 : 230), 255}; })}});
}

// Gives every test the same small lobby with known values, and undoes the global state it touches:
// hooks, device settings, resources, log sink and frame loop. The usual order in a test is
// siapkan(), then one or more pasang() calls, then checks on the studio, the lobby and the log.
class StudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-studio-ruang-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        RenderResources::install();
        // The hooks are static and outlive a test. They are emptied here and again in TearDown,
        // because tests install lambdas that refer to their own local variables.
        R::kait() = {};
        // The sky cache and the stored photo are real files that survive a test. Left in place, a
        // cached sky would spare the download that a later test counts.
        fs::remove_all(R::FolderCacheLangit());
        fs::remove_all(R::PathFotoLatar().parent_path());
        DeviceSettings d = Device::settings();
        // 3000 MB is below the 5000 MB step, so tests get the "ringan" skies unless they raise the
        // memory themselves.
        d.systemMemoryMB = 3000;
        Device::setSettings(d);
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes.
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
        RenderSettings& env = RenderSystem::environment();
        // The environment starts from defaults and then gets values that a room changes, such as
        // fog switched on. Finding them again later shows a real restore.
        env = RenderSettings{};
        env.ambientMode = AmbientMode::Flat;
        env.ambientLight = Color{0.3f, 0.3f, 0.3f, 1};
        env.fog = true;
        env.fogDensity = 0.03f;
        env.skybox = std::make_shared<Material>("Skybox");
        // Starts off because a room turns it on: going back to the garage must give false again.
        RenderSystem::quality().realtimeReflectionProbes = false;

        lantai_ = GameObject::create("Lantai");
        // The box is 0.2 high and centred at -0.1, so its top, the height a floor ray should find,
        // is exactly 0.
        lantai_->transform().setPosition({0, -0.1f, 0});
        lantai_->addComponent<BoxCollider>()->setSize({20, 0.2f, 20});
        // Stands outside both the bike's and the rider's hierarchy, so it counts as garage and
        // must vanish in a room.
        rak_ = kubus("Rak", nullptr, {4, 1, 4});
        lampuLobby_ = GameObject::create(R::NamaLampuLobby)->addComponent<Light>();
        matahari_ = GameObject::create("Matahari")->addComponent<Light>();
        motor_ = &GameObject::create("Motor")->transform();
        // The bike's origin is at 0.3 while the floor is at 0, so a test can tell a measured floor
        // from the fallback to the bike's height.
        motor_->setPositionAndRotation({1, 0.3f, 2}, Quaternion::euler(0, 30, 0));
        badan_ = kubus("Body", motor_, {1, 0.8f, 2});
        // This collider spans heights 0.3 to 1.3 and the rider's 0.9 to 1.7. Both stand above the
        // floor where the studio looks for it, and neither may be taken for the floor.
        badan_->gameObject().addComponent<BoxCollider>()->setSize({0.4f, 1, 1.6f});
        rider_ = &GameObject::create("Rider")->transform();
        rider_->setPosition({1, 0.3f, 2});
        kubus("Torso", rider_, {1, 1.3f, 2})->gameObject().addComponent<BoxCollider>()->setSize({0.4f, 0.8f, 0.4f});
        rig_ = &GameObject::create("Rig")->transform();
        kam_ = GameObject::create("KameraStudio", rig_)->addComponent<Camera>();
        kam_->clearFlags = ClearFlags::Skybox;
        // The alpha of 0 differs from the opaque backdrop of a plain room, so a restore that
        // forgets alpha is caught.
        kam_->backgroundColor = Color{0.1f, 0.2f, 0.3f, 0};
        studio_ = GameObject::create("StudioLobi")->addComponent<ZupStudioRuangan>();
        frames(1);
        // Pumping at the start of each frame ties the HTTP client to the frame loop: a test has to
        // keep running frames for a download to move on.
        hook_ = FrameLoop::addHook(FrameHook::FrameStart, [] { HttpClient::shared().pump(); });
    }
    void TearDown() override {
        // The frame hook goes first, so nothing pumps the client while the server is being
        // stopped.
        FrameLoop::removeHook(hook_);
        server_.stop();
        Log::removeSink(sink_);
        R::kait() = {};
        Device::setSettings(DeviceSettings{});
        FrameLoop::reset();
        Resources::reset();
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) FrameLoop::runFrame(dt);
    }
    // SimpanAwal comes before Siapkan and before any room, since what it stores is what
    // BalikinAwal later brings back.
    void siapkan() {
        studio_->SimpanAwal();
        studio_->Siapkan(motor_, rider_, rig_, kam_);
    }
    // Runs a room change to its end, giving a download real time to arrive.
    void pasang(const std::string& id, int langit = 0, Color warna = R::PaletWarna[0]) {
        // Pasang is a coroutine and makes its progress in the frames run below, so the result may
        // be read only after Sibuk() turns false.
        studio_->startRoutine(studio_->Pasang(id, warna, langit));
        for (int i = 0; i < 3000 && studio_->Sibuk(); ++i) {
            frames(1);
            // Frames here take almost no real time. Without the pause the 3000 frames could be
            // used up before the server's thread has answered; with nothing pending there is no
            // wait.
            if (HttpClient::shared().pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT in a helper leaves only the helper, so the calling test still runs its
        // remaining checks.
        ASSERT_FALSE(studio_->Sibuk());
    }
    // Serves berkas_ under the address the studio uses for skies. The map is looked up at each
    // request, so a test may add bundles after the server has started, and a name that is not in
    // it gives 404.
    void layani() {
        server_.routes().Get(R"(/berkas/StudioLangit/Android/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the lookup, so requests that end in 404 count too.
            ++permintaan_;
            const std::string nama = req.matches[1];
            res.set_header("Connection", "close");
            auto it = berkas_.find(nama);
            if (it == berkas_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        ASSERT_TRUE(server_.start());
        ZupAlamat::Atur(ZupAlamat::BERKAS, server_.url("/berkas/"));
    }
    // Searches everything logged since SetUp. The log is not emptied between steps, so a line from
    // an earlier step matches as well.
    bool ada(const std::string& t) const { return log_.find(t) != std::string::npos; }

    std::string log_;
    // sink_ and hook_ are the handles TearDown needs to unregister; permintaan_ is the number of
    // sky requests that reached the server.
    int sink_ = 0, hook_ = 0, permintaan_ = 0;
    GameObject* lantai_ = nullptr;
    MeshRenderer *rak_ = nullptr, *badan_ = nullptr;
    Light *lampuLobby_ = nullptr, *matahari_ = nullptr;
    Transform *motor_ = nullptr, *rider_ = nullptr, *rig_ = nullptr;
    Camera* kam_ = nullptr;
    // Becomes null in the test that destroys the studio, because the component is gone with its
    // object.
    ZupStudioRuangan* studio_ = nullptr;
    zup::test::LoopbackServer server_;
    std::map<std::string, std::string> berkas_;
};

// ---- the set ---------------------------------------------------------------

TEST_F(StudioTest, TheSetsMeshesHaveTheirFixedShapes) {
    ReflectionProbeComponent* dikecualikan = nullptr;
    // Has to be installed before BangunSet, which reports the new probe through it.
    R::kait().abaikanProbe = [&](ReflectionProbeComponent* p) { dikecualikan = p; };
    studio_->BangunSet();
    struct Baris {
        std::string nama;
        int titik, indeks;
    };
    // The counts follow from 64 steps round the circle with the first column repeated, so 65
    // points a row. The wall has 12 rows: 12 * 65 = 780 points and 11 * 64 * 6 = 4224 indices. The
    // ring has two rows: 130 points. The floor's 66 points carry 64 triangles.
    const std::vector<Baris> tabel = {
        {"StudioLantai", 66, 64 * 3}, {"StudioDinding", 780, 4224}, {"StudioNeon0", 32, 96},
        {"StudioNeon1", 32, 96},      {"StudioCincin", 130, 64 * 6},
    };
    ASSERT_EQ(studio_->Meshes().size(), tabel.size());
    for (size_t i = 0; i < tabel.size(); ++i) {
        SCOPED_TRACE(tabel[i].nama);
        const Mesh& m = *studio_->Meshes()[i];
        EXPECT_EQ(m.name(), tabel[i].nama);
        EXPECT_EQ(m.vertexCount(), tabel[i].titik);
        EXPECT_EQ(int(m.triangles().size()), tabel[i].indeks);
    }
    const Mesh& dinding = *studio_->Meshes()[1];
    // The wall is one curved sheet. Row 0 lies on the floor at radius 9 with its normal up; row
    // 11, starting at index 11 * 65, stands at radius 12 and height 9 with its normal pointing
    // inward. The row length of 65 is part of what is checked.
    EXPECT_NEAR((dinding.vertices()[0] - Vector3(9, 0, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((dinding.normals()[0] - Vector3::up()).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((dinding.vertices()[11 * 65] - Vector3(12, 9, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((dinding.normals()[11 * 65] - Vector3(-1, 0, 0)).magnitude(), 0, 1e-4f);
    // Inward: a wall point's normal points back to the set's axis.
    const Vector3 v = dinding.vertices()[5 * 65 + 16], n = dinding.normals()[5 * 65 + 16];
    // Height is left out of the vector so that only the horizontal direction counts. Column 16 of
    // 64 is a quarter turn from column 0, which the checks above already cover.
    EXPECT_LT(Vector3::dot(n, Vector3(v.x, 0, v.z)), 0);
    EXPECT_NEAR(studio_->Meshes()[4]->vertices()[0].y, 0.004f, 1e-6f);

    GameObject* set = studio_->Set();
    ASSERT_NE(set, nullptr);
    for (const char* nama : {"Lantai", "Dinding", "NeonA", "NeonB", "CincinNeon", "PanelSoftbox", "LampuKunci", "LampuIsi",
                             "LampuTepi", "LampuTepiB", "LampuNeonA", "LampuNeonB", "ProbeStudio"})
        EXPECT_NE(set->transform().find(nama), nullptr) << nama;
    // Building the set lights nothing: the lamps stay off until a room switches on the ones it
    // uses.
    for (Light* l : {studio_->LampuKunci(), studio_->LampuIsi(), studio_->LampuTepi(), studio_->LampuTepiB(),
                     studio_->LampuNeonA(), studio_->LampuNeonB()})
        EXPECT_FALSE(l->enabled());
    ReflectionProbeComponent* p = studio_->Probe();
    EXPECT_EQ(dikecualikan, p) << "the showroom leaves the studio's probe alone";
    EXPECT_EQ(p->transform().localPosition(), Vector3(0, 2.2f, 0));
    // 26 across reaches 13 to each side, past the wall's radius of 12.
    EXPECT_EQ(p->probe.size, Vector3(26, 11, 26));
    EXPECT_FLOAT_EQ(p->probe.farClipPlane, 40);
    ASSERT_NE(studio_->MaterialLantai(), nullptr);
    EXPECT_EQ(studio_->MaterialLantai()->name(), "StudioLantai (runtime)");
    // The highlight switch exists both as a shader keyword and as a float, and the two must agree.
    EXPECT_TRUE(studio_->MaterialLantai()->isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_FLOAT_EQ(studio_->MaterialLantai()->getFloat("_SpecularHighlights"), 0);
    EXPECT_EQ(studio_->MaterialDinding()->name(), "StudioDinding (runtime)");
}

TEST_F(StudioTest, BuildingAgainRebuildingPanelsAndClearing) {
    studio_->BangunSet();
    GameObject* pertama = studio_->Set();
    // A second build must be a no-op: the same object and still five meshes, not a second set on
    // top of the first.
    studio_->BangunSet();
    EXPECT_EQ(studio_->Set(), pertama);
    EXPECT_EQ(studio_->Meshes().size(), 5u);

    // Building the panel twice must replace its mesh. If the old one stayed in the list, the count
    // below would be 2.
    for (int i = 0; i < 2; ++i) studio_->PanelSoftbox(Vector3::forward(), Vector3::right(), 1.6f);
    int panel = 0;
    for (auto& m : studio_->Meshes()) panel += m->name() == "PanelSoftbox";
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(studio_->Meshes().back()->vertexCount(), 12);
    EXPECT_TRUE(studio_->Renderer("PanelSoftbox")->enabled);

    // Meshes and set are given up at once, without waiting for a frame, and BangunSet must then be
    // able to start from nothing.
    studio_->Bersihkan();
    EXPECT_TRUE(studio_->Meshes().empty());
    EXPECT_EQ(studio_->Set(), nullptr);
    frames(1);
    studio_->BangunSet();
    EXPECT_NE(studio_->Set(), nullptr);
    EXPECT_NE(studio_->Set(), pertama);
    EXPECT_EQ(studio_->Meshes().size(), 5u);
}

TEST_F(StudioTest, WithoutTheWallMaterialTheSetWarnsAndTheFloorHasNone) {
    // An empty folder as content root makes the load of StudioLatar.mat fail while everything else
    // works as usual.
    const fs::path kosong = fs::path(testing::TempDir()) / "studio-tanpa-isi";
    fs::create_directories(kosong);
    Resources::reset();
    Resources::setContentRoot(kosong);
    studio_->BangunSet();
    EXPECT_TRUE(ada("[StudioLobi] Resources/ZupStudio/StudioLatar.mat ga ketemu"));
    EXPECT_EQ(studio_->MaterialLantai(), nullptr);
    EXPECT_EQ(studio_->MaterialDinding(), nullptr);
    // The presets skip what is missing.
    siapkan();
    // A room change has to get through with both materials null and still reach the requested
    // room.
    pasang("neon");
    EXPECT_EQ(studio_->RuangSekarang(), "neon");
}

// ---- rooms -------------------------------------------------------------------

TEST_F(StudioTest, ARoomHidesTheGarageAndGarageShowsItAgain) {
    // The bike's level shadow leaves the bike for the scene root at its start, and stays seen.
    MeshRenderer* bayangan = kubus("Bayangan", &badan_->transform(), {1, 0.01f, 2});
    bayangan->gameObject().addComponent<BayanganAntiMiring>();
    frames(2);
    // Guards the check below: were the shadow still a child of the bike, it would stay visible for
    // that reason alone and prove nothing.
    ASSERT_EQ(bayangan->transform().parent(), nullptr);
    siapkan();
    pasang("putih");
    // The shadow now sits at the scene root like the shelf, so being outside the bike's hierarchy
    // is not enough to be hidden.
    EXPECT_FALSE(bayangan->forceRenderingOff);
    EXPECT_EQ(studio_->RuangSekarang(), "putih");
    EXPECT_TRUE(rak_->forceRenderingOff);
    EXPECT_FALSE(badan_->forceRenderingOff);
    EXPECT_FALSE(matahari_->enabled());
    EXPECT_FALSE(RenderSystem::environment().fog);
    EXPECT_EQ(kam_->clearFlags, ClearFlags::SolidColor);
    EXPECT_EQ(kam_->backgroundColor, (Color{0.94f, 0.94f, 0.93f, 1}));
    EXPECT_TRUE(ada("[StudioLobi] garasi disembunyikan: "));
    EXPECT_TRUE(studio_->Set()->activeSelf());
    // The floor's top is at 0 and the set is placed 0.002 above it.
    EXPECT_NEAR(studio_->Set()->transform().position().y, 0.002f, 1e-4f);
    EXPECT_TRUE(RenderSystem::quality().realtimeReflectionProbes);

    pasang("garasi");
    EXPECT_EQ(studio_->RuangSekarang(), "garasi");
    EXPECT_FALSE(rak_->forceRenderingOff);
    EXPECT_TRUE(matahari_->enabled());
    EXPECT_TRUE(lampuLobby_->enabled());
    EXPECT_TRUE(RenderSystem::environment().fog);
    EXPECT_EQ(RenderSystem::environment().ambientMode, AmbientMode::Flat);
    EXPECT_EQ(kam_->clearFlags, ClearFlags::Skybox);
    // The set is only switched off, not destroyed, so the next room can use it again.
    EXPECT_FALSE(studio_->Set()->activeSelf());
    EXPECT_FALSE(RenderSystem::quality().realtimeReflectionProbes);
}

TEST_F(StudioTest, AFloorRayThatHitsOnlyTheBikeAndRiderGivesTheBikesHeight) {
    destroy(lantai_);
    // The frame lets the destruction take effect before siapkan() has the floor measured.
    frames(1);
    siapkan();
    EXPECT_FLOAT_EQ(studio_->LantaiY(), 0.3f);
    pasang("hitam");
    // The bike's height of 0.3 takes the place of the floor, plus the usual 0.002.
    EXPECT_NEAR(studio_->Set()->transform().position().y, 0.302f, 1e-4f);
}

TEST_F(StudioTest, RoomsAndTheirLights) {
    siapkan();
    // The columns are the room asked for, the room that results, then whether the lobby lamps, the
    // fill light, the second rim light and the neon parts are on. An unknown id such as "entah"
    // ends in "putih".
    struct Baris {
        std::string minta, jadi;
        bool lobi, isi, tepiB, neon;
    };
    const std::vector<Baris> tabel = {
        {"putih", "putih", false, true, false, false}, {"hitam", "hitam", false, true, true, false},
        {"warna", "warna", false, true, false, false}, {"neon", "neon", true, false, false, true},
        {"entah", "putih", false, true, false, false},
    };
    // The rooms follow one another without a return to the garage, so each row also shows that the
    // room before it was cleared: the second rim light of "hitam" must be off again in "warna".
    for (const Baris& b : tabel) {
        SCOPED_TRACE(b.minta);
        pasang(b.minta);
        EXPECT_EQ(studio_->RuangSekarang(), b.jadi);
        EXPECT_EQ(lampuLobby_->enabled(), b.lobi);
        EXPECT_EQ(studio_->LampuIsi()->enabled(), b.isi);
        EXPECT_EQ(studio_->LampuTepiB()->enabled(), b.tepiB);
        EXPECT_EQ(studio_->LampuNeonA()->enabled(), b.neon);
        EXPECT_EQ(studio_->Renderer("CincinNeon")->enabled, b.neon);
        EXPECT_EQ(studio_->Renderer("PanelSoftbox")->enabled, b.minta == "hitam");
        EXPECT_TRUE(studio_->LampuKunci()->enabled());
        // In these rooms the camera's lower limit is the measured floor; under a sky it is NaN.
        EXPECT_FLOAT_EQ(studio_->BatasKamera(), studio_->LantaiY());
    }
    // A spot's strength grows with the square of its distance.
    pasang("putih");
    Light* tepi = studio_->LampuTepi();
    // Distance is measured to a point 0.6 above the bike's origin. At D = 4 the strength is 16 *
    // 2.2 * 0.25 = 8.8 and the range 9.
    const float D = (tepi->transform().position() - (motor_->position() + Vector3::up() * 0.6f)).magnitude();
    EXPECT_NEAR(tepi->intensity, D * D * 2.2f * 0.25f, 1e-3f);
    EXPECT_NEAR(tepi->range, D + 5, 1e-4f);
    EXPECT_FLOAT_EQ(tepi->innerSpotAngle, 24);
    // The colour room's backdrop follows the chosen colour.
    pasang("warna", 0, R::PaletWarna[2]);
    // The chosen colour's blue of 0.90 is dimmed by 0.82, which gives 0.738.
    EXPECT_NEAR(kam_->backgroundColor.b, 0.90f * 0.82f, 1e-5f);
}

TEST_F(StudioTest, AChangeWhileBusyIsDropped) {
    siapkan();
    studio_->startRoutine(studio_->Pasang("hitam", R::PaletWarna[0], 0));
    // Started while the first change is still running, so it must end without effect. Were it
    // queued, the room would finish as "neon".
    studio_->startRoutine(studio_->Pasang("neon", R::PaletWarna[0], 0));
    for (int i = 0; i < 100 && studio_->Sibuk(); ++i) frames(1);
    EXPECT_EQ(studio_->RuangSekarang(), "hitam");
}

TEST_F(StudioTest, TheFakeShadowSwitchComesBackAsItWas) {
    // The sky is in the cache already: no host needed.
    tulis(R::FolderCacheLangit() / "langit_malam_ringan_v1", paketLangit("Langit_Malam_Ringan"));
    // Both starting values are needed: with true alone, a studio that never put the switch back
    // would pass.
    for (bool sebelum : {false, true}) {
        SCOPED_TRACE(sebelum);
        bool blob = sebelum;
        R::kait().blobMatiPaksa = [&] { return blob; };
        R::kait().aturBlobMatiPaksa = [&](bool v) { blob = v; };
        siapkan();
        pasang("langit", 3);
        ASSERT_EQ(studio_->RuangSekarang(), "langit");
        EXPECT_TRUE(blob);
        // Entering the sky a second time must not store the forced true as the earlier value. With
        // false at the start, that would leave the switch on after "putih".
        pasang("langit", 3);
        EXPECT_TRUE(blob);
        pasang("putih");
        EXPECT_EQ(blob, sebelum);
        pasang("langit", 3);
        // Leaving straight from the sky has to restore the switch too, without a plain room in
        // between.
        studio_->Lepas();
        EXPECT_EQ(blob, sebelum);
    }
}

TEST_F(StudioTest, EverythingBeforeTheStudioComesBackAfterClosing) {
    // A copy, taken before siapkan(), since the environment itself is changed by the rooms.
    const RenderSettings awal = RenderSystem::environment();
    siapkan();
    pasang("neon");
    // Two rooms in a row: the state brought back must be the one from before the first, not what
    // "neon" had set.
    pasang("hitam");
    studio_->Lepas();
    studio_->Bersihkan();
    studio_->BalikinAwal();
    const RenderSettings& env = RenderSystem::environment();
    EXPECT_EQ(env.ambientMode, awal.ambientMode);
    EXPECT_EQ(env.ambientLight, awal.ambientLight);
    EXPECT_EQ(env.ambientSkyColor, awal.ambientSkyColor);
    EXPECT_EQ(env.ambientIntensity, awal.ambientIntensity);
    EXPECT_EQ(env.fog, awal.fog);
    EXPECT_EQ(env.fogDensity, awal.fogDensity);
    // Compares the pointer, so the same material object must be back, not an equal copy.
    EXPECT_EQ(env.skybox, awal.skybox);
    EXPECT_FALSE(rak_->forceRenderingOff);
    EXPECT_TRUE(matahari_->enabled());
    EXPECT_TRUE(lampuLobby_->enabled());
    EXPECT_EQ(kam_->clearFlags, ClearFlags::Skybox);
    EXPECT_EQ(kam_->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(studio_->RuangSekarang(), "garasi");
    EXPECT_FALSE(RenderSystem::quality().realtimeReflectionProbes);
}

// ---- the photo ---------------------------------------------------------------

TEST(StudioLayarFoto, ThePhotoCoversTheViewCroppedAtTwoSides) {
    struct Baris {
        int w, h;
        bool lebar;
    };
    // 60 degrees, 16:9, far 1000: z = 400.
    const float H = 2 * 400 * std::tan(30 * 3.14159265f / 180), W = H * 16 / 9;
    // H is about 461.9 and W about 821.1. The wide photo has aspect 4: its height is 461.9 * 1.02
    // = 471.1 and its width 1884.5. The tall one has aspect 1/3: its width is 837.5 and its height
    // about 2512.6. In both, the side that fits gets 2 percent extra and the other overhangs.
    for (const Baris& b : {Baris{4000, 1000, true}, Baris{1000, 3000, false}, Baris{500, 0, true}}) {
        SCOPED_TRACE(std::to_string(b.w) + "x" + std::to_string(b.h));
        const auto [w, h] = R::UkuranLayar(60, 16.0f / 9, 1000, b.w, b.h);
        // A height of 0 counts as 1, so the aspect becomes 500 and there is no division by zero.
        const float a = float(b.w) / float(std::max(b.h, 1));
        EXPECT_NEAR(w / h, a, 1e-3f);
        if (b.lebar) {
            EXPECT_NEAR(h, H * 1.02f, 1e-2f);
            EXPECT_GT(w, W);
        } else {
            EXPECT_NEAR(w, W * 1.02f, 1e-2f);
            EXPECT_GT(h, H);
        }
    }
}

TEST_F(StudioTest, StoringAPickedPhoto) {
    const fs::path dir = fs::path(testing::TempDir()) / "studio-foto";
    const std::string merah = png(4, 4, [](int, int) { return Color32{255, 0, 0, 255}; });
    tulis(dir / "merah.png", merah);
    // An empty string means success; any other result is the text for the player.
    EXPECT_EQ(R::SimpanFotoLatar(dir / "merah.png"), "");
    ASSERT_TRUE(R::AdaFotoLatar());
    // Exactly the limit passes (the header is what is read); one byte more does not.
    tulis(dir / "pas.png", merah);
    // Growing a file this way pads it with zeros after the picture, so the header stays readable
    // at any size.
    fs::resize_file(dir / "pas.png", R::BerkasFotoMaks);
    EXPECT_EQ(R::SimpanFotoLatar(dir / "pas.png"), "");
    fs::resize_file(dir / "pas.png", R::BerkasFotoMaks + 1);
    EXPECT_EQ(R::SimpanFotoLatar(dir / "pas.png"), "Foto terlalu besar (maks 25 MB)");
    fs::remove(dir / "pas.png");
    tulis(dir / "teks.png", "bukan gambar");
    tulis(dir / "kosong.png", "");
    EXPECT_EQ(R::SimpanFotoLatar(dir / "teks.png"), "Foto gagal dibuka");
    EXPECT_EQ(R::SimpanFotoLatar(dir / "kosong.png"), "Foto gagal dibuka");
    // The size identifies the stored photo as "pas.png" at the limit, so the three refused files
    // did not replace it.
    EXPECT_EQ(fs::file_size(R::PathFotoLatar()), R::BerkasFotoMaks);  // the earlier photo stays
    EXPECT_FALSE(fs::exists(R::PathFotoLatar().parent_path() / "latar_foto.baru"));
    fs::remove_all(dir);
}

TEST_F(StudioTest, ThePhotoRoomShowsThePictureAndTakesItsMeanColour) {
    // Left half pure red, right half pure blue: the mean is 0.5, 0, 0.5, a colour that no single
    // pixel has.
    tulis(R::PathFotoLatar(), png(40, 20, [](int x, int) { return x < 20 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255}; }));
    siapkan();
    pasang("foto");
    EXPECT_EQ(studio_->RuangSekarang(), "foto");
    const Color p = studio_->WarnaFoto();
    EXPECT_NEAR(p.r, 0.5f, 0.01f);
    EXPECT_NEAR(p.g, 0, 0.01f);
    EXPECT_NEAR(p.b, 0.5f, 0.01f);
    GameObject* layar = studio_->LayarFoto();
    ASSERT_NE(layar, nullptr);
    EXPECT_EQ(layar->name(), "LayarFotoLatar");
    // As a child of the camera the screen moves along with it and keeps filling the view.
    EXPECT_EQ(layar->transform().parent(), &kam_->transform());
    EXPECT_FALSE(studio_->Renderer("Lantai")->enabled);
    EXPECT_TRUE(ada("[StudioLobi] foto latar 40×20 (±"));
    pasang("putih");
    // Leaving the photo room must also let go of the texture, not only hide the screen.
    EXPECT_EQ(studio_->TeksturFoto(), nullptr);
}

TEST_F(StudioTest, APhotoThatWillNotLoadIsDeletedAndThePlainRoomShown) {
    // Written straight to the stored path, past the check in SimpanFotoLatar, so the failure shows
    // up only when the room loads the photo. Deleting the file keeps the same failure from coming
    // back on the next visit.
    tulis(R::PathFotoLatar(), "rusak");
    siapkan();
    pasang("foto");
    EXPECT_EQ(studio_->RuangSekarang(), "putih");
    EXPECT_EQ(studio_->Pesan(), "Foto gagal dibuka");
    EXPECT_FALSE(R::AdaFotoLatar());
}

// ---- skies -------------------------------------------------------------------

TEST_F(StudioTest, TheMemoryChoosesTheVariantAndItsSizeText) {
    struct Baris {
        std::uint64_t mb;
        bool hd;
        std::string paket, teks;
    };
    // The two rows sit on either side of the step: 5000 MB already gets the HD sky, 4999 MB the
    // light one. TeksUnduh reads the same device setting, so the size shown fits the variant that
    // will be fetched.
    for (const Baris& b : {Baris{5000, true, "langit_siang_v1", "unduh ±4,6 MB"}, Baris{4999, false, "langit_siang_ringan_v1", "unduh ±1,3 MB"}}) {
        DeviceSettings d = Device::settings();
        d.systemMemoryMB = b.mb;
        Device::setSettings(d);
        EXPECT_EQ(R::PakaiLangitHD(), b.hd);
        EXPECT_EQ(R::NamaPaketLangit(R::PaletLangit[0], R::PakaiLangitHD()), b.paket);
        EXPECT_EQ(R::TeksUnduh(0), b.teks);
    }
    // An index outside the palette must give false and not be used to read it.
    EXPECT_FALSE(R::LangitSudahAda(-1));
    EXPECT_FALSE(R::LangitSudahAda(5));
}

TEST_F(StudioTest, ASkyIsDownloadedOnceTurnsAndReplacesOnlyItsOlderVersion) {
    layani();
    DeviceSettings hd = Device::settings();
    hd.systemMemoryMB = 6000;
    Device::setSettings(hd);
    berkas_["langit_siang_v1"] = paketLangit("Langit_Siang");
    const fs::path cache = R::FolderCacheLangit();
    tulis(cache / "langit_siang_v0", paketLangit("Langit_Siang"));
    // This name also begins with "langit_siang_", so clearing old versions by that prefix would
    // delete the other variant. Only v0 of the same variant may go.
    tulis(cache / "langit_siang_ringan_v1", "varian lain");
    EXPECT_FALSE(R::LangitSudahAda(0)) << "an older version is not this one";
    siapkan();
    pasang("langit", 0);
    EXPECT_EQ(studio_->RuangSekarang(), "langit");
    EXPECT_EQ(permintaan_, 1);
    EXPECT_TRUE(ada("[StudioLobi] langit SIANG: versi HD 2048 (RAM 6000 MB)"));
    EXPECT_TRUE(ada("[StudioLobi] langit langit_siang_v1 terunduh ("));
    EXPECT_FALSE(fs::exists(cache / "langit_siang_v0"));
    EXPECT_TRUE(fs::exists(cache / "langit_siang_ringan_v1"));
    // The download is written under the ".unduh" name, and nothing may be left there once the
    // bundle is complete.
    EXPECT_FALSE(fs::exists(cache / "langit_siang_v1.unduh"));
    EXPECT_TRUE(R::LangitSudahAda(0));
    ASSERT_NE(studio_->MaterialLangit(), nullptr);
    EXPECT_EQ(RenderSystem::environment().skybox, studio_->MaterialLangit());
    EXPECT_EQ(kam_->clearFlags, ClearFlags::Skybox);
    // NaN stands for no lower limit under a sky. It needs isnan, since NaN compares unequal even
    // to itself.
    EXPECT_TRUE(std::isnan(studio_->BatasKamera()));
    EXPECT_FALSE(studio_->Renderer("Lantai")->enabled);

    // The key light looks away from the panorama's sun.
    const auto& L = R::PaletLangit[0];
    const Vector3 d = R::ArahDiSkybox(L.uMatahari, L.tinggiMatahari, studio_->RotLangit());
    // The light's forward must oppose the direction to the sun; 0.999 allows about 2.6 degrees of
    // error.
    EXPECT_GT(Vector3::dot(studio_->LampuKunci()->transform().forward(), d * -1.0f), 0.999f);

    // The turn: 1.2 degrees a second, the stored value wraps at 3600, the material gets 0..360.
    const float r0 = studio_->RotLangit();
    // Ten seconds at 1.2 degrees make 12. With the second argument true, as in the next call, the
    // turn stands still.
    studio_->Tick(10, false);
    EXPECT_NEAR(studio_->RotLangit(), r0 + 12, 1e-3f);
    studio_->Tick(10, true);
    EXPECT_NEAR(studio_->RotLangit(), r0 + 12, 1e-3f);
    // Picks the time that carries the value 6 degrees past 3600; from 12 that is 3594 / 1.2 = 2995
    // seconds. As 3600 is ten whole turns, the wrap back to 6 does not make the sky jump.
    studio_->Tick((3600 - studio_->RotLangit() + 6) / 1.2f, false);
    EXPECT_NEAR(studio_->RotLangit(), 6, 1e-2f);
    const float m = studio_->MaterialLangit()->getFloat("_Rotation");
    EXPECT_GE(m, 0);
    EXPECT_LE(m, 360);
    // The stored 6 reaches the material as 360 - 6 = 354.
    EXPECT_NEAR(m, 354, 1e-2f);  // our sky shader turns the other way

    // Again with the same sky: no download, no new copy, the turn kept.
    const auto mat = studio_->MaterialLangit();
    pasang("langit", 0);
    EXPECT_EQ(permintaan_, 1);
    EXPECT_EQ(studio_->MaterialLangit(), mat);
    EXPECT_NEAR(studio_->RotLangit(), 6, 1e-2f);

    // Another room takes the sky down.
    pasang("putih");
    EXPECT_EQ(studio_->MaterialLangit(), nullptr);
    // The local pointer keeps the old material alive, so its address cannot be reused and the
    // comparison is meaningful.
    EXPECT_NE(RenderSystem::environment().skybox, mat);
    EXPECT_FALSE(std::isnan(studio_->BatasKamera()));
}

TEST_F(StudioTest, ASkyThatCannotBeHadGivesThePlainRoom) {
    layani();
    const fs::path cache = R::FolderCacheLangit();
    struct Baris {
        std::string nama, siapkan, log;
        bool tetap;
    };
    // Sky 1 is missing on the host; sky 2's cached file is no bundle; sky 3's bundle lacks its material.
    tulis(cache / "langit_senjajingga_ringan_v1", "bukan paket");
    // A readable bundle whose only material has another name, so opening succeeds and the lookup
    // by name fails.
    tulis(cache / "langit_malam_ringan_v1", paketLangit("Langit_Lain"));
    const std::vector<std::pair<int, std::string>> tabel = {
        {1, "[StudioLobi] unduh langit langit_senjaemas_ringan_v1 gagal: "},
        {2, "[StudioLobi] paket langit rusak → dihapus, nanti diunduh ulang: langit_senjajingga_ringan_v1"},
        {3, "[StudioLobi] material Langit_Malam_Ringan ga ada di paket langit_malam_ringan_v1"},
    };
    siapkan();
    for (const auto& [idx, baris] : tabel) {
        SCOPED_TRACE(baris);
        pasang("langit", idx);
        EXPECT_EQ(studio_->RuangSekarang(), "putih");
        // The player gets one message for all three causes; only the log tells them apart.
        EXPECT_EQ(studio_->Pesan(), "Langit gagal diunduh, cek internet");
        EXPECT_TRUE(ada(baris));
        // Cleared so that the next round cannot pass on the message left by this one.
        studio_->HapusPesan();
    }
    EXPECT_TRUE(ada("(HTTP 404)"));
    EXPECT_FALSE(fs::exists(cache / "langit_senjaemas_ringan_v1.unduh"));
    EXPECT_FALSE(fs::exists(cache / "langit_senjaemas_ringan_v1"));
    // The unreadable file is deleted, which lets a later try download it again. The bundle that
    // opened but lacks its material, checked next, stays in the cache.
    EXPECT_FALSE(fs::exists(cache / "langit_senjajingga_ringan_v1"));
    EXPECT_TRUE(fs::exists(cache / "langit_malam_ringan_v1"));
}

// A host that sends the first thousand bytes of a bundle, then nothing until told. The flag is shared
// with the host's threads, which may still be sending after the test's body has returned.
void diam(zup::test::LoopbackServer& server, const std::shared_ptr<std::atomic<bool>>& lepas) {
    zup::test::LoopbackServer* srv = &server;
    server.routes().Get(R"(/berkas/StudioLangit/Android/(.+))", [srv, lepas](const httplib::Request&, httplib::Response& res) {
        res.set_header("Connection", "close");
        // Announces a million bytes but sends a thousand, so the client has progress to show and
        // goes on waiting for the rest.
        res.set_content_provider(1000000, "application/octet-stream", [srv, lepas](size_t, size_t, httplib::DataSink& sink) {
            static const std::string awal(1000, 'x');
            sink.write(awal.data(), awal.size());
            while (!*lepas && !srv->stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // False ends the transfer short. The wait above also watches stopping(), so a server
            // being shut down is not held up by this handler.
            return false;
        });
    });
    ASSERT_TRUE(server.start());
    ZupAlamat::Atur(ZupAlamat::BERKAS, server.url("/berkas/"));
}

TEST_F(StudioTest, ASilentDownloadStallsAfterThirtySecondsAndACancelIsReported) {
    const auto lepas = std::make_shared<std::atomic<bool>>(false);
    diam(server_, lepas);
    siapkan();

    // Frames of 1 s count 0.5 s each: 30 s of silence take 61 frames.
    auto jalan = [&](int batalPada) {
        // Runs one download until it ends and returns the number of one-second frames after the
        // first bytes. batalPada is the frame at which the player cancels; -1 never matches the
        // counter, so that run goes on until it stalls.
        studio_->startRoutine(studio_->Pasang("langit", R::PaletWarna[0], 0));
        // Short frames until the first bytes are in, however loaded the machine: the silence counts from them.
        for (int i = 0; i < 5000 && studio_->ProgresUnduh() <= 0 && studio_->Sibuk(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(studio_->ProgresUnduh(), 0) << "the host's first bytes never arrived";
        int detik = 0;
        // A negative progress means no download is under way, so the count stops when the download
        // ends and not when the room change does.
        for (; detik < 200 && studio_->Sibuk() && studio_->ProgresUnduh() >= 0; ++detik) {
            if (detik == batalPada) studio_->BatalUnduh = true;
            frames(1, 1.0f);
        }
        return detik;
    };
    const int macet = jalan(-1);
    // The download is over but the routine still has to fall back to the plain room.
    for (int i = 0; i < 100 && studio_->Sibuk(); ++i) frames(1);
    // 30 s at 0.5 s a frame is 60 frames, plus the one that notices; the range leaves room for a
    // frame or two at either end.
    EXPECT_GE(macet, 60);
    EXPECT_LE(macet, 63);
    EXPECT_TRUE(ada("[StudioLobi] unduh langit langit_siang_ringan_v1 dihentikan: macet 30 dtk"));
    EXPECT_EQ(studio_->Pesan(), "Langit gagal diunduh, cek internet");
    EXPECT_EQ(studio_->RuangSekarang(), "putih");
    studio_->HapusPesan();
    // The frame before the stall would end it: the player's cancel is what is reported.
    EXPECT_EQ(jalan(macet - 1), macet);
    // The cancel was set just before the frame in which the silence would also reach its limit, so
    // both reasons hold at once and the cancel must win.
    for (int i = 0; i < 100 && studio_->Sibuk(); ++i) frames(1);
    EXPECT_TRUE(ada("dihentikan: dibatalkan pemain"));
    EXPECT_EQ(studio_->Pesan(), "Unduhan dibatalkan");
    *lepas = true;
    // Gives the released replies time to come in, to show that late data from an abandoned
    // download does not create a file.
    for (int i = 0; i < 50; ++i) frames(1);
    EXPECT_FALSE(fs::exists(R::FolderCacheLangit() / "langit_siang_ringan_v1.unduh"));
    EXPECT_FALSE(fs::exists(R::FolderCacheLangit() / "langit_siang_ringan_v1"));
}

TEST_F(StudioTest, ADownloadStillRunningWhenTheStudioGoesIsAborted) {
    const auto lepas = std::make_shared<std::atomic<bool>>(false);
    diam(server_, lepas);
    siapkan();
    const int sebelum = HttpClient::shared().pendingCount();  // earlier tests' in one process
    studio_->startRoutine(studio_->Pasang("langit", R::PaletWarna[0], 0));
    // Progress is negative until the download has begun, so this waits for it to be really under
    // way before the studio is destroyed.
    for (int i = 0; i < 400 && studio_->ProgresUnduh() < 0; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(HttpClient::shared().pendingCount(), sebelum + 1);
    // Destroys the studio in the middle of its routine, with neither Lepas nor BalikinAwal called.
    // Its own teardown has to abort the request and give the garage back.
    destroy(&studio_->gameObject());
    studio_ = nullptr;
    // The host is still holding its reply, and 200 frames of 0.02 s are only 4 s, far from the 30
    // s stall, so the count can fall only through the abort.
    for (int i = 0; i < 200 && HttpClient::shared().pendingCount() > sebelum; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(HttpClient::shared().pendingCount(), sebelum);
    EXPECT_FALSE(rak_->forceRenderingOff) << "the garage is given back";
    EXPECT_TRUE(matahari_->enabled());
    *lepas = true;
    frames(5);
    EXPECT_FALSE(fs::exists(R::FolderCacheLangit() / "langit_siang_ringan_v1.unduh"));
    EXPECT_FALSE(fs::exists(R::FolderCacheLangit() / "langit_siang_ringan_v1"));
}

TEST(StudioLangit, TheRimLightSitsAwayFromTheSunAndBehindTheBikeWithTheSunOverhead) {
    const Vector3 f = Vector3(1, 0, 1).normalized();
    // At a height of 90 degrees the direction is straight up, whatever the horizontal position and
    // the turn.
    const Vector3 atas = R::ArahDiSkybox(0.3f, 90, 47);
    EXPECT_NEAR(atas.y, 1, 1e-5f);
    // A sun overhead has no horizontal direction to turn away from, so the light falls back to the
    // opposite of the bike's forward.
    EXPECT_NEAR((R::ArahTepi(atas, f) - f * -1.0f).magnitude(), 0, 1e-5f);
    // With a lower sun, height is dropped: (0.8, 0.6, 0) becomes (0.8, 0, 0), is scaled to length
    // 1 and reversed to (-1, 0, 0). The bike's forward plays no part here.
    EXPECT_NEAR((R::ArahTepi({0.8f, 0.6f, 0}, f) - Vector3(-1, 0, 0)).magnitude(), 0, 1e-5f);
}

}  // namespace
}  // namespace zup::game::test
