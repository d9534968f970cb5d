#pragma once
// Fetches one of the events' remote switch files ("AGUSTUSAN", "WORLDCUP") from
// the public file host: asked with "?t=" and the local time in ticks, 10 s at
// most. The caller hears the switch, or none when the fetch failed.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Routine.h"

namespace zup::game {

Routine UnduhSaklar(std::string berkas, std::function<void(std::optional<bool>)> selesai);

}  // namespace zup::game
