#pragma once
// The lamp buttons of the riding speedometer: headlight, underglow, left and
// right signal, hazard, and the LED strip's next and previous pattern. They
// switch the local player's bike; every frame each lamp button's image shows
// the bike's switch (the on colour or `colorOff`), the state the speedometer
// box reads back. Steering lights the bike's signals, never the buttons.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
}

namespace zup::game {

class MotorLightManager;
class KolongAnimator;

class MotorLightUI final : public Behaviour {
public:
    enum Tombol { SeinKiri, SeinKanan, Hazard, Kolong, Headlight, PolaBerikut, PolaSebelum, JumlahTombol };
    static constexpr int JumlahLamp = 5;  ///< the first five buttons are lamps

    Ref<Button> btnHeadlight, btnKolong, btnSeinKiri, btnSeinKanan, btnHazard, btnPatternNext, btnPatternPrev;
    Color colorOn{0.2f, 0.8f, 0.2f, 1};
    Color colorOff{0.4f, 0.4f, 0.4f, 1};
    Color colorSeinOn{1, 0.6f, 0, 1};
    Color colorHazardOn{1, 0.3f, 0.3f, 1};
    Ref<MotorLightManager> lightManager;
    Ref<KolongAnimator> kolongAnimator;
    float searchCooldown = 0;

    /// The scene names of the buttons, in `Tombol` order.
    static const std::array<const char*, JumlahTombol>& NamaTombol();

    Button* TombolUntuk(Tombol t) const;
    /// Takes unset buttons from the children of the scene's names and wires each one once.
    void AmbilTombol();
    /// Forgets the bike and searches again at once.
    void RefreshMotorReference();
    /// How many searches ran (tests).
    int JumlahCari() const { return cari_; }

    void start() override;
    void update() override;

private:
    void Cari();
    void Klik(Tombol t);
    void Cat();

    std::array<const Button*, JumlahTombol> terpasang_{};
    int cari_ = 0;
};

/// Registers the scene component, the lamps on every catalogue bike, and tells the HUD how
/// to reach the buttons.
void installLights();

}  // namespace zup::game
