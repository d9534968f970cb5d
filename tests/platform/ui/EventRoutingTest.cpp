/*
 * Checks which object receives which pointer event, and in what order, when fingers, the mouse or
 * an input script act on a canvas. Boxes carrying an EventLog write a line per handler call into
 * the fixture's shared log, so a whole sequence across several objects is compared at once; button
 * and trigger tests count or collect through listeners instead. Events enter either by direct
 * calls on the event system with a pointer id and a screen point, or through an Input queue
 * followed by a frame. Fingers use ids from 0 up, and the mouse hovers as -1. The log is not
 * cleared within a test, so an expected list covers everything from the first event.
 */
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"

namespace zup::test {
namespace {

// Writes "<object>.<event>#<pointer>" for every pointer event it gets.
class EventLog final : public Behaviour,
                       public PointerEnterHandler, public PointerExitHandler, public PointerDownHandler,
                       public PointerUpHandler, public PointerClickHandler, public BeginDragHandler,
                       public DragHandler, public EndDragHandler, public DropHandler {
public:
    // Keeps only the pointer, so the list must outlive the component. Several loggers share one
    // list, which is what makes the order between objects visible. Because the class also handles
    // drags, a logged box is draggable, and a release elsewhere gives a different sequence than on
    // a plain button.
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    void onPointerEnter(PointerEventData& e) override { note("enter", e); }
    void onPointerExit(PointerEventData& e) override { note("exit", e); }
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("end", e); }
    void onDrop(PointerEventData& e) override { note("drop", e); }

private:
    void note(const char* what, const PointerEventData& e) {
        // Finger 0 pressing box A gives A.down#0, for example.
        out_->push_back(gameObject().name() + "." + what + "#" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* out_;
};

using Lines = std::vector<std::string>;

class EventRoutingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es_ = GameObject::create("EventSystem")->addComponent<EventSystem>();
        canvas_ = makeCanvas("Canvas");
    }
    // Without a parent the box goes straight on the canvas; with one, the centre is an offset
    // within that parent and events can travel up to it.
    Image* loggedBox(const std::string& name, Vector2 center, Vector2 size, Component* parent = nullptr) {
        Image* img = makeBox(parent ? *parent : static_cast<Component&>(*canvas_), name, center, size);
        img->gameObject().addComponent<EventLog>(&log_);
        return img;
    }
    // Screen point at an offset from the screen centre.
    static Vector2 at(float dx, float dy = 0) { return {960 + dx, 540 + dy}; }

    EventSystem* es_ = nullptr;
    Canvas* canvas_ = nullptr;
    Lines log_;
};

TEST_F(EventRoutingTest, EachFingerClicksWhatItPressedAndReleased) {
    loggedBox("A", {-200, 0}, {100, 100});
    loggedBox("B", {200, 0}, {100, 100});
    // The two presses overlap and end in the opposite order, so the event system has to keep a
    // separate press for each id. On release the order is up, click, exit: a lifted finger is over
    // nothing, which the last check confirms.
    es_->pointerDown(0, at(-200));
    es_->pointerDown(1, at(200));
    es_->pointerUp(1, at(200));
    es_->pointerUp(0, at(-200));
    EXPECT_EQ(log_, (Lines{"A.enter#0", "A.down#0", "B.enter#1", "B.down#1", "B.up#1", "B.click#1", "B.exit#1",
                           "A.up#0", "A.click#0", "A.exit#0"}));
    EXPECT_FALSE(es_->isPointerOverGameObject(0));
}

TEST_F(EventRoutingTest, ReleasingElsewhereIsNoClick) {
    int clicksA = 0, clicksB = 0;
    auto* a = makeBox(*canvas_, "A", {-200, 0}, {100, 100})->gameObject().addComponent<Button>();
    auto* b = makeBox(*canvas_, "B", {200, 0}, {100, 100})->gameObject().addComponent<Button>();
    a->onClick().addListener([&] { ++clicksA; });
    b->onClick().addListener([&] { ++clicksB; });
    // The release at B comes with no move towards it. A does not click because the finger left it,
    // and B does not because it was never pressed. Five pixels of movement must not cost A its
    // press.
    es_->pointerDown(3, at(-200));
    es_->pointerMove(3, at(-195));
    EXPECT_TRUE(a->isPointerDown());
    es_->pointerUp(3, at(200));
    EXPECT_EQ(clicksA + clicksB, 0);
    EXPECT_FALSE(a->isPointerDown());
    // A finger on B does not disturb the press of another finger on A.
    es_->pointerDown(0, at(-200));
    es_->pointerDown(1, at(200));
    es_->pointerUp(0, at(-200));
    EXPECT_EQ(clicksA, 1);
    EXPECT_TRUE(b->isPointerDown());
    // Finger 1 pressed B but lets go over A, so B gets no click even though A is under the finger.
    es_->pointerUp(1, at(-200));
    EXPECT_EQ(clicksB, 0);
}

TEST_F(EventRoutingTest, ADraggableObjectReleasedElsewhereGetsTheDropSequence) {
    loggedBox("A", {-200, 0}, {100, 100});
    loggedBox("B", {200, 0}, {100, 100});
    es_->pointerDown(3, at(-200));
    // The same gesture as on the buttons above, but the box handles drags. No move was sent, so
    // the release itself has to begin the drag and deliver one drag step before up, drop and end.
    // B gets the drop without an enter.
    es_->pointerUp(3, at(200));
    EXPECT_EQ(log_, (Lines{"A.enter#3", "A.down#3", "A.begin#3", "A.drag#3", "A.up#3", "B.drop#3", "A.end#3", "A.exit#3"}));
}

TEST_F(EventRoutingTest, DragsBeginPastTheThresholdAndEndWithADrop) {
    loggedBox("Handle", {-200, 0}, {100, 100});
    loggedBox("Target", {200, 0}, {100, 100});
    // Fixes the threshold so the distances below stay on the intended sides of it. They count from
    // the press at -200: -195 is 5 away and -180 is 20.
    es_->setPixelDragThreshold(10);
    es_->pointerDown(0, at(-200));
    es_->pointerMove(0, at(-195));  // 5 px: no drag yet
    es_->pointerMove(0, at(-180));  // 20 px: drag begins, the press is given up
    // Hover and drag are followed separately: the pointer leaves Handle and enters Target, while
    // the drag step still goes to Handle. The release is over Target, so no click is logged.
    es_->pointerMove(0, at(200));
    es_->pointerUp(0, at(200));
    // The handle is pressed and dragged, so it keeps the press until the release.
    EXPECT_EQ(log_, (Lines{"Handle.enter#0", "Handle.down#0", "Handle.begin#0", "Handle.drag#0", "Handle.exit#0",
                           "Target.enter#0", "Handle.drag#0", "Handle.up#0", "Target.drop#0", "Handle.end#0",
                           "Target.exit#0"}));
}

TEST_F(EventRoutingTest, MouseHoverEntersAndExitsUpTheHierarchy) {
    Image* panel = loggedBox("Panel", {0, 0}, {600, 400});
    loggedBox("Inner", {0, 0}, {100, 100}, panel);
    loggedBox("Other", {500, 0}, {100, 100});
    // The panel reaches 300 to each side and Inner only 50, so this point is over the panel alone.
    // Moving on to Inner adds an enter but no Panel.exit, since a child counts as inside its
    // parent. Leaving both exits the child first.
    es_->pointerMove(-1, at(200));
    es_->pointerMove(-1, at(0));
    es_->pointerMove(-1, at(500));
    EXPECT_EQ(log_, (Lines{"Panel.enter#-1", "Inner.enter#-1", "Inner.exit#-1", "Panel.exit#-1", "Other.enter#-1"}));
    EXPECT_TRUE(es_->isPointerOverGameObject(-1));
    // Switched off under a resting pointer: nothing is under it any more.
    GameObject::find("Other")->setActive(false);
    // No pointer event came in between, so the query itself must notice that the object is
    // inactive.
    EXPECT_FALSE(es_->isPointerOverGameObject(-1));
}

TEST_F(EventRoutingTest, InputTouchesAndScriptedTapsReachButtons) {
    Input input;
    es_->setInput(&input);
    Image* img = makeBox(*canvas_, "Btn Play", {300, 200}, {160, 80});
    auto* btn = img->gameObject().addComponent<Button>();
    int clicks = 0;
    btn->onClick().addListener([&] { ++clicks; });

    InputScript script;
    // The script only knows paths; this function turns one into the screen point to tap, and must
    // be set before the script is updated.
    script.setUiLocator([](std::string_view path) { return EventSystem::screenPointOf(path); });
    // The second tap is near a screen corner, away from the button, so exactly one click is
    // expected from two taps.
    ASSERT_TRUE(script.parse("tap Canvas/Btn Play\nwait 2f\ntap at 10 10\n"));
    // The frame limit makes a script that never finishes fail the checks instead of hanging.
    // Inside the loop the script must queue its events before beginFrame takes them in, and the
    // event system reads them in the frame that follows.
    for (int frame = 0; frame < 8 && !script.finished(); ++frame) {
        script.update(0.02f, input.queue());
        input.beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
    // One more frame without the script, so that anything queued by its last step is still
    // delivered.
    input.beginFrame(0.02f);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(es_->isPointerOverGameObject(0));
}

TEST_F(EventRoutingTest, ButtonsKeepTwoListenerLists) {
    // A persistent listener names its target and method, as panels set them up.
    struct Camera final : Behaviour {
        int toggled = 0;
        void toggleHD() { ++toggled; }
    };
    Camera* cam = GameObject::create("ShowCamera")->addComponent<Camera>();
    Image* img = makeBox(*canvas_, "BtnHD", {0, 0}, {100, 100});
    auto* btn = img->gameObject().addComponent<Button>();
    // The name serves for look-up only; the function does the work. It gets its target as a plain
    // Object, so the cast is valid only because cam, a Camera, is passed along with it.
    btn->onClick().addPersistentListener(cam, "ToggleHD", [](Object& t) { static_cast<Camera&>(t).toggleHD(); });
    int codeClicks = 0;
    const EventToken token = btn->onClick().addListener([&] { ++codeClicks; });

    ASSERT_EQ(btn->onClick().getPersistentEventCount(), 1);
    EXPECT_EQ(btn->onClick().getPersistentMethodName(0), "ToggleHD");
    EXPECT_EQ(btn->onClick().getPersistentTarget(0), cam);
    EXPECT_TRUE(btn->onClick().hasPersistentMethod("ToggleHD"));
    // An index past the end gives an empty name rather than failing.
    EXPECT_EQ(btn->onClick().getPersistentMethodName(5), "");

    es_->pointerDown(0, at(0));
    es_->pointerUp(0, at(0));
    EXPECT_EQ(cam->toggled, 1);
    EXPECT_EQ(codeClicks, 1);

    // Switched off, the persistent listener stays listed but does not run.
    btn->onClick().setPersistentListenerState(0, ListenerState::Off);
    // press() runs the listeners without a pointer. Only the code-added one counts here, taking
    // codeClicks to 2.
    btn->press();
    EXPECT_EQ(cam->toggled, 1);
    EXPECT_EQ(codeClicks, 2);
    btn->onClick().setPersistentListenerState(0, ListenerState::RuntimeOnly);

    // Removing all listeners removes only the code-added ones.
    btn->onClick().removeAllListeners();
    // The persistent listener is on again and takes toggled to 2, while codeClicks stays at 2
    // because its listener is gone.
    btn->press();
    EXPECT_EQ(cam->toggled, 2);
    EXPECT_EQ(codeClicks, 2);
    btn->onClick().removeListener(token);  // already gone: ignored

    // A copy keeps persistent listeners only; a fresh event drops them too.
    btn->onClick().addListener([&] { ++codeClicks; });
    // The original has one listener of each kind at this point. The copy calls the same Camera, so
    // toggled reaches 3, and codeClicks stays at 2.
    GameObject* copy = instantiate(img->gameObject(), &canvas_->transform());
    auto* copied = copy->getComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->onClick().getPersistentEventCount(), 1);
    EXPECT_EQ(copied->onClick().listenerCount(), 0);
    copied->press();
    EXPECT_EQ(cam->toggled, 3);
    EXPECT_EQ(codeClicks, 2);
    // Replacing the whole event removes what removeAllListeners leaves in place, so a further
    // press changes nothing.
    copied->setOnClick(ButtonClickedEvent{});
    copied->press();
    EXPECT_EQ(cam->toggled, 3);
}

TEST_F(EventRoutingTest, NonInteractableButtonsDoNotClick) {
    Image* img = makeBox(*canvas_, "Btn", {0, 0}, {100, 100});
    auto* btn = img->gameObject().addComponent<Button>();
    int clicks = 0;
    btn->onClick().addListener([&] { ++clicks; });
    btn->setInteractable(false);
    es_->pointerDown(0, at(0));
    es_->pointerUp(0, at(0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->currentSelectionState(), SelectionState::Disabled);
    // The tint follows the state at once, with no frame run in between.
    EXPECT_EQ(img->tint(), btn->colors().disabledColor);
    btn->setInteractable(true);
    // The group sits on the canvas above the button and blocks it although the button itself is
    // interactable again. It stops press() from code as well as pointers.
    auto* group = canvas_->gameObject().addComponent<CanvasGroup>();
    group->setInteractable(false);
    btn->press();
    EXPECT_EQ(clicks, 0);
    group->setInteractable(true);
    es_->pointerDown(0, at(0));
    // Checked between down and up, the only time the button is in its pressed state.
    EXPECT_EQ(img->tint(), btn->colors().pressedColor);
    es_->pointerUp(0, at(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, EventTriggersRunEntriesOfTheirType) {
    Image* img = makeBox(*canvas_, "Area", {0, 0}, {100, 100});
    auto* trigger = img->gameObject().addComponent<EventTrigger>();
    Lines seen;
    trigger->addListener(EventTriggerType::PointerDown, [&](BaseEventData&) { seen.push_back("down"); });
    trigger->addListener(EventTriggerType::PointerUp, [&](BaseEventData& e) {
        // Listeners get the base event type. The cast holds because a pointer trigger is sent
        // pointer data; an entry for another kind of event could not rely on it.
        seen.push_back("up " + std::to_string(static_cast<PointerEventData&>(e).pointerId));
    });
    es_->pointerDown(4, at(0));
    es_->pointerUp(4, at(0));
    EXPECT_EQ(seen, (Lines{"down", "up 4"}));
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

TEST_F(EventRoutingTest, MouseButtonsFromInputClickOnlyWithTheLeftButton) {
    Input input;
    es_->setInput(&input);
    Image* img = makeBox(*canvas_, "Btn", {0, 0}, {100, 100});
    auto* btn = img->gameObject().addComponent<Button>();
    int clicks = 0;
    btn->onClick().addListener([&] { ++clicks; });
    // Queues the events, takes them into the input and runs one frame, in that order, so the event
    // system sees them in the same frame.
    auto frame = [&](std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) input.queue().push(e);
        input.beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    };
    frame({InputEvent::mouseMove(at(10, 10))});
    EXPECT_TRUE(es_->isPointerOverGameObject(-1));
    EXPECT_EQ(btn->currentSelectionState(), SelectionState::Highlighted);
    // The right button goes down and up over the button just as the left one does afterwards, so
    // the button used is the only difference between no click and one.
    frame({InputEvent::mouseDown(MouseButton::Right, at(10, 10))});
    frame({InputEvent::mouseUp(MouseButton::Right, at(10, 10))});
    EXPECT_EQ(clicks, 0);
    frame({InputEvent::mouseDown(MouseButton::Left, at(10, 10))});
    frame({InputEvent::mouseUp(MouseButton::Left, at(10, 10))});
    EXPECT_EQ(clicks, 1);
    frame({InputEvent::mouseMove(at(400, 10))});
    EXPECT_FALSE(es_->isPointerOverGameObject(-1));
    EXPECT_EQ(btn->currentSelectionState(), SelectionState::Selected);  // the click selected it
}

}  // namespace
}  // namespace zup::test
