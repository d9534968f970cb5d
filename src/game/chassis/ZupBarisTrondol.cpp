/*
 * Turns raw panel ids into readable row labels and keeps each row's label and icon up to date.
 * lateUpdate compares the label with the last text it wrote, so another writer can put a new raw
 * id there at any time and it is converted on the next pass. Rapikan does the text work in stages:
 * cut the prefix, drop copy numbers, split into words, then translate or capitalise each word.
 */
#include "game/chassis/ZupBarisTrondol.h"

#include <cctype>
#include <regex>

#include "platform/core/Core.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> pecah(const std::string& s, const std::string& pemisah) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (pemisah.find(c) != std::string::npos) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ZupBarisTrondol::Terjemah() {
    static const std::vector<std::pair<std::string, std::string>> t = {
        {"saddle", "Jok"}, {"seat", "Jok"},  {"fender", "Spakbor"}, {"handlebar", "Stang"},
        {"wheel", "Velg"}, {"rim", "Velg"},  {"tire", "Ban"},       {"tyre", "Ban"},
        {"pedal", "Injakan"}};
    return t;
}

std::string ZupBarisTrondol::Rapikan(const std::string& teks) {
    if (teks.empty()) return teks;
    std::string s = trim(teks);
    // Only what follows the last "__" is kept, unless nothing follows it. "Motor__rear_wheel
    // (2).001" becomes "rear_wheel (2).001", then "rear_wheel" after the next step, and finally
    // "Rear Velg".
    if (const size_t i = s.rfind("__"); i != std::string::npos && i + 2 < s.size()) s = s.substr(i + 2);
    // The group repeats, so stacked copy suffixes such as " (2).001" go in one pass; digits
    // without brackets or a dot stay.
    static const std::regex salinan(R"((\s*(\(\d+\)|\.\d+))+\s*$)");
    s = std::regex_replace(s, salinan, "");
    std::vector<std::string> kata;
    for (const std::string& potong : pecah(s, "_ ")) {
        if (potong.empty() || potong.starts_with("Default")) continue;
        for (const std::string& w : pecah(ZupIkonKata::PecahKata(potong), " ")) {
            if (w.empty()) continue;
            std::string hasil = w;
            bool diterjemah = false;
            for (const auto& [en, id] : Terjemah())
                if (lower(w) == en) hasil = id, diterjemah = true;
            if (!diterjemah) hasil[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(hasil[0])));
            kata.push_back(hasil);
        }
    }
    // Ids made up wholly of dropped pieces, such as "Default", fall back to the split original
    // text, so the row isn't left blank.
    if (kata.empty()) return ZupIkonKata::PecahKata(teks);
    std::string out;
    for (const auto& k : kata) out += (out.empty() ? "" : " ") + k;
    return out;
}

void ZupBarisTrondol::lateUpdate() {
    Text* t = label.get();
    if (!t || t->text() == _rapi) return;
    const std::string mentah = t->text();
    _rapi = Rapikan(mentah);
    t->setText(_rapi);
    if (Image* gambar = ikon.get())
        if (auto s = ZupIkonKata::Cari(&ikonKata, mentah, ikonCadangan)) gambar->setSprite(s);
}

}  // namespace zup::game
