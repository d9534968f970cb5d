#include "game/ride/StreamBinding.h"

namespace zup::game {

BikeNetView* StreamBinding::refresh(const GameObject& object, BikeStreamObserver* observer) {
    BikeNetView* v = BikeNetView::of(object);
    // A part lent away for a while (a crash hands the bike model to its wreck) stays in the view's
    // stream: dropping it would shorten the owner's records, and coming back would put it last,
    // out of step with every copy for the rest of the room.
    if (v && v != view_) {
        if (view_) view_->removeStreamObserver(observer);
        v->addStreamObserver(observer);
        view_ = v;
    }
    return view_;
}

void StreamBinding::release(BikeStreamObserver* observer) {
    if (view_) view_->removeStreamObserver(observer);
    view_ = nullptr;
}

}  // namespace zup::game
