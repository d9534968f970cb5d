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
class Component;
class Font;
class Text;
class Transform;
struct Vector2;
}  // namespace zup

namespace zup::game {

class ZupFotoAlat {
public:
    /// A text label of that name under the parent (made inactive, set up, then active).
    static Text* Teks(const std::string& name, Transform& parent, const std::shared_ptr<Font>& font);
    /// Anchors and pivot at one point, placed and sized there.
    static void Taruh(RectTransform& r, const Vector2& anchor, const Vector2& position, const Vector2& size);
    /// A HUD sprite by name; none for an empty name.
    static std::shared_ptr<Sprite> SpZup(const std::string& name);
    /// An empty rectangle of that name under the parent.
    static RectTransform* Anak(Transform& parent, const std::string& name);
    static RectTransform* Anak(RectTransform& parent, const std::string& name);
    static RectTransform* Gambar(RectTransform& parent, const std::string& name, const Color& colour,
                                 std::shared_ptr<Sprite> sprite = nullptr);
    static Text* Teks(const std::string& name, RectTransform& parent, const std::shared_ptr<Font>& font);
    /// The rectangle of a UI element.
    static RectTransform* Rect(Component& c);
    /// Stretches the rectangle over its whole parent.
    static void Penuh(RectTransform& r);
    /// A coloured image, not touch-sensitive (sliced when the sprite has borders).
    static RectTransform* Gambar(Transform& parent, const std::string& name, const Color& colour,
                                 std::shared_ptr<Sprite> sprite = nullptr);
    /// 128 x 128 white disc, alpha 255 x clamp01(63 - r) cut to an integer; built once.
    static std::shared_ptr<Sprite> SpBulat();
    /// A slider over the parent: translucent round track, 56 px green knob over
    /// a 64 px shadow with a 22 px white dot, 30 px free at both ends; a
    /// vertical one runs bottom to top.
    static Slider* BikinSlider(Transform& parent, const std::string& name, bool horizontal, float minimum,
                               float maximum, std::function<void(float)> onChange);
};

}  // namespace zup::game
