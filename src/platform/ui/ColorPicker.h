#pragma once
// A colour picker: a main picking area and a strip. In SaturationValue mode
// the area picks saturation (x) and value (y) and the strip the hue; in
// HueSaturation mode the area picks hue (x) and saturation (y) and the
// strip the value. Writing the colour raises the change event.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace zup {

enum class ColorPickerMode { SaturationValue, HueSaturation };

class ColorPicker final : public Behaviour, public PointerDownHandler, public DragHandler, public InitializePotentialDragHandler {
public:
    ColorPicker() = default;
    ColorPicker(const ColorPicker&) = default;

    Color color() const { return color_; }
    /// Sets the colour and raises onColorChanged.
    void setColor(const Color& c) { set(c, true); }
    void setColorWithoutNotify(const Color& c) { set(c, false); }
    /// The colour shown at start when none was set before.
    Color startingColor() const { return starting_; }
    void setStartingColor(const Color& c) { starting_ = c; }
    UiEvent<Color>& onColorChanged() { return onColorChanged_; }

    ColorPickerMode mode() const { return mode_; }
    void setMode(ColorPickerMode m) { mode_ = m; }
    /// When on, the main area keeps its look while the strip moves (drawing only).
    bool staticMainPickingArea() const { return staticArea_; }
    void setStaticMainPickingArea(bool on) { staticArea_ = on; }

    float hue() const { return h_; }
    float saturation() const { return s_; }
    float brightness() const { return v_; }
    /// Sets the colour from hue, saturation and value (0..1 each), keeping alpha.
    void setHsv(float h, float s, float v);

    RectTransform* pickingArea() const { return area_.get(); }
    void setPickingArea(RectTransform* r) { area_ = r; }
    RectTransform* strip() const { return strip_.get(); }
    void setStrip(RectTransform* r) { strip_ = r; }

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void start() override;

private:
    void set(const Color& c, bool notify);
    void pick(const PointerEventData& e);

    Color color_ = Color::white();
    Color starting_ = Color::white();
    bool colorSet_ = false;
    float h_ = 0, s_ = 0, v_ = 1;
    ColorPickerMode mode_ = ColorPickerMode::SaturationValue;
    bool staticArea_ = false;
    Ref<RectTransform> area_, strip_;
    int dragging_ = 0;  // 1 area, 2 strip
    UiEvent<Color> onColorChanged_;
};

}  // namespace zup
