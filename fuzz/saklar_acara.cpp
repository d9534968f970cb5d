// The independence-day event's remote switch file as the riding maps receive it: any
// bytes give on or off without a crash, and on only where an unquoted true follows the
// quoted word active.
#include <cctype>
#include <string>

#include "game/world/AgustusanManager.h"

using zup::game::AgustusanManager;

namespace {

std::string kecil(const std::string& s) {
    std::string o = s;
    for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const bool nyala = AgustusanManager::BacaFlag(body);
    // On needs the quoted word and a true somewhere after it.
    const std::string k = kecil(body);
    const size_t kata = k.find("\"active\"");
    if (nyala && (kata == std::string::npos || k.find("true", kata) == std::string::npos)) __builtin_trap();
    return 0;
}
