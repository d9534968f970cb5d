#pragma once
// One pooled traffic vehicle: follows the road graph on a kinematic body,
// follows the ground, turns smoothly, waits for the player's bike ahead and
// brakes for another vehicle ahead. The manager hands it out and takes it back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class Rigidbody;
}

namespace zup::game {

class LiteTrafficWaypoint;

class LiteTrafficNPC : public Behaviour, public PhysicsListener {
public:
    float currentSpeedKmh = 40;
    float speedVariation = 10;
    float rotationSpeed = 120;
    float waypointReachDistance = 3;
    float accelerationSmooth = 3;
    uint32_t groundLayer = 0xFFFFFFFFu;
    float raycastHeight = 3;
    float raycastDistance = 10;
    float groundOffset = 0.1f;
    float groundSnapSpeed = 15;
    float slopeAlignSpeed = 10;
    float maxSlopePitch = 30;
    std::string playerTag = "PlayerMotor";
    float playerStopRadius = 8;
    float playerResumeRadius = 12;
    uint32_t trafficLayer = 0;  ///< no layer: vehicles never brake for each other
    float npcDetectDistance = 6;
    float npcDetectRadius = 1.2f;
    float brakeSmooth = 6;
    bool showGizmos = true;

    bool isActive = false;
    Ref<LiteTrafficWaypoint> currentWaypoint, targetWaypoint;
    float currentSpeed = 0, targetSpeed = 0;  ///< m/s
    Ref<GameObject> playerTransform;
    bool isWaitingForPlayer = false, isBlockedByNPC = false;
    Vector3 lastGroundNormal = Vector3::up();
    bool hasGroundContact = false;

    /// Saves physics work: throttles the ground, obstacle and player queries.
    static inline bool HematFisika = true;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    /// Puts the vehicle on the road at the start point; nothing for none.
    void Activate(LiteTrafficWaypoint* start);
    void Deactivate();

    /// The next point from w as judged against the vehicle's facing (none without connections).
    LiteTrafficWaypoint* pilihBerikut(const LiteTrafficWaypoint& w) const;
    /// The ground under p (p.y set on success; normal out).
    bool cariTanah(Vector3& p, Vector3& normal);
    bool tesPemain();
    bool tesDepan() const;

private:
    void siapkanBadan();
    void cariPemain();
    void tandai(LiteTrafficWaypoint* w);
    void lepasTanda();
    void sampai();
    float undiKecepatan(const LiteTrafficWaypoint& w);
    void kenaPemain(GameObject& lain);

    Rigidbody* _rb = nullptr;
    float _tanahBerikut = 0, _hindarBerikut = 0, _cariPemainBerikut = 0;
    bool _adaTanah = false;
    Vector3 _tanahTitik, _tanahNormal = Vector3::up();
    /// The one point whose occupied flag this vehicle set; only that flag is cleared by it.
    Ref<LiteTrafficWaypoint> _ditandai;
};

}  // namespace zup::game
