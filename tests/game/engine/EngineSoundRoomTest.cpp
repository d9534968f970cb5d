// Engine sound in rooms: the owner's stream drives the remote copy's sound,
// records that do not hold numbers are dropped, and far remote bikes go quiet.

#include <cmath>
#include <map>

#include "EngineFixture.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineAudioNetworkSync.h"
#include "game/ride/BikeNetView.h"
#include "platform/audio/AudioEngine.h"
#include "platform/net/LoopbackPair.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

NetSettings settingsFor(const std::string& user) { return zup::test::testSettings("loopback", user); }

}  // namespace

// Puts two connected clients into one process. Since both bikes live in the same scene, the map
// from object to view is what decides whether a bike is the owner's or the remote copy.
class EngineSoundRoom : public EngineTest, protected zup::test::LoopbackPair {
protected:
    void TearDown() override {
        // The lookup refers to this fixture and to views that were local to the test body and are
        // gone by now. It is cleared before the base teardown, so that nothing torn down there can
        // ask it.
        BikeNetView::setLookup(nullptr);
        EngineTest::TearDown();
    }
    /// A bike with an engine and the sync, seen through `view`.
    AdvancedEngineAudio* bike(const std::string& name, BikeNetView* view) {
        GameObject* go = GameObject::create(name);
        auto* audio = go->addComponent<AdvancedEngineAudio>();
        go->addComponent<EngineAudioNetworkSync>();
        // The view is entered after the components have been added, so a lookup made while they
        // are being added finds nothing for this object.
        views[go] = view;
        return audio;
    }

    std::map<const GameObject*, BikeNetView*> views;
};

TEST_F(EngineSoundRoom, TheRemoteCopyFollowsTheOwnersRpmWithinAboutSixtyMilliseconds) {
    BikeNetView::setLookup([this](const GameObject& go) {
        auto it = views.find(&go);
        // An object that is not in the map gets null, the same answer as for a bike without a
        // view.
        return it == views.end() ? nullptr : it->second;
    });
    a.client.connect(settingsFor("a"));
    b.client.connect(settingsFor("b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    a.client.joinOrCreateRoom("ruang", {});
    // The second client joins only once the first is inside. The first player becomes the master
    // and so owns the scene view; without this wait the two could swap roles.
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    b.client.joinOrCreateRoom("ruang", {});
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    // One scene view on both phones; the first player (the master) drives it.
    NetClientBikeView viewA(a.client, 7), viewB(b.client, 7);
    // Both clients register the same number, 7, and this is what connects the owner's stream to
    // the copy on the other side.
    a.client.registerSceneView(7, &viewA);
    b.client.registerSceneView(7, &viewB);
    ASSERT_TRUE(viewA.isMine());
    ASSERT_FALSE(viewB.isMine());

    AdvancedEngineAudio* owner = bike("Pemilik", &viewA);
    AdvancedEngineAudio* copy = bike("Salinan", &viewB);
    auto* sync = copy->gameObject().getComponent<EngineAudioNetworkSync>();
    // One frame lets the new components start before the owner's engine is switched off.
    frame();
    owner->setEnabled(false);  // the owner's rpm is held where the test puts it
    owner->isMatic = false;
    owner->currentRPM = 1500;
    // Two waits in a row: first the raw value has to arrive, which can be compared exactly, then
    // the copy's engine has to catch up. The jump below is measured from 1500, so the smoothing
    // must have settled there.
    ASSERT_TRUE(until([&] { return sync->netRPM == 1500; }));
    ASSERT_TRUE(until([&] { return std::abs(copy->currentRPM - 1500) < 1; }));
    EXPECT_FALSE(copy->isMatic);

    owner->currentRPM = 9500;
    ASSERT_TRUE(until([&] { return sync->netRPM == 9500; }));
    const float jump = 8000;
    for (int i = 0; i < 3; ++i) frame();  // 0.06 s
    // The part of the jump covered so far, 0 at 1500 rpm and 1 at 9500. Smoothing with a time
    // constant of 0.06 s would be at about 0.63 here; the bounds leave room for a frame more or
    // less.
    const float part = (sync->smoothRPM - 1500) / jump;
    EXPECT_GT(part, 0.4f);
    EXPECT_LT(part, 0.8f);
    for (int i = 0; i < 7; ++i) frame();  // 0.2 s
    // More than 0.97 of 8000 means that the smoothed value is above 9260 rpm, so the lag must not
    // build up over time.
    EXPECT_GT((sync->smoothRPM - 1500) / jump, 0.97f);
    EXPECT_NEAR(copy->currentRPM, sync->smoothRPM, 200);  // the copy's engine plays the streamed rpm
    EXPECT_TRUE(copy->isNetworkControlled);
    EXPECT_FALSE(owner->isNetworkControlled);
}

TEST_F(EngineSoundRoom, ARecordWithoutFiniteNumbersIsDropped) {
    GameObject* go = GameObject::create("Salinan");
    auto* sync = go->addComponent<EngineAudioNetworkSync>();
    // The fields are rpm, throttle, scooter flag and gear, in this order. A valid record comes
    // first, so that the dropped ones have known values to leave alone.
    const NetArray good{4200.0f, 0.5f, false, int32_t{3}};
    NetStreamReader r1(good);
    sync->onReadStream(r1);
    // Each record but the empty one has a single bad field, and the others differ from the good
    // record. A reader that stored field by field would be caught: with an infinite throttle it
    // would already have taken over 5000 rpm. All fields must be checked before the first is
    // written.
    const NetArray bad[] = {{NAN, 0.7f, true, int32_t{1}},
                            {5000.0f, INFINITY, true, int32_t{1}},
                            {std::string("x"), 0.7f, true, int32_t{1}},
                            {5000.0f, 0.7f, true, int32_t{INT32_MIN}},
                            {5000.0f, 0.7f, true, int32_t{-1}},
                            {5000.0f, 0.7f, true, int32_t{EngineAudioNetworkSync::GIGI_MAKS + 1}},
                            {}};
    for (const NetArray& rec : bad) {
        NetStreamReader r(rec);
        sync->onReadStream(r);
        // Checked after every record, so that a later one cannot cover up what an earlier one
        // changed.
        EXPECT_FLOAT_EQ(sync->netRPM, 4200);
        EXPECT_FLOAT_EQ(sync->netThrottle, 0.5f);
        EXPECT_FALSE(sync->netIsMatic);
        EXPECT_EQ(sync->netGear, 3);
    }
}

namespace {

// A view that sends nothing and whose answers a test can change. As it stands it describes another
// player's bike with a valid id, the case in which culling applies.
class RemoteView : public BikeNetView {
public:
    bool mine = false;
    int id = 12;
    int viewId() const override { return id; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

}  // namespace

class EngineSoundCulling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every object gets this same view, so changing its fields changes the role of all bikes
        // in the test.
        BikeNetView::setLookup([this](const GameObject&) { return &view; });
        GameObject* cam = GameObject::create("Kamera");
        ears = cam->addComponent<AudioListenerComponent>();
        motor = GameObject::create("Remote");
        audio = motor->addComponent<AdvancedEngineAudio>();
        for (const char* n : {"Idle", "Klakson"}) {
            auto* s = GameObject::create(n, &motor->transform())->addComponent<AudioSourceComponent>();
            s->setClip(AudioClip::create(n, std::vector<float>(4800, 0.1f), 1, 48000));
            s->setLoop(true);
            if (std::string(n) == "Idle") {
                // One source plays and the other is silent, so that coming back into reach can be
                // checked for both: a sound that was on returns, one that was off must not start.
                s->play();
                audio->Idle = s;
            } else {
                s->playOnAwake = false;  // silent when the bike goes out of reach
                horn = s;
            }
        }
        // The culler is added last, when the engine and both child sources are in place.
        culler = motor->addComponent<RemoteBikeAudioCuller>();
    }
    void TearDown() override {
        BikeNetView::setLookup(nullptr);
        EngineTest::TearDown();
    }
    void at(float distance) {
        motor->transform().setPosition(Vector3(distance, 0, 0));
        // The check is called directly, so the result does not depend on how many frames pass
        // between two checks.
        culler->Periksa();
    }
    RemoteView view;
    AudioListenerComponent* ears = nullptr;
    GameObject* motor = nullptr;
    AdvancedEngineAudio* audio = nullptr;
    AudioSourceComponent* horn = nullptr;
    RemoteBikeAudioCuller* culler = nullptr;
};

TEST_F(EngineSoundCulling, ABadBandOnTheTemplateIsMendedAndTheBikeSwitchesWithHysteresis) {
    culler->cullDistance = 50;
    // The band is the wrong way round, with the restore distance beyond the cull distance. The
    // first frame mends it to 85 % of the cull distance, 0.85 × 50 = 42.5. The values set
    // afterwards form a valid band from 60 to 70.
    culler->restoreDistance = 60;
    frames(1);
    ASSERT_TRUE(culler->aktif());
    EXPECT_FLOAT_EQ(culler->restoreDistance, 42.5f);
    culler->cullDistance = 70;
    culler->restoreDistance = 60;
    // The same distance gets two answers: at 65 a bike that is audible stays audible, and later
    // one that is off stays off. Without the band, a bike riding near the limit would switch on
    // and off all the time.
    at(65);
    EXPECT_FALSE(culler->diCull());
    at(80);
    EXPECT_TRUE(culler->diCull());
    EXPECT_FALSE(audio->enabled());
    EXPECT_FALSE(audio->Idle->isPlaying());
    EXPECT_FALSE(audio->Idle->enabled());
    at(65);  // inside the band: stays off
    EXPECT_TRUE(culler->diCull());
    at(30);
    EXPECT_FALSE(culler->diCull());
    EXPECT_TRUE(audio->enabled());
    EXPECT_TRUE(audio->Idle->isPlaying());
    EXPECT_TRUE(horn->enabled());
    EXPECT_FALSE(horn->isPlaying());  // silent before, silent after
}

TEST_F(EngineSoundCulling, DisablingTheCullerWhileOffBringsBackOnlyTheEngine) {
    frames(1);
    at(100);
    ASSERT_TRUE(culler->diCull());
    // The engine comes back on, but the sources that were switched off stay off, so no sound
    // starts as a side effect of disabling the culler.
    culler->setEnabled(false);
    EXPECT_TRUE(audio->enabled());
    EXPECT_FALSE(audio->Idle->enabled());
}

TEST_F(EngineSoundCulling, TheOwnersBikeAndOfflineBikesAreNeverCulled) {
    for (int kind = 0; kind < 2; ++kind) {
        // The first round is the player's own bike with a valid id, the second a bike that is not
        // the player's but has id 0, as when offline. Either condition alone must be enough.
        view.mine = kind == 0;
        view.id = kind == 0 ? 12 : 0;
        // A new object for each round, because the role is decided when the component starts.
        GameObject* other = GameObject::create("Lain");
        auto* c = other->addComponent<RemoteBikeAudioCuller>();
        frames(1);
        EXPECT_FALSE(c->aktif()) << kind;
        EXPECT_FALSE(c->enabled()) << kind;
    }
}

TEST_F(EngineSoundCulling, TheSyncForgetsAViewThatGoesFirst) {
    auto gone = std::make_unique<RemoteView>();
    RemoteView* raw = gone.get();
    // The pointer is captured by reference, so setting it to null below changes the answer of the
    // lookup at once.
    BikeNetView::setLookup([&raw](const GameObject&) -> BikeNetView* { return raw; });
    GameObject* go = GameObject::create("Salinan");
    go->addComponent<EngineAudioNetworkSync>();
    frames(2);
    // The lookup stops giving out the view before the view is deleted. The frames and the
    // destruction that follow must then work without a pointer the sync may have kept from
    // earlier.
    raw = nullptr;
    gone.reset();
    frames(2);
    destroyImmediate(go);
    // There is no value to compare; the test passes if nothing above crashes.
    SUCCEED();
}
