/*
 * Drives coroutines and the clock frame by frame and checks at which frame each kind of wait ends.
 * Runner's routines append to its log after every wait, so the log's last entry shows how far a
 * routine has got. The tests start them through startRoutine, advance with frames(), then read the
 * log, the returned handles or the scheduler's running count. The later tests leave routines aside
 * and check how frame time, time scale and the fixed step decide the number of physics steps.
 */
#include "CoreFixture.h"

#include <stdexcept>

using namespace zup;
using namespace zup::test;
using Strings = std::vector<std::string>;

namespace {

class Runner : public Behaviour {
public:
    Strings log;
    // Read afresh by the waitUntil and waitWhile conditions, so a test opens or closes those waits
    // by changing it between frames.
    bool flag = false;

    Routine waits() {
        log.push_back("begin");
        co_await nextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await waitSeconds(0.1f);
        log.push_back("seconds");
        co_await waitUntil([this] { return flag; });
        log.push_back("until");
        co_await waitWhile([this] { return flag; });
        log.push_back("while");
        co_await endOfFrame();
        log.push_back("end of frame");
        co_await nextPhysicsStep();
        log.push_back("physics");
        // The child starts within the same resume, with no frame in between, and this routine
        // continues only once the child has finished.
        co_await child();
        log.push_back("after child");
    }

    Routine child() {
        log.push_back("child begin");
        co_await nextFrame();
        log.push_back("child end");
    }

    Routine realtime(float seconds) {
        co_await waitRealtime(seconds);
        log.push_back("real");
    }

    Routine scaled(float seconds) {
        co_await waitSeconds(seconds);
        log.push_back("scaled");
    }

    Routine forever() {
        while (true) {
            co_await nextFrame();
            log.push_back("tick");
        }
    }

    Routine failing() {
        // Suspending first makes the throw happen while the frame loop is resuming the routine,
        // not inside startRoutine.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }

    Routine waitOther(RoutineHandle other) {
        co_await other;
        log.push_back("other done");
    }

    Routine stopsItself() {
        log.push_back("one");
        // Stops the routine that is running this very line. Execution goes on to the next
        // suspension and is never resumed after it, so "never" stays out of the log.
        stopAllRoutines();
        co_await nextFrame();
        log.push_back("never");
    }
};

}  // namespace

TEST_F(CoreTest, EveryWaitResumesAtItsPoint) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startRoutine(r->waits());
    EXPECT_EQ(r->log, (Strings{"begin"}));  // runs to its first wait at once
    frames(1);
    EXPECT_EQ(r->log.back(), "frame 1");
    // The wait began in frame 1, and these four frames of 0.02 s bring it to 0.08 s of the 0.1 s
    // asked for. The fifth reaches 0.1 s.
    frames(4);  // 0.08 s
    EXPECT_EQ(r->log.back(), "frame 1");
    frames(1);  // 0.1 s reached
    EXPECT_EQ(r->log.back(), "seconds");
    frames(3);
    EXPECT_EQ(r->log.back(), "seconds");
    r->flag = true;
    frames(1);
    EXPECT_EQ(r->log.back(), "until");
    // waitWhile began in the frame that logged "until". The flag is still true, so another frame
    // changes nothing.
    frames(1);
    EXPECT_EQ(r->log.back(), "until");
    r->flag = false;
    frames(1);
    // While ends after the updates; end of frame comes the same frame.
    EXPECT_EQ(r->log.back(), "end of frame");
    // One frame logs "physics" and "child begin" together, because awaiting the child runs it at
    // once up to its own nextFrame.
    frames(1);
    EXPECT_EQ(r->log[r->log.size() - 2], "physics");
    EXPECT_EQ(r->log.back(), "child begin");
    // "child end" and "after child" both fall in this frame: the parent resumes as soon as the
    // child ends.
    frames(1);
    EXPECT_EQ(r->log.back(), "after child");
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(CoreTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    // Makes the real-time clock advance with the frames the test runs, so the result does not
    // depend on how long the test takes.
    FrameLoop::setRealClockFollowsFrames(true);
    auto* r = GameObject::create("r")->addComponent<Runner>();
    Time::setTimeScale(0.0f);
    r->startRoutine(r->scaled(0.1f));
    r->startRoutine(r->realtime(0.1f));
    // Ten frames add 0.2 s of unscaled time, enough for the real wait of 0.1 s. Scaled time stays
    // at 0, so the other wait makes no progress.
    frames(10, 0.02f);
    EXPECT_EQ(r->log, (Strings{"real"}));
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
    Time::setTimeScale(1.0f);
    // 6 x 0.02 = 0.12 s, just past the full 0.1 s that the scaled wait still has to run.
    frames(6, 0.02f);
    EXPECT_EQ(r->log, (Strings{"real", "scaled"}));
}

TEST_F(CoreTest, RoutinesStopWithTheirObjectButNotWhenDisabled) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startRoutine(r->forever());
    frames(2);
    EXPECT_EQ(r->log.size(), 2u);
    r->setEnabled(false);  // the engine keeps routines of disabled behaviours
    frames(1);
    EXPECT_EQ(r->log.size(), 3u);
    // Unlike disabling the behaviour, deactivating the object ends its routines for good: the
    // running count drops to 0 rather than the routine being paused.
    r->gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(r->log.size(), 3u);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
    r->gameObject().setActive(true);
    r->setEnabled(true);
    EXPECT_FALSE(r->gameObject().activeInHierarchy() == false);
    auto h = r->startRoutine(r->forever());
    EXPECT_TRUE(h.isRunning());
    // r must not be used after the frames below. The handle outlives the object and then reads as
    // not running.
    destroy(&r->gameObject());
    frames(2);
    EXPECT_FALSE(h.isRunning());
}

TEST_F(CoreTest, StoppingAndWaitingForRoutines) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    auto ticking = r->startRoutine(r->forever());
    auto waiter = r->startRoutine(r->waitOther(ticking));
    frames(2);
    // A stopped routine counts as finished for those awaiting it. The waiter resumes during the
    // next frame and is not left hanging.
    r->stopRoutine(ticking);
    EXPECT_FALSE(ticking.isRunning());
    frames(1);
    EXPECT_EQ(r->log.back(), "other done");
    EXPECT_FALSE(waiter.isRunning());

    r->log.clear();
    r->startRoutine(r->stopsItself());
    frames(2);
    EXPECT_EQ(r->log, (Strings{"one"}));
}

TEST_F(CoreTest, AnErrorEndsOnlyThatRoutine) {
    // Created before the routines start, so that it sees what is logged while the frames run.
    LogCapture capture;
    auto* r = GameObject::create("r")->addComponent<Runner>();
    auto bad = r->startRoutine(r->failing());
    auto good = r->startRoutine(r->forever());
    frames(2);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(good.isRunning());
    EXPECT_TRUE(capture.contains("boom"));
}

TEST_F(CoreTest, InactiveObjectCannotStartRoutines) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->gameObject().setActive(false);
    // The handle that comes back converts to false, which is how a caller learns that nothing was
    // started.
    EXPECT_FALSE(r->startRoutine(r->forever()));
}

TEST_F(CoreTest, CaptureFramerateFixesTheStep) {
    // The step becomes 1/30 s whatever frame time is passed in, so 30 frames make 1 s instead of
    // 15 s.
    Time::setCaptureFramerate(30);
    frames(30, 0.5f);  // wall-clock frame time is ignored
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
}

TEST_F(CoreTest, PhysicsStepsFollowScaledTimeWithinBounds) {
    struct Counter : Behaviour {
        int steps = 0;
        float seenDelta = 0;
        void fixedUpdate() override {
            ++steps;
            // Inside fixedUpdate deltaTime reads the fixed step, 0.02 here, and not the frame's
            // 0.1.
            seenDelta = Time::deltaTime();
        }
    };
    auto* c = GameObject::create("c")->addComponent<Counter>();
    frames(1, 0.1f);  // 5 steps of 0.02
    EXPECT_EQ(c->steps, 5);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    Time::setTimeScale(0.35f);
    // Scaling the fixed step together with the time scale keeps the number of steps per frame the
    // same in slow motion.
    Time::setFixedDeltaTime(0.02f * 0.35f);
    frames(1, 0.1f);  // 0.035 scaled seconds: 5 steps of 0.007
    EXPECT_EQ(c->steps, 10);
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);
    // A slow frame runs every step its time holds, up to the maximum frame time (1/3 s).
    for (const auto& [dt, wanted] : {std::pair{0.2f, 10}, std::pair{0.3f, 15}, std::pair{1.0f, 16}}) {
        const int before = c->steps;
        frames(1, dt);
        EXPECT_EQ(c->steps - before, wanted) << dt;
    }
    // Physics time trails frame time by the part of a step not yet run, which is less than one
    // step.
    EXPECT_NEAR(Time::fixedTime(), Time::time(), 0.02f);
    FrameLoop::setMaxPhysicsStepsPerFrame(3);
    const int before = c->steps;
    frames(1, 0.3f);  // 15 wanted, 3 allowed, backlog dropped
    EXPECT_EQ(c->steps - before, 3);
    // One more step for 0.02 s, making 4 in total. Had the 12 steps over the limit been kept, this
    // frame would have run 3 again and the total would be 6.
    frames(1, 0.02f);
    EXPECT_EQ(c->steps - before, 4);
}
