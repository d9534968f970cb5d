/*
 * Holds the bike list in memory and mirrors it as text under one preference key. Daftar loads it
 * lazily through Muat, while Set builds the new text first and compares it with the remembered one
 * to avoid needless writes.
 */
#include "game/bengkel/ZupMotorkuData.h"

#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

namespace {

// Keeps empty pieces, so "a\t\tb" gives "a", "" and "b". The pieces are views into the caller's
// text, which must outlive them.
std::vector<std::string_view> pecah(std::string_view s, char pemisah) {
    std::vector<std::string_view> out;
    size_t awal = 0;
    while (true) {
        const size_t p = s.find(pemisah, awal);
        if (p == std::string_view::npos) {
            out.push_back(s.substr(awal));
            return out;
        }
        out.push_back(s.substr(awal, p - awal));
        awal = p + 1;
    }
}

}  // namespace

const std::vector<ZupMotorkuData::Item>& ZupMotorkuData::Daftar() {
    // Muat sets _daftar even for empty text, so the dereference below holds and the store is read
    // once until reset.
    if (!_daftar) Muat(PreferenceStore::shared().getString(KUNCI, ""));
    return *_daftar;
}

void ZupMotorkuData::Muat(std::string_view teks) {
    std::vector<Item> daftar;
    _teksTerakhir = std::string(teks);
    if (!teks.empty()) {
        for (std::string_view baris : pecah(teks, '\n')) {
            const auto f = pecah(baris, '\t');
            // The empty piece after the last line feed falls out here too.
            if (f.size() < 3 || f[0].empty()) continue;
            daftar.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2])});
        }
    }
    _daftar = std::move(daftar);
}

std::string ZupMotorkuData::Bersih(std::string_view teks) {
    std::string s(teks);
    for (char& c : s)
        if (c == '\t' || c == '\n') c = ' ';
    return s;
}

std::string ZupMotorkuData::Teks(const std::vector<Item>& daftar) {
    std::string s;
    for (const Item& it : daftar) s += Bersih(it.id) + '\t' + Bersih(it.nama) + '\t' + Bersih(it.templat) + '\n';
    return s;
}

void ZupMotorkuData::Set(const std::vector<Item>& daftar) {
    std::string teks = Teks(daftar);
    // The text alone is not enough: after reset it is empty, just like an empty list's text, yet
    // no list is loaded.
    if (teks == _teksTerakhir && _daftar) return;
    _daftar = daftar;
    PreferenceStore::shared().setString(KUNCI, teks);
    _teksTerakhir = std::move(teks);
}

void ZupMotorkuData::reset() {
    _daftar.reset();
    _teksTerakhir.clear();
}

}  // namespace zup::game
