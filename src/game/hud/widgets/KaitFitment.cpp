/*
 * Keeps the single shared KaitFitment, built on the first call.
 */
#include "game/hud/widgets/KaitFitment.h"

namespace zup::game {

KaitFitment& kaitFitment() {
    static KaitFitment k;
    return k;
}

}  // namespace zup::game
