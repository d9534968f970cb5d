#pragma once
// The riding maps' short message overlay, one per feature that speaks to the rider: a
// screen-space canvas under the feature's object holding either a copy of the feature's own
// template or a plain dark panel, shown for a while and then faded out (PudarToast).

#include <string>

#include "platform/core/Core.h"
#include "platform/core/Routine.h"

namespace zup {
class CanvasGroup;
class Text;
}  // namespace zup

namespace zup::game {

class RidingToast {
public:
    /// Builds the overlay once under parent: "<templat>Canvas" with a copy of the template
    /// "<templat>" named "<templat>Custom" when the resources have it, else the plain panel.
    /// warnNoText is logged when the template holds no text.
    void ensure(Transform& parent, const std::string& templat, const std::string& warnNoText);
    /// Shows the text at full opacity for `seconds`, then fades; a new text restarts the time.
    void show(Behaviour& owner, const std::string& text, float seconds);
    std::string text() const;
    bool built() const { return static_cast<bool>(canvas_); }

private:
    Ref<GameObject> canvas_;
    Ref<CanvasGroup> group_;
    Ref<Text> text_;
    RoutineHandle fade_;
};

}  // namespace zup::game
