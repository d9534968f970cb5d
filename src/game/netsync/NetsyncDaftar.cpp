/*
 * Turns a bike's saved settings into "KEY:value" entries of its modification list and tidies that
 * list for spawning. The builders read the shared PreferenceStore under keys that carry the motor
 * id and either return one entry or append to the caller's list. Hooks from
 * MotorNetworkSync::kait() can take the place of some lookups. RapikanSpawn works last on the
 * finished list: it filters, removes repeated keys, sorts and then cuts to length.
 */
#include "game/netsync/NetsyncDaftar.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BarangBonceng.h"
#include "game/decor/BungkusLakban.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/pose/SteeringLoader.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

// EntriVelg writes its six values without names, so this order alone tells which value belongs to
// which axis.
constexpr const char* kSumbu[6] = {"FX", "FY", "FZ", "RX", "RY", "RZ"};

// The invariant culture keeps the decimal point the same whatever language the player's device
// uses.
std::string invarian(float v) { return NumberFormat::format(v, "", Culture::invariant()); }

// Allows for float rounding: 1.00005 still counts as one, 1.001 does not.
bool hampirSatu(float v) { return std::fabs(v - 1.0f) < 1e-4f; }

// Texts a key family keeps per side, as "side=text" pieces joined by ";".
std::optional<std::string> perSisi(std::string_view awalan, const std::string& motorId,
                                   std::initializer_list<const char*> sisi) {
    // Without an id the key would belong to no bike, so nothing is looked up.
    if (motorId.empty()) return std::nullopt;
    const PreferenceStore& p = PreferenceStore::shared();
    std::string out;
    for (const char* s : sisi) {
        const std::string k = std::string(awalan) + motorId + "_" + s;
        if (!p.hasKey(k)) continue;
        const std::string t = p.getString(k);
        // A side with an empty text or one holding "||" is left out alone; the remaining sides
        // still go into the entry.
        if (t.empty() || t.find("||") != std::string::npos) continue;
        // The separator goes in only once something stands before it: with U saved as 1, B missing
        // and P as 3 the result is "U=1;P=3".
        if (!out.empty()) out += ";";
        out += std::string(s) + "=" + t;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> teksKunci(const std::string& kunci) {
    const std::string t = PreferenceStore::shared().getString(kunci);
    if (t.empty() || t.find("||") != std::string::npos) return std::nullopt;
    return t;
}

// The entry kinds in list order; a part entry (or an unknown key) ranks first.
int urutan(const std::string& key) {
    static const std::vector<std::string> urut = {"LIVERY_", "COLOR_", "FINISH_", "TRONDOL",   "HEIGHT",  "VELGW",
                                                  "VELGWV",  "BANTEBAL", "PARGOY", "PARGOYSET", "STEER",   "FLY",
                                                  "PADDOCKSET", "BUSHSET", "UBSET", "LAKBANSET", "VELGORI", "JERIGEN",
                                                  "BONCENGSET"};
    for (size_t i = 0; i < urut.size(); ++i) {
        const std::string& u = urut[i];
        // A name ending in "_" matches every key that begins with it, the others only the exact
        // key, so "VELGW" does not catch "VELGWV". A key starting with "COLOR_" ranks 2 and
        // "TRONDOL" ranks 4.
        const bool awal = u.back() == '_';
        if (awal ? key.starts_with(u) : key == u) return int(i) + 1;
    }
    return 0;
}

}  // namespace

// Every livery type gets an entry, so the list also says which layers are off. The key's presence
// alone makes a layer ACTIVE, even with the value DEFAULT, for which the owner sends no picture.
// Without a manager all are NONE.
void NetsyncDaftar::EntriLivery(const MotorModManager* mm, std::vector<std::string>& e) {
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (LiveryType t : SemuaLivery()) {
        const bool aktif = mm && prefs.hasKey(GarageLiveryManager::KunciLivery(mm, t));
        e.push_back("LIVERY_" + std::string(NamaLivery(t)) + (aktif ? ":ACTIVE" : ":NONE"));
    }
}

// The keys have the form "VELGW_FX_" plus the motor id. An axis never saved reads as 1, so a bike
// without settings still gives a full entry of six values.
std::string NetsyncDaftar::EntriVelg(std::string_view awalan, const std::string& motorId) {
    const PreferenceStore& p = PreferenceStore::shared();
    std::string out = std::string(awalan) + ":";
    for (int i = 0; i < 6; ++i) {
        if (i) out += "|";
        out += NumberFormat::format(p.getFloat(std::string(awalan) + "_" + kSumbu[i] + "_" + motorId, 1.0f), "");
    }
    return out;
}

// Uses the same keys and the same fallback of 1 as EntriVelg, so true means that entry would carry
// no visible change; a bike with nothing saved gives true.
bool NetsyncDaftar::VelgSemuaSatu(std::string_view awalan, const std::string& motorId) {
    const PreferenceStore& p = PreferenceStore::shared();
    for (const char* s : kSumbu)
        if (!hampirSatu(p.getFloat(std::string(awalan) + "_" + s + "_" + motorId, 1.0f))) return false;
    return true;
}

std::string NetsyncDaftar::EntriBanTebal(const std::string& motorId) {
    const PreferenceStore& p = PreferenceStore::shared();
    return "BANTEBAL:" + invarian(p.getFloat("BANTEBAL_F_" + motorId, 1.0f)) + "|" +
           invarian(p.getFloat("BANTEBAL_R_" + motorId, 1.0f));
}

// Compared exactly, unlike the wheel axes: an unsaved side returns the very 1.0f given as
// fallback, while a saved 1.00005 counts as changed.
bool NetsyncDaftar::BanTebalSatu(const std::string& motorId) {
    const PreferenceStore& p = PreferenceStore::shared();
    return p.getFloat("BANTEBAL_F_" + motorId, 1.0f) == 1.0f && p.getFloat("BANTEBAL_R_" + motorId, 1.0f) == 1.0f;
}

// A hook, when set, has the final word and neither the preferences nor the rental are asked.
// Otherwise a purchase or a running rental is enough.
bool NetsyncDaftar::Premium3Owned() {
    if (const auto& f = MotorNetworkSync::kait().premium3Owned) return f();
    return PreferenceStore::shared().getInt("OWNED_premium3", 0) == 1 || ZupPremiumSewa::SewaAktif("premium3");
}

std::string NetsyncDaftar::EntriPargoySet(const std::string& motorId) {
    const PreferenceStore& p = PreferenceStore::shared();
    auto baca = [&](const char* awalan, float bawaan, float lo, float hi) {
        const float v = p.getFloat(std::string(awalan) + motorId, bawaan);
        // Finiteness is tested first because clamp would let NaN through. A saved amplitude of 14
        // is sent as 10, a NaN as the default 6.
        return std::isfinite(v) ? std::clamp(v, lo, hi) : bawaan;
    };
    const float amp = baca("PARGOY_AMP_", 6.0f, 2, 10), freq = baca("PARGOY_FREQ_", 3.2f, 2, 5),
                lama = baca("PARGOY_LAMA_", 2.5f, 1, 5);
    // The style is stored as a float and sent as a flag; a missing key reads 0 and gives "0".
    const bool terus = p.getFloat("PARGOY_GAYA_" + motorId, 0) > 0.5f;
    return "PARGOYSET:" + invarian(amp) + "|" + invarian(freq) + "|" + invarian(lama) + "|" + (terus ? "1" : "0");
}

std::string NetsyncDaftar::EntriSteer(const std::string& motorId) {
    // Without steering data both offsets go out as zero, so the entry has its two values either
    // way.
    const auto d = SteeringData::Baca(motorId);
    const float y = d ? d->offsetY : 0.0f, z = d ? d->offsetZ : 0.0f;
    return "STEER:" + invarian(y) + "|" + invarian(z);
}

std::optional<std::string> NetsyncDaftar::TeksSetelan(std::string_view key, const std::string& motorId) {
    const auto& k = MotorNetworkSync::kait().dataJaringan;
    // A hook's result is returned as it is, even when it holds nothing; the built-in sources below
    // are not tried then. A registered but empty function is passed over.
    if (auto it = k.find(std::string(key)); it != k.end() && it->second) return it->second(motorId);
    if (key == "PADDOCKSET") return PaddockSetelan::DataJaringan(motorId);
    if (key == "BUSHSET") return BushingSetelan::DataJaringan(motorId);
    if (key == "LAKBANSET") return BungkusLakban::DataJaringan(motorId);
    if (key == "UBSET") return perSisi("UBSET_", motorId, {"U", "B", "P"});
    if (key == "VELGORI") return teksKunci("VELGORI_" + motorId);
    if (key == "JERIGEN") return teksKunci("JERIGEN_" + motorId);
    return std::nullopt;
}

void NetsyncDaftar::EntriSetelan(const std::string& motorId, std::vector<std::string>& e) {
    // Settings that are absent or empty add no entry.
    for (const char* key : {"PADDOCKSET", "BUSHSET", "UBSET", "LAKBANSET", "VELGORI", "JERIGEN"})
        if (auto t = TeksSetelan(key, motorId); t && !t->empty()) e.push_back(std::string(key) + ":" + *t);
}

void NetsyncDaftar::EntriRuntimeSpawn(const MotorModManager& templat, const std::string& motorId,
                                      std::vector<std::string>& e) {
    std::vector<MotorPartType> tipe;
    // The Bonceng types join only while the switch is on; the five types after them are looked up
    // in either case.
    if (BarangBonceng::Aktif)
        tipe = {MotorPartType::BoncengVelg, MotorPartType::BoncengSilincer, MotorPartType::BoncengShock,
                MotorPartType::BoncengCakram, MotorPartType::BoncengBarang};
    for (MotorPartType t : {MotorPartType::BungkusLakban, MotorPartType::JokSemua, MotorPartType::BenderaSpion,
                            MotorPartType::Boshing, MotorPartType::BushingDepan})
        tipe.push_back(t);
    const PreferenceStore& p = PreferenceStore::shared();
    for (MotorPartType t : tipe) {
        // Types for which the template has a slot are passed over; an entry comes only from a type
        // without one that has a saved value.
        if (templat.SlotDari(t)) continue;
        const std::string nilai = p.getString(motorId + "_" + std::string(NamaTipe(t)));
        if (!nilai.empty()) e.push_back(std::string(NamaTipe(t)) + ":" + nilai);
    }
}

// Changes the list in place. Entries it rejects vanish without a log line; only the final cut to
// length reports how many were dropped.
void NetsyncDaftar::RapikanSpawn(std::vector<std::string>& e) {
    static const std::set<std::string> tanpa = {"PARGOY", "PARGOYSET", "STEER", "FLY"};
    std::set<std::string> sudah;
    std::vector<std::string> out;
    out.reserve(e.size());
    for (std::string& entri : e) {
        const size_t c = entri.find(':');
        // Drops entries without a colon, without a key or without a value, such as "FLY", ":1" and
        // "VELGW:".
        if (c == std::string::npos || c == 0 || c + 1 == entri.size()) continue;
        const std::string key = entri.substr(0, c);
        // The first entry of a key wins: of "HEIGHT:1" and "HEIGHT:2" only the former stays. The
        // insert stands last in the condition, so it runs only for keys that passed the two
        // filters.
        if (key.starts_with("FINISH_") || tanpa.count(key) || !sudah.insert(key).second) continue;
        out.push_back(std::move(entri));
    }
    // The sort is stable, so part entries, which all rank 0, keep their order among themselves. It
    // has to come before the cut, which takes entries from the end: parts stand first and are the
    // last to be lost.
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return urutan(a.substr(0, a.find(':'))) < urutan(b.substr(0, b.find(':')));
    });
    e = std::move(out);
    // The spawn copy is bound like every other route of the list.
    if (const size_t buang = MotorNetworkSync::PangkasDaftar(e))
        Log::warning("[SPAWN-DATA] daftar modif kepanjangan, " + std::to_string(buang) + " entri terakhir dibuang");
}

}  // namespace zup::game
