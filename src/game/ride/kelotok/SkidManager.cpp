/*
 * Adds skid effects, turning pedals and speed and gear labels to a bike, all driven by the state
 * of its controller. For skids, update gathers the slip of up to two wheels and step turns it into
 * trails, smoke and sound, with timers that bridge short breaks. The pedals and labels read the
 * controller's gear, speed and rear wheel each frame, so their results depend on its start having
 * run.
 */
#include "game/ride/kelotok/SkidManager.h"

#include <cmath>
#include <string>
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/ui/Text.h"

namespace zup::Kelotok {

// The smoke is stopped at once because step emits it by hand, one particle per skidding frame. A
// missing template leaves the slot null and the skid goes without smoke.
void SkidManager::start() {
    controller = gameObject().getComponent<RB_ControllerBase>();
    for (size_t i = 0; i < 2; ++i) {
        GameObject* smoke = smokeTemplate ? smokeTemplate() : nullptr;
        ParticleSystem* ps = smoke ? smoke->getComponent<ParticleSystem>() : nullptr;
        if (ps) ps->stop();
        skidSmoke[i] = ps;
    }
}

void SkidManager::update() {
    const RB_ControllerBase* c = controller.get();
    if (!enableSkidSettings || !c) return;
    // Slips start at zero and not grounded, so a missing wheel or one off the ground counts as not
    // skidding.
    std::array<WheelSlip, 2> slips{};
    for (size_t j = 0; j < 2 && j < c->wheelColliders.size(); ++j) {
        WheelCollider* wc = c->wheelColliders[j].get();
        RaycastWheel* w = wc ? wc->wheel() : nullptr;
        if (!w) continue;
        const auto hit = w->groundHit();
        slips[j].grounded = hit.has_value();
        if (hit) {
            slips[j].forward = hit->forwardSlip;
            slips[j].sideways = hit->sidewaysSlip;
        }
    }
    step(slips, Time::deltaTime());
}

// Wheel 0 is handled before wheel 1, and both share the two timers and the running count. A skid
// on either wheel therefore keeps the sound alive for the frame.
void SkidManager::step(const std::array<WheelSlip, 2>& slips, float dt) {
    if (!enableSkidSettings) return;
    const RB_ControllerBase* c = controller.get();
    int count = 0;
    for (size_t j = 0; j < 2; ++j) {
        const WheelSlip& s = slips[j];
        const bool skidding = (s.grounded && std::fabs(s.forward) >= minForwadSlipForSkid) ||
                              std::fabs(s.sideways) >= minSidewaysSlipForSkid;
        if (skidding) {
            ++count;
            // A front skid always counts for the sound timer, but leaves a trail and smoke, or
            // starts the sound, only with frontWheelSkids on.
            if (j == 0 || frontWheelSkids) {
                startTrail(j);
                WheelCollider* wc = c && j < c->wheelColliders.size() ? c->wheelColliders[j].get() : nullptr;
                if (ParticleSystem* ps = skidSmoke[j].get(); ps && wc) {
                    const float radius = wc->wheel() ? wc->wheel()->radius() : 0.0f;
                    ps->transform().setPosition(wc->transform().position() - wc->transform().up() * radius);
                    ps->emit(1);
                }
                if (skidSound && !skidSound->isPlaying()) skidSound->play();
                skidMarkTimer = 0;
            }
        } else {
            skidMarkTimer = std::min(skidMarkTimer + dt, skidMarkStopDelay);
            // A short loss of slip keeps the trail going until the delay has passed, while leaving
            // the ground ends it at once.
            if (skidMarkTimer >= skidMarkStopDelay || !s.grounded) endTrail(j);
        }
        if (count > 0) {
            soundTimer = 0;
        } else if (skidSound && skidSound->isPlaying()) {
            // The sound stops after soundStopDelay without a skid, so brief gaps do not cut it off
            // and restart it.
            soundTimer = std::min(soundTimer + dt, soundStopDelay);
            if (soundTimer >= soundStopDelay) skidSound->stop();
        } else {
            soundTimer = 0;
        }
    }
}

void SkidManager::startTrail(size_t i) {
    // Called on each skidding frame; a trail already in this slot is kept, so one skid makes one
    // continuous mark.
    if (skidTrails[i] || !skidTrail) return;
    const RB_ControllerBase* c = controller.get();
    WheelCollider* wc = c && i < c->wheelColliders.size() ? c->wheelColliders[i].get() : nullptr;
    GameObject* trail = skidTrail();
    if (!trail) return;
    skidTrails[i] = trail;
    if (!wc) return;
    const float radius = wc->wheel() ? wc->wheel()->radius() : 0.0f;
    trail->transform().setParent(&wc->transform(), false);
    // Placed 0.1 below the wheel's radius, so a radius of 0.3 gives a local height of -0.4, and
    // turned 90 degrees about X.
    trail->transform().setLocalPositionAndRotation({0, -(radius + 0.1f), 0}, Quaternion::euler(90, 0, 0));
}

// Emptying the slot first lets the next skid start a new trail. The old one is detached with its
// world pose kept, so the mark stays where it was left until the delayed destroy removes it.
void SkidManager::endTrail(size_t i) {
    GameObject* trail = skidTrails[i].get();
    if (!trail) return;
    skidTrails[i] = nullptr;
    trail->transform().setParent(nullptr, true);
    trail->transform().setRotation(Quaternion::euler(90, 0, 0));
    destroy(trail, 30);
}

// The ratio falls evenly from first to last gear: with six gears and ratios 3 and 1 the step is
// 0.4, so gear 2 gets 3 - 0.8 = 2.2. ogRatioInFirst keeps the starting value because update
// overwrites gearRatioInFirstGear with the current ratio.
void PedalManager::start() {
    controller = gameObject().getComponent<RB_ControllerBase>();
    inputs = gameObject().getComponent<InputBase>();
    const int n = controller ? controller->numGears : 1;
    gearRatioDifference = n > 1 ? (gearRatioInFirstGear - gearRatioInLastGear) / static_cast<float>(n - 1) : 0.0f;
    ogRatioInFirst = gearRatioInFirstGear;
}

float PedalManager::ratioFor(int g) const {
    const int n = controller ? controller->numGears : 1;
    if (g <= 0) return ogRatioInFirst;
    if (g >= n - 1) return gearRatioInLastGear;
    return ogRatioInFirst - gearRatioDifference * static_cast<float>(g);
}

void PedalManager::update() {
    const RB_ControllerBase* c = controller.get();
    if (!c) return;
    const float ratio = ratioFor(c->currentGear);
    gearRatioInFirstGear = ratio;
    const InputBase* in = inputs.get();
    // The pedals turn only under throttle with the bike on the ground. The zero test protects the
    // division below.
    if (!in || in->vInput <= 0 || !c->isGrounded || c->wheelColliders.empty() || !c->wheelColliders[0] || ratio == 0) return;
    const float r = c->wheelColliders[0]->rpm();
    // One rpm is 6 degrees a second. At 120 rpm, a ratio of 2 and a 0.02 s frame the crank turns
    // 7.2 degrees.
    const float deg = r * 6 * Time::deltaTime() / ratio;
    Vector3 axis = Vector3::right();
    if (pedalRotationAxis == 1) axis = Vector3::up();
    else if (pedalRotationAxis == 2) axis = Vector3::forward();
    rotationSpeed = axis * deg;
    if (Transform* crank = pedalRotationOBJ.get()) crank->rotate(Vector3::right(), deg, Space::Self);
    // Pedals turn back by the angle the crank moved, so with the X axis chosen they keep their
    // attitude while it goes round.
    for (auto& p : pedals)
        if (p) p->rotate(-rotationSpeed, Space::Self);
}

// msToMph already holds the km/h factor when useKmph is set, because the controller's start swaps
// it in. So 20 m/s reads "72 Kmph" or "45 Mph".
std::string Speedometer::speedText(const RB_ControllerBase& c) {
    const long v = std::lrint(static_cast<double>(c.currentSpeed * c.msToMph));  // halves to even
    return std::to_string(v) + (c.useKmph ? " Kmph" : " Mph");
}

// Gears count from 0 inside the controller, so the label adds one.
std::string Speedometer::gearText(const RB_ControllerBase& c) { return "Gear " + std::to_string(c.currentGear + 1); }

void Speedometer::update() {
    const RB_ControllerBase* c = controller.get();
    if (!c) return;
    if (Text* t = mph.get()) t->setText(speedText(*c));
    if (Text* t = gear.get()) t->setText(gearText(*c));
}

}  // namespace zup::Kelotok
