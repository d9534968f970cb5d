/*
 * Steps an Animator by hand with chosen time steps and compares the resulting bone positions,
 * states and parameters with worked values. Most poses are read from the arm's x, where constant
 * clips turn a blend weight directly into a number. A controller is given to the Animator first,
 * then parameters or cross-fades are set, and evaluate advances the clock and writes the pose;
 * evaluate(0) poses without moving time. Later tests replace the controller with a mixer, let
 * FrameLoop do the stepping, or use the full figure and controller from the content folder.
 */
#include <cmath>

#include "AnimFixture.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/anim/ClipMixer.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/scene/Camera.h"

using namespace zup;
using namespace zup::test;

namespace {

// Two states A (Arm x = 0) and B (Arm x = 1) on the base layer.
std::shared_ptr<AnimatorController> twoStates(float length = 1) {
    // A is added first and is the state the tests start in. With A at 0 and B at 1, the arm's x
    // reads directly as the weight of B.
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "A", AnimTest::armClip("clipA", 0, 0, length));
    c->addState(0, "B", AnimTest::armClip("clipB", 1, 1, length));
    return c;
}

// Counts method calls sent to its object.
class MessageCounter : public Behaviour {
public:
    // Returns false for other method names and records nothing, so the list holds only the
    // arguments of "Langkah", in the order they arrived.
    bool receiveMessage(const std::string& method, const std::string& argument) override {
        if (method != "Langkah") return false;
        calls.push_back(argument);
        return true;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(AnimTest, CrossFadeBlendsOverFixedTimeThenSettles) {
    TinyRig r = tinyRig();
    r.animator->setRuntimeController(twoStates());
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 0, 1e-5f);
    r.animator->crossFadeInFixedTime("B", 0.5f);
    struct Step { float dt; float x; bool inTransition; };
    // Weight of B grows linearly with the time spent in the cross-fade.
    const Step steps[] = {{0.1f, 0.2f, true}, {0.15f, 0.5f, true}, {0.2f, 0.9f, true}, {0.05f, 1.0f, false}, {0.3f, 1.0f, false}};
    // The steps add up to 0.1, 0.25, 0.45 and 0.5 s of a 0.5 s fade, giving 0.2, 0.5, 0.9 and 1.
    // The step that reaches the full duration already ends the transition, and further time
    // changes nothing.
    for (const Step& s : steps) {
        r.animator->evaluate(s.dt);
        EXPECT_NEAR(r.arm->localPosition().x, s.x, 1e-4f);
        EXPECT_EQ(r.animator->isInTransition(0), s.inTransition);
    }
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("B"));

    // A normalised duration is a share of the current state's length (2 s here: 0.25 -> 0.5 s).
    r.animator->setRuntimeController(twoStates(2));
    r.animator->crossFade("B", 0.25f);
    r.animator->evaluate(0.25f);
    EXPECT_NEAR(r.arm->localPosition().x, 0.5f, 1e-4f);
    // Halfway through a fade the state being left is still the current one. The target is reported
    // as next and becomes current only when the fade ends.
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("A"));
    EXPECT_TRUE(r.animator->nextStateInfo(0).isName("B"));
}

TEST_F(AnimTest, InterruptedCrossFadeStartsFromTheBlendAsItStood) {
    TinyRig r = tinyRig();
    auto c = twoStates();
    c->addState(0, "C", armClip("clipC", 2, 2));
    r.animator->setRuntimeController(c);
    r.animator->crossFadeInFixedTime("B", 1.0f);
    r.animator->evaluate(0.5f);  // x = 0.5
    // The second fade starts from the mixed pose at 0.5, giving 0.5 + (2 - 0.5) x 0.5 = 1.25.
    // Starting from B alone would give 1.5 and from A alone 1.0, so the expected value tells the
    // three apart.
    r.animator->crossFadeInFixedTime("C", 1.0f);
    r.animator->evaluate(0.5f);  // halfway from 0.5 to 2
    EXPECT_NEAR(r.arm->localPosition().x, 1.25f, 1e-4f);
}

TEST_F(AnimTest, TriggersAreConsumedOnlyByTheTransitionThatTestsThem) {
    TinyRig r = tinyRig();
    auto c = twoStates();
    c->addParameter("Go", AnimatorParameterType::Trigger);
    c->addParameter("Unused", AnimatorParameterType::Trigger);
    AnimatorTransition t;
    t.destination = "B";
    // With no duration the switch completes inside the same evaluate, so B is already current when
    // the call returns.
    t.duration = 0;
    t.conditions.push_back({"Go", ConditionMode::If, 0});
    c->findState(0, "A")->transitions.push_back(t);
    r.animator->setRuntimeController(c);

    // Time alone must not fire the transition while its trigger is unset.
    r.animator->evaluate(0.1f);
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("A"));
    r.animator->setTrigger("Go");
    r.animator->setTrigger("Unused");
    // A trigger reads as a bool that stays true until a transition consumes it or resetTrigger
    // clears it.
    EXPECT_TRUE(r.animator->getBool("Go"));
    r.animator->evaluate(0.1f);
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("B"));
    EXPECT_FALSE(r.animator->getBool("Go"));
    EXPECT_TRUE(r.animator->getBool("Unused"));  // nothing tested it
    r.animator->resetTrigger("Unused");
    EXPECT_FALSE(r.animator->getBool("Unused"));
}

TEST_F(AnimTest, ConditionsOnFloatsIntsAndBools) {
    struct Case { ConditionMode mode; AnimatorParameterType type; float threshold; float value; bool fires; };
    // Greater is strict: 0.5 against a threshold of 0.5 does not fire. For bools the threshold
    // plays no part, and the value 1 stands for true.
    const Case cases[] = {
        {ConditionMode::Greater, AnimatorParameterType::Float, 0.5f, 0.6f, true},
        {ConditionMode::Greater, AnimatorParameterType::Float, 0.5f, 0.5f, false},
        {ConditionMode::Less, AnimatorParameterType::Float, 0.5f, 0.4f, true},
        {ConditionMode::Equals, AnimatorParameterType::Int, 2, 2, true},
        {ConditionMode::Equals, AnimatorParameterType::Int, 2, 3, false},
        {ConditionMode::NotEqual, AnimatorParameterType::Int, 2, 3, true},
        {ConditionMode::If, AnimatorParameterType::Bool, 0, 1, true},
        {ConditionMode::IfNot, AnimatorParameterType::Bool, 0, 1, false},
    };
    for (const Case& k : cases) {
        TinyRig r = tinyRig();
        auto c = twoStates();
        c->addParameter("P", k.type);
        AnimatorTransition t;
        t.destination = "B";
        t.duration = 0;
        t.conditions.push_back({"P", k.mode, k.threshold});
        c->findState(0, "A")->transitions.push_back(t);
        r.animator->setRuntimeController(c);
        // The value is kept as a float in the table and goes through the setter that matches the
        // parameter's declared type.
        if (k.type == AnimatorParameterType::Float) r.animator->setFloat("P", k.value);
        if (k.type == AnimatorParameterType::Int) r.animator->setInteger("P", static_cast<int>(k.value));
        if (k.type == AnimatorParameterType::Bool) r.animator->setBool("P", k.value != 0);
        r.animator->evaluate(0.1f);
        EXPECT_EQ(r.animator->currentStateInfo(0).isName("B"), k.fires) << static_cast<int>(k.mode) << " " << k.value;
        // Each case builds its own rig, so the old one is removed at once and does not pile up in
        // the scene.
        destroyImmediate(r.root);
    }
}

TEST_F(AnimTest, ExitTimeWaitsForTheNormalisedTimeEachLoop) {
    TinyRig r = tinyRig();
    auto c = twoStates(2);
    AnimatorTransition t;
    t.destination = "B";
    t.duration = 0;
    // There are no conditions, so the exit time alone decides when A is left. It is a share of the
    // 2 s clip: 0.75 means 1.5 s.
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    c->findState(0, "A")->transitions.push_back(t);
    r.animator->setRuntimeController(c);
    r.animator->evaluate(1.4f);  // normalised 0.7
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("A"));
    // This step goes from 1.4 s to 1.6 s and crosses the exit point at 1.5 s without landing on
    // it.
    r.animator->evaluate(0.2f);  // 0.8: passed
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("B"));
}

TEST_F(AnimTest, LayerWeightAndMaskScaleTheOverride) {
    TinyRig r = tinyRig();
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Base", armClip("base", 0, 0));
    c->addLayer("Upper", 0.25f);
    c->addState(1, "Over", armClip("over", 4, 4));
    r.animator->setRuntimeController(c);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 1.0f, 1e-4f);  // 0 + (4 - 0) x 0.25
    r.animator->setLayerWeight(1, 1);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 4.0f, 1e-4f);
    r.animator->setLayerWeight(1, 0);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 0.0f, 1e-4f);
    // The base layer always counts fully.
    r.animator->setLayerWeight(0, 0);
    EXPECT_FLOAT_EQ(r.animator->layerWeight(0), 1);

    // Fading the layer out to a state without a clip hands the arm back gradually.
    c->addState(1, "Empty", nullptr);
    // The controller is set again after the new state was added. The weight is then raised to 1,
    // because neither the layer's own 0.25 nor the 0 set above would give the numbers below.
    r.animator->setRuntimeController(c);
    r.animator->setLayerWeight(1, 1);
    r.animator->evaluate(0);
    // The arguments are the state, 1 s and layer 1. After 0.5 s half of the override is left, 4 x
    // 0.5 = 2, and after 1.1 s none of it.
    r.animator->crossFadeInFixedTime("Empty", 1, 1);
    r.animator->evaluate(0.5f);
    EXPECT_NEAR(r.arm->localPosition().x, 2.0f, 1e-4f);
    r.animator->evaluate(0.6f);
    EXPECT_NEAR(r.arm->localPosition().x, 0.0f, 1e-4f);

    // A mask without the arm keeps the layer off it.
    c->layers[1].mask.bones = {"Hips"};
    r.animator->setRuntimeController(c);
    r.animator->setLayerWeight(1, 1);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(r.animator->layerIndex("Upper"), 1);
    EXPECT_EQ(r.animator->layerName(1), "Upper");
}

TEST_F(AnimTest, NormalisedTimeCountsLoopsWhileNonLoopingClipsHoldTheirEnd) {
    TinyRig r = tinyRig();
    auto c = std::make_shared<AnimatorController>();
    // Both clips climb from 0 to 2 in 2 s, so x equals the seconds into the clip.
    c->addState(0, "Loop", armClip("loop", 0, 2, 2, true));
    c->addState(0, "Once", armClip("once", 0, 2, 2, false));
    r.animator->setRuntimeController(c);
    // 3 s of a 2 s clip is 1.5 in normalised time. The whole part counts finished loops and the
    // fraction gives the pose.
    r.animator->evaluate(3);
    AnimatorStateInfo info = r.animator->currentStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(r.arm->localPosition().x, 1.0f, 1e-4f);  // one second into the second loop

    r.animator->play("Once", 0, 0);
    r.animator->evaluate(3);
    // The clock runs on past 1 even though the pose no longer changes, so a caller can still tell
    // how long ago the clip ended.
    EXPECT_NEAR(r.animator->currentStateInfo(0).normalizedTime, 1.5f, 1e-5f);
    EXPECT_NEAR(r.arm->localPosition().x, 2.0f, 1e-4f);  // held at the end

    // Playing at a normalised time, and speed scaling the clock.
    r.animator->play("Loop", 0, 0.25f);
    r.animator->speed = 2;
    // Starting at 0.25 x 2 = 0.5 s, the step adds 0.25 x 2 = 0.5 s. That makes 1 s, or 0.5
    // normalised.
    r.animator->evaluate(0.25f);
    EXPECT_NEAR(r.animator->currentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(r.arm->localPosition().x, 1.0f, 1e-4f);
    // Play without a time keeps a state that is already playing where it is.
    r.animator->play("Loop");
    EXPECT_NEAR(r.animator->currentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimTest, StatesByNameAndHash) {
    // Hashes are CRC-32 of the name as a signed int (python3: zlib.crc32(b"Idle")
    // = 2081823275; zlib.crc32(b"Base Layer.Idle") = 1432961145; b"Speed" as signed: -823668238).
    EXPECT_EQ(Animator::stringToHash("Idle"), 2081823275);
    EXPECT_EQ(Animator::stringToHash("Base Layer.Idle"), 1432961145);
    // This CRC is 3471299058 unsigned, which is above the int range. Taking away 2^32 gives the
    // negative value.
    EXPECT_EQ(Animator::stringToHash("Speed"), -823668238);
    TinyRig r = tinyRig();
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Idle", armClip("idle", 0, 0));
    c->addState(0, "B", armClip("b", 1, 1));
    r.animator->setRuntimeController(c);
    EXPECT_TRUE(r.animator->hasState(0, Animator::stringToHash("Idle")));
    EXPECT_TRUE(r.animator->hasState(0, Animator::stringToHash("Base Layer.Idle")));
    EXPECT_FALSE(r.animator->hasState(0, Animator::stringToHash("Jalan")));
    // A layer that does not exist gives false instead of an error.
    EXPECT_FALSE(r.animator->hasState(3, Animator::stringToHash("Idle")));
    r.animator->play(Animator::stringToHash("B"), 0, 0);
    // A state answers to its short name and to the form with the layer's name in front, both here
    // and in hasState.
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("Base Layer.B"));

    LogCapture capture;
    // An unknown state is reported in the log and leaves the current one playing. The capture has
    // to exist before this call to see the message.
    r.animator->play("Jalan");
    EXPECT_TRUE(r.animator->currentStateInfo(0).isName("B"));
    EXPECT_TRUE(capture.contains("[Animator]"));
    // Setting an unknown parameter does not create it, so reading it back still gives 0.
    r.animator->setFloat("Missing", 1);
    EXPECT_FLOAT_EQ(r.animator->getFloat("Missing"), 0);
}

TEST_F(AnimTest, DampedFloatEasesTowardItsTarget) {
    TinyRig r = tinyRig();
    auto c = twoStates();
    c->addParameter("Speed", AnimatorParameterType::Float);
    r.animator->setRuntimeController(c);
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        // Each call covers only part of the distance, so the value depends on how often it is
        // called. Ten calls must rise strictly without reaching 1.
        r.animator->setFloat("Speed", 1, 0.2f, 0.02f);
        const float v = r.animator->getFloat("Speed");
        EXPECT_GT(v, last);
        EXPECT_LT(v, 1);
        last = v;
    }
    // Another 200 calls bring it within 0.001 of the target.
    for (int i = 0; i < 200; ++i) r.animator->setFloat("Speed", 1, 0.2f, 0.02f);
    EXPECT_NEAR(r.animator->getFloat("Speed"), 1, 1e-3f);
}

TEST_F(AnimTest, OverrideTableSwapsClipsWhilePlaying) {
    TinyRig r = tinyRig();
    auto base = twoStates();
    auto table = std::make_shared<AnimatorOverrideController>(base);
    r.animator->setRuntimeController(table);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 0, 1e-5f);
    // The table is keyed by the name of the clip being replaced, not by that of the new one. The
    // next evaluate picks up the change without setting the controller again.
    table->setOverride("clipA", armClip("real", 7, 7));
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 7, 1e-5f);
    // Replacing a clip does not add one: the two states still make two clips.
    EXPECT_EQ(table->animationClips().size(), 2u);
    // A null clip removes the override and brings the original back.
    table->setOverride("clipA", nullptr);
    r.animator->evaluate(0);
    EXPECT_NEAR(r.arm->localPosition().x, 0, 1e-5f);
}

TEST_F(AnimTest, ClipMixerBlendsByWeight) {
    TinyRig r = tinyRig();
    auto mixer = std::make_shared<ClipMixer>();
    const int a = mixer->addInput(armClip("a", 2, 2));
    const int b = mixer->addInput(armClip("b", 6, 6));
    r.animator->setMixer(mixer);
    struct Case { float wa, wb, x; };
    // Rest x is 0: weights below 1 in total leave the rest to the rest pose.
    const Case cases[] = {{1, 0, 2}, {0.25f, 0.75f, 5}, {0.5f, 0, 1}, {0.25f, 0.25f, 2}, {2, 2, 4}, {0, 0, 0}};
    // 0.25 and 0.75 give 2 x 0.25 + 6 x 0.75 = 5. Weights above 1 in total are scaled down, so 2
    // and 2 act as 0.5 each and give 4, whereas 0.25 and 0.25 stay as they are and give 2.
    for (const Case& k : cases) {
        mixer->setWeight(a, k.wa);
        mixer->setWeight(b, k.wb);
        r.animator->evaluate(0);
        EXPECT_NEAR(r.arm->localPosition().x, k.x, 1e-4f) << k.wa << " " << k.wb;
    }
    auto ramp = mixer->addInput(armClip("ramp", 0, 4, 2));
    mixer->setWeight(a, 0);
    mixer->setWeight(b, 0);
    mixer->setWeight(ramp, 1);
    // The ramp climbs 2 units per second of its own time, and at half speed the 2 s step below
    // counts as 1 s.
    mixer->setSpeed(ramp, 0.5f);
    r.animator->evaluate(2);  // one second into the ramp
    EXPECT_NEAR(r.arm->localPosition().x, 2, 1e-4f);
}

TEST_F(AnimTest, PosingEveryFewFramesCatchesUpTheSkippedTime) {
    // A ramp of x = t over 10 s, evaluated in frames of 0.1 s.
    struct Case { int every, phase; float expected[6]; };
    // -1: the frame poses nothing (x stays where the last pose left it).
    const Case cases[] = {{1, 0, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
                          {3, 0, {0.1f, -1, -1, 0.4f, -1, -1}},
                          {3, 2, {-1, 0.2f, -1, -1, 0.5f, -1}},
                          {2, 1, {-1, 0.2f, -1, 0.4f, -1, 0.6f}}};
    // A frame poses when its number plus the phase divides by the interval: with every 3 and phase
    // 2 these are frames 1 and 4. Different phases can therefore spread the work of several
    // figures over different frames.
    for (const Case& k : cases) {
        TinyRig r = tinyRig();
        auto mixer = std::make_shared<ClipMixer>();
        mixer->setWeight(mixer->addInput(armClip("ramp", 0, 10, 10)), 1);
        r.animator->setMixer(mixer);
        r.animator->evaluateEvery = k.every;
        r.animator->evaluatePhase = k.phase;
        // Holds the rest position at first, which is what a skipped opening frame must still show.
        float last = r.arm->localPosition().x;
        for (int f = 0; f < 6; ++f) {
            r.animator->evaluate(0.1f);
            // A pose after skipped frames includes their time: frame 4 in the third case stands at
            // 0.5, not 0.3.
            const float want = k.expected[f] < 0 ? last : k.expected[f];
            EXPECT_NEAR(r.arm->localPosition().x, want, 1e-4f) << "every " << k.every << " phase " << k.phase << " frame " << f;
            last = r.arm->localPosition().x;
        }
        destroyImmediate(r.root);
    }
    // Back to every frame: the time skipped before comes with the next pose.
    TinyRig r = tinyRig();
    auto mixer = std::make_shared<ClipMixer>();
    mixer->setWeight(mixer->addInput(armClip("ramp", 0, 10, 10)), 1);
    r.animator->setMixer(mixer);
    r.animator->evaluateEvery = 4;
    for (int f = 0; f < 3; ++f) r.animator->evaluate(0.1f);  // posed at 0.1, then two skipped
    r.animator->evaluateEvery = 1;
    // The step covers 0.3 s, two skipped frames and its own, and takes x from 0.1 to 0.4.
    r.animator->evaluate(0.1f);
    EXPECT_NEAR(r.arm->localPosition().x, 0.4f, 1e-4f);
}

TEST_F(AnimTest, EventsFireOncePerPassEvenAcrossLoops) {
    TinyRig r = tinyRig();
    // The counter sits on the animator's own object, which is where event messages are sent.
    auto* counter = r.root->addComponent<MessageCounter>();
    auto clip = armClip("steps", 0, 0, 1);
    clip->addEvent({0.25f, "Langkah", "kiri", 0, 0});
    clip->addEvent({0.75f, "Langkah", "kanan", 0, 0});
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Walk", clip);
    r.animator->setRuntimeController(c);
    int raised = 0;
    // Listeners are told of the same events as the object's behaviours, so both counts must agree.
    r.animator->animationEvent().add([&](const AnimationEvent&) { ++raised; });
    r.animator->evaluate(0.5f);
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"kiri"}));
    r.animator->evaluate(1.0f);  // 0.5 -> 1.5: kanan, then kiri of the next loop
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"kiri", "kanan", "kiri"}));
    // A step of no time passes no event, so the total stays at 3.
    r.animator->evaluate(0);
    EXPECT_EQ(raised, 3);
}

TEST_F(AnimTest, RootMotionMovesTheObjectAndKeepsTheHipsOverIt) {
    TinyRig r = tinyRig();
    auto clip = std::make_shared<AnimationClip>("stride");
    clip->setLooping(true);
    clip->setSpace(ClipSpace::RestRelative);
    clip->setPositionKey("Hips", 0, {0, 0, 0});
    // The hips move 1 forward and 0.1 up in each loop. Only the forward part is checked as root
    // motion below.
    clip->setPositionKey("Hips", 1, {0, 0.1f, 1});
    clip->smoothAllTangents();
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Stride", clip);
    r.animator->setRuntimeController(c);
    r.animator->applyRootMotion = true;
    // The clip's own z falls from 1 back to 0 at the loop point. The object must carry on forward
    // there: following the raw value would leave it near 0.5 instead of 1.5.
    for (int i = 0; i < 15; ++i) r.animator->evaluate(0.1f);  // 1.5 s: a loop and a half
    EXPECT_NEAR(r.root->transform().position().z, 1.5f, 0.02f);
    EXPECT_NEAR(r.hips->localPosition().z, 0, 1e-5f);
    // With root motion off the object stays put and the clip's forward offset goes to the hips
    // again, three quarters of the way through the loop.
    r.animator->applyRootMotion = false;
    r.animator->evaluate(0.25f);  // 1.75 s: hips ahead of the object again
    EXPECT_NEAR(r.root->transform().position().z, 1.5f, 0.02f);
    EXPECT_GT(r.hips->localPosition().z, 0.5f);
}

TEST_F(AnimTest, CullCompletelyStopsTheClockOffScreen) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->getComponent<Animator>();
    GameObject* cam = GameObject::create("cam");
    cam->addComponent<Camera>();
    // From z = -5 the camera looks at the figure, and the half turn about y further down faces it
    // away without moving it.
    cam->transform().setPosition({0, 1, -5});
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    animator->evaluate(0.5f);
    EXPECT_TRUE(animator->isVisible());
    // The state playing here is 4 s long, so 0.5 s is 0.125 in normalised time.
    EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 0.5f / 4, 1e-4f);
    cam->transform().setRotation(Quaternion::euler(0, 180, 0));  // looking away
    animator->evaluate(0.5f);
    EXPECT_FALSE(animator->isVisible());
    // The second half second is not counted, so the figure will resume where it left the view.
    EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 0.5f / 4, 1e-4f);
    // Off screen with CullUpdateTransforms the clock runs but no bone is written.
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Transform* head = animator->boneTransform(HumanBone::Head);
    const Quaternion held = head->localRotation();
    animator->evaluate(1.0f);
    // The clock goes on from 0.5 s to 1.5 s, without making up the time lost while it was stopped.
    EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 1.5f / 4, 1e-4f);
    // An exact comparison is right here, because a bone that is not written keeps the same bits.
    EXPECT_TRUE(head->localRotation().exactlyEquals(held));
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    animator->evaluate(0.5f);
    EXPECT_NEAR(animator->currentStateInfo(0).normalizedTime, 2.0f / 4, 1e-4f);
    EXPECT_FALSE(head->localRotation().exactlyEquals(held));
}

namespace {
// Reads a bone in lateUpdate, after the frame's animation.
class LateReader : public Behaviour {
public:
    Transform* bone = nullptr;
    // The arm cannot reach -1 in this test, so that value would show that lateUpdate did not run.
    float seen = -1;
    void lateUpdate() override { seen = bone->localPosition().x; }
};
}  // namespace

TEST_F(AnimTest, FrameLoopAnimatesAfterUpdatesAndBeforeLateUpdates) {
    TinyRig r = tinyRig();
    r.animator->setRuntimeController(twoStates());
    r.animator->crossFadeInFixedTime("B", 0.1f);
    auto* reader = r.root->addComponent<LateReader>();
    reader->bone = r.arm;
    // One frame covers half of the 0.1 s fade. The reader must see 0.5 in that same frame; it
    // would see 0 if animation came after lateUpdate.
    FrameLoop::runFrames(1, 0.05f);
    EXPECT_NEAR(reader->seen, 0.5f, 1e-4f);
    r.animator->setEnabled(false);
    FrameLoop::runFrames(2, 0.05f);
    EXPECT_NEAR(r.arm->localPosition().x, 0.5f, 1e-4f);  // a disabled animator writes nothing
    r.animator->setEnabled(true);
    // The fade resumes from the halfway point and this frame completes it. Had it started over, x
    // would be 0.5 again.
    FrameLoop::runFrames(1, 0.05f);
    EXPECT_NEAR(r.arm->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(AnimTest, FigureControllerFromContentDrivesStatesByParameter) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->getComponent<Animator>();
    // Base, gestures, four empty layers and the emotes, which weigh nothing until one plays, then
    // the fight moves, whose rest state is empty.
    ASSERT_EQ(animator->layerCount(), 8);
    EXPECT_EQ(animator->layerName(6), "Emote");
    EXPECT_EQ(animator->layerName(7), "Fight");
    for (int l = 2; l < 7; ++l) EXPECT_FLOAT_EQ(animator->layerWeight(l), 0) << l;
    EXPECT_TRUE(animator->currentStateInfo(0).isName("Idle"));
    animator->setFloat("Speed", 1.2f);
    // A short step is enough to start the transition but not to finish it, so Walk is still the
    // next state. The 0.3 s step then completes the fade.
    animator->evaluate(0.02f);
    EXPECT_TRUE(animator->nextStateInfo(0).isName("Walk"));
    animator->evaluate(0.3f);
    EXPECT_TRUE(animator->currentStateInfo(0).isName("Walk"));
    // The wave plays on the masked gesture layer only.
    Transform* rightArm = animator->boneTransform(HumanBone::RightUpperArm);
    Transform* leftLeg = animator->boneTransform(HumanBone::LeftUpperLeg);
    animator->setTrigger("Lambai");
    animator->evaluate(0.05f);  // the cross-fade starts at the end of this step
    EXPECT_TRUE(animator->nextStateInfo(1).isName("Lambai"));
    // The trigger is used up when the fade starts, not when it ends.
    EXPECT_FALSE(animator->getBool("Lambai"));
    animator->evaluate(0.5f);
    EXPECT_TRUE(animator->currentStateInfo(1).isName("Lambai"));
    const Vector3 hand = animator->boneTransform(HumanBone::RightHand)->position();
    EXPECT_GT(hand.y, rightArm->position().y + 0.2f);  // raised above the shoulder
    const Quaternion legBefore = leftLeg->localRotation();
    // Removing the layer without moving time isolates its share of the pose. The leg must not
    // change, because the mask already kept the wave off it, while the hand drops below the
    // shoulder.
    animator->setLayerWeight(1, 0);
    animator->evaluate(0);
    EXPECT_TRUE(leftLeg->localRotation() == legBefore);
    EXPECT_LT(animator->boneTransform(HumanBone::RightHand)->position().y, rightArm->position().y);
}

TEST_F(AnimTest, ControllerJsonErrorsAreReported) {
    struct Case { const char* text; const char* why; };
    const Case cases[] = {
        {"[1,2]", "not a JSON object"},
        {R"({"layers":[]})", "no layers"},
        {R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"B"}]}]}]})", "missing state"},
        {R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"P","mode":"if"}]}]}]}]})",
         "missing parameter"},
        {R"({"parameters":[{"name":"P","type":"double"}],"layers":[{"states":[{"name":"A"}]}]})", "known type"},
        {R"({"layers":[{"defaultState":"Z","states":[{"name":"A"}]}]})", "default state"},
    };
    // Every text must give no controller and log its own reason. The capture is made afresh for
    // each case, so a message from an earlier one cannot satisfy the check.
    for (const Case& k : cases) {
        LogCapture capture;
        EXPECT_EQ(AnimatorController::fromJson(k.text, "bad"), nullptr) << k.text;
        EXPECT_TRUE(capture.contains(k.why)) << k.text;
    }
    // A valid controller may leave out a condition's mode and a state's clip, as B does here.
    auto ok = AnimatorController::fromJson(
        R"({"parameters":[{"name":"Go","type":"trigger"}],"layers":[{"states":[{"name":"A","clip":"Anim/Humanoid/Walk"},
           {"name":"B"}],"anyState":[{"to":"B","conditions":[{"parameter":"Go"}]}]}]})",
        "ok");
    ASSERT_NE(ok, nullptr);
    // The clip is loaded by its path while the text is parsed, so this relies on the content root
    // set in SetUp.
    ASSERT_NE(ok->layers[0].states[0].clip, nullptr);
    EXPECT_TRUE(ok->layers[0].states[0].clip->isLooping());
}
