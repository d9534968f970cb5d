#pragma once
// The local time a daily claim goes by. Moving the device clock forward a day
// at a time must not pay a day each time: where a server's clock was heard
// this run (only answers over HTTPS or from this machine are heard), a claim
// goes by the later of the two but never more than a day past the device, and
// while the device runs more than a day ahead of the server nothing is claimed
// until the server agrees. Without a server heard (offline play) the device
// clock rules.

#include <optional>

#include "platform/text/DateTime.h"

namespace zup::game {

class JamKlaim {
public:
    /// How far the device may run ahead of the server's clock, and the server ahead of the device.
    static constexpr int64_t MAJU_MAKS_DETIK = 24 * 3600;

    /// Local now for a claim; none while the device is too far ahead of the server.
    static std::optional<DateTime> Sekarang();
    /// Sekarang's calendar date.
    static std::optional<DateTime> HariIni();
};

}  // namespace zup::game
