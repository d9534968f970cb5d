/*
 * Reads time through one replaceable function, shared by the whole process, and falls back to the
 * frame loop's clock while it is empty.
 */
#include "game/shell/ShellClock.h"

#include "platform/core/Time.h"

namespace zup::game {
namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double ShellClock::realSeconds() {
    auto& s = source();
    return s ? s() : Time::realtimeSinceStartupAsDouble();
}

void ShellClock::setSource(std::function<double()> fn) { source() = std::move(fn); }

}  // namespace zup::game
