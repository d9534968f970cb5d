#pragma once
// Building blocks of the economy's panels made in code: a root canvas, boxes,
// texts and buttons placed by anchored position and size from the parent's
// centre.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace zup {
class Button;
class Canvas;
class Font;
class GameObject;
class Image;
class Transform;
}  // namespace zup

namespace zup::game {

/// A colour from 0..255 components.
constexpr Color rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

/// The one palette of the economy's panels.
namespace warna_ekonomi {
inline constexpr Color kLatar = rgb(16, 19, 23);
inline constexpr Color kPanel = rgb(24, 29, 36);
inline constexpr Color kPanel2 = rgb(33, 40, 51);
inline constexpr Color kTeks = rgb(242, 244, 247);
inline constexpr Color kRedup = rgb(163, 173, 187);
inline constexpr Color kAksen = rgb(255, 138, 31);
inline constexpr Color kTeksDiAksen = rgb(20, 22, 26);
inline constexpr Color kKoin = rgb(255, 196, 0);
}  // namespace warna_ekonomi

struct EkonomiUI {
    /// A root overlay canvas scaling with the screen from 1920 x 1080, matching height, with a ray caster.
    static Canvas* kanvas(const std::string& nama, int urutan);
    /// A child box with an image of the colour.
    static Image* kotak(Transform& induk, const std::string& nama, Color warna, Vector2 posisi, Vector2 ukuran);
    /// A child box that fills its parent.
    static Image* penuh(Transform& induk, const std::string& nama, Color warna);
    /// A child text "Teks"; sizes below 28 are raised to 28; rich text and wrapping on, no touch blocking.
    static Text* tulis(Transform& induk, const std::string& isi, std::shared_ptr<Font> font, float ukuranHuruf,
                       Color warna, TextAlignment rata, Vector2 posisi, Vector2 ukuran);
    /// A box "Btn_" + label with a button on its image and a centred bold label.
    static Button* tombol(Transform& induk, const std::string& label, std::shared_ptr<Font> font, float ukuranHuruf,
                          Color latar, Color warnaLabel, Vector2 posisi, Vector2 ukuran, std::function<void()> klik);
};

}  // namespace zup::game
