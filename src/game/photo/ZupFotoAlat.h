#pragma once
// Small builders the photo and video panels share: empty and coloured
// rectangles, the round sprite and the green-knob slider.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace zup {
class RectTransform;
class Slider;
class Sprite;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupFotoAlat {
public:
    /// An empty rectangle of that name under the parent.
    static RectTransform* Anak(Transform& parent, const std::string& name);
    /// Stretches the rectangle over its whole parent.
    static void Penuh(RectTransform& r);
    /// A coloured image, not touch-sensitive (sliced when the sprite has borders).
    static RectTransform* Gambar(Transform& parent, const std::string& name, const Color& colour,
                                 std::shared_ptr<Sprite> sprite = nullptr);
    /// 128 x 128 white circle with a soft one-pixel edge; built once.
    static std::shared_ptr<Sprite> SpBulat();
    /// A slider over the parent: translucent round track, 56 px green knob over
    /// a 64 px shadow with a 22 px white dot, 30 px free at both ends; a
    /// vertical one runs bottom to top.
    static Slider* BikinSlider(Transform& parent, const std::string& name, bool horizontal, float minimum,
                               float maximum, std::function<void(float)> onChange);
};

}  // namespace zup::game
