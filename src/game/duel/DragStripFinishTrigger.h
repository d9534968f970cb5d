#pragma once
// The drag strip's finish: a box trigger across both lanes. It counts a bike
// once per duel, and only while this client is in a duel, by the actor who
// owns the bike's networked view; bikes without a room owner never count.
// From the signal on it follows both riders' bikes as this client sees them,
// so a crossing can be told from a bike put at the line.

#include <map>
#include <set>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class DragStripFinishTrigger : public Behaviour, public PhysicsListener {
public:
    /// (actor, top speed in km/h)
    static Event<int, float>& OnPlayerCrossed();
    /// Seconds between two points of a bike's track.
    static constexpr float JEDA_JEJAK = 0.1f;

    void ResetTrigger();
    bool SudahLewat(int actor) const { return _crossed.count(actor) > 0; }
    /// The actor's bike crossed here after riding the strip from its start, never faster on the
    /// way than `topSpeed` (m/s) allows.
    bool LewatWajar(int actor, float topSpeed) const;
    /// A bike's part reached the volume.
    void Terima(Transform& bagian);

    void onEnable() override { ResetTrigger(); }
    void onDisable() override { ResetTrigger(); }
    void update() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

private:
    struct Jejak {
        Vector3 awal, terakhir;
        float sejak = 0;
        float lajuMaks = 0;
    };
    void catatJejak(int actor, const Vector3& posisi, float jedaMin);

    std::set<int> _crossed;
    std::map<int, Jejak> _jejak;
};

}  // namespace zup::game
