/*
 * Stores each rental as an end time in the preferences and works out its state by comparing that
 * end with Sekarang, a clock that does not fall below the last stored time. CatatIklan and
 * BeriSewa extend rentals: they write the new end through simpanAkhir and raise Berubah
 * afterwards, so listeners read the new state. Permanent ownership is only read here.
 */
#include "game/economy/ZupPremiumSewa.h"

#include <algorithm>
#include <limits>

#include "game/economy/EkonomiKait.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Times saturate: a rental stretched past the largest time stays there.
int64_t tambahJenuh(int64_t a, int64_t b) {
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
    // was passed.
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// Missing or unreadable text becomes 0, which reads as a rental long over, or as no earlier clock
// mark.
int64_t bacaDetik(const std::string& key) {
    return NumberParse::parseInt64(prefs().getString(key, "0")).value_or(0);
}

// The clock mark is written with the end, so Sekarang cannot later report a time before the grant.
void simpanAkhir(const std::string& id, int64_t akhir, int64_t jam) {
    prefs().setString(ZupPremiumSewa::Kunci(id), std::to_string(akhir));
    prefs().setString(ZupPremiumSewa::KUNCI_WAKTU_TERAKHIR, std::to_string(jam));
    ZupSimpanPrefs::Minta();
}

}  // namespace

int32_t ZupPremiumSewa::Harga(const std::string& id) {
    if (id == "fiturpremium") return 5'500;
    if (id == "premium2" || id == "premium3") return 4'500;
    if (id == "premium4") return 1'750;
    return 0;
}

bool ZupPremiumSewa::Permanen(const std::string& id) { return prefs().getInt("OWNED_" + id, 0) == 1; }

// Stores a new mark only after more than 300 s, to limit writes. With a mark of 1000, a device
// time of 1200 is returned unsaved, 1400 is returned and saved, and 900 gives 1000.
int64_t ZupPremiumSewa::Sekarang() {
    const int64_t now = Clock::current()->unixSeconds();
    const int64_t last = bacaDetik(KUNCI_WAKTU_TERAKHIR);
    if (now < last) return last;  // the device clock was set back
    if (now - last <= 300) return now;
    prefs().setString(KUNCI_WAKTU_TERAKHIR, std::to_string(now));
    ZupSimpanPrefs::Minta();
    return now;
}

int64_t ZupPremiumSewa::HabisPada(const std::string& id) { return bacaDetik(Kunci(id)); }

bool ZupPremiumSewa::SewaAktif(const std::string& id) { return Sekarang() < HabisPada(id); }

bool ZupPremiumSewa::Aktif(const std::string& id) { return Permanen(id) || SewaAktif(id); }

int64_t ZupPremiumSewa::SisaDetik(const std::string& id) {
    if (Permanen(id)) return std::numeric_limits<int64_t>::max();
    const int64_t habis = HabisPada(id), sekarang = Sekarang();
    return habis > sekarang ? tambahJenuh(habis, -sekarang) : 0;
}

// Units round down: 90000 s shows 1 day and 7300 s shows 2 hours, while 45 s is raised to 1
// minute.
std::string ZupPremiumSewa::SisaTeks(const std::string& id) {
    if (Permanen(id)) return "PERMANEN";
    const int64_t s = SisaDetik(id);
    if (s < 1) return "";
    if (s >= DETIK_HARI) return ZupBahasa::F("{0} hari lagi", s / DETIK_HARI);
    if (s >= 3'600) return ZupBahasa::F("{0} jam lagi", s / 3'600);
    return ZupBahasa::F("{0} menit lagi", std::max<int64_t>(1, s / 60));
}

int32_t ZupPremiumSewa::IklanDitonton(const std::string& id) {
    return std::clamp<int32_t>(prefs().getInt(KunciIklan(id), 0), 0, 1);
}

bool ZupPremiumSewa::CatatIklan(const std::string& id) {
    if (id.empty() || Aktif(id)) return false;
    // The count is cleared before simpanAkhir, whose save request then covers both changes.
    if (IklanDitonton(id) == 1) {
        prefs().setInt(KunciIklan(id), 0);
        const int64_t jam = Sekarang();
        simpanAkhir(id, std::max(HabisPada(id), tambahJenuh(jam, DETIK_HARI)), jam);
        Log::info("[PremiumSewa] " + id + " aktif lewat iklan → " + SisaTeks(id));
        Berubah();
        return true;
    }
    prefs().setInt(KunciIklan(id), 1);
    ZupSimpanPrefs::Minta();
    Berubah();
    return false;
}

bool ZupPremiumSewa::BeriSewa(const std::string& id, int32_t hari) {
    if (hari < 1 || id.empty() || Permanen(id)) return false;
    const int64_t jam = Sekarang();
    // Days are added to the later of now and the current end. With now at 1000000 and the end at
    // 1050000, two days give 1222800.
    const int64_t mulai = std::max(jam, HabisPada(id));
    // The days are widened before multiplying, since 25000 days are already 2160000000 seconds,
    // too many for 32 bits.
    simpanAkhir(id, tambahJenuh(mulai, int64_t(hari) * DETIK_HARI), jam);
    Log::info(TextFormat::format("[PremiumSewa] {0} +{1} hari → {2}", id, hari, SisaTeks(id)));
    Berubah();
    if (EkonomiKait::adaCloud() && EkonomiKait::kait().cloudSimpanSekarang) EkonomiKait::kait().cloudSimpanSekarang();
    return true;
}

// The answer is false both for an unwatched advert and for the first of the two.
void ZupPremiumSewa::TontonIklan(const std::string& id, std::function<void(bool)> selesai) {
    EkonomiKait::mintaIklanHadiah("sewa_" + id, [id, selesai](bool ditonton) {
        const bool hari = ditonton && CatatIklan(id);
        if (selesai) selesai(hari);
    });
}

}  // namespace zup::game
