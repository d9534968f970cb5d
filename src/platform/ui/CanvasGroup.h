#pragma once
// Fades and switches off a whole branch: alpha multiplies every graphic
// below, interactable and blocksRaycasts switch controls and hits off.
// A group that ignores parent groups stops the search upwards.

#include "platform/core/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace zup {

class GameObject;

class CanvasGroup final : public Behaviour, public RaycastFilter {
public:
    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    bool isRaycastLocationValid(const Vector2&, const UiCamera*) const override { return blocksRaycasts_; }

    /// Product of the alphas of the enabled groups on the object and above it.
    static float inheritedAlpha(const GameObject& object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool allowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace zup
