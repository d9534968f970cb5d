// The editor's see-through views: the body panels between the camera and the selection ghost or
// hide, taps pass through them; a hose point ghosts the bike around its radiator; the hose tool rows
// follow the selected hose.
#include "SelangFixture.h"
#include "game/fitment/FitmentTembusBody.h"
#include "game/fitment/SelangLenturTembus.h"
#include "game/fitment/SelangLenturUI.h"
#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using Mode = FitmentTembusBody::Mode;

// Extends the hose fixture with a cover standing in front of the left piece. Both see-through
// views keep static state and the mode is stored in preferences, so these are cleared before a
// test and the views are released after it.
class TembusTest : public SelangTest {
protected:
    // The base runs first because the cover is hung under the bike that it provides.
    void SetUp() override {
        SelangTest::SetUp();
        SelangLenturTembus::Bersih();
        FitmentTembusBody::Bersih();
        // This key stores the chosen mode. Left in place, a mode picked by one test could carry
        // over into the next.
        PreferenceStore::shared().deleteKey(FitmentTembusBody::KUNCI);
        PreferenceStore::shared().deleteKey(FitmentTembusBody::KUNCI_INFO);
        PreferenceStore::shared().deleteKey(FitmentTembusBody::KUNCI_HARI1);
        // A side cover between the camera (x = 3) and the left piece (0, 1, 0.3).
        cover = kotakBody("Cover_Samping", {1.5f, 1, 0.3f});
    }
    void TearDown() override {
        // The hint test installs a clock that captures a local variable by reference. That
        // variable is gone by now, so the clock is dropped before anything else runs.
        FitmentTembusBody::jamTicks = nullptr;
        // Both views let go before the base tears the scene down, so borrowed materials go back
        // while the renderers still exist.
        FitmentTembusBody::Lepas();
        SelangLenturTembus::Atur(nullptr, nullptr);
        SelangTest::TearDown();
    }
    /// A body box under the bike with one material and a tap collider.
    MeshRenderer* kotakBody(const std::string& nama, Vector3 pos, float ukuran = 0.3f) {
        GameObject* g = GameObject::create(nama, &motor->transform());
        g->transform().setLocalPosition(pos);
        g->transform().setLocalScale({ukuran, ukuran, ukuran});
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        auto* r = g->addComponent<MeshRenderer>();
        // A fresh material for the box, so a swap to the shared ghost material and the return to
        // the original can both be told apart by pointer.
        r->setSharedMaterials({std::make_shared<Material>()});
        // On the same object as the renderer, which lets a tap on the collider be traced to the
        // panel it belongs to.
        g->addComponent<BoxCollider>()->setTrigger(true);
        return r;
    }
    // Looked up on the editor's own object at the time of the call, so it has to be used once the
    // editor has been opened.
    FitmentTembusBody* body() { return fm->gameObject().getComponent<FitmentTembusBody>(); }
    /// Opens the editor and taps the mode button until it reads `mode`.
    void bukaDenganMode(int mode) {
        fm->ToggleFitmentMode(true);
        frames(1);
        // Taps step through 0, 1, 2 and back to 0, so two taps reach any mode from any other: from
        // 1 to 0 goes through 2. The limit of three keeps a broken cycle from looping forever; the
        // caller's checks then report the wrong mode.
        for (int i = 0; i < 3 && static_cast<int>(body()->ModeSekarang()) != mode; ++i) body()->GantiMode();
    }
    MeshRenderer* cover = nullptr;
};

TEST_F(TembusTest, EachModeTreatsTheBlockingCoverItsOwnWayAndNoSelectionRestoresIt) {
    struct Kasus {
        int mode;
        bool ghost, hidden;
    };
    // Copied before the view touches the cover, as the reference for the restore checks.
    const auto asli = cover->sharedMaterials();
    for (Kasus c : {Kasus{1, true, false}, Kasus{2, false, true}, Kasus{0, false, false}}) {
        SCOPED_TRACE(c.mode);
        bukaDenganMode(c.mode);
        ASSERT_TRUE(body());
        EXPECT_EQ(static_cast<int>(body()->ModeSekarang()), c.mode);
        fm->SelectPart(kiri);
        frames(1);
        // The two treatments are separate: ghosting swaps the material and leaves the renderer
        // enabled, hiding disables the renderer. In mode 0 neither may happen.
        EXPECT_EQ(FitmentTembusBody::Dighost(cover), c.ghost);
        EXPECT_EQ(!cover->enabled, c.hidden);
        if (c.ghost) EXPECT_EQ(cover->sharedMaterial(), SelangLenturTembus::Ghost());
        EXPECT_FALSE(FitmentTembusBody::Dighost(kiri->getComponent<MeshRenderer>())) << "the selection never blocks";
        // The editor stays open here, so the restore is caused by the empty selection and not by
        // closing.
        fm->ClearSelection();
        frames(1);
        EXPECT_EQ(cover->sharedMaterials(), asli);
        EXPECT_TRUE(cover->enabled);
        EXPECT_FALSE(FitmentTembusBody::Ada());
        fm->ToggleFitmentMode(false);
        frames(1);
    }
}

TEST_F(TembusTest, ButtonTapsCycleBackAndHiddenToNormalRestoresAtOnce) {
    bukaDenganMode(2);
    fm->SelectPart(kiri);
    frames(1);
    // An ASSERT, since the restore checked next would prove nothing if the cover had not been
    // hidden first.
    ASSERT_FALSE(cover->enabled);
    body()->GantiMode();
    EXPECT_EQ(body()->ModeSekarang(), Mode::Asli);
    EXPECT_TRUE(cover->enabled) << "restored by the tap, not a frame later";
    // Further frames give the view the chance to evaluate again with the piece still selected; the
    // cover must stay shown.
    frames(3);
    EXPECT_TRUE(cover->enabled);
    EXPECT_FALSE(FitmentTembusBody::Ada()) << "normal mode never touches the body";
    body()->GantiMode();
    EXPECT_EQ(body()->ModeSekarang(), Mode::Tembus);
    body()->GantiMode();
    body()->GantiMode();
    body()->GantiMode();
    EXPECT_EQ(body()->ModeSekarang(), Mode::Tembus) << "three taps from transparent lead back to it";
    // The default of -1 tells a stored value from a missing one, and 1 is the transparent mode.
    EXPECT_EQ(PreferenceStore::shared().getInt(FitmentTembusBody::KUNCI, -1), 1);
}

TEST_F(TembusTest, CandidatesSkipWhatOthersDisabledAndWhatHasNoMaterialsButKeepWhatThisHid) {
    // This box and the next stand on the same line as the cover, between the camera at x = 3 and
    // the piece at x = 0. Their being passed over is thus due to their state and not to their
    // place.
    MeshRenderer* polos = kotakBody("TanpaBahan", {1.2f, 1, 0.3f}, 0.2f);
    polos->setSharedMaterials({});
    MeshRenderer* mati = kotakBody("MatiSendiri", {1.0f, 1, 0.3f}, 0.2f);
    mati->enabled = false;
    bukaDenganMode(1);
    fm->SelectPart(kiri);
    frames(1);
    EXPECT_TRUE(FitmentTembusBody::Dighost(cover));
    EXPECT_FALSE(FitmentTembusBody::Dighost(polos)) << "nothing to swap";
    // Compares addresses, so it tells whether this exact renderer is in the list and not merely
    // one with the same name.
    auto calon = [&](Component* r) {
        for (const auto& c : body()->Calon())
            if (c.get() == r) return true;
        return false;
    };
    // If a renderer switched off by someone else were taken on, releasing the view could switch it
    // on by mistake.
    EXPECT_FALSE(calon(mati));
    EXPECT_FALSE(mati->enabled);
    // Closed and opened again so that the second half starts in hiding mode from a restored cover.
    fm->ToggleFitmentMode(false);
    frames(1);
    bukaDenganMode(2);
    fm->SelectPart(kiri);
    frames(1);
    ASSERT_FALSE(cover->enabled);
    // The next evaluation rebuilds the list: the cover hidden here is still a candidate and stays hidden.
    FitmentTembusBody::Pastikan(fm, true);
    frames(1);
    EXPECT_TRUE(calon(cover));
    EXPECT_FALSE(cover->enabled);
    // A cover that no longer stands in the way comes back at the next check (0.15 s).
    cover->transform().setLocalPosition({-1.5f, 1, 0.3f});
    frames(10);
    EXPECT_TRUE(cover->enabled);
}

TEST_F(TembusTest, ATapOnTheGhostedCoverReachesThePartBehind) {
    // Makes the cover selectable in its own right, so it could win the tap if it were not skipped.
    auto* part = cover->gameObject().addComponent<FitmentPart>();
    const auto* k = cover->gameObject().getComponent<BoxCollider>();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        bukaDenganMode(mode);
        fm->SelectPart(kiri);
        frames(1);
        // Both ways of asking must agree: by the collider that was hit, and with a null collider
        // by the piece alone. In mode 0 the cover is an ordinary target and neither reports it as
        // hidden.
        EXPECT_EQ(FitmentTembusBody::Diumpetin(k, part), mode != 0);
        EXPECT_EQ(FitmentTembusBody::Diumpetin(nullptr, part), mode != 0) << "through the piece's renderer";
        if (mode != 0) {
            // Aims at the left piece's place on the screen, a line that crosses the cover first.
            // The left piece is already selected, so a cover that caught the tap would show up as
            // a changed selection.
            fm->HandleRaycast(layar(kiri->transform().position()), false);
            frames(1);
            EXPECT_EQ(fm->PartUtama(), kiri);
        }
        fm->ToggleFitmentMode(false);
        frames(1);
    }
}

TEST_F(TembusTest, TheHintPeriodRunsFortyEightHoursFromTheFirstUse) {
    // Forty-eight of these make the period, so the unit is one hour: 3600 s in 36,000,000,000
    // ticks makes a tick 100 ns.
    constexpr int64_t JAM = 36000000000LL;
    const int64_t now = 640000000000000000LL;
    // A fixed time makes the limits exact. It is held by reference, so the function must not be
    // called after this test body ends; TearDown removes it.
    FitmentTembusBody::jamTicks = [&] { return now; };
    struct Kasus {
        std::string tersimpan;
        bool masa;
        bool ditulis;
    };
    // An empty or unreadable value starts the period now and is written. 47 hours is inside the 48
    // and 49 is past them. A start one hour in the future also counts as outside, and the stored
    // value is left alone.
    for (const Kasus& c : {Kasus{"", true, true}, Kasus{"abc", true, true}, Kasus{std::to_string(now - 47 * JAM), true, false},
                           Kasus{std::to_string(now - 49 * JAM), false, false}, Kasus{std::to_string(now + JAM), false, false}}) {
        SCOPED_TRACE(c.tersimpan);
        // Stored before the component exists, so the value is there whether it is read on creation
        // or when asked.
        PreferenceStore::shared().setString(FitmentTembusBody::KUNCI_HARI1, c.tersimpan);
        GameObject* g = GameObject::create("Uji");
        auto* b = g->addComponent<FitmentTembusBody>();
        EXPECT_EQ(b->MasaPetunjuk(), c.masa);
        EXPECT_EQ(PreferenceStore::shared().getString(FitmentTembusBody::KUNCI_HARI1) == std::to_string(now), c.ditulis);
        // Removed, with a frame to complete it, so the next round works with a component of its
        // own.
        destroy(g);
        frames(1);
    }
}

TEST_F(TembusTest, AHosePointKeepsItsRadiatorAndGhostsTheRestOfTheBike) {
    MeshRenderer* radiator = kotakBody("Radiator", {0, 1.2f, 0});
    MeshRenderer* anak = kotakBody("Tutup", {0, 0, 0});
    // With false the local values are kept, so the box lands at the radiator's centre with a scale
    // of 0.3 × 0.3 = 0.09.
    anak->transform().setParent(&radiator->transform(), false);
    Rancangan r;
    // Names the object the hose belongs to. It is resolved to the actual object during the frames
    // that follow, not by this assignment.
    r.badan = "Radiator";
    SelangLentur* s = buat(r);
    frames(2);
    ASSERT_EQ(s->badanTembus.get(), &radiator->gameObject());
    // This is what decides between the views: a hose point leads to a radiator, while an ordinary
    // piece gives null and is left to the body view.
    EXPECT_EQ(SelangLenturTembus::RadiatorDari(s->PartTitik(1)), &radiator->gameObject());
    EXPECT_EQ(SelangLenturTembus::RadiatorDari(kiri), nullptr);
    const auto asli = cover->sharedMaterials();
    bukaDenganMode(1);
    frames(1);
    fm->SelectPart(s->PartTitik(1));
    frames(1);
    ASSERT_TRUE(SelangLenturTembus::Terpasang());
    EXPECT_EQ(cover->sharedMaterial(), SelangLenturTembus::Ghost());
    // The radiator and its child must keep their own materials while the cover, elsewhere on the
    // same bike, is ghosted.
    EXPECT_NE(radiator->sharedMaterial(), SelangLenturTembus::Ghost());
    EXPECT_NE(anak->sharedMaterial(), SelangLenturTembus::Ghost()) << "everything under the kept object";
    EXPECT_FALSE(FitmentTembusBody::Ada()) << "the body view leaves the radiator case to the hose";
    // A tap through the ghosted cover: its collider counts as hidden.
    EXPECT_TRUE(SelangLenturTembus::Diumpetin(cover->gameObject().getComponent<BoxCollider>(), nullptr));
    // Asking again for the same kept object changes nothing; a selection change restores at once.
    const size_t n = SelangLenturTembus::JumlahGhost();
    SelangLenturTembus::Atur(fm, &radiator->gameObject());
    EXPECT_EQ(SelangLenturTembus::JumlahGhost(), n);
    // Both points belong to the same hose and radiator, yet the change of selection still undoes
    // the ghosting first; no frame runs before the check.
    fm->SelectPart(s->PartTitik(2));
    EXPECT_EQ(cover->sharedMaterials(), asli);
    frames(1);
    EXPECT_EQ(cover->sharedMaterial(), SelangLenturTembus::Ghost()) << "applied again by the next late update";
    fm->ClearSelection();
    frames(1);
    EXPECT_FALSE(SelangLenturTembus::Terpasang());
    EXPECT_EQ(cover->sharedMaterials(), asli);
}

// --- The hose tool rows ---

class PanelSelangTest : public TembusTest {
protected:
    // Builds the least panel the hose rows need: a name text, a button row and a reset button to
    // copy. It must be complete before the editor opens, since the rows are made from what is
    // there.
    void SetUp() override {
        TembusTest::SetUp();
        GameObject* k = GameObject::create("FitmentCanvas");
        RectTransform::of(*k);
        k->addComponent<Canvas>();
        RectTransform* panel = RectTransform::create("PanelFitment", &k->transform());
        panel->setSizeDelta({1920, 1080});
        RectTransform* nama = RectTransform::create("Nama", &panel->transform());
        fm->selectedNameText = nama->gameObject().addComponent<Text>();
        RectTransform* baris = RectTransform::create("Tombol", &panel->transform());
        RectTransform* reset = RectTransform::create("Keluar (1)", &baris->transform());
        reset->setSizeDelta({200, 80});
        reset->gameObject().addComponent<Image>();
        Button* b = reset->gameObject().addComponent<Button>();
        // The object's name does not say that this is the reset button; the method name on its
        // persistent listener does. The handler is empty, so in this fixture a click on it does
        // nothing by itself.
        b->onClick().addPersistentListener(fm, "OnResetCurrentPartClicked", [](Object&) {});
        RectTransform::create("Label", &reset->transform())->gameObject().addComponent<Text>()->setText("RESET");
        // Stands in the template so that the tests can show the copies lose it.
        RectTransform::create("Ads", &reset->transform())->gameObject().addComponent<Image>();
        // The default design, with three bends. It is built before the editor opens and gets two
        // frames to set itself up.
        s = buat({});
        frames(2);
        fm->ToggleFitmentMode(true);
        frames(2);
    }
    SelangLenturUI* ui() { return fm->gameObject().getComponent<SelangLenturUI>(); }
    SelangLentur* s = nullptr;
};

TEST_F(PanelSelangTest, TheBendRowFollowsTheBendCountAndResetSavesAtOnce) {
    ASSERT_TRUE(ui());
    fm->SelectPart(s->PartTitik(1));
    frames(1);
    ASSERT_TRUE(ui()->Baris());
    EXPECT_TRUE(ui()->Baris()->activeSelf());
    EXPECT_FALSE(ui()->BarisMode()->activeSelf()) << "a hose is no pipe";
    EXPECT_FALSE(ui()->Baris()->transform().findDeep("Ads")) << "no advert badge on the copies";
    // A copy that kept the listener would reset the part whenever a bend is added.
    EXPECT_FALSE(ui()->TombolTambah()->onClick().hasPersistentMethod("OnResetCurrentPartClicked"));
    // Three bends: add to five, then add is off; remove to one, then remove is off.
    for (int i = 0; i < 2; ++i) {
        // A frame after the click lets the buttons catch up with the new count. Two clicks take 3
        // to the upper limit of 5, and the four removals below take 5 to the lower limit of 1.
        ui()->KlikTambah();
        frames(1);
    }
    EXPECT_EQ(s->JumlahLekuk(), 5);
    EXPECT_FALSE(ui()->TombolTambah()->interactable());
    EXPECT_TRUE(ui()->TombolKurangi()->interactable());
    for (int i = 0; i < 4; ++i) {
        ui()->KlikKurangi();
        frames(1);
    }
    EXPECT_EQ(s->JumlahLekuk(), 1);
    EXPECT_FALSE(ui()->TombolKurangi()->interactable());
    EXPECT_TRUE(ui()->TombolTambah()->interactable());
    // The bend clicks may already have led to a save, so the file is removed first. If it exists
    // after the reset, the reset wrote it.
    Files::remove(*FitmentData::Jalur("UJI"));
    // No frame runs before the checks, so both the write and the return to three bends happen
    // within the click.
    ui()->KlikReset();
    EXPECT_TRUE(Files::exists(*FitmentData::Jalur("UJI"))) << "written before the editor closes";
    EXPECT_EQ(s->JumlahLekuk(), 3);
    ASSERT_TRUE(fm->PartUtama());
    // The rows sit 18 above the panel's button row (no riding HUD here).
    const float yBaris = RectTransform::of(ui()->Baris()->transform().parent()->gameObject()).transform()
                             .inverseTransformPoint(ui()->Baris()->transform().position()).y;
    RectTransform& tombol = RectTransform::of(*GameObject::find("FitmentCanvas/PanelFitment/Tombol"));
    // Corner 1 is the top left one, which gives the upper edge of the button row. Both heights are
    // measured in the space of the rows' parent, so the gap of 18 does not depend on the canvas
    // scale.
    const float atas = ui()->Baris()->transform().parent()->inverseTransformPoint(tombol.worldCorners()[1]).y;
    EXPECT_NEAR(yBaris, atas + 18, 0.01f);
    fm->ToggleFitmentMode(false);
    frames(1);
    // The row is switched off and kept, not destroyed, which is why it can still be asked here.
    EXPECT_FALSE(ui()->Baris()->activeSelf());
}

TEST_F(PanelSelangTest, APipeShowsTheModeRowAboveTheBendRowAndWholeModeHidesTheBendRow) {
    // SetUp left the editor open. It is closed while the pipe is built and opened again
    // afterwards, so the session under test starts with the pipe present.
    fm->ToggleFitmentMode(false);
    frames(1);
    Rancangan r;
    r.nama = "Header";
    r.pipa = true;
    SelangLentur* p = buat(r);
    frames(2);
    fm->ToggleFitmentMode(true);
    frames(2);
    // The mode is static and shared by the pipes, so it is set to a known value before the
    // selection that depends on it.
    SelangLentur::AturModeUtuh(false);
    fm->SelectPart(p->PartTitik(SelangLentur::I_KEPALA));
    frames(1);
    ASSERT_TRUE(ui()->BarisMode());
    EXPECT_TRUE(ui()->Baris()->activeSelf());
    EXPECT_TRUE(ui()->BarisMode()->activeSelf());
    EXPECT_GT(ui()->BarisMode()->transform().position().y, ui()->Baris()->transform().position().y);
    // The dimmed button is the mode not in use: at first the whole-pipe button, and after the
    // click the bend button.
    EXPECT_FLOAT_EQ(ui()->TombolUtuh()->gameObject().getComponent<CanvasGroup>()->alpha(), 0.45f);
    ui()->KlikUtuh();
    frames(1);
    EXPECT_TRUE(SelangLentur::ModeUtuh());
    // Changing the mode also moves the selection, from a point on the pipe to the piece on its
    // root. With the whole pipe selected there is no bend to edit, so the bend row goes while the
    // mode row stays as the way back.
    EXPECT_EQ(fm->PartUtama(), p->PartAkar());
    EXPECT_FALSE(ui()->Baris()->activeSelf());
    EXPECT_TRUE(ui()->BarisMode()->activeSelf());
    EXPECT_FLOAT_EQ(ui()->TombolLekuk()->gameObject().getComponent<CanvasGroup>()->alpha(), 0.45f);
    ui()->KlikLekuk();
    frames(1);
    // Ends in bend mode, so the static flag is left as this test first set it.
    EXPECT_FALSE(SelangLentur::ModeUtuh());
    EXPECT_EQ(fm->PartUtama(), p->PartTitik(SelangLentur::I_KEPALA));
}

}  // namespace
}  // namespace zup::game::test
