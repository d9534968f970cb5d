#pragma once
// An item icon read from a PNG under the content folder ("<path>.png"); none
// when missing, outside the folder or unreadable. Kept apart from the card's
// UI code, whose Image component must not meet the picture codec's Image.
#include <memory>
#include <string>

namespace zup {
class Sprite;
}

namespace zup::game {

std::shared_ptr<Sprite> MuatIkonBawaan(const std::string& path);

}  // namespace zup::game
