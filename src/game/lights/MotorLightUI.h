#pragma once
// The lamp buttons of the riding speedometer: left and right signal, hazard,
// underglow and headlight. Each button switches its lamp; every frame each
// button's image shows its lamp's on colour or `colorOff`, the state the
// speedometer box reads back.
//
// The bike's own lamps are not modelled yet: the five lamp states live here.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
}

namespace zup::game {

class MotorLightUI final : public Behaviour {
public:
    enum Lamp { SeinKiri, SeinKanan, Hazard, Kolong, Headlight, JumlahLamp };

    Ref<Button> btnSeinKiri, btnSeinKanan, btnHazard, btnKolong, btnHeadlight;
    Color colorOff{0.4f, 0.4f, 0.4f, 1};
    Color colorSein{1, 0.6f, 0, 1};
    Color colorHazard{1, 0.25f, 0.2f, 1};
    Color colorKolong{0.3f, 0.5f, 1, 1};
    Color colorHeadlight{1, 1, 0.85f, 1};

    /// The scene names of the five buttons, in `Lamp` order.
    static const std::array<const char*, JumlahLamp>& NamaTombol();

    bool Nyala(Lamp l) const { return nyala_[l]; }
    void Toggle(Lamp l);
    Button* TombolUntuk(Lamp l) const;
    /// Takes unset buttons from the children of the scene's names and wires each one once.
    void AmbilTombol();

    void start() override;
    void update() override;

private:
    std::array<bool, JumlahLamp> nyala_{};
    std::array<const Button*, JumlahLamp> terpasang_{};
};

/// Registers the scene component and tells the HUD how to reach the buttons.
void installLights();

}  // namespace zup::game
