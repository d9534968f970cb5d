// The dyno's stored rest end (the preference file may come back from another phone's
// cloud copy): any text reads as 0..125 seconds left, whatever "now" is (a rest just set
// may show up to 125 s through clock drift; anything longer counts as the full 120).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/dyno/DynoSetelanUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string teks(reinterpret_cast<const char*>(data), size);
    for (int64_t kini : {int64_t{0}, int64_t{638'000'000'000'000'000}, INT64_MAX, INT64_MIN}) {
        const int sisa = zup::game::DynoSetelanUI::SisaDariTeks(teks, kini);
        if (sisa < 0 || sisa > 125) std::abort();
    }
    return 0;
}
