#pragma once
// Underbone, bracket and gear-lever parts are often bare meshes a tap's ray
// cannot hit: while the placement editor is open they get temporary trigger
// boxes (at least 0.004 m thick), on the local bike's parts and their mirrored
// twins, unless a collider on the way up to their piece already catches taps.
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Object.h"

namespace zup {
class BoxCollider;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;

struct FitmentUnderBoneTap {
    static inline bool Aktif = true;
    static inline std::vector<Ref<BoxCollider>> _tambahan;

    /// Drops earlier patches, then patches the bike's parts of the three types.
    static void Pastikan(MotorModManager* mm);
    /// Destroys every collider this patch added.
    static void Lepas();
    static bool TipeIni(MotorPartType t);
    /// Patches the meshes under the installed object; returns how many boxes it added.
    static int Tambal(Transform* akar);
    /// The nearest transform from t upwards (akar included) carrying a piece marker; none.
    static Transform* Grup(Transform* t, Transform* akar);
    /// Whether t or an ancestor up to batas (included) has an enabled collider not added here.
    static bool KetutupCollider(Transform* t, Transform* batas);
};

}  // namespace zup::game
