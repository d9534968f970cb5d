// The custom camera path, its slots and the record studio's camera side.
#include <cmath>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/photo/ZupRekamStudio.h"
#include "platform/audio/AudioEngine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Mathf.h"

namespace zup::game::test {
namespace {

// Shortens the point lists below. Rotation, field of view and speed keep their defaults, since
// these tests mostly follow x along the path.
TitikC titik(Vector3 p, float dur, bool potong = false) {
    TitikC t;
    t.p = p;
    t.dur = dur;
    t.potong = potong;
    return t;
}

}  // namespace

class JalurTest : public CameraTest {
protected:
    // Puts the path and the studio on the camera's own object, because the hooks find them with
    // getComponent and use the result without a null check.
    void SetUp() override {
        CameraTest::SetUp();
        motor = bike("Motor");
        GameObject* go = GameObject::create("KameraSinema");
        go->addComponent<Camera>()->fieldOfView = 24;
        sinema = go->addComponent<CinematicCam>();
        go->addComponent<CinemaLook>();
        jalur = go->addComponent<JalurCustom>();
        rekam = go->addComponent<RekamStudio>();
        sinema->uiControlsContainer = GameObject::create("Panel");
        CinematicCam::kait().bukaCustom = [](CinematicCam& c) { c.getComponent<JalurCustom>()->BukaCustom(); };
        CinematicCam::kait().tutupCustom = [](CinematicCam& c) { c.getComponent<JalurCustom>()->TutupCustom(); };
        CinematicCam::kait().updateCustom = [](CinematicCam& c) {
            // One of the two drives the camera in a frame: the studio while it is open, otherwise
            // the plain path editor. Running both would have them fight over the same transform.
            RekamStudio* r = c.getComponent<RekamStudio>();
            if (r->RekamBuka()) r->UpdateRekam();
            else c.getComponent<JalurCustom>()->UpdateCustom();
        };
        frames(2);
    }
    void TearDown() override {
        // The feature flag and the hooks are static, and one test switches the flag off, so both
        // go back to their defaults for the next test.
        CinematicCam::FITUR_REKAM = true;
        CinematicCam::kait() = {};
        CameraTest::TearDown();
    }
    RodalajuBikeController* motor = nullptr;
    CinematicCam* sinema = nullptr;
    JalurCustom* jalur = nullptr;
    RekamStudio* rekam = nullptr;
};

TEST_F(JalurTest, CutsHoldSmoothRunsEaseAndTheEndReportsTheLastPoint) {
    jalur->_c.titik = {titik({0, 0, 0}, 2, true), titik({4, 0, 0}, 2), titik({8, 0, 0}, 1.5f, true)};
    EXPECT_FLOAT_EQ(jalur->LamaC(0), 0) << "a cut before a smooth point only starts the run";
    EXPECT_FLOAT_EQ(jalur->LamaC(1), 2);
    // The three points last 0, 2 and 1.5 seconds. The first point's dur of 2 is not counted, as
    // the smooth run towards the second one starts from it.
    EXPECT_FLOAT_EQ(jalur->TotalCustom(), 3.5f);
    Vector3 p;
    Quaternion r;
    float fov = 0;
    int run = -1;
    ASSERT_TRUE(jalur->PoseCustom(0.5f, p, r, fov, run));
    // Smoothstep of 0.25 is 0.15625; the clamped spline gives 2u + 6u^2 - 4u^3 of it.
    const float u = 0.15625f;
    // The end points are doubled for the spline, giving a slope of 2 at both ends of the 0 to 4
    // span. With u = 0.15625 the terms are 0.3125 + 0.1465 - 0.0153 = 0.444, where a linear move
    // would be at 1.
    EXPECT_NEAR(p.x, 2 * u + 6 * u * u - 4 * u * u * u, 1e-4f) << "two points: smoothstep";
    EXPECT_EQ(run, 0);
    ASSERT_TRUE(jalur->PoseCustom(2.5f, p, r, fov, run));
    EXPECT_FLOAT_EQ(p.x, 8) << "held at the cut";
    EXPECT_EQ(run, 2);
    // Returns false once the time reaches the total, yet still fills in the last pose, so a caller
    // can stop there without the camera jumping.
    EXPECT_FALSE(jalur->PoseCustom(3.5f, p, r, fov, run)) << "exactly at the end";
    EXPECT_FLOAT_EQ(p.x, 8);

    // Three smooth points: ease in, then ease out; a tiny dur still takes 0.2 s.
    jalur->_c.titik = {titik({0, 0, 0}, 1), titik({1, 0, 0}, 1), titik({2, 0, 0}, 0.01f)};
    EXPECT_FLOAT_EQ(jalur->LamaC(2), 0.2f);
    ASSERT_TRUE(jalur->PoseCustom(0.5f, p, r, fov, run));
    // Halfway through the time an even pace would be near the middle; easing in must lag behind
    // it.
    EXPECT_LT(p.x, 0.5f) << "easing in starts slow " << p.x;
}

TEST_F(JalurTest, EditingInsertsAfterTheChoiceWrapsAndRoundsDurationsHalfToEven) {
    sinema->ToggleCinematicMode();
    sinema->transform().setPosition({1, 2, 3});
    // Each added point takes the camera's current position and becomes the chosen one, so after
    // two additions the choice stands at index 1.
    jalur->TambahTitikCustom();
    sinema->transform().setPosition({5, 2, 3});
    jalur->TambahTitikCustom();
    jalur->PilihTitikCustom(-1);
    EXPECT_EQ(jalur->PilihC(), 0);
    jalur->PilihTitikCustom(-1);
    EXPECT_EQ(jalur->PilihC(), 1) << "back from the first wraps to the last";
    // Stepping forward from the last point wraps to index 0, so the next point goes between the
    // two existing ones. Labels count from 1, hence "TITIK 2".
    jalur->PilihTitikCustom(1);
    sinema->transform().setPosition({3, 2, 3});
    jalur->TambahTitikCustom();
    EXPECT_EQ(jalur->PilihC(), 1) << "inserted right after the chosen point";
    EXPECT_EQ(sinema->labelTerakhir(), "TITIK 2 DISIMPAN");

    struct Case {
        float from, step, expected;
    };
    // Results go to the nearest half second, ties to the even half, within 0.5..20. 0.75 + 0.5 =
    // 1.25 is 2.5 halves and becomes 1; 1.25 + 0.5 = 1.75 is 3.5 halves and becomes 2.
    for (const Case c : {Case{0.75f, 0.5f, 1}, Case{20, 0.5f, 20}, Case{0.5f, -0.5f, 0.5f}, Case{1.25f, 0.5f, 2}}) {
        // Reach the start value without rounding on the way.
        while (jalur->DurBaru() != c.from) {
            // Writes the duration straight into the point, then reselects it with a step of 0 so
            // that DurBaru picks the value up unrounded.
            jalur->_c.titik[1].dur = c.from;
            jalur->PilihTitikCustom(0);
            if (jalur->DurBaru() == c.from) break;
        }
        jalur->UbahDurasiCustom(c.step);
        EXPECT_FLOAT_EQ(jalur->DurBaru(), c.expected) << c.from << " + " << c.step;
        // The shown duration and the stored one must move together, or playback would differ from
        // what the panel says.
        EXPECT_FLOAT_EQ(jalur->_c.titik[1].dur, c.expected);
    }
    // Three points exist already, so nine more reach the limit of 12. The next one is refused with
    // a message and leaves the path alone.
    for (int i = 0; i < 9; ++i) jalur->TambahTitikCustom();
    EXPECT_EQ(jalur->_c.titik.size(), 12u);
    jalur->TambahTitikCustom();
    EXPECT_EQ(jalur->_c.titik.size(), 12u);
    EXPECT_EQ(sinema->labelTerakhir(), "TITIK PENUH (12)");
}

TEST_F(JalurTest, SlotsSaveAndLoadWithRepairs) {
    DataCustom stored;
    // Breaks several limits at once: 15 points where 12 fit, and 40 s each where 20 is the
    // maximum.
    for (int i = 0; i < 15; ++i) stored.titik.push_back(titik({static_cast<float>(i), 0, 0}, 40));
    stored.titik[0].r = Quaternion{0, 0, 0, 0.2f};
    stored.titik[1].r = Quaternion{0, 0, 0, 2};
    stored.titik[2].fov = 300;
    PreferenceStore::shared().setString("CineCustom_Slot1", toJson(stored));
    // Counts what is stored, before any repair; the load below cuts the same slot down to 12
    // points.
    EXPECT_EQ(jalur->IsiSlot(0), 15);
    sinema->ToggleCinematicMode();
    jalur->MuatCustom();
    ASSERT_EQ(jalur->_c.titik.size(), 12u);
    // A rotation of length 0.2 is too short to trust and becomes identity, while one of length 2
    // is scaled back to length 1.
    EXPECT_EQ(jalur->_c.titik[0].r, Quaternion::identity());
    EXPECT_FLOAT_EQ(jalur->_c.titik[1].r.w, 1) << "normalised";
    EXPECT_FLOAT_EQ(jalur->_c.titik[2].fov, 100);
    EXPECT_FLOAT_EQ(jalur->_c.titik[3].dur, 20);
    EXPECT_EQ(sinema->labelTerakhir(), "SLOT 1 DIMUAT");

    jalur->GantiSlotCustom();
    PreferenceStore::shared().setString("CineCustom_Slot2", R"({"titik":[{"p":{"x":1,"y":0,"z":0}}]})");
    jalur->MuatCustom();
    EXPECT_EQ(sinema->labelTerakhir(), "SLOT KOSONG") << "one point";
    // Text that is not valid JSON is treated like an empty slot: same message, a count of 0, and
    // the points in memory stay.
    PreferenceStore::shared().setString("CineCustom_Slot2", "{rusak");
    jalur->MuatCustom();
    EXPECT_EQ(sinema->labelTerakhir(), "SLOT KOSONG");
    EXPECT_EQ(jalur->IsiSlot(1), 0);
    EXPECT_EQ(jalur->_c.titik.size(), 12u) << "a refused load changes nothing";
    jalur->SimpanCustom();
    EXPECT_EQ(jalur->IsiSlot(1), 12);
    const std::string text = PreferenceStore::shared().getString("CineCustom_Slot2");
    // The order of the keys in the saved text is fixed as dunia, loop, titik, so a reordered
    // record would show up here.
    EXPECT_LT(text.find("\"dunia\""), text.find("\"loop\""));
    EXPECT_LT(text.find("\"loop\""), text.find("\"titik\""));
}

TEST_F(JalurTest, AttachingToTheWorldAndBackKeepsEveryPointInPlace) {
    // Turns the bike so that its space and the world's differ; unrotated, a conversion that forgot
    // the rotation could still pass.
    motor->transform().setRotation(Quaternion::euler(0, 30, 0));
    sinema->ToggleCinematicMode();
    sinema->SiapinSubjek(0.02f);
    // Converting needs the subject's frame, which SiapinSubjek has to set up first.
    ASSERT_TRUE(sinema->scInit);
    jalur->_c.titik = {titik({1, 2, 3}, 1), titik({-2, 1, 0.5f}, 1)};
    const auto before = jalur->_c.titik;
    jalur->GantiNempelCustom();
    EXPECT_TRUE(jalur->_c.dunia);
    jalur->GantiNempelCustom();
    // Two conversions add some rounding, so points are compared by distance and not for equality.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT((jalur->_c.titik[i].p - before[i].p).magnitude(), 1e-4f);
}

TEST_F(JalurTest, WithoutTheStudioModeEightBuildsThePanelThatHidesWhilePlaying) {
    // Must be off before SetMode, since that is where the custom mode chooses between the studio
    // and the plain panel.
    CinematicCam::FITUR_REKAM = false;
    sinema->ToggleCinematicMode();
    sinema->SetMode(CinematicCam::ModeCustom);
    ASSERT_TRUE(jalur->kanvas());
    EXPECT_TRUE(jalur->kanvas()->activeSelf());
    // The button counts the points until the two needed for a path are there, then drops the
    // count.
    EXPECT_EQ(jalur->teksTombolPutar(), "PUTAR (0/2)");
    jalur->PutarCustom();
    EXPECT_EQ(sinema->labelTerakhir(), "MINIMAL 2 TITIK");
    jalur->TambahTitikCustom();
    EXPECT_EQ(jalur->teksTombolPutar(), "PUTAR (1/2)");
    sinema->transform().setPosition(sinema->transform().position() + Vector3{2, 0, 0});
    jalur->TambahTitikCustom();
    EXPECT_EQ(jalur->teksTombolPutar(), "PUTAR");
    jalur->PutarCustom();
    // The panel follows the playing state in the update, so one frame has to pass before it hides,
    // and again before it returns.
    frames(1);
    EXPECT_FALSE(jalur->kanvas()->activeSelf());
    EXPECT_TRUE(CinematicCam::kait().customDiputar);
    seconds(7);
    EXPECT_FALSE(jalur->Main()) << "ends without loop";
    frames(1);
    EXPECT_TRUE(jalur->kanvas()->activeSelf());
}

TEST_F(JalurTest, StudioDurationsLimitsSegmentsAndUndo) {
    sinema->ToggleCinematicMode();
    sinema->SetMode(CinematicCam::ModeCustom);
    ASSERT_TRUE(rekam->RekamBuka());
    EXPECT_EQ(rekam->RekamDurasi, 20);
    rekam->RekamTambahTitik();
    sinema->transform().setPosition(sinema->transform().position() + Vector3{1, 0, 0});
    rekam->RekamTambahTitik();
    // The studio fits the path to the chosen 20 s. With two points the single segment gets it all,
    // while the first point keeps its dur of 1, which does not count.
    EXPECT_FLOAT_EQ(jalur->_c.titik[1].dur, 20);
    EXPECT_FLOAT_EQ(jalur->_c.titik[0].dur, 1);
    EXPECT_FLOAT_EQ(jalur->LamaC(0), 0);
    EXPECT_FLOAT_EQ(rekam->RekamTotal(), 20);

    // Segment 0 has no point before it to move from, so the setting is ignored.
    rekam->RekamSetRuas(0, RekamStudio::RuasPelan);
    EXPECT_EQ(rekam->RekamRuas(0), 0) << "segment 0 cannot be set";
    rekam->RekamSetRuas(1, RekamStudio::RuasPotong);
    // A segment has one kind at a time: choosing slow after a cut must clear potong as well as set
    // kec.
    rekam->RekamSetRuas(1, RekamStudio::RuasPelan);
    EXPECT_FALSE(jalur->_c.titik[1].potong);
    EXPECT_EQ(jalur->_c.titik[1].kec, 1);

    // The studio stops at 8 points, fewer than the 12 the path itself can hold.
    for (int i = 0; i < 6; ++i) rekam->RekamTambahTitik();
    ASSERT_EQ(rekam->RekamJumlahTitik(), 8);
    rekam->RekamTambahTitik();
    EXPECT_EQ(rekam->RekamJumlahTitik(), 8);
    ASSERT_TRUE(rekam->RekamUI());
    EXPECT_EQ(rekam->RekamUI()->kabarTerakhir(), "TITIK PENUH (8)");
    // Eight additions and fourteen slow toggles make at least 22 edits, more than the undo list's
    // 20.
    for (int i = 0; i < 14; ++i) rekam->RekamGantiSlow(1);
    EXPECT_EQ(rekam->undoCount(), 20) << "the oldest snapshots drop";
    rekam->RekamBatal();
    EXPECT_EQ(rekam->undoCount(), 19);
    EXPECT_EQ(rekam->RekamUI()->kabarTerakhir(), "DIBATALIN");

    // Small tilts snap to level, so 1.4 becomes 0, and large ones are clamped: 60 becomes 45.
    rekam->RekamSetMiring(1.4f);
    EXPECT_FLOAT_EQ(rekam->RekamMiring(), 0);
    rekam->RekamSetMiring(60);
    EXPECT_FLOAT_EQ(rekam->RekamMiring(), 45);
    rekam->RekamSetDurasi(10);
    EXPECT_EQ(PreferenceStore::shared().getInt(RekamStudio::KunciDurasi), 10);
    // Changing the duration rescales the existing segments, so the whole path takes the new time
    // at once.
    EXPECT_NEAR(rekam->RekamTotal(), 10, 1e-4f);

    rekam->KeluarRekam();
    EXPECT_FALSE(rekam->RekamBuka());
    EXPECT_EQ(sinema->Mode(), 0);
    EXPECT_EQ(rekam->RekamJumlahTitik(), 8) << "the path survives closing";
}

TEST_F(JalurTest, ATwoFingerTiltBelowTwoAndAHalfDegreesSnapsBackWhenTheFingersLift) {
    sinema->ToggleCinematicMode();
    sinema->SetMode(CinematicCam::ModeCustom);
    ASSERT_TRUE(rekam->RekamBuka());
    auto tilt = [&](float deg) {
        auto& q = Input::shared().queue();
        q.push(InputEvent::touchDown(0, {540, 400}));
        q.push(InputEvent::touchDown(1, {740, 400}));
        frames(1);
        const float a = deg * Mathf::Deg2Rad;
        // The second finger circles the first at 200 px, so the finger distance stays constant and
        // no pinch is mixed into the tilt.
        q.push(InputEvent::touchMove(1, {540 + 200 * std::cos(a), 400 + 200 * std::sin(a)}));
        frames(1);
        // Has to be read before the fingers lift, because lifting is what triggers the snap.
        const float during = rekam->RekamMiring();
        q.push(InputEvent::touchUp(0, {540, 400}));
        q.push(InputEvent::touchUp(1, {540 + 200 * std::cos(a), 400 + 200 * std::sin(a)}));
        frames(3);
        return during;
    };
    EXPECT_NEAR(std::abs(tilt(2)), 2, 0.2f) << "tilted while the fingers are down";
    EXPECT_FLOAT_EQ(rekam->RekamMiring(), 0) << "2 degrees snap back";
    tilt(3);
    EXPECT_NEAR(std::abs(rekam->RekamMiring()), 3, 0.2f) << "3 degrees stay";
}

TEST_F(JalurTest, CancellingARenderLeavesNoFileAndPutsTheSoundAndClockBack) {
    auto device = RenderDevice::createHeadless(64, 64);
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    // A volume other than full, so that putting back a default of 1 would fail the check after the
    // cancel.
    AudioEngine::shared().listener().setVolume(0.7f);
    sinema->ToggleCinematicMode();
    sinema->SetMode(CinematicCam::ModeCustom);
    rekam->RekamTambahTitik();
    sinema->transform().setPosition(sinema->transform().position() + Vector3{1, 0, 0});
    rekam->RekamTambahTitik();
    ASSERT_TRUE(rekam->RekamThumb(1));
    EXPECT_EQ(rekam->RekamThumb(1)->width(), 108) << "portrait thumbnails";
    rekam->RekamSetRasio(1);
    EXPECT_EQ(rekam->RekamThumb(1)->width(), 192) << "the new shape";
    rekam->RekamMulai();
    frames(3);
    ASSERT_TRUE(rekam->RekamMerender());
    // A capture rate of 30 moves the clock by 1/30 s per frame however long rendering takes, so
    // the video runs evenly. Left set, the game would keep that fixed step.
    EXPECT_EQ(Time::captureFramerate(), 30);
    EXPECT_FLOAT_EQ(AudioEngine::shared().listener().volume(), 0);
    const auto file = AppFolders::shared().folderPath(AppFolder::Temp) / RekamStudio::NamaFile;
    // The file is there while rendering is still under way, so cancelling has something to delete.
    EXPECT_TRUE(std::filesystem::exists(file));
    rekam->RekamBatalRender();
    // The cancel is carried out by the update, hence the frames before the results are checked.
    frames(3);
    EXPECT_FALSE(rekam->RekamMerender());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Time::captureFramerate(), 0);
    EXPECT_FLOAT_EQ(AudioEngine::shared().listener().volume(), 0.7f);
    EXPECT_EQ(rekam->RekamUI()->kabarTerakhir(), "REKAM DIBATALIN");
    EXPECT_FALSE(sinema->selfCam()->targetTexture) << "the camera draws to the screen again";
    // The studio is closed while the device is still installed; only then is the device taken out,
    // ahead of its destruction at the end of the test.
    rekam->KeluarRekam();
    RenderSystem::install(nullptr);
}

TEST_F(JalurTest, AFinishedTakeKeepsItsMiddleFrameAsPosterAndEndsAtAHundredPercent) {
    auto device = RenderDevice::createHeadless(64, 64);
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    sinema->ToggleCinematicMode();
    sinema->SetMode(CinematicCam::ModeCustom);
    rekam->RekamTambahTitik();
    sinema->transform().setPosition(sinema->transform().position() + Vector3{1, 0, 0});
    rekam->RekamTambahTitik();
    // Shortens the path directly to one second, which keeps the take at 31 frames.
    for (TitikC& t : jalur->_c.titik) t.dur = 1;
    ASSERT_NEAR(rekam->RekamTotal(), 1, 1e-4f);
    const int n = RekamStudio::JumlahFrame(1);
    ZupRekamStudio* ui = rekam->RekamUI();
    ASSERT_TRUE(ui);
    Transform* progres = ui->transform().find("LayarRender/Progres/Teks");
    ASSERT_TRUE(progres);
    rekam->RekamMulai();
    int posterSesudah = -1;
    std::string teksAkhir;
    // Runs at least three frames because rendering may not have begun on the first ones, and at
    // most 4 * n so that a stuck render fails instead of hanging.
    for (int i = 0; i < 4 * n && (i < 3 || rekam->RekamMerender()); ++i) {
        frames(1);
        // Progress times n, rounded, gives the number of frames delivered so far, without needing
        // a counter in the studio.
        const int dikirim = static_cast<int>(std::lround(rekam->RekamProgres() * static_cast<float>(n)));
        if (posterSesudah < 0 && ui->adaPoster()) posterSesudah = dikirim;
    }
    // The hidden render screen keeps the last text it showed.
    teksAkhir = progres->gameObject().getComponent<Text>()->text();
    ASSERT_FALSE(rekam->RekamMerender());
    // With n = 31 the middle is frame 15, counted from 0, so the poster appears once 16 frames
    // have been delivered.
    EXPECT_EQ(posterSesudah, n / 2 + 1) << "the poster is frame " << n / 2 << " of 0.." << n - 1;
    EXPECT_FLOAT_EQ(rekam->RekamProgres(), 1);
    EXPECT_EQ(teksAkhir, "MEREKAM VIDEO  100%");
    EXPECT_TRUE(ui->hasilBuka());
    EXPECT_EQ(ui->teksInfo().rfind("1 dtk", 0), 0u) << ui->teksInfo();
    rekam->KeluarRekam();
    RenderSystem::install(nullptr);
}

TEST(RekamFrames, FrameCountsAtThirtyFrames) {
    // Both ends of the path get a frame: 2 s * 30 + 1 = 61. Two is the minimum, which covers 0 s
    // and 0.01 s.
    EXPECT_EQ(RekamStudio::JumlahFrame(2), 61);
    EXPECT_EQ(RekamStudio::JumlahFrame(2) / 2, 30) << "the poster frame";
    EXPECT_EQ(RekamStudio::JumlahFrame(0.01f), 2);
    EXPECT_EQ(RekamStudio::JumlahFrame(0), 2);
    EXPECT_EQ(RekamStudio::JumlahFrame(10), 301);
}

TEST_F(JalurTest, SlowMotionGlidesToThreeTenthsWithinAQuarterSecondOfVideo) {
    jalur->_c.titik = {titik({0, 0, 0}, 1), titik({1, 0, 0}, 1), titik({2, 0, 0}, 2)};
    jalur->_c.titik[2].slow = true;
    // The game may already run at another speed, so a scale of 0.8 checks that slow motion
    // multiplies it and later gives it back.
    Time::setTimeScale(0.8f);
    rekam->MulaiSkala();
    // The segments last 0, 1 and 2 seconds, so t = 1 is where the slow one begins.
    float t = 1.0f;
    int steps = 0;
    // The scale falls from 1 to 0.3 by 2.5 / 30 = 0.083 a step, so it arrives on the ninth step,
    // at 0.3 s. The step limit ends the loop if it never gets there.
    while (rekam->Skala() > RekamStudio::SkalaSlow + 1e-5f && steps < 100) {
        t += 1.0f / 30;
        rekam->AturSkala(t, 1.0f / 30);
        ++steps;
    }
    EXPECT_LE(steps / 30.0f, 0.3f);
    EXPECT_GE(steps / 30.0f, 0.26f) << "2.5 a second, 0.28 s";
    EXPECT_NEAR(Time::timeScale(), 0.8f * 0.3f, 1e-5f);
    // Time 0.5 lies in the segment before, so the scale climbs by one step, from 0.3 to about
    // 0.38, rather than jumping to 1.
    rekam->AturSkala(0.5f, 1.0f / 30);
    EXPECT_GT(rekam->Skala(), RekamStudio::SkalaSlow) << "back up after the slow segment";
    rekam->PulihSkala();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

}  // namespace zup::game::test
