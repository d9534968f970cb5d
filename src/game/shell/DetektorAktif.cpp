/*
 * Switches its object off in the scene SCENEBARU and on in others.
 */
#include "game/shell/DetektorAktif.h"

namespace zup::game {

void DetektorAktif::terapkan() {
    const bool lobi = SceneManager::activeScene().name() == "SCENEBARU";
    if (gameObject().activeSelf() == lobi) gameObject().setActive(!lobi);
}

}  // namespace zup::game
