/*
 * Switches its own object on or off by the active scene's name, touching it only on a mismatch.
 */
#include "game/online/DetektorAktifChat.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace zup::game {

void DetektorAktifChat::Periksa() {
    const bool boleh = BolehDi(SceneManager::activeScene().name());
    if (gameObject().activeSelf() != boleh) gameObject().setActive(boleh);
}

}  // namespace zup::game
