#pragma once
// Small pieces the car screens share: the car on show and its id, showing or
// hiding a linked object, and a screen sound.
#include <string>

#include "game/cars/CarShopManager.h"
#include "game/shell/AudioManager.h"
#include "platform/core/GameObject.h"

namespace zup::game::mobil {

inline void aktif(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

inline void bunyi(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

/// The car shop's car on show, or none without a shop.
inline GameObject* diToko() {
    const CarShopManager* s = CarShopManager::Instance.get();
    return s ? s->CurrentCarObject() : nullptr;
}

/// Its id, empty without a shop.
inline std::string idDiToko() {
    const CarShopManager* s = CarShopManager::Instance.get();
    return s ? s->CurrentCarID() : std::string{};
}

}  // namespace zup::game::mobil
