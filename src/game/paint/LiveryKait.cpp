/*
 * Keeps the one hook set that all callers share, created on first use.
 */
#include "game/paint/LiveryKait.h"

namespace zup::game {

LiveryKait& LiveryKait::shared() {
    static LiveryKait k;
    return k;
}

}  // namespace zup::game
