#pragma once
// The older riding-pose layer's core: it caches the base local position of
// every pose anchor and, each update, puts the anchors back at base plus the
// extra base offsets of the static table (filled by the grip offsets), so
// nothing accumulates. activePoseIndex names the active preset (-1 none).
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerAnimationTargets;

class BikerPoseSystem : public Behaviour {
public:
    Ref<BikerAnimationTargets> targets;
    int activePoseIndex = -1;

    /// An extra local offset added to an anchor's base position; a tiny one (below 1e-8 squared) removes it.
    static void SetExtraBase(Transform* anchor, const Vector3& offset);
    static void ClearExtraBase(Transform* anchor);
    /// The anchor's extra offset; zero when none.
    static Vector3 ExtraBase(const Transform* anchor);
    /// Entries in the table (for tests).
    static size_t JumlahExtraBase() { return extra_.size(); }

    /// The cached base local position of an anchor; its current one when not cached.
    Vector3 BasePos(const Transform* anchor) const;

    void start() override;
    void update() override;

private:
    void cache();
    struct Anchor {
        Ref<Transform> t;
        Vector3 base;
    };
    std::vector<Anchor> anchors_;
    static inline std::unordered_map<const Transform*, Vector3> extra_;
};

}  // namespace zup::game
