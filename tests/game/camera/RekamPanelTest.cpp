// The video studio panel and its result screen on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/photo/ZupRekamStudio.h"
#include "platform/android/NativeHelpers.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/input/InputEvent.h"
#include "platform/phone/MainQueue.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {

// Runs the studio panel on a real cinematic camera in custom mode. The tests act through the
// studio or the panel, run frames so that the panel can follow, and then read the widgets by their
// path under the panel's root.
class RekamPanelTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        UiScreen::reset();
        motor = bike("Motor");
        GameObject* go = GameObject::create("KameraSinema");
        go->addComponent<Camera>()->fieldOfView = 24;
        // The hooks below find the path and studio components with getComponent on the camera and
        // use them without a null check, so they all have to sit on this one object.
        sinema = go->addComponent<CinematicCam>();
        go->addComponent<CinemaLook>();
        go->addComponent<JalurCustom>();
        rekam = go->addComponent<RekamStudio>();
        sinema->uiControlsContainer = GameObject::create("Panel");
        // The hooks are shared by the whole class, not held by one camera. They are set before the
        // cinematic mode is switched on, so that opening custom mode already finds them.
        CinematicCam::kait().bukaCustom = [](CinematicCam& c) { c.getComponent<JalurCustom>()->BukaCustom(); };
        CinematicCam::kait().tutupCustom = [](CinematicCam& c) { c.getComponent<JalurCustom>()->TutupCustom(); };
        CinematicCam::kait().updateCustom = [](CinematicCam& c) {
            RekamStudio* r = c.getComponent<RekamStudio>();
            // One of the two updates runs per call, so the studio and the plain path editor never
            // handle the same frame together.
            if (r->RekamBuka()) r->UpdateRekam();
            else c.getComponent<JalurCustom>()->UpdateCustom();
        };
        frames(2);
        sinema->ToggleCinematicMode();
        sinema->SetMode(CinematicCam::ModeCustom);
        frames(2);
        // The panel is fetched last, after custom mode has been opened and given two frames.
        ui = rekam->RekamUI();
    }
    void TearDown() override {
        // Clearing the shared hooks keeps this test's lambdas from running in a later test that
        // sets up its camera differently.
        CinematicCam::kait() = {};
        CameraTest::TearDown();
    }
    // Each point is taken half a unit further along x, so no two share a position. The single
    // frame at the end lets the panel catch up with all of them at once.
    void titik(int n) {
        for (int i = 0; i < n; ++i) {
            sinema->transform().setPosition(sinema->transform().position() + Vector3{0.5f, 0, 0});
            rekam->RekamTambahTitik();
        }
        frames(1);
    }
    RectTransform* rt(const std::string& path) {
        Transform* t = ui->transform().find(path);
        return t ? t->gameObject().getComponent<RectTransform>() : nullptr;
    }
    // A missing widget gives a marker text, so the comparison fails with a readable message and no
    // null pointer is followed.
    std::string teks(const std::string& path) {
        Transform* t = ui->transform().find(path);
        Text* x = t ? t->gameObject().getComponent<Text>() : nullptr;
        return x ? x->text() : "<none>";
    }
    // The key is released in a frame of its own, so that a following call counts as a new press.
    void tekan(KeyCode k) {
        Input::shared().queue().push(InputEvent::keyDown(k));
        frames(1);
        Input::shared().queue().push(InputEvent::keyUp(k));
        frames(1);
    }
    RodalajuBikeController* motor = nullptr;
    CinematicCam* sinema = nullptr;
    RekamStudio* rekam = nullptr;
    ZupRekamStudio* ui = nullptr;
};

// Slot centres are spread evenly from half a slot inside the left end to half a slot inside the
// right end, and the ghost takes one place in that row. With 2 wide points the centres are 119.4,
// 583 and, for the ghost, 1166 - 119.4 = 1046.6. With 8 points there is no ghost and the step is
// (1166 - 95) / 7 = 153, so the second centre is 47.5 + 153 = 200.5.
TEST(RekamTimeline, SlotsGhostAndChipsFollowTheCountAndTheAspect) {
    struct Kasus {
        int n, rasio;
        float w, h, x0, x1;
        bool ghost;
        float ghostW, ghostH, ghostX, chipW, chipX;
    };
    const Kasus kasus[] = {
        {2, 1, 238.8f, 134.3f, 119.4f, 583.0f, true, 94.0f, 83.3f, 1046.6f, 110, 351.2f},
        {2, 0, 75.6f, 134.3f, 37.8f, 583.0f, true, 75.6f, 83.3f, 1128.2f, 110, 0},
        {8, 1, 95.0f, 53.4f, 47.5f, 200.5f, false, 0, 0, 0, 52, 0},
    };
    for (const Kasus& k : kasus) {
        const auto t = ZupRekamStudio::HitungTimeline(k.n, 1166, 146, k.rasio, false);
        SCOPED_TRACE(std::to_string(k.n) + " at " + std::to_string(k.rasio));
        EXPECT_NEAR(t.w, k.w, 0.05f);
        EXPECT_NEAR(t.h, k.h, 0.05f);
        EXPECT_NEAR(t.x[0], k.x0, 0.05f);
        EXPECT_NEAR(t.x[1], k.x1, 0.05f);
        EXPECT_EQ(t.ghost, k.ghost);
        if (k.ghost) {
            EXPECT_NEAR(t.ghostW, k.ghostW, 0.05f);
            EXPECT_NEAR(t.ghostH, k.ghostH, 0.05f);
            EXPECT_NEAR(t.ghostX, k.ghostX, 0.05f);
        }
        // Chips sit between neighbouring slots, so there is one fewer than there are points. The
        // first is centred halfway between its slots: (119.4 + 583) / 2 = 351.2.
        ASSERT_EQ(t.chipW.size(), static_cast<size_t>(k.n - 1));
        EXPECT_NEAR(t.chipW[0], k.chipW, 0.05f);
        // A 0 in the table means that the chip position is not checked for that row.
        if (k.chipX > 0) EXPECT_NEAR(t.chipX[0], k.chipX, 0.05f);
    }
    const auto nol = ZupRekamStudio::HitungTimeline(0, 1166, 146, 1, false);
    EXPECT_TRUE(nol.ghost);
    EXPECT_NEAR(nol.ghostX, nol.w / 2, 0.01f) << "the ghost sits at the left end";
    EXPECT_FALSE(ZupRekamStudio::HitungTimeline(2, 1166, 146, 1, true).ghost) << "no ghost while busy";
}

TEST(RekamHasil, PicturesFitTheirShareAndTheLengthRoundsHalfToEven) {
    struct Kasus {
        int w, h;
        float share, ew, eh;
    };
    const Kasus kasus[] = {{720, 1280, 0.7f, 425.25f, 756}, {1920, 1080, 0.7f, 1056, 594}, {1080, 1920, 0.82f, 498.2f, 885.6f},
                           {1920, 1080, 0.82f, 1056, 594}};
    for (const Kasus& k : kasus) {
        // The height is the share of the screen height unless the picture gets too wide. 720 x
        // 1280 at 0.7 gives 756 high and 425.25 wide. 1920 x 1080 would be 1344 wide at that
        // height, so it is held at 1056, which is 55 percent of the screen width, and the height
        // drops to 594.
        const Vector2 s = ZupRekamStudio::PasUkuran(Vector2(1920, 1080), k.w, k.h, k.share);
        EXPECT_NEAR(s.x, k.ew, 0.1f) << k.w << "x" << k.h;
        EXPECT_NEAR(s.y, k.eh, 0.1f) << k.w << "x" << k.h;
    }
    // The result's video plays left of its button column, a wide take shrunk to the room there.
    for (const Vector2 layar : {Vector2(1920, 1080), Vector2(2400, 1080), Vector2(1440, 1080)})
        for (const Kasus& k : kasus) {
            const Vector2 s = ZupRekamStudio::PasUkuran(layar, k.w, k.h, 0.82f);
            const auto t = ZupRekamStudio::TempatVideoHasil(layar, s);
            // The button column is centred at 70 percent of the screen width, so half its width is
            // taken off to get its left edge. The video's x is also its centre, hence the half
            // widths in the checks.
            const float kolomKiri = layar.x * 0.7f - ZupRekamStudio::LebarKolomHasil / 2;
            EXPECT_LE(t.x + t.ukuran.x / 2, kolomKiri - ZupRekamStudio::CelahHasil + 0.01f) << layar.x << " " << k.w << "x" << k.h;
            EXPECT_GE(t.x - t.ukuran.x / 2, ZupRekamStudio::CelahHasil - 0.01f) << layar.x << " " << k.w << "x" << k.h;
            EXPECT_NEAR(t.ukuran.x / t.ukuran.y, static_cast<float>(k.w) / static_cast<float>(k.h), 0.01f) << "the shape is kept";
        }
    // A tall take that fits keeps its place.
    const Vector2 tegak = ZupRekamStudio::PasUkuran(Vector2(1920, 1080), 1080, 1920, 0.82f);
    // 36 percent of the width is the normal centre, here 691.2. The take is about 498 wide and
    // ends near 940, so it has no need to shrink or move.
    EXPECT_NEAR(ZupRekamStudio::TempatVideoHasil(Vector2(1920, 1080), tegak).x, 1920 * 0.36f, 0.01f);
    // The string is split before the height because a hex escape takes in all hex digits that
    // follow it, and 1280 would become part of the escape. 14.5 goes down to 14 and 15.5 up to 16,
    // since halves round to the even number.
    EXPECT_EQ(ZupRekamStudio::InfoHasil(14.5f, 720, 1280), "14 dtk \xC2\xB7 720\xC3\x97" "1280");
    EXPECT_EQ(ZupRekamStudio::InfoHasil(15.5f, 720, 1280), "16 dtk \xC2\xB7 720\xC3\x97" "1280");
    EXPECT_EQ(ZupRekamStudio::InfoHasil(10, 1080, 1920), "10 dtk \xC2\xB7 1080\xC3\x97" "1920");
    const Color biasa = ZupRekamStudio::WarnaRuas(0, false), pilih = ZupRekamStudio::WarnaRuas(0, true);
    // A selected segment is moved a quarter of the way towards 1, in alpha as well as in colour.
    EXPECT_NEAR(pilih.r, biasa.r + (1 - biasa.r) * 0.25f, 1e-5f);
    EXPECT_NEAR(pilih.a, biasa.a + (1 - biasa.a) * 0.25f, 1e-5f);
    EXPECT_EQ(ZupRekamStudio::WarnaRuas(7, false).r, biasa.r) << "unknown movements look normal";
}

TEST_F(RekamPanelTest, TheTrackSlotsAndPillsFollowTheKeyframes) {
    ASSERT_TRUE(ui);
    RectTransform* jalur = rt("Aman/Timeline/Jalur");
    ASSERT_TRUE(jalur);
    // The real track has the size used in the timeline test above, so the numbers worked out there
    // must show up in the widgets here.
    EXPECT_NEAR(jalur->rect().width, 1166, 0.5f);
    EXPECT_NEAR(jalur->rect().height, 146, 0.5f);
    EXPECT_EQ(teks("Aman/Timeline/Jalur/SlotBaru/Teks"), "1");
    EXPECT_TRUE(rt("Aman/Gestur")->gameObject().activeSelf());
    EXPECT_NE(teks("Aman/Langkah/Teks").find("1/2</color>"), std::string::npos);
    titik(2);
    rekam->RekamSetRasio(1);
    frames(1);
    EXPECT_FALSE(rt("Aman/Gestur")->gameObject().activeSelf());
    // Widget names count from 1, so this is the second point, whose centre is in the middle of the
    // 1166 wide track.
    RectTransform* s2 = rt("Aman/Timeline/Jalur/Titik2");
    ASSERT_TRUE(s2);
    EXPECT_NEAR(s2->sizeDelta().x, 238.8f, 0.1f);
    EXPECT_NEAR(s2->anchoredPosition().x, 583.0f, 0.1f);
    EXPECT_NEAR(rt("Aman/Timeline/Jalur/SlotBaru")->anchoredPosition().x, 1046.6f, 0.1f);
    EXPECT_EQ(teks("Aman/Timeline/Jalur/SlotBaru/Teks"), "+");
    RectTransform* chip = rt("Aman/Timeline/Jalur/Ruas1");
    ASSERT_TRUE(chip);
    EXPECT_NEAR(chip->sizeDelta().x, 110, 0.1f);
    EXPECT_NEAR(chip->anchoredPosition().x, 351.2f, 0.1f);
    // Together with the first two this makes 8 points, the full count: the slot for a new point
    // goes away and the add button says so.
    titik(6);
    EXPECT_FALSE(rt("Aman/Timeline/Jalur/SlotBaru")->gameObject().activeSelf());
    EXPECT_NEAR(rt("Aman/Timeline/Jalur/Titik8")->sizeDelta().x, 95, 0.1f);
    EXPECT_EQ(teks("Aman/Kontrol/TambahTitik/Label/Teks"), "PENUH");
    rekam->RekamSetRuas(1, RekamStudio::RuasPelan);
    rekam->RekamGantiSlow(1);
    // No frame runs after the two setters, so the chip's text has to be updated within those
    // calls.
    EXPECT_EQ(teks("Aman/Timeline/Jalur/Ruas1/Teks"), "PELAN\n<color=#FFD84A>SLOW</color>");
}

TEST_F(RekamPanelTest, SlotsAndChipsOpenAndCloseTheirMenus) {
    titik(5);
    // Slots are counted from 0 here, while segments start at 1. A second tap on the same slot
    // closes its menu and clears the selection to -1, and a tap on another slot moves the menu
    // without closing it.
    ui->KetukSlot(2);
    EXPECT_TRUE(ui->menuTitikBuka());
    EXPECT_EQ(ui->pilih(), 2);
    ui->KetukSlot(2);
    EXPECT_FALSE(ui->menuTitikBuka());
    EXPECT_EQ(ui->pilih(), -1);
    ui->KetukSlot(2);
    ui->KetukSlot(4);
    EXPECT_TRUE(ui->menuTitikBuka());
    EXPECT_EQ(ui->pilih(), 4);
    // Slot 4 is the last of the five points, so after the removal the selection would point past
    // the end if it were kept.
    rekam->RekamHapusTitik(4);
    EXPECT_FALSE(ui->menuTitikBuka()) << "the selected slot is gone";
    EXPECT_EQ(ui->TesKetukChip(2), "menuRuas=True ruas=2");
    EXPECT_EQ(ui->TesKetukChip(2), "menuRuas=False ruas=-1");
    ui->KetukChip(1);
    ui->AksiRuas(RekamStudio::RuasCepat);
    EXPECT_EQ(rekam->RekamRuas(1), RekamStudio::RuasCepat);
    EXPECT_FALSE(ui->menuRuasBuka());
    // The menu sits above its chip, inside the safe area.
    ui->KetukChip(1);
    RectTransform* menu = rt("Aman/MenuRuas");
    // Positions count from the screen centre, so -960 is the left edge and 10 the gap to keep.
    // With 439 taken off for the menu's reach to the left, its x may not go below -511.
    EXPECT_GE(menu->anchoredPosition().x - 439, -960 + 10 - 0.5f);
}

TEST_F(RekamPanelTest, HideLevelsDragsAndTiltDriveTheControls) {
    titik(2);
    // The see-through value is static and may have been changed by another test, so it is set here
    // before the alphas are read.
    CinematicCam::SetTembus(0.2f);
    sinema->SetUmpet(1);
    frames(1);
    // One frame is enough for the dimmed level, while full hiding is given 40 frames to reach 0.
    EXPECT_NEAR(ui->alphaTimeline(), 0.35f, 1e-4f);
    sinema->SetUmpet(2);
    frames(40);
    EXPECT_FLOAT_EQ(ui->alphaTimeline(), 0);
    EXPECT_FLOAT_EQ(ui->alphaKontrol(), 0);
    CanvasGroup* kontrol = rt("Aman/Kontrol")->gameObject().getComponent<CanvasGroup>();
    EXPECT_TRUE(kontrol->blocksRaycasts()) << "invisible buttons still take taps";
    sinema->SetUmpet(0);
    frames(40);
    EXPECT_FLOAT_EQ(ui->alphaKontrol(), 1);
    // A drag fades the controls at 6 a second and they come back at 4.
    rekam->GeserRig(5, 0, 0);
    frames(1);
    // A single frame of dragging takes off 6 times the frame time, which shows that the fade
    // depends on time and does not jump.
    EXPECT_NEAR(ui->alphaKontrol(), 1 - 6 * kDt, 1e-4f);
    // The drag is repeated each frame to keep it alive. Once the calls stop, the 30 frames below
    // must end the drag and let the controls return.
    for (int i = 0; i < 10 && rekam->RekamLagiGeser(); ++i) {
        rekam->GeserRig(5, 0, 0);
        frames(1);
    }
    EXPECT_LT(ui->alphaKontrol(), 1);
    const float lalu = ui->alphaKontrol();
    frames(30);
    EXPECT_FALSE(rekam->RekamLagiGeser());
    EXPECT_GT(ui->alphaKontrol(), lalu);
    // A tilt of 1.2 is close enough to level to show as 0, and the straighten control stays
    // hidden. Beyond that, halves round to the even number: 2.5 shows 2 and 3.5 shows 4.
    for (auto [deg, label, lurus] : {std::tuple{1.2f, "0", false}, {2.5f, "2", true}, {3.5f, "4", true}}) {
        ui->transform().find("Aman/Kontrol/MiringSlot/Miring");
        rekam->RekamSetMiring(deg);
        frames(1);
        EXPECT_EQ(ui->teksMiring(), std::string("MIRING  ") + label + "\xC2\xB0") << deg;
        EXPECT_EQ(ui->lurusTampil(), lurus) << deg;
    }
}

TEST_F(RekamPanelTest, TheBackKeyClosesAMenuFirstAndStopsAPreview) {
    titik(2);
    ui->KetukSlot(0);
    // Each press undoes one layer: first the menu, then the preview, and the studio itself when
    // neither is open.
    tekan(KeyCode::Escape);
    EXPECT_FALSE(ui->menuTitikBuka());
    EXPECT_TRUE(rekam->RekamBuka()) << "only the menu closed";
    rekam->RekamMulaiPreview();
    frames(1);
    ASSERT_TRUE(rekam->RekamPreview());
    tekan(KeyCode::Escape);
    EXPECT_FALSE(rekam->RekamPreview());
    EXPECT_TRUE(rekam->RekamBuka());
    tekan(KeyCode::Escape);
    EXPECT_FALSE(rekam->RekamBuka()) << "idle: the studio closes";
}

TEST_F(RekamPanelTest, TheResultSavesOnceSharesTheGalleryCopyAndKeepsTheKeyframes) {
    titik(2);
    // The gallery settings are shared between tests, so they go back to their defaults before the
    // save.
    Gallery::shared().settings() = GallerySettings{};
    const auto file = AppFolders::shared().folderPath(AppFolder::Temp) / "hasil-tes.mp4";
    Files::makeDirectories(file.parent_path());
    ASSERT_TRUE(Files::writeAll(file, "mp4"));
    const std::string jalur = file.string();
    // The path is passed by pointer because a failed take has none; the failures at the end pass
    // null with a reason.
    ui->SelesaiRender(&jalur, true, "");
    EXPECT_TRUE(ui->hasilBuka());
    EXPECT_TRUE(ui->DiAtasUI(10, 10)) << "the result screen takes every touch";
    // The argument tells whether to share after saving. The second call comes before the queue has
    // delivered the first answer, so it must not start another save.
    ui->AksiSimpan(false);
    ui->AksiSimpan(false);
    EXPECT_EQ(ui->simpanDiminta(), 1) << "one save while one runs";
    EXPECT_EQ(ui->teksStatus(), "Nyimpen...");
    // The gallery's answer comes back through the main queue, so the panel counts as saved after
    // the queue has been pumped.
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    ASSERT_TRUE(ui->tersimpan());
    EXPECT_NE(ui->galeriJalur(), jalur);
    EXPECT_NE(ui->galeriJalur().find("ZUP_"), std::string::npos);
    EXPECT_EQ(ui->teksStatus(), "<color=#8BE04E>OK</color>  Tersimpan di galeri, album ZUP");
    ui->AksiSimpan(false);
    EXPECT_EQ(ui->teksStatus(), "Udah ada di galeri");
    EXPECT_EQ(ui->simpanDiminta(), 1);
    // The list of shares is common to the process, so later checks count from this size and not
    // from 0.
    const size_t dibagi = NativeHelpers::shared().shares().size();
    ui->AksiSimpan(true);
    ASSERT_EQ(NativeHelpers::shared().shares().size(), dibagi + 1) << "shared at once";
    EXPECT_EQ(NativeHelpers::shared().shares().back().path, ui->galeriJalur());

    // A new take: BAGIKAN saves first, then shares the gallery copy.
    ui->SelesaiRender(&jalur, true, "");
    EXPECT_FALSE(ui->tersimpan());
    ui->AksiSimpan(true);
    // Nothing is shared yet, because the gallery path is not known until the save has answered.
    EXPECT_EQ(NativeHelpers::shared().shares().size(), dibagi + 1);
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    ASSERT_EQ(NativeHelpers::shared().shares().size(), dibagi + 2);
    EXPECT_EQ(NativeHelpers::shared().shares().back().path, ui->galeriJalur());
    // A gallery answer without a path shares the take's own file.
    ui->SelesaiRender(&jalur, true, "");
    // The answer is handed in directly to get a success with an empty path, which the normal save
    // above does not give.
    ui->SelesaiSimpan(true, "", "ZUP", true);
    EXPECT_EQ(NativeHelpers::shared().shares().back().path, jalur);

    ui->TutupHasil();
    EXPECT_FALSE(ui->hasilBuka());
    EXPECT_EQ(rekam->RekamJumlahTitik(), 2) << "REKAM ULANG keeps the keyframes";
    // The file is removed before the take is reported, so the save has to notice that it is
    // missing and not start.
    Files::remove(file);
    ui->SelesaiRender(&jalur, true, "");
    ui->AksiSimpan(false);
    EXPECT_EQ(ui->teksStatus(), "File video ilang, rekam ulang");
    ui->TutupHasil();
    // A cancel arrives as a failure too, and its reason text is what keeps it from being announced
    // like the encoder error below.
    ui->SelesaiRender(nullptr, false, "dibatalin");
    EXPECT_EQ(ui->kabarTerakhir().find("GAGAL REKAM"), std::string::npos) << "no toast for a cancel";
    ui->SelesaiRender(nullptr, false, "encoder ga ada");
    EXPECT_EQ(ui->kabarTerakhir(), "GAGAL REKAM \xC2\xB7 encoder ga ada");
    EXPECT_FALSE(ui->hasilBuka());
}

}  // namespace zup::game::test
