/*
 * Keeps each map's best time and its daily win count in the preference store and builds the number
 * texts for races. Keys are a fixed prefix plus the scene name, and writes are followed by
 * ZupSimpanPrefs::Minta. Texts are formatted in the invariant culture first and then have their
 * marks swapped, so the device language does not change them.
 */
#include "game/race/BalapRekor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/account/CloudSaveManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

const std::array<const char*, 3>& BalapRekor::SCENE = CloudSaveManager::SCENE_BALAP;

namespace {

int jepit(int k) { return std::clamp(k, 0, 2); }

void ganti(std::string& s, char dari, char ke) { std::replace(s.begin(), s.end(), dari, ke); }

}  // namespace

std::string BalapRekor::NamaKesulitan(int k) { return ZupBahasa::T(NAMA_KESULITAN[size_t(jepit(k))]); }

float BalapRekor::Kali(int k) { return KALI_KESULITAN[size_t(jepit(k))]; }

std::string BalapRekor::Desimal(double v, std::string_view pola) {
    std::string s = TextFormat::format(Culture::invariant(), "{0:" + std::string(pola) + "}", v);
    // 1234.5 with "0.00" becomes "1234,50". A pattern that groups thousands would end up with
    // commas for both marks.
    ganti(s, '.', ',');
    return s;
}

std::string BalapRekor::HariIni() {
    return DateFormat::format(Clock::current()->localNow(), "yyyyMMdd", Culture::invariant());
}

int BalapRekor::MenangHariIni(const std::string& scene) {
    const std::string v = PreferenceStore::shared().getString(KUNCI_MENANG + scene, "");
    // The record reads "yyyyMMdd|count". Another day's date counts as 0, so the count starts over
    // at midnight without a write.
    const size_t bar = v.find('|');
    if (bar == std::string::npos || bar == 0) return 0;
    if (v.compare(0, bar, HariIni()) != 0) return 0;
    int n = 0;
    const char* awal = v.data() + bar + 1;
    const char* akhir = v.data() + v.size();
    auto [p, ec] = std::from_chars(awal, akhir, n);
    // The whole rest must be a number: "3x" is rejected as well as an empty count.
    if (ec != std::errc() || p != akhir || awal == akhir) return 0;
    return n;
}

void BalapRekor::TambahMenang(const std::string& scene) {
    // The old count is read before the write, so the first win of a new day stores 1.
    PreferenceStore::shared().setString(KUNCI_MENANG + scene, HariIni() + "|" + std::to_string(MenangHariIni(scene) + 1));
    ZupSimpanPrefs::Minta();
}

bool BalapRekor::LewatBatas(const std::string& scene) { return MenangHariIni(scene) > 4; }

float BalapRekor::Rekor(const std::string& scene) { return PreferenceStore::shared().getFloat(KUNCI_REKOR + scene, 0); }

bool BalapRekor::Catat(const std::string& scene, float detik) {
    // Written as a negation so that NaN is refused too.
    if (!(detik > 1)) return false;
    const float r = Rekor(scene);
    // A stored 0 means no record yet, so the first valid time is accepted. An equal time keeps the
    // old record.
    if (r > 0 && detik >= r) return false;
    PreferenceStore::shared().setFloat(KUNCI_REKOR + scene, detik);
    ZupSimpanPrefs::Minta();
    return true;
}

std::string BalapRekor::Ribu(int64_t n) {
    std::string s = TextFormat::format(Culture::invariant(), "{0:N0}", n);
    ganti(s, ',', '.');
    return s;
}

std::string BalapRekor::FormatWaktu(float detik) {
    if (!(detik > 0)) return "—";
    // Hundredths first: splitting the minutes before rounding shows 59.999 s as "60,00".
    const double seratus = std::round(double(detik) * 100.0);
    // 125.678 s rounds to 12568 hundredths: 2 minutes and 5.68 s left, shown as "2:05,68".
    const int64_t m = int64_t(seratus / 6000.0);
    const double sisa = (seratus - double(m) * 6000.0) / 100.0;
    if (m < 1) return Desimal(sisa, "0.00");
    return std::to_string(m) + ":" + Desimal(sisa, "00.00");
}

}  // namespace zup::game
