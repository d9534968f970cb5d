// The streams of a bike on other players' screens: the wheels' shorter way, the wheel at rest, the
// no-lowering switch, absent pivots, the stoppie threshold and updates with bad numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/netsync/AnimationNetworkSync.h"
#include "game/netsync/NetTransformView.h"
#include "game/netsync/RotatorNetworkSync.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// A NaN compares unequal to everything, itself included, so the tests below check that a stored
// value stayed as it was; they never look for the NaN itself.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Another player's view on the bike: the streams' parts bind to it.
struct ViewLain : BikeNetView {
    int viewId() const override { return 7; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Every test here gets one bike with a RotatorNetworkSync on its rotator, and one view that stands
// for the whole bike.
class Streams : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-streams-test-");
        playEmptyScene();
        bike = RideTestContent::spawnBike({0, 0, 0});
        ASSERT_NE(bike, nullptr);
        // The lookup ignores the object it is asked about, so a part finds this view wherever on
        // the bike it sits. It must be set before the parts are added and the first frame runs, as
        // they bind to what it returns.
        BikeNetView::setLookup([this](const GameObject&) -> BikeNetView* { return &view; });
        rot = bike->bikeReferences.Rotator->gameObject().addComponent<RotatorNetworkSync>();
        FrameLoop::runFrames(1, 0.02f);
    }
    void TearDown() override {
        // The lookup's lambda holds a pointer to this fixture, so it has to go before the fixture
        // does. The stoppie switch is static and would otherwise carry over into the next test.
        BikeNetView::setLookup({});
        RodalajuBikeController::StoppieFeatureEnabled = false;
        FrameLoop::reset();
    }
    // tulis takes the record a part really writes and baca feeds a record to a part's read half.
    // Used as a pair they let a test change one slot of a real record without building the layout
    // by hand.
    template <class T>
    static NetArray tulis(T& c) {
        NetStreamWriter w;
        c.onWriteStream(w);
        return w.take();
    }
    template <class T>
    static void baca(T& c, const NetArray& a) {
        NetStreamReader r(a);
        c.onReadStream(r);
    }
    ViewLain view;
    RodalajuBikeController* bike = nullptr;
    RotatorNetworkSync* rot = nullptr;
};

TEST(StreamMath, TheWheelTurnsTheShorterWay) {
    // The result lies above -180 and goes up to 180 inclusive: 10 to 350 is 340 the long way, less
    // a full turn is -20; exactly 180 stays positive while 181 becomes -179. Whole turns in the
    // input drop out, so 730 counts as 10.
    const std::vector<std::tuple<float, float, float>> kasus{
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {730, 0, -10}, {-10, 10, 20}, {5, 5, 0}};
    for (const auto& [dari, ke, beda] : kasus) EXPECT_NEAR(RotatorNetworkSync::SelisihRoda(dari, ke), beda, 1e-3f) << dari;
}

TEST(StreamMath, ASuspensionValueNearerTheParentsHeightIsAWheelAtRest) {
    GameObject* induk = GameObject::create("Induk");
    // With the parent at 0.32, a value of 0.3 is 0.02 from the parent's height but 0.3 from zero,
    // so it reads as rest and gives 0. A value of 0.02 is nearer zero and passes unchanged, and
    // without a parent there is nothing to compare with.
    induk->transform().setLocalPosition({0, 0.32f, 0});
    EXPECT_EQ(RotatorNetworkSync::SuspTarget(0.3f, &induk->transform()), 0);
    EXPECT_EQ(RotatorNetworkSync::SuspTarget(0.02f, &induk->transform()), 0.02f);
    EXPECT_EQ(RotatorNetworkSync::SuspTarget(0.3f, nullptr), 0.3f);
    destroyImmediate(induk);
}

TEST_F(Streams, AWheelAtTenDegreesToldThreeHundredFiftyTurnsBackTwenty) {
    rot->smoothFrontWheel = 10;
    rot->netFrontWheelX = 350;
    // Fifty steps of 0.02 s make one second of easing. The smoothed angle ends at -10, not 350: it
    // runs on through zero without being wrapped, and going the long way would have made it climb
    // instead.
    for (int i = 0; i < 50; ++i) rot->Terapkan(0.02f);
    EXPECT_NEAR(rot->smoothFrontWheel, -10, 0.05f);
}

TEST_F(Streams, NoLoweringKeepsTheSuspensionHeightsButSpinsTheWheels) {
    Transform* roda = bike->bikeReferences.FrontWheel.get();
    rot->netFrontWheelSuspY = 0.05f;
    rot->netFrontWheelX = 90;
    // The switch is off first to show that Terapkan does write the height; without this half, the
    // unchanged height further down would prove nothing.
    bike->tanpaCeperOtomatis = false;
    ASSERT_FALSE(bike->TanpaCeperAktif());
    for (int i = 0; i < 50; ++i) rot->Terapkan(0.02f);
    EXPECT_NEAR(roda->localPosition().y, 0.05f, 0.005f);
    // The skip ends the test here, but the checks above have already run and a failure there still
    // counts.
    if (!bike->KunciAktif()) GTEST_SKIP() << "the test bike has no lobby pose lock";
    bike->tanpaCeperOtomatis = true;
    // The height is set to 0 by hand while the received one is still 0.05, so a single write by
    // Terapkan would move it. The new spin target of 180 shows that the same calls still turn the
    // wheel.
    roda->setLocalPosition({0, 0, 0});
    rot->netFrontWheelX = 180;
    for (int i = 0; i < 50; ++i) rot->Terapkan(0.02f);
    EXPECT_EQ(roda->localPosition().y, 0);
    EXPECT_NEAR(rot->smoothFrontWheel, 180, 0.5f);
}

TEST_F(Streams, ABikeWithoutPivotsSendsIdentityAndItsCopySkipsThem) {
    bike->bikeReferences.BikeSteering = nullptr;
    bike->bikeReferences.WheelieTransform = nullptr;
    bike->bikeReferences.LeanTransform = nullptr;
    const NetArray a = tulis(*rot);
    ASSERT_EQ(a.size(), 20u);  // four rotations of four floats, then four floats
    // Slots 4 to 15 are three rotations, each stored x, y, z, w, so every fourth value is 1 and
    // the rest are 0. Missing pivots still fill their slots, which keeps the four floats after
    // them at 16 to 19.
    for (size_t i = 4; i < 16; ++i) EXPECT_EQ(a[i].asFloat(), std::optional(i % 4 == 3 ? 1.0f : 0.0f)) << i;
    baca(*rot, a);
    rot->Terapkan(0.02f);  // nothing to turn, nothing to crash
    EXPECT_EQ(rot->netSteeringRot, Quaternion::identity());
}

TEST_F(Streams, AnUpdateWithABadNumberOrRotationIsDroppedWhole) {
    NetArray a = tulis(*rot);
    // Slot 16 is the first float after the four rotations, the front wheel's angle. The good
    // update sets a known 33 for the bad ones to leave alone.
    a[16] = NetValue(33.0f);
    baca(*rot, a);
    ASSERT_EQ(rot->netFrontWheelX, 33.0f);
    NetArray buruk = a;
    // The valid 99 stands before the NaN on purpose: a reader that stored values as it went would
    // have taken the 99 before it reached slot 18.
    buruk[16] = NetValue(99.0f);
    buruk[18] = NetValue(NaN);
    baca(*rot, buruk);
    EXPECT_EQ(rot->netFrontWheelX, 33.0f);
    buruk = a;
    buruk[16] = NetValue(99.0f);
    // Four zeros are all finite numbers, yet a quaternion of length zero is no rotation, so a
    // check for finite values alone would let this update through.
    for (size_t i = 0; i < 4; ++i) buruk[i] = NetValue(0.0f);
    baca(*rot, buruk);
    EXPECT_EQ(rot->netFrontWheelX, 33.0f);

    auto* tv = bike->gameObject().addComponent<NetTransformView>();
    NetArray pos = tulis(*tv);
    pos[0] = NetValue(1.0f);
    pos[1] = NetValue(2.0f);
    pos[2] = NetValue(3.0f);
    baca(*tv, pos);
    // A first good update has to be in place, or the position compared at the end would not come
    // from the stream. After it, one NaN in x must leave y and z alone too.
    ASSERT_TRUE(tv->hasTarget());
    pos[0] = NetValue(NaN);
    baca(*tv, pos);
    EXPECT_EQ(tv->targetPosition(), (Vector3{1, 2, 3}));
}

// A sender whose every update is broken, 30 a second on three streams of one bike: one counted
// line per sender and interval, and the next line says how many went in between.
TEST_F(Streams, BrokenUpdatesGiveOneCountedLinePerSenderAndInterval) {
    // With the rotator from SetUp this makes three streams on one view, and the frame that follows
    // lets the new parts bind before the record is written.
    bike->gameObject().addComponent<NetTransformView>();
    bike->gameObject().addComponent<AnimationNetworkSync>();
    FrameLoop::runFrames(1, 0.02f);
    PenjagaRPC::reset();
    double t = 100;
    // The clock is a local variable that the test moves by hand, so the intervals do not depend on
    // how fast the test runs.
    PenjagaRPC::kait().waktu = [&t] { return t; };
    NetStreamWriter w;
    view.writeObserved(w);
    // The length comes from a real record, so each of the three streams finds its full share of
    // values and refuses them for being NaN, not for being too few.
    const NetArray rusak(w.take().size(), NetValue(NaN));
    auto kirim = [&](int aktor) {
        NetStreamReader r(rusak);
        NetMessageInfo info;
        info.senderActor = aktor;
        view.readObserved(r, info);
    };
    auto baris = [](const LogCapture& log) {
        std::vector<std::string> out;
        for (const LogLine& l : log.lines())
            if (l.text.find("update stream rusak") != std::string::npos) out.push_back(l.text);
        return out;
    };
    LogCapture log;
    // Ninety updates over three streams are 270 refusals within three seconds. The first gives the
    // line and the other 269 are only counted, which is the number the later line reports.
    for (int i = 0; i < 90; ++i, t += 1.0 / 30) kirim(3);
    kirim(4);
    ASSERT_EQ(baris(log).size(), 2u);
    EXPECT_NE(baris(log)[0].find("[PenjagaRPC] 🛡️ "), std::string::npos);
    EXPECT_NE(baris(log)[0].find("aktor #3"), std::string::npos);
    EXPECT_NE(baris(log)[1].find("aktor #4"), std::string::npos);
    // The counter follows the lines written, not the refusals, of which sender 3 alone caused 270.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 2);
    // The loop left the clock at about 103, so this makes it 105.1. The extra tenth keeps rounding
    // in the ninety additions from leaving it short of the five seconds.
    t += 2.1;  // five seconds after sender 3's line
    kirim(3);
    ASSERT_EQ(baris(log).size(), 3u);
    EXPECT_NE(baris(log)[2].find("aktor #3 kirim update stream rusak, 269 lagi dibuang sebelumnya"), std::string::npos)
        << baris(log)[2];
    PenjagaRPC::reset();
}

TEST_F(Streams, TheStoppieShowsOnlyAboveATenthOfADegreeAndOnlyWithTheFeatureOn) {
    auto* anim = bike->gameObject().addComponent<AnimationNetworkSync>();
    FrameLoop::runFrames(1, 0.02f);
    NetArray a = tulis(*anim);
    ASSERT_EQ(a.size(), 9u);
    a[8] = NetValue(20.0f);
    RodalajuBikeController::StoppieFeatureEnabled = false;
    // The record carries 20 degrees, but with the feature off the reader stores 0, so a copy does
    // not show a stoppie its own player has switched off.
    baca(*anim, a);
    EXPECT_EQ(anim->netStoppie, 0);
    EXPECT_TRUE(anim->stoppieWasOn());  // the memory starts on, so the first quiet frame clears the pose
    anim->Terapkan(0.02f);
    EXPECT_FALSE(anim->stoppieWasOn());
    RodalajuBikeController::StoppieFeatureEnabled = true;
    // A target of exactly 0.1 is the edge case: after a second of easing the pose is still off, so
    // the smoothed angle must be above the threshold, not on it.
    a[8] = NetValue(0.1f);
    baca(*anim, a);
    for (int i = 0; i < 50; ++i) anim->Terapkan(0.02f);
    EXPECT_FALSE(anim->stoppieWasOn());
    a[8] = NetValue(20.0f);
    baca(*anim, a);
    for (int i = 0; i < 50; ++i) anim->Terapkan(0.02f);
    EXPECT_TRUE(anim->stoppieWasOn());
    EXPECT_NEAR(anim->smoothStoppie, 20, 0.1f);
}

TEST_F(Streams, ACopyEasesTowardTheNewestPoseAndCarriesItOnWhenExtrapolating) {
    auto* tv = bike->gameObject().addComponent<NetTransformView>();
    auto* rb = bike->gameObject().addComponent<NetRigidbodyView>();
    NetArray a = tulis(*tv);
    ASSERT_EQ(a.size(), 13u);  // position, rotation and the body's two velocities
    // Slot 2 is the position's z. Slot 9 is the z of the first velocity, after three position and
    // four rotation values; the transform view reads it, but it ends up in the rigidbody view.
    a[2] = NetValue(10.0f);
    a[9] = NetValue(5.0f);
    baca(*tv, a);
    EXPECT_EQ(rb->netVelocity(), (Vector3{0, 0, 5}));
    tv->ease(0.02f);  // the first update places the copy
    EXPECT_NEAR(bike->transform().position().z, 10, 1e-3f);
    tv->extrapolatePosition = true;
    // Ten eases are 0.2 s, or 1 m at 5 m/s, so z should approach 11. The upper bound allows 0.22
    // s, which also covers the ease that placed the copy.
    for (int i = 0; i < 10; ++i) tv->ease(0.02f);
    EXPECT_GT(bike->transform().position().z, 10.5f);
    EXPECT_LT(bike->transform().position().z, 10 + 5 * 0.22f + 1e-3f);
}


// The owner's view on its bike, found from any object under the bike's root (a part lent to a
// crash's wreck finds none while it is there).
struct ViewSendiri : BikeNetView {
    int viewId() const override { return 9; }
    bool isMine() const override { return true; }
    int controllerActor() const override { return 1; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Keeps only the type of each slot, so two records with different numbers compare equal as long as
// their layout is the same.
std::vector<NetType> susunan(const NetArray& a) {
    std::vector<NetType> t;
    for (const NetValue& v : a) t.push_back(v.type());
    return t;
}

// A crash lends the bike model (rotator, rider) to its wreck and gives it back on the respawn; the
// owner's record keeps every part in its place throughout, so a copy reads each one whole.
TEST(StreamCrash, ThePartsOfALentModelKeepTheirPlaceInTheOwnersRecord) {
    startGameTest("zup-streams-crash-");
    playEmptyScene();
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0, 0});
    ASSERT_NE(bike, nullptr);
    ViewSendiri mine;
    GameObject* root = &bike->gameObject();
    // Walks up the parents until it meets the bike's root. Once the model hangs under the wreck
    // the walk runs out and gives null, which is the state the crash half needs. The lambda refers
    // to locals, so it is cleared before the test ends.
    BikeNetView::setLookup([&](const GameObject& go) -> BikeNetView* {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (&t->gameObject() == root) return &mine;
        return nullptr;
    });
    Transform* model = bike->bikeReferences.Rotator.get();
    ASSERT_NE(model, nullptr);
    model->gameObject().addComponent<RotatorNetworkSync>();
    model->gameObject().addComponent<AnimationNetworkSync>();
    root->addComponent<BikerNetworkSync>();
    // The parts must bind while the model is still under the bike, for the lookup finds no view
    // from the wreck.
    FrameLoop::runFrames(2, 0.02f);
    auto rekam = [&] {
        NetStreamWriter w;
        mine.writeObserved(w);
        return w.take();
    };
    const NetArray awal = rekam();
    ASSERT_EQ(awal.size(), 20u + 9u + 5u);

    GameObject* wreck = GameObject::create("Bangkai");
    Transform* induk = model->parent();
    model->setParent(&wreck->transform(), true);
    // A broken lean angle during the crash, to show that the owner's record keeps to finite
    // numbers even when the bike's own state does not.
    bike->currentLeanAngle = NaN;
    FrameLoop::runFrames(3, 0.02f);
    const NetArray jatuh = rekam();
    model->setParent(induk, false);
    bike->currentLeanAngle = 0;
    FrameLoop::runFrames(3, 0.02f);
    const NetArray pulih = rekam();
    EXPECT_EQ(susunan(jatuh), susunan(awal));
    EXPECT_EQ(susunan(pulih), susunan(awal));
    for (const NetValue& v : jatuh)
        if (auto f = v.asFloat()) EXPECT_TRUE(std::isfinite(*f));

    // A copy laid out as the owner was before the crash takes the record after it.
    ViewLain copy;
    AnimationNetworkSync* anim = model->gameObject().getComponent<AnimationNetworkSync>();
    // A record is read by position, so the parts join in the order the owner writes them: 20
    // values, then 9, then 5.
    copy.addStreamObserver(model->gameObject().getComponent<RotatorNetworkSync>());
    copy.addStreamObserver(anim);
    copy.addStreamObserver(root->getComponent<BikerNetworkSync>());
    NetArray lain = pulih;
    // Slot 20 is the first value after the rotator's 20, so it reaches the animation part only if
    // the rotator reads exactly its own share.
    lain[20] = NetValue(12.5f);  // the rider's forward speed
    NetStreamReader r(lain);
    copy.readObserved(r, {});
    EXPECT_EQ(anim->netSpeedZ, 12.5f);
    // The view is a local and the parts outlive it, so they are taken off it before it goes.
    for (auto* p : std::initializer_list<BikeStreamObserver*>{model->gameObject().getComponent<RotatorNetworkSync>(), anim,
                                                              root->getComponent<BikerNetworkSync>()})
        copy.removeStreamObserver(p);
    destroyImmediate(wreck);
    BikeNetView::setLookup({});
    FrameLoop::reset();
}

}  // namespace
}  // namespace zup::game::test
