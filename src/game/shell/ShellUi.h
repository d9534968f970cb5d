#pragma once
// Small builders for the shell's code-built panels.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class Texture2D;
class UiTexture;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
class GameObject;
class VerticalLayoutGroup;
}  // namespace zup

namespace zup::game::ui {

/// An overlay canvas scaled against 1920 x 1080 (width and height matched half and half), with a raycaster.
Canvas* kanvas(const std::string& nama, int urutan, Transform* induk = nullptr);
/// A child rectangle between two anchors with zero offsets.
RectTransform* kotak(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax);
/// An image filling a new child rectangle.
Image* gambar(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, Color warna);
/// A text filling a new child rectangle, centred, in the theme's body font when there is one.
Text* teks(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, const std::string& isi,
           float ukuran, Color warna);
/// A button with a caption; `klik` runs on a click.
Button* tombol(Transform& induk, const std::string& nama, Vector2 anchorMin, Vector2 anchorMax, const std::string& label,
               Color warna, std::function<void()> klik);

/// A rectangle of a fixed size placed from its parent's top-left corner (y downwards).
RectTransform* taruh(Transform& induk, const std::string& nama, float x, float y, float w, float h);
/// A rectangle of a fixed size centred on its parent.
RectTransform* tengah(Transform& induk, const std::string& nama, float w, float h);

/// A clamped vertical scroll list "Daftar" placed like `taruh`, its rows `jarak` apart; returns the content.
Transform& gulir(Transform& induk, float x, float y, float w, float h, float jarak);

/// A top-down list on the object: children as wide as it, at their own heights, `jarak` apart.
VerticalLayoutGroup* daftarVertikal(GameObject& go, float jarak);

/// A picture for the screen's images, fully opaque (photos carry no alpha worth keeping).
std::shared_ptr<UiTexture> teksturLayar(const Texture2D& gambar, const std::string& nama);

}  // namespace zup::game::ui
