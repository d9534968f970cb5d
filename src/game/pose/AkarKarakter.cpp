/*
 * Climbs from an object to its character's root and accepts a bike rig as that character's when
 * the rig's hand IK ends below that root; DiMotor keeps the accepted rig and tests it again
 * through Milik on every call.
 */
#include "game/pose/AkarKarakter.h"

#include "game/avatar/AvatarCustomizer.h"
#include "game/pose/BikerRigReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {

Transform& RigKarakter::Akar(Transform& t) {
    for (Transform* p = &t; p; p = p->parent())
        if (p->gameObject().getComponent<AvatarCustomizer>() || p->gameObject().getComponent<AkarKarakter>()) return *p;
    return t.root();
}

bool RigKarakter::Milik(const BikerRigReferences* r, const Transform& akar) {
    if (!r || !r->isActiveAndEnabled()) return false;
    const TwoBoneIKConstraint* ik = r->LeftHandRig ? r->LeftHandRig.get() : r->RightHandRig.get();
    if (!ik || !ik->isActiveAndEnabled() || !ik->tip) return false;
    return ik->tip->isChildOf(akar);
}

bool RigKarakter::DiMotor(Transform& akar, Ref<BikerRigReferences>& cache) {
    if (Milik(cache.get(), akar)) return true;
    // Cleared before the search, so a failed one leaves no rig of another character behind.
    cache = nullptr;
    auto* r = akar.gameObject().getComponentInParent<BikerRigReferences>(true);
    if (!Milik(r, akar)) return false;
    cache = r;
    return true;
}

}  // namespace zup::game
