#pragma once
// Plain coloured blocks for the duel's built-in scenery (the drag strip, the start light poles).

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace zup

namespace zup::game::struktur {

std::shared_ptr<Material> bahan(Color warna, Color cahaya = Color::black());
/// A child block (a cube unless another mesh is given) at a local position and scale.
GameObject* balok(Transform& induk, const std::string& nama, Vector3 pos, Vector3 ukuran, std::shared_ptr<Material> m,
                  std::shared_ptr<Mesh> mesh = nullptr);

}  // namespace zup::game::struktur
