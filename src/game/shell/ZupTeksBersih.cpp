#include "game/shell/ZupTeksBersih.h"

#include "platform/text/Utf8.h"

namespace zup::game {
namespace {

bool emoji(char32_t c) {
    // Beyond the basic plane is a surrogate pair in the runtime's strings; lone
    // surrogates cannot appear in valid UTF-8 but are dropped all the same.
    return c >= 0x10000 || (c >= 0xD800 && c <= 0xDFFF) || c == 0x200D || c == 0x20E3 || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2600 && c <= 0x27BF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x2B00 && c <= 0x2BFF);
}

}  // namespace

std::string ZupTeksBersih::Bersihin(std::string_view teks) {
    if (teks.empty()) return std::string(teks);
    std::string out;
    out.reserve(teks.size());
    bool awalBaris = true;
    size_t pos = 0;
    while (pos < teks.size()) {
        const size_t mulai = pos;
        const char32_t c = utf8::decode(teks, pos);
        if (pos == mulai) ++pos;  // never stall on a bad byte
        if (emoji(c)) continue;
        if (c == U' ' && awalBaris) continue;
        awalBaris = c == U'\n';
        out.append(teks.substr(mulai, pos - mulai));
    }
    return out;
}

}  // namespace zup::game
