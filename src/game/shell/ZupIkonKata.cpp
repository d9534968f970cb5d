#include "game/shell/ZupIkonKata.h"

#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {
bool besar(char c) { return c >= 'A' && c <= 'Z'; }
}  // namespace

std::string ZupIkonKata::PecahKata(std::string_view teks) {
    if (teks.empty()) return std::string(teks);
    std::string out;
    for (size_t i = 0; i < teks.size(); ++i) {
        const char c = teks[i] == '_' ? ' ' : teks[i];
        if (besar(c) && !out.empty() && !besar(out.back()) && out.back() != ' ') out.push_back(' ');
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return std::string(StringUtil::trim(out));
}

std::shared_ptr<Sprite> ZupIkonKata::Cari(const std::vector<ZupIkonKata>* daftar, std::string_view nama,
                                          std::shared_ptr<Sprite> cadangan) {
    if (!daftar || nama.empty()) return cadangan;
    const std::string kecil = StringUtil::toLowerInvariant(nama);
    for (const auto& e : *daftar)
        if (e.ikon && !e.kata.empty() && kecil.find(e.kata) != std::string::npos) return e.ikon;
    return cadangan;
}

}  // namespace zup::game
