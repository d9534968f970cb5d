// The placement editor: gestures, camera, freeze, steps along the screen's
// axes, undo, resets and saving, taps and selection.
#include <cmath>

#include "FitmentEditorFixture.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/TapJari.h"
#include "platform/anim/Animator.h"
#include "platform/fs/Files.h"
#include "platform/input/Input.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

namespace {

// Makes a touch as the input system would report it. Position and delta are separate, so a test
// moving the finger has to give both.
Touch jari(TouchPhase fase, Vector2 pos, Vector2 delta = {}, int id = 0) {
    Touch t;
    t.fingerId = id;
    t.phase = fase;
    t.position = pos;
    t.deltaPosition = delta;
    return t;
}

}  // namespace

TEST(TapJariTest, ThreeMillimetresAndHalfASecondHoldOnAnyScreen) {
    // Three millimetres at 400 dpi are 3 x 400 / 25.4 = 47.24 pixels, which replaces the smaller
    // 15.
    EXPECT_NEAR(TapJari::AmbangPiksel(15, 400, 1080), 47.24f, 0.01f);
    // The given value is a lower bound: 60 pixels are already more than 47.24 and stay.
    EXPECT_FLOAT_EQ(TapJari::AmbangPiksel(60, 400, 1080), 60);
    // Without a dpi, 1080 / 2.7 gives 400, so the result is the same 47.24 pixels.
    EXPECT_NEAR(TapJari::AmbangPiksel(15, 0, 1080), 1080 / 2.7f * 3 / 25.4f, 0.01f) << "no dpi: shorter side / 2.7";
    EXPECT_FLOAT_EQ(TapJari::AmbangWaktu(0.35f), 0.5f);
    EXPECT_FLOAT_EQ(TapJari::AmbangWaktu(0.8f), 0.8f);
    // Switched off, both functions hand back the value they were given.
    TapJari::Aktif = false;
    EXPECT_FLOAT_EQ(TapJari::AmbangPiksel(15, 400, 1080), 15);
    EXPECT_FLOAT_EQ(TapJari::AmbangWaktu(0.35f), 0.35f);
    // The flag is static, so it has to go back on for the tests that follow.
    TapJari::Aktif = true;
}

// A finger at 400 dpi: 2 mm in 0.4 s taps (and selects the part under it), 5 mm orbits; a touch
// that starts on a panel control does neither.
TEST_F(EditorTest, ATouchIsATapADragOrNothing) {
    // Fixes the density the thresholds are worked out from. At 400 dpi the limit is 47.24 pixels:
    // 2 mm is 31.5 and stays below, 5 mm is 78.7 and passes it.
    Input::shared().setScreen(kamera->pixelWidth(), kamera->pixelHeight(), 400);
    fm->ToggleFitmentMode(true);
    const Vector2 p = layar(kiri->transform().position());
    const float mm2 = 2 * 400 / 25.4f, mm5 = 5 * 400 / 25.4f;
    // The third case is the one that does nothing without a control involved: too long for a tap
    // at 0.6 s, too short a way for an orbit. The last two start on a control, one as a drag and
    // one as a clean tap.
    struct Kasus {
        float jarak, durasi;
        bool ui, tap, orbit;
    } kasus[] = {{mm2, 0.4f, false, true, false}, {mm5, 0.4f, false, false, true}, {mm2, 0.6f, false, false, false},
                 {mm5, 0.2f, true, false, false}, {0, 0.1f, true, false, false}};
    for (const Kasus& k : kasus) {
        // The selection has to be empty, or a part picked in an earlier case would pass for a tap
        // in this one.
        fm->ClearSelection();
        diAtasUi = k.ui;
        const float yaw = fm->OrbitYaw(), pitch = fm->OrbitPitch();
        Touch t0 = jari(TouchPhase::Began, p);
        fm->ProsesSentuh({&t0, 1}, 10);
        // The finger moves straight up the screen by the case's distance, with the same delta,
        // halfway through its time.
        Touch t1 = jari(TouchPhase::Moved, p + Vector2{0, k.jarak}, {0, k.jarak});
        fm->ProsesSentuh({&t1, 1}, 10 + k.durasi / 2);
        // The finger lifts back on the part in each case. So the 5 mm drag is kept from selecting
        // by the way it travelled, not by where it ended.
        Touch t2 = jari(TouchPhase::Ended, p);
        diAtasUi = false;  // a finger that started on a control does not tap wherever it lifts
        fm->ProsesSentuh({&t2, 1}, 10 + k.durasi);
        EXPECT_EQ(fm->PartUtama() == kiri, k.tap) << k.jarak << " px in " << k.durasi << " s";
        EXPECT_EQ(fm->OrbitYaw() != yaw || fm->OrbitPitch() != pitch, k.orbit) << k.jarak << " px";
        // Takes the orbit from the camera's pose again, so the angles one drag changed do not
        // carry over into the next case.
        fm->InitOrbitFromCurrentCamera();
    }
}

TEST_F(EditorTest, APinchZoomsByTheRatioOnceItPassesOnePercent) {
    fm->ToggleFitmentMode(true);
    const float awal = fm->OrbitDistance();
    // The fingers stay level and centred on x = 500, so only their distance changes between calls.
    auto pinch = [&](float d, TouchPhase fase) {
        Touch t[2] = {jari(fase, {500 - d / 2, 300}, {}, 0), jari(fase, {500 + d / 2, 300}, {}, 1)};
        fm->ProsesSentuh(t, 1);
    };
    pinch(200, TouchPhase::Began);
    pinch(199, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(fm->OrbitDistance(), awal) << "a 0.5 % change waits";
    // The reference is still 200, because the step to 199 was not taken up; measured from 199 the
    // ratio would be smaller. 200 / 197 to the power 0.85 is about 1.013, so closing the fingers
    // moves the camera about 1.3 % away.
    pinch(197, TouchPhase::Moved);
    EXPECT_NEAR(fm->OrbitDistance(), std::clamp(awal * std::pow(200.0f / 197.0f, 0.85f), 0.4f, 5.0f), 1e-4f);
    const float sekali = fm->OrbitDistance();
    // The same distance again gives a ratio of 1. Had 200 stayed the reference, this call would
    // zoom a second time.
    pinch(197, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(fm->OrbitDistance(), sekali) << "197 became the reference";
}

TEST_F(EditorTest, OrbitStartsFromTheCameraAndADegenerateCameraGetsTheDefaults) {
    fm->CacheMotorPivot();
    // With the camera on the pivot there is no direction to take angles from, so distance 3, yaw 0
    // and pitch 15 are used instead.
    kamera->transform().setPosition(fm->MotorPivot());
    fm->InitOrbitFromCurrentCamera();
    EXPECT_FLOAT_EQ(fm->OrbitDistance(), 3);
    EXPECT_FLOAT_EQ(fm->OrbitYaw(), 0);
    EXPECT_FLOAT_EQ(fm->OrbitPitch(), 15);
    // An ordinary pose, about 2.24 m away. Turning it into yaw, pitch and distance and back must
    // give the same point, or the camera would jump when the editor opens.
    kamera->transform().setPosition(fm->MotorPivot() + Vector3{0, 1, -2});
    fm->InitOrbitFromCurrentCamera();
    EXPECT_TRUE(dekat(fm->ComputeOrbitPosition(), kamera->transform().position(), 1e-3f)) << "the orbit reproduces it";
}

TEST_F(EditorTest, ThePivotIgnoresStrayMeshesAndFallsBackAboveTheRoot) {
    // Moving the bike off the origin shows that distances are measured from the bike and not from
    // the world's zero point.
    motor->transform().setPosition({10, 0, 0});
    GameObject* nyasar = GameObject::create("Nyasar", &motor->transform());
    // Six metres from the root, past the 5 m limit. If it were counted, the box would reach from x
    // 9.95 to 16.5 and the pivot would land near 13.2 instead of 10.
    nyasar->transform().setLocalPosition({6, 0, 0});
    nyasar->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    nyasar->addComponent<MeshRenderer>();
    // A frame brings the meshes' world bounds up to date before the pivot is worked out from them.
    frames();
    LogCapture log;
    fm->CacheMotorPivot();
    EXPECT_TRUE(dekat(fm->MotorPivot(), Vector3{10, 1, 0}, 0.01f)) << "the mirrors' centre; the stray mesh skipped";
    EXPECT_TRUE(log.contains("[Fitment] Pivot cached: ")) ;
    EXPECT_TRUE(log.contains("1 di-skip krn nyasar"));

    // Each mesh within 5 m, their combined box centred farther.
    destroyImmediate(item);
    destroyImmediate(nyasar);
    auto panjang = [&](const char* n, Vector3 pos, Vector3 skala) {
        GameObject* g = GameObject::create(n, &motor->transform());
        g->transform().setLocalPosition(pos);
        g->transform().setLocalScale(skala);
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        g->addComponent<MeshRenderer>();
    };
    // Each bar is centred 4.9 m from the root and passes the limit on its own. Together their box
    // is centred near (4.9, 0, 4.9), about 6.9 m away, so the pivot falls back to 0.7 above the
    // root.
    panjang("A", {4.9f, 0, 0}, {9.8f, 0.1f, 0.1f});
    panjang("B", {0, 0, 4.9f}, {0.1f, 0.1f, 9.8f});
    frames();
    fm->CacheMotorPivot();
    EXPECT_TRUE(dekat(fm->MotorPivot(), Vector3{10, 0.7f, 0}, 1e-3f));
}

TEST_F(EditorTest, FreezingLeavesTheRiderAloneAndClosingGivesEverythingBack) {
    // The rider hangs under the bike, so a search through the bike's children meets its animator
    // and body too. The count of one each in the log shows that they are left out.
    GameObject* rider = GameObject::create("PlayerChar_Rider", &motor->transform());
    Animator* animRider = rider->addComponent<Animator>();
    Rigidbody* rbRider = GameObject::create("Tulang", &rider->transform())->addComponent<Rigidbody>();
    Animator* animMotor = motor->addComponent<Animator>();
    Rigidbody* rbMotor = motor->addComponent<Rigidbody>();
    frames();
    // The pose is noted before opening, because the editor moves the camera and must bring it back
    // to exactly this.
    const Vector3 pos = kamera->transform().position();
    const Quaternion rot = kamera->transform().rotation();
    LogCapture log;
    fm->ToggleFitmentMode(true);
    EXPECT_TRUE(log.contains("[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: 1 behaviours, 1 rigidbodies kinematic"));
    EXPECT_TRUE(log.contains("[Fitment] \xF0\x9F\x8E\xA5 Freeze camera: "));
    EXPECT_FALSE(animMotor->enabled());
    EXPECT_TRUE(rbMotor->body().isKinematic());
    EXPECT_TRUE(animRider->enabled());
    EXPECT_FALSE(rbRider->body().isKinematic());
    EXPECT_EQ(kamera->transform().parent(), nullptr) << "the camera orbits on its own";
    fm->SelectPart(kiri);
    // Sixty frames are 1.2 s, time for the field of view and the distance to settle; both approach
    // their targets gradually, hence the wide tolerances.
    frames(60);
    EXPECT_NEAR(kamera->fieldOfView, 40, 0.1f);
    EXPECT_NEAR((kamera->transform().position() - kiri->transform().position()).magnitude(), 1.5f, 0.05f)
        << "a selected part draws the camera to the focus distance";

    fm->ToggleFitmentMode(false);
    // Parent, pose, animator and body are checked before any frame runs, so closing restores them
    // at once. Only the field of view needs the frames below to get back to 60.
    EXPECT_EQ(kamera->transform().parent(), &induk->transform());
    EXPECT_TRUE(dekat(kamera->transform().position(), pos));
    EXPECT_LT(Quaternion::angle(kamera->transform().rotation(), rot), 0.01f);
    EXPECT_TRUE(animMotor->enabled());
    EXPECT_FALSE(rbMotor->body().isKinematic());
    frames(60);
    EXPECT_NEAR(kamera->fieldOfView, 60, 0.11f);
    EXPECT_TRUE(dekat(kamera->transform().position(), pos)) << "closed: the camera stays put";
}

TEST_F(EditorTest, AHeldMoveStepsOncePerFrameWhateverTheFrameTime) {
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    const Vector3 awal = kiri->transform().position();
    fm->HoldGeserY_Atas(true);
    // Thirty short and thirty long frames give 60 equal steps. Movement scaled by time would
    // follow the 1.8 s that pass instead.
    frames(30, 0.01f);
    frames(30, 0.05f);
    fm->HoldGeserY_Atas(false);
    // No step may be added once the button is released.
    frames(5);
    EXPECT_NEAR(kiri->transform().position().y - awal.y, 60 * fm->moveStep, 1e-5f);
    fm->HoldGeserY_Atas(true);
    fm->HoldGeserY_Bawah(true);
    // Read with both buttons already down, so any drift in the ten frames would show.
    const Vector3 kini = kiri->transform().position();
    frames(10);
    EXPECT_TRUE(dekat(kiri->transform().position(), kini)) << "opposite holds cancel out";
}

TEST_F(EditorTest, PressesInARunGrowFromOnceToFourTimesTheStep) {
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    std::vector<float> kali;
    // Ten frames of 0.02 s put the presses 0.2 s apart, inside the 0.25 s that keeps a run going.
    // The factor is read right after each press.
    for (int i = 0; i <= 17; ++i) {
        fm->GeserX_Kanan();
        kali.push_back(fm->Kali());
        frames(10, 0.02f);
    }
    // The factor stays 1 for the first second of a run, then grows by 1.5 per second until it
    // stops at 4. At 1.2 s that is 1 + 0.2 x 1.5 = 1.3, and at 3 s it reaches 4.
    const float harap[] = {1, 1, 1, 1, 1, 1, 1.3f, 1.6f, 1.9f, 2.2f, 2.5f, 2.8f, 3.1f, 3.4f, 3.7f, 4, 4, 4};
    for (size_t i = 0; i < kali.size(); ++i) EXPECT_NEAR(kali[i], harap[i], 0.02f) << "press at " << i * 0.2f << " s";
    // With the ten frames after the last press the pause is 0.6 s.
    frames(20);
    fm->GeserX_Kanan();
    EXPECT_FLOAT_EQ(fm->Kali(), 1) << "a pause over 0.25 s starts a new run";
}

TEST_F(EditorTest, SeenFromTheBikesLeftScreenRightIsForward) {
    // Turned by 30 degrees, the bike's axes differ from the world's, so world axes returned by
    // mistake would not match.
    motor->transform().setRotation(Quaternion::euler(0, 30, 0));
    fm->SelectPart(kiri);
    const Vector3 R = motor->transform().right(), F = motor->transform().forward();
    // The camera on the bike's left (-right), looking at it.
    kamera->transform().setParent(nullptr);
    // The camera stands half a metre higher than its target and so looks slightly down. The
    // results must still be the bike's exact axes, not the camera's tilted ones.
    kamera->transform().setPosition(motor->transform().position() - R * 3 + Vector3{0, 0.5f, 0});
    kamera->transform().lookAt(motor->transform().position());
    FitmentManager::Sumbu s = fm->SumbuLayar();
    const Vector3 cr = kamera->transform().right();
    // The axis has to be the bike's forward line, in whichever direction points towards the
    // camera's right.
    EXPECT_TRUE(dekat(s.kanan, F * (Vector3::dot(F, cr) >= 0 ? 1.0f : -1.0f), 1e-3f));
    EXPECT_TRUE(dekat(s.depan, R, 1e-3f)) << "forward is the bike's right, away from the camera";
    EXPECT_TRUE(dekat(s.atas, motor->transform().up(), 1e-3f));
}

TEST_F(EditorTest, ATurnKeepsTheVisualCentreInPlace) {
    GameObject* g = GameObject::create("Pelat", &item->transform());
    FitmentPart* pelat = g->addComponent<FitmentPart>();
    GameObject* mesh = GameObject::create("Mesh", &g->transform());
    // The mesh lies 0.1 beside the part's own origin. A turn about the origin by only 5 degrees
    // would swing it almost 9 mm, far more than the 1 mm allowed below.
    mesh->transform().setLocalPosition({0.1f, 0, 0});
    mesh->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    mesh->addComponent<MeshRenderer>();
    fm->ToggleFitmentMode(true);
    fm->SelectPart(pelat);
    const Vector3 pusat = mesh->transform().position();
    fm->HoldPutarY_Kanan(true);
    frames(20);
    fm->HoldPutarY_Kanan(false);
    // Makes sure that a turn really happened; without one the centre would stay in place
    // trivially.
    EXPECT_GT(Quaternion::angle(g->transform().localRotation(), Quaternion::identity()), 5);
    EXPECT_TRUE(dekat(mesh->transform().position(), pusat, 1e-3f));
}

TEST_F(EditorTest, AWholeItemScalesAboutItsCentreAndUndoIsOneLevel) {
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    // SelectPart counts as the first tap, so one tap on the same part is enough to widen the
    // selection to the item.
    fm->HandleRaycast(layar(kiri->transform().position()), false);
    ASSERT_TRUE(fm->ModeItem()) << "second tap: the whole item";
    ASSERT_EQ(fm->PartTerpilih().size(), 2u);
    const Vector3 c = fm->PusatGrup(), a = kiri->transform().position();
    fm->OnScaleChanged(1.5f);
    // The pieces move apart as well as grow: with the centre at z 0, the left mirror goes from z
    // 0.3 to 0.45 at a scale of 1.5.
    EXPECT_TRUE(dekat(kiri->transform().position(), c + (a - c) * 1.5f, 1e-4f));
    EXPECT_TRUE(dekat(kanan->transform().localScale(), kanan->defaultScale * 1.5f));

    // Noted after the scaling, so undo has to return to this enlarged state and not to the
    // defaults. The ten frames of the hold count as one change.
    const Vector3 sebelum = kanan->transform().localPosition();
    fm->HoldGeserX_Kanan(true);
    frames(10);
    fm->HoldGeserX_Kanan(false);
    ASSERT_FALSE(dekat(kanan->transform().localPosition(), sebelum));
    fm->OnUndoClicked();
    EXPECT_TRUE(dekat(kanan->transform().localPosition(), sebelum));
    // The move is made after the undo was used up and can itself not be undone: the next undo
    // leaves the part where MoveX put it.
    fm->MoveX(1);
    const Vector3 lalu = kanan->transform().localPosition();
    fm->OnUndoClicked();
    EXPECT_TRUE(dekat(kanan->transform().localPosition(), lalu)) << "a second undo does nothing";
}

TEST_F(EditorTest, SavingWritesTheMovedPartsAndResetAllWritesAnEmptyList) {
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    // One step is enough to count the part as modified. The right mirror is untouched, which is
    // why the log speaks of one part.
    fm->GeserY_Atas();
    LogCapture log;
    fm->SaveAllFitment();
    EXPECT_TRUE(log.contains("\xF0\x9F\x92\xBE [FitmentManager] Saved 'UJI' \xE2\x80\x94 1 part dimodif (path: "));
    const std::string teks = Files::readAll(*FitmentData::Jalur("UJI")).value_or("");
    EXPECT_NE(teks.find("\"id\":\"SPIONKIRI\""), std::string::npos) << teks;
    // The entry also names the item the part came from, here the id of the part equipped in the
    // slot.
    EXPECT_NE(teks.find("\"sumber\":\"SPION_ITEM\""), std::string::npos) << teks;
    fm->OnResetClicked();
    // Resetting writes the file straight away and leaves it with an empty list; it is not deleted.
    EXPECT_EQ(Files::readAll(*FitmentData::Jalur("UJI")).value_or(""), R"({"parts":[]})");
    EXPECT_TRUE(dekat(kiri->transform().localPosition(), kiri->defaultPos));
    EXPECT_TRUE(log.contains("\xF0\x9F\x94\x84 [FitmentManager] Reset ALL \xE2\x80\x94 2 parts kembali ke default."));
    // Emptied so that the next check cannot be met by an older message. After a full reset no part
    // is selected, so resetting the current one only gives the hint.
    log.clear();
    fm->OnResetCurrentPartClicked();
    EXPECT_TRUE(log.contains("\xE2\x9A\xA0\xEF\xB8\x8F Pilih part dulu (tap di motor) sebelum klik Reset."));
}

TEST_F(EditorTest, WithoutABikeIdNothingIsWritten) {
    // The id names the save file, so without one there is no place to write to, neither for the
    // step nor on closing.
    mm->motorIDString.clear();
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    fm->GeserY_Atas();
    fm->ToggleFitmentMode(false);
    EXPECT_FALSE(Files::exists(*FitmentData::Jalur("UJI")));
}

// A stored value that is not a finite number stays off the part on opening.
TEST_F(EditorTest, OpeningReloadsTheFileButNoNonFiniteValue) {
    // In the second entry 1e39 is valid JSON but beyond the range of a float, about 3.4e38, so it
    // is not finite once it is stored. That one number keeps the whole entry off its part. The
    // first entry is applied by its id although its source is empty.
    ASSERT_TRUE(Files::writeAll(*FitmentData::Jalur("UJI"),
                                R"({"parts":[{"id":"SPIONKIRI","pos":{"x":0,"y":1.2,"z":0.3},"rot":{"x":0,"y":0,"z":0},)"
                                R"("scale":{"x":3,"y":3,"z":3},"sumber":""},)"
                                R"({"id":"SPIONKANAN","pos":{"x":0,"y":1e39,"z":0},"rot":{"x":0,"y":0,"z":0},)"
                                R"("scale":{"x":1,"y":1,"z":1},"sumber":""}]})"));
    fm->ToggleFitmentMode(true);
    frames(2);
    EXPECT_TRUE(dekat(kiri->transform().localPosition(), {0, 1.2f, 0.3f}));
    EXPECT_TRUE(dekat(kiri->transform().localScale(), {3, 3, 3})) << "a finite corrupt scale goes on unhealed";
    EXPECT_TRUE(dekat(kanan->transform().localPosition(), kanan->defaultPos));
}

TEST_F(EditorTest, TapsPickTheOriginalTheWholeItemAndMultiSelect) {
    fm->ToggleFitmentMode(true);
    // Tap, tap again (whole item), tap again (the part alone).
    const Vector2 p = layar(kiri->transform().position());
    fm->HandleRaycast(p, false);
    EXPECT_EQ(fm->PartUtama(), kiri);
    fm->HandleRaycast(p, false);
    EXPECT_TRUE(fm->ModeItem());
    fm->HandleRaycast(p, false);
    EXPECT_FALSE(fm->ModeItem());
    EXPECT_EQ(fm->PartTerpilih(), std::vector<FitmentPart*>{kiri});

    // Multi-select: removing the main part makes the last added one main.
    FitmentPart* ketiga = kotak("LAMPU", {0, 0.5f, 0});
    fm->ClearSelection();
    // In this mode SelectPart works as a switch: a part that is already selected is taken out.
    fm->ToggleMultiSelect(true);
    fm->SelectPart(kanan);
    fm->SelectPart(ketiga);
    fm->SelectPart(kiri);
    EXPECT_EQ(fm->PartUtama(), kiri);
    // Removing a part that is not the main one leaves kiri as the main one. Taking kiri out next
    // leaves only kanan to follow it.
    fm->SelectPart(ketiga);
    fm->SelectPart(kiri);
    EXPECT_EQ(fm->PartUtama(), kanan);
    EXPECT_EQ(fm->PartTerpilih(), std::vector<FitmentPart*>{kanan});
}

TEST_F(EditorTest, ATapOnATwinSelectsItsOriginal) {
    GameObject* bidang = GameObject::create("Bidang", &motor->transform());
    // The plane lies at the bike's origin and mirrors along z with no offset, so a piece at z 0.3
    // gets a twin at z -0.3.
    MirrorPartLink* link = MirrorPartLink::Buat(*item, bidang->transform(), MirrorAxis::Z, 0, "SpionKembar");
    ASSERT_NE(link, nullptr);
    frames(2);
    fm->ToggleFitmentMode(true);
    // The twin of the left mirror sits at z -0.3 mirrored: the right mirror's place. Move the right
    // mirror away so only the twin is under the tap.
    kanan->transform().setLocalPosition({0, 3, 0});
    // The moved collider and the twin need frames to reach their places before the tap.
    frames(2);
    fm->HandleRaycast(layar(motor->transform().transformPoint({0, 1, -0.3f})), false);
    EXPECT_EQ(fm->PartUtama(), kiri);
}

TEST_F(EditorTest, AFingerNearAThinPartSelectsItAndTheMouseDoesNot) {
    fm->ToggleFitmentMode(true);
    // Gives the camera time to settle after opening, so the point is projected from a view that
    // holds still.
    frames(30);
    // A point just beside the box, 0.01 m off its face.
    const Vector3 w = kiri->transform().position() + kamera->transform().up() * 0.06f;
    // The last argument tells a finger from a mouse. The same point is used twice: the mouse needs
    // an exact hit, the finger is given some room around the part.
    fm->HandleRaycast(layar(w), false);
    EXPECT_EQ(fm->PartUtama(), nullptr);
    fm->HandleRaycast(layar(w), true);
    EXPECT_EQ(fm->PartUtama(), kiri);
}

TEST_F(EditorTest, SeeThroughHitsArePassedAndOnlySeeThroughSelectsTheFirst) {
    FitmentPart* panel = kotak("BODY", {0.4f, 1, 0.3f});
    fm->ToggleFitmentMode(true);
    frames(30);
    // The hook names the panel as see-through, so a tap should go past it while there is something
    // selectable behind.
    FitmentManager::tetangga.tembusDiumpetin = [panel](const ColliderComponent*, const FitmentPart* p) {
        return p == panel;
    };
    // Put the body right between the camera and the mirror.
    const Vector3 c = kamera->transform().position(), m = kiri->transform().position();
    // Halfway along the line of sight, so the ray to the mirror must meet the panel first.
    panel->transform().setPosition(c + (m - c) * 0.5f);
    frames();
    fm->HandleRaycast(layar(m), false);
    EXPECT_EQ(fm->PartUtama(), kiri);
    fm->ClearSelection();
    // With the mirror moved away, the old screen point has only the panel under it, and the first
    // see-through hit is selected after all.
    kiri->transform().setLocalPosition({0, 5, 0});
    frames();
    fm->HandleRaycast(layar(m), false);
    EXPECT_EQ(fm->PartUtama(), panel);
    // The hook captures a pointer to this test's panel and must not outlive it.
    FitmentManager::tetangga.tembusDiumpetin = nullptr;
}

TEST_F(EditorTest, TheTextsFollowTheSelection) {
    Text* nama = GameObject::create("Nama")->addComponent<Text>();
    Text* pos = GameObject::create("Pos")->addComponent<Text>();
    Text* petunjuk = GameObject::create("Petunjuk")->addComponent<Text>();
    // The labels are attached before the editor opens and are then written by it.
    fm->selectedNameText = nama;
    fm->positionText = pos;
    fm->instructionText = petunjuk;
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    frames();
    EXPECT_EQ(nama->text(), "SPIONKIRI  (ketuk lagi: item utuh)");
    // These are the part's local coordinates with three decimals. They are read after a frame,
    // while the name below changes as soon as the selection does.
    EXPECT_EQ(pos->text(), "X:0.000  Y:1.000  Z:0.300");
    fm->CobaPilihItem(kiri);
    EXPECT_EQ(nama->text(), "ITEM UTUH \xC2\xB7 SPION_ITEM");
    fm->ToggleMultiSelect(true);
    fm->SelectAllParts();
    EXPECT_EQ(nama->text(), "2 part dipilih");
    fm->ClearSelection();
    // The hint depends on the mode, and multi-select is still on after the selection is cleared.
    EXPECT_EQ(petunjuk->text(), FitmentManager::kInstruksiMulti);
    frames();
    EXPECT_EQ(pos->text(), "");
}

}  // namespace zup::game::test

namespace zup::game::test {

// A write that cannot replace the file is reported as a failure and leaves what was there.
TEST_F(EditorTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
    const auto jalur = *FitmentData::Jalur("UJI");
    // A directory with something in it takes the place of the save file. A file cannot replace it,
    // so the write has to fail.
    std::filesystem::create_directories(jalur / "isi");
    fm->ToggleFitmentMode(true);
    fm->SelectPart(kiri);
    fm->GeserY_Atas();
    LogCapture log;
    fm->SaveAllFitment();
    EXPECT_TRUE(log.contains("\xE2\x9D\x8C [FitmentManager] SAVE FAILED untuk 'UJI': "));
    // A failed save must not also report success.
    EXPECT_FALSE(log.contains("Saved 'UJI'"));
    EXPECT_TRUE(std::filesystem::exists(jalur / "isi"));
    // Frees the path again for the tests that save to it.
    std::filesystem::remove_all(jalur);
}

}  // namespace zup::game::test
