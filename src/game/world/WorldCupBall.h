#pragma once
// The football event's ball: the local player's own copy is a dynamic body he
// dribbles by walking into it and kicks with one impulse; another player's
// copy is kinematic with its collider off and follows its owner's stream.

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace zup {
class Rigidbody;
class SphereCollider;
}  // namespace zup

namespace zup::game {

class WorldCupBall : public Behaviour {
public:
    static constexpr float DRIBBLE_RADIUS = 0.9f;
    static constexpr float DRIBBLE_STRENGTH = 1.25f;
    static constexpr float MIN_APPROACH = 0.05f;
    static constexpr const char* TEMPLAT = "EventBall";

    /// One impulse along the ground plus a lift; nothing on another player's copy or without a direction.
    void Kick(Vector3 arah, float gaya, float gayaAtas);
    bool Mine() const { return _mine; }
    /// The template: a sphere mesh, a sphere collider and this component (which adds the body).
    static void DaftarkanTemplat();
    /// One dribble step of dt seconds (the physics step calls it).
    void Dribble(float dt);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    Ref<Rigidbody> _rb;
    Ref<SphereCollider> _col;
    bool _mine = true;
    Ref<Transform> _player;
    Vector3 _lastPlayerPos;
    float _refindTimer = 0;
    Vector3 _awal;
    bool _geserDilapor = false;
};

}  // namespace zup::game
