#pragma once
// Components on a graphic or its parents that can veto a UI hit (masks,
// canvas groups, alpha-tested images).

#include "platform/math/Vector2.h"

namespace zup {

class UiCamera;

class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    /// False when a hit at this screen point must not count.
    virtual bool isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const = 0;
};

}  // namespace zup
