#pragma once
// A control that runs its click event when tapped (pointer down and up on it).

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zup {

using ButtonClickedEvent = UiEvent<>;

class Button final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    ButtonClickedEvent& onClick() { return onClick_; }
    const ButtonClickedEvent& onClick() const { return onClick_; }
    /// Replaces the event (a fresh event drops every listener).
    void setOnClick(ButtonClickedEvent e) { onClick_ = std::move(e); }

    /// Runs the click as a tap would: nothing when inactive or not interactable.
    void press();
    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;

private:
    ButtonClickedEvent onClick_;
};

}  // namespace zup
