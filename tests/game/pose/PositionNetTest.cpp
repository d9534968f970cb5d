/*
 * Checks how a networked bike shares its sitting position and rev sounds with other players, and
 * which incoming calls a copy of someone else's bike obeys. No real network runs: the fixture
 * gives each bike a fake view that records what is sent, and installs lookups on BikeNetView that
 * lead from an object to its view and from an id back to the object. A test builds its bikes, runs
 * a frame so they start, then either presses the switches and reads the recorded calls, or
 * delivers calls from a chosen sender and checks the objects, the sound and the log.
 */
#include <map>

#include "PoseFixture.h"
#include "game/pose/RiderSceneContent.h"
#include "game/pose/ToggleAndSwitchObjectsNet.h"
#include "game/ride/BikeNetView.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

struct Sent {
    std::string method;
    NetArray args;
};

// Keeps the calls meant for the others in sending order. Calls to a single player are dropped, so
// no test here can check them.
class FakeView : public BikeNetView {
public:
    FakeView(int id, int owner, bool mine) : id_(id), owner_(owner), mine_(mine) {}
    int viewId() const override { return id_; }
    bool isMine() const override { return mine_; }
    int controllerActor() const override { return owner_; }
    void sendToOthers(const std::string& m, const NetArray& a) override { sent.push_back({m, a}); }
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
    std::vector<Sent> sent;

private:
    int id_, owner_;
    bool mine_;
};

class PositionNetTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        // Both lookups read the views map at the time of the call, so a bike added later is found
        // without installing them again. An object that has no entry gets null, which is how the
        // offline test gets a bike without a view.
        BikeNetView::setLookup([this](const GameObject& o) -> BikeNetView* {
            auto it = views.find(&o);
            return it == views.end() ? nullptr : it->second.get();
        });
        BikeNetView::setIdLookup([this](int id) -> GameObject* {
            for (auto& [o, v] : views)
                if (v->viewId() == id) return const_cast<GameObject*>(o);
            return nullptr;
        });
    }
    void TearDown() override {
        // The lookups hold a pointer to this fixture, so they must be cleared before it is
        // destroyed, or a later test would read a dead map.
        BikeNetView::setLookup({});
        BikeNetView::setIdLookup({});
        PoseTest::TearDown();
    }
    ToggleAndSwitchObjectsNet* bike(const char* name, int id, int owner, bool mine) {
        GameObject* root = GameObject::create(name);
        // The view is registered before the component is added, so any lookup the component makes
        // from then on already finds it.
        views[root] = std::make_unique<FakeView>(id, owner, mine);
        auto* c = root->addComponent<ToggleAndSwitchObjectsNet>();
        c->Posisi1 = GameObject::create("P1", &root->transform());
        c->Posisi2 = GameObject::create("P2", &root->transform());
        c->animations = {{{GameObject::create("A0", &root->transform())}}, {{GameObject::create("A1", &root->transform())}}};
        c->switchSound = RiderSceneContent::SuaraGeber();
        return c;
    }
    // Only for a component made by bike(): for another object the map would insert an empty
    // pointer and this would dereference it.
    FakeView& viewOf(ToggleAndSwitchObjectsNet* c) { return *views[&c->gameObject()]; }
    // The sender is given apart from the view's owner, so a test can deliver a call from a player
    // who does not own the bike.
    static void call(FakeView& v, const char* method, NetArray args, int sender) {
        NetMessageInfo info;
        info.senderActor = sender;
        info.viewId = v.viewId();
        v.deliverCall(method, args, info);
    }
    std::map<const GameObject*, std::unique_ptr<FakeView>> views;
};

}  // namespace

TEST_F(PositionNetTest, TheOwnBikeSwitchesSendsItsPositionAndRevsEverywhere) {
    // The buttons and the label are never handed to the bike, yet the label's text changes below:
    // the component finds it by itself, so the names must match.
    for (const char* name : {"switch_posduduk", "Gaya1", "Geber"}) {
        GameObject* go = GameObject::create(name);
        go->addComponent<Image>();
        go->addComponent<Button>();
    }
    Text* label = GameObject::create("TextPosDuduk")->addComponent<Text>();
    ToggleAndSwitchObjectsNet* own = bike("Milikku", 1001, 1, true);
    frames(1);
    FakeView& v = viewOf(own);
    own->SwitchObjectsAndText();
    EXPECT_TRUE(own->Posisi2->activeSelf());
    EXPECT_EQ(label->text(), "Pos Santai");
    own->SwitchObjectsAndText();
    EXPECT_TRUE(own->Posisi1->activeSelf());
    EXPECT_FALSE(own->Posisi2->activeSelf());
    EXPECT_EQ(label->text(), "Pos Balap");
    // An assertion that stops the test, because the next lines index the second entry. That entry
    // carries the bike's id and true, which stands for Posisi1, the position shown after the
    // second press.
    ASSERT_GE(v.sent.size(), 2u);
    EXPECT_EQ(v.sent[1].method, "RPC_UpdatePlayerPosition");
    EXPECT_EQ(v.sent[1].args[0].asInt(), 1001);
    EXPECT_EQ(v.sent[1].args[1].asBool(), true);
    // Two rev entries: press 1 shows entry 1 and starts the sound, press 2 shows entry 0.
    v.sent.clear();
    own->StartAnimationSwitch();
    EXPECT_TRUE(own->animations[1].animationObjects[0]->activeSelf());
    EXPECT_TRUE(own->audioSource->isPlaying());
    EXPECT_EQ(v.sent.front().method, "RPC_PlaySound");
    own->StopAnimationSwitch();
    EXPECT_FALSE(own->audioSource->isPlaying());
    EXPECT_EQ(v.sent.back().method, "RPC_StopSound");
    own->StartAnimationSwitch();
    EXPECT_TRUE(own->animations[0].animationObjects[0]->activeSelf());
    EXPECT_FALSE(own->animations[1].animationObjects[0]->activeSelf());
    EXPECT_TRUE(own->audioSource->isPlaying());
    // A clip that stopped by itself does not block the next press.
    own->audioSource->stop();
    frames(1);
    EXPECT_FALSE(own->isSoundPlaying);
    own->PlaySound();
    EXPECT_TRUE(own->audioSource->isPlaying());
}

TEST_F(PositionNetTest, CopiesTakeTheirOwnersCallsAndRefuseForgeries) {
    ToggleAndSwitchObjectsNet* copy = bike("SalinanP1", 1001, 1, false);
    ToggleAndSwitchObjectsNet* third = bike("SalinanP3", 3001, 3, false);
    frames(1);
    ASSERT_TRUE(copy->audioSource) << "a copy still has its sound source";
    FakeView& v1 = viewOf(copy);
    FakeView& v3 = viewOf(third);
    // False selects Posisi2. The forged calls below carry true, so Posisi2 staying on shows that
    // they were refused.
    call(v1, "RPC_UpdatePlayerPosition", {NetValue(int32_t{1001}), NetValue(false)}, 1);
    EXPECT_TRUE(copy->Posisi2->activeSelf());
    EXPECT_FALSE(copy->Posisi1->activeSelf());
    // Player 3 on player 1's view, and on its own view naming player 1's bike.
    call(v1, "RPC_UpdatePlayerPosition", {NetValue(int32_t{1001}), NetValue(true)}, 3);
    // Here the sender does own the view, so checking the sender alone would let the call through.
    // The bike id in the arguments has to match the view as well.
    call(v3, "RPC_UpdatePlayerPosition", {NetValue(int32_t{1001}), NetValue(true)}, 3);
    EXPECT_TRUE(copy->Posisi2->activeSelf());
    // Bad argument types.
    call(v1, "RPC_UpdatePlayerPosition", {NetValue(std::string("1001")), NetValue(int32_t{1})}, 1);
    call(v1, "RPC_UpdatePlayerPosition", {NetValue(int32_t{1001})}, 1);
    EXPECT_TRUE(copy->Posisi2->activeSelf());
    // Sounds only from the owner.
    call(v1, "RPC_PlaySound", {}, 3);
    EXPECT_FALSE(copy->audioSource->isPlaying());
    call(v1, "RPC_PlaySound", {}, 1);
    EXPECT_TRUE(copy->audioSource->isPlaying());
    call(v1, "RPC_StopSound", {}, 3);
    EXPECT_TRUE(copy->audioSource->isPlaying());
    call(v1, "RPC_StopSound", {}, 1);
    EXPECT_FALSE(copy->audioSource->isPlaying());
    EXPECT_NE(log_.find("RPC_PlaySound from player 3 refused"), std::string::npos);
    EXPECT_NE(log_.find("for another player's bike refused"), std::string::npos);
    EXPECT_NE(log_.find("bad arguments refused"), std::string::npos);
    // A copy's buttons do nothing: they belong to the player's own bike.
    copy->SwitchObjectsAndText();
    EXPECT_TRUE(v1.sent.empty());
}

TEST_F(PositionNetTest, OfflineBikesLeaveTheHudToTheLocalSwitch) {
    GameObject* root = GameObject::create("Offline");
    auto* c = root->addComponent<ToggleAndSwitchObjectsNet>();
    c->Posisi1 = GameObject::create("P1", &root->transform());
    c->Posisi2 = GameObject::create("P2", &root->transform());
    frames(1);
    // With no view there is no sound source, unlike the copies above, which have one after their
    // first frame. The switch call then leaves Posisi1 on.
    EXPECT_FALSE(c->audioSource);
    c->SwitchObjectsAndText();
    EXPECT_TRUE(c->Posisi1->activeSelf());
}
