#include "game/race/BalapPenonton.h"

namespace zup::game {

int BalapPenonton::TierBalap() {
    if (!perangkat) return 2;
    const std::optional<Kategori> k = perangkat();
    if (!k || !k->terpilih) return 2;
    if (k->terpilih == k->performaRendah) return 0;
    if (k->terpilih == k->performaSedang) return 1;
    return 2;
}

}  // namespace zup::game
