/*
 * Moves the main camera by a noise offset after fight hits. Shake() makes one object on first use,
 * kept across scene loads, and adds to its trauma; lateUpdate() turns that trauma into an offset
 * and lets it decay.
 */
#include "game/duel/FightCameraShake.h"

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {

void FightCameraShake::Shake(float amount) {
    if (amount <= 0) return;
    if (!_instance) {
        GameObject* go = GameObject::create("FightCameraShake");
        dontDestroyOnLoad(go);
        go->addComponent<FightCameraShake>();
    }
    if (FightCameraShake* s = _instance.get()) s->_trauma = std::min(1.0f, s->_trauma + amount);
}

void FightCameraShake::awake() {
    if (!_instance) _instance = this;
    static Random acak(1234);
    _seed = acak.value() * 100;
}

void FightCameraShake::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void FightCameraShake::lateUpdate() {
    // With trauma at zero but an offset left, the method still runs once more, so the last offset
    // comes off the camera.
    if (_trauma <= 0 && _lastOffset.sqrMagnitude() == 0) return;
    if (!_cam) {
        Camera* c = Camera::main();
        if (!c) return;
        _cam = &c->transform();
    }
    Transform* cam = _cam.get();
    if (!cam) return;
    // The previous frame's offset comes off first, so a camera nobody else moves does not drift.
    Vector3 p = cam->position() - _lastOffset;
    _lastOffset = {};
    if (_trauma > 0) {
        const float t = Time::time() * freq;
        const float nx = 2 * Mathf::perlinNoise(_seed, t) - 1;
        const float ny = 2 * Mathf::perlinNoise(_seed + 13, t) - 1;
        // Squaring softens small hits: trauma 0.5 reaches at most 0.25 * 0.16 = 0.04 along each
        // direction, full trauma 0.16.
        _lastOffset = (cam->right() * nx + cam->up() * ny) * (_trauma * _trauma * maxOffset);
        _trauma = std::max(0.0f, _trauma - decay * Time::deltaTime());
    }
    cam->setPosition(p + _lastOffset);
}

}  // namespace zup::game
