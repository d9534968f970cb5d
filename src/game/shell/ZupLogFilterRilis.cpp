/*
 * Switches the log between the platform's release filter and an Info minimum level.
 */
#include "game/shell/ZupLogFilterRilis.h"

#include "platform/log/Log.h"

namespace zup::game {

void ZupLogFilterRilis::Pasang() { Log::applyReleaseFilter(); }
void ZupLogFilterRilis::Lepas() { Log::setMinimumLevel(LogLevel::Info); }

}  // namespace zup::game
