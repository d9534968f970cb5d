/*
 * Picks the generator's seed: BenihTetap when set, otherwise the steady clock's current tick
 * count.
 */
#include "game/live/GachaAcak.h"

#include <chrono>

namespace zup::game::Gacha {

GachaAcak GachaAcak::Baru() {
    if (BenihTetap) return GachaAcak(*BenihTetap);
    return GachaAcak(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace zup::game::Gacha
