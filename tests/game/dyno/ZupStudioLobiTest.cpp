// The lobby photo studio in a small lobby of its own: a garage with its bike
// and rider, camera, canvas and listener, entered and left as the player
// would, and its panel's taps and choices.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ZupBahasa.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Builds a small lobby out of cubes and bare components, sends the photo studio in and out of it,
// and checks that the lobby comes back as it was. The fixture mixes parts that are on with parts
// that were already off, because the studio may restore only what it changed itself. Entering and
// leaving are transitions over many frames, so masuk() and keluar() start one and tunggu() runs
// frames until the studio is no longer busy. The later tests work the panel through touches or
// direct calls and read the outcome from getters, stored preferences and log lines.
MeshRenderer* kubus(const std::string& nama, Transform* induk, Vector3 pos) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setLocalPosition(pos);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>());
    r->syncFromScene();
    return r;
}

// Holds raw pointers into the scene built by bangunLobi(). They stay usable until TearDown resets
// the frame loop, except studio_, which a test that destroys the studio has to set again.
class StudioLobiTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-studio-lobi-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        // These two flags are static and outlive a test, so they are cleared before the lobby is
        // built. A test that ended inside the studio could otherwise leave the swipe lock on.
        SimpleRotator::KunciSwipe = false;
        ZupStudioLobi::GagalSetelahLangkah7 = false;
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("SCENEBARU");
        bangunLobi();
    }
    void TearDown() override {
        ZupStudioLobi::GagalSetelahLangkah7 = false;
        // The seated rider hook is shared by the whole process. Clearing it keeps one test's
        // lambda from choosing the rider in the next.
        GarageUIManager::kait().riderDuduk = {};
        Log::removeSink(sink_);
        FrameLoop::reset();
        Resources::reset();
    }

    // Builds everything the studio touches, with the studio itself last, so the garage, bike,
    // camera and rider exist before it does.
    void bangunLobi() {
        GameObject* g = GameObject::create("Garasi");
        garasi_ = g->addComponent<GarageManager>();
        garasi_->setEnabled(false);
        GameObject* m = GameObject::create("MotorLobi");
        // The bike stands away from the origin and is turned, so a pose that was reset to zero and
        // not restored would be noticed by lobiUtuh().
        m->transform().setPositionAndRotation({1, 0, 2}, Quaternion::euler(0, 30, 0));
        motor_ = m->addComponent<MotorModManager>();
        badan_ = kubus("Body", &m->transform(), {0, 0.5f, 0});
        garasi_->currentActiveMotor = motor_;
        kubus("Lantai", nullptr, {0, -0.5f, 0});
        GameObject* orbit = GameObject::create("OrbitGarasi");
        garCam_ = orbit->addComponent<GarageCamera>();
        GameObject* kam = GameObject::create("KameraGarasi", &orbit->transform());
        kam->transform().setPosition({1, 1.5f, -3});
        kam->setTag("MainCamera");
        kamera_ = kam->addComponent<Camera>();
        dengar_ = kam->addComponent<AudioListenerComponent>();
        GameObject* ui = GameObject::create("LobiUI");
        kanvas_ = ui->addComponent<Canvas>();
        ray_ = ui->addComponent<GraphicRaycaster>();
        GameObject* mati = GameObject::create("KanvasMati");
        kanvasMati_ = mati->addComponent<Canvas>();
        // This canvas and its listener are off from the start. A studio that simply enabled
        // everything on leaving would switch them on, and lobiUtuh() would fail.
        kanvasMati_->setEnabled(false);
        dengarMati_ = mati->addComponent<AudioListenerComponent>();
        dengarMati_->setEnabled(false);
        avatar_ = &GameObject::create("Avatar")->transform();
        avatar_->setPosition({-2, 0, 1});
        riderBadan_ = kubus("Rider", avatar_, {0, 1, 0});
        riderMati_ = kubus("Helm", avatar_, {0, 1.6f, 0});
        // The helmet is forced off before the studio ever runs, so it has to stay off through
        // hiding, showing and leaving.
        riderMati_->forceRenderingOff = true;
        GameObject* menu = GameObject::create("GarasiMenu");
        menu->setActive(false);
        // The menu object stays inactive; in this lobby it only carries the reference to the
        // standing rider.
        menu->addComponent<GarageUIManager>()->activeAvatar = avatar_;
        studio_ = GameObject::create("ZupStudioLobi (otomatis)")->addComponent<ZupStudioLobi>();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    }
    void tunggu() {
        // One frame runs before sibuk() is asked, so a transition that begins only in that frame
        // is still waited for. The limit of 600 frames, 12 s, keeps a stuck transition from
        // hanging the test.
        frames(1);
        for (int i = 0; i < 600 && studio_->sibuk(); ++i) frames(1);
    }
    void masuk() {
        studio_->Masuk();
        tunggu();
    }
    void keluar() {
        studio_->Keluar();
        tunggu();
    }
    bool ada(const std::string& t) const { return log_.find(t) != std::string::npos; }
    // The state expected after any way out: a normal exit, a refused entry or a failed one. The
    // garage orbit camera is not checked here, since one test switches it off on purpose and
    // checks it itself.
    void lobiUtuh() {
        EXPECT_TRUE(kanvas_->enabled());
        EXPECT_TRUE(ray_->enabled());
        EXPECT_TRUE(dengar_->enabled());
        EXPECT_TRUE(kamera_->enabled());
        EXPECT_FALSE(kanvasMati_->enabled());
        EXPECT_FALSE(dengarMati_->enabled());
        EXPECT_FALSE(riderBadan_->forceRenderingOff);
        EXPECT_TRUE(riderMati_->forceRenderingOff) << "forced off by someone else before the studio";
        EXPECT_FALSE(SimpleRotator::KunciSwipe);
        EXPECT_FALSE(ZupStudioLobi::Aktif());
        EXPECT_LT(Vector3::distance(motor_->transform().position(), Vector3{1, 0, 2}), 1e-4f);
    }
    // One finger: down, held for the given frames, up where it moved to.
    void sentuh(Vector2 a, Vector2 b, int tahan = 2) {
        Input::shared().queue().push(InputEvent::touchDown(0, a));
        frames(1);
        // With tahan 0 no move is sent and the finger lifts one frame, 0.02 s, after it went down.
        // With 15 it lifts after 16 frames, about 0.32 s.
        for (int i = 0; i < tahan; ++i) {
            Input::shared().queue().push(InputEvent::touchMove(0, b));
            frames(1);
        }
        Input::shared().queue().push(InputEvent::touchUp(0, b));
        frames(1);
    }

    std::string log_;
    int sink_ = 0;
    GarageManager* garasi_ = nullptr;
    MotorModManager* motor_ = nullptr;
    MeshRenderer *badan_ = nullptr, *riderBadan_ = nullptr, *riderMati_ = nullptr;
    GarageCamera* garCam_ = nullptr;
    Camera* kamera_ = nullptr;
    AudioListenerComponent *dengar_ = nullptr, *dengarMati_ = nullptr;
    Canvas *kanvas_ = nullptr, *kanvasMati_ = nullptr;
    GraphicRaycaster* ray_ = nullptr;
    Transform* avatar_ = nullptr;
    ZupStudioLobi* studio_ = nullptr;
};

TEST_F(StudioLobiTest, EnteringHidesTheLobbyAndLeavingGivesBackOnlyWhatItTook) {
    frames(1);
    studio_->Masuk();
    // Two calls in a row without a frame between them must still start a single entry, which the
    // counter below confirms.
    studio_->Masuk();  // a second press while the curtain falls
    tunggu();
    EXPECT_EQ(studio_->jumlahMasukRutin(), 1);
    ASSERT_TRUE(ZupStudioLobi::Aktif());
    EXPECT_FALSE(kanvas_->enabled());
    EXPECT_FALSE(ray_->enabled());
    EXPECT_FALSE(dengar_->enabled());
    EXPECT_FALSE(garCam_->enabled());
    EXPECT_TRUE(SimpleRotator::KunciSwipe);
    EXPECT_TRUE(riderBadan_->forceRenderingOff) << "the rider starts hidden";
    ASSERT_NE(studio_->rig(), nullptr);
    EXPECT_EQ(studio_->rig()->name(), "KameraStudio");
    EXPECT_TRUE(studio_->cine()->SedangAktif());
    EXPECT_EQ(studio_->tiraiAlpha(), 0);
    // Kept to compare with the second visit, where the studio must use the same camera object and
    // not create another.
    GameObject* rig = studio_->rig();

    keluar();
    lobiUtuh();
    EXPECT_TRUE(garCam_->enabled());
    EXPECT_TRUE(ada("[StudioLobi] pose motor pas keluar: sama ✅"));
    EXPECT_FALSE(ada("gagal di tengah jalan"));

    // The garage orbit camera comes back as it was, also when it was off; the rig is reused.
    garCam_->setEnabled(false);
    masuk();
    EXPECT_EQ(studio_->rig(), rig);
    keluar();
    EXPECT_FALSE(garCam_->enabled());
}

TEST_F(StudioLobiTest, NoBikeOnShowChangesNothing) {
    // Without a bike the entry has to stop before it builds or hides anything, so the rig and the
    // curtain object must not exist afterwards.
    garasi_->currentActiveMotor = nullptr;
    masuk();
    EXPECT_TRUE(ada("[StudioLobi] motor garasi belum tampil → studio batal"));
    EXPECT_EQ(studio_->rig(), nullptr);
    EXPECT_EQ(studio_->tiraiAlpha(), 0);
    EXPECT_EQ(GameObject::find("UIStudio"), nullptr) << "no curtain";
    lobiUtuh();
}

TEST_F(StudioLobiTest, StoredChoicesAreReadWithTheirFallbacks) {
    struct Kasus {
        const char* ruang;
        int warna, langit, rider;
        const char* ruangDibaca;
        int warnaDibaca, langitDibaca;
        bool riderDibaca;
    };
    const int warnaAkhir = static_cast<int>(ZupStudioRuangan::PaletWarna.size()) - 1;
    const int langitAkhir = static_cast<int>(ZupStudioRuangan::PaletLangit.size()) - 1;
    // An unknown room falls back to "putih", an index outside its palette is clamped to the
    // nearest end (99 to the last, -3 to 0), and the rider shows only for exactly 1, so 2 counts
    // as hidden.
    const Kasus kasus[] = {
        {"kolam", 99, -3, 1, "putih", warnaAkhir, 0, true},
        {"warna", -3, 99, 2, "warna", 0, langitAkhir, false},
        {"foto", 2, 1, 0, "foto", 2, 1, false},
    };
    for (const Kasus& k : kasus) {
        PreferenceStore& p = PreferenceStore::shared();
        p.setString(ZupStudioLobi::PrefRuang, k.ruang);
        p.setInt(ZupStudioLobi::PrefWarna, k.warna);
        p.setInt(ZupStudioLobi::PrefLangit, k.langit);
        p.setInt(ZupStudioLobi::PrefRider, k.rider);
        // Uses a separate studio object for each case, because the choices are read when the
        // component is created. It is destroyed at the end of the case so that two do not pile up.
        auto* s = GameObject::create("Lain")->addComponent<ZupStudioLobi>();
        EXPECT_EQ(s->ruangId(), k.ruangDibaca) << k.ruang;
        EXPECT_EQ(s->warnaIdx(), k.warnaDibaca) << k.ruang;
        EXPECT_EQ(s->langitIdx(), k.langitDibaca) << k.ruang;
        EXPECT_EQ(s->riderTampil(), k.riderDibaca) << k.ruang;
        EXPECT_EQ(p.getString(ZupStudioLobi::PrefRuang), k.ruang) << "reading writes nothing back";
        destroyImmediate(&s->gameObject());
    }
}

TEST_F(StudioLobiTest, TheSkyRoomWithoutItsSkyOpensWhiteAndKeepsTheChoice) {
    PreferenceStore::shared().setString(ZupStudioLobi::PrefRuang, "langit");
    // The studio from SetUp was created before this preference was written, so it is replaced by
    // one that reads it.
    destroyImmediate(&studio_->gameObject());
    studio_ = GameObject::create("ZupStudioLobi (otomatis)")->addComponent<ZupStudioLobi>();
    // The test makes sense only while sky 0, the choice when none is stored, is not on disk.
    ASSERT_FALSE(ZupStudioRuangan::LangitSudahAda(0));
    masuk();
    ASSERT_TRUE(ZupStudioLobi::Aktif());
    EXPECT_EQ(studio_->ruang()->RuangSekarang(), "putih");
    EXPECT_EQ(studio_->ruangId(), "putih") << "the panel marks the room built";
    // The room shown and the room stored differ on purpose here: the fallback to white must not
    // overwrite the player's choice.
    EXPECT_EQ(PreferenceStore::shared().getString(ZupStudioLobi::PrefRuang), "langit");
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u) << "nothing is downloaded unasked";
    keluar();
}

TEST_F(StudioLobiTest, TheShowCameraTurnedOffElsewhereLeavesTheStudioOnce) {
    masuk();
    ASSERT_TRUE(ZupStudioLobi::Aktif());
    // Stands for other code ending the show camera. The studio has to notice and run its own way
    // out, without a call to Keluar.
    studio_->cine()->ToggleCinematicMode();
    tunggu();
    lobiUtuh();
    // During entering the mode change starts no second transition.
    studio_->Masuk();
    // One frame puts the entry under way, well before it is done. The event raised now must not
    // start leaving on top of it, so the studio is still active in the end.
    frames(1);
    CinematicCam::OnCinematicModeChanged().raise(false);
    tunggu();
    EXPECT_TRUE(ZupStudioLobi::Aktif());
    keluar();
    lobiUtuh();
}

TEST_F(StudioLobiTest, AFaultAfterTheLobbyChangedRestoresItAll) {
    // Has to be set before the entry starts. It makes the entry fail after the lobby was already
    // changed, so the checks cover the undo and not an early refusal.
    ZupStudioLobi::GagalSetelahLangkah7 = true;
    masuk();
    EXPECT_TRUE(ada("[StudioLobi] masuk studio gagal di tengah jalan → lobi dipulihkan"));
    EXPECT_FALSE(studio_->sibuk());
    EXPECT_EQ(studio_->tiraiAlpha(), 0);
    lobiUtuh();
}

TEST_F(StudioLobiTest, ThePoseCheckForgivesJitterAndPutsRealMovesBack) {
    // Twenty parts under the bike.
    std::vector<Transform*> bagian;
    for (int i = 0; i < 20; ++i) bagian.push_back(&kubus("P" + std::to_string(i), &motor_->transform(), {0, 0, 0.1f * i})->transform());
    struct Kasus {
        const char* nama;
        float geser, putar;
        int bagianDigeser;
        const char* log;
        bool dibalikin;
    };
    // The limits lie between the cases: 1.5 mm and 0.4 degrees are forgiven, 3 mm is not. The
    // expected text of the second case stops after 0.003 and so leaves the rest of the line open.
    const Kasus kasus[] = {
        {"jitter", 0.0015f, 0.4f, 3, "[StudioLobi] pose motor pas keluar: sama ✅", false},
        {"a real move", 0.003f, 0, 1, "[StudioLobi] pose motor pas keluar: 1 bagian beda dari lobi → dibalikin: P0(geser 0.003", true},
        {"twenty parts", 0.01f, 0, 20, "[StudioLobi] pose motor pas keluar: 20 bagian beda dari lobi → dibalikin: ", true},
    };
    for (const Kasus& k : kasus) {
        // Forgiven jitter is left in place by the studio, so every part goes back to x = 0 before
        // the next entry takes its snapshot.
        for (Transform* t : bagian) t->setLocalPosition({0, 0, t->localPosition().z});
        masuk();
        log_.clear();
        for (int i = 0; i < k.bagianDigeser; ++i) {
            Transform* t = bagian[static_cast<size_t>(i)];
            t->setLocalPosition(t->localPosition() + Vector3{k.geser, 0, 0});
            t->setLocalRotation(Quaternion::euler(0, k.putar, 0));
        }
        int n = 0;
        // Asked before leaving, because keluar() puts moved parts back and the difference would be
        // gone. The count comes back through n, the list as text.
        const std::string teks = studio_->BedaPoseMotor(n);
        keluar();
        EXPECT_TRUE(ada(k.log)) << k.nama << "\n" << log_;
        EXPECT_NEAR(bagian[0]->localPosition().x, k.dibalikin ? 0.0f : k.geser, 1e-6f) << k.nama;
        if (k.bagianDigeser == 20) {
            EXPECT_EQ(n, 20);
            size_t ditulis = 0;
            // Counts the parts named in the text. All 20 are counted in n but only 14 are written
            // out, which keeps the log line short. Stepping at by one moves the search past the
            // match just found.
            for (size_t at = 0; (at = teks.find("(geser ", at)) != std::string::npos; ++at) ++ditulis;
            EXPECT_EQ(ditulis, 14u) << teks;
        }
        // The first case also turned its parts by 0.4 degrees, which is forgiven and so stays; it
        // must not carry over into the next snapshot.
        for (Transform* t : bagian) t->setLocalRotation(Quaternion::identity());
    }
    // One second of real time after leaving the pose is checked again; an entry in
    // between keeps its own snapshot.
    masuk();
    // The delayed check goes by the real clock, and frames here advance only the game's own time,
    // so the test really has to sleep past one second. The two frames after it give the check a
    // chance to run.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    frames(2);
    EXPECT_TRUE(studio_->adaPotret()) << "the earlier check leaves the new snapshot alone";
    keluar();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    frames(2);
    EXPECT_TRUE(ada("[StudioLobi] pose motor 1 dtk sesudah keluar: sama ✅")) << log_;
    // With no new entry in between, the delayed check is the last user of the snapshot, which is
    // gone afterwards.
    EXPECT_FALSE(studio_->adaPotret());
}

TEST_F(StudioLobiTest, TheRiderSwitchIsWrittenWithoutASave) {
    masuk();
    EXPECT_TRUE(riderBadan_->forceRenderingOff);
    studio_->AksiRider();
    EXPECT_FALSE(riderBadan_->forceRenderingOff);
    // Showing the rider gives back only the parts the studio hid, so the helmet does not appear.
    EXPECT_TRUE(riderMati_->forceRenderingOff);
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupStudioLobi::PrefRider), 1);
    EXPECT_EQ(studio_->teksRider()->text(), "RIDER: TAMPIL");
    // A static call that reaches the running studio without a pointer. It flips the same switch as
    // the button, so the rider goes back to hidden and the stored value to 0.
    ZupStudioLobi::GantiRiderDariRekam();
    EXPECT_TRUE(riderBadan_->forceRenderingOff);
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupStudioLobi::PrefRider), 0);
    keluar();
}

TEST_F(StudioLobiTest, ABikeWithItsSeatedRiderSwitchesThatOneAndNeverAddsTheStandingFigure) {
    // The lobby seats its rider on the bike, as the game's hook finds it.
    Transform* duduk = &GameObject::create("Pengendara", &motor_->transform())->transform();
    MeshRenderer* badanDuduk = kubus("Badan", duduk, {0, 0.8f, 0});
    // The hook gets the bike and returns its seated rider. With one found, the switch acts on that
    // rider, and the standing avatar stays hidden for the whole visit.
    GarageUIManager::kait().riderDuduk = [](MotorModManager& m) { return m.transform().findDeep("Pengendara"); };
    masuk();
    EXPECT_TRUE(badanDuduk->forceRenderingOff) << "SEMBUNYI hides the seated rider";
    EXPECT_TRUE(riderBadan_->forceRenderingOff) << "no standing figure beside the bike";
    studio_->AksiRider();
    EXPECT_EQ(studio_->teksRider()->text(), "RIDER: TAMPIL");
    EXPECT_FALSE(badanDuduk->forceRenderingOff) << "TAMPIL shows the seated rider";
    EXPECT_TRUE(riderBadan_->forceRenderingOff) << "and adds no second one";
    studio_->AksiRider();
    EXPECT_TRUE(badanDuduk->forceRenderingOff) << "SEMBUNYI again";
    keluar();
    EXPECT_FALSE(badanDuduk->forceRenderingOff);
    // Hidden all through the visit by the studio, whatever the switch said, so leaving has to give
    // it back.
    EXPECT_FALSE(riderBadan_->forceRenderingOff) << "the lobby gets back what the studio took";
    EXPECT_TRUE(riderMati_->forceRenderingOff) << "forced off by someone else before the studio";
}

// ---- the panel -----------------------------------------------------------------------

TEST_F(StudioLobiTest, DoubleTapsOnFreeScreenToggleTheToolbar) {
    // Both sizes are set alike, so touch positions and the laid out buttons agree. At 100 dpi a
    // tap may move up to 12 px.
    Input::shared().setScreen(1920, 1080, 100);
    UiScreen::setSize(1920, 1080, 100);
    // Needed for the last part of the test, where a touch has to reach a real button.
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    masuk();
    ASSERT_FALSE(studio_->alatTampil());
    const Vector2 p{960, 540};
    sentuh(p, p, 0);
    sentuh(p, p, 0);
    EXPECT_TRUE(studio_->alatTampil()) << "two taps within 0.35 s";
    // The second tap used up the pair. If it could also pair with this one, the toolbar would
    // close here.
    sentuh(p, p, 0);
    EXPECT_TRUE(studio_->alatTampil()) << "a third tap starts a new pair";
    sentuh(p, p, 0);
    EXPECT_FALSE(studio_->alatTampil()) << "the fourth completes it";

    struct Kasus {
        const char* nama;
        Vector2 ke;
        int tahan;
    };
    // Each case breaks one rule only: 13 px is just over the 12 px limit with a short hold, and
    // the second does not move but is held too long.
    const Kasus bukan[] = {
        {"moved 13 px at 100 dpi", {973, 540}, 1},
        {"held 0.3 s", {960, 540}, 15},
    };
    for (const Kasus& k : bukan) {
        // 30 frames are 0.6 s, longer than the 0.35 s window, so a touch from before cannot pair
        // with the first of this case.
        frames(30);
        sentuh(p, k.ke, k.tahan);
        sentuh(p, k.ke, k.tahan);
        EXPECT_FALSE(studio_->alatTampil()) << k.nama;
    }
    // A touch starting on a button never counts: RUANGAN, then free screen at once.
    studio_->TampilAlat(true);
    frames(30);
    sentuh({950, 1000}, {950, 1000}, 0);
    EXPECT_TRUE(studio_->panelRuangBuka());
    // Follows the button's touch at once, well inside the window. If that touch had counted, this
    // tap would complete a pair and hide the toolbar.
    sentuh(p, p, 0);
    EXPECT_TRUE(studio_->alatTampil()) << "the button's touch did not pair with the next";
    keluar();
}

TEST_F(StudioLobiTest, TheTapLimitAndTheProgressPercentage) {
    EXPECT_FLOAT_EQ(ZupStudioLobi::BatasGeser(100), 12);
    // The limit is 0.12 of the dpi but at least 12 px: 50 dpi would give 6 and is raised, 400
    // gives 48. A dpi of 0 means unknown and gives 20.
    EXPECT_FLOAT_EQ(ZupStudioLobi::BatasGeser(50), 12);
    EXPECT_FLOAT_EQ(ZupStudioLobi::BatasGeser(400), 48);
    EXPECT_FLOAT_EQ(ZupStudioLobi::BatasGeser(0), 20);
    EXPECT_EQ(ZupStudioLobi::PersenUnduh(-1), -1);
    // Halves go to the even number: 12.5 becomes 12 and 37.5 becomes 38. A negative progress
    // passes through as -1.
    EXPECT_EQ(ZupStudioLobi::PersenUnduh(0.125f), 12);
    EXPECT_EQ(ZupStudioLobi::PersenUnduh(0.375f), 38);
    EXPECT_EQ(ZupStudioLobi::PersenUnduh(1), 100);
}

TEST_F(StudioLobiTest, TheToolbarStaysWhileTheRoomPanelIsOpen) {
    masuk();
    studio_->TampilAlat(true);
    studio_->AksiRuangan();
    frames(250);  // five seconds
    EXPECT_TRUE(studio_->alatTampil());
    studio_->AksiRuangan();
    // Three seconds after closing, still under the 4 s. A timer that had kept running while the
    // panel was open would have hidden the toolbar already. The next 100 frames bring it to five
    // seconds.
    frames(150);
    EXPECT_TRUE(studio_->alatTampil()) << "closing the panel restarts the 4 s";
    frames(100);
    EXPECT_FALSE(studio_->alatTampil());
    keluar();
}

TEST_F(StudioLobiTest, RoomChoices) {
    masuk();
    const auto idx = [](const char* id) { return ZupStudioRuangan::CariIndeks(id); };
    // The current room again: nothing, except the colour room.
    studio_->PilihRuang(idx("putih"));
    EXPECT_FALSE(studio_->sibuk());
    studio_->PilihRuang(idx("warna"));
    // Checked before any frame runs, so choosing a room has to make the studio busy within the
    // call itself.
    EXPECT_TRUE(studio_->sibuk());
    tunggu();
    EXPECT_EQ(studio_->ruang()->RuangSekarang(), "warna");
    studio_->PilihRuang(idx("warna"));
    EXPECT_TRUE(studio_->sibuk()) << "the colour room is rebuilt";
    tunggu();
    // A sky chosen outside the sky room is stored without asking or rebuilding.
    studio_->PilihLangit(2);
    EXPECT_FALSE(studio_->sibuk());
    EXPECT_FALSE(studio_->tanyaTampil());
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupStudioLobi::PrefLangit), 2);
    // The sky room with its sky missing asks; BATAL keeps the room.
    studio_->PilihRuang(idx("langit"));
    EXPECT_TRUE(studio_->tanyaTampil());
    EXPECT_EQ(studio_->tanyaIdx(), 2);
    studio_->AksiTidakUnduh();
    EXPECT_FALSE(studio_->tanyaTampil());
    EXPECT_EQ(studio_->ruangId(), "warna");
    EXPECT_EQ(PreferenceStore::shared().getString(ZupStudioLobi::PrefRuang), "warna");
    // UNDUH stores both choices before the download begins.
    studio_->PilihRuang(idx("langit"));
    studio_->AksiYaUnduh();
    // Read straight after the call, with no frame in between, so the choices are kept whatever
    // becomes of the download.
    EXPECT_EQ(PreferenceStore::shared().getString(ZupStudioLobi::PrefRuang), "langit");
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupStudioLobi::PrefLangit), 2);
    EXPECT_TRUE(studio_->sibuk());
    // How the download ends is not checked; the wait only lets the studio finish before it is
    // left.
    tunggu();
    keluar();
}

TEST_F(StudioLobiTest, PortraitTurnsThePanelAndTheCards) {
    masuk();
    EXPECT_EQ(studio_->teksPotret()->text(), "LANDSCAPE");
    studio_->AksiPotret();
    // The text and the cards are read after one frame, which gives the new layout time to apply.
    frames(1);
    EXPECT_EQ(studio_->teksPotret()->text(), "PORTRAIT");
    // Seven cards: a row of four over a row of three.
    const auto atas = [&](int i) { return studio_->kartuRuang(i)->anchorMax().y; };
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(atas(i), atas(0));
    // The second row must lie clearly lower, by more than 0.3 of the parent's height, and not just
    // differ by rounding.
    for (int i = 4; i < 7; ++i) EXPECT_LT(atas(i), atas(0) - 0.3f);
    keluar();
    EXPECT_EQ(studio_->teksPotret()->text(), "LANDSCAPE") << "always landscape after leaving";
}

TEST_F(StudioLobiTest, ALanguageChangeRetranslatesTheFixedTexts) {
    masuk();
    const auto teks = [&] {
        std::string semua = "|";
        // Collects hidden texts too, since the toolbar and the panel may be closed at this point.
        // The bars around each text make a search match a whole label, so "|EXIT|" is not found
        // inside a longer one.
        for (Text* t : studio_->gameObject().getComponentsInChildren<Text>(true)) semua += t->text() + "|";
        return semua;
    };
    ASSERT_NE(teks().find("|RUANGAN|"), std::string::npos);
    ZupBahasa::Atur(1);
    frames(1);
    const std::string en = teks();
    for (const char* t : {"|ROOMS|", "|EXIT|", "|HD PHOTO|", "|RIDER: HIDDEN|", "|BLACK STUDIO|", "|CHANGE PHOTO|"})
        EXPECT_NE(en.find(t), std::string::npos) << t << "\n" << en;
    EXPECT_EQ(en.find("|RUANGAN|"), std::string::npos);
    // The language is shared beyond this fixture, so it is set back to 0 for the tests that
    // compare Indonesian texts.
    ZupBahasa::Atur(0);
    keluar();
}

}  // namespace
}  // namespace zup::game::test
