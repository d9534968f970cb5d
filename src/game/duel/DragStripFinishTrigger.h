#pragma once
// The drag strip's finish: a box trigger across both lanes. It counts a bike
// once per duel, and only while this client is in a duel, by the actor who
// owns the bike's networked view; bikes without a room owner never count.

#include <set>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class DragStripFinishTrigger : public Behaviour, public PhysicsListener {
public:
    /// (actor, top speed in km/h)
    static Event<int, float>& OnPlayerCrossed();

    void ResetTrigger() { _crossed.clear(); }
    bool SudahLewat(int actor) const { return _crossed.count(actor) > 0; }
    /// A bike's part reached the volume.
    void Terima(Transform& bagian);

    void onEnable() override { _crossed.clear(); }
    void onDisable() override { _crossed.clear(); }
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

private:
    std::set<int> _crossed;
};

}  // namespace zup::game
