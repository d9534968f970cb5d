/*
 * Scores a bike's carburettor and timing settings against an ideal derived by hash from the bike
 * id and its build fingerprint, and turns the score into speed and acceleration multipliers. Saved
 * tunings are text records in the preferences, written by Rangkai and read by Urai, each tied to
 * the fingerprint it was made for, so changing the build makes a tuning stale. Ambil evaluates a
 * record once and caches the result per bike until the recipe version or versiDyno_ moves. The
 * curve methods use the same ratio and efficiency formulas as the score, so graph and score agree.
 */
#include "game/engine/DynoManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/SidikHash.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

constexpr std::array<const char*, 4> kTipe = {"STANDAR", "JELEK", "BAGUS", "MONSTER"};

constexpr std::array<const char*, 27> kInjeksi = {
    "AeroxNew",    "AeroxOld", "BeatDealuxeGen1", "BeatDealuxeGen2", "BeatDeluxe",    "BeatDeluxeGen2", "BeatEsp",
    "BeatFI",      "Cbr250rr", "CRF150",          "HarleyRG",        "MioM3",         "MxKingV2",       "NmaxOld",
    "PCXOld",      "SatriaFuFi150", "Scoopy2017", "SONIC150R",       "Stylo160",      "Vario110Fi",     "Vario125",
    "Vario150",    "Vario160", "VarioLedOld",     "VespaSprint",     "Xmax2018",      "Zx25R"};

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::optional<int32_t> readInt(std::string_view field) {
    std::string t = trim(field);
    // One leading plus sign is dropped, so " +5 " reaches the parser as "5".
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    return NumberParse::parseInt32(t);
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 3 * t * t - 2 * t * t * t;
}


}  // namespace

std::string DynoManager::NamaTipe(int tipe) { return kTipe[std::clamp(tipe, 0, 3)]; }

int DynoManager::TipeRacikan(const std::string& motorId) {
    if (motorId.empty()) return 0;
    if (EngineTuningManager* m = EngineTuningManager::Instance.get()) return m->HitungTipeRacikan(motorId);
    // Without a tuning manager the saved slots are read directly, and a single filled slot already
    // counts as type 2.
    for (int i = 0; i < kEngineSlotCount; ++i)
        if (!prefs().getString("ENGINE_" + motorId + "_" + engineSlotName(static_cast<EngineSlotType>(i))).empty())
            return 2;
    return 0;
}

// Adds a part to the fingerprint only while the web recipe file's fingerprint is neither 0 nor
// SIDIK_FILE_BAKU. A changed recipe for the bike then changes its fingerprint, and its old tuning
// no longer matches.
std::string DynoManager::GaramWeb(const std::string& motorId) {
    if (!RESET_IKUT_WEB) return {};
    uint32_t file = EngineTuningManager::SidikFileWeb();
    if (file == 0 || file == SIDIK_FILE_BAKU) return {};
    std::string bike = EngineTuningManager::SidikResepWeb(motorId);
    return bike.empty() ? std::string() : "#r" + bike;
}

std::string DynoManager::SidikTipe(const std::string& motorId, int tipe) {
    if (tipe == 0) return {};
    return "tipe-" + NamaTipe(tipe) + GaramWeb(motorId);
}

// Type 2 with main 115, pilot 42, timing 32 and needle 3 gives "2|tipe-BAGUS|115|42|32|0|3". The
// needle stands last, so the first six fields keep the positions they have in version 1 records.
std::string DynoManager::Rangkai(const std::string& sidik, const Setelan& s, bool stok) {
    return "2|" + sidik + "|" + std::to_string(s.main) + "|" + std::to_string(s.pilot) + "|" +
           std::to_string(s.timing) + "|" + (stok ? "1" : "0") + "|" + std::to_string(std::max(0, s.needle));
}

std::optional<DynoManager::Rekaman> DynoManager::Urai(const std::string& text) {
    std::vector<std::string_view> f;
    std::string_view rest = text;
    while (true) {
        size_t bar = rest.find('|');
        f.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // Six fields are enough: version 1 records, and version 2 records cut short before the needle,
    // are read with needle 0. An unreadable needle in a full version 2 record rejects the whole
    // record.
    if (f.size() < 6) return std::nullopt;
    if (f[0] != "1" && f[0] != "2") return std::nullopt;
    if (f[1].empty()) return std::nullopt;
    auto main = readInt(f[2]), pilot = readInt(f[3]), timing = readInt(f[4]);
    if (!main || !pilot || !timing) return std::nullopt;
    Rekaman r;
    r.sidik = std::string(f[1]);
    r.setelan = {*main, *pilot, *timing, 0};
    r.stok = f[5] == "1";
    if (f[0] == "2" && f.size() >= 7) {
        auto needle = readInt(f[6]);
        if (!needle) return std::nullopt;
        r.setelan.needle = std::clamp(*needle, 0, 5);
    }
    return r;
}

// Returns the cached entry while both version counters still match and otherwise rebuilds it from
// scratch. An empty fingerprint means Standar, no readable record means Bawaan, and a record for
// another fingerprint means Belum.
const DynoManager::Entri& DynoManager::Ambil(const std::string& motorId) {
    Entri& e = cache_[motorId];
    if (e.versiRacikan == EngineTuningManager::VersiRacikan() && e.versiDyno == versiDyno_) return e;
    e = Entri{};
    e.versiRacikan = EngineTuningManager::VersiRacikan();
    e.versiDyno = versiDyno_;
    std::string fp = SidikKini(motorId);
    if (fp.empty()) {
        e.status = Status::Standar;
        return e;
    }
    e.status = Status::Bawaan;
    auto rec = Urai(prefs().getString(Kunci(motorId)));
    if (!rec) return e;
    // This test comes before the stock test on purpose: a stock record left by
    // SebelumRacikanBerubah for the earlier build must lead to Belum once the build has changed.
    if (rec->sidik != fp) {
        e.belum = true;
        e.status = Status::Belum;
        e.skor = 0;
        e.pengaliBonus = std::clamp(BONUS_BELUM_DISETEL, 0.0f, 1.0f);
        return e;
    }
    if (rec->stok) return e;
    e.status = Status::Disetel;
    e.skor = HitungSkorInti(motorId, fp, rec->setelan);
    e.pengaliBonus = PengaliBonus(e.skor);
    e.pengaliAksel = AkselDenganSkor(e.skor);
    return e;
}

DynoManager::Status DynoManager::StatusMotor(const std::string& motorId) {
    if (!FITUR_AKTIF || motorId.empty()) return Status::Bawaan;
    return Ambil(motorId).status;
}

int DynoManager::Skor(const std::string& motorId) {
    // With the feature off or no bike id the getters give neutral values, so callers can apply
    // them without asking first.
    if (!FITUR_AKTIF || motorId.empty()) return 100;
    return Ambil(motorId).skor;
}

float DynoManager::PengaliAkselerasi(const std::string& motorId) {
    if (!FITUR_AKTIF || motorId.empty()) return 1;
    return Ambil(motorId).pengaliAksel;
}

float DynoManager::TerapkanKeSpeed(const std::string& motorId, float speed, float baseSpeed) {
    if (speed <= baseSpeed || !FITUR_AKTIF || motorId.empty()) return speed;
    float share = Ambil(motorId).pengaliBonus;
    // Only the part above baseSpeed is scaled: base 100, speed 140 and a share of 0.5 give 120.
    // The base speed itself is never reduced.
    return share != 1.0f ? baseSpeed + (speed - baseSpeed) * share : speed;
}

float DynoManager::SpeedDenganSkor(float speed, float baseSpeed, int skor) {
    if (speed <= baseSpeed) return speed;
    return baseSpeed + (speed - baseSpeed) * PengaliBonus(skor);
}

float DynoManager::AkselDenganSkor(int skor) {
    return 1 + std::clamp(skor / 100.0f, 0.0f, 1.0f) * std::max(0.0f, AKSEL_MAKS);
}

// Scores from 97 up give the full value. Below that it is nothing under PAS_WAJIB_SEMUA, otherwise
// a square curve starting at 60: 78 gives (18 / 37) squared, about 0.24.
float DynoManager::KurvaPas(int skor) {
    if (skor > 96) return 1;
    if (PAS_WAJIB_SEMUA) return 0;
    float t = std::clamp((skor - 60) / 37.0f, 0.0f, 1.0f);
    return t * t;
}

// Score 0 gives the same share as an untuned build, so saving a bad tuning is no worse than saving
// none. Score 100 gives 1 plus BONUS_DYNO_PAS.
float DynoManager::PengaliBonus(int skor) {
    float t = std::clamp(skor / 100.0f, 0.0f, 1.0f);
    float b = std::clamp(BONUS_BELUM_DISETEL, 0.0f, 1.0f);
    return b + (1 - b) * t + std::max(0.0f, BONUS_DYNO_PAS) * KurvaPas(skor);
}

// The same bike and fingerprint lead to the same ideal, so it is never stored. Other divisors or
// ranges here would move every ideal and rescore all saved tunings.
DynoManager::Setelan DynoManager::Ideal(const std::string& motorId, const std::string& sidik) {
    uint32_t h = SidikHash::fold(motorId, SidikHash::fold(sidik, SidikHash::fold("ideal")));
    Setelan s;
    // Each setting takes a different part of the hash. For h = 16909060: 17 + 100 = main 117, 11 +
    // 36 = pilot 47, 5 + 27 = timing 32, 1 + 1 = needle 2.
    s.main = static_cast<int32_t>(h % 31 + 100);
    s.pilot = static_cast<int32_t>((h / 256) % 13 + 36);
    s.timing = static_cast<int32_t>((h / 65536) % 11 + 27);
    s.needle = static_cast<int32_t>((h / 16777216) % 5 + 1);
    return s;
}

// 13 is the target in all three zones. Settings above the ideal lower the ratio: main 5 too high
// gives 13 - 0.55 = 12.45, pilot 2 too low gives 13.44. A needle below 1 counts as not set and
// leaves the middle at 13.
DynoManager::Zona DynoManager::AfrZona(const Setelan& ideal, const Setelan& s) {
    Zona z;
    z.rendah = 13 + (ideal.pilot - s.pilot) * 0.22f;
    z.tengah = s.needle < 1 ? 13.0f : 13 + (ideal.needle - s.needle) * 0.35f;
    z.tinggi = 13 + (ideal.main - s.main) * 0.11f;
    return z;
}

// Pure low value up to 4000 rpm, pure middle from 6000 to 6500, pure high from 8500, blended in
// between; 5000 rpm is the average of low and middle.
float DynoManager::AfrDi(float rendah, float tengah, float tinggi, float rpm) {
    float m = rendah + (tengah - rendah) * smooth((rpm - 4000) / 2000);
    return m + (tinggi - m) * smooth((rpm - 6500) / 2000);
}

// Being above 13 costs 30 percent more than being below it: 14 gives 0.9545, 12 gives 0.965.
// Timing off by 4 either way multiplies by 0.944.
float DynoManager::Faktor(float rasio, int selisihTiming) {
    float e = rasio - 13;
    float d = static_cast<float>(selisihTiming);
    float f = (1 - 0.035f * e * e * (e > 0 ? 1.3f : 1.0f)) * (1 - 0.0035f * d * d);
    return std::max(f, 0.45f);
}

int DynoManager::HitungSkorInti(const std::string& motorId, const std::string& sidik, const Setelan& s) {
    Setelan ideal = Ideal(motorId, sidik);
    Zona z = AfrZona(ideal, s);
    int d = s.timing - ideal.timing;
    float sum = 0;
    // Averages 41 points from 3000 to 11000 rpm in steps of 200.
    for (int i = 0; i <= 40; ++i) {
        float rpm = 3000 + 8000 * (i / 40.0f);
        sum += Faktor(AfrDi(z.rendah, z.tengah, z.tinggi, rpm), d);
    }
    int skor = Mathf::roundToInt(sum / 41 * 100);
    // With perfect ratios and timing 4 above the ideal the average is 94, and this penalty leaves
    // 86.
    if (d > 3) skor -= 8;
    skor = std::clamp(skor, 0, 100);
    bool pas = AfrPas(z.rendah) && AfrPas(z.tengah) && AfrPas(z.tinggi) && TimingPas(d);
    // 96 is the highest score for which KurvaPas withholds the full bonus, so the two limits must
    // change together.
    if (PAS_WAJIB_SEMUA && !pas) skor = std::min(skor, 96);
    return skor;
}

int DynoManager::HitungSkor(const std::string& motorId, int main, int pilot, int timing, int needle) {
    if (motorId.empty()) return 0;
    return HitungSkorInti(motorId, SidikKini(motorId), {main, pilot, timing, needle});
}

int DynoManager::SimpanSetelan(const std::string& motorId, int main, int pilot, int timing, int needle) {
    if (motorId.empty()) return 0;
    std::string fp = SidikKini(motorId);
    // The limits lie 10, 6 and 5 beyond the ranges Ideal can produce, so every ideal can be saved.
    // The score returned is that of the limited values, whereas HitungSkor rates its arguments as
    // they come.
    Setelan s{std::clamp(main, 90, 140), std::clamp(pilot, 30, 54), std::clamp(timing, 22, 42), std::min(needle, 5)};
    prefs().setString(Kunci(motorId), Rangkai(fp, s, false));
    EngineBike::save();
    TandaiBerubah();
    return HitungSkorInti(motorId, fp, s);
}

// The outputs are zeroed first and stay zero on false, which also covers stock records and tunings
// made for another build.
bool DynoManager::BacaSetelan(const std::string& motorId, int& main, int& pilot, int& timing, int& needle) {
    main = pilot = timing = needle = 0;
    if (motorId.empty()) return false;
    auto rec = Urai(prefs().getString(Kunci(motorId)));
    if (!rec || rec->stok || rec->sidik != SidikKini(motorId)) return false;
    main = rec->setelan.main;
    pilot = rec->setelan.pilot;
    timing = rec->setelan.timing;
    needle = rec->setelan.needle;
    return true;
}

int DynoManager::SelisihTiming(const std::string& motorId, int timing) {
    if (motorId.empty()) return 0;
    return timing - Ideal(motorId, SidikKini(motorId)).timing;
}

// The caller sizes the three vectors; the shortest sets the number of points and longer ones keep
// their old tail. Fewer than two points are refused because the rpm step divides by n - 1.
bool DynoManager::HitungKurva(const std::string& motorId, int main, int pilot, int timing, int needle,
                              std::vector<float>* power, std::vector<float>* torque, std::vector<float>* ratio,
                              float peakPower, Kurva& out) {
    out = Kurva{};
    if (!power || !torque || !ratio || motorId.empty()) return false;
    size_t n = std::min({power->size(), torque->size(), ratio->size()});
    if (n < 2) return false;
    Setelan s{main, pilot, timing, needle};
    Setelan ideal = Ideal(motorId, SidikKini(motorId));
    out.zona = AfrZona(ideal, s);
    int d = timing - ideal.timing;
    out.knock = d > 3;
    // The neutral range is lopsided: from 4 below the ideal to 3 above it.
    out.statusTiming = d > 3 ? 1 : (d < -4 ? -1 : 0);
    // Knock strength is about 0.73 at 4 above the ideal and 1 from 5 on. It is used only when
    // out.knock is set, so its values for smaller d do not matter.
    float k = std::min(1.0f, 0.4f + (d - 3) / 3.0f);
    // Without losses, the torque bell times rpm / 7121 peaks at about 1.0394 near 7960 rpm;
    // dividing by that makes the top of the power curve equal peakPower.
    float p = std::max(0.0f, peakPower) / 1.0394f;
    for (size_t i = 0; i < n; ++i) {
        float rpm = 3000 + 8000 * (static_cast<float>(i) / static_cast<float>(n - 1));
        float r = AfrDi(out.zona.rendah, out.zona.tengah, out.zona.tinggi, rpm);
        float e = Faktor(r, d);
        float x = (rpm - 6800) / 4300;
        float t = p * std::exp(-x * x) * e;
        // The ripple depends on the point index and not on chance, so the same settings draw the
        // same curve again.
        if (out.knock && rpm > 7800) t *= 1 - 0.06f * k * std::fabs(std::sin(2.3f * static_cast<float>(i)));
        (*ratio)[i] = r;
        (*torque)[i] = t;
        (*power)[i] = rpm * t / 7121;
    }
    return true;
}

bool DynoManager::HitungKurvaPabrik(const std::string& motorId, float peakPower, std::vector<float>* power,
                                    std::vector<float>* torque, std::vector<float>* ratio) {
    // Feeding in the ideal itself gives a flat ratio of 13 and no losses, the reference for a
    // tuned curve.
    Setelan i = Ideal(motorId, SidikKini(motorId));
    Kurva unused;
    return HitungKurva(motorId, i.main, i.pilot, i.timing, i.needle, power, torque, ratio, peakPower, unused);
}

bool DynoManager::MotorInjeksi(const std::string& motorId) {
    if (motorId.empty()) return false;
    std::string id = lower(motorId);
    for (const char* name : kInjeksi)
        if (lower(name) == id) return true;
    return false;
}

float DynoManager::KeKmj(float speed) {
    std::optional<float> mul = EngineBike::speedometerMultiplier ? EngineBike::speedometerMultiplier() : std::nullopt;
    if (mul && *mul > 0) return speed * *mul;
    return speed * PENGALI_KMJ_BAWAAN;
}

// Has to run before the build changes, while SidikKini still describes the old one. The stock
// record it leaves is what lets Ambil report Belum afterwards; without any record the bike would
// stay Bawaan. A key that already exists is kept, since a saved tuning goes stale by itself.
void DynoManager::SebelumRacikanBerubah(const std::string& motorId, EngineSlotType) {
    if (!FITUR_AKTIF || motorId.empty()) return;
    if (prefs().hasKey(Kunci(motorId))) return;
    std::string fp = SidikKini(motorId);
    // Urai rejects an empty fingerprint field, so a bike without one gets the word "standar",
    // which no "tipe-" fingerprint can equal.
    prefs().setString(Kunci(motorId), Rangkai(fp.empty() ? "standar" : fp, {}, true));
    EngineBike::save();
    TandaiBerubah();
}

void DynoManager::reset() {
    // The cache has to go together with the counter: once versiDyno_ is back at 0, entries built
    // at that number earlier would count as current. Saved records are not touched.
    cache_.clear();
    versiDyno_ = 0;
    FITUR_AKTIF = true;
    SIDIK_FILE_BAKU = 0;
}

}  // namespace zup::game
