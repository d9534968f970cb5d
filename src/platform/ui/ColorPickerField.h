#pragma once
// What a colour picker shows: its main picking area (the colour field of the
// current hue in SaturationValue mode, hue by saturation in HueSaturation
// mode) or its strip (hue, or value), drawn in vertex colours over the
// graphic's rect, with a marker at the picker's current place.
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Graphic.h"

namespace zup {

class ColorPickerField final : public Graphic {
public:
    Ref<ColorPicker> picker;
    /// Draws the strip rather than the main area.
    bool strip = false;

    void populateMesh(UiMesh& mesh) const override;
};

}  // namespace zup
