/*
 * Stores a piece's local pose once and writes it back on request.
 */
#include "game/catalogue/FitmentPart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {

void FitmentPart::Initialize() {
    if (_isInitialized) return;
    ForceRecapture();
}

// Setting the flag here as well turns a later Initialize, including the one from awake, into a
// no-op that keeps this pose.
void FitmentPart::ForceRecapture() {
    const Transform& t = transform();
    defaultPos = t.localPosition();
    defaultRot = t.localEulerAngles();
    defaultScale = t.localScale();
    _isInitialized = true;
}

void FitmentPart::ResetToDefault() {
    Transform& t = transform();
    t.setLocalPosition(defaultPos);
    t.setLocalEulerAngles(defaultRot);
    t.setLocalScale(defaultScale);
}

const std::string& FitmentPart::PartID() const { return gameObject().name(); }

}  // namespace zup::game
