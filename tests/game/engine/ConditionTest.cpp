// The engine condition while riding: grace, heating, blowing, limp speed,
// smoke and fire, and what the room is told.

#include <limits>

#include "EngineFixture.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/ride/BikeNetView.h"
#include "platform/net/NetTypes.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/EffectRenderers.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Counts the warnings raised by the engine condition, so a test can tell "once" from "at least
// once", and keeps the last temperature report. The fixture installs it through the static pointer
// MotorEngineCondition::peringatan.
struct Warnings : EngineWarningSink {
    int overheat = 0, newOverheat = 0, struggling = 0, temps = 0;
    bool lastDanger = false;
    float lastTemp = 0;
    void LaporOverheat() override { ++overheat; }
    void BaruOverheat() override { ++newOverheat; }
    void MulaiNgeden(bool) override { ++struggling; }
    void LaporSuhu(float t, bool danger) override {
        ++temps;
        lastTemp = t;
        lastDanger = danger;
    }
};

// A network view that records what would be sent instead of sending it. By default the bike is
// ours, has view id 10 and is controlled by actor 5; tests change the fields to play a remote bike
// or a view that has no id yet.
struct Link : BikeNetView {
    int id = 10;
    bool mine = true;
    int owner = 5;
    std::vector<float> sent;
    std::vector<std::pair<int, float>> sentTo;
    int viewId() const override { return id; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return owner; }
    // The first argument is dereferenced as a float without a check, so a smoke message has to
    // carry one.
    void sendToOthers(const std::string& method, const NetArray& args) override {
        EXPECT_EQ(method, "RPC_EngineSmoke");
        sent.push_back(*args.at(0).asFloat());
    }
    void sendToPlayer(int actor, const std::string& method, const NetArray& args) override {
        EXPECT_EQ(method, "RPC_EngineSmoke");
        sentTo.push_back({actor, *args.at(0).asFloat()});
    }
};

}  // namespace

class Condition : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = manager({recipe("Ninja")});
        MotorEngineCondition::peringatan = &warnings;
    }
    void TearDown() override {
        // The lookup captures a pointer to a Link on the test body's stack. That Link is gone by
        // now, so the lookup has to be emptied before another bike asks for its view.
        BikeNetView::setLookup({});
        EngineTest::TearDown();
    }
    /// A riding bike at its top speed, full throttle, with the condition component.
    MotorEngineCondition* spawn(Link* link = nullptr) {
        // Installed before the object is made, so the component finds the view whenever it first
        // asks. Without a link the lookup stays empty, as for a bike ridden alone.
        if (link) BikeNetView::setLookup([link](const GameObject&) { return link; });
        GameObject* go = GameObject::create("Ninja(Clone)");
        bike = go->addComponent<FakeBike>();
        // This sets maxSpeed from the fitted parts, so it must come before the next line copies
        // maxSpeed into speed; the other way round the bike would not be at its real top speed.
        engine->ApplySpeedToMotor(go);
        bike->speed = bike->maxSpeed;
        bike->accelerate = 1;
        return go->addComponent<MotorEngineCondition>();
    }
    // Rounds to the nearest whole frame: 7.5 s at 0.1 s is 75 frames. The added 0.5 keeps a
    // quotient that lands just under a whole number from losing a frame.
    static void seconds(float s, float dt = 0.1f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    // Falls back to -1, so a missing key cannot be mistaken for a stored 0.
    float pref(const std::string& key) { return PreferenceStore::shared().getFloat(key, -1); }

    EngineTuningManager* engine = nullptr;
    FakeBike* bike = nullptr;
    Warnings warnings;
};

TEST_F(Condition, AStrugglingEngineRidesItsGraceThenHeatsAndBlows) {
    PreferenceStore::shared().setString("ENGINE_Ninja_Coil", "Coil_bad");  // light struggle, 55.45
    auto* c = spawn();
    // At full speed the limiter rule would heat even a healthy engine, and the test could not tell
    // that heat from the struggle's.
    bike->speed = 0.9f * bike->maxSpeed;  // hard, but off the limiter
    seconds(12);
    EXPECT_TRUE(c->inGrace());
    EXPECT_NEAR(pref("ENGINE_GRACE_T_Ninja"), 10.0f, 0.3f);  // written every 5 s
    // 12 + 283 = 295 s of riding, just short of the 300 s of grace.
    seconds(283);
    EXPECT_TRUE(c->inGrace());
    EXPECT_LE(c->Suhu01(), 0.55f);  // no more heat than a healthy engine's
    EXPECT_FLOAT_EQ(c->smokeLevel(), 0.0f);
    EXPECT_EQ(warnings.struggling, 0);
    // 301 s in all: the grace is over and the engine has already been heating for about a second.
    seconds(6);  // past 300 s of riding
    EXPECT_FALSE(c->inGrace());
    EXPECT_EQ(warnings.struggling, 1);
    EXPECT_NEAR(pref("ENGINE_GRACE_T_Ninja"), 300.0f, 0.2f);
    EXPECT_NEAR(bike->maxSpeed, 55.45342f, 1e-3);
    EXPECT_TRUE(warnings.lastDanger);
    // From 0.55 a light struggle at 90 % boils in 0.45 x 22 / 0.75 s = 13.2 s (minus the ~1 s already past).
    seconds(11);
    // About 12 s of heating, still short of 13.2 s. The smoke started after 0.05 x 22 / 0.75,
    // about 1.5 s. The next two seconds bring it to about 14 s, past the boil.
    EXPECT_FALSE(c->blown());
    EXPECT_GT(c->smokeLevel(), 0.0f);  // smoke from 0.6 of temperature
    seconds(2);
    EXPECT_TRUE(c->blown());
    EXPECT_TRUE(engine->IsOverheated("Ninja"));
    EXPECT_FLOAT_EQ(bike->maxSpeed, 24.0f);  // base x 0.4 while riding
    EXPECT_EQ(warnings.newOverheat, 1);
    EXPECT_GT(warnings.overheat, 0);
}

TEST_F(Condition, GraceProgressSurvivesARestartAndEndsWithAHealthyRecipe) {
    PreferenceStore::shared().setString("ENGINE_Ninja_Coil", "Coil_bad");
    auto* c = spawn();
    // 7.5 s falls between two of the 5 s writes. Finding 7.5 in the store rather than 5 shows that
    // destroying the bike writes the progress too.
    seconds(7.5f);
    destroy(&c->gameObject());
    frames(1);
    EXPECT_NEAR(pref("ENGINE_GRACE_T_Ninja"), 7.5f, 0.15f);
    auto* again = spawn();
    frames(1);
    EXPECT_NEAR(again->graceSecondsUsed(), 7.5f, 0.2f);
    // The coil was the one bad part, so the recipe turns healthy. Both grace keys must then go and
    // the counter must return to zero, leaving nothing for a later struggle to resume.
    engine->UnequipEnginePart("Ninja", EngineSlotType::Coil);
    seconds(0.3f);
    EXPECT_EQ(again->level(), EngineConditionLevel::Sehat);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ENGINE_GRACE_T_Ninja"));
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ENGINE_GRACE_D_Ninja"));
    EXPECT_FLOAT_EQ(again->graceSecondsUsed(), 0.0f);
}

TEST_F(Condition, AHealthyEngineHeldOnTheLimiterBlows) {
    auto* c = spawn();
    frames(1);
    EXPECT_TRUE(warnings.lastDanger);  // the limiter rule
    // A healthy engine reaches 0.55 after about 22 s on the limiter and blows after about 67 s
    // (21.9 + 0.2 + 44.8 = 66.9 is not yet enough, 67.2 is). The last 0.45 therefore takes about
    // 45 s, twice as long as the first 0.55.
    seconds(21.9f);
    EXPECT_LT(c->Suhu01(), 0.55f);
    seconds(0.2f);
    EXPECT_NEAR(c->Suhu01(), 0.55f, 0.002f);
    seconds(44.8f);
    EXPECT_FALSE(c->blown());
    seconds(0.3f);
    EXPECT_TRUE(c->blown());
    EXPECT_EQ(MesinSuhu::KeCelsiusBulat(c->Suhu01()), 130);
}

TEST_F(Condition, BikesThatAreNotThePlayersNeverHeat) {
    EngineBike::isPlayerBike = [](GameObject&) { return false; };
    PreferenceStore::shared().setString("ENGINE_Ninja_Coil", "Coil_bad");
    // With a bad coil, the grace used up and full throttle, a player's bike would heat at once, so
    // the isPlayerBike hook is what keeps this one cold. Not even its temperature is reported.
    PreferenceStore::shared().setFloat("ENGINE_GRACE_T_Ninja", 300);
    auto* c = spawn();
    seconds(30);
    EXPECT_FLOAT_EQ(c->Suhu01(), 0.0f);
    EXPECT_FALSE(c->blown());
    EXPECT_EQ(warnings.temps, 0);
}

TEST_F(Condition, ABlownEngineSmokesThickensThinsAndBurns) {
    // The shipped content, for the smoke material the flames are made from.
    IsiBawaan isi;
    LogCapture log;
    // Set before the spawn, because spawn() applies the speed: a bike that appears already blown
    // gets 60 x 0.25 = 15, while one that blows under its rider gets 60 x 0.4 = 24.
    engine->SetOverheated("Ninja", true);
    auto* c = spawn();
    GameObject* exhaust = GameObject::create("Knalpot", &c->transform());
    auto* smoke = exhaust->addComponent<ParticleSystem>();
    c->smoke = smoke;
    EXPECT_FLOAT_EQ(bike->maxSpeed, 15.0f);  // spawned at base x 0.25
    frames(1, 0.1f);
    EXPECT_NEAR(c->smokeLevel(), 0.5f, 1e-6);
    EXPECT_TRUE(smoke->isPlaying());
    // The emission rate is the smoke level times 40: 0.5 x 40 = 20 here, and 0.35 x 40 = 14 once
    // it burns.
    EXPECT_FLOAT_EQ(smoke->emission.rateOverTime.constantMax, 20.0f);
    seconds(30);
    EXPECT_NEAR(c->smokeLevel(), 0.75f, 1e-6);  // half way to full in 60 s, steps of 0.05
    seconds(30);
    EXPECT_NEAR(c->smokeLevel(), 1.0f, 1e-6);
    seconds(30);
    // After 90 s the smoke is half way down from 1.0 to 0.35, about 0.675. The level moves in
    // steps of 0.05, so the tolerance allows for one step.
    EXPECT_NEAR(c->smokeLevel(), 0.65f, 0.051f);
    EXPECT_FALSE(c->fireOn());
    seconds(31);
    EXPECT_NEAR(c->smokeLevel(), 0.35f, 1e-6);
    EXPECT_TRUE(c->fireOn());
    EXPECT_FLOAT_EQ(c->emissionRate(), 0.35f * 40);
    // The flames take the shipped smoke material's puff texture.
    GameObject* flames = GameObject::find("ApiMesinJebol");
    ASSERT_NE(flames, nullptr);
    ASSERT_NE(flames->getComponent<ParticleSystem>(), nullptr);
    ASSERT_NE(flames->getComponent<ParticleSystem>()->material, nullptr);
    EXPECT_NE(flames->getComponent<ParticleSystem>()->material->getTexture("_BaseMap"), nullptr);
    EXPECT_TRUE(flames->getComponent<ParticleSystem>()->isPlaying());

    // Parking puts the fire out and returns the smoke to 0.5, but the running time already
    // collected stays stored.
    bike->kinematic = true;  // parked: not running
    frames(1, 0.1f);
    EXPECT_NEAR(c->smokeLevel(), 0.5f, 1e-6);
    EXPECT_FALSE(c->fireOn());
    EXPECT_FLOAT_EQ(pref("ZUP_JEBOL_DTK_Ninja"), 120.0f);

    // A repair clears the overheat flag and the grace. The component picks this up within the next
    // 0.3 s and then drops its own stored running time.
    engine->SetOverheated("Ninja", false);  // repaired
    MotorEngineCondition::ResetGrace("Ninja");
    seconds(0.3f);
    EXPECT_FALSE(c->blown());
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ZUP_JEBOL_DTK_Ninja"));
    EXPECT_FLOAT_EQ(c->blownRunningSeconds(), 0.0f);
}

TEST_F(Condition, TheRpmCeilingFollowsTheCondition) {
    PreferenceStore::shared().setString("ENGINE_Ninja_Coil", "Coil_bad");
    auto* c = spawn();
    auto* audio = c->gameObject().addComponent<AdvancedEngineAudio>();
    frames(2);
    EXPECT_FLOAT_EQ(audio->rpmCeilingRatio, 1.0f);  // in grace
    // Written straight to the store to skip 300 s of riding. The bike spawned next starts with its
    // grace used up and so struggles at once: its ceiling is 0.8, and 0.35 after it blows.
    PreferenceStore::shared().setFloat("ENGINE_GRACE_T_Ninja", 300);
    auto* late = spawn();
    auto* lateAudio = late->gameObject().addComponent<AdvancedEngineAudio>();
    frames(2);
    EXPECT_FLOAT_EQ(lateAudio->rpmCeilingRatio, 0.8f);
    engine->SetOverheated("Ninja", true);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(lateAudio->rpmCeilingRatio, 0.35f);
}

TEST_F(Condition, SmokeFromTheRoomIsTakenOnlyFromTheBikesOwner) {
    Link link;
    // Set before the spawn, so the component sees a remote bike from its first frame.
    link.mine = false;  // someone else's bike
    auto* c = spawn(&link);
    frames(1);
    ASSERT_FALSE(c->isLocal());
    struct Row {
        float value;
        int sender;
        float smoke;
        bool fire;
    };
    // One number carries both states: 0 to 1 is smoke alone, 2 and up is fire with smoke of value
    // - 2 (2.35 gives 0.35), and -1 clears both. The order of the rows matters, because a refused
    // message must leave the state of the row before: actor 7 changes nothing after the -1, and
    // NaN keeps the 0.6.
    const std::vector<Row> rows = {
        {2.35f, 5, 0.35f, true}, {2.0f, 5, 0.0f, true}, {-1, 5, 0.0f, false},
        {0.6f, 7, 0.0f, false},  // not the owner: ignored
        {0.6f, 5, 0.6f, false},   {std::numeric_limits<float>::quiet_NaN(), 5, 0.6f, false},
    };
    for (const auto& r : rows) {
        NetMessageInfo info;
        info.senderActor = r.sender;
        c->onRpc("RPC_EngineSmoke", {NetValue(r.value)}, info);
        frames(1);
        EXPECT_NEAR(c->smokeLevel(), r.smoke, 1e-5) << r.value << " from " << r.sender;
        EXPECT_EQ(c->fireOn(), r.fire) << r.value << " from " << r.sender;
    }
    NetMessageInfo fromOwner;
    fromOwner.senderActor = 5;
    c->onRpc("RPC_EngineSmoke", {}, fromOwner);                    // no value: dropped
    c->onRpc("RPC_Gasruk", {NetValue(2.35f)}, fromOwner);          // not ours
    frames(1);
    EXPECT_NEAR(c->smokeLevel(), 0.6f, 1e-5);
    // A remote copy only listens; echoing what it received would put a second voice in the room.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(Condition, TheOwnerTellsTheRoomOnlyOnRealChanges) {
    Link link;
    link.id = 0;  // no id until the room gives one
    engine->SetOverheated("Ninja", true);
    auto* c = spawn(&link);
    frames(1, 0.1f);
    EXPECT_TRUE(link.sent.empty());
    link.id = 10;
    // The id has just arrived and no frame has run since. A newcomer is told the last value sent
    // to the room, still 0, and not the current smoke of 0.5, which goes out to the others on the
    // next frame.
    c->onPlayerEnteredRoom(8);
    ASSERT_EQ(link.sentTo.size(), 1u);
    EXPECT_FLOAT_EQ(link.sentTo[0].second, 0.0f);  // nothing sent yet
    frames(1, 0.1f);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_FLOAT_EQ(link.sent[0], 0.5f);
    seconds(10);
    EXPECT_EQ(link.sent.size(), 1u);  // 0.5 -> 0.6 is no real change
    // 0.65 is exactly 0.15 away from the 0.5 last sent and is not enough; the step to 0.7 is the
    // first that goes out.
    seconds(15);
    ASSERT_EQ(link.sent.size(), 2u);  // 0.7 has moved by more than 0.15
    EXPECT_NEAR(link.sent[1], 0.7f, 1e-5);
    // This brings the running time to just over 120 s, where the fire starts.
    seconds(95);
    EXPECT_FLOAT_EQ(link.sent.back(), 2.35f);  // burning: smoke + 2
    c->onPlayerEnteredRoom(9);
    EXPECT_FLOAT_EQ(link.sentTo.back().second, 2.35f);
    EXPECT_EQ(link.sentTo.back().first, 9);
}
