#pragma once
// The singleton pattern of the game's managers: `Instance` is set when the
// first copy wakes; a second copy destroys its own object.
//
//   class GarageManager : public Behaviour {
//   public:
//       static inline Ref<GarageManager> Instance;
//       void awake() override { if (!claimSingleton(Instance, this)) return; ... }
//   };

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace zup {

/// Claims the slot for `self`; false (and `self`'s object destroyed) when
/// another live copy holds it.
template <class T>
bool claimSingleton(Ref<T>& slot, T* self) {
    T* current = slot.get();
    if (current && current != self && !current->isDestroyPending()) {
        destroy(&self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

/// Features that install themselves: on every scene load whose name passes
/// `wanted`, an object "<Class> (otomatis)" carrying T is created unless a
/// live T already exists. Call from a start-up hook.
template <class T, class Predicate>
void installOnSceneLoad(const std::string& className, Predicate wanted) {
    SceneManager::sceneLoaded().add([className, wanted](Scene scene, LoadSceneMode) {
        if (!wanted(scene.name())) return;
        if (findObjectOfType<T>(true)) return;
        GameObject* go = GameObject::create(className + " (otomatis)");
        go->addComponent<T>();
    });
}

}  // namespace zup
