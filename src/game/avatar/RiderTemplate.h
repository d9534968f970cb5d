#pragma once
// The rider model "Karakter/ZupRider": the test figure's "mixamorig:" skeleton
// and animator, its body drawn as region meshes ("ZupRider_Badan",
// "ZupRider_Kepala", ...), the item containers "Wadah_" + type on their bones
// holding the catalogue's items (children named by id), the shoe containers
// "Wadah_Sepatu_L"/"_R", "Wadah_Badan" with the whole-body "Cewek", and the
// look component with both clothing livery loaders.
namespace zup {
class GameObject;
struct Vector3;
struct Quaternion;
}  // namespace zup

namespace zup::game {

class RiderTemplate {
public:
    static constexpr const char* kPath = "Karakter/ZupRider";
    /// Registers the template (built on first load, from the catalogue then loaded).
    static void registerTemplate();
    /// A new rider in the active scene; null when the figure's data is missing.
    static GameObject* Spawn(const Vector3& posisi, const Quaternion& rotasi);
    /// Builds the rider model into an existing object (a rider that is part of a bike's model);
    /// false when the figure's data is missing.
    static bool BangunDi(GameObject& akar);
};

}  // namespace zup::game
