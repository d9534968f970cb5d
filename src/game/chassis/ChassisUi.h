#pragma once
// Builders the chassis panels share: a labelled slider row with step
// buttons, and the panel frame with its save, back and reset buttons.
#include <functional>
#include <string>

#include "platform/math/Vector2.h"

namespace zup {
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game::chassisui {

struct BarisSlider {
    Slider* slider = nullptr;
    Text* label = nullptr;
};

/// A row between two vertical anchors: the label above, "-", the slider and "+" below;
/// the buttons step the slider by `langkah` (rounded to hundredths) through its change event.
BarisSlider baris(Transform& induk, const std::string& nama, float bawah, float atas, float min, float max,
                  float langkah);

/// A hidden panel on the left of the canvas: backdrop, title, and RESET, KEMBALI and SIMPAN
/// along its bottom calling the three actions.
RectTransform* panel(Transform& kanvas, const std::string& nama, const std::string& judul, std::function<void()> reset,
                     std::function<void()> kembali, std::function<void()> simpan);

/// Snaps a stepped value to hundredths so repeated steps land on round numbers.
float bulatkan(float v);

}  // namespace zup::game::chassisui
