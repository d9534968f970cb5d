#pragma once
// The new-look overlay: pairs of an old panel and the new panel that stands in for it.
#include <vector>

#include "platform/core/Component.h"

namespace zup::game {

class ZupPanelBaru : public Behaviour {
public:
    struct Pasangan {
        Ref<GameObject> lama;
        /// Its child "Kartu" is the visible card.
        Ref<GameObject> baru;
    };
    std::vector<Pasangan> daftar;

    /// The new panel standing in for an old one; none when it has no live pair.
    GameObject* BaruUntuk(const GameObject* lama) const;
};

}  // namespace zup::game
