#pragma once
// The riding figure's loose wear: a cape of bone columns on the upper back
// ("Item_Jubah", swung by JubahAyun), a scarf from the neck and a ponytail
// from the head ("Item_Syal", "Item_Rambut", both KainGerak), and the grip
// finger pose. Built on the figure after the rider set-up.
namespace zup {
class GameObject;
}

namespace zup::game {

struct PakaianRider {
    /// Dresses a humanoid figure ("mixamorig:" bones); false (nothing added) without the bones or when already dressed.
    static bool Pasang(GameObject& figur);
};

}  // namespace zup::game
