// The garage editors of the tape and the lettering on the modification menu: the tape's drag
// handles, its panel's tabs, values, zones, saving and direct drags, and the lettering panel's
// pieces, steps, colours and saving.
#include <gtest/gtest.h>

#include <cmath>

#include "DecorFixture.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/BarangBonceng.h"
#include "game/decor/BungkusLakbanPegangan.h"
#include "game/decor/JerigenTeks.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/decor/ZupAturLakban.h"
#include "game/decor/ZupTulisJerigen.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "platform/input/Input.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/uidraw/WorldText.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;
using L = ZupAturLakban;

// The garage on a BEAT: the menu open, a garage controller showing the bike, a camera.
class EditorDecor : public DecorTest {
protected:
    // The order matters: camera and bike come first, then a garage controller that points at the
    // bike, then the menu with its chips, and last the two panels, which are attached to the
    // menu's object and looked up there.
    void SetUp() override {
        DecorTest::SetUp();
        Input::shared().setScreen(1280, 720, 160);
        Input::shared().beginFrame(0.02f);
        GameObject* k = GameObject::create("Main Camera");
        k->setTag("MainCamera");
        kamera = k->addComponent<Camera>();
        k->transform().setPosition({2.2f, 1.4f, 0.3f});
        k->transform().lookAt({0, 0.7f, 0.1f});
        m = spawn();
        ASSERT_TRUE(m);
        // The bike stands still in the empty scene: no physics step moves it under the handles.
        Time::setTimeScale(0);
        // A turning bike would carry the handles away from the screen points worked out earlier.
        for (SimpleRotator* r : m->gameObject().getComponentsInChildren<SimpleRotator>(true)) r->setEnabled(false);
        GameObject* g = GameObject::create("Garasi");
        // Stays inactive, so the controller only serves as the holder of the current bike, and
        // Instance is set by hand below.
        g->setActive(false);
        garasi = g->addComponent<GarageManager>();
        garasi->currentActiveMotor = m;
        GarageManager::Instance = garasi;
        GameObject* u = GameObject::create("ZupModifUI");
        ui = u->addComponent<ZupModifUI>();
        BungkusLakban::PastikanChip();
        BarangBonceng::PastikanChip();
        ui->Buka();
        ZupAturLakban::PasangDi();
        ZupTulisJerigen::PasangDi();
        lakban = u->getComponent<ZupAturLakban>();
        tulis = u->getComponent<ZupTulisJerigen>();
        ASSERT_TRUE(lakban);
        ASSERT_TRUE(tulis);
        // Counts upload requests instead of making them. The lambda holds this fixture, so
        // TearDown has to clear it before the fixture is gone.
        KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
        SimpleRotator::KunciSwipe = false;
    }
    void TearDown() override {
        KerangkaKait::shared().simpanCloud = nullptr;
        JerigenTeks::HapusPratinjau();
        GarageManager::Instance.reset();
        SimpleRotator::KunciSwipe = false;
        Time::setTimeScale(1);
        // A test that stops at a failed ASSERT can leave a finger down; the cancel and two input
        // frames keep it from reaching the next test.
        Input::shared().queue().push(InputEvent::touchCancel(0));
        Input::shared().beginFrame(0.02f);
        Input::shared().beginFrame(0.02f);
        DecorTest::TearDown();
    }
    // Selects by label. The chip labels are read after the rail is chosen, as they belong to the
    // selected rail. An unknown label selects nothing and reports nothing, so a misspelt one shows
    // only in later checks.
    void pilihChip(const std::string& rail, const std::string& chip) {
        for (size_t r = 0; r < ui->railMotor.size(); ++r)
            if (ui->railMotor[r].label == rail) ui->PilihRail(static_cast<int>(r));
        const auto label = ui->LabelChip();
        for (size_t c = 0; c < label.size(); ++c)
            if (label[c] == chip) ui->PilihChip(static_cast<int>(c));
    }
    void pasangLakban(const std::string& id) {
        m->EquipPart(T::BungkusLakban, part(id), true);
        frames();
        pilihChip("Body", "Lakban");
    }
    void pasangJerigen() {
        m->EquipPart(T::BoncengBarang, part("JERIGEN"), true);
        frames();
        pilihChip("Boncengan", "Bonceng Barang");
    }
    // One frame with these input events.
    static void frameDengan(std::initializer_list<InputEvent> e) {
        // The events have to be queued before beginFrame, which hands them to this frame; the
        // frame loop then runs once with the same 20 ms step.
        for (const InputEvent& x : e) Input::shared().queue().push(x);
        Input::shared().beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
    Vector2 layar(const Vector3& w) const {
        // The camera takes over its object's pose first, so the projection does not use an older
        // one.
        kamera->syncFromScene();
        const Vector3 s = kamera->worldToScreenPoint(w);
        return {s.x, s.y};
    }
    bool ada(const std::string& path) const {
        Transform* t = ui->transform().findDeep(path);
        // An object that is active itself but sits under a hidden parent counts as absent.
        return t && t->gameObject().activeInHierarchy();
    }

    Camera* kamera = nullptr;
    MotorModManager* m = nullptr;
    GarageManager* garasi = nullptr;
    ZupModifUI* ui = nullptr;
    ZupAturLakban* lakban = nullptr;
    ZupTulisJerigen* tulis = nullptr;
    int cloud = 0;
};

// ---------------------------------------------------------------- handles

TEST_F(EditorDecor, HandlesGrabTheNearestSphereAndReportTheWholeDisplacement) {
    pasangLakban("LAKBAN_LENGKAP");
    // On its own object, with the tape chip not selected: no direct mode of the panel meanwhile.
    pilihChip("Body", "Rangka");
    frames(2);
    // A separate handle object, so its reports and finishes can be counted here without the panel
    // acting on them.
    auto* peg = GameObject::create("Pegangan")->addComponent<BungkusLakbanPegangan>();
    std::vector<std::pair<int, Vector3>> laporan;
    int selesai = 0;
    // The first callback gets the handle's index and the displacement since the grab, the second
    // runs once when a drag ends.
    peg->Nyalakan(bentuk(m), [&](int i, Vector3 d) { laporan.emplace_back(i, d); }, [&] { ++selesai; });
    frames();
    for (int i = 0; i < BungkusLakbanPegangan::JUMLAH; ++i) ASSERT_TRUE(peg->Bola(i)->gameObject().activeSelf()) << i;
    auto ujung = [&](int i) { return layar(peg->Bola(i)->position()); };
    // With more than 70 px between the ends, a point 30 px from one is over 40 px from the other,
    // so the nearest handle is never in doubt.
    ASSERT_GT(Vector2::distance(ujung(1), ujung(0)), 70) << "the camera shows the pocket's two ends apart";

    // 30 px from one end and farther from the other: that end; 70 px or more: nothing.
    struct Kasus {
        int dari;
        float langkah;
        Vector2 geser;
        int harap;
    } kasus[] = {{1, 30, {}, 1}, {0, 30, {}, 0}, {1, -72, {}, -1}, {1, 0, {0, 69}, 1}};
    // Each step is measured from the chosen end towards the other one, and a negative step leads
    // away from both. In the third case the finger is 72 px from end 1 and over 142 px from end 0,
    // so nothing is grabbed; in the fourth it is 69 px off, just inside the 70 px reach.
    for (const Kasus& k : kasus) {
        const Vector2 a = ujung(k.dari), b = ujung(1 - k.dari);
        const Vector2 titik = a + (b - a).normalized() * k.langkah + k.geser;
        frameDengan({InputEvent::touchDown(0, titik)});
        EXPECT_EQ(peg->Aktif(), k.harap) << k.dari << " " << k.langkah;
        EXPECT_EQ(SimpleRotator::KunciSwipe, k.harap >= 0);
        frameDengan({InputEvent::touchUp(0, titik)});
        EXPECT_FALSE(SimpleRotator::KunciSwipe) << "the lock's old value back";
    }
    // Three of the four presses grabbed something; the miss must not report a finish.
    EXPECT_EQ(selesai, 3);

    // A one-second drag: about twenty reports, each from the grab point, then the finish.
    laporan.clear();
    selesai = 0;
    frames(5);
    const float skala = peg->Bola(1)->localScale().x;
    const Vector2 a = ujung(1);
    frameDengan({InputEvent::touchDown(0, a)});
    EXPECT_NEAR(peg->Bola(1)->localScale().x, skala * 1.4f, skala * 0.05f) << "the dragged sphere is larger";
    ASSERT_EQ(laporan.size(), 1u) << "the press frame reports at once";
    // Fifty frames of 20 ms make the second, and 2 px a frame bring the finger to 100 px.
    for (int f = 1; f <= 50; ++f) frameDengan({InputEvent::touchMove(0, a + Vector2{2.0f * f, 0})});
    frameDengan({InputEvent::touchUp(0, a + Vector2{100, 0})});
    // Every third 20 ms frame is 50 ms on: about seventeen in the second, and the last.
    EXPECT_GE(laporan.size(), 17u);
    EXPECT_LE(laporan.size(), 22u);
    EXPECT_EQ(selesai, 1);
    // If each report held only the movement since the one before, the last would cover just a few
    // pixels of the way.
    const Vector3 akhir = laporan.back().second;
    EXPECT_GT(akhir.magnitude(), 0.05f) << "the last report holds the whole way from the grab";
    for (const auto& [i, d] : laporan) EXPECT_EQ(i, 1);

    // Disabling mid-drag: the lock comes back, no report, no finish.
    SimpleRotator::KunciSwipe = true;
    frameDengan({InputEvent::touchDown(0, ujung(1))});
    ASSERT_TRUE(peg->SedangTarik());
    const size_t n = laporan.size();
    peg->setEnabled(false);
    EXPECT_TRUE(SimpleRotator::KunciSwipe);
    EXPECT_EQ(laporan.size(), n);
    EXPECT_EQ(selesai, 1);
    EXPECT_FALSE(peg->Bola(1)->gameObject().activeSelf());
}

TEST_F(EditorDecor, APressOnAControlNeverGrabsAndAFloorTapeHasNoPocketHandles) {
    pasangLakban("LAKBAN_BAWAH");
    pilihChip("Body", "Rangka");
    frames(2);
    auto* peg = GameObject::create("Pegangan")->addComponent<BungkusLakbanPegangan>();
    int laporan = 0;
    peg->Nyalakan(bentuk(m), [&](int, Vector3) { ++laporan; }, {});
    frames();
    // Handles 0 and 1 are the two pocket ends, which this tape does not have.
    EXPECT_FALSE(peg->Bola(0)->gameObject().activeSelf());
    EXPECT_FALSE(peg->Bola(1)->gameObject().activeSelf());
    ASSERT_TRUE(peg->Bola(2)->gameObject().activeSelf());
    const Vector2 p = layar(peg->Bola(2)->position());

    // Controls under the finger, each in turn over the sphere.
    GameObject* es = GameObject::create("EventSystem");
    es->addComponent<EventSystem>();
    Canvas* c = GameObject::create("Kanvas")->addComponent<Canvas>();
    c->gameObject().addComponent<GraphicRaycaster>();
    RectTransform* r = RectTransform::create("Kontrol", &c->transform());
    // Anchored to the lower left corner, so the anchored position can take the screen point as it
    // is, and the 80 px square lies centred under the finger.
    r->setAnchors({0, 0}, {0, 0});
    r->setPivot({0.5f, 0.5f});
    r->setAnchoredPosition(p);
    r->setSizeDelta({80, 80});
    r->gameObject().addComponent<Image>();
    for (int jenis = 0; jenis < 3; ++jenis) {
        Component* k = jenis == 0   ? static_cast<Component*>(r->gameObject().addComponent<Button>())
                       : jenis == 1 ? static_cast<Component*>(r->gameObject().addComponent<Slider>())
                                    : static_cast<Component*>(r->gameObject().addComponent<ScrollRect>());
        frames();
        EXPECT_TRUE(BungkusLakbanPegangan::DiAtasUI(p)) << jenis;
        frameDengan({InputEvent::touchDown(0, p)});
        EXPECT_FALSE(peg->SedangTarik()) << jenis;
        frameDengan({InputEvent::touchUp(0, p)});
        // Removed at once and not at the end of the frame, so each round tests one kind of control
        // by itself on the same image.
        destroyImmediate(k);
    }
    EXPECT_EQ(laporan, 0);
    frameDengan({InputEvent::touchDown(0, p)});
    EXPECT_EQ(peg->Aktif(), BungkusLakbanPegangan::LANTAI_0) << "a plain image does not block";
    frameDengan({InputEvent::touchUp(0, p)});
}

// ---------------------------------------------------------------- tape panel

TEST_F(EditorDecor, TapePanelTabsFollowTheTapesSurfaces) {
    // No tape: the panel stays closed.
    lakban->Buka();
    EXPECT_FALSE(lakban->Terbuka());

    pasangLakban("LAKBAN_BAWAH");
    ASSERT_TRUE(ui->btnAlatKanan->gameObject().activeSelf()) << "the tape chip offers the tool";
    // Opens the panel through the menu's own tool button, so the link between the two is covered
    // as well.
    ui->btnAlatKanan->onClick().invoke();
    ASSERT_TRUE(lakban->Terbuka());
    EXPECT_FALSE(ui->main->activeSelf());
    EXPECT_TRUE(lakban->AturBawah());
    EXPECT_TRUE(ada("Tab_Lekuk"));
    EXPECT_FALSE(ada("Tab_Ukuran"));
    // The chooser between pocket and floor has a use only when the tape has both, as the full one
    // does below.
    EXPECT_FALSE(ada("Bagian"));
    lakban->KlikBatal();
    EXPECT_TRUE(ui->main->activeSelf());

    pasangLakban("LAKBAN_LEHERAN");
    lakban->Buka();
    EXPECT_FALSE(lakban->AturBawah());
    EXPECT_FALSE(ada("Tab_Lekuk"));
    EXPECT_TRUE(ada("Tab_Ukuran"));
    EXPECT_FALSE(ada("Bagian"));
    lakban->KlikBatal();

    pasangLakban("LAKBAN_LENGKAP");
    lakban->Buka();
    EXPECT_TRUE(ada("Bagian"));
    lakban->PilihBagian(true);
    lakban->PilihTab(L::J_LEKUK, false);
    EXPECT_EQ(lakban->TabAktif(), L::J_LEKUK);
    lakban->PilihBagian(false);
    EXPECT_EQ(lakban->TabAktif(), L::J_LAKBAN) << "Lekuk is not a pocket tab";

    // Closing the menu closes the panel on the next frame.
    ui->Tutup();
    frames();
    EXPECT_FALSE(lakban->Terbuka());
}

TEST_F(EditorDecor, TapePanelValuesZonesStepsAndTexts) {
    pasangLakban("LAKBAN_LENGKAP");
    lakban->Buka();
    ASSERT_TRUE(lakban->EditIsi());
    lakban->PilihBagian(true);
    // A reference into the edited record, so it shows what SetNilai writes; it holds as long as
    // the panel keeps the same record.
    auto& lekuk = lakban->EditIsi()->lekuk;
    lekuk.assign(12, 0.0f);
    // Zones split the rail's entries into groups; with twelve of them zone 2 covers 5, 6 and 7.
    lakban->PilihZona(2);
    lakban->SetNilai(L::J_LEKUK, 0.05f);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(lekuk[static_cast<size_t>(i)], i >= 5 && i <= 7 ? 0.05f : 0) << i;
    lekuk.assign(3, 0.0f);
    // These zones have no entry of their own here, so a write changes nothing and a read gives 0.
    for (int z : {2, 4}) {
        lakban->PilihZona(z);
        lakban->SetNilai(L::J_LEKUK, 0.07f);
        EXPECT_EQ(lakban->Nilai(L::J_LEKUK), 0) << z;
    }
    EXPECT_EQ(lekuk, std::vector<float>(3, 0.0f)) << "of three entries, zones 0, 1 and 3 hold one each";

    // The slider's ends hold.
    lakban->PilihTab(L::J_LILITAN, false);
    // Ten is the slider's upper end, so the step up has nowhere to go.
    lakban->SliderNilai()->setValue(10);
    lakban->Langkah(1);
    EXPECT_EQ(lakban->EditIsi()->jumlahLilitan, 10);
    EXPECT_EQ(lakban->TeksNilaiObj()->text(), "10x");
    lakban->PilihTab(L::J_MIRING, false);
    lakban->SliderNilai()->setValue(-35);
    lakban->Langkah(-1);
    EXPECT_FLOAT_EQ(lakban->EditIsi()->miringLantai.x, -35);
    lakban->PilihArahMiring(true);
    lakban->SliderNilai()->setValue(12);
    EXPECT_FLOAT_EQ(lakban->EditIsi()->miringLantai.y, 12);

    struct Teks {
        int tab;
        float v;
        const char* harap;
    } teks[] = {{L::J_NAIK, 0.025f, "+2.5 cm"}, {L::J_MAJU, 0, "0 cm"},       {L::J_LEKUK, -0.0004f, "0 cm"},
                {L::J_TEMBUS, 1, "0%"},         {L::J_TEMBUS, 0.15f, "85%"}, {L::J_MIRING, 12, "+12°"},
                {L::J_MIRING, -35, "-35°"},     {L::J_LEBAR, 1.05f, "105%"}, {L::J_LILITAN, 4, "4x"},
                {L::J_NAIK, -0.0125f, "-1.2 cm"}, {L::J_MAJU, 0.0135f, "+1.4 cm"}, {L::J_LEKUK, 0.0005f, "0 cm"}};
    // Lengths are stored in metres and shown in centimetres with a sign and at most one decimal:
    // 0.025 gives +2.5 cm. What rounds to nothing loses its sign, so -0.0004 is 0 cm and not -0
    // cm. J_TEMBUS shows the opposite share, (1 - 0.15) * 100 = 85%.
    for (const Teks& t : teks) EXPECT_EQ(L::TeksNilai(t.tab, t.v), t.harap) << t.tab << " " << t.v;

    // A far drag stops 0.35 m from rest, in the tilted frame.
    BungkusLakbanSetelan s;
    s.miringKantong = {20, 0};
    // Three metres up are cut to 0.35. Undoing a tilt of 20 degrees moves about 0.35 * sin 20° =
    // 0.12 of that into z, well above the 0.01 asked for; without the turn z would stay 0.
    lakban->TarikKe(&s, bentuk(m), BungkusLakbanPegangan::KANTONG_ATAS, {0, 3, 0});
    EXPECT_NEAR(s.tarikAtas.magnitude(), 0.35f, 1e-4f);
    EXPECT_GT(std::fabs(s.tarikAtas.z), 0.01f) << "turned back through the tilt";
}

TEST_F(EditorDecor, TapePanelSavesResetsCancelsAndDragsDirectly) {
    pasangLakban("LAKBAN_LENGKAP");
    lakban->Buka();
    lakban->PilihJenis(2);
    lakban->PilihGaya(2);
    lakban->KlikSimpan();
    EXPECT_FALSE(lakban->Terbuka());
    auto disimpan = BungkusLakbanSetelan::DariTeks(prefs().getString("LAKBAN_BEAT"));
    ASSERT_TRUE(disimpan);
    EXPECT_EQ(disimpan->jenis, 2);
    EXPECT_EQ(disimpan->gaya, 2);
    EXPECT_EQ(cloud, 1);

    // RESET then BATAL leaves the store and the tape as they were.
    const std::string sebelum = prefs().getString("LAKBAN_BEAT");
    lakban->Buka();
    // Changes the panel's edit copy but not the store, which makes it possible to cancel
    // afterwards.
    lakban->KlikReset();
    EXPECT_EQ(lakban->EditIsi()->jenis, 0);
    lakban->KlikBatal();
    EXPECT_EQ(prefs().getString("LAKBAN_BEAT"), sebelum);
    ASSERT_TRUE(bentuk(m)->Setelan());
    EXPECT_EQ(bentuk(m)->Setelan()->jenis, 2);

    // While the garage previews a tape part, saving asks no cloud upload; nor does a direct drag.
    prefs().setString("PREVIEW_BACKUP_MOTOR_BEAT_BungkusLakban", "LAKBAN_LENGKAP");
    lakban->Buka();
    lakban->KlikSimpan();
    EXPECT_EQ(cloud, 1);
    frames(2);
    ASSERT_EQ(lakban->BentukLangsung(), bentuk(m)) << "the closed panel drags directly while the chip is selected";
    auto* peg = lakban->Pegangan();
    ASSERT_TRUE(peg);
    const Vector2 a = layar(peg->Bola(1)->position());
    frameDengan({InputEvent::touchDown(0, a)});
    frameDengan({InputEvent::touchMove(0, a + Vector2{60, 40})});
    frameDengan({InputEvent::touchUp(0, a + Vector2{60, 40})});
    auto langsung = BungkusLakbanSetelan::DariTeks(prefs().getString("LAKBAN_BEAT"));
    ASSERT_TRUE(langsung);
    EXPECT_GT(langsung->tarikAtas.magnitude(), 0.001f);
    EXPECT_EQ(cloud, 1);
    prefs().deleteKey("PREVIEW_BACKUP_MOTOR_BEAT_BungkusLakban");
    // Read again because the drag before has moved the sphere.
    const Vector2 a2 = layar(peg->Bola(1)->position());
    frameDengan({InputEvent::touchDown(0, a2)});
    frameDengan({InputEvent::touchUp(0, a2 + Vector2{-30, 0})});
    EXPECT_EQ(cloud, 2);

    // Another chip ends direct mode.
    pilihChip("Body", "Rangka");
    frames(15);
    EXPECT_FALSE(lakban->BentukLangsung());
    EXPECT_FALSE(peg->Bola(1)->gameObject().activeSelf());
}

TEST_F(EditorDecor, TogglingAnObjectMovesItsPathToTheEnd) {
    pasangLakban("LAKBAN_LENGKAP");
    lakban->Buka();
    lakban->PilihTab(L::J_OBJEK, false);
    const auto jalur = lakban->ObjekJalur();
    ASSERT_GE(jalur.size(), 2u) << "the bike has parts near the tape";
    auto& lilit = lakban->EditIsi()->objekLilit;
    lakban->PilihObjek(0);
    lakban->PilihObjek(1);
    ASSERT_EQ(lilit.size(), 2u);
    const std::string pertama = lilit[0];
    // The selections may have changed the order of the list, so the index is looked up again. The
    // iterators come from separate calls, which needs ObjekJalur to return a reference to one
    // list.
    const int i = static_cast<int>(std::find(lakban->ObjekJalur().begin(), lakban->ObjekJalur().end(), pertama) -
                                   lakban->ObjekJalur().begin());
    // From A, B the first toggle leaves B and the second appends A, giving B, A.
    lakban->PilihObjek(i);
    lakban->PilihObjek(i);
    ASSERT_EQ(lilit.size(), 2u);
    EXPECT_EQ(lilit.back(), pertama);
}

// ---------------------------------------------------------------- lettering panel

TEST_F(EditorDecor, LetteringChipFollowsTheSelectedItem) {
    frames(15);
    // The chip may not have been made yet, which counts as hidden.
    EXPECT_FALSE(tulis->Pil() && tulis->Pil()->activeSelf()) << "no can, no chip";
    pasangJerigen();
    frames(15);
    ASSERT_TRUE(tulis->Pil());
    EXPECT_TRUE(tulis->Pil()->activeSelf());
    EXPECT_EQ(tulis->Pil()->name(), "ZUP_TulisJerigen_Tombol");
    pilihChip("Aksesoris", "Stang");
    frames(15);
    EXPECT_FALSE(tulis->Pil()->activeSelf());
    pilihChip("Boncengan", "Bonceng Barang");
    frames(15);
    EXPECT_TRUE(tulis->Pil()->activeSelf());
    BarangBonceng::Aktif = false;
    frames(15);
    EXPECT_FALSE(tulis->Pil()->activeSelf());
    // A static switch, so it is put back for the tests that follow.
    BarangBonceng::Aktif = true;
}

TEST_F(EditorDecor, LetteringPanelAddsDeletesAndSteps) {
    pasangJerigen();
    tulis->BukaDariLuar();
    ASSERT_TRUE(tulis->Terbuka());
    ASSERT_EQ(tulis->EditIsi()->potong.size(), 1u) << "one empty piece to start";
    EXPECT_FALSE(ui->main->activeSelf());

    // The next piece goes a line below, kept inside the label.
    tulis->Terpilih()->y = -0.09f;
    tulis->KlikTambah();
    ASSERT_EQ(tulis->EditIsi()->potong.size(), 2u);
    EXPECT_EQ(tulis->Pilihan(), 1);
    EXPECT_FLOAT_EQ(tulis->Terpilih()->y, -0.095f);
    while (tulis->EditIsi()->potong.size() < 10) tulis->KlikTambah();
    EXPECT_FALSE(tulis->TombolTambah()->activeSelf());
    // At ten pieces the button is hidden, and the call itself must refuse as well.
    tulis->KlikTambah();
    EXPECT_EQ(tulis->EditIsi()->potong.size(), 10u);
    tulis->KlikHapus();
    EXPECT_TRUE(tulis->TombolTambah()->activeSelf());
    while (tulis->EditIsi()->potong.size() > 1) tulis->KlikHapus();
    tulis->IsiUji("satu", 1, 2);
    // The last piece is emptied and not removed, so there is still one selected to edit.
    tulis->KlikHapus();
    ASSERT_EQ(tulis->EditIsi()->potong.size(), 1u);
    EXPECT_EQ(tulis->Pilihan(), 0);
    EXPECT_EQ(tulis->Terpilih()->teks, "");

    // Steps stop at the ends of the range.
    tulis->PilihTab(ZupTulisJerigen::J_PUTAR, false);
    tulis->SliderNilai()->setValue(178);
    tulis->Langkah(1);
    EXPECT_FLOAT_EQ(tulis->Terpilih()->putar, 180);
    EXPECT_EQ(tulis->TeksNilaiObj()->text(), "180°");
    tulis->PilihTab(ZupTulisJerigen::J_X, false);
    tulis->SliderNilai()->setValue(-0.084f);
    tulis->Langkah(-1);
    EXPECT_FLOAT_EQ(tulis->Terpilih()->x, -0.085f);
    EXPECT_EQ(tulis->TeksNilaiObj()->text(), "-8.5 cm");
    EXPECT_EQ(ZupTulisJerigen::TeksNilai(ZupTulisJerigen::J_UKURAN, 0.35f), "35");

    // Near white types grey in the light field; the can keeps the colour.
    tulis->PilihWarna(4);
    EXPECT_EQ(tulis->Kolom()->textComponent()->color(), (Color{0.45f, 0.45f, 0.45f, 1}));
    tulis->PilihWarna(1);
    // 0xD0 is 208, or about 0.816 of full red: this colour is shown in the field unchanged.
    EXPECT_NEAR(tulis->Kolom()->textComponent()->color().r, 0xD0 / 255.0f, 1e-4f);
}

TEST_F(EditorDecor, LetteringPanelSavesOrCancels) {
    JerigenTeks::Simpan("BEAT", JerigenTeks::Urai("2;0|141414|0|0|0.35|0|TEFNQQ=="));
    const std::string awal = prefs().getString("JERIGEN_BEAT");
    pasangJerigen();
    JerigenTeks* can = m->gameObject().getComponentsInChildren<JerigenTeks>(true).at(0);
    tulis->BukaDariLuar();
    EXPECT_EQ(tulis->Kolom()->text(), "LAMA");
    tulis->IsiUji("BARU", 2, 3);
    EXPECT_EQ(can->Tmp(0)->text(), "BARU") << "previewed on the can";
    // Cancelling has to undo the preview on the can too, from LAMA over BARU back to LAMA.
    tulis->KlikBatal();
    EXPECT_EQ(prefs().getString("JERIGEN_BEAT"), awal);
    EXPECT_EQ(can->Tmp(0)->text(), "LAMA");
    EXPECT_EQ(cloud, 0);

    tulis->BukaDariLuar();
    tulis->IsiUji("BARU", 2, 3);
    tulis->SimpanUji();
    EXPECT_FALSE(tulis->Terbuka());
    // The first number, the colour and the text changed with the IsiUji call; the four fields
    // between colour and text keep what was loaded.
    EXPECT_EQ(prefs().getString("JERIGEN_BEAT"), "2;2|1E8C2E|0|0|0.35|0|QkFSVQ==");
    EXPECT_EQ(cloud, 1);
    EXPECT_EQ(can->Tmp(0)->text(), "BARU");
}

}  // namespace
}  // namespace zup::game::test
