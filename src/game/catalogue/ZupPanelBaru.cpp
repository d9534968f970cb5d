/*
 * Searches daftar in order for the first pair whose old panel matches and whose new one is alive.
 */
#include "game/catalogue/ZupPanelBaru.h"

#include "platform/core/Core.h"

namespace zup::game {

GameObject* ZupPanelBaru::BaruUntuk(const GameObject* lama) const {
    if (!lama) return nullptr;
    for (const auto& p : daftar)
        if (p.lama.get() == lama && p.baru) return p.baru.get();
    return nullptr;
}

}  // namespace zup::game
