#pragma once
// A bike part's hold on its bike's network view, for the parts that write into the view's
// stream (rotator, rider animation, walker, engine sound, lights).

#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"

namespace zup::game {

/// The object's view found again every frame: the state sync binds views after creation.
class StreamBinding {
public:
    /// The view now on the object; the observer is moved to it when it changed. An object that
    /// lost its view (lent to another parent) keeps the one it had.
    BikeNetView* refresh(const GameObject& object, BikeStreamObserver* observer);
    void release(BikeStreamObserver* observer);
    void forget(const BikeNetView& view) {
        if (view_ == &view) view_ = nullptr;
    }
    BikeNetView* view() const { return view_; }
    /// A copy of another player's: a view with an id that is not ours, in a room.
    bool remote() const { return view_ && view_->viewId() > 0 && !view_->isMine() && view_->connectedInRoom(); }

private:
    BikeNetView* view_ = nullptr;
};

}  // namespace zup::game
