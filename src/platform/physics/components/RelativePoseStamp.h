#pragma once
// Tells whether a part's pose relative to the body above it may have changed: it depends only
// on the local poses from the part up to the body and on the body's world scale, not on where
// the body is. A moving body's parts (door boxes, wheels) are then worked out only when they
// themselves moved.

#include <array>
#include <cstddef>

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class RelativePoseStamp {
public:
    /// True when the part may have moved relative to `body` since the last call (always on the
    /// first call, after forget, and for a part deeper below its body than the stamp holds);
    /// records the current state either way.
    bool changed(const Transform& part, const Transform& body) {
        bool same = valid_ && body_ == &body;
        size_t n = 0;
        const Transform* t = &part;
        for (; t && t != &body; t = t->parent(), ++n) {
            if (n == kLevels) {
                forget();
                return true;
            }
            Level& l = levels_[n];
            same = same && n < count_ && l.transform == t && l.position.exactlyEquals(t->localPosition()) &&
                   l.rotation.exactlyEquals(t->localRotation()) && l.scale.exactlyEquals(t->localScale());
            l = {t, t->localPosition(), t->localScale(), t->localRotation()};
        }
        // A part no longer under the body: its world pose matters, so it is looked at every time.
        if (!t) {
            forget();
            return true;
        }
        const Vector3 scale = body.lossyScale();
        same = same && n == count_ && scale.exactlyEquals(bodyScale_);
        valid_ = true;
        body_ = &body;
        count_ = n;
        bodyScale_ = scale;
        return !same;
    }

    void forget() { valid_ = false; }

private:
    static constexpr size_t kLevels = 4;
    struct Level {
        const Transform* transform = nullptr;
        Vector3 position, scale;
        Quaternion rotation;
    };
    std::array<Level, kLevels> levels_{};
    size_t count_ = 0;
    bool valid_ = false;
    const Transform* body_ = nullptr;
    Vector3 bodyScale_;
};

}  // namespace zup
