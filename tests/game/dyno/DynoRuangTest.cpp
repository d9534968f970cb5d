// The dyno room in a small lobby of its own: a garage with its bike, floor,
// sun, camera, canvas and grading, entered and left as the player would.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineTuningUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ShellReset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/physics/components/ColliderComponent.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Drives the dyno room through whole visits and checks that the lobby comes back as it was. The
// fixture resets the static switches and hooks, and bangunLobi builds a lobby with known values.
// masuk and keluar start one of the room's routines and step frames until it ends; lobiUtuh then
// compares the lobby with those values. In between, tests break the entry, destroy the room, tap
// its screens or swap its set. Lines gathered in log_ tell apart outcomes that leave the same
// state. kubus makes visible pieces, each a cube with its own material.
MeshRenderer* kubus(const std::string& nama, Transform* induk, Vector3 pos) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>());
    r->syncFromScene();
    return r;
}

// The plain pointers below own nothing; the objects belong to the scene. A test that destroys one
// of them must not use its member, or lobiUtuh, afterwards.
class DynoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The room's own buttons and pull, without the tuning computer in front of them.
        DynoSetelanUI::FITUR_AKTIF = false;
        startGameTest("zup-dyno-test-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installDyno();
        // These switches and hooks are statics and outlive a test, so a value left by one test
        // would reach the next unless it is set again here.
        DynoRuang::FITUR_AKTIF = true;
        DynoRuang::EksposurHD = 0.25f;
        DynoManager::FITUR_AKTIF = true;
        DynoRuang::kait() = {};
        DynoRuang::_bukaRacikNanti = false;
        DynoSetelanUI::BukaPanelSaatMasuk = false;
        SimpleRotator::KunciSwipe = false;
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
        bangunLobi();
    }
    void TearDown() override {
        // SetUp turned this off for the fixture alone; other suites in the same process must find
        // it on.
        DynoSetelanUI::FITUR_AKTIF = true;
        Log::removeSink(sink_);
        // A hook can hold a lambda that captures a test's object, as the HD test does with hd, so
        // the hooks are emptied before the frame loop is reset.
        DynoRuang::kait() = {};
        FrameLoop::reset();
        Resources::reset();
    }

    void bangunLobi() {
        GameObject* g = GameObject::create("Garasi");
        garasi_ = g->addComponent<GarageManager>();
        garasi_->setEnabled(false);  // no carousel: the test puts its own bike on show
        GameObject* m = GameObject::create("MotorLobi");
        m->transform().setPositionAndRotation({1, 0, 2}, Quaternion::euler(0, 30, 0));
        motor_ = m->addComponent<MotorModManager>();
        motor_->motorIDString = "BEAT";
        // A child of the bike, unlike the floor below. The room hides the garage's renderers but
        // must spare those under the bike, and these two cubes show the difference.
        badanMotor_ = kubus("Body", &m->transform(), {1, 0.5f, 2});
        garasi_->currentActiveMotor = motor_;
        lantai_ = kubus("Lantai", nullptr, {0, -0.5f, 0});
        matahari_ = GameObject::create("Matahari")->addComponent<Light>();
        GameObject* kam = GameObject::create("KameraGarasi");
        kam->setTag("MainCamera");
        kamera_ = kam->addComponent<Camera>();
        dengar_ = kam->addComponent<AudioListenerComponent>();
        GameObject* ui = GameObject::create("LobiUI");
        kanvas_ = ui->addComponent<Canvas>();
        ray_ = ui->addComponent<GraphicRaycaster>();
        volume_ = GameObject::create("VolumeGarasi")->addComponent<VolumeComponent>();
        avatar_ = &GameObject::create("Avatar")->transform();
        avatar_->setPosition({-2, 0, 1});
        GameObject* menu = GameObject::create("GarasiMenu");
        // The menu is switched off before its manager is added, so it is closed from the start.
        // The room still has to find the avatar through it.
        menu->setActive(false);
        menu->addComponent<GarageUIManager>()->activeAvatar = avatar_;
        // These values differ from the room's own (Trilight, 1.45, no fog), so a visit changes
        // them and lobiUtuh can tell whether they came back.
        RenderSettings& env = RenderSystem::environment();
        env.ambientMode = AmbientMode::Flat;
        env.ambientLight = Color{0.3f, 0.3f, 0.3f, 1};
        env.ambientIntensity = 1;
        env.fog = true;
    }

    // A frame is 0.02 s, so 50 make a second of game time. beginFrame comes first so that key
    // events a test has pushed count in the frame that follows.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    }
    // Null until an entry has got as far as making the room object, and again once that object is
    // destroyed. Leaving the room keeps it.
    DynoRuang* ruang() { return DynoRuang::Instance.get(); }
    // Runs frames until the room's routine ends.
    void tunggu() {
        // One frame lets a routine just started get going; then at most 400 more run, 8 s of game
        // time. ruang() is asked for again each time because the object may vanish meanwhile. A
        // routine still busy after that is not reported here but shows in the caller's checks.
        frames(1);
        for (int i = 0; i < 400 && ruang() && ruang()->sibuk(); ++i) frames(1);
    }
    void masuk(bool racik = false) {
        DynoRuang::Masuk(racik);
        tunggu();
    }
    void keluar() {
        DynoRuang::Keluar();
        tunggu();
    }
    // log_ grows through the whole test, so a test that wants to prove a line absent from a later
    // visit clears it first.
    bool ada(const std::string& teks) const { return log_.find(teks) != std::string::npos; }
    // Everything the lobby had switched on is on.
    void lobiUtuh() {
        EXPECT_FALSE(lantai_->forceRenderingOff);
        EXPECT_FALSE(badanMotor_->forceRenderingOff);
        EXPECT_TRUE(matahari_->enabled());
        EXPECT_TRUE(kamera_->enabled());
        EXPECT_TRUE(dengar_->enabled());
        EXPECT_TRUE(kanvas_->enabled());
        EXPECT_TRUE(ray_->enabled());
        EXPECT_TRUE(volume_->enabled());
        const RenderSettings& env = RenderSystem::environment();
        EXPECT_EQ(env.ambientMode, AmbientMode::Flat);
        EXPECT_EQ(env.ambientLight, (Color{0.3f, 0.3f, 0.3f, 1}));
        EXPECT_EQ(env.ambientIntensity, 1);
        EXPECT_TRUE(env.fog);
        EXPECT_FALSE(SimpleRotator::KunciSwipe);
        EXPECT_EQ(motor_->transform().position(), (Vector3{1, 0, 2}));
        // The turn is compared by angle rather than exactly, since a rotation can come back with
        // its last digits changed.
        EXPECT_LT(Quaternion::angle(motor_->transform().rotation(), Quaternion::euler(0, 30, 0)), 0.01f);
        EXPECT_EQ(avatar_->position(), (Vector3{-2, 0, 1}));
        EXPECT_EQ(GameObject::find("KameraDyno"), nullptr);
        EXPECT_FALSE(DynoRuang::Aktif());
    }

    std::string log_;
    int sink_ = 0;
    GarageManager* garasi_ = nullptr;
    MotorModManager* motor_ = nullptr;
    MeshRenderer* badanMotor_ = nullptr;
    MeshRenderer* lantai_ = nullptr;
    Light* matahari_ = nullptr;
    Camera* kamera_ = nullptr;
    AudioListenerComponent* dengar_ = nullptr;
    Canvas* kanvas_ = nullptr;
    GraphicRaycaster* ray_ = nullptr;
    VolumeComponent* volume_ = nullptr;
    Transform* avatar_ = nullptr;
};

// Starts from an entry that is allowed, then breaks one condition at a time and mends it before
// the next, so each refusal has a single cause. A bike that is hidden and a bike that is missing
// are separate cases.
TEST_F(DynoTest, TheEntryTestNeedsTheSwitchesNoStudioAndAShownBike) {
    EXPECT_TRUE(DynoRuang::BisaMasuk());
    DynoRuang::FITUR_AKTIF = false;
    EXPECT_FALSE(DynoRuang::BisaMasuk());
    DynoRuang::FITUR_AKTIF = true;
    DynoManager::FITUR_AKTIF = false;
    EXPECT_FALSE(DynoRuang::BisaMasuk());
    DynoManager::FITUR_AKTIF = true;
    DynoRuang::kait().studioAktif = [] { return true; };
    EXPECT_FALSE(DynoRuang::BisaMasuk());
    DynoRuang::kait().studioAktif = {};
    motor_->gameObject().setActive(false);
    EXPECT_FALSE(DynoRuang::BisaMasuk());
    motor_->gameObject().setActive(true);
    garasi_->currentActiveMotor = nullptr;
    EXPECT_FALSE(DynoRuang::BisaMasuk());
}

// The refusals stop at different depths. An open studio is noticed before a room object exists; a
// missing bike or set leaves the object behind, but without a canvas and, for the set, no longer
// busy.
TEST_F(DynoTest, RefusedEntriesLeaveTheLobbyAlone) {
    // The studio open: only the warning.
    DynoRuang::kait().studioAktif = [] { return true; };
    masuk();
    EXPECT_TRUE(ada("[Dyno] Mode Studio lagi aktif → keluar studio dulu"));
    EXPECT_EQ(ruang(), nullptr);
    DynoRuang::kait().studioAktif = {};
    // No bike on show: the warning, no curtain, no error.
    garasi_->currentActiveMotor = nullptr;
    masuk();
    EXPECT_TRUE(ada("[Dyno] motor garasi belum tampil → batal"));
    ASSERT_NE(ruang(), nullptr);
    EXPECT_EQ(ruang()->kanvasObjek(), nullptr);
    EXPECT_FALSE(ada("masuk gagal"));
    // No set in the content: the error and nothing changed.
    garasi_->currentActiveMotor = motor_;
    // Resources are reset before the root moves to a folder that does not exist, so that a set
    // loaded earlier cannot answer for the missing one.
    Resources::reset();
    Resources::setContentRoot(std::string(ZUP_CONTENT_DIR) + "/tidak-ada");
    masuk();
    EXPECT_TRUE(ada("[Dyno] Resources/DynoRuang/DynoRuang tidak ketemu"));
    EXPECT_FALSE(ruang()->sibuk());
    EXPECT_EQ(ruang()->kanvasObjek(), nullptr);
    lobiUtuh();
}

TEST_F(DynoTest, AVisitHidesTheGarageAndLeavingPutsBackExactlyWhatItSwitchedOff) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif()) << log_;
    EXPECT_TRUE(ada("[Dyno] masuk: motor BEAT, rpm idle 1500 maks 10000, ban depan R 0.28"));
    EXPECT_TRUE(ada(", grafik polos"));
    EXPECT_TRUE(ada("[Dyno] 1 volume efek warna garasi dimatikan selama di ruang dyno"));
    EXPECT_TRUE(lantai_->forceRenderingOff);
    EXPECT_FALSE(badanMotor_->forceRenderingOff) << "the bike stays on show";
    EXPECT_FALSE(matahari_->enabled());
    EXPECT_FALSE(kamera_->enabled());
    EXPECT_FALSE(dengar_->enabled());
    EXPECT_FALSE(kanvas_->enabled());
    EXPECT_FALSE(ray_->enabled());
    EXPECT_FALSE(volume_->enabled());
    EXPECT_TRUE(SimpleRotator::KunciSwipe);
    EXPECT_FALSE(RenderSystem::environment().fog);
    EXPECT_EQ(RenderSystem::environment().ambientMode, AmbientMode::Trilight);
    EXPECT_EQ(RenderSystem::environment().ambientIntensity, 1.45f);
    EXPECT_NE(DynoRuang::KameraAktif(), nullptr);
    EXPECT_EQ(DynoRuang::MotorAktif(), &motor_->transform());
    EXPECT_NE(GameObject::find("DynoRuang (otomatis)/LampuDyno"), nullptr);
    EXPECT_NE(GameObject::find("DynoRuang (otomatis)/VolumeDyno"), nullptr);
    EXPECT_NE(GameObject::find("DynoRuang (otomatis)/RuangDyno/LampuAtap0"), nullptr);
    EXPECT_EQ(ruang()->tiraiAlpha(), 0);
    // The avatar stands at the tuner's spot; the bike's rear wheel point holds the rear marker.
    EXPECT_GT((avatar_->position() - Vector3{-2, 0, 1}).magnitude(), 0.1f);
    Transform* belakang = DynoRuang::Cari(ruang()->ruang(), "Titik_RodaBelakang");
    ASSERT_NE(belakang, nullptr);
    // The room is brought to the bike, not the bike to the room: the marker lands on the place
    // bangunLobi gave the bike, (1, 0, 2).
    EXPECT_LT((belakang->position() - Vector3{1, 0, 2}).magnitude(), 1e-3f);
    // The hint holds 6 s from the entry.
    GameObject* ui = ruang()->kanvasObjek();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_EQ(ruang()->petunjukAlpha(), 1);
    // The half second allows for the frames between the moment the hint's time is set and the end
    // of the routine.
    EXPECT_NEAR(ruang()->petunjukSampai() - Time::unscaledTime(), 6, 0.5f);
    // The bike trembles about its place while the room is open.
    frames(5);
    EXPECT_LT((motor_->transform().position() - Vector3{1, 0, 2}).magnitude(), 0.01f);

    keluar();
    EXPECT_TRUE(ada("[Dyno] keluar dimulai"));
    EXPECT_TRUE(ada("[Dyno] keluar: garasi dipulihkan"));
    lobiUtuh();
    // The canvas is hidden but must not be destroyed, because the second visit is expected to show
    // this same object.
    EXPECT_FALSE(ui->activeSelf());
    // The set's destruction gets two frames to take effect before the set is looked up.
    frames(2);
    EXPECT_EQ(GameObject::find("DynoRuang (otomatis)/RuangDyno"), nullptr);

    // A second visit reuses the canvas and shows the hint for 6 s again.
    frames(400);  // well past any hint time
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    EXPECT_EQ(ruang()->kanvasObjek(), ui);
    // The 400 frames were 8 s, longer than the first hint's 6, so a fresh end time has to come
    // from the new entry.
    EXPECT_EQ(ruang()->petunjukAlpha(), 1);
    EXPECT_NEAR(ruang()->petunjukSampai() - Time::unscaledTime(), 6, 0.5f);
    keluar();
    lobiUtuh();
}

TEST_F(DynoTest, AFaultBehindTheCurtainPutsTheLobbyBack) {
    // The hook is given a step number and breaks the entry where it returns true. By step 12 the
    // canvas exists, so the recovery has to hide it and open the curtain as well as restore the
    // garage.
    DynoRuang::kait().putusDiFaseB = [](int langkah) { return langkah == 12; };
    masuk(true);
    EXPECT_TRUE(ada("[Dyno] masuk gagal di tengah jalan → garasi dipulihkan")) << log_;
    // A request made through masuk(true) must end with the failed entry, or the plain masuk
    // further down could inherit it.
    EXPECT_FALSE(DynoRuang::_bukaRacikNanti);
    ASSERT_NE(ruang(), nullptr);
    EXPECT_FALSE(ruang()->sibuk());
    EXPECT_EQ(ruang()->tiraiAlpha(), 0);
    EXPECT_FALSE(ruang()->kanvasObjek()->activeSelf());
    lobiUtuh();
    // The room can be entered afterwards.
    DynoRuang::kait().putusDiFaseB = {};
    masuk();
    EXPECT_TRUE(DynoRuang::Aktif());
}

TEST_F(DynoTest, TheRoomObjectDestroyedWhileOpenRestoresTheLobby) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    // Keluar is not called here, so the restoring has to come from the end of the room object
    // itself. destroy does not act at once, hence the two frames before the checks.
    destroy(&ruang()->gameObject());
    frames(2);
    EXPECT_EQ(DynoRuang::Instance.get(), nullptr);
    EXPECT_TRUE(ada("[Dyno] keluar: garasi dipulihkan"));
    lobiUtuh();
}

TEST_F(DynoTest, TheRoomObjectDestroyedWhileEnteringRestoresTheLobby) {
    DynoRuang::Masuk();
    frames(4);  // the curtain is still closing: the garage is untouched
    // Four frames are 0.08 s. If the entry had already ended, this would only repeat the test of
    // an open room.
    ASSERT_TRUE(ruang()->sibuk());
    destroy(&ruang()->gameObject());
    frames(2);
    EXPECT_TRUE(ada("[Dyno] masuk gagal di tengah jalan → garasi dipulihkan"));
    EXPECT_FALSE(ada("[Dyno] keluar: garasi dipulihkan")) << "nothing to put back";
    lobiUtuh();
}

// The room has to remember whether it was the one that paused the music. Resuming without that
// would start a track the player had stopped, which the second half rules out.
TEST_F(DynoTest, APlayingMusicIsPausedForTheVisitAndAStoppedOneIsLeftAlone) {
    AudioManager* am = GameObject::create("AudioManager")->addComponent<AudioManager>();
    ASSERT_TRUE(am->musicSource);
    // 48000 samples in one channel at 48000 a second make one second of a steady 0.1.
    am->musicSource->setClip(AudioClip::create("lagu", std::vector<float>(48000, 0.1f), 1, 48000));
    am->musicSource->play();
    masuk();
    EXPECT_TRUE(ada("[Dyno] musik game dijeda"));
    EXPECT_FALSE(am->musicSource->isPlaying());
    keluar();
    EXPECT_TRUE(ada("[Dyno] musik game dilanjut"));
    EXPECT_TRUE(am->musicSource->isPlaying());

    // Cleared so that the first visit's pause and resume lines do not count against the second.
    log_.clear();
    am->musicSource->stop();
    masuk();
    keluar();
    EXPECT_FALSE(ada("musik game dijeda"));
    EXPECT_FALSE(ada("musik game dilanjut"));
    EXPECT_FALSE(am->musicSource->isPlaying());
}

TEST_F(DynoTest, TheBackKeyLeavesTheRoom) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    // The press takes effect in the next frame. The release follows before tunggu, so Escape is
    // not held down while the leaving routine runs.
    Input::shared().queue().push(InputEvent::keyDown(KeyCode::Escape));
    frames(1);
    Input::shared().queue().push(InputEvent::keyUp(KeyCode::Escape));
    tunggu();
    EXPECT_TRUE(ada("[Dyno] keluar dimulai"));
    lobiUtuh();
}

// An avatar standing in the garage is moved to the tuner's spot, but one that is a child of the
// bike must keep its seat. Its local position is compared because the bike itself trembles during
// a visit.
TEST_F(DynoTest, AnAvatarRidingTheBikeIsNotMoved) {
    GameObject* naik = GameObject::create("Pengendara", &motor_->transform());
    naik->transform().setLocalPosition({0, 0.8f, 0});
    findObjectOfType<GarageUIManager>(true)->activeAvatar = &naik->transform();
    const Vector3 lokal = naik->transform().localPosition();
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    EXPECT_EQ(naik->transform().localPosition(), lokal);
    keluar();
    EXPECT_EQ(naik->transform().localPosition(), lokal);
}

TEST_F(DynoTest, AnotherScriptTurningTheBikeIsPinnedBackAndWarnedOnce) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    const std::string peringatan = "[Dyno] ada script lain yang menggerakkan motor di ruang dyno → dikunci balik";
    EXPECT_FALSE(ada(peringatan));
    // A turntable-like script turns the bike in its update; the room's late update puts it back.
    motor_->transform().setRotation(Quaternion::euler(0, 80, 0));
    frames(1);
    EXPECT_TRUE(ada(peringatan));
    // Back from 80 to 30 degrees; the half degree leaves room for the bike's tremble.
    EXPECT_LT(Quaternion::angle(motor_->transform().rotation(), Quaternion::euler(0, 30, 0)), 0.5f);
    motor_->transform().setRotation(Quaternion::euler(0, 120, 0));
    frames(1);
    // The first and the last match being at the same place means there is one match. The second
    // turn, to 120 degrees, must add no line.
    EXPECT_EQ(log_.find(peringatan), log_.rfind(peringatan)) << "logged once a visit";
}

TEST_F(DynoTest, ASetWithoutWheelMarkersOpensUnalignedAndLampMaterialsKeepTheirColour) {
    // A template registered under the set's path takes the place of the content's set, so this
    // case needs no file on disk.
    Resources::registerTemplate(DynoRuang::PathModel, [](GameObject& akar) {
        MeshRenderer* statis = kubus("Ruang_Statis", &akar.transform(), {0, 1, 0});
        auto lampu = std::make_shared<Material>();
        // "Lampu" stands in the middle of the name, so the room must look for it anywhere in a
        // material's name, not just at the start.
        lampu->setName("xLampuy");
        auto dinding = std::make_shared<Material>();
        dinding->setName("Dinding");
        // The order counts, since the blocks are checked by slot below: 0 is the lamp, 1 the wall,
        // 2 the empty slot.
        statis->setSharedMaterials({lampu, dinding, nullptr});
    });
    masuk();
    EXPECT_TRUE(ada("[Dyno] Titik_RodaBelakang/Depan tidak ada di model → ruangan tidak sejajar motor"));
    ASSERT_TRUE(DynoRuang::Aktif());
    EXPECT_EQ(GameObject::find("DynoRuang (otomatis)/RuangDyno/LampuAtap0"), nullptr) << "no roof lamps without markers";
    auto* statis = DynoRuang::Cari(ruang()->ruang(), "Ruang_Statis")->gameObject().getComponent<MeshRenderer>();
    EXPECT_EQ(statis->slotBlock(0), nullptr) << "a lamp material keeps its colour";
    ASSERT_NE(statis->slotBlock(1), nullptr);
    EXPECT_EQ(statis->slotBlock(1)->getColor("_BaseColor"), (Color{1.18f, 1.18f, 1.18f, 1}));
    EXPECT_EQ(statis->slotBlock(2), nullptr) << "an empty slot is skipped";
    keluar();
    lobiUtuh();
}

TEST_F(DynoTest, TheHdPathKeepsTheLobbysGradingAndRendersOneProbe) {
    GameObject* hd = GameObject::create("GrafikLobi");
    DynoRuang::kait().grafikLobi = [hd] { return hd; };
    DynoRuang::kait().tingkatGrafik = [] { return 1; };
    // Each level differs in two ways. Level 2 gets a probe of 128 and, with EksposurHD at 0, no
    // VolumeDynoHD; level 3 gets a probe of 256 and, with 0.25, has that volume.
    for (int tingkat : {2, 3}) {
        QualityLevel::set(tingkat);
        DynoRuang::EksposurHD = tingkat == 2 ? 0.0f : 0.25f;
        log_.clear();
        masuk();
        ASSERT_TRUE(DynoRuang::Aktif()) << log_;
        EXPECT_TRUE(ada(tingkat == 2 ? ", grafik HD lobi (tingkat 1), probe 128" : ", grafik HD lobi (tingkat 1), probe 256"))
            << log_;
        EXPECT_TRUE(ada("[Dyno] grafik HD lobi: volume lobi tetep nyala → "));
        EXPECT_TRUE(volume_->enabled()) << "the lobby's look stays";
        EXPECT_EQ(GameObject::find("DynoRuang (otomatis)/VolumeDynoHD") != nullptr, tingkat == 3);
        // This volume is there from the entry on but at rest: disabled and with weight 0, so it
        // does not change the picture yet.
        VolumeComponent* layar = ruang()->volumeLayar();
        ASSERT_NE(layar, nullptr);
        EXPECT_EQ(layar->volume.weight, 0);
        EXPECT_FALSE(layar->enabled());
        EXPECT_EQ(layar->volume.priority, 1501);
        // The probe never reports done without a device: the bike shows again after the checks.
        EXPECT_FALSE(badanMotor_->forceRenderingOff);
        EXPECT_NE(GameObject::find("DynoRuang (otomatis)/ProbeDyno"), nullptr);
        keluar();
        lobiUtuh();
        // The choice of the lobby's grading holds for one visit and must not linger after it.
        EXPECT_FALSE(ruang()->pakaiGrafikLobi());
    }
}

// On a real device the set's walls, floor and roof take the key light and both roof lamps
// from light maps made when the room is first drawn, and an idle room never makes them
// again (a map made anew each frame costs the software rasteriser more than the shading it
// replaces); the bike stays lit per pixel.
TEST_F(DynoTest, TheSetsStillPiecesAreLitFromMapsMadeOnce) {
    Log::setConsoleEnabled(false);
    std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(160, 90);
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    // Drawing happens on request, so the frames stepped during the entry draw nothing and the
    // renderNow below is the first drawing.
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif()) << log_;
    // The pieces marked for light maps are counted here and held against the device's own count
    // later, so the test does not depend on how many pieces beyond three a set has.
    int still = 0;
    for (MeshRenderer* r : ruang()->gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (r->bakedLighting) ++still;
    EXPECT_GE(still, 3) << "walls, floor and roof";
    EXPECT_FALSE(badanMotor_->bakedLighting);
    int lamps = 0;
    for (Light* l : ruang()->gameObject().getComponentsInChildren<Light>(true)) {
        const std::string& nama = l->gameObject().name();
        if (nama != "LampuDyno" && nama != "LampuAtap0" && nama != "LampuAtap1") continue;
        ++lamps;
        EXPECT_TRUE(l->baked) << nama;
    }
    EXPECT_EQ(lamps, 3);
    ASSERT_TRUE(RenderSystem::renderNow());
    EXPECT_EQ(device->stats().lightMapsBaked, still) << "each still piece once, on the first frame drawn";
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_TRUE(RenderSystem::renderNow());
        // The count is for the latest frame drawn, not a running total, so it must fall to 0
        // although the first frame made several maps.
        EXPECT_EQ(device->stats().lightMapsBaked, 0) << "idle frame " << i;
    }
    keluar();
    // The device is a local of this test, so the render system must let go of it before it is
    // destroyed at the end of the scope.
    RenderSystem::install(nullptr);
}

TEST_F(DynoTest, TheEngineScreenIsLeftAsThePlayerHadIt) {
    EngineTuningUI* ui = GameObject::create("EngineTuningUI")->addComponent<EngineTuningUI>();
    frames(2);
    // The state at entry decides, whatever happens during the visit: in each row bukaSesudah
    // equals bukaMasuk.
    struct Kasus {
        bool bukaMasuk, bukaKeluar, bukaSesudah;
    };
    // Open at entry and still open: refreshed; closed meanwhile: opened again; opened meanwhile: closed.
    for (const Kasus k : {Kasus{true, true, true}, Kasus{true, false, true}, Kasus{false, true, false}}) {
        if (k.bukaMasuk) ui->Open("BEAT");
        else ui->Close();
        // Twenty frames, 0.4 s, give the screen time to settle before the room notes its state.
        frames(20);
        masuk();
        ASSERT_TRUE(DynoRuang::Aktif());
        if (k.bukaKeluar) ui->Open("BEAT");
        else ui->Close();
        frames(20);
        keluar();
        EXPECT_EQ(ui->IsOpen(), k.bukaSesudah) << k.bukaMasuk << k.bukaKeluar;
        EXPECT_EQ(ui->currentMotorID(), "BEAT");
    }
}

TEST_F(DynoTest, ABrokenSetFromAPackNeverBreaksTheLobby) {
    // A downloaded pack's set is outside input: unreadable, of the wrong shape or absurdly deep.
    std::string dalam;
    // Each of the 5000 openings is closed by the second loop, so this text is well-formed and its
    // depth alone is the trouble: a reader that calls itself for each level could run out of
    // stack.
    for (int i = 0; i < 5000; ++i) dalam += R"({"name":"x","children":[)";
    for (int i = 0; i < 5000; ++i) dalam += "]}";
    // In the fourth text, 1e39 exceeds the largest float, about 3.4e38, and can turn infinite when
    // narrowed. It must not reach the bike's position.
    const std::string kasus[] = {
        "bukan json sama sekali",
        R"({"nodes": 5})",
        R"({"nodes": [{"name": 1, "primitive": "Tidak", "scale": "besar"}]})",
        R"({"nodes": [{"name": "Titik_RodaBelakang", "position": [1e39, -1e39, 0]}, {"name": "Titik_RodaDepan"}]})",
        R"({"nodes": [)" + dalam + "]}",
    };
    const auto akar = bindDataRoot("zup-dyno-test-") / "paket";
    for (const std::string& isi : kasus) {
        std::filesystem::create_directories(akar / "DynoRuang");
        {
            // The enclosing block closes the stream, which writes the file out before the room
            // loads it.
            std::ofstream f(akar / "DynoRuang" / "DynoRuang.json", std::ios::binary);
            f << isi;
        }
        // The path inside the root is the same in each round, so the previous round's set has to
        // be dropped first.
        Resources::reset();
        Resources::setContentRoot(akar.string());
        log_.clear();
        masuk();
        ASSERT_NE(ruang(), nullptr);
        EXPECT_FALSE(ruang()->sibuk()) << isi.substr(0, 60);
        // A broken set may open a room or be refused; the test accepts both, as long as the
        // routine ends and the lobby is whole afterwards.
        if (DynoRuang::Aktif()) keluar();
        lobiUtuh();
        EXPECT_TRUE(std::isfinite(motor_->transform().position().x));
    }
}

// ---- the screens -------------------------------------------------------------

TEST_F(DynoTest, TheThreeScreensGetCanvasesTapBoxesAndFacingPoses) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    DynoRuang* r = ruang();
    ASSERT_EQ(r->jumlahLayar(), 3);
    const char* nama[3] = {"Layar_Monitor", "Layar_Laptop", "Layar_Pengendara"};
    // A screen's index follows this order, and fokus returns the same number: 0 is the wall
    // monitor.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(r->klikLayar(i), nullptr) << nama[i];
        EXPECT_EQ(r->klikLayar(i)->gameObject().name(), nama[i]);
        EXPECT_TRUE(r->klikLayar(i)->isTrigger());
        EXPECT_NE(DynoRuang::Cari(r->ruang(), std::string("Kanvas_") + nama[i]), nullptr) << nama[i];
    }
    // The wall monitor faces into the room (toward its marker), 1.2 m wide and 0.68 m high.
    EXPECT_GT(Vector3::dot(r->layarNormal(0), r->ruang()->right()), 0.99f);
    EXPECT_NEAR(r->layarLebar(0), 1.2f, 1e-3f);
    EXPECT_NEAR(r->layarTinggi(0), 0.68f, 1e-3f);
    // Monitor, laptop and the rider's screen each show the rpm; only the two full ones a status.
    EXPECT_EQ(r->teksRpm().size(), 3u);
    EXPECT_EQ(r->teksStatus().size(), 2u);
    ASSERT_NE(r->texGrafik(), nullptr);
    EXPECT_EQ(r->texGrafik()->name(), "GrafikDyno");
    // A fourth screen gets its canvas but no tap box.
    r->BikinLayar("Layar_Monitor", true);
    EXPECT_EQ(r->jumlahLayar(), 3);
    // Counted among the children because both canvases have the same name, so a search by name
    // could not tell one from two.
    int kanvas = 0;
    for (size_t i = 0; i < r->ruang()->childCount(); ++i)
        if (r->ruang()->getChild(i)->gameObject().name() == "Kanvas_Layar_Monitor") ++kanvas;
    EXPECT_EQ(kanvas, 2);
    // The chart texture outlives the visit.
    UiTexture* tex = r->texGrafik();
    keluar();
    masuk();
    // The same pointer means that the second visit draws into the texture made by the first.
    EXPECT_EQ(ruang()->texGrafik(), tex);
}

TEST_F(DynoTest, TappingAScreenFocusesItAndTheNextTapOrEscapeLeavesIt) {
    masuk();
    frames(2);
    DynoRuang* r = ruang();
    Camera* kam = DynoRuang::KameraAktif();
    ASSERT_NE(kam, nullptr);
    // The pixel of the monitor's centre, taken before the first tap. No frame runs until Escape is
    // pushed, so the camera has no chance to move and the same pixel can serve the later taps.
    const Vector3 p = kam->worldToScreenPoint(r->layarPusat(0));
    // z is the depth in front of the camera. At 0 or below the point would not be in view, and x
    // and y could not be used for a tap.
    ASSERT_GT(p.z, 0);
    r->Ketuk({p.x, p.y});
    EXPECT_EQ(r->fokus(), 0);
    EXPECT_TRUE(ada("[Dyno] layar 0 diketuk \xE2\x86\x92 kamera mendekat"));
    Vector3 titik;
    EXPECT_TRUE(DynoRuang::TitikFokusLayar(titik));
    // Any tap while focused only leaves the screen.
    r->Ketuk({p.x, p.y});
    EXPECT_EQ(r->fokus(), -1);
    EXPECT_TRUE(ada("[Dyno] kembali dari layar 0"));
    // A tap on empty floor focuses nothing.
    r->Ketuk({1, 1});
    EXPECT_EQ(r->fokus(), -1);
    // Escape with a screen focused leaves the screen, not the room.
    r->Ketuk({p.x, p.y});
    ASSERT_EQ(r->fokus(), 0);
    Input::shared().queue().push(InputEvent::keyDown(KeyCode::Escape));
    frames(1);
    Input::shared().queue().push(InputEvent::keyUp(KeyCode::Escape));
    // Two more frames with the key released: one press must not leave the screen first and then, a
    // frame later, the room as well.
    frames(2);
    EXPECT_EQ(r->fokus(), -1);
    EXPECT_TRUE(DynoRuang::Aktif());
}

TEST_F(DynoTest, PowerAndTorqueShowInHorsepowerOrAsAShareOfTheStandard) {
    masuk();
    DynoRuang* r = ruang();
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    // A Ref goes empty when its object is destroyed, which lets the first entry be skipped where a
    // plain pointer would dangle.
    std::vector<Ref<Text>> daftar{a->addComponent<Text>(), b->addComponent<Text>()};
    destroyImmediate(a);  // a text gone meanwhile is skipped
    struct Kasus {
        float faktor, nilai, standar;
        const char* teks;
    };
    const Kasus kasus[] = {
        {0, 6.6f, 6.6f, "100%"},
        {0, 3.3f, 6.6f, "50%"},
        {0, 1, 0, "10000%"},  // no standard: divided by 0.01, never by zero
        {1.5f, 10, 6.6f, "15.0"},
        {1.5f, 0, 6.6f, "0.0"},
    };
    for (const Kasus& k : kasus) {
        // Factor 0 selects the share of the standard: 3.3 / 6.6 gives 50%, and 1 / 0.01 = 100 is
        // shown as 10000%. Factor 1.5 multiplies instead, 10 x 1.5 = 15.0, and the standard plays
        // no part.
        r->aturTenaga(6.6f, k.faktor);
        r->SetTenaga(daftar, k.nilai, k.standar);
        EXPECT_EQ(b->getComponent<Text>()->text(), k.teks) << k.faktor << " " << k.nilai;
    }
    DynoRuang::SetAngka(daftar, 13.04f);
    EXPECT_EQ(b->getComponent<Text>()->text(), "13.0");
}

TEST_F(DynoTest, TheChartDrawsItsGridBandAndThickSegmentsInsideTheTexture) {
    masuk();
    DynoRuang* r = ruang();
    // The pixels lie row after row, 256 to a row: (10, 70) is at 10 + 256 x 70 = 17930.
    auto px = [r](int x, int y) { return r->pikselGrafik()[static_cast<size_t>(x) + 256u * y]; };
    r->GambarLatar();
    const uint32_t latar = px(0, 0), garis = px(6, 6), pita = px(10, 70);
    EXPECT_NE(latar, garis);
    EXPECT_NE(latar, pita);
    // Counted from lines at 6, a spacing of 30 across puts the second at 36, and 33 in height puts
    // the fourth at 105.
    EXPECT_EQ(px(36, 100), garis);   // the second vertical grid line
    EXPECT_EQ(px(100, 105), garis);  // the fourth horizontal one
    EXPECT_EQ(px(10, 77), latar);    // just above the band
    // Point 62 to 63 on a flat value: x 246 to 250 on the row, and the row above for a thick line.
    const uint32_t merah = 0xFF0000FFu;
    // The value 10 in a range of 0 to 20 is half way and lands on row 72. Neighbouring points are
    // 4 columns apart here, and columns 245 and 251 show that the line neither starts early nor
    // runs on.
    r->Garis(62, 10, 63, 10, 0, 20, merah, true);
    for (int x = 246; x <= 250; ++x) {
        EXPECT_EQ(px(x, 72), merah) << x;
        EXPECT_EQ(px(x, 73), merah) << x;
    }
    EXPECT_NE(px(245, 72), merah);
    EXPECT_NE(px(251, 72), merah);
    // Off the texture: nothing written, nothing broken.
    r->Titik(-1, 5, merah);
    // As a flat index, (-1, 5) would be the last pixel of row 4, (256, 5) the first of row 6, and
    // (5, 144) would lie past the 36864 pixels. Checking the index alone would miss the first two,
    // so x and y each need their own bounds.
    r->Titik(256, 5, merah);
    r->Titik(5, 144, merah);
    EXPECT_EQ(r->pikselGrafik().size(), 256u * 144u);
}

TEST_F(DynoTest, TheSpeedTestsOpenerLeavesAnOpenRoomAloneAndGoesAway) {
    masuk();
    ASSERT_TRUE(DynoRuang::Aktif());
    // The entry above has already logged lines that begin with "[Dyno] masuk", which the last
    // check must not find.
    log_.clear();
    GameObject* pembuka = GameObject::create("ZupTesSpeed_BukaDyno");
    pembuka->addComponent<ZupTesSpeed::PembukaDyno>();
    // The opener destroys itself, after which pembuka dangles; the Ref goes empty instead and ends
    // the loop early.
    Ref<GameObject> ref = pembuka;
    // The garage's bike is there: 1 s of real time, then the check.
    for (int i = 0; i < 300 && ref; ++i) {
        // The opener waits in real time, which stepped frames do not advance, so the loop sleeps
        // as well. 300 rounds of 10 ms allow at least 3 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1);
    }
    EXPECT_FALSE(ref) << "the opener destroys itself";
    EXPECT_TRUE(DynoRuang::Aktif());
    EXPECT_FALSE(DynoSetelanUI::BukaPanelSaatMasuk) << "an open room gets no request for its next entry";
    EXPECT_FALSE(ada("[Dyno] masuk")) << log_;
}

TEST_F(DynoTest, TheSpeedTestsOpenerEntersTheRoomOnceTheGarageShowsItsBike) {
    GameObject* pembuka = GameObject::create("ZupTesSpeed_BukaDyno");
    pembuka->addComponent<ZupTesSpeed::PembukaDyno>();
    Ref<GameObject> ref = pembuka;
    for (int i = 0; i < 300 && ref; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1);
    }
    // The opener can be gone while the entry it asked for is still running, so the routine is
    // waited for before the room is checked.
    tunggu();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(DynoRuang::Aktif());
    EXPECT_TRUE(ada("[Dyno] masuk: motor BEAT")) << log_;
}

}  // namespace
}  // namespace zup::game::test
