#pragma once
// The building blocks of the show camera's code-built panels (effects,
// custom path, record studio) and their theme colours.
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

struct PanelSinema {
    /// An overlay canvas child of parent, scaled against 1920 x 1080 matching height.
    static Canvas* Kanvas(Transform& parent, const std::string& nama, int urutan);
    /// A box with an image of that colour; touch-sensitive only when mostly opaque.
    static RectTransform* Kotak(Transform& parent, const std::string& nama, Vector2 a, Vector2 b, const Color& warna);
    /// A label filling parent (8 units of margin left and right, 4 top and bottom), centred, not touchable.
    static Text* Teks(Transform& parent, const std::string& isi, float ukuran, const Color& warna);
    /// A box "Tombol" with a size-40 label; label receives the text when asked.
    static Image* Tombol(Transform& parent, const std::string& isi, std::function<void()> klik, Vector2 a, Vector2 b,
                         const Color& warna, const Color& warnaTeks, Text** label = nullptr);
    /// Accent with dark text when on, card with white text when off.
    static void Warnai(Image* img, Text* txt, bool nyala);

    static Color WarnaPanel();
    static Color WarnaTombol();
    static Color WarnaKuning();
    static Color WarnaGelap();
    static Color WarnaTeksTombol();
    static Color WarnaHijauC();
    static Color WarnaMerah();
};

}  // namespace zup::game
