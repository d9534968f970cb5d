#include "game/ride/SteerAnalogRDL.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace zup {

float SteerAnalogRDL::valueFor(float share, bool responsive, float dz, float k) {
    const float a = std::fabs(share);
    float v;
    if (responsive) {
        v = a <= ResponsifZonaMati ? 0.0f
                                   : Mathf::clamp((a - ResponsifZonaMati) / (ResponsifPenuhDi - ResponsifZonaMati), 0, 1);
    } else {
        v = a <= dz ? 0.0f : std::pow(Mathf::clamp((a - dz) / std::max(1 - dz, 0.0001f), 0, 1), k);
    }
    return share < 0 ? -v : v;
}

void SteerAnalogRDL::knobDown(int pointerId, float x) {
    if (IsHeld) return;
    IsHeld = true;
    pointerId_ = pointerId;
    geser(x);
}

void SteerAnalogRDL::knobDrag(int pointerId, float x) {
    if (IsHeld && pointerId == pointerId_) geser(x);
}

void SteerAnalogRDL::knobUp(int pointerId) {
    if (IsHeld && pointerId == pointerId_) Lepas();
}

void SteerAnalogRDL::geser(float x) {
    const float t = std::max(travel, 15.0f);
    knobX_ = Mathf::clamp(x, -t, t);
    Axis = valueFor(knobX_ / t, BELOK_HP_RESPONSIF, deadZone, kurva);
}

void SteerAnalogRDL::Lepas() {
    IsHeld = false;
    Axis = 0;
    pointerId_ = kNoPointer;
    knobVel_ = 0;
}

void SteerAnalogRDL::lateUpdate() {
    if (IsHeld) return;
    if (waktuBalik <= 0.001f) {
        knobX_ = 0;
        return;
    }
    knobX_ = Mathf::smoothDamp(knobX_, 0, knobVel_, waktuBalik, Mathf::Infinity, Time::unscaledDeltaTime());
    if (std::fabs(knobX_) < 0.01f) knobX_ = 0;
}

void SteerAnalogRDL::onDisable() {
    Lepas();
    knobX_ = 0;
}

}  // namespace zup
