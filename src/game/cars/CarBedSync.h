#pragma once
// The bike on a car's bed, as the room sees it: the owner announces the bike's
// view id (buffered, so late joiners see it), every client pins that bike to the
// bed late in each frame, and only the car owner's own bike is ever pinned.
#include <cstdint>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup::game {

class CarBedSync : public Behaviour {
public:
    static constexpr const char* RPC_BAK = "RPC_SetLoadedMotor";

    void BroadcastLoaded(int32_t viewId);
    void BroadcastUnloaded();
    void RPC_SetLoadedMotor(const NetArray& args, const NetMessageInfo& info);
    int32_t LoadedMotorViewID() const { return _loadedMotorViewID; }

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    BikeNetView* view() const { return BikeNetView::of(gameObject()); }
    void munculkanBayangan();
    int32_t _loadedMotorViewID = 0;
    Ref<Transform> _posisimotor;
    Ref<Transform> motor_;
    Ref<GameObject> bayangan_;
    BikeViewCalls calls_;
};

}  // namespace zup::game
