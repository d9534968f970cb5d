/*
 * Builds the panel frame and slider rows that the chassis managers fill with their own actions.
 * Positions are anchors, given as fractions of the parent, so a row scales with its panel. A row's
 * buttons already move its slider, but nothing listens to the slider until the owner attaches a
 * handler, for example with ikatSlider.
 */
#include "game/chassis/ChassisUi.h"

#include "game/catalogue/MotorModManager.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game::chassisui {

float bulatkan(float v) { return KerangkaPanel::Kisi(v, 100); }

// A callback that is set has the last word: if it returns null the result is null, with no
// fallback to the garage.
MotorModManager* motorDiPamer(const std::function<MotorModManager*()>& pamer, const Ref<GarageManager>& garasi) {
    if (pamer) return pamer();
    GarageManager* g = garasi ? garasi.get() : GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

// The title starts at 0.86 and the buttons end at 0.2, so rows belong between those heights; the
// ride-height panel uses 0.25 to 0.84.
RectTransform* panel(Transform& kanvas, const std::string& nama, const std::string& judul, std::function<void()> reset,
                     std::function<void()> kembali, std::function<void()> simpan) {
    RectTransform* p = ui::kotak(kanvas, nama, {0.02f, 0.18f}, {0.34f, 0.8f});
    ui::gambar(p->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(Color{0.11f, 0.12f, 0.14f, 0.85f}));
    ui::teks(p->transform(), "Judul", {0, 0.86f}, {1, 1}, judul, 40, ZupTemaUI::Teks(Color{1, 1, 1, 1}));
    const Color kartu = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 0.9f});
    ui::tombol(p->transform(), "Btn_Reset", {0.04f, 0.04f}, {0.33f, 0.2f}, "RESET", kartu, std::move(reset));
    ui::tombol(p->transform(), "Btn_Kembali", {0.36f, 0.04f}, {0.64f, 0.2f}, "KEMBALI", kartu, std::move(kembali));
    ui::tombol(p->transform(), "Btn_Simpan", {0.67f, 0.04f}, {0.96f, 0.2f}, "SIMPAN",
               ZupTemaUI::SuksesTeksPutih(Color{0.31f, 0.66f, 0.16f, 1}), std::move(simpan));
    // Hidden once all its children exist; the owner has to activate it.
    p->gameObject().setActive(false);
    return p;
}

void baris(Transform& induk, const std::string& nama, float bawah, float atas, float min, float max, float langkah,
           Ref<Slider>& slider, Ref<Text>& label) {
    const BarisSlider b = baris(induk, nama, bawah, atas, min, max, langkah);
    slider = b.slider;
    label = b.label;
}

// The label takes the upper 45% of the row. Below it each button is 12% wide and the rail runs
// from 0.14 to 0.86, which leaves a 2% gap on either side.
BarisSlider baris(Transform& induk, const std::string& nama, float bawah, float atas, float min, float max,
                  float langkah) {
    using K = KerangkaPanel;
    RectTransform* root = ui::kotak(induk, nama, {0.04f, bawah}, {0.96f, atas});
    BarisSlider out;
    out.label = ui::teks(root->transform(), "Label", {0, 0.55f}, {1, 1}, "", 34, ZupTemaUI::Teks(Color{1, 1, 1, 1}));
    // The rail, fill and handle of the editor panels' plain slider, in the chassis colours.
    Slider* s = K::SliderPolos(GayaPanel{}, root->transform(), ZupTemaUI::Latar(Color{0.23f, 0.25f, 0.28f, 1}), 20,
                               ZupTemaUI::Aksen(Color{0.31f, 0.66f, 0.16f, 1}), Color{1, 1, 1, 1});
    RectTransform& trek = RectTransform::of(s->gameObject());
    trek.setAnchors({0.14f, 0.12f}, {0.86f, 0.45f});
    // With both offsets at zero the rail fills exactly its anchor rectangle.
    trek.setOffsetMin({0, 0});
    trek.setOffsetMax({0, 0});
    s->setMinValue(min);
    s->setMaxValue(max);
    out.slider = s;
    // The buttons hold a Ref and read it at click time, so they keep no raw pointer to a slider
    // that may be destroyed before them. Steps land on hundredths: 0.1 up from 0.3 gives 0.4,
    // while a step finer than 0.01 would be lost or distorted.
    Ref<Slider> ref = s;
    auto langkahi = [ref, langkah](int arah) { K::Langkah(ref.get(), langkah, arah, 100); };
    const Color kartu = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 0.9f});
    ui::tombol(root->transform(), "Tombol_-", {0, 0}, {0.12f, 0.55f}, "-", kartu, [langkahi] { langkahi(-1); });
    ui::tombol(root->transform(), "Tombol_+", {0.88f, 0}, {1, 0.55f}, "+", kartu, [langkahi] { langkahi(1); });
    return out;
}

}  // namespace zup::game::chassisui
