// Writes one sealed "k3" entry of the redeem code list:
//   zup-kode-samar CODE COINS DIAMONDS [joke]
// prints {"i":...,"d":...}; the code is trimmed and upper-cased as the game does.

#include <charconv>
#include <cstdio>
#include <string>

#include "game/economy/ZupKodeSamar.h"
#include "platform/text/StringUtil.h"

namespace {

bool angka(const char* teks, long long& out) {
    const std::string s(teks);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long koin = 0, diamond = 0;
    if (argc < 4 || argc > 5 || !angka(argv[2], koin) || !angka(argv[3], diamond) || diamond > 2147483647 ||
        (argc == 5 && std::string(argv[4]) != "joke")) {
        std::fputs("usage: zup-kode-samar CODE COINS DIAMONDS [joke]\n", stderr);
        return 2;
    }
    const std::string kode = zup::StringUtil::toUpperInvariant(zup::StringUtil::trim(argv[1]));
    if (kode.empty()) {
        std::fputs("zup-kode-samar: the code is empty\n", stderr);
        return 2;
    }
    const std::string hadiah = "{\"r\":" + std::to_string(koin) + ",\"t\":" + std::to_string(diamond) +
                               ",\"p\":" + (argc == 5 ? "1" : "0") + "}";
    std::puts(zup::game::ZupKodeSamar::Tulis(kode, hadiah).c_str());
    return 0;
}
