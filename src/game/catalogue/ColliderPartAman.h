#pragma once
// Non-convex mesh colliders cannot move with a dynamic body: before a bike's
// body turns dynamic, the ones that belong to it are switched off and
// remembered, and switched back on when the body turns kinematic again.
#include "platform/core/Component.h"

namespace zup::game {

class ColliderPartAman {
public:
    /// The feature switch (on by default).
    static inline bool Aktif = true;

    /// Switches off every enabled non-convex mesh collider under the body (inactive objects
    /// included) whose nearest body is this one, and remembers them; nothing for none or off.
    /// The body is the object's Rigidbody or RideBody component.
    static void SebelumDinamis(Component* body);
    /// Switches the remembered colliders back on and forgets them; nothing for a body without a record.
    static void SesudahKinematic(Component* body);
    /// Colliders remembered for the body.
    static int JumlahDimatikan(Component* body);
    static void Reset();
};

}  // namespace zup::game
