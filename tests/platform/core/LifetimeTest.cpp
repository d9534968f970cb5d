// Destroying at once from inside a lifecycle call: every order must leave
// handles reading none and touch no freed memory (the sanitizer build runs these).
#include <functional>

#include "CoreFixture.h"
#include "platform/core/World.h"

using namespace zup;
using namespace zup::test;
using Strings = std::vector<std::string>;

namespace {

// Runs a given action from one lifecycle call, and records every call.
class Hook : public Recorder {
public:
    using Action = std::function<void(Hook&)>;
    Hook(Strings* out, std::string id) : Recorder(out, std::move(id)) {}
    Action onAwake, onEnabled, onDisabled, onDestroyed, onUpdate;
    // Written by run() after the action returns, so an object freed in the middle of its own call
    // shows up as a write to freed memory in the sanitizer build.
    int payload = 7;

    void awake() override { run("awake", onAwake); }
    void onEnable() override { run("enable", onEnabled); }
    void onDisable() override { run("disable", onDisabled); }
    void onDestroy() override { run("destroy", onDestroyed); }
    void update() override { run("update", onUpdate); }

private:
    // The note comes first, so the log holds the call even when the action destroys the hook. The
    // action is itself a member of the hook, so the hook's memory has to last until this function
    // returns, not just until the destroy call inside it.
    void run(const std::string& what, const Action& action) {
        note(what);
        if (action) action(*this);
        payload += 1;  // touches the object after the action, as real code does
    }
};

// Adds a hook whose awake is set before it runs.
Hook* addHook(GameObject* go, Strings* out, std::string id, Hook::Action awake = {}) {
    // awake runs inside addComponent, so setting onAwake on the returned pointer would come too
    // late. The derived constructor stores the action before the engine makes its first call.
    struct Staged : Hook {
        Staged(Strings* o, std::string i, Hook::Action a) : Hook(o, std::move(i)) { onAwake = std::move(a); }
    };
    return go->addComponent<Staged>(out, std::move(id), std::move(awake));
}

}  // namespace

TEST_F(CoreTest, OnDestroyDestroyingItsOwnObject) {
    // Each way in: destroying the component, the object, or its parent.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        GameObject* parent = GameObject::create("parent");
        GameObject* go = GameObject::create("go", &parent->transform());
        Hook* a = addHook(go, &log, "a");
        Hook* b = addHook(go, &log, "b");
        // The inner destroy must report true even when the object is already being destroyed
        // further up the stack, as it is for ways 1 and 2. For way 0 only the component is going,
        // and this call widens the destruction to the whole object.
        a->onDestroyed = [](Hook& h) { EXPECT_TRUE(destroyImmediate(&h.gameObject())); };
        Ref<GameObject> goRef = go;
        Ref<Hook> aRef = a, bRef = b;
        // The casts give both branches of the conditional one common type. Way 0 picks the
        // component, way 1 its object and way 2 the parent.
        Object* target = way == 0 ? static_cast<Object*>(a) : way == 1 ? static_cast<Object*>(go) : parent;
        EXPECT_TRUE(destroyImmediate(target));
        EXPECT_FALSE(goRef);
        EXPECT_FALSE(aRef);
        EXPECT_FALSE(bRef);
        // b must still get its onDestroy although a, which comes before it, restarted the
        // destruction.
        EXPECT_NE(std::find(log.begin(), log.end(), "b.destroy"), log.end());
        // Exactly one call: the nested destroy must not run a's onDestroy a second time.
        EXPECT_EQ(std::count(log.begin(), log.end(), "a.destroy"), 1);
        // The hooks have the same ids on each pass, so entries left over would spoil the next
        // count.
        log.clear();
        // Ways 0 and 1 leave the parent alive. In way 2 it was the target, and its pointer must
        // not be used again.
        if (way < 2) destroyImmediate(parent);
    }
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(CoreTest, ChildOnDisableDestroyingItsParentMidDestroy) {
    GameObject* grand = GameObject::create("grand");
    GameObject* parent = GameObject::create("parent", &grand->transform());
    GameObject* child = GameObject::create("child", &parent->transform());
    addHook(parent, &log, "p");
    Hook* c = addHook(child, &log, "c");
    c->onDisabled = [parent](Hook&) { EXPECT_TRUE(destroyImmediate(parent)); };
    Ref<GameObject> parentRef = parent, childRef = child;
    // Drops the awake and enable entries, so the comparison below starts at the destroy call.
    log.clear();
    EXPECT_TRUE(destroyImmediate(parent));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The whole tree is disabled before anything in it is destroyed, parent first in both passes.
    // The nested call from c.disable adds no second p.disable and does not bring p.destroy
    // forward.
    EXPECT_EQ(log, (Strings{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    // The destroyed parent must also be unlinked from the surviving grandparent's child list.
    EXPECT_EQ(grand->transform().childCount(), 0u);

    // The same call reaching further up takes the grandparent with it.
    GameObject* parent2 = GameObject::create("parent", &grand->transform());
    GameObject* child2 = GameObject::create("child", &parent2->transform());
    Hook* c2 = addHook(child2, &log, "c");
    // Here the inner call targets an ancestor outside the tree being destroyed, so the outer call
    // on parent2 has to finish while the object above it goes too.
    c2->onDestroyed = [grand](Hook&) { EXPECT_TRUE(destroyImmediate(grand)); };
    Ref<GameObject> grandRef = grand;
    EXPECT_TRUE(destroyImmediate(parent2));
    EXPECT_FALSE(grandRef);
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(CoreTest, OnDisableDestroyingItsOwnObjectDuringSetActive) {
    GameObject* go = GameObject::create("go");
    GameObject* child = GameObject::create("child", &go->transform());
    Hook* a = addHook(go, &log, "a");
    addHook(go, &log, "b");
    addHook(child, &log, "c");
    a->onDisabled = [](Hook& h) { EXPECT_TRUE(destroyImmediate(&h.gameObject())); };
    Ref<GameObject> goRef = go, childRef = child;
    log.clear();
    go->setActive(false);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef);
    // Destroying go from a.disable does not cut the deactivation short. b and c still get one
    // disable each, and the destroy calls follow only after all three.
    EXPECT_EQ(log, (Strings{"a.disable", "b.disable", "c.disable", "a.destroy", "b.destroy", "c.destroy"}));
    EXPECT_EQ(World::objectCount(), 0u);

    // A component destroying only itself while its object goes inactive.
    GameObject* other = GameObject::create("other");
    Hook* d = addHook(other, &log, "d");
    addHook(other, &log, "e");
    // Removing d shortens the component list while setActive is walking it. e must be neither
    // skipped nor called twice, and d.destroy lands directly after d.disable.
    d->onDisabled = [](Hook& h) { EXPECT_TRUE(destroyImmediate(&h)); };
    log.clear();
    other->setActive(false);
    EXPECT_EQ(log, (Strings{"d.disable", "d.destroy", "e.disable"}));
    EXPECT_EQ(other->componentCount(), 2u);  // the Transform and e
}

TEST_F(CoreTest, AwakeDestroyingItselfMakesAddComponentReturnNone) {
    const std::vector<std::pair<std::string, Hook::Action>> cases = {
        {"own object", [](Hook& h) { destroyImmediate(&h.gameObject()); }},
        {"itself", [](Hook& h) { destroyImmediate(&h); }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        GameObject* go = GameObject::create("go");
        Ref<GameObject> goRef = go;
        // The component is gone by the time addComponent would return it, so callers get null
        // instead of a dangling pointer and have to check for it.
        EXPECT_EQ(addHook(go, &log, "a", action), nullptr);
        // Only the "itself" case leaves the object alive, and then its Transform is the one
        // component left.
        if (goRef) {
            EXPECT_EQ(goRef->componentCount(), 1u);
        }
        // In the "own object" case the handle already reads none, so this also passes an empty
        // handle's pointer to destroyImmediate.
        destroyImmediate(goRef.get());
    }
    // onEnable doing the same during addComponent.
    GameObject* go = GameObject::create("go");
    struct EnableKiller : Behaviour {
        void onEnable() override { destroyImmediate(&gameObject()); }
    };
    // The object dies one step later than in the cases above, after awake, and the result must
    // still be null.
    EXPECT_EQ(go->addComponent<EnableKiller>(), nullptr);
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(CoreTest, UpdateDestroyingItsObjectAtOnceFreesItAfterTheCall) {
    GameObject* go = GameObject::create("go");
    Hook* a = addHook(go, &log, "a");
    Hook* b = addHook(go, &log, "b");
    Ref<Hook> bRef = b;
    // The object count is already 0 while a's update is still running, yet run() writes payload
    // afterwards. Logical removal is immediate, but the memory has to stay until the call ends.
    a->onUpdate = [&](Hook& h) {
        EXPECT_TRUE(destroyImmediate(&h.gameObject()));
        EXPECT_FALSE(bRef);  // handles read none at once
        EXPECT_EQ(World::objectCount(), 0u);
    };
    frames(1);
    // b was due an update in the same frame, but the destroy in a's update takes it out before its
    // turn.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.update"), 0);
}
