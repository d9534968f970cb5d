/*
 * Drives TweenEngine by hand: a test starts tweens, calls update with a scaled and an unscaled
 * time step, and compares the properties with values worked out from the elapsed time. No clock is
 * read, so the results are repeatable. Tweens read and write the test's local variables through
 * getters and setters, and these must stay in place while a tween can still run. The later tests
 * cover killing, callbacks that change the engine during an update, and sequences, which take over
 * child tweens and play them on one timeline.
 */
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zup {
namespace {

// A float property with a tween key, as UI code would hand out.
struct Prop {
    float value = 0;
    // Both accessors capture this, so a Prop must not be moved or destroyed while a tween can
    // still call them.
    std::function<float()> get() {
        return [this] { return value; };
    }
    std::function<void(float)> set() {
        return [this](float v) { value = v; };
    }
};

// The address of the Prop is the key that kill and isTweening look up. Linear replaces the default
// OutQuad, so the expected values are plain fractions of the duration. Callers may drop the
// returned pointer, as the engine keeps the tween running.
std::shared_ptr<Tween> linearTo(TweenEngine& e, Prop& p, float end, float duration) {
    auto t = e.toFloat(&p, p.get(), p.set(), end, duration);
    t->setEase(Ease::Linear);
    return t;
}

TEST(TweenEase, ValuesAtGivenTimesFollowTheStandardCurves) {
    // Expected values from the usual easing formulas written out separately in
    // python3 (math module), at t = 0.1, 0.3, 0.5, 0.7, 0.9.
    struct Case {
        Ease ease;
        std::vector<float> values;
    };
    // Back and elastic curves leave the range 0 to 1, and the tween must follow them: OutBack at
    // 0.5 puts the property at 10 + 10 * 1.087697, about 20.877, past its end of 20.
    const std::vector<Case> cases = {
        {Ease::Linear, {0.100000f, 0.300000f, 0.500000f, 0.700000f, 0.900000f}},
        {Ease::InQuad, {0.010000f, 0.090000f, 0.250000f, 0.490000f, 0.810000f}},
        {Ease::OutQuad, {0.190000f, 0.510000f, 0.750000f, 0.910000f, 0.990000f}},
        {Ease::InOutQuad, {0.020000f, 0.180000f, 0.500000f, 0.820000f, 0.980000f}},
        {Ease::InCubic, {0.001000f, 0.027000f, 0.125000f, 0.343000f, 0.729000f}},
        {Ease::OutCubic, {0.271000f, 0.657000f, 0.875000f, 0.973000f, 0.999000f}},
        {Ease::InOutCubic, {0.004000f, 0.108000f, 0.500000f, 0.892000f, 0.996000f}},
        {Ease::InQuart, {0.000100f, 0.008100f, 0.062500f, 0.240100f, 0.656100f}},
        {Ease::OutQuart, {0.343900f, 0.759900f, 0.937500f, 0.991900f, 0.999900f}},
        {Ease::InOutQuart, {0.000800f, 0.064800f, 0.500000f, 0.935200f, 0.999200f}},
        {Ease::InSine, {0.012312f, 0.108993f, 0.292893f, 0.546010f, 0.843566f}},
        {Ease::OutSine, {0.156434f, 0.453990f, 0.707107f, 0.891007f, 0.987688f}},
        {Ease::InOutSine, {0.024472f, 0.206107f, 0.500000f, 0.793893f, 0.975528f}},
        {Ease::InExpo, {0.001953f, 0.007812f, 0.031250f, 0.125000f, 0.500000f}},
        {Ease::OutExpo, {0.500000f, 0.875000f, 0.968750f, 0.992188f, 0.998047f}},
        {Ease::InOutExpo, {0.001953f, 0.031250f, 0.500000f, 0.968750f, 0.998047f}},
        {Ease::InBack, {-0.014314f, -0.080200f, -0.087698f, 0.092868f, 0.591172f}},
        {Ease::OutBack, {0.408828f, 0.907132f, 1.087697f, 1.080200f, 1.014314f}},
        {Ease::InOutBack, {-0.037519f, -0.078833f, 0.500000f, 1.078833f, 1.037519f}},
        {Ease::InElastic, {0.001953f, -0.003906f, -0.015625f, 0.125000f, -0.250000f}},
        {Ease::OutElastic, {1.250000f, 0.875000f, 1.015625f, 1.003906f, 0.998047f}},
        {Ease::InOutElastic, {0.000339f, 0.023939f, 0.500000f, 0.976061f, 0.999661f}},
        {Ease::InBounce, {0.011875f, 0.069375f, 0.234375f, 0.319375f, 0.924375f}},
        {Ease::OutBounce, {0.075625f, 0.680625f, 0.765625f, 0.930625f, 0.988125f}},
        {Ease::InOutBounce, {0.030000f, 0.045000f, 0.500000f, 0.955000f, 0.970000f}},
    };
    // The differences between the sample times 0.1, 0.3, 0.5, 0.7 and 0.9. They are doubled in the
    // update because the tween lasts two seconds.
    const std::vector<float> steps = {0.1f, 0.2f, 0.2f, 0.2f, 0.2f};
    for (const Case& c : cases) {
        TweenEngine engine;
        Prop p{10};
        engine.toFloat(&p, p.get(), p.set(), 20, 2.0f)->setEase(c.ease);
        for (size_t i = 0; i < steps.size(); ++i) {
            engine.update(steps[i] * 2, 0);
            EXPECT_NEAR(p.value, 10 + 10 * c.values[i], 2e-4f) << int(c.ease) << " at " << i;
        }
        // The steps so far add up to 1.8 s, and this one brings the total to 2. The exact
        // comparison demands the end value itself, free of the curve's rounding.
        engine.update(0.2f, 0);
        EXPECT_EQ(p.value, 20.0f) << int(c.ease);
        EXPECT_EQ(engine.activeCount(), 0);
    }
}

TEST(TweenEase, OvershootAndElasticSettingsChangeTheCurve) {
    // python3: s = 3 -> 1 + 4 (t-1)^3 + 3 (t-1)^2 at t = 0.5 = 1.25;
    // amplitude 2, period 0.5: s = 0.5 / (2 pi) asin(1/2); 2 * 2^-5 * sin((0.5 - s) 2 pi / 0.5) + 1 = 0.96875.
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 0.5f, 3.0f), 1.25f, 1e-5f);
    // The third argument is the overshoot for the back curves but the amplitude for the elastic
    // ones; the fourth is the period.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.5f, 2.0f, 0.5f), 0.96875f, 1e-5f);
    // Times outside 0 to 1 are clamped. Unclamped, InQuad at 2 would give 4.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InQuad, 2.0f), 1.0f);
}

TEST(TweenTiming, DelayStartValueAndDefaultEase) {
    TweenEngine engine;
    Prop p{0};
    bool done = false;
    auto t = engine.toFloat(&p, p.get(), p.set(), 1, 1.0f);
    // The start value must be read when the delay ends, not when the tween is made, or the change
    // below would be lost.
    t->setDelay(0.5f).onComplete([&] { done = true; });
    engine.update(0.25f, 0);
    p.value = 0.5f;  // changed during the delay: the tween starts from here
    // The total is now 0.75 s: 0.5 s uses up the delay and the remaining 0.25 s already moves the
    // tween within the same update.
    engine.update(0.5f, 0);
    EXPECT_NEAR(p.value, 0.5f + 0.5f * 0.4375f, 1e-5f);  // OutQuad(0.25) = 0.4375
    EXPECT_FALSE(done);
    engine.update(0.75f, 0);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t->isActive());

    Prop q{3};
    // A duration of zero must not lead to a division by it; one update takes the property straight
    // to its end.
    engine.toFloat(&q, q.get(), q.set(), 7, 0.0f);
    engine.update(0.016f, 0);
    EXPECT_FLOAT_EQ(q.value, 7.0f);
}

TEST(TweenTiming, ScaledTweensStopWithTheGameAndUnscaledOnesDoNot) {
    TweenEngine engine;
    Prop scaled, unscaled;
    linearTo(engine, scaled, 1, 1.0f);
    linearTo(engine, unscaled, 1, 1.0f)->setTimeMode(TweenTime::Unscaled);
    // The first argument is game time and the second is real time. A zero game step stands for a
    // paused game, in which only the unscaled tween moves.
    engine.update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    engine.update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
}

TEST(TweenLoops, RestartYoyoAndEndless) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;  // after 0.25, 1.25, 1.75, 2.5 s
        int completions;
    };
    // At 1.25 s the second pass is a quarter done, which is 0.25 for Restart and 0.75 for Yoyo,
    // where that pass runs backwards. Two Yoyo passes therefore end on the start value. A negative
    // count, -5 as well as -1, loops without end.
    const std::vector<Case> cases = {
        {2, LoopType::Restart, {0.25f, 0.25f, 0.75f, 1.0f}, 1},
        {2, LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 0.0f}, 1},
        {3, LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 0.5f}, 0},
        {-1, LoopType::Restart, {0.25f, 0.25f, 0.75f, 0.5f}, 0},
        {-5, LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 0.5f}, 0},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        Prop p;
        int completions = 0;
        linearTo(engine, p, 1, 1.0f)->setLoops(c.loops, c.type).onComplete([&] { ++completions; });
        // The 1.0 s step crosses the end of a pass, and the time left over must carry into the
        // next one.
        const std::vector<float> steps = {0.25f, 1.0f, 0.5f, 0.75f};
        for (size_t i = 0; i < steps.size(); ++i) {
            engine.update(steps[i], 0);
            EXPECT_NEAR(p.value, c.values[i], 1e-5f) << c.loops << " step " << i;
        }
        // Completion is reported once for the whole tween, not once per pass.
        EXPECT_EQ(completions, c.completions) << c.loops;
        EXPECT_EQ(engine.activeCount(), c.completions ? 0 : 1) << c.loops;
    }
}

TEST(TweenValues, VectorsAndColoursMoveEveryComponent) {
    TweenEngine engine;
    Vector2 v2{0, 10};
    Vector3 v3{1, 1, 1};
    Color c{0, 0, 0, 0};
    engine.toVector2(&v2, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, {10, 0}, 1)->setEase(Ease::Linear);
    engine.toVector3(&v3, [&] { return v3; }, [&](Vector3 v) { v3 = v; }, {3, -1, 5}, 1)->setEase(Ease::Linear);
    engine.toColor(&c, [&] { return c; }, [&](Color v) { c = v; }, {1, 0.5f, 0.25f, 1}, 1)->setEase(Ease::Linear);
    engine.update(0.5f, 0);
    // Halfway between these whole numbers the results are exact in binary, so no tolerance is
    // needed.
    EXPECT_TRUE(v2.exactlyEquals({5, 5}));
    EXPECT_TRUE(v3.exactlyEquals({2, 0, 3}));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.b, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    Log::setConsoleEnabled(false);
    // With a null target and an empty getter the call returns a null pointer, so a caller unsure
    // of its arguments must test the result before chaining settings on it.
    EXPECT_FALSE(engine.toFloat(nullptr, nullptr, [](float) {}, 1, 1));
}

TEST(TweenPunch, SwingsAroundTheStartAndSettlesOnIt) {
    // offset = punch * sin(pi * vibrato * t) * (1 - t); vibrato 10: t = 0.05 gives
    // +0.95 punch, t = 0.15 gives -0.85 punch (scaled by elasticity).
    struct Case {
        float elasticity;
        float at005, at015;
    };
    // With a punch of 0.3 the first peak is 1 + 0.3 * 0.95 = 1.285 whatever the elasticity. The
    // swing back is 1 - 0.3 * 0.85 * elasticity: 0.745, 0.8725 or 1.0. Elasticity thus scales only
    // the swing to the opposite side.
    for (const Case& c : std::vector<Case>{{1, 1.285f, 0.745f}, {0.5f, 1.285f, 0.8725f}, {0, 1.285f, 1.0f}}) {
        TweenEngine engine;
        Vector3 scale{1, 1, 1};
        bool done = false;
        engine.punch(&scale, [&] { return scale; }, [&](Vector3 v) { scale = v; }, {0.3f, 0.3f, 0}, 1.0f, 10, c.elasticity)
            ->onComplete([&] { done = true; });
        engine.update(0.05f, 0);
        EXPECT_NEAR(scale.x, c.at005, 1e-4f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        engine.update(0.10f, 0);
        EXPECT_NEAR(scale.y, c.at015, 1e-4f);
        engine.update(1.0f, 0);
        // The end must be the start value exactly; a small remainder would add up over repeated
        // punches.
        EXPECT_TRUE(scale.exactlyEquals({1, 1, 1}));
        EXPECT_TRUE(done);
    }
}

TEST(TweenPunch, RotationPunchTurnsAndComesBack) {
    TweenEngine engine;
    Quaternion r = Quaternion::euler(0, 90, 0);
    // Kept as a copy, since the tween changes r and both checks measure the angle from the
    // original rotation.
    const Quaternion start = r;
    engine.punchRotation(&r, [&] { return r; }, [&](Quaternion q) { r = q; }, {0, 0, 20}, 1.0f);
    engine.update(0.05f, 0);
    // No vibrato is passed, so this also pins its default: with 10 swings the first peak falls at
    // 0.05 s.
    EXPECT_NEAR(Quaternion::angle(start, r), 19.0f, 0.01f);  // 20 * 0.95
    engine.update(1.0f, 0);
    EXPECT_NEAR(Quaternion::angle(start, r), 0.0f, 0.01f);
}

TEST(TweenKill, ByTargetWithOrWithoutCompleting) {
    for (KillMode mode : {KillMode::Leave, KillMode::Complete}) {
        TweenEngine engine;
        Prop a, a2, b;
        int aDone = 0, bDone = 0;
        linearTo(engine, a, 1, 1)->onComplete([&] { ++aDone; });
        // A second tween under the same key, on another property.
        engine.toFloat(&a, a2.get(), a2.set(), 1, 1)->setLoops(-1).onComplete([&] { ++aDone; });
        linearTo(engine, b, 1, 1)->onComplete([&] { ++bDone; });
        engine.update(0.25f, 0);
        // The count covers both tweens under the key, although they move different properties.
        // Completing must also finish the endless one, which would never complete by itself.
        EXPECT_EQ(engine.kill(&a, mode), 2);
        EXPECT_FALSE(engine.isTweening(&a));
        EXPECT_TRUE(engine.isTweening(&b));
        const bool complete = mode == KillMode::Complete;
        EXPECT_FLOAT_EQ(a.value, complete ? 1.0f : 0.25f);
        EXPECT_EQ(aDone, complete ? 2 : 0);
        // Killed tweens must not write again, while b under its own key moves on to 0.5.
        engine.update(0.25f, 0);
        EXPECT_FLOAT_EQ(a.value, complete ? 1.0f : 0.25f);
        EXPECT_FLOAT_EQ(b.value, 0.5f);
        EXPECT_EQ(engine.kill(&a, mode), 0);
        EXPECT_EQ(engine.killAll(mode), 1);
        EXPECT_EQ(bDone, complete ? 1 : 0);
        EXPECT_EQ(engine.activeCount(), 0);
    }
}

// Callbacks run while the engine is walking its tweens, so removing, completing or adding one
// there must neither upset that walk nor report a completion twice.
TEST(TweenKill, CallbacksMayKillAndAddTweensSafely) {
    TweenEngine engine;
    Prop a, b, c, d;
    std::vector<std::string> events;
    // a kills itself from its first update; b, on completing, starts c and completes everything.
    auto ta = linearTo(engine, a, 1, 1);
    // The value is written before the callback runs, so a stays at 0.5 after killing itself.
    ta->onUpdate([&] {
        events.push_back("a");
        ta->kill();
    });
    linearTo(engine, b, 1, 0.5f)->onComplete([&] {
        events.push_back("b done");
        linearTo(engine, c, 1, 1)->onComplete([&] { events.push_back("c done"); });
        // This runs inside b's own completion. It must reach d and the new c but not complete b
        // again.
        engine.killAll(KillMode::Complete);
    });
    auto td = linearTo(engine, d, 1, 1);
    td->onUpdate([&] { td->complete(); });
    td->onComplete([&] {
        events.push_back("d done");
        // Completing a tween from its own completion callback must do nothing, or it would recurse
        // without end.
        td->complete();
    });
    engine.update(0.5f, 0);
    // killAll completes in list order: d was made before c.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b done", "d done", "c done"}));
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_FLOAT_EQ(d.value, 1.0f);
    // A further update must add no events, so none of the finished or killed tweens is left in the
    // engine.
    engine.update(0.5f, 0);
    EXPECT_EQ(engine.activeCount(), 0);
    EXPECT_EQ(events.size(), 4u);
}

TEST(TweenKill, TweenMadeInACallbackStartsOnTheNextUpdate) {
    TweenEngine engine;
    Prop a, b;
    linearTo(engine, a, 1, 0.5f)->onComplete([&] { linearTo(engine, b, 1, 1); });
    // Taking part in the same update would have moved b to 0.5. The new tween has to wait, so its
    // progress does not depend on where in the list it was added.
    engine.update(0.5f, 0);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    engine.update(0.25f, 0);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
}

TEST(TweenSequence, AppendJoinIntervalsAndCallbacksPlayInOrder) {
    TweenEngine engine;
    Prop x, y;
    std::vector<std::string> events;
    auto seq = engine.sequence(&x);
    // The timeline is x to 1 from 0 to 0.5 s, y to 4 from 0 to 1.0 s, x to 3 from 1.0 to 1.5 s,
    // then a pause until 2.0 s. A joined tween starts together with the one appended before it.
    seq->append(linearTo(engine, x, 1, 0.5f))
        .join(linearTo(engine, y, 4, 1.0f))
        .append(linearTo(engine, x, 3, 0.5f))  // after the longer joined tween: starts at 1.0
        .appendInterval(0.5f)
        .appendCallback([&] { events.push_back("end callback"); })
        .insertCallback(0.25f, [&] { events.push_back("at 0.25"); });
    seq->onComplete([&] { events.push_back("complete"); });
    EXPECT_EQ(engine.activeCount(), 1);  // the children belong to the sequence
    EXPECT_FLOAT_EQ(seq->duration(), 2.0f);
    struct Step {
        float dt, x, y;
        size_t events;
    };
    // At 1.25 s the second x tween is halfway from 1 to 3, so x is 2: it starts from where the
    // first one ended. The last step fires two events, the callback at 2.0 s and then the
    // completion.
    const std::vector<Step> steps = {
        {0.25f, 0.5f, 1.0f, 1}, {0.5f, 1.0f, 3.0f, 1}, {0.5f, 2.0f, 4.0f, 1}, {0.5f, 3.0f, 4.0f, 1}, {0.25f, 3.0f, 4.0f, 3},
    };
    for (const Step& s : steps) {
        engine.update(s.dt, 0);
        EXPECT_NEAR(x.value, s.x, 1e-5f);
        EXPECT_NEAR(y.value, s.y, 1e-5f);
        EXPECT_EQ(events.size(), s.events);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.25", "end callback", "complete"}));
    EXPECT_EQ(engine.activeCount(), 0);
}

TEST(TweenSequence, InsertPrependAndOneBigStepKeepStartValuesInOrder) {
    TweenEngine engine;
    Prop x;
    int calls = 0;
    auto seq = engine.sequence();
    // Inserted first although it plays second: the position in time decides the order, not the
    // order of the calls.
    seq->insert(1.0f, linearTo(engine, x, 5, 1.0f));
    seq->insert(0.0f, linearTo(engine, x, 1, 1.0f));
    // The interval moves both tweens back by 0.5 s, so the sequence ends at 2.5 s. The callback is
    // inserted after that shift and stays at time 0, so the first update fires it.
    seq->prependInterval(0.5f).insertCallback(0.0f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(seq->duration(), 2.5f);
    engine.update(0.4f, 0);
    EXPECT_FLOAT_EQ(x.value, 0.0f);
    EXPECT_EQ(calls, 1);
    engine.update(5.0f, 0);  // straight past both: the later tween starts from 1, ends at 5
    EXPECT_FLOAT_EQ(x.value, 5.0f);
    EXPECT_EQ(calls, 1);
}

TEST(TweenSequence, LoopsReplayChildrenAndCallbacks) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after each 0.4 s step
        int callbacks;
    };
    // One pass takes a second and moves x from 0 to 2. At 1.2 s Restart is 0.2 s into its second
    // pass, giving 0.4, and Yoyo is back at 0.8 s, giving 1.6. For Restart the children must reuse
    // their first start values, since x stands at 2 when the second pass begins.
    const std::vector<Case> cases = {
        {LoopType::Restart, {0.8f, 1.6f, 0.4f, 1.2f, 2.0f}, 2},
        {LoopType::Yoyo, {0.8f, 1.6f, 1.6f, 0.8f, 0.0f}, 2},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        Prop x;
        int callbacks = 0;
        auto seq = engine.sequence();
        seq->append(linearTo(engine, x, 1, 0.5f)).append(linearTo(engine, x, 2, 0.5f));
        seq->insertCallback(0.75f, [&] { ++callbacks; });
        seq->setLoops(2, c.type);
        for (size_t i = 0; i < c.values.size(); ++i) {
            engine.update(0.4f, 0);
            EXPECT_NEAR(x.value, c.values[i], 1e-4f) << int(c.type) << " step " << i;
        }
        // The callback at 0.75 s fires once in each pass, including the Yoyo pass that runs
        // backwards.
        EXPECT_EQ(callbacks, c.callbacks) << int(c.type);
        EXPECT_EQ(engine.activeCount(), 0);
    }
}

TEST(TweenSequence, KillingASequenceCompletesItsChildrenOrLeavesThem) {
    for (KillMode mode : {KillMode::Leave, KillMode::Complete}) {
        TweenEngine engine;
        Prop x, y;
        int childDone = 0, callbackRuns = 0;
        auto seq = engine.sequence(&x);
        seq->append(linearTo(engine, x, 1, 1.0f)).append(linearTo(engine, y, 1, 1.0f));
        seq->appendCallback([&] { ++callbackRuns; });
        seq->onUpdate([&] { ++childDone; });
        engine.update(0.5f, 0);
        // The key belongs to the sequence, and its children go with it. Complete also finishes the
        // y tween, whose turn had not come, and runs the callback still ahead; Leave drops both.
        engine.kill(&x, mode);
        const bool complete = mode == KillMode::Complete;
        EXPECT_FLOAT_EQ(x.value, complete ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(y.value, complete ? 1.0f : 0.0f);
        EXPECT_EQ(callbackRuns, complete ? 1 : 0);
        engine.update(5.0f, 0);
        EXPECT_FLOAT_EQ(y.value, complete ? 1.0f : 0.0f);
    }
}

TEST(TweenSequence, BadBuildingIsRefusedWithoutHarm) {
    Log::setConsoleEnabled(false);
    LogCapture log;
    TweenEngine engine;
    Prop x;
    auto running = linearTo(engine, x, 1, 1.0f);
    // This update starts the tween, and a tween that is already running can no longer be put into
    // a sequence.
    engine.update(0.1f, 0);
    auto seq = engine.sequence();
    // Both calls are refused with a warning, yet the chain goes on because append still returns
    // the sequence.
    seq->append(running).append(nullptr);
    auto child = linearTo(engine, x, 1, 1.0f);
    seq->append(child);
    engine.sequence()->append(child);  // already in the first sequence
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);
    // From this update on the sequence is playing and its timeline is fixed, so the next two
    // additions are refused and the duration stays 1.0.
    engine.update(0.1f, 0);
    seq->append(linearTo(engine, x, 2, 1.0f)).appendInterval(1.0f);
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);
    // One warning for each refusal: the running tween, the null pointer, the child that already
    // has a sequence, and the tween and the interval added after the start.
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
}

}  // namespace
}  // namespace zup
