#pragma once
// The character a worn item or body helper belongs to, and whether that
// character sits on a bike: the nearest look component (or the rider set-up's
// mark) above an object is the character root, and a rig counts as the
// character's bike rig when its hand IK ends on a bone below that root.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Transform;
}

namespace zup::game {

class BikerRigReferences;

/// Marks a character model's root where it carries no look component (the riding figure).
class AkarKarakter : public Component {};

struct RigKarakter {
    /// The nearest look component or mark on t or a parent (inactive included), else t's hierarchy top.
    static Transform& Akar(Transform& t);
    /// r is enabled in an active object and its hand IK (left, else right) is too, ending on a bone below akar.
    static bool Milik(const BikerRigReferences* r, const Transform& akar);
    /// The on-bike test: the cached rig while it still belongs to akar, else the nearest one on
    /// akar or a parent that does; none when there is none (cache updated).
    static bool DiMotor(Transform& akar, Ref<BikerRigReferences>& cache);
};

}  // namespace zup::game
