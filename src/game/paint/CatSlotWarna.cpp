/*
 * Saves a bike's paint into numbered slots as one line of text per slot, and puts it back later.
 * Simpan gathers the colour and finish preferences into a record, BacaTeks parses such a record,
 * and Pakai writes the parsed zones over the live preferences. Which slots have been bought is
 * kept separately as a bit mask. Changes to the preferences are followed by a save request.
 */
#include "game/paint/CatSlotWarna.h"

#include <cmath>

#include "game/paint/KunciCat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

// Empty pieces are kept, so "a||b" gives three parts and an empty text gives one. The result is
// never empty, which lets BacaTeks read its first part without a check.
std::vector<std::string> pecah(const std::string& s, char pemisah) {
    std::vector<std::string> out;
    size_t awal = 0;
    while (true) {
        const size_t i = s.find(pemisah, awal);
        out.push_back(s.substr(awal, i == std::string::npos ? std::string::npos : i - awal));
        if (i == std::string::npos) return out;
        awal = i + 1;
    }
}

bool slotSah(int slot) { return slot >= 1 && slot <= 3; }

}  // namespace

std::string CatSlotWarna::KeyData(const std::string& motorID, int slot) {
    return "CATSLOT_" + motorID + "_" + std::to_string(slot);
}

bool CatSlotWarna::AdaIsi(const std::string& motorID, int slot) {
    return !motorID.empty() && PreferenceStore::shared().hasKey(KeyData(motorID, slot));
}

void CatSlotWarna::Simpan(const std::string& motorID, int slot, const std::vector<PaintType>& jenisDiMotor) {
    if (motorID.empty()) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    std::string rekaman = VERSI;
    for (PaintType t : jenisDiMotor) {
        const std::string kunciWarna = KunciCat::Warna(motorID, t);
        // A zone without a saved colour is recorded as "-", so loading the slot can clear that
        // colour again rather than leave a newer one in place.
        const std::string warna = prefs.hasKey(kunciWarna) ? prefs.getString(kunciWarna) : "-";
        const int finish = prefs.getInt(KunciCat::Finish(motorID, t), 0);
        rekaman += "|" + std::string(NamaPaintType(t)) + "=" + warna + "," + std::to_string(finish);
    }
    prefs.setString(KeyData(motorID, slot), rekaman);
    ZupSimpanPrefs::Minta();
}

// Another version gives no result at all, while a damaged or unknown zone entry is skipped and the
// rest still load. A record with no usable zones gives an empty list, which is still a successful
// read.
std::optional<CatSlotWarna::Bacaan> CatSlotWarna::BacaTeks(const std::string& rekaman) {
    const std::vector<std::string> bagian = pecah(rekaman, '|');
    if (bagian.front() != VERSI) return std::nullopt;
    Bacaan hasil;
    for (size_t i = 1; i < bagian.size(); ++i) {
        const std::string& b = bagian[i];
        const size_t sama = b.find('=');
        if (sama == std::string::npos || sama == 0) continue;
        const auto zona = PaintTypeDariNama(std::string_view(b).substr(0, sama));
        if (!zona) continue;
        const std::string sisa = b.substr(sama + 1);
        // The last comma splits off the finish, so the colour text may hold commas itself:
        // "1,0.5,0,2" gives colour "1,0.5,0" and finish 2. Without a comma the whole text is the
        // colour and the finish is 0.
        const size_t koma = sisa.rfind(',');
        std::string warna = sisa;
        int finish = 0;
        if (koma != std::string::npos) {
            warna = sisa.substr(0, koma);
            finish = NumberParse::parseInt32(std::string_view(sisa).substr(koma + 1)).value_or(0);
        }
        if (warna != "-" && !KunciCat::BacaWarna(warna)) continue;
        bool ada = false;
        // When a zone appears twice, the later values win but the zone keeps its first place in
        // the list.
        for (Isi& isi : hasil) {
            if (isi.zona != *zona) continue;
            isi.warna = warna;
            isi.finish = finish;
            ada = true;
        }
        if (!ada) hasil.push_back({*zona, warna, finish});
    }
    return hasil;
}

std::optional<CatSlotWarna::Bacaan> CatSlotWarna::Baca(const std::string& motorID, int slot) {
    if (motorID.empty()) return std::nullopt;
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = KeyData(motorID, slot);
    if (!prefs.hasKey(kunci)) return std::nullopt;
    return BacaTeks(prefs.getString(kunci));
}

// Only zones named in the record are touched; others keep their present paint. False means nothing
// was changed, because the slot is empty or has another version.
bool CatSlotWarna::Pakai(const std::string& motorID, int slot) {
    const auto bacaan = Baca(motorID, slot);
    if (!bacaan) return false;
    PreferenceStore& prefs = PreferenceStore::shared();
    for (const Isi& isi : *bacaan) {
        const std::string kunciWarna = KunciCat::Warna(motorID, isi.zona);
        const std::string kunciFinish = KunciCat::Finish(motorID, isi.zona);
        // Written back as stored, not normalised.
        if (isi.warna == "-") prefs.deleteKey(kunciWarna);
        else prefs.setString(kunciWarna, isi.warna);
        // Finish 0 is stored as no key, matching the default Simpan reads, and higher values are
        // capped, so 5 becomes 2.
        if (isi.finish < 1) prefs.deleteKey(kunciFinish);
        else prefs.setInt(kunciFinish, isi.finish > 2 ? 2 : isi.finish);
    }
    ZupSimpanPrefs::Minta();
    return true;
}

// Collects up to maks distinct colours for a preview, in record order. An empty slot gives an
// empty list.
std::vector<Color> CatSlotWarna::ContohWarna(const std::string& motorID, int slot, int maks) {
    std::vector<Color> out;
    const auto bacaan = Baca(motorID, slot);
    if (!bacaan) return out;
    for (const Isi& isi : *bacaan) {
        if (static_cast<int>(out.size()) >= maks) break;
        if (isi.warna == "-") continue;
        auto c = KunciCat::BacaWarna(isi.warna);
        if (!c) continue;
        c->a = 1;
        // Colours whose channel differences add up to 0.06 or less count as one: (1, 0.5, 0) and
        // (0.98, 0.52, 0.01) differ by 0.05, so the second is dropped.
        bool dekat = false;
        for (const Color& ada : out)
            if (std::fabs(ada.r - c->r) + std::fabs(ada.g - c->g) + std::fabs(ada.b - c->b) <= 0.06f) dekat = true;
        if (!dekat) out.push_back(*c);
    }
    return out;
}

int CatSlotWarna::GetDibeli() { return PreferenceStore::shared().getInt(KUNCI_DIBELI, 0); }

// Slots 1, 2 and 3 use the bits worth 2, 4 and 8, so a mask of 6 means slots 1 and 2 are bought.
// The range check comes first and keeps the shift within bounds.
bool CatSlotWarna::SudahDibeli(int slot) { return slotSah(slot) && (GetDibeli() & (1 << slot)) != 0; }

void CatSlotWarna::TandaiDibeli(int slot) {
    if (slotSah(slot)) SetDibeli(GetDibeli() | (1 << slot));
}

// Replaces the whole mask; use TandaiDibeli or GabungDibeli to add to it.
void CatSlotWarna::SetDibeli(int mask) {
    PreferenceStore::shared().setInt(KUNCI_DIBELI, mask);
    ZupSimpanPrefs::Minta();
}

// 14 is 2 + 4 + 8, so bits outside the three slots are dropped. Merging only adds: holding 2 and
// merging 13 gives 2 | 12 = 14.
void CatSlotWarna::GabungDibeli(int mask) { SetDibeli(GetDibeli() | (mask & 14)); }

}  // namespace zup::game
