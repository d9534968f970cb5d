#pragma once
// A finish line: a box trigger across the road. Fast bikes can pass a thin
// volume between two physics steps, so the line deepens its box once at start
// (away from the start point, so the grid stays clear of it) and the race
// manager also tests each racer's movement segment against every line. A
// circuit's grid can lie just past its line, so the deepened part can face the
// arriving riders: a crossing counts at the line itself (a contact only near the
// line's own depth, the segment test against that depth). Both paths end in
// DaftarkanFinish, which marks the racer and hands it on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class BoxCollider;
class Transform;
}  // namespace zup

namespace zup::game {

class FinishLineTrigger : public Behaviour, public PhysicsListener {
public:
    /// Minimum depth of the trigger volume (local z), metres.
    float tebalMinimal = 15;
    /// Every enabled finish line.
    static std::vector<FinishLineTrigger*>& Semua();
    /// Extra height allowed above and below the box in the crossing test.
    float toleransiTinggi = 5;

    FinishLineTrigger() = default;
    FinishLineTrigger(const FinishLineTrigger& other);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    /// Deepens the box to tebalMinimal, growing away from the start point; once.
    void TebalkanKeDepan();
    /// True when the segment a→b (world) passes through the line's own box (as it was before
    /// deepening), within the height tolerance.
    bool SegmenMemotong(const Vector3& a, const Vector3& b) const;
    /// Distance of the point from the line's own plane (its box centre before deepening), metres.
    float JarakBidang(const Vector3& p) const;
    /// The enabled line nearest the point, or none.
    static const FinishLineTrigger* Terdekat(const Vector3& p);
    /// A contact at the point counts: it lies within the line's own depth and a bike's length.
    bool DiGaris(const Vector3& p) const;
    /// How far a bike's part reaches from the point that touched (its centre to its front), metres.
    static constexpr float JANGKAU_MOTOR = 2.5f;
    /// A racer's part touched or crossed a line; source "trigger" or "cek cadangan" (log only).
    static void DaftarkanFinish(Transform* hit, const std::string& sumber);

    bool sudahDitebalkan() const { return _sudahDitebalkan; }

private:
    Ref<BoxCollider> _box;
    bool _sudahDitebalkan = false;
    Vector3 _pusatGaris, _ukuranGaris;  // the box before deepening: the line itself
};

}  // namespace zup::game
