#pragma once
// Looks over what the screen shows now and lists what a player would call a
// broken layout: a shown text cut inside a word, a text or control cut by the
// screen edge, two visible controls (or loose texts) on top of each other where
// neither holds the other, a panel drawn over part of one, a modal card with
// another branch's graphic drawn over it (by drawing order, not building order), a text
// cut short ("…"), a text whose letters are under 14 screen pixels, a text that barely
// stands out from what the interface paints behind it. Screen-space canvases
// only; things hidden whole under an opaque panel drawn later are left out.

#include <string>
#include <vector>

#include "platform/math/Rect.h"

namespace zup {

class UiLayoutCheck {
public:
    struct Fault {
        std::string what;  // "broken word", "cut text", "cut by the edge", "overlap", "covered",
                           // "text too small", "text on its own colour"
        std::string detail;
    };
    /// Checks the screen as last laid out (canvases are brought up to date first). The
    /// readability faults (cut text, small text, text on its own colour) only when asked.
    static std::vector<Fault> run(bool readability = false);
};

}  // namespace zup
