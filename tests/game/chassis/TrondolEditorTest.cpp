// The garage's stripped-body editor (orbit, taps, list, restore), its row labels and its advert gate.
#include "TrondolFixture.h"

#include "game/chassis/AksesTrondol.h"
#include "game/chassis/TrondolManager.h"
#include "game/chassis/ZupBarisTrondol.h"
#include "game/chassis/ZupSpanduk.h"
#include "game/online/MabarKait.h"
#include "platform/input/Input.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/KreatorUji.h"

namespace zup::game::test {

class TrondolEditorTest : public TrondolTest {
protected:
    // The editor stays inactive after setup. Each test builds its bike first, and motorDenganPanel
    // then wakes the editor, so it finds a finished bike with panels in place.
    void SetUp() override {
        TrondolTest::SetUp();
        // Input is shared by all tests, so a finger left down by one test would still be down in
        // the next. TearDown releases it again for the same reason.
        Input::shared().releaseAll();
        // The tests use pixel positions and drag lengths directly, so the screen size has to be
        // the same on each run.
        Input::shared().setScreen(1280, 720, 96);
        GameObject* c = GameObject::create("Kamera");
        c->setTag("MainCamera");
        kamera = c->addComponent<Camera>();
        c->transform().setPosition({0, 1, -3});
        c->transform().lookAt(Vector3{0, 1, 0});
        GameObject* e = GameObject::create("Editor");
        // Created inactive so that cam and partLayer are both set before the editor's first frame.
        e->setActive(false);
        editor = e->addComponent<TrondolManager>();
        editor->cam = kamera;
        // A mask with one bit set, not a layer number. A panel has to be put on kLayerPanelTrondol
        // to be hit, which motorDenganPanel does.
        editor->partLayer = 1u << kLayerPanelTrondol;
    }
    void TearDown() override {
        Input::shared().releaseAll();
        TrondolTest::TearDown();
    }
    /// A bike with one tappable panel in front of the camera.
    TrondolPart* motorDenganPanel(MotorUji& m, const std::string& nama = "Tutup_Depan") {
        TrondolPart* p = m.panel(nama);
        p->gameObject().setLayer(kLayerPanelTrondol);
        p->transform().setLocalPosition({0, 1, 0});
        p->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        m.hidupkan();
        // Has to follow hidupkan(), because a bike that wakes outside the garage has its panel
        // colliders switched off and a tap would then pass through.
        m.loader->SetCollidersState(true);  // as in the garage
        // One frame runs between waking the editor and switching its mode, so its start-up is done
        // before ToggleTrondolMode looks at the bike.
        editor->gameObject().setActive(true);
        frames(1);
        editor->ToggleTrondolMode();
        // The panel was moved and scaled through its transform, so the physics world needs the new
        // pose before a ray can hit it there.
        Physics::syncTransforms();
        return p;
    }
    Vector2 layar(const Vector3& dunia) {
        // Takes over the camera's current transform first. The editor moves this camera, and a
        // stale pose would give the wrong pixel.
        kamera->syncFromScene();
        const Vector3 s = kamera->worldToScreenPoint(dunia);
        return {s.x, s.y};
    }
    /// One frame with these input events (the editor and the event system read them in it).
    void langkah(std::initializer_list<InputEvent> events, float dt = 0.02f) {
        // The order matters: the events are queued, beginFrame takes them in as this frame's
        // input, and only then do the components run.
        for (const auto& ev : events) Input::shared().queue().push(ev);
        Input::shared().beginFrame(dt);
        FrameLoop::runFrames(1, dt);
    }
    Camera* kamera = nullptr;
    TrondolManager* editor = nullptr;
};

TEST_F(TrondolEditorTest, AShortStillTouchStripsThePanelUnderItAndALongOneDoesNot) {
    MotorUji m("BEAT");
    TrondolPart* p = motorDenganPanel(m);
    editor->tapTimeThreshold = 0.1f;  // the shared rule raises it to 0.5 s
    const Vector2 titik = layar({0, 1, 0});
    struct Kasus {
        float lama;
        bool lepas;
    };
    // The long touch comes first because it must leave the panel on. After the short one the panel
    // is off, and a further case could no longer tell a strip from no strip.
    for (const Kasus& k : {Kasus{0.6f, false}, Kasus{0.4f, true}}) {
        langkah({InputEvent::touchDown(0, titik)});
        // The hold is split into frames of 0.05 s: 0.6 s gives 12 moves and 0.4 s gives 8. The
        // finger drifts 10 pixels over the whole hold, which still counts as a still touch, so
        // only the time separates the cases.
        const int n = static_cast<int>(k.lama / 0.05f);
        for (int i = 0; i < n; ++i) langkah({InputEvent::touchMove(0, titik + Vector2{10.0f * (i + 1) / n, 0})}, 0.05f);
        langkah({InputEvent::touchUp(0, titik + Vector2{10, 0})});
        EXPECT_EQ(!nyala(p), k.lepas) << k.lama;
    }
    EXPECT_EQ(editor->hiddenPartsList, std::vector<std::string>{"Tutup_Depan"});
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Tutup_Depan"]})");
}

TEST_F(TrondolEditorTest, ADragBegunOnTheListNeitherTurnsTheViewNorStrips) {
    MotorUji m("BEAT");
    TrondolPart* p = motorDenganPanel(m);
    // Without an event system no touch could be found to lie on a UI element, and both passes
    // would look like a drag on the view.
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    Image* baris = ui::gambar(ui::kanvas("Daftar", 10)->transform(), "Baris", {0, 0}, {1, 1}, Color{0, 0, 0, 1});
    const Vector2 titik = layar({0, 1, 0});
    // The drag starts 200 pixels left of the panel and moves 4 x 50 pixels, so it ends exactly on
    // the panel. A rule that looked only at where the finger lifts would strip it.
    const Vector2 awal = titik + Vector2{-200, 0};
    for (const bool diDaftar : {true, false}) {
        baris->gameObject().setActive(diDaftar);
        // Read anew in each pass, since the second pass is expected to change it.
        const float yaw = editor->OrbitYaw();
        langkah({InputEvent::touchDown(0, awal)});
        // Off for the rest of the drag in both passes. What differs is the touch-down alone, so
        // this shows that the starting point decides for the whole drag.
        baris->gameObject().setActive(false);  // the finger leaves the list for the bike
        for (int i = 1; i <= 4; ++i) {
            const Vector2 di = awal + Vector2{50.0f * i, 0};
            langkah({InputEvent::touchMove(0, di)});
        }
        langkah({InputEvent::touchUp(0, titik)});
        EXPECT_TRUE(nyala(p)) << "a drag strips nothing";
        EXPECT_EQ(editor->OrbitYaw() == yaw, diDaftar) << (diDaftar ? "begun on the list" : "begun on the view");
    }
}

TEST_F(TrondolEditorTest, APanelOfAnotherBikeIsNotStripped) {
    MotorUji m("BEAT");
    motorDenganPanel(m, "Tutup_Buntut");
    MotorUji lain("CBR");
    TrondolPart* asing = lain.panel("Tutup_Depan");
    asing->gameObject().setLayer(kLayerPanelTrondol);
    // Nearer to the camera than the local bike's own panel at z = 0, so the ray meets the foreign
    // panel first. The empty list below also shows that the tap does not go on to the panel behind
    // it.
    asing->transform().setPosition({0, 1, -1});
    asing->transform().setLocalScale({0.3f, 0.3f, 0.3f});
    lain.hidupkan();
    lain.loader->SetCollidersState(true);
    Physics::syncTransforms();
    LogCapture log;
    editor->PrecisionRaycast(layar({0, 1, -1}));
    EXPECT_TRUE(nyala(asing));
    EXPECT_TRUE(editor->hiddenPartsList.empty());
    EXPECT_TRUE(log.contains("bukan milik motor lokal"));
}

TEST_F(TrondolEditorTest, APinchZoomsInByItsSpreadDownToTheNearestDistance) {
    MotorUji m("BEAT");
    motorDenganPanel(m);
    const float awal = editor->OrbitDistance();
    // The fingers start 200 pixels apart and the next step makes it 300. Those 100 pixels bring
    // the camera 1 m nearer, unless that would pass the 0.6 m limit.
    langkah({InputEvent::touchDown(0, {500, 300}), InputEvent::touchDown(1, {700, 300})});
    langkah({InputEvent::touchMove(1, {800, 300})});
    EXPECT_NEAR(editor->OrbitDistance(), std::max(awal - 1.0f, 0.6f), 1e-4f);
    // Five more steps of 100 pixels ask for another 5 m, far more than the distance left, so the
    // result has to rest on the limit.
    for (int i = 0; i < 5; ++i) langkah({InputEvent::touchMove(1, {900.0f + 100 * i, 300})});
    EXPECT_NEAR(editor->OrbitDistance(), 0.6f, 1e-4f);
}

TEST_F(TrondolEditorTest, TheOrbitStartsFromTheCameraOrItsDefaultsOnThePivot) {
    MotorUji m("BEAT");
    GameObject* badan = GameObject::create("Badan", &m.root->transform());
    badan->transform().setLocalPosition({0, 1, 0});
    badan->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    badan->addComponent<MeshRenderer>();
    // A renderer far from the bike would drag the pivot sideways if it were counted with the
    // others.
    GameObject* nyasar = GameObject::create("Nyasar", &m.root->transform());
    nyasar->transform().setLocalPosition({8, 0, 0});
    nyasar->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    nyasar->addComponent<MeshRenderer>();
    LogCapture log;
    // Called after both renderers exist and the log capture is open, because the pivot is worked
    // out, and the stray reported, while the editor starts.
    motorDenganPanel(m);
    EXPECT_TRUE(editor->PivotCached());
    EXPECT_LT(Vector3::distance(editor->MotorPivot(), {0, 1, 0}), 0.3f) << "the stray renderer 8 m off is skipped";
    EXPECT_TRUE(log.contains("renderer Nyasar terlalu jauh"));
    EXPECT_NEAR(editor->OrbitDistance(), 3.0f, 0.3f);
    // The yaw for this side comes out as 360 and not as 0, so a comparison with 0 would fail
    // although the direction is the same.
    EXPECT_NEAR(editor->OrbitYaw(), 360.0f, 1.0f) << "the camera behind the bike on -z";
    const Vector3 pos = editor->OrbitPosition();
    // The orbit has to begin where the camera already is, or the view would jump when the editor
    // opens.
    EXPECT_LT(Vector3::distance(pos, kamera->transform().position()), 0.01f);

    // With the camera exactly on the pivot there is no direction or distance to derive, so the
    // defaults of 3 m, yaw 0 and pitch 15 are used.
    kamera->transform().setPosition(editor->MotorPivot());
    editor->InitOrbitFromCurrentCamera();
    EXPECT_EQ(editor->OrbitDistance(), 3.0f);
    EXPECT_EQ(editor->OrbitYaw(), 0.0f);
    EXPECT_EQ(editor->OrbitPitch(), 15.0f);
}

TEST_F(TrondolEditorTest, TheListPutsPanelsBackOneOrAllAndTellsOfAnUnfittedLivery) {
    MotorUji m("BEAT");
    TrondolPart* depan = motorDenganPanel(m);
    TrondolPart* halus = m.panel("Livery_Halus", "", LiveryType::Body_Halus);
    // The livery panel was added after the editor had gathered its panels, so they are gathered
    // again before it is hidden by id.
    editor->InitializeMotorData();
    editor->HidePart("Tutup_Depan");
    editor->HidePart("Livery_Halus");
    // Hiding an id that is already listed must not add it twice, and the order of first hiding is
    // kept.
    editor->HidePart("Tutup_Depan");
    EXPECT_EQ(editor->hiddenPartsList, (std::vector<std::string>{"Tutup_Depan", "Livery_Halus"}));
    EXPECT_FALSE(nyala(halus));
    std::vector<std::pair<std::string, float>> spanduk;
    editor->RestorePart("Livery_Halus");
    // Restoring takes the id out of the list and the file, yet the panel stays off because no
    // livery is saved for it. The banner tells the player why.
    EXPECT_FALSE(nyala(halus));
    EXPECT_EQ(ZupSpanduk::TeksTerakhir(), "Part ini striping, baru muncul kalau kamu pasang LIVERY-nya.");
    EXPECT_EQ(ZupSpanduk::LamaTerakhir(), 4.0f);
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Tutup_Depan"]})");
    EXPECT_TRUE(m.loader->HiddenIDs().empty()) << "single steps leave the loader's set to the next load";

    // Filled by hand because HidePart leaves the loader's set empty. Otherwise the check after
    // PasangSemua would pass without anything having been cleared.
    m.loader->TambahHidden({"Tutup_Depan"});
    editor->PasangSemua();
    EXPECT_TRUE(nyala(depan));
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":[]})");
    EXPECT_TRUE(m.loader->HiddenIDs().empty());
    EXPECT_EQ(ZupSpanduk::TeksTerakhir(), "Semua part udah dipasang lagi.");
    EXPECT_FALSE(editor->IsHidden("Tutup_Depan"));
}

TEST(ZupBarisTrondol, TidiesPanelIdsIntoLabels) {
    struct Kasus {
        const char* id;
        const char* label;
    };
    // Traced: "Body_Kiri (2)" loses its copy number and its underscore becomes a space.
    // "FrontFender.001" loses .001, is split at the capital, and Fender becomes Spakbor. The
    // prefixes Default and Mirror__ are dropped only when something follows them, so "Default" and
    // "Mirror__" alone still give a label.
    for (const Kasus& k : {Kasus{"Body_Kiri (2)", "Body Kiri"}, Kasus{"Mirror__Seberang", "Seberang"},
                           Kasus{"FrontFender.001", "Front Spakbor"}, Kasus{"Default_Seat", "Jok"},
                           Kasus{"  cover_samping ", "Cover Samping"}, Kasus{"Default", "Default"}, Kasus{"", ""},
                           Kasus{"Mirror__", "Mirror"}})
        EXPECT_EQ(ZupBarisTrondol::Rapikan(k.id), k.label) << k.id;
}

// ------------------------------------------------------------------ the advert gate

class AksesTrondolTest : public TrondolTest {
protected:
    void SetUp() override {
        TrondolTest::SetUp();
        // The gate's waits run on the real clock. Tied to the frames, 1000 frames of 0.02 s count
        // as 20 s and the test need not sleep.
        FrameLoop::setRealClockFollowsFrames(true);
        AksesTrondol::sumber.ada = [this] { return adaManager; };
        AksesTrondol::sumber.siap = [this] { return siap; };
        // The callback is kept and not called, so an advert stays on show until the test ends it
        // with tayang[i](true) for watched or (false) for broken off.
        AksesTrondol::sumber.tampil = [this](std::function<void(bool)> cb) { tayang.push_back(std::move(cb)); };
        GameObject* go = GameObject::create("Gerbang");
        teks = GameObject::create("Status", &go->transform())->addComponent<Text>();
        gembok = GameObject::create("Gembok", &go->transform());
        // The gate is added while its object is inactive, so the label, the lock and the listener
        // are all in place when it first shows its status.
        go->setActive(false);
        gerbang = go->addComponent<AksesTrondol>();
        gerbang->textInfo = teks;
        gerbang->lockIcon = gembok;
        gerbang->onUnlockedAction.addListener([this] { ++buka; });
        go->setActive(true);
        frames(1);
    }
    void TearDown() override {
        // The three sources hold lambdas that capture this fixture, so they must be cleared before
        // it is destroyed.
        AksesTrondol::sumber = {};
        lepasKreator();
        FrameLoop::setRealClockFollowsFrames(false);
        TrondolTest::TearDown();
    }
    bool adaManager = true, siap = true;
    std::vector<std::function<void(bool)>> tayang;
    int buka = 0;
    Text* teks = nullptr;
    GameObject* gembok = nullptr;
    AksesTrondol* gerbang = nullptr;
};

TEST_F(AksesTrondolTest, TwoWatchedAdvertsOpenTheGateAndLaterPressesNeedNone) {
    EXPECT_EQ(teks->text(), "Nonton 0/2");
    EXPECT_TRUE(gembok->activeSelf());
    gerbang->OnButtonClicked();
    EXPECT_EQ(teks->text(), "Menonton iklan...");
    gerbang->OnButtonClicked();
    ASSERT_EQ(tayang.size(), 1u) << "a press while an advert shows is ignored";
    // An advert broken off adds nothing to the count but ends the showing, so the next press may
    // start another.
    tayang[0](false);
    EXPECT_EQ(teks->text(), "Nonton dulu! (0/2)");
    gerbang->OnButtonClicked();
    tayang[1](true);
    EXPECT_EQ(teks->text(), "Nonton 1/2");
    EXPECT_EQ(buka, 0);
    gerbang->OnButtonClicked();
    tayang[2](true);
    EXPECT_EQ(buka, 1);
    EXPECT_EQ(teks->text(), "");
    EXPECT_FALSE(gembok->activeSelf());
    // The open gate calls its action on each press. The number of adverts stays at three: one
    // broken off and two watched.
    gerbang->OnButtonClicked();
    EXPECT_EQ(buka, 2);
    EXPECT_EQ(tayang.size(), 3u);
    gerbang->ResetAccess();
    EXPECT_EQ(teks->text(), "Nonton 0/2");
}

TEST_F(AksesTrondolTest, ACreatorSeesNoCountAndOpensAtOnce) {
    // Set after the gate has already shown 0/2, so the label and the lock must follow the change
    // without a press or a new frame.
    pasangKreator(true);
    EXPECT_EQ(teks->text(), "");
    EXPECT_FALSE(gembok->activeSelf());
    gerbang->OnButtonClicked();
    EXPECT_EQ(buka, 1);
    EXPECT_TRUE(tayang.empty());
}

TEST_F(AksesTrondolTest, AnAdvertNeverReadyTimesOutAndTheStatusComesBack) {
    siap = false;
    gerbang->OnButtonClicked();
    EXPECT_EQ(teks->text(), "Loading.");
    frames(30);
    // Compares only the beginning, as the dots after the word may differ from frame to frame.
    EXPECT_EQ(teks->text().rfind("Loading", 0), 0u);
    gerbang->OnButtonClicked();
    EXPECT_TRUE(tayang.empty()) << "presses while waiting do nothing";
    // With the 30 frames before, the wait comes to 20.6 s. The failure text is then still fresh
    // enough to be on screen.
    frames(1000);  // 20 s
    EXPECT_EQ(teks->text(), "Iklan gagal load, coba lagi\n(0/2)");
    // 160 frames are 3.2 s, just past the time the failure text stays up.
    frames(160);  // 3 s
    EXPECT_EQ(teks->text(), "Nonton 0/2");
    siap = true;
    gerbang->OnButtonClicked();
    EXPECT_EQ(tayang.size(), 1u);
}

TEST_F(AksesTrondolTest, AnAdvertReadyWhileWaitingShowsAtOnce) {
    siap = false;
    gerbang->OnButtonClicked();
    frames(30);
    siap = true;
    // Only 1.2 s have passed since the press, so the advert starts because it became ready and not
    // because of a second press.
    frames(30);
    EXPECT_EQ(tayang.size(), 1u);
    EXPECT_EQ(teks->text(), "Menonton iklan...");
    // The manager goes away while the advert is showing. The end of that advert is still accepted,
    // but with one of two watched the next press needs another advert and can only log.
    adaManager = false;
    tayang[0](true);
    LogCapture log;
    gerbang->OnButtonClicked();
    EXPECT_EQ(tayang.size(), 1u);
    EXPECT_TRUE(log.contains("[AksesTrondol] AdsManager tidak ada"));
}

}  // namespace zup::game::test
