/*
 * Drives the UI controls with simulated fingers, wheel turns and typed text, then checks the
 * values, callbacks and layout that result. Before each test the fixture makes an event system and
 * a canvas; the test builds a control on that canvas, wires its parts by hand and registers
 * listeners that record into local variables. Steps inside a test build on one another: control
 * state and recorded lists carry over from block to block, so moving a step changes later
 * expectations. Pointer calls take effect at once, while springing and queued input need
 * FrameLoop::runFrames, and the tween test advances an engine of its own.
 */
#include "UiFixture.h"

#include "platform/input/Input.h"

#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::test {
namespace {

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es_ = GameObject::create("EventSystem")->addComponent<EventSystem>();
        canvas_ = makeCanvas("Canvas");
    }
    // Turns an offset from the screen centre into a screen point, y growing upwards. Boxes are
    // placed by offsets from the same centre, so at(0, 200) hits a box made at {0, 200}.
    static Vector2 at(float dx, float dy = 0) { return {960 + dx, 540 + dy}; }
    // Presses and releases at one point with no move between and no frame run, so a check right
    // after it sees only what the handlers do immediately.
    void tap(Vector2 p, int finger = 0) {
        es_->pointerDown(finger, p);
        es_->pointerUp(finger, p);
    }
    EventSystem* es_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas_->gameObject().addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Sized before the listeners are added, since each one indexes it through a reference. The
    // index i is captured by value because it changes with the loop.
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The centres come out at x -200, 0 and 200 with boxes 100 wide, so a tap at offset 0 hits
        // the middle toggle alone.
        Image* img = makeBox(*canvas_, "T" + std::to_string(i), {float(i) * 200 - 200, 0}, {100, 100});
        auto* t = img->gameObject().addComponent<Toggle>();
        t->setGroup(group);
        t->onValueChanged().addListener([&changes, i](bool) { ++changes[size_t(i)]; });
        toggles.push_back(t);
    }
    toggles[0]->setIsOn(true);
    tap(at(0));  // the middle toggle
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // Toggle 0 changed twice: on by setIsOn, then off when the group made room for toggle 1.
    // Toggle 2 was off throughout, so it must not have been notified.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    tap(at(0));  // switching the last one off is refused
    EXPECT_TRUE(toggles[1]->isOn());
    group->setAllowSwitchOff(true);
    tap(at(0));
    EXPECT_FALSE(group->anyTogglesOn());
    // The silent setter still changes the state the group reads, as activeToggles shows; only the
    // listener is skipped.
    toggles[2]->setIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
    EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsTheFinger) {
    Image* track = makeBox(*canvas_, "Slider", {0, 0}, {400, 40});
    auto* slider = track->gameObject().addComponent<Slider>();
    RectTransform* area = RectTransform::create("Handle Slide Area", &track->transform());
    // The slider places the handle by anchors, as a fraction of its parent, so the area has to
    // span the whole track for 0 to 1 to cover all 400 units.
    area->stretchToParent();
    RectTransform* handle = RectTransform::create("Handle", &area->transform());
    handle->setSizeDelta({20, 40});
    handle->gameObject().addComponent<Image>();
    slider->setHandleRect(handle);
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged().addListener([&](float v) { seen.push_back(v); });

    // Listeners get the stored value, not the requested one: 3.4 is rounded to 3 and 42 is cut to
    // the maximum 10.
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->setValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->setValueWithoutNotify(5);
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    // 5 in the range 0 to 10 is the fraction 0.5. The handle moves even though the value was set
    // without notifying.
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);

    // Pressing the track jumps there; dragging follows.
    es_->pointerDown(0, at(-200 + 80));  // 20 % of the track
    EXPECT_FLOAT_EQ(slider->value(), 2);
    es_->pointerMove(0, at(200 - 40));   // 90 %
    es_->pointerUp(0, at(200 - 40));
    EXPECT_FLOAT_EQ(slider->value(), 9);
    // Turning the direction round keeps the value 9 and mirrors the handle: 0.9 measured from the
    // right is 0.1 from the left.
    slider->setDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.1f);
}

TEST_F(ControlsTest, ScrollViewClampsDragsAndReportsPosition) {
    Image* view = makeBox(*canvas_, "Scroll View", {0, 0}, {200, 200});
    view->gameObject().addComponent<RectMask2D>();
    auto* scroll = view->gameObject().addComponent<ScrollRect>();
    RectTransform* content = RectTransform::create("Content", &view->transform());
    // Anchored to the view's top edge with the pivot at its own top, the content has y 0 when
    // scrolled to the top, and y grows as it moves up. With 1000 units of content in a 200 high
    // view, 800 is the furthest it can go.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 1000});
    content->gameObject().addComponent<Image>();
    scroll->setContent(content);
    scroll->setHorizontal(false);
    // Clamped movement settles within the event itself, so the positions below can be checked
    // without running frames.
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    std::vector<Vector2> reported;
    scroll->onValueChanged().addListener([&](Vector2 p) { reported.push_back(p); });

    // The first move of 50 pixels only gets past the drag threshold. Scrolling is measured from
    // where the drag began, not from the press; otherwise the result would be 400. The last point
    // is outside the view, yet the drag stays with the object that was pressed.
    es_->pointerDown(0, at(0, -50));
    es_->pointerMove(0, at(0, 0));
    es_->pointerMove(0, at(0, 350));  // the drag began at 0: the content moves up by 350
    es_->pointerUp(0, at(0, 350));
    EXPECT_NEAR(content->anchoredPosition().y, 350, 1e-3);
    // 1 is the top and 0 the bottom: with 350 of the 800 hidden units scrolled away, 450 are left.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 450.0f / 800, 1e-4);  // (view bottom - content bottom) / hidden
    EXPECT_FALSE(reported.empty());

    es_->pointerDown(0, at(0, 0));
    es_->pointerMove(0, at(0, 20));
    // The drag covers 880 units from 20 to 900 on top of the 350 already scrolled, 1230 in all,
    // which is held at 800.
    es_->pointerMove(0, at(0, 900));  // past the end: clamped
    es_->pointerUp(0, at(0, 900));
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);

    // A quarter up from the bottom means three quarters of the 800 hidden units are scrolled past:
    // 600.
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);

    // The wheel: turning it down (negative) scrolls the content up, clamped at the end.
    scroll->setScrollSensitivity(20);
    // Wheel steps are multiplied by the sensitivity: 3 * 20 = 60 takes 600 to 660. The next turn
    // asks for 600 more and stops at 800.
    es_->scroll(at(0), {0, -3});
    EXPECT_NEAR(content->anchoredPosition().y, 660, 1e-3);
    es_->scroll(at(0), {0, -30});
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
    // Over the view this turn would scroll back by 600, so an unchanged 800 shows that the wheel
    // goes by the pointer's position.
    es_->scroll(at(500), {0, 30});  // not over the view: nothing
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
}

TEST_F(ControlsTest, ElasticScrollViewSpringsBack) {
    Image* view = makeBox(*canvas_, "Scroll View", {0, 0}, {200, 200});
    // The movement type is not set here, so the test relies on springing back being the default.
    auto* scroll = view->gameObject().addComponent<ScrollRect>();
    RectTransform* content = RectTransform::create("Content", &view->transform());
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 1000});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    content->setAnchoredPosition({0, -150});  // pulled down past the top
    // One second in 60 steps. The spring closes in gradually, so the content only has to be within
    // half a unit of the top.
    FrameLoop::runFrames(60, 1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(ControlsTest, InputFieldFiltersLimitsAndSubmits) {
    Image* box = makeBox(*canvas_, "Kolom", {0, 0}, {400, 80});
    auto* field = box->gameObject().addComponent<InputField>();
    RectTransform* textRt = RectTransform::create("Teks", &box->transform());
    auto* text = textRt->gameObject().addComponent<Text>();
    RectTransform* hintRt = RectTransform::create("Petunjuk", &box->transform());
    auto* hint = hintRt->gameObject().addComponent<Text>();
    field->setTextComponent(text);
    field->setPlaceholder(hint);
    field->setCharacterLimit(6);
    field->setLetterCase(LetterCase::Upper);
    std::vector<std::string> changed, submitted, ended, left;
    field->onDeselectEvent().addListener([&](std::string s) { left.push_back(s); });
    field->onValueChanged().addListener([&](std::string s) { changed.push_back(s); });
    field->onSubmit().addListener([&](std::string s) { submitted.push_back(s); });
    field->onEndEdit().addListener([&](std::string s) { ended.push_back(s); });

    EXPECT_TRUE(hint->enabled());
    field->insertText("ignored");  // not focused
    EXPECT_EQ(field->text(), "");
    tap(at(0));
    ASSERT_TRUE(field->isFocused());
    // The line break is dropped before the limit counts, so six letters remain; if it took up a
    // place, only five would.
    field->insertText("ab\ncdefgh");  // single line: the line break goes; limit 6
    EXPECT_EQ(field->text(), "ABCDEF");
    EXPECT_EQ(text->text(), "ABCDEF");
    EXPECT_FALSE(hint->enabled());
    field->deleteBackward();
    // Submitting reports to three lists, submit, end of edit and deselect, each with the final
    // text, and takes the focus away.
    field->submit();
    EXPECT_EQ(submitted, (std::vector<std::string>{"ABCDE"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ABCDE"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(left, (std::vector<std::string>{"ABCDE"}));
    // One change for the whole insertion and one for the deletion. Characters are not reported
    // singly, and submitting adds no change.
    EXPECT_EQ(changed.size(), 2u);
    // Tapping elsewhere after focusing again ends editing too.
    tap(at(0));
    ASSERT_TRUE(field->isFocused());
    // This point is on the screen but clear of the 400 x 80 box, so the tap lands on no control
    // and the field loses its focus.
    tap(at(-900, -500));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);

    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus sign is kept only in front, and only the first decimal point survives. The upper
    // case setting from above still applies, which is why the alphanumeric case expects capitals.
    const Case cases[] = {
        {ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {ContentType::DecimalNumber, "3.1.4", "3.14"},
        {ContentType::Alphanumeric, "a b_c9", "ABC9"},
        {ContentType::Pin, "12ab34", "1234"},
    };
    // A limit of 0 means no limit; taken literally, it would leave each of these texts empty.
    field->setCharacterLimit(0);
    for (const Case& c : cases) {
        // The type goes first because setText filters by the type in force. The field has no focus
        // here, so text set from code is filtered without it, unlike insertText, which is ignored.
        field->setContentType(c.type);
        field->setText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
    field->setContentType(ContentType::Password);
    field->setText("abc");
    // The check is on the text component, which shows one asterisk per character.
    EXPECT_EQ(text->text(), "***");
}

TEST_F(ControlsTest, InputFieldTakesTheFramesTypedText) {
    Input input;
    es_->setInput(&input);
    Image* box = makeBox(*canvas_, "Kolom", {0, 0}, {400, 80});
    auto* field = box->gameObject().addComponent<InputField>();
    std::vector<std::string> submitted;
    field->onSubmit().addListener([&](std::string s) { submitted.push_back(s); });
    // Plays one frame: queue the events, let the input take them in, then run the loop so that the
    // event system reads them. With the last two steps swapped, the events would arrive a frame
    // late.
    auto frame = [&](std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) input.queue().push(e);
        input.beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    };
    // Text typed while nothing has the focus is dropped, not saved up; otherwise it would turn up
    // in the first case below.
    frame({InputEvent::typed("lost")});  // not focused yet
    EXPECT_EQ(field->text(), "");

    // Each case: settings, then one frame of typing and one of Backspace.
    struct Case {
        ContentType type;
        LetterCase letterCase;
        int limit;
        const char* typed;
        const char* kept;
        const char* afterBackspace;
    };
    // The limit and Backspace work on characters, not bytes: \xC3\xA9 is one accented letter in
    // two UTF-8 bytes, so a limit of 3 keeps six bytes and Backspace removes two. Rejected
    // characters use up no room: from -1a2b345 with limit 4, the minus sign and 1, 2, 3 stay.
    const Case cases[] = {
        {ContentType::Standard, LetterCase::AsTyped, 0, "Rod\xC3\xA9 jaya", "Rod\xC3\xA9 jaya", "Rod\xC3\xA9 jay"},
        {ContentType::Standard, LetterCase::Upper, 0, "zup ok", "ZUP OK", "ZUP O"},
        {ContentType::Standard, LetterCase::AsTyped, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
        {ContentType::IntegerNumber, LetterCase::AsTyped, 4, "-1a2b345", "-123", "-12"},
        {ContentType::Alphanumeric, LetterCase::Upper, 0, "b-12 x", "B12X", "B12"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so each case starts empty under its own settings.
        field->setTextWithoutNotify("");
        field->setContentType(c.type);
        field->setLetterCase(c.letterCase);
        field->setCharacterLimit(c.limit);
        tap(at(0));
        ASSERT_TRUE(field->isFocused()) << c.typed;
        frame({InputEvent::typed(c.typed)});
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        // Key down and up arrive in the same frame and must still delete exactly one character.
        frame({InputEvent::keyDown(KeyCode::Backspace), InputEvent::keyUp(KeyCode::Backspace)});
        EXPECT_EQ(field->text(), c.afterBackspace) << c.typed;
        // Ends the edit so that the next tap starts a new one. It must not count as a submit,
        // because the list of submitted texts is expected to hold a single entry later.
        field->deactivateInputField();
    }

    // Text typed in the same frame as Return is part of what is submitted.
    field->setContentType(ContentType::Standard);
    field->setLetterCase(LetterCase::AsTyped);
    field->setCharacterLimit(0);
    field->setTextWithoutNotify("");
    tap(at(0));
    // The letter c is queued after Return and is still part of the text: what was typed in the
    // frame goes in before Return submits.
    frame({InputEvent::typed("ab"), InputEvent::keyDown(KeyCode::Return), InputEvent::typed("c")});
    EXPECT_EQ(submitted, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(field->isFocused());
    // Keys alone type nothing: letters come only as typed text, so a window's key
    // and text events for one press do not type it twice.
    tap(at(0));
    // The submitted text stays in the field, and typing after the new tap continues at its end, so
    // abc becomes abcd.
    frame({InputEvent::keyDown(KeyCode::D), InputEvent::typed("d")});
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(ControlsTest, DropdownOpensAListAndChoosesAnOption) {
    Image* box = makeBox(*canvas_, "Dropdown", {0, 200}, {300, 60});
    auto* dd = box->gameObject().addComponent<Dropdown>();
    RectTransform* captionRt = RectTransform::create("Label", &box->transform());
    captionRt->stretchToParent();
    auto* caption = captionRt->gameObject().addComponent<Text>();
    // The caption covers the whole box, so it is left out of hit testing and taps land on the
    // dropdown's own image.
    caption->setRaycastTarget(false);
    dd->setCaptionText(caption);
    dd->addOptions({"Rendah", "Sedang", "Tinggi"});
    // The first option shows as soon as options exist, without a choice being made.
    EXPECT_EQ(caption->text(), "Rendah");
    int chosen = -1;
    dd->onValueChanged().addListener([&](int v) { chosen = v; });

    tap(at(0, 200));
    ASSERT_TRUE(dd->isExpanded());
    // The box's lower edge is at 200 - 30 = 170. Rows are 60 high, so two of them reach down to
    // 50, and another 30 gives 20, the middle of the third row.
    tap(at(0, 200 - 30 - 60 * 2 - 30));  // the third row below the box
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text(), "Tinggi");
    // The value and caption must be right at once; the list is given one frame to close.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(dd->isExpanded());

    tap(at(0, 200));
    tap(at(-800, -400));  // the blocker closes it without a change
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 2);
    // Three options allow the indexes 0 to 2, so 99 must not be stored; the value stays at 2, the
    // last one.
    dd->setValue(99);
    EXPECT_EQ(dd->value(), 2);
}

TEST_F(ControlsTest, ColorPickerPicksInBothModesAndReportsChanges) {
    Image* root = makeBox(*canvas_, "Picker", {0, 0}, {400, 300});
    auto* picker = root->gameObject().addComponent<ColorPicker>();
    // The area spans x -200 to 100 and the strip 125 to 175, both y -150 to 150, so a tap falls in
    // one of them at most. Neither has an image, so presses land on the root's image and the
    // picker has to tell from the point which part was meant.
    RectTransform* area = RectTransform::create("Area", &root->transform());
    area->setAnchoredPosition({-50, 0});
    area->setSizeDelta({300, 300});
    RectTransform* strip = RectTransform::create("Strip", &root->transform());
    strip->setAnchoredPosition({150, 0});
    strip->setSizeDelta({50, 300});
    picker->setPickingArea(area);
    picker->setStrip(strip);
    std::vector<Color> seen;
    picker->onColorChanged().addListener([&](Color c) { seen.push_back(c); });

    picker->setColor(Color::red());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(picker->saturation(), 1, 1e-5);
    // Saturation is 150 / 300 = 0.5 and value 299 / 300. With the hue still red, r is about 1 and
    // g about 1 * (1 - 0.5) = 0.5.
    tap(at(-50 - 150 + 150, 150 - 1));  // area centre x, top: s 0.5, v ~1
    EXPECT_NEAR(picker->saturation(), 0.5f, 0.01);
    EXPECT_NEAR(picker->color().r, 1, 0.01);
    EXPECT_NEAR(picker->color().g, 0.5f, 0.02);
    // The strip changes the hue alone. Saturation stays near 0.5, so red does not vanish, and the
    // check only asks for more green than red.
    tap(at(150, -150 + 100));  // strip at a third: hue 1/3, green
    EXPECT_NEAR(picker->hue(), 1.0f / 3, 0.01);
    EXPECT_GT(picker->color().g, picker->color().r);

    picker->setMode(ColorPickerMode::HueSaturation);
    // 30 units above the strip's lower end is 30 / 300 = 0.1.
    tap(at(150, -150 + 30));  // the strip sets the value now
    EXPECT_NEAR(picker->brightness(), 0.1f, 0.01);
    const size_t before = seen.size();
    picker->setColorWithoutNotify(Color::blue());
    EXPECT_EQ(seen.size(), before);
    EXPECT_EQ(picker->color(), Color::blue());
}

}  // namespace
}  // namespace zup::test

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTween.h"

namespace zup::test {
namespace {

TEST_F(ControlsTest, UiTweensMoveFadeAndStopWithTheirObject) {
    // A local engine lets the test set the pace of time, and activeCount counts only the three
    // tweens started here.
    TweenEngine engine;
    Image* img = makeBox(*canvas_, "Toast", {0, -100}, {200, 50});
    auto* group = img->gameObject().addComponent<CanvasGroup>();
    group->setAlpha(0);
    UiTween::anchoredPosition(rectOf(*img), {0, 100}, 1.0f, engine)->setEase(Ease::Linear);
    UiTween::fade(*group, 1, 0.5f, engine)->setEase(Ease::Linear);
    UiTween::scale(img->transform(), {2, 2, 2}, 1.0f, engine)->setEase(Ease::Linear);
    engine.update(0, 0);  // tweens start on the next update
    // After 0.25 s the move is a quarter done, -100 + 0.25 * 200 = -50, the half-second fade is
    // halfway at 0.5, and the scale is 1 + 0.25 = 1.25. Linear easing keeps these sums exact.
    engine.update(0.25f, 0.25f);
    EXPECT_NEAR(rectOf(*img).anchoredPosition().y, -50, 1e-3);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(img->transform().localScale().x, 1.25f, 1e-3);
    EXPECT_TRUE(engine.isTweening(&rectOf(*img)));
    // The panel goes away mid-tween: the tweens run on without touching it.
    destroyImmediate(&img->gameObject());
    // At 0.75 s in total the move and scale are still due to run, so this update meets the
    // destroyed object. The next one passes 1 s, after which no tween may be left active.
    engine.update(0.5f, 0.5f);
    engine.update(0.5f, 0.5f);
    EXPECT_EQ(engine.activeCount(), 0);
}

}  // namespace
}  // namespace zup::test
