#pragma once
// The heading of the paint shop's card panel: "choose a part" while the picker
// is hidden, "edit its colour" with the chosen part's name and the colour's
// channels while it shows.
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class ColorPicker;
class Text;
}  // namespace zup

namespace zup::game {

class ZupWarnaPart : public Behaviour {
public:
    Ref<ColorPicker> fcp;
    Ref<Text> judul;
    Ref<GameObject> keterangan;
    std::string teksPilih = "WARNA PART";
    std::string teksEdit = "WARNA & MATERIAL";
    Ref<Text> namaBagian;
    Ref<Text> nilaiR, nilaiG, nilaiB, nilaiA;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    /// Forgets the shown state, so the heading is written again (language change).
    void Ulang() { _keadaan = -1; }
    /// A channel as the readout shows it: clamped, times 255, halves to even.
    static int Tulis(float kanal);

private:
    int _keadaan = -1;
    Color _warna{-1, -1, -1, -1};
    std::optional<EventToken> _langganan;
};

}  // namespace zup::game
