#pragma once
// Internal: the store of live objects, the per-phase component lists, the
// start queue and the destroy queue. Game code uses GameObject, Component
// and FrameLoop instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace zup {

enum class Phase : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };

class World {
public:
    static GameObject* createObject(std::string name, Transform* parent, int sceneHandle);
    static void attach(GameObject& go, std::unique_ptr<Component> component);

    /// Re-runs awake/onEnable/onDisable for a subtree after an activation change.
    static void refreshActivation(GameObject& root);
    static void setEnabled(Behaviour& behaviour, bool enabled);

    static void requestDestroy(Object* object, float delaySeconds);
    static bool destroyImmediate(Object* object);
    /// Destroys what is due; `now` is the scaled time.
    static void processDestroyQueue(double now);
    /// Destroys every object of a scene (scene unload).
    static void destroySceneObjects(int sceneHandle);

    static void runPhase(Phase phase);
    static void flushStarts();
    /// Called by the base lifecycle methods: the class does not override `phase`.
    static void notOverridden(Component& component, Phase phase);

    static void broadcastPause(bool paused);
    static void broadcastQuit();

    /// Roots of a scene in sibling order.
    static std::vector<GameObject*>& roots(int sceneHandle);
    static void moveRootToScene(GameObject& go, int sceneHandle);
    static void setSceneRecursive(GameObject& go, int sceneHandle);

    static size_t objectCount();
    /// Destroys everything (tests, shutdown).
    static void reset();

    /// Copies a tree; `twinOf`, when given, receives the copy of that component.
    /// A given pose is set before the copy wakes.
    static GameObject* cloneTree(const GameObject& original, Transform* parent, bool worldPositionStays,
                                 const Component* twinOf = nullptr, Component** twin = nullptr,
                                 const Vector3* position = nullptr, const Quaternion* rotation = nullptr);

private:
    static void destroyObjectNow(GameObject& go);
    static void destroyComponentNow(Component& c);
    static void registerPhases(Component& c);
    static void unregisterPhases(Component& c);
};

}  // namespace zup
