#pragma once
// Developer keys for the expression icons while no face expressions drive them:
// I steps the rider's icon through the kinds, O flips the player's icon switch.
#include "game/pose/IkonEkspresi.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup::game {

class IkonEkspresiTombol : public Behaviour {
public:
    Ref<IkonEkspresi> ikon;
    IkonEkspresi::Jenis jenis = IkonEkspresi::Jenis::Tidak;

    /// Before the icon places itself.
    int executionOrder() const override { return -20; }
    void update() override;
};

}  // namespace zup::game
