#pragma once
// Networked bikes: the look and sync loaders every networked bike needs, and
// a remote player's copy turned into a display-only bike (kinematic, no
// suspension rays, no input, no camera).
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class GameObject;
class RideBody;

class BikeNetworkSetup : public Behaviour {
public:
    /// A component every networked bike carries, added by another subsystem.
    struct Loader {
        std::string name;  // class name, for the log
        std::function<bool(const GameObject&)> present;
        std::function<void(GameObject&)> add;
    };
    /// Registration points of later subsystems.
    struct Kait {
        /// True for a bike object (it has a part manager); unset: nothing is a bike yet.
        std::function<bool(const GameObject&)> isMotor;
        /// Added in this order when missing: network sync, colour loader, livery loader.
        std::vector<Loader> loaders;
        /// True while connected and in a room.
        std::function<bool()> inRoom;
        /// Remote copies: the network rigid-body view off, position extrapolation on, the
        /// render optimiser added.
        std::function<void(GameObject&)> tuneRemote;
        /// Readers of the modification list a remote copy came with (its spawn data, entries
        /// joined by "||"), called at the copy's start in the order added.
        std::vector<std::function<void(GameObject&, const std::string&)>> bacaDataModif;
        /// True for a bike whose state sync takes the list (and hands it to the readers above
        /// once, with the first list that reaches the copy); the readers are then not called here.
        std::function<bool(const GameObject&)> syncMembacaDaftar;
    };
    static Kait& kait();

    std::vector<Ref<Behaviour>> scriptsToDisable;
    std::vector<Ref<GameObject>> objectsToDisable;
    Ref<RideBody> bikeRigidbody;
    /// The modification list the room's copy of this bike came with; empty for an own bike.
    std::string dataModif;

    void awake() override;
    void start() override;
};

/// Turns a BMX crank with the distance ridden and keeps the rider's feet on the pedals.
class BmxPedalDrive : public Behaviour {
public:
    /// The rider's leg targets (from the rider rig); without them the feet are left alone.
    Ref<Transform> legTargetLeft, legTargetRight;
    Ref<Transform> crank, pedalLeft, pedalRight, footAnchorLeft, footAnchorRight;
    Ref<Transform> restFootLeft, restFootRight, orientReference;
    Vector3 spinAxis{1, 0, 0};
    float degPerMeter = 130;
    float minPedalSpeed = 0.25f;
    Vector3 footRotLeft, footRotRight;
    float idleFreezeSpeed = 0.5f;
    bool testMode = false;
    float testAngle = 0;
    float testAutoSpin = 0;

    float crankAngle() const { return crankAngle_; }
    void start() override;
    void update() override;

private:
    struct Foot {
        Quaternion levelRot = Quaternion::identity();
        bool idleTaken = false;
        Vector3 idlePos;
        Quaternion idleRot = Quaternion::identity();
    };
    void placeFoot(Transform* target, Transform* anchor, Transform* rest, const Vector3& extra, Foot& foot,
                   bool reversing, bool idle, const Quaternion& frame);
    Transform* frame() const;
    bool ready_ = false;
    float crankAngle_ = 0;
    Quaternion crankRest_ = Quaternion::identity();
    Quaternion pedalLevelL_ = Quaternion::identity(), pedalLevelR_ = Quaternion::identity();
    Foot left_, right_;
    Vector3 lastPos_;
};

class RodalajuBikeController;

/// Switches between several bikes of a scene.
class BikeSwitcher : public Behaviour {
public:
    std::vector<Ref<RodalajuBikeController>> bikes;
    int currentBikeIndex = 0;
    void SwitchToNextBike();
    void SwitchToPreviousBike();
    /// The bike at the index, or null outside the list.
    RodalajuBikeController* GetCurrentBike() const;
    void EnableBike(int index);
    void DisableBike(int index);
    /// The name without the prefix when it starts with it, else unchanged.
    static std::string RemovePrefix(const std::string& name, const std::string& prefix);
    void awake() override;
};

/// Puts the switcher's current bike back at rest.
class ResetBike : public Behaviour {
public:
    Ref<BikeSwitcher> bikeSwitcher;
    void ResetCurrentBike();
};

}  // namespace zup
