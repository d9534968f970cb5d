/*
 * Drives Input with events, either pushed straight into its queue or produced by an InputScript,
 * and checks what a game would read in each frame. In a scripted frame the script first fills the
 * queue and beginFrame then turns the queued events into touches, keys, axes, text and screen
 * size. Several tests count frames exactly, since the phases and the down and up edges last for
 * one frame. The script tests also cover object lookup, app and mark callbacks, waiting for log
 * lines, and the messages for bad lines.
 */
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zup {
namespace {

// Scripted seconds turn into whole frames at this step: 0.2s is two frames, 0.3s is three and 1s
// is ten.
constexpr float frameTime = 0.1f;

// Runs a script through Input frame by frame and records what the game sees.
struct ScriptRun {
    Input input;
    InputScript script;

    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    // The first error is read only if there is one.
    explicit ScriptRun(const std::string& text) {
        Log::setConsoleEnabled(false);
        EXPECT_TRUE(script.parse(text)) << (script.errors().empty() ? "" : script.errors()[0]);
    }
    void frame() {
        // The script must run before beginFrame, so that its events are seen in the same frame;
        // the other order would show them one frame late.
        script.update(frameTime, input.queue());
        input.beginFrame(frameTime);
    }
};

TEST(InputTouch, ScriptedTouchGoesThroughEveryPhase) {
    ScriptRun run("touch down 3 100 200\nwait 1f\ntouch move 3 110 195\nwait 2f\ntouch up 3\n");
    struct Step {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // One entry per frame. The move comes one frame after the down, and the up two frames after
    // the move, which leaves one frame without an event: the touch is then Stationary with a zero
    // delta.
    const std::vector<Step> expected = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {110, 195}, {10, -5}},
        {TouchPhase::Stationary, {110, 195}, {0, 0}},
        {TouchPhase::Ended, {110, 195}, {0, 0}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        run.frame();
        ASSERT_EQ(run.input.touchCount(), 1) << "frame " << i;
        const Touch t = run.input.getTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, expected[i].phase) << "frame " << i;
        EXPECT_TRUE(t.position == expected[i].position) << "frame " << i;
        EXPECT_TRUE(t.deltaPosition == expected[i].delta) << "frame " << i;
    }
    // An ended touch is still listed in the frame of its Ended phase and is gone in the next.
    run.frame();
    EXPECT_EQ(run.input.touchCount(), 0);
    EXPECT_TRUE(run.script.finished());
}

TEST(InputTouch, DownAndUpInOneFrameStillShowBeganThenEnded) {
    Input input;
    // Four events for one finger wait in the queue before the first frame. Down and move merge
    // into Began at (6, 5). The up has to wait for the second frame, or the game would never see
    // Began, and the second down waits for the third.
    input.queue().push(InputEvent::touchDown(0, {5, 5}));
    input.queue().push(InputEvent::touchMove(0, {6, 5}));
    input.queue().push(InputEvent::touchUp(0, {7, 5}));
    input.queue().push(InputEvent::touchDown(0, {8, 5}));
    input.beginFrame(frameTime);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.getTouch(0).position == Vector2(6, 5));
    input.beginFrame(frameTime);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getTouch(0).position == Vector2(7, 5));
    input.beginFrame(frameTime);  // the second down was held over, not lost
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    // The new press comes soon after the first and close to it, so it counts as the second tap of
    // a pair.
    EXPECT_EQ(input.getTouch(0).tapCount, 2);
}

TEST(InputTouch, TapCountGrowsOnlyForQuickNearbyTaps) {
    struct Case {
        const char* script;
        int secondTapCount;
    };
    const std::vector<Case> cases = {
        {"tap at 100 100\ntap at 102 101\n", 2},
        {"tap at 100 100\nwait 1s\ntap at 100 100\n", 1},   // too late
        {"tap at 100 100\ntap at 400 100\n", 1},            // too far
    };
    for (const Case& c : cases) {
        ScriptRun run(c.script);
        // Keeps the tap count of the latest Began. It would stay 0 if no touch appeared at all,
        // which fails the comparison too.
        int lastBegan = 0;
        // Thirty frames are 3 seconds, enough for both taps and the one second wait between them.
        for (int i = 0; i < 30; ++i) {
            run.frame();
            for (const Touch& t : run.input.touches())
                if (t.phase == TouchPhase::Began) lastBegan = t.tapCount;
        }
        EXPECT_EQ(lastBegan, c.secondTapCount) << c.script;
    }
}

TEST(InputTouch, DragMovesEveryFrameAndEndsAtTheTarget) {
    ScriptRun run("drag 0 0 to 100 50 over 4f finger 2\n");
    std::vector<float> xs;
    TouchPhase last = TouchPhase::Began;
    // The limit of 8 frames ends the loop if the script never finishes.
    for (int i = 0; i < 8 && !run.script.finished(); ++i) {
        run.frame();
        ASSERT_EQ(run.input.touchCount(), 1);
        EXPECT_EQ(run.input.getTouch(0).fingerId, 2);
        xs.push_back(run.input.getTouch(0).position.x);
        last = run.input.getTouch(0).phase;
    }
    // Down at 0, four moves of 100 / 4 = 25, then a sixth frame in which the finger lifts without
    // moving.
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100, 100}));
    EXPECT_EQ(last, TouchPhase::Ended);
    // No frame has run since the loop, so the ended touch can still be read.
    EXPECT_FLOAT_EQ(run.input.getTouch(0).position.y, 50);
}

TEST(InputTouch, PinchSpreadsTwoFingersAroundTheCentre) {
    ScriptRun run("pinch 500 300 from 100 to 300 over 0.2s\n");
    // The fingers start 100 apart, at 450 and 550 around the centre x of 500.
    run.frame();
    ASSERT_EQ(run.input.touchCount(), 2);
    EXPECT_FLOAT_EQ(run.input.getTouch(1).position.x - run.input.getTouch(0).position.x, 100);
    // 0.2s takes two frames of movement. At distance 300 the fingers are 150 either side of 500,
    // at 350 and 650; they lift in the frame after.
    run.frame();
    run.frame();
    ASSERT_EQ(run.input.touchCount(), 2);
    EXPECT_FLOAT_EQ(run.input.getTouch(0).position.x, 350);
    EXPECT_FLOAT_EQ(run.input.getTouch(1).position.x, 650);
    EXPECT_FLOAT_EQ(run.input.getTouch(0).position.y, 300);
    run.frame();
    EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(run.input.getTouch(1).phase, TouchPhase::Ended);
}

TEST(InputTouch, FirstFingerActsAsLeftMouseButtonUnlessTurnedOff) {
    for (MouseSimulation mode : {MouseSimulation::FromTouches, MouseSimulation::Off}) {
        // The second finger lands elsewhere at once, so the position check below also shows that
        // it does not drag the mouse along. It lifts before the first finger, in the same frame.
        ScriptRun run("touch down 0 40 60\ntouch down 1 90 90\nwait 1f\ntouch move 0 50 60\nwait 1f\ntouch up 1\ntouch up 0\n");
        run.input.setMouseSimulation(mode);
        const bool on = mode == MouseSimulation::FromTouches;
        run.frame();
        EXPECT_EQ(run.input.getMouseButtonDown(0), on);
        EXPECT_EQ(run.input.getMouseButton(0), on);
        EXPECT_EQ(run.input.getAxis("Mouse X"), 0.0f);  // the jump to the finger is no movement
        if (on) {
            EXPECT_TRUE(run.input.mousePosition() == Vector2(40, 60));
        }
        run.frame();
        // The finger moved 10 units and the axis reads 1, so one unit counts as 0.1.
        EXPECT_FLOAT_EQ(run.input.getAxis("Mouse X"), on ? 1.0f : 0.0f);
        run.frame();
        EXPECT_EQ(run.input.getMouseButtonUp(0), on);
        EXPECT_FALSE(run.input.getMouseButton(0));
    }
}

TEST(InputTap, ObjectPathIsResolvedThroughTheUiLocator) {
    LogCapture log;
    // The object name contains a space, so the path has to be the rest of the line and not a
    // single word.
    ScriptRun run("tap Canvas/Menu/Btn Play\ntap Canvas/Missing\nkey press Space\n");
    std::vector<std::string> asked;
    // Recording the paths shows how often the locator is asked: once per command, even though the
    // first tap lasts into a second frame. The return type is spelled out because the branches
    // return different types.
    run.script.setUiLocator([&](std::string_view path) -> std::optional<Vector2> {
        asked.emplace_back(path);
        if (path == "Canvas/Menu/Btn Play") return Vector2{320, 40};
        return std::nullopt;
    });
    run.frame();
    ASSERT_EQ(run.input.touchCount(), 1);
    EXPECT_TRUE(run.input.getTouch(0).position == Vector2(320, 40));
    run.frame();  // up; the missing object is skipped and the key press begins
    EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::Space));
    EXPECT_EQ(asked, (std::vector<std::string>{"Canvas/Menu/Btn Play", "Canvas/Missing"}));
    // The warning has to name the script line as well as the object, so the author of a script can
    // find the skipped tap.
    EXPECT_TRUE(log.contains("line 2"));
    EXPECT_TRUE(log.contains("Canvas/Missing"));
}

TEST(InputTap, HoldKeepsTheFingerDownOnTheObjectForItsDuration) {
    // The last word is the duration and the words before it form the path, which may contain
    // spaces.
    ScriptRun run("hold Canvas/Geber Btn 3f\nkey press Space\n");
    // The locator has to be set before the first frame, since that is when the hold looks up its
    // object.
    run.script.setUiLocator([](std::string_view path) -> std::optional<Vector2> {
        if (path == "Canvas/Geber Btn") return Vector2{100, 50};
        return std::nullopt;
    });
    std::vector<TouchPhase> phases;
    // Five frames are one more than the hold needs, so a finger that lifts late is still noticed
    // by the count below.
    for (int i = 0; i < 5; ++i) {
        run.frame();
        ASSERT_EQ(run.input.touchCount(), 1) << i;
        EXPECT_TRUE(run.input.getTouch(0).position == Vector2(100, 50));
        phases.push_back(run.input.getTouch(0).phase);
        if (phases.back() == TouchPhase::Ended) break;
    }
    // front and back need a list that is not empty, so this check is fatal.
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_EQ(phases.size(), 4u) << "down for three frames, up on the fourth";
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::Space)) << "the next line starts as the finger lifts";
    // With the duration taken away no object is left, so the line is refused.
    InputScript bad;
    EXPECT_FALSE(bad.parse("hold 3f\n"));
}

TEST(InputKeys, PressHoldAndReleaseEdges) {
    ScriptRun run("key press Return\nkey hold w 0.3s\nkey down LeftShift\nkey up LeftShift\n");
    struct Frame {
        bool returnDown, returnHeld, returnUp, wDown, wHeld, wUp;
    };
    // The press of Return goes down in frame 0 and up in frame 1, where the hold of W starts at
    // once. 0.3s is three frames, so W is down in frames 1 to 3 and releases in frame 4, where
    // both shift lines run as well.
    const std::vector<Frame> expected = {
        {true, true, false, false, false, false},
        {false, false, true, true, true, false},
        {false, false, false, false, true, false},
        {false, false, false, false, true, false},
        {false, false, false, false, false, true},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        run.frame();
        const Frame& f = expected[i];
        EXPECT_EQ(run.input.getKeyDown(KeyCode::Return), f.returnDown) << i;
        EXPECT_EQ(run.input.getKey(KeyCode::Return), f.returnHeld) << i;
        EXPECT_EQ(run.input.getKeyUp(KeyCode::Return), f.returnUp) << i;
        EXPECT_EQ(run.input.getKeyDown(KeyCode::W), f.wDown) << i;
        EXPECT_EQ(run.input.getKey(KeyCode::W), f.wHeld) << i;
        EXPECT_EQ(run.input.getKeyUp(KeyCode::W), f.wUp) << i;
    }
    // Down and up of shift in the same frame: both edges seen, not held.
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(run.input.getKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(run.input.getKey(KeyCode::LeftShift));
}

TEST(InputKeys, RepeatedDownIsNotANewPressAndFocusLossReleases) {
    Input input;
    input.queue().push(InputEvent::keyDown(KeyCode::Escape));
    input.beginFrame(frameTime);
    // A second down without an up between, as key repeat sends it, must keep the key held without
    // another down edge.
    input.queue().push(InputEvent::keyDown(KeyCode::Escape));
    input.beginFrame(frameTime);
    EXPECT_FALSE(input.getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.getKey(KeyCode::Escape));
    input.queue().push(InputEvent::mouseDown(MouseButton::Right, {1, 1}));
    input.queue().push(InputEvent::touchDown(4, {1, 1}));
    input.beginFrame(frameTime);
    // One event has to release everything that is down: the key, the right mouse button and the
    // finger. Otherwise they would stay held, because their up events may go to another window.
    input.queue().push(InputEvent::focusLost());
    input.beginFrame(frameTime);
    EXPECT_TRUE(input.getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.getKey(KeyCode::Escape));
    EXPECT_TRUE(input.getMouseButtonUp(1));
    ASSERT_EQ(input.touchCount(), 1);
    // Canceled rather than Ended, so a game can tell an interrupted touch from a finished one.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.anyKey());
}

TEST(InputAxes, KeyAxesEaseTowardTheirDirectionAndSnapOnReversal) {
    // Sensitivity and gravity are 3 per second; frames of 0.1 s move 0.3.
    ScriptRun run("key down D\nwait 4f\nkey up D\nkey down LeftArrow\nwait 1f\nkey up LeftArrow\nwait 5f\n");
    // The fourth frame would reach 1.2 and is limited to 1. On the reversal the value drops to 0
    // before it moves, giving -0.3; without that snap it would be 1.0 - 0.3 = 0.7. After the
    // release it moves back by 0.3 to 0.
    const std::vector<float> expected = {0.3f, 0.6f, 0.9f, 1.0f, -0.3f, 0.0f};
    // The raw axis follows the held keys directly, with no easing.
    const std::vector<float> raw = {1, 1, 1, 1, -1, 0};
    for (size_t i = 0; i < expected.size(); ++i) {
        run.frame();
        EXPECT_NEAR(run.input.getAxis("Horizontal"), expected[i], 1e-5f) << i;
        EXPECT_EQ(run.input.getAxisRaw("Horizontal"), raw[i]) << i;
        EXPECT_EQ(run.input.getAxis("Vertical"), 0.0f);
    }
}

TEST(InputAxes, MouseAxesFollowThisFramesMovementAndWheel) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    Input input;
    // Gives the mouse a known position in a frame of its own, so the movement measured next starts
    // at (100, 100).
    input.queue().push(InputEvent::mouseMove({100, 100}));
    input.beginFrame(frameTime);
    input.queue().push(InputEvent::mouseMove({130, 80}));
    input.queue().push(InputEvent::mouseMove({150, 90}));
    input.queue().push(InputEvent::mouseWheel({0, 2}));
    input.beginFrame(frameTime);
    // The two moves add up: from (100, 100) to (150, 90) is 50 and -10, and at 0.1 per unit that
    // gives 5 and -1.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(input.mouseScrollDelta().y, 2.0f);
    // Without new events both the movement and the wheel fall back to 0; they are not carried
    // over.
    input.beginFrame(frameTime);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.mouseScrollDelta().y, 0.0f);
    // An axis that is not known reads as 0. It is asked for twice because the warning must appear
    // once, not in every frame that reads it.
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(InputText, ScriptedTypingIsOneFramesTextAndComesBeforeLaterKeys) {
    // "é" and "ö" as UTF-8 bytes.
    ScriptRun run("type h\xC3\xA9llo w\xC3\xB6rld\ntype  two \r\nkey press Return\n");
    // Each type line takes a frame to itself, so Return, two lines further on, is not pressed
    // until the third frame.
    run.frame();
    EXPECT_EQ(run.input.inputString(), "h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_FALSE(run.input.getKeyDown(KeyCode::Return));
    EXPECT_FALSE(run.input.anyKeyDown());  // typing makes no key edges
    run.frame();
    // One space after the command word is the separator and the carriage return is dropped. What
    // remains is " two ", with its inner edge spaces.
    EXPECT_EQ(run.input.inputString(), " two ");  // spaces after the first kept
    EXPECT_FALSE(run.input.getKeyDown(KeyCode::Return));
    run.frame();
    EXPECT_EQ(run.input.inputString(), "");
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::Return));
}

TEST(InputText, AFramesTextJoinsInOrderAndOnlyWholeUtf8Survives) {
    Log::setConsoleEnabled(false);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // In the first row the literal is split because a hex escape takes as many hex digits as
    // follow: \xA9b would be read as one escape. The refused rows end in a plain character, apart
    // from the one cut short, to show that reading resumes after the bad bytes.
    const std::vector<Case> cases = {
        {"a\xC3\xA9" "b", "a\xC3\xA9" "b"},               // two-byte character
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},       // four-byte character
        {"a\xC3", "a"},                                 // cut short at the end
        {"\xC3z", "z"},                                 // lead byte without its follower
        {"\x80z", "z"},                                 // stray follower byte
        {"\xC0\xAFx", "x"},                             // overlong "/"
        {"\xED\xA0\x80x", "x"},                         // surrogate half
        {"\xF4\x90\x80\x80x", "x"},                     // past U+10FFFF
    };
    for (const Case& c : cases) {
        LogCapture log;
        Input input;
        input.queue().push(InputEvent::typed(c.typed));
        input.beginFrame(frameTime);
        EXPECT_EQ(input.inputString(), c.kept) << c.typed;
        // One warning per text, however many bytes were dropped, and none when it came through
        // unchanged.
        EXPECT_EQ(log.count(LogLevel::Warning), std::string(c.typed) == c.kept ? 0 : 1) << c.typed;
    }
    Input input;
    // Text and key events are kept apart: Backspace between the two texts sets its key edge but
    // removes nothing, so the string is "abc" and editing is up to the reader.
    input.queue().push(InputEvent::typed("ab"));
    input.queue().push(InputEvent::keyDown(KeyCode::Backspace));
    input.queue().push(InputEvent::typed("c"));
    input.beginFrame(frameTime);
    EXPECT_EQ(input.inputString(), "abc");
    EXPECT_TRUE(input.getKeyDown(KeyCode::Backspace));
    input.beginFrame(frameTime);
    EXPECT_EQ(input.inputString(), "");
}

TEST(InputScreen, ScriptedResizeKeepsDpiWhenNotGiven) {
    ScriptRun run("screen 1280 720 320\nscreen 800 600\n");
    // Both lines take no time and run in the same frame, so the second size wins while the density
    // from the first stays.
    run.frame();
    EXPECT_EQ(run.input.screenWidth(), 800);
    EXPECT_EQ(run.input.screenHeight(), 600);
    EXPECT_FLOAT_EQ(run.input.dpi(), 320);
}

TEST(InputApp, PauseAndResumeReachTheAppHandlerInScriptOrder) {
    ScriptRun run("app pause\nwait 2f\napp resume\napp pause\n");
    std::vector<bool> seen;
    // The handler is called from within script.update, so it must be set before the first frame.
    run.script.setAppHandler([&](bool paused) { seen.push_back(paused); });
    run.frame();
    EXPECT_EQ(seen, std::vector<bool>{true});
    // The wait of two frames ends in the third frame, where resume and pause both run. Two calls
    // in one frame must keep their order and not cancel out.
    run.frame();
    run.frame();
    run.frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(run.script.finished());
    InputScript bad;
    EXPECT_FALSE(bad.parse("app sleep"));
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text.
    EXPECT_EQ(bad.errors()[0].rfind("line 1: app takes pause or resume", 0), 0u) << bad.errors()[0];
    EXPECT_FALSE(bad.parse("app"));
}

TEST(InputApp, MarksReachTheMarkHandlerWithoutAFrameOfTheirOwn) {
    ScriptRun run("mark lobby\nmark menu\nwait 1f\nmark shop\n");
    std::vector<std::string> seen;
    run.script.setMarkHandler([&](const std::string& label) { seen.push_back(label); });
    // Two marks arrive in a single frame because a mark takes no time; the wait is what moves the
    // third one to the next frame.
    run.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"lobby", "menu"}));
    run.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"lobby", "menu", "shop"}));
    InputScript bad;
    // A mark needs exactly one word as its label, so both none and two are refused.
    EXPECT_FALSE(bad.parse("mark"));
    EXPECT_FALSE(bad.parse("mark two words"));
}

TEST(InputScriptWaitFor, HoldsUntilALaterLogLineHoldsTheTextOrTheLimitPasses) {
    // The text may contain spaces and ends where "up to" begins. The second text is never logged,
    // so that wait must run into its limit.
    ScriptRun run("wait for Koneksi Berhasil up to 50f\nkey press A\nwait for tidak pernah up to 2f\nkey press B");
    Log::info("[Uji] Koneksi Berhasil sebelumnya");  // before the command began: does not count
    run.frame();
    for (int i = 0; i < 5; ++i) run.frame();
    // After six frames the script still stands on its first line, well inside the 50 frame limit
    // and in spite of the earlier message.
    EXPECT_EQ(run.script.currentLine(), 1);
    Log::info("[Uji] Koneksi Berhasil ke AppID: a");
    run.frame();
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::A));
    // Capturing starts before the second wait can time out. A timeout is reported but does not
    // stop the script, which goes on to the press of B.
    LogCapture log;
    for (int i = 0; i < 4; ++i) run.frame();
    EXPECT_TRUE(log.contains("[Script] wait for 'tidak pernah' timed out"));
    EXPECT_TRUE(run.script.finished());
}

// Two players joining in one frame log two lines at once: "times 2" sees both, where two
// single waits would leave the second waiting for a line already gone.
TEST(InputScriptWaitFor, ATimesCountSeesSeveralLinesLoggedInOneFrame) {
    // The text ends at "times", and its open bracket is matched as an ordinary character. The wait
    // holds until two matching lines are counted.
    ScriptRun run("wait for Motor musuh ( times 2 up to 50f\nkey press A");
    // The command has to begin before anything is logged, since earlier lines do not count.
    run.frame();
    Log::info("[Uji] Motor musuh (Beat) siap");
    run.frame();
    EXPECT_FALSE(run.input.getKeyDown(KeyCode::A)) << "one line of two";
    // Together with the line from the frame before, these two make three matches; going past the
    // count must satisfy the wait as well.
    Log::info("[Uji] Motor musuh (Beat) siap");
    Log::info("[Uji] Motor musuh (Beat) siap");
    run.frame();
    EXPECT_TRUE(run.input.getKeyDown(KeyCode::A));
}

TEST(InputScriptParse, BadLinesAreReportedWithTheirNumberAndNothingRuns) {
    Log::setConsoleEnabled(false);
    struct Case {
        const char* text;
        const char* expected;
    };
    // Messages are compared by their beginning, so the wording after it may vary. Comments and
    // blank lines count towards the line number, as the fourth line of the second case shows. A
    // lone carriage return counts as no text, and "nan" is not accepted as a number.
    const std::vector<Case> cases = {
        {"wait 3", "line 1: bad duration"},
        {"# c\n\nwait 1f\nkey press Banana", "line 4: unknown key"},
        {"jump 1 2", "line 1: unknown command"},
        {"touch down x 1 2", "line 1: bad finger id"},
        {"touch down 0 1", "line 1: expected 5 words"},
        {"drag 0 0 at 100 100 over 1s", "line 1: expected \"to\""},
        {"drag 0 0 to 100 100 over 1s finger", "line 1: expected 10 words"},
        {"drag 0 0 100 100 over 1s", "line 1: wrong number of words"},
        {"click 1 2 sideways", "line 1: unknown mouse button"},
        {"pinch 1 2 from 3 to nan over 1s", "line 1: bad number"},
        {"key hold W -1s", "line 1: bad duration"},
        {"screen 0 100", "line 1: screen size must be positive"},
        {"tap", "line 1: tap needs"},
        {"key", "line 1: key needs"},
        {"type", "line 1: type needs"},
        {"type \r", "line 1: type needs"},
        {"wait for", "line 1: wait for needs a text"},
        {"wait for x up to 3", "line 1: bad duration"},
        {"wait for x times 0 up to 3s", "line 1: times must be a whole number"},
        {"wait for x times 1.5", "line 1: times must be a whole number"},
        {"wait for x times two up to 3s", "line 1: bad number"},
    };
    for (const Case& c : cases) {
        InputScript script;
        EXPECT_FALSE(script.parse(c.text)) << c.text;
        ASSERT_FALSE(script.errors().empty()) << c.text;
        EXPECT_EQ(script.errors()[0].rfind(c.expected, 0), 0u) << c.text << " -> " << script.errors()[0];
        // A refused script has nothing left to run: it reports itself finished, and an update must
        // leave the queue empty.
        EXPECT_TRUE(script.finished());
        InputQueue queue;
        script.update(frameTime, queue);
        EXPECT_TRUE(queue.empty());
    }
}

TEST(InputScriptParse, EveryBadLineIsListedAndAMissingFileIsAnError) {
    Log::setConsoleEnabled(false);
    InputScript script;
    // Parsing goes on after a bad line, so both mistakes are listed in one pass, with the good
    // line between them counted.
    EXPECT_FALSE(script.parse("wait 1f\nfoo\nwait 2f\nbar\r\n"));
    EXPECT_EQ(script.errors().size(), 2u);
    EXPECT_EQ(script.errors()[1].rfind("line 4:", 0), 0u);
    EXPECT_FALSE(script.loadFile("/nonexistent/dir/script.txt"));
    EXPECT_FALSE(script.errors().empty());
    // The same object is used again after its failures: a good text must parse, with Windows line
    // ends and a key name in lower case.
    EXPECT_TRUE(script.parse("wait 1f\r\nkey press esc\r\n"));
}

}  // namespace
}  // namespace zup

namespace zup {

TEST(InputTouch, TouchesAndDragsCanStartOnAUiObject) {
    LogCapture log;
    // Object names with spaces appear both at the end of a line and in the middle of one. "by"
    // gives an offset from the object's point, so the drag must end at (100 + 40, 200 - 10).
    ScriptRun run("touch down 1 Canvas/Mobile Input Buttons RDL Pro/Accelerate\nwait 2f\ntouch up 1\n"
                  "drag Canvas/Slider/Handle by 40 -10 over 2f\ntouch down 0 Canvas/Missing\n");
    run.script.setUiLocator([](std::string_view path) -> std::optional<Vector2> {
        if (path == "Canvas/Mobile Input Buttons RDL Pro/Accelerate") return Vector2{1187, 93};
        if (path == "Canvas/Slider/Handle") return Vector2{100, 200};
        return std::nullopt;
    });
    run.frame();
    ASSERT_EQ(run.input.touchCount(), 1);
    EXPECT_EQ(run.input.getTouch(0).fingerId, 1);
    EXPECT_TRUE(run.input.getTouch(0).position == Vector2(1187, 93));
    int held = 0;
    // The counter ends the loop if the finger never lifts, and the limit of 3 below then fails the
    // test.
    while (held < 6 && run.input.getTouch(0).phase != TouchPhase::Ended) {
        run.frame();
        ++held;
    }
    EXPECT_LE(held, 3);
    EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Ended);
    // Collects the points of the drag. They must lie on the straight line from (100, 200) along
    // (40, -10), tested with a cross product that is 0 on the line: halfway, at (120, 195), it is
    // 20 * -10 - (-5) * 40 = 0.
    std::vector<Vector2> drag;
    for (int i = 0; i < 8 && !run.script.finished(); ++i) {
        run.frame();
        if (run.input.touchCount() == 1) drag.push_back(run.input.getTouch(0).position);
    }
    ASSERT_GE(drag.size(), 3u);
    // On the line from the object's point, by the offset.
    for (const auto& p : drag) EXPECT_NEAR((p.x - 100) * -10 - (p.y - 200) * 40, 0, 1e-3) << p.x;
    EXPECT_TRUE(drag.back() == Vector2(140, 190));
    // A touch on an object that is not found is logged.
    EXPECT_TRUE(log.contains("Canvas/Missing"));
}

TEST(InputScriptParse, ObjectTouchAndDragLinesNeedTheirWords) {
    Log::setConsoleEnabled(false);
    // In turn: no position or object, one offset number missing, an offset that is not a number,
    // and no object before "by".
    const char* bad[] = {"touch down 0", "drag Canvas/A by 1 over 2f", "drag Canvas/A by x 1 over 2f",
                         "drag by 1 2 over 2f"};
    for (const char* line : bad) {
        InputScript script;
        EXPECT_FALSE(script.parse(line)) << line;
    }
    InputScript ok;
    // The words up to "by", or to the end of the line for a touch, form the path, so names with
    // spaces need no quotes.
    EXPECT_TRUE(ok.parse("touch down 2 Menu Utama/Btn Main\ndrag Menu Utama/Slider by 10 0 over 0.5s\n"));
}

}  // namespace zup
