// The older button editor: edit mode and time scale, pinch bounds, undo to the
// scene's start, the layout file (version, missing scale, records it cannot
// apply, failed writes), and the visibility panel's stored states.
#include "HudFixture.h"

#include "game/hud/legacy/ButtonCollector.h"
#include "game/hud/legacy/ButtonDefaultsManager.h"
#include "game/hud/legacy/ButtonManager.h"
#include "platform/core/Time.h"
#include "platform/fs/Files.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Toggle.h"

namespace zup::game::test {

namespace {

// Uses the manager's own file name, so the tests read and write the same file as the code under
// test. It lies in the shared data folder and would survive from one test to the next.
std::filesystem::path fileTata() {
    return AppFolders::shared().folderPath(AppFolder::Data) / ButtonDefaultsManager::kNamaFile;
}

// Builds one record as JSON text. pos and skala go in as raw text, so a test can use a number no
// float can hold. An empty skala leaves the editedScale member out altogether. nama is not escaped
// and must not contain quotes.
std::string rekaman(const std::string& nama, const std::string& pos, const std::string& skala = "") {
    std::string r = "{\"buttonName\":\"" + nama + "\",\"editedPosition\":" + pos + ",\"editedSize\":{\"x\":100,\"y\":80}";
    if (!skala.empty()) r += ",\"editedScale\":" + skala;
    return r + "}";
}

// Writes a complete layout file from the records. Call it before the manager is created, since
// that is when the layout is loaded. A failed write ends this helper and marks the test as failed,
// but the calling test runs on.
void tulisFile(const std::vector<std::string>& daftar, const std::string& versi = "1.1.0") {
    std::string t = "{\"editedButtonStates\":[";
    for (size_t i = 0; i < daftar.size(); ++i) t += (i ? "," : "") + daftar[i];
    Files::makeDirectories(fileTata().parent_path());
    ASSERT_TRUE(Files::writeAll(fileTata(), t + "],\"appVersion\":\"" + versi + "\"}"));
}

}  // namespace

// The layout file, the preferences and the time scale are shared between tests, so each test
// starts and ends with no file, no preferences and a time scale of 1.
class LegacyButtonsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Files::remove(fileTata());
        PreferenceStore::shared().deleteAll();
        Time::setTimeScale(1);
        SceneManager::loadScene("SCENEBARU");
        frames(1);
    }
    // Also repairs what a test leaves behind when an ASSERT ends it in the middle of editing: the
    // time scale would still be 0 and game time would stand still for the tests that follow.
    void TearDown() override {
        Files::remove(fileTata());
        PreferenceStore::shared().deleteAll();
        Time::setTimeScale(1);
        HudTest::TearDown();
    }
    Button* tombol(const std::string& nama, Vector2 pos = {0, 0}) {
        GameObject* go = control(nama, "KanvasLama");
        RectTransform::of(*go).setAnchoredPosition(pos);
        return go->addComponent<Button>();
    }
    // An editor on "KanvasLama" with its edit, save and undo buttons and one managed button.
    ButtonManager* editor() {
        edit = tombol("Edit");
        save = tombol("Simpan");
        undo = tombol("Undo");
        // Reset and Gas are the two buttons the manager will manage. The drag test's pointer
        // positions are worked out from the place given to Gas.
        reset = tombol("Reset", {-600, 400});
        gas = tombol("Gas", {300, -100});
        GameObject* go = GameObject::create("ButtonManager");
        // Kept inactive while the fields are filled in, so that the manager starts up at
        // setActive(true) with its canvas and buttons already known.
        go->setActive(false);
        auto* m = go->addComponent<ButtonManager>();
        m->canvas = gas->gameObject().getComponentInParent<Canvas>();
        m->editButton = edit;
        m->saveButton = save;
        m->undoButton = undo;
        m->resetButton = reset;
        go->setActive(true);
        frames(1);
        return m;
    }
    // A frame that first takes the queued touches, as the running game does.
    static void bingkai() {
        Input::shared().beginFrame(0.02f);
        frames(1);
    }
    Vector2 posisi(Button* b) { return RectTransform::of(b->gameObject()).anchoredPosition(); }
    // Filled by editor(). The tests that build their scene with tombol() alone leave these null.
    Button *edit = nullptr, *save = nullptr, *undo = nullptr, *reset = nullptr, *gas = nullptr;
};

TEST_F(LegacyButtonsTest, EditingPausesTheGameAndBlocksTheButtonsSavingResumesAndWritesTheLayout) {
    ButtonManager* m = editor();
    ASSERT_EQ(m->buttons.size(), 2u) << "the reset button and GAS; edit, save and undo are not managed";
    EXPECT_FALSE(save->gameObject().activeSelf());
    edit->press();
    EXPECT_TRUE(m->IsEditing());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(gas->interactable());
    EXPECT_TRUE(save->gameObject().activeSelf());
    EXPECT_FALSE(edit->gameObject().activeSelf());

    // A drag keeps the pointer's offset from the button.
    auto* d = gas->gameObject().getComponent<DraggableButton>();
    ASSERT_NE(d, nullptr);
    PointerEventData e;
    // 10, 10 canvas units off the button's centre.
    const float skala = gas->gameObject().getComponentInParent<Canvas>()->scaleFactor();
    // Gas is at (300, -100) from the screen centre (1200, 540). The pointer goes down at (310,
    // -90), and the scale factor turns canvas units into pixels.
    e.position = {1200 + 310 * skala, 540 - 90 * skala};
    d->onPointerDown(e);
    EXPECT_EQ(m->selectedButton.get(), gas);
    // The pointer is now at (110, 110). Less the grip offset of (10, 10) that puts the button at
    // (100, 100); without the offset it would jump to (110, 110).
    e.position = {1200 + 110 * skala, 540 + 110 * skala};
    d->onDrag(e);
    EXPECT_NEAR(posisi(gas).x, 100, 0.01);
    EXPECT_NEAR(posisi(gas).y, 100, 0.01);

    save->press();
    EXPECT_FALSE(m->IsEditing());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(gas->interactable());
    std::string versi;
    // A missing file reads as empty text, so it ends in the has_value() check below. BacaJson also
    // hands back the file's version through versi.
    auto isi = ButtonDefaultsManager::BacaJson(Files::readAll(fileTata()).value_or(""), versi);
    ASSERT_TRUE(isi.has_value());
    EXPECT_EQ(versi, "1.1.0");
    ASSERT_EQ(isi->size(), 2u);
    EXPECT_EQ((*isi)[0].buttonName, "Reset");
    EXPECT_EQ((*isi)[1].buttonName, "Gas");
    EXPECT_NEAR((*isi)[1].editedPosition.x, 100, 0.01);

    // Dragging outside the edit mode does nothing.
    e.position = {1200, 540};
    // The button is saved and edit mode is over. If this drag still counted, the button would go
    // to (-10, -10).
    d->onDrag(e);
    EXPECT_NEAR(posisi(gas).x, 100, 0.01);

    // The reset button discards the saved layout.
    reset->press();
    EXPECT_FALSE(Files::exists(fileTata()));
    // Both copies of the layout have to go: if the list in memory stayed, the next save would
    // write it out again.
    EXPECT_TRUE(m->defaultsManager->editedButtonStates.empty());
}

TEST_F(LegacyButtonsTest, APinchScalesTheSelectedButtonByTheDistanceChangeWithinItsBounds) {
    ButtonManager* m = editor();
    edit->press();
    // Selects the button directly, where in the game a pointer press on it does so.
    m->SetSelectedButton(gas);
    const struct {
        float awal, dari, ke, hasil;
    } cases[] = {{1, 100, 200, 2}, {2.5f, 100, 200, 3}, {1, 200, 50, 0.5f}, {1, 100, 100, 1}};
    for (const auto& c : cases) {
        gas->transform().setLocalScale({c.awal, c.awal, 1});
        Input& in = Input::shared();
        // Finger 0 stays at x = 500 and finger 1 starts dari to its right, so moving finger 1
        // alone sets the distance: in the first case from 600 to 700, which is 100 to 200.
        in.queue().push(InputEvent::touchDown(0, {500, 500}));
        in.queue().push(InputEvent::touchDown(1, {500 + c.dari, 500}));
        // Both touches are taken in a frame of their own, so the move in the next frame has an
        // earlier distance to be compared with.
        bingkai();
        in.queue().push(InputEvent::touchMove(1, {500 + c.ke, 500}));
        bingkai();
        EXPECT_NEAR(gas->transform().localScale().x, c.hasil, 1e-4) << c.awal << " " << c.dari << " " << c.ke;
        EXPECT_NEAR(gas->transform().localScale().y, c.hasil, 1e-4);
        EXPECT_EQ(gas->transform().localScale().z, 1);
        in.queue().push(InputEvent::touchUp(0, {500, 500}));
        in.queue().push(InputEvent::touchUp(1, {500 + c.ke, 500}));
        bingkai();
        bingkai();  // ended touches still count in the frame they end
        // The pinch has to be over before the next case, or that case would begin with the
        // distance left from this one.
        EXPECT_FALSE(m->isZooming);
    }
}

TEST_F(LegacyButtonsTest, UndoReturnsToTheStartIncludingAnEarlierVisitsSavedPlace) {
    // Written before editor(), so the saved place is already on screen when the manager notes its
    // starting state. Undo therefore leads back to (-40, 60), not to the (300, -100) that editor()
    // gives the button.
    tulisFile({rekaman("Gas", "{\"x\":-40,\"y\":60}", "{\"x\":1.5,\"y\":1.5,\"z\":1}")});
    ButtonManager* m = editor();
    EXPECT_NEAR(posisi(gas).x, -40, 0.01) << "the saved layout is on screen from the start";
    edit->press();
    // Moved and scaled directly instead of by touch; undo has to restore both position and scale.
    RectTransform::of(gas->gameObject()).setAnchoredPosition({500, 500});
    gas->transform().setLocalScale({3, 3, 1});
    undo->press();
    EXPECT_NEAR(posisi(gas).x, -40, 0.01);
    EXPECT_NEAR(posisi(gas).y, 60, 0.01);
    EXPECT_FLOAT_EQ(gas->transform().localScale().x, 1.5f);
    EXPECT_TRUE(m->IsEditing()) << "undo keeps the edit mode";
}

TEST_F(LegacyButtonsTest, LeavingTheSceneWhileEditingResumesTheGame) {
    ButtonManager* m = editor();
    edit->press();
    // Makes sure the game is really paused, so that the 1 at the end proves the manager put it
    // back.
    ASSERT_EQ(Time::timeScale(), 0);
    destroy(&m->gameObject());
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LegacyButtonsTest, TheFileKeepsItsRecordsAndAppliesOnlyWhatItCan) {
    tombol("Gas", {1, 2});
    tombol("Rem", {3, 4});
    // No scale reads as 1; a number beyond float range is not put on its button but stays in the file.
    tulisFile({rekaman("Gas", "{\"x\":10,\"y\":20}"), rekaman("Rem", "{\"x\":1e39,\"y\":5}", "{\"x\":1,\"y\":1,\"z\":1}"),
               rekaman("Hilang", "{\"x\":7,\"y\":8}")});
    // Adding the component loads and applies the file at once; the checks below run without a
    // frame in between.
    auto* d = GameObject::create("Store")->addComponent<ButtonDefaultsManager>();
    GameObject* gasGo = GameObject::find("Gas");
    GameObject* remGo = GameObject::find("Rem");
    EXPECT_NEAR(RectTransform::of(*gasGo).anchoredPosition().x, 10, 0.01);
    EXPECT_EQ(gasGo->transform().localScale(), Vector3(1, 1, 1)) << "scale 1, not 0";
    // The largest float is about 3.4e38, so 1e39 would become infinity. The whole position is
    // skipped and the button keeps its own x of 3.
    EXPECT_NEAR(RectTransform::of(*remGo).anchoredPosition().x, 3, 0.01) << "not moved to infinity";
    ASSERT_EQ(d->editedButtonStates.size(), 3u);

    // Saved twice on purpose: the record is replaced by name, so the list stays at three entries
    // instead of growing to five.
    d->SaveEditedButtonState(gasGo->getComponent<Button>());
    d->SaveEditedButtonState(gasGo->getComponent<Button>());
    std::string versi;
    auto isi = ButtonDefaultsManager::BacaJson(Files::readAll(fileTata()).value_or(""), versi);
    ASSERT_TRUE(isi.has_value());
    ASSERT_EQ(isi->size(), 3u) << "one record per name; the others kept";
    EXPECT_EQ((*isi)[1].buttonName, "Rem");
    ASSERT_TRUE((*isi)[1].dariFile.has_value());
    // dariFile holds the numbers as doubles, with the x position first. The float in
    // editedPosition could not carry 1e39 back to the file.
    EXPECT_DOUBLE_EQ((*(*isi)[1].dariFile)[0], 1e39) << "written back unchanged";
    EXPECT_EQ((*isi)[2].buttonName, "Hilang");
}

TEST_F(LegacyButtonsTest, AnotherVersionIsDeletedADamagedFileIsLeftAndAFailedWriteIsReported) {
    tombol("Gas", {1, 2});
    tulisFile({rekaman("Gas", "{\"x\":10,\"y\":20}")}, "1.0.0");
    auto* d = GameObject::create("Store")->addComponent<ButtonDefaultsManager>();
    // The version is compared on loading, and a file of another version is removed without
    // applying its records, so Gas keeps its x of 1.
    EXPECT_FALSE(Files::exists(fileTata()));
    EXPECT_TRUE(d->editedButtonStates.empty());
    EXPECT_NEAR(RectTransform::of(*GameObject::find("Gas")).anchoredPosition().x, 1, 0.01);

    ASSERT_TRUE(Files::writeAll(fileTata(), "{\"editedButtonStates\": [ {"));
    d->LoadEditedButtonStates();
    // Compared as text: the damaged file must come through the load without being deleted or
    // rewritten.
    EXPECT_EQ(Files::readAll(fileTata()).value_or(""), "{\"editedButtonStates\": [ {");

    // A save that cannot be written says so, and the file it would replace is untouched.
    d->savePath = fileTata() / "unter";
    LogCapture log;
    // The save path lies below the layout file as if that were a folder, so no file can be created
    // there.
    EXPECT_FALSE(d->SaveToFile());
    EXPECT_TRUE(log.contains("[TombolLama] tata tombol gagal disimpan"));
    EXPECT_EQ(Files::readAll(fileTata()).value_or(""), "{\"editedButtonStates\": [ {");

    // A reset without a capture deletes the file and the list but moves nothing.
    d->savePath = fileTata();
    // savePath points at the real file again, so the deletion checked below concerns that file.
    d->RestoreDefaults();
    EXPECT_FALSE(Files::exists(fileTata()));
    EXPECT_NEAR(RectTransform::of(*GameObject::find("Gas")).anchoredPosition().x, 1, 0.01);
}

TEST_F(LegacyButtonsTest, TheFileIsIndentedWithItsMembersInOrder) {
    ButtonDefaultsManager::EditedButtonState r;
    r.buttonName = "Gas";
    r.editedPosition = {12.5f, -3};
    r.editedSize = {100, 80};
    r.editedScale = {1, 1, 1};
    const std::string want =
        "{\n"
        "    \"editedButtonStates\": [\n"
        "        {\n"
        "            \"buttonName\": \"Gas\",\n"
        "            \"editedPosition\": {\n"
        "                \"x\": 12.5,\n"
        "                \"y\": -3\n"
        "            },\n"
        "            \"editedSize\": {\n"
        "                \"x\": 100,\n"
        "                \"y\": 80\n"
        "            },\n"
        "            \"editedScale\": {\n"
        "                \"x\": 1,\n"
        "                \"y\": 1,\n"
        "                \"z\": 1\n"
        "            }\n"
        "        }\n"
        "    ],\n"
        "    \"appVersion\": \"1.1.0\"\n"
        "}";
    // Compares the whole text, so indentation, member order, the plain forms 12.5 and -3 and the
    // absence of a final line break are all fixed by this test.
    EXPECT_EQ(ButtonDefaultsManager::TulisJson({r}, "1.1.0"), want);
}

TEST_F(LegacyButtonsTest, TheVisibilityPanelHidesAtOnceStoresOnApplyAndTogglesAll) {
    Button* a = tombol("Klakson");
    Button* b = tombol("Lampu");
    PreferenceStore::shared().setInt("Lampu", 2);  // anything but 1 is shown
    PreferenceStore::shared().setInt("Klakson", 1);
    GameObject* panel = control("Panel", "KanvasPanel");
    GameObject* templat = control("Baris", "KanvasPanel");
    templat->addComponent<Toggle>();
    GameObject* go = GameObject::create("Collector");
    // Inactive until its fields are set, so that the collector builds its rows and reads the
    // stored states with everything in place.
    go->setActive(false);
    auto* c = go->addComponent<ButtonCollector>();
    // The name in each entry is also the preference key. Both start as not hidden, so the hidden
    // Klakson below has to come from the stored 1.
    c->buttonStates = {{"Klakson", &RectTransform::of(a->gameObject()), false}, {"Lampu", &RectTransform::of(b->gameObject()), false}};
    c->toggleTemplate = templat;
    c->toggleContainer = &panel->transform();
    c->hideButton = tombol("Buka");
    c->applyButton = tombol("Terapkan");
    c->toggleAllButton = tombol("Semua");
    go->setActive(true);
    frames(1);
    ASSERT_EQ(c->toggles.size(), 2u);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    // A toggle that is on means the button is shown, the reverse of the stored value, where 1
    // means hidden.
    EXPECT_FALSE(c->toggles[0].toggle->isOn());
    EXPECT_FALSE(c->applyButton->gameObject().activeSelf());

    c->hideButton->press();
    EXPECT_TRUE(c->applyButton->gameObject().activeSelf());
    c->toggles[1].toggle->setIsOn(false);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "hidden at once";
    EXPECT_EQ(PreferenceStore::shared().getInt("Lampu"), 2) << "stored only on apply";
    c->applyButton->press();
    // Applying replaces the odd 2 with 1, because Lampu is now hidden.
    EXPECT_EQ(PreferenceStore::shared().getInt("Lampu"), 1);
    EXPECT_EQ(PreferenceStore::shared().getInt("Klakson"), 1);

    // Both buttons are already hidden and the first press still hides; the second press shows them
    // all and turns their toggles on.
    c->toggleAllButton->press();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(c->toggles[0].toggle->isOn());
    c->toggleAllButton->press();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(c->toggles[1].toggle->isOn());
}

}  // namespace zup::game::test
