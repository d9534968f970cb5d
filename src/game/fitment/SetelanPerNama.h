#pragma once
// What the bushing and paddock-stand settings share: their "|" texts split into
// pieces, and the room entry of one record per name ("D=…;B=…"), gathered from
// the owner's store and read back on other players' copies.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueServices.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

/// Pieces between separators, empty ones kept.
inline std::vector<std::string_view> PecahTeks(std::string_view t, char pisah) {
    std::vector<std::string_view> out;
    size_t awal = 0;
    while (true) {
        const size_t p = t.find(pisah, awal);
        if (p == std::string_view::npos) {
            out.push_back(t.substr(awal));
            return out;
        }
        out.push_back(t.substr(awal, p - awal));
        awal = p + 1;
    }
}

/// `Setelan` gives `Isi`, `Kunci(motorId, name)`, `Baca(text, isi)` and `Tulis(isi)`.
template <typename Setelan>
struct SetelanPerNama {
    using Peta = std::map<std::string, typename Setelan::Isi, std::less<>>;

    /// The stored records of these names that read, as one entry; none when there are none.
    template <typename Nama>
    static std::optional<std::string> Kumpulkan(std::string_view motorId, const Nama& semua) {
        if (motorId.empty()) return std::nullopt;
        const PreferenceStore& prefs = CatalogueServices::Prefs();
        std::string out;
        for (const std::string& nama : semua) {
            const std::string kunci = Setelan::Kunci(motorId, nama);
            if (!prefs.hasKey(kunci)) continue;
            const std::string teks = prefs.getString(kunci);
            typename Setelan::Isi s;
            if (!Setelan::Baca(teks, s)) continue;
            if (!out.empty()) out += ";";
            out += nama + "=" + teks;
        }
        if (out.empty()) return std::nullopt;
        return out;
    }

    /// The stored record of one name; the default and false when none is stored or it does not read.
    static bool BacaTersimpan(std::string_view motorId, std::string_view nama, typename Setelan::Isi& s) {
        const PreferenceStore& prefs = CatalogueServices::Prefs();
        const std::string kunci = Setelan::Kunci(motorId, nama);
        if (!prefs.hasKey(kunci)) {
            s = typename Setelan::Isi{};
            return false;
        }
        return Setelan::Baca(prefs.getString(kunci), s);
    }

    /// Stores one name's record (`Tulis`); a default record (`Isi::Bawaan`) leaves no key.
    static void Simpan(std::string_view motorId, std::string_view nama, const typename Setelan::Isi& s) {
        PreferenceStore& prefs = CatalogueServices::Prefs();
        if (s.Bawaan())
            prefs.deleteKey(Setelan::Kunci(motorId, nama));
        else
            prefs.setString(Setelan::Kunci(motorId, nama), Setelan::Tulis(s));
        CatalogueServices::MintaSimpan();
    }

    /// Empties the map and fills it from a received entry; unreadable pieces are skipped.
    static void IsiDari(Peta& isi, std::string_view data) {
        isi.clear();
        if (data.empty()) return;
        for (std::string_view bagian : PecahTeks(data, ';')) {
            const size_t sama = bagian.find('=');
            if (sama == std::string_view::npos || sama == 0) continue;
            typename Setelan::Isi s;
            if (!Setelan::Baca(bagian.substr(sama + 1), s)) continue;
            isi.insert_or_assign(std::string(bagian.substr(0, sama)), s);
        }
    }
};

}  // namespace zup::game
