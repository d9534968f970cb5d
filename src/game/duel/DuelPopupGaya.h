#pragma once
// The look shared by the two duel popups: a dimmed layer, a rounded card,
// bold texts and buttons, all built in code.

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace zup {
class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class Transform;
}  // namespace zup

namespace zup::game::duelui {

Color rgb(int r, int g, int b, int a = 255);
Color panelGelap();
/// An overlay canvas matched on height.
Canvas* kanvas(const std::string& nama, int urutan);
/// A full-screen dimmed layer, the popup's panel.
RectTransform* lapis(Transform& induk, const std::string& nama);
/// A card of a fixed size centred on the panel: its background is the panel's child "Kotak", and
/// what is placed on it are the panel's own children (so their paths stay short).
struct Kartu {
    Transform* panel;
    float w, h;
};
Kartu kartu(Transform& panel, float w, float h);
Text* tulis(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& isi,
            float ukuran, Color warna, TextAlignment rata = TextAlignment::Center);
Button* tombol(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& label,
               Color warna);
InputField* kolom(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& petunjuk);
/// A rectangle placed on the card from its top-left corner (y downwards).
RectTransform* taruh(const Kartu& k, const std::string& nama, float x, float y, float w, float h);

}  // namespace zup::game::duelui
