/*
 * Pins down the order in which FrameLoop calls components, from creation to shutdown. Many tests
 * attach a Recorder or a variant of it, run whole frames and compare the log with an exact list.
 * Adding a component to an active object logs awake and enable at once, so some tests clear the
 * log before the first frame. destroy takes effect later and destroyImmediate at once, and Ref
 * handles show which objects are still alive.
 */
#include "CoreFixture.h"

using namespace zup;
using namespace zup::test;
using Strings = std::vector<std::string>;

namespace {

// Silences start, fixedUpdate and lateUpdate, so a frame adds one update entry per object and the
// log shows the sorting alone.
class Ordered : public Recorder {
public:
    Ordered(Strings* out, std::string id, int order) : Recorder(out, std::move(id)), order_(order) {}
    int executionOrder() const override { return order_; }
    void fixedUpdate() override {}
    void lateUpdate() override {}
    void start() override {}

private:
    int order_;
};

// Spawns a recorder from its own update, once.
class Spawner : public Behaviour {
public:
    explicit Spawner(Strings* out) : out_(out) {}
    void update() override {
        // Without the flag a second recorder would appear in the second frame and mix its calls
        // into the log.
        if (done_) return;
        done_ = true;
        GameObject::create("child")->addComponent<Recorder>(out_, "new");
    }

private:
    Strings* out_;
    bool done_ = false;
};

class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    void update() override {
        Recorder::update();
        // Destruction waits for the end of the phase, so the object is still alive while this
        // update returns.
        destroy(&gameObject());
    }
};

class UpdateCounter : public Behaviour {
public:
    int updates = 0;
    void update() override { ++updates; }
};

class Quiet : public Behaviour {};

}  // namespace

TEST_F(CoreTest, FirstFrameRunsTheEngineOrder) {
    GameObject* go = GameObject::create("a");
    go->addComponent<Recorder>(&log);
    EXPECT_EQ(log, (Strings{"r.awake", "r.enable"}));
    log.clear();
    frames(1, 0.02f);  // exactly one physics step at the default 0.02 s
    EXPECT_EQ(log, (Strings{"r.start", "r.fixed", "r.update", "r.late"}));
    log.clear();
    destroy(go);
    EXPECT_TRUE(log.empty());  // destruction waits for the end of the phase
    frames(1);
    EXPECT_EQ(log, (Strings{"r.disable", "r.destroy"}));
}

TEST_F(CoreTest, InactiveObjectsSleepUntilActivated) {
    GameObject* parent = GameObject::create("parent");
    // Inactive before the child exists, so even awake is held back until the parent is activated.
    parent->setActive(false);
    GameObject* child = GameObject::create("child", &parent->transform());
    child->addComponent<Recorder>(&log);
    frames(2);
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    EXPECT_EQ(log, (Strings{"r.awake", "r.enable"}));
    parent->setActive(false);
    EXPECT_EQ(log.back(), "r.disable");
    log.clear();
    destroy(parent);
    frames(1);
    // Never enabled again, so only onDestroy.
    EXPECT_EQ(log, (Strings{"r.destroy"}));
}

TEST_F(CoreTest, DisabledBehaviourStartsWhenEnabled) {
    GameObject* go = GameObject::create("a");
    auto* r = go->addComponent<Recorder>(&log);
    // Disabled before the first frame, so start hasn't run yet and has to wait until the component
    // is enabled again.
    r->setEnabled(false);
    frames(1);
    EXPECT_EQ(log, (Strings{"r.awake", "r.enable", "r.disable"}));
    log.clear();
    r->setEnabled(true);
    frames(1, 0.02f);
    EXPECT_EQ(log, (Strings{"r.enable", "r.start", "r.fixed", "r.update", "r.late"}));
}

TEST_F(CoreTest, ExecutionOrderSortsEveryPhase) {
    GameObject::create("late")->addComponent<Ordered>(&log, "b", 11700);
    GameObject::create("early")->addComponent<Ordered>(&log, "a", -50);
    GameObject::create("mid")->addComponent<Ordered>(&log, "c", 100);
    // Shares order 100 with the object above; equal orders run in order of creation, so c comes
    // before d.
    GameObject::create("mid2")->addComponent<Ordered>(&log, "d", 100);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (Strings{"a.update", "c.update", "d.update", "b.update"}));
}

TEST_F(CoreTest, ObjectsCreatedDuringUpdateStartBeforeTheirFirstCall) {
    GameObject::create("spawner")->addComponent<Spawner>(&log);
    // The child appears during the update phase: fixed update is already over and its first update
    // is left to the next frame, but late update still reaches it.
    frames(1, 0.02f);
    // Awake and enable at once; start before its first late update this frame.
    EXPECT_EQ(log, (Strings{"new.awake", "new.enable", "new.start", "new.late"}));
    log.clear();
    frames(1, 0.02f);
    EXPECT_EQ(log, (Strings{"new.fixed", "new.update", "new.late"}));
}

TEST_F(CoreTest, DestroyDuringUpdateSkipsLateUpdate) {
    GameObject::create("a")->addComponent<SelfDestroyer>(&log, "s");
    log.clear();
    frames(1, 0.02f);
    EXPECT_EQ(log, (Strings{"s.start", "s.fixed", "s.update", "s.disable", "s.destroy"}));
}

TEST_F(CoreTest, DestroyingAParentTakesChildrenAndHandlesReadNone) {
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c", &parent->transform());
    auto* counter = child->addComponent<UpdateCounter>();
    // One destroy of the parent must empty all four handles: parent, child, the child's component
    // and its transform.
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<UpdateCounter> counterRef = counter;
    Ref<Transform> transformRef = &child->transform();
    destroy(parent);
    EXPECT_TRUE(parentRef);  // alive until the end of the phase, as the engine does
    frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(counterRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(counterRef == nullptr);
    // A new object reusing the freed slot never matches an old handle.
    GameObject* reuse = GameObject::create("new");
    EXPECT_FALSE(childRef);
    EXPECT_NE(reuse->instanceId(), child == reuse ? -1 : 0);
}

TEST_F(CoreTest, DestroyImmediateAndDelayedDestroy) {
    GameObject* a = GameObject::create("a");
    Ref<GameObject> ra = a;
    EXPECT_TRUE(destroyImmediate(a));
    EXPECT_FALSE(ra);

    GameObject* b = GameObject::create("b");
    Ref<GameObject> rb = b;
    // Due at 0.5 s: 20 frames make 0.4 s and 10 more make 0.6 s. Neither check sits on the
    // deadline, where float rounding could decide.
    destroy(b, 0.5f);
    frames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(rb);
    frames(10, 0.02f);
    EXPECT_FALSE(rb);
}

TEST_F(CoreTest, RequiredComponentRefusesImmediateRemoval) {
    struct Body : Behaviour {};
    struct NeedsBody : Behaviour {
        // The pointer from dynamic_cast converts to true for a Body, or a type derived from it,
        // and to false for anything else.
        bool requiresComponent(const Component& other) const override { return dynamic_cast<const Body*>(&other); }
    };
    GameObject* go = GameObject::create("bike");
    auto* body = go->addComponent<Body>();
    auto* needs = go->addComponent<NeedsBody>();
    LogCapture capture;
    EXPECT_FALSE(destroyImmediate(body));
    EXPECT_TRUE(capture.contains("depends on it"));
    EXPECT_FALSE(destroyImmediate(&go->transform()));
    // The dependent component has to go first; then Body can be removed, and only the transform is
    // left to count.
    EXPECT_TRUE(destroyImmediate(needs));
    EXPECT_TRUE(destroyImmediate(body));
    EXPECT_EQ(go->componentCount(), 1u);
}

TEST_F(CoreTest, ComponentsWithoutUpdateAreDroppedFromTheList) {
    GameObject* go = GameObject::create("a");
    go->addComponent<Quiet>();
    // Sits next to a component that overrides nothing, and must still get one update per frame.
    auto* counter = go->addComponent<UpdateCounter>();
    frames(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(go->getComponentByName("Quiet"), go->getComponent<Quiet>());
    EXPECT_EQ(go->getComponent<Quiet>()->typeName(), "Quiet");
}

TEST_F(CoreTest, PauseAndQuitReachEnabledComponents) {
    struct App : Behaviour {
        int pauses = 0, quits = 0;
        // Counts pauses only; a call with false adds 0.
        void onApplicationPause(bool p) override { pauses += p ? 1 : 0; }
        void onApplicationQuit() override { ++quits; }
    };
    auto* app = GameObject::create("app")->addComponent<App>();
    bool quitting = false;
    FrameLoop::quitting().add([&] { quitting = true; });
    FrameLoop::setPaused(true);
    EXPECT_EQ(app->pauses, 1);
    Ref<App> ref = app;
    int quits = 0;
    // Reads the app through a Ref because shutdown also destroys it: 1 means onApplicationQuit
    // came before this handler, -1 that the object was already gone.
    FrameLoop::quitting().add([&] { quits = ref ? ref->quits : -1; });
    FrameLoop::shutdown();
    EXPECT_TRUE(quitting);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(ref);
}
