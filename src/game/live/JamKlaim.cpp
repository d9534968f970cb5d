#include "game/live/JamKlaim.h"

#include <algorithm>

#include "platform/http/ServerClock.h"
#include "platform/log/Log.h"
#include "platform/text/Clock.h"

namespace zup::game {
namespace {
bool tertahan = false;  // the last answer was none: logged once per hold
}  // namespace

std::optional<DateTime> JamKlaim::Sekarang() {
    const Clock& jam = *Clock::current();
    const DateTime perangkat = jam.utcNow();
    const auto server = ServerClock::nowUnixSeconds();
    const int64_t maju = server ? perangkat.toUnixSeconds() - *server : 0;
    if (maju > MAJU_MAKS_DETIK) {
        if (!tertahan)
            Log::warning("[JamKlaim] jam perangkat " + std::to_string(maju / 3600) +
                         " jam di depan jam server: klaim harian menunggu jam server");
        tertahan = true;
        return std::nullopt;
    }
    tertahan = false;
    if (!server || maju >= 0) return jam.toLocal(perangkat);
    // A device behind the server goes by the server, but never more than a day on: a claim
    // dated far ahead would hold back every real day until then.
    const int64_t depan = std::min(*server, perangkat.toUnixSeconds() + MAJU_MAKS_DETIK);
    const auto waktuServer = DateTime::fromUnixSeconds(depan);
    return jam.toLocal(waktuServer ? *waktuServer : perangkat);
}

std::optional<DateTime> JamKlaim::HariIni() {
    auto t = Sekarang();
    if (!t) return std::nullopt;
    return t->date();
}

}  // namespace zup::game
