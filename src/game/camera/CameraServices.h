#pragma once
// What the cameras need of the other subsystems: the room, whose a view is,
// the local bike, the rider's look and the crash ragdoll. Each neighbour
// fills its hook when it exists; until then the defaults below answer.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class CameraServices {
public:
    /// Connected and in a room.
    static bool diRoom();
    /// The object (or a parent) has a view with an id above 0 that another player owns.
    static bool viewOrangLain(const GameObject& object);
    /// The object's nearest view exists and is this player's or has no id (objects without a view: false).
    static bool viewLokalAda(const GameObject& object);
    /// Only a bike of this player counts in a room: no view, no id, or an own view.
    static bool motorLokal(const GameObject& object);

    /// The local player's bike controller (the spawned bike, else the first own "PlayerMotor").
    static RodalajuBikeController* ResolveLocalBike();
    /// True when the object belongs to the local player's own bike (no AI rider among its parents).
    static bool MotorPemain(const GameObject* object);

    /// @name The rider's look (avatar subsystem)
    ///@{
    /// Hides (true) or shows again what the handlebar view would look into; the default
    /// switches the head-area renderers under the rider off and back on.
    static inline std::function<void(GameObject& rider, bool hide)> SetHideForFpv;
    /// The rider's own look object under a bike (passengers skipped); none by default.
    static inline std::function<GameObject*(GameObject& bike)> CariAvatarUtama;
    /// The rider dummy shown on a parked bike; none by default.
    static inline std::function<GameObject*(GameObject& bike)> DummyRider;
    ///@}

    /// Forgets the hooks (tests).
    static void reset();
};

/// The crash ragdoll's two moments, raised by the pose subsystem for a bike:
/// the rider was thrown off (with the ragdoll object), and the bike is back.
struct RagdollEvents {
    static Event<GameObject&, GameObject&>& onRagdollActivated();
    static Event<GameObject&>& onBikeReEnabled();
};

/// Default head-area hiding for the handlebar view: the worn items' containers and the
/// head-area body meshes of the rider, remembered so that showing restores exactly them.
void SembunyikanKepalaFpv(GameObject& rider, bool hide);

}  // namespace zup::game
