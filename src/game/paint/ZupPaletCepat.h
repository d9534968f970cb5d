#pragma once
// The quick palette beside the colour picker: a row of ready colours (palette
// mode) and an own-colour mode with the picker's square and a hex field; the
// palette colour matching the picker's colour wears its ring.
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/ui/ColorPicker.h"

namespace zup {
class Button;
class InputField;
}  // namespace zup

namespace zup::game {

class ZupPaletCepat : public Behaviour {
public:
    Ref<ColorPicker> fcp;
    std::vector<Ref<Button>> tombolWarna;
    std::vector<Color> warna;
    std::vector<Ref<GameObject>> cincin;
    std::vector<Ref<GameObject>> objekPalet;
    Ref<GameObject> wadahSendiri;
    Ref<InputField> kolomHex;
    ColorPickerMode modeKotak = ColorPickerMode::SaturationValue;
    Ref<Button> tombolSendiri;
    Ref<Button> tombolPalet;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    void SetMode(bool sendiri);
    void Pilih(int i);
    bool ModeSendiri() const { return _modeSendiri; }
    /// |Δred| + |Δgreen| + |Δblue| below 0.012; alpha is ignored.
    static bool Mirip(const Color& a, const Color& b);

private:
    void SambungSendiri();
    Color _terakhir{-1, -1, -1, -1};
    bool _modeSendiri = false;
};

}  // namespace zup::game
