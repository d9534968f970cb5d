#include "game/shell/ZupBahasa.h"

#include <array>
#include <map>
#include <unordered_map>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

void resetDaftar();

namespace {

using Baris = std::array<std::string, ZupBahasa::JUMLAH_BAHASA>;

struct Terdaftar {
    std::string kunci;
    std::function<void(const std::string&)> tulis;
};

struct State {
    bool dimuat = false;
    bool adaTabel = false;
    int index = 0;
    std::unordered_map<std::string, Baris> tabel;
    std::map<int, Terdaftar> teks;
    int idBerikut = 1;
};

State& st() {
    static State s;
    return s;
}

const std::array<const char*, ZupBahasa::JUMLAH_BAHASA> kNama = {"Indonesia", "English", "Filipino", "Melayu"};

std::string barisBaru(std::string_view cell) { return StringUtil::replace(cell, "\\n", "\n"); }

}  // namespace

int ZupBahasa::MuatTeks(std::string_view tabel) {
    State& s = st();
    s.tabel.clear();
    s.adaTabel = true;
    for (std::string line : StringUtil::split(tabel, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StringUtil::trimStart(line).starts_with("#")) continue;
        auto cells = StringUtil::split(line, "\t");
        if (cells.empty() || cells[0].empty()) continue;
        Baris baris;
        for (size_t i = 0; i < baris.size() && i < cells.size(); ++i) baris[i] = barisBaru(cells[i]);
        s.tabel.emplace(baris[0], std::move(baris));  // the first row of a key wins
    }
    return int(s.tabel.size());
}

void ZupBahasa::pastikanMuat() {
    State& s = st();
    if (s.dimuat) return;
    s.dimuat = true;
    if (!s.adaTabel) {
        if (auto asset = Resources::load<TextAsset>(SUMBER)) {
            MuatTeks(asset->text());
        } else {
            Log::warning("[Bahasa] tabel bahasa tidak ada, semua teks tetap Indonesia");
        }
    }
    const int simpan = PreferenceStore::shared().getInt(KUNCI_PREF, 0);
    s.index = (simpan >= 0 && simpan < JUMLAH_BAHASA) ? simpan : 0;
}

std::string ZupBahasa::T(std::string_view teks) {
    if (teks.empty()) return std::string(teks);
    pastikanMuat();
    const State& s = st();
    if (s.index == 0) return std::string(teks);
    auto it = s.tabel.find(std::string(teks));
    if (it == s.tabel.end() || it->second[size_t(s.index)].empty()) return std::string(teks);
    return it->second[size_t(s.index)];
}

std::string ZupBahasa::FDaftar(std::string_view pola, const std::vector<FormatArg>& args) {
    return TextFormat::formatList(Culture::current(), T(pola), args);
}

std::string ZupBahasa::TBaris(std::string_view teks) {
    if (Index() == 0 || teks.empty()) return std::string(teks);
    if (AdaKunci(teks)) return T(teks);
    std::vector<std::string> out;
    for (const std::string& raw : StringUtil::split(teks, "\n")) {
        std::string_view line = StringUtil::trim(raw);
        if (line.starts_with("- ")) {
            out.push_back("- " + T(StringUtil::trim(line.substr(2))));
        } else {
            out.push_back(T(line));
        }
    }
    return StringUtil::join(out, "\n");
}

bool ZupBahasa::AdaKunci(std::string_view teks) {
    pastikanMuat();
    return st().tabel.count(std::string(teks)) > 0;
}

int ZupBahasa::Index() {
    pastikanMuat();
    return st().index;
}

std::string ZupBahasa::Nama(int index) {
    if (index < 0 || index >= JUMLAH_BAHASA) return {};
    return kNama[size_t(index)];
}

std::string ZupBahasa::NamaSekarang() { return Nama(Index()); }

void ZupBahasa::Berikutnya() { gantiKe((Index() + 1) % JUMLAH_BAHASA); }

void ZupBahasa::Atur(int index) {
    if (index < 0 || index >= JUMLAH_BAHASA) {
        Log::warning("[Bahasa] indeks bahasa tidak dikenal: " + std::to_string(index));
        return;
    }
    pastikanMuat();
    gantiKe(index);
}

void ZupBahasa::gantiKe(int index) {
    State& s = st();
    s.index = index;
    PreferenceStore::shared().setInt(KUNCI_PREF, index);
    ZupSimpanPrefs::Minta();
    // A writer may register or drop texts while we write: work on a copy.
    const auto daftar = s.teks;
    for (const auto& [id, t] : daftar) {
        if (st().teks.count(id) && t.tulis) t.tulis(T(t.kunci));
    }
    OnGanti();
}

int ZupBahasa::DaftarTeks(std::string kunci, std::function<void(const std::string&)> tulis) {
    State& s = st();
    const int id = s.idBerikut++;
    if (Index() != 0 && tulis) tulis(T(kunci));
    s.teks[id] = Terdaftar{std::move(kunci), std::move(tulis)};
    return id;
}

void ZupBahasa::Lepas(int id) { st().teks.erase(id); }

void ZupBahasa::reset() {
    st() = State{};
    resetDaftar();
    OnGanti.clear();
}

}  // namespace zup::game
