/*
 * Builds object trees from JSON, through a registered scene or straight from text, and checks both
 * the finished objects and the refusals. Templates, components and click methods are registered by
 * name first, because the JSON refers to them only by those names. Malformed data makes the whole
 * build fail and leaves no objects behind, while an unknown component or method name is logged and
 * skipped. The fixture resets the shared frame loop around each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneFile.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace zup;

namespace {
// Counts awake calls, so a test can tell a template that was built once from one that was never
// woken or woken twice.
struct Lamp : Behaviour {
    int wakes = 0;
    void awake() override { ++wakes; }
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        // Set before any scene is loaded, since the scene file used below lives in the test data
        // and not in the game's own content.
        Resources::setContentRoot(std::string(ZUP_TEST_DATA_DIR) + "/content");
        Resources::registerTemplate("Uji/Lampu", [](GameObject& root) { root.addComponent<Lamp>(); });
    }
    void TearDown() override { FrameLoop::reset(); }
};
}  // namespace

TEST_F(SceneFileTest, BuildsObjectsTemplatesPosesAndChildren) {
    SceneFile::registerScene("UJI", "Scenes/Uji");
    ASSERT_TRUE(SceneManager::loadScene("UJI"));
    GameObject* ground = GameObject::find("Tanah");
    // ASSERT stops the test here on null, so the dereferences below never run on a missing object.
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_FLOAT_EQ(ground->transform().localScale().x, 50.0f);
    GameObject* garage = GameObject::find("Garasi");
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->getComponent<Lamp>(), nullptr);
    EXPECT_EQ(garage->getComponent<Lamp>()->wakes, 1);
    // A forward vector along +x means a quarter turn about the vertical axis was applied. The sine
    // and cosine behind it are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(garage->transform().forward().x, 1.0f, 1e-5f);
    Transform* door = garage->transform().find("Pintu");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->gameObject().activeSelf());
    EXPECT_EQ(door->gameObject().tag(), "Pintu");
}

TEST_F(SceneFileTest, BadFilesCreateNothing) {
    // Each entry breaks one rule: syntax, the type of a field, the length of a vector, the layer
    // range or a template name. In the last one the first object is valid and only the second
    // fails, so it shows that a late error leaves nothing of the earlier object.
    const char* bad[] = {
        "not json",
        R"({"objects": {}})",
        R"({"objects": [{"name": 3}]})",
        R"({"objects": [{"position": [1, 2]}]})",
        R"({"objects": [{"layer": 40}]})",
        R"({"objects": [{"name": "a"}, {"template": "Uji/Tidak"}]})",
    };
    for (const char* text : bad) {
        // A new capture for each text keeps the count below to the errors of that text alone; one
        // shared capture would add them up.
        LogCapture capture;
        const size_t before = GameObject::allObjects(true).size();
        EXPECT_FALSE(SceneFile::build(text)) << text;
        EXPECT_EQ(GameObject::allObjects(true).size(), before) << text;
        EXPECT_EQ(capture.count(LogLevel::Error), 1) << text;
    }
}

namespace {
// Keeps the text that follows the colon in a component entry: "Gas:maju" selects the kind Gas and
// hands it "maju".
struct Gas : Behaviour {
    std::string arg;
};
}  // namespace

TEST_F(SceneFileTest, UiObjectsComeWithTheirPartsListenersAndGameComponents) {
    int clicks = 0;
    std::string clickedOn;
    // The lambda holds references to this test's locals, so the method must not be invoked once
    // the test has returned.
    SceneUi::registerMethod("Uji.Klik", [&](GameObject& target) {
        ++clicks;
        clickedOn = target.name();
    });
    SceneUi::registerComponent("Gas", [](GameObject& o, const std::string& arg) { o.addComponent<Gas>()->arg = arg; });
    // The click target Canvas/Panel is listed after the button that names it, so a listener has to
    // cope with objects that come later in the file. Targets are written as paths from the root,
    // whereas fill, content, text and placeholder name a child of the object itself. Isi appears
    // under both Geser and Daftar, so those names have to be looked up within their own parent.
    const char* json = R"({"objects": [
      {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "canvas": {"order": 3},
       "children": [
         {"name": "Tombol", "rect": {"position": [10, 20], "size": [200, 100]},
          "image": {"color": [1, 0, 0, 1], "raycast": false}, "button": {"onClick": [{"target": "Canvas/Panel", "method": "Uji.Klik"}]},
          "components": ["Gas:maju"],
          "children": [{"name": "Label", "rect": {}, "text": {"text": "GAS", "size": 30, "bold": true}}]},
         {"name": "Panel", "rect": {}, "group": {"alpha": 0.5, "interactable": false}},
         {"name": "Geser", "rect": {}, "slider": {"min": 0, "max": 10, "value": 4, "fill": "Isi"},
          "children": [{"name": "Isi", "rect": {}, "image": {}}]},
         {"name": "Ketik", "rect": {}, "input": {"text": "Teks", "placeholder": "Petunjuk"},
          "children": [{"name": "Teks", "rect": {}, "text": {}}, {"name": "Petunjuk", "rect": {}, "text": {"text": "Ketik..."}}]},
         {"name": "Daftar", "rect": {}, "scroll": {"content": "Isi"}, "children": [{"name": "Isi", "rect": {}}]}
       ]}]})";
    ASSERT_TRUE(SceneFile::build(json));
    GameObject* canvas = GameObject::find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getComponent<Canvas>()->sortingOrder(), 3);
    GameObject* button = GameObject::find("Canvas/Tombol");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(RectTransform::of(*button).sizeDelta() == Vector2(200, 100));
    EXPECT_FALSE(button->getComponent<Image>()->raycastTarget());
    EXPECT_EQ(button->getComponent<Gas>()->arg, "maju");
    EXPECT_EQ(GameObject::find("Canvas/Tombol/Label")->getComponent<Text>()->text(), "GAS");
    EXPECT_EQ(button->getComponent<Button>()->onClick().getPersistentMethodName(0), "Uji.Klik");
    button->getComponent<Button>()->press();
    EXPECT_EQ(clicks, 1);
    // The method receives the listener's target, not the button that was pressed.
    EXPECT_EQ(clickedOn, "Panel");
    button->setActive(false);
    button->getComponent<Button>()->press();
    EXPECT_EQ(clicks, 1) << "an inactive button refuses the press";
    EXPECT_FLOAT_EQ(GameObject::find("Canvas/Panel")->getComponent<CanvasGroup>()->alpha(), 0.5f);
    auto* slider = GameObject::find("Canvas/Geser")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4);
    auto* input = GameObject::find("Canvas/Ketik")->getComponent<InputField>();
    // Compares addresses: the field must point at the Text already on the child, not at a copy
    // with equal words.
    EXPECT_EQ(input->placeholder(), GameObject::find("Canvas/Ketik/Petunjuk")->getComponent<Text>());
    EXPECT_EQ(GameObject::find("Canvas/Daftar")->getComponent<ScrollRect>()->content(),
              &RectTransform::of(*GameObject::find("Canvas/Daftar/Isi")));
}

TEST_F(SceneFileTest, BadUiSectionsRefuseTheWholeFile) {
    // Registered so that the onClick case below names a known method and is refused for its
    // missing target alone.
    SceneUi::registerMethod("Uji.Ada", [](GameObject&) {});
    const char* bad[] = {
        R"({"objects": [{"name": "A", "image": {}}]})",                                    // a graphic without a rect
        R"({"objects": [{"name": "A", "rect": {"size": [1]}}]})",                          // two numbers needed
        R"({"objects": [{"name": "A", "rect": {}, "text": {"size": "big"}}]})",
        R"({"objects": [{"name": "A", "rect": {}, "button": {"onClick": [{"method": "Uji.Ada"}]}}]})",
        R"({"objects": [{"name": "A", "rect": {}, "group": 1}]})",
    };
    for (const char* json : bad) {
        EXPECT_FALSE(SceneFile::build(json)) << json;
        EXPECT_EQ(GameObject::find("A"), nullptr) << json;
    }
    // Names of features that are not installed leave the object without them.
    LogCapture log;
    ASSERT_TRUE(SceneFile::build(
        R"({"objects": [{"name": "B", "rect": {}, "image": {}, "components": ["TidakAda"],
                         "button": {"onClick": [{"target": "B", "method": "TidakAda"}, {"target": "B", "method": "Uji.Ada"}]}}]})"));
    GameObject* b = GameObject::find("B");
    ASSERT_NE(b, nullptr);
    // Two listeners are listed, but the one with the unknown method is dropped and the valid one
    // after it is still added, which leaves 1.
    EXPECT_EQ(b->getComponent<Button>()->onClick().getPersistentEventCount(), 1);
    EXPECT_TRUE(log.contains("no component kind 'TidakAda'"));
    EXPECT_TRUE(log.contains("no method 'TidakAda'"));
}
