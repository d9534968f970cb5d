#pragma once
// The lobby's red card for the bike on show when its engine is blown: what
// happened, a repair-by-advert button and the repairs left today.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class ZupMesinJebolLobi : public Behaviour {
public:
    static inline Ref<ZupMesinJebolLobi> Instance;
    static Color CLatar() { return Color{0.10f, 0.03f, 0.03f, 0.94f}; }
    static Color CPita() { return Color{0.86f, 0.16f, 0.12f, 1}; }
    static Color CTombol() { return Color{1, 0.74f, 0.08f, 1}; }
    static Color CTombolMati() { return Color{0.35f, 0.35f, 0.38f, 1}; }

    std::string motorId;
    Ref<Text> judul, isi, labelTombol, sisa;
    Ref<Button> tombol;

    /// Shows or hides the card for the lobby's bike on show (the lobby calls it every 0.5 s).
    static void Segarkan(Transform* barLobi, const Text* contohTeks, const MotorModManager* motor, bool dimiliki);
    void IsiTeks();
    void Klik();
    void onDestroy() override;

private:
    static ZupMesinJebolLobi* bangun(Transform& bar, const Text* contoh);
};

/// Stands in for the lobby screen's refresh until the garage builds it: every
/// 0.5 s it hands the bike on show ("MotorLobi") to the red card.
class ZupLobiMesinSegar : public Behaviour {
public:
    void update() override;

private:
    float berikut_ = 0;
};

}  // namespace zup::game
