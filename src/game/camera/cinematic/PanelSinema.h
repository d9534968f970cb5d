#pragma once
// Building blocks of the show camera's code-built panels (photo, effects,
// custom path, record studio): an overlay canvas, a coloured box, a centred
// auto-sized label, a button and the panels' theme colours.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/shell/ZupHudFont.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class Canvas;
class Font;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class PanelSinema {
public:
    /// An overlay canvas child of parent, scaled against 1920 x 1080 matching height.
    static Canvas* Kanvas(Transform& parent, const std::string& name, int order);
    /// A box with one colour and zero offsets; it catches touches only above alpha 0.5.
    static RectTransform* Kotak(Transform& parent, const std::string& name, Vector2 min, Vector2 max, const Color& colour);
    /// "Teks": fills the parent less 8 left/right and 4 top/bottom, centred, no
    /// wrapping, auto-sized from 14 up to the size; styled by the role, else by
    /// the role the size suggests.
    static Text* Teks(Transform& parent, const std::string& text, float size, const Color& colour,
                      const std::shared_ptr<Font>& font = nullptr, std::optional<PeranTeks> role = std::nullopt);
    /// "Tombol": a box that always catches touches, a button and a size-40 label.
    static Image* Tombol(Transform& parent, const std::string& text, std::function<void()> click, Vector2 min,
                         Vector2 max, const Color& colour, const Color& textColour, const std::shared_ptr<Font>& font,
                         Text** label = nullptr);
    /// The same in the default font.
    static Image* Tombol(Transform& parent, const std::string& text, std::function<void()> click, Vector2 min,
                         Vector2 max, const Color& colour, const Color& textColour, Text** label = nullptr) {
        return Tombol(parent, text, std::move(click), min, max, colour, textColour, nullptr, label);
    }
    /// One line from (x0, y0) to (x1, y1), thickness pixels across.
    static RectTransform* Garis(Transform& parent, bool tegak, float x0, float y0, float x1, float y1, float tebal,
                                const Color& colour);
    /// On: accent fill with text-on-accent; off: card fill with white text.
    static void WarnaiToggle(Image* b, Text* t, bool nyala);

    static Color WarnaPanel();
    static Color WarnaTombol();
    static Color WarnaKuning();
    static Color WarnaGelap();
    static Color WarnaTeksTombol();
    static Color WarnaHijauC();
    static Color WarnaMerah();
};

}  // namespace zup::game
