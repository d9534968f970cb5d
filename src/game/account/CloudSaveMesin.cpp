/*
 * Copies engine-related preference keys into the snapshot's mesinData as key and text pairs, and
 * writes them back on a restore. Pack probes fixed key patterns for each bike, then takes the part
 * ids from DaftarPart to find per-bike ownership keys, which go to ownedIDs instead. Restore walks
 * the pairs once and picks the stored type from the key's name, ignoring keys that match no
 * branch. Both directions share the part index in the preference store: packing may rewrite it,
 * and restoring merges the incoming one into it.
 */
#include "game/account/CloudSaveMesin.h"

#include <algorithm>
#include <cmath>

#include "game/economy/ZupPremiumSewa.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/EngineTypes.h"
#include "game/engine/GearRatioManager.h"
#include "game/engine/MotorEngineCondition.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

namespace {

constexpr const char* KUNCI_MODE_KOLONG = "LIGHT_KolongMode";
// Pack probes gear indices 0 to 11 for each bike; a gear without a stored ratio adds no pair.
constexpr int JUMLAH_GIGI = 12;
constexpr EngineSlotType SLOT_MESIN[] = {EngineSlotType::Coil,   EngineSlotType::Busi,       EngineSlotType::ECU,
                                         EngineSlotType::Roller, EngineSlotType::Piston,     EngineSlotType::Karburator,
                                         EngineSlotType::Oli};

PreferenceStore& prefs() { return PreferenceStore::shared(); }

std::string kunciOverheat(const std::string& m) { return "ENGINE_OVERHEAT_" + m; }

// A missing key adds no pair, so a later restore leaves that key alone instead of writing an empty
// text.
void packTeks(SaveData& d, const std::string& key) {
    if (prefs().hasKey(key)) d.mesinData.push_back({key, prefs().getString(key)});
}

// Gives none for unreadable or non-finite text, and Restore then skips the pair and keeps the
// float already stored.
std::optional<float> bacaFloat(std::string_view teks) {
    auto v = NumberParse::parseFloat(teks, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int32_t> bacaInt(std::string_view teks) { return NumberParse::parseInt32(StringUtil::trim(teks)); }

// Unreadable text counts as 0, so in Restore a broken cloud time loses to any local time of 0 or
// more.
int64_t bacaLong(std::string_view teks) { return NumberParse::parseInt64(StringUtil::trim(teks)).value_or(0); }

}  // namespace

void CloudSaveMesin::PackFloat(SaveData& data, const std::string& key) {
    // "R" with the invariant culture gives a text that reads back to the same float in bacaFloat,
    // whatever decimal sign the phone's language uses.
    if (prefs().hasKey(key))
        data.mesinData.push_back({key, NumberFormat::format(prefs().getFloat(key), "R", Culture::invariant())});
}

// With nothing seen yet, "a|b>x||a" yields a and b: the tail after ">" is cut, the empty entry is
// dropped and the second a is refused by sudah. Passing the same ids and sudah to a second call
// merges two indexes, as Restore does.
void CloudSaveMesin::BacaIndex(const std::string& teks, std::vector<std::string>& ids,
                               std::unordered_set<std::string>& sudah) {
    if (teks.empty()) return;
    size_t awal = 0;
    for (;;) {
        const size_t pos = teks.find('|', awal);
        std::string entri = teks.substr(awal, pos == std::string::npos ? std::string::npos : pos - awal);
        if (!entri.empty()) {
            const size_t panah = entri.find('>');
            if (panah != std::string::npos) entri.resize(panah);
            if (!entri.empty() && sudah.insert(entri).second) ids.push_back(std::move(entri));
        }
        if (pos == std::string::npos) return;
        awal = pos + 1;
    }
}

std::string CloudSaveMesin::TulisIndex(const std::vector<std::string>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out += '|';
        out += ids[i];
    }
    return out;
}

std::vector<std::string> CloudSaveMesin::DaftarPart() {
    const std::string dibaca = prefs().getString(KUNCI_INDEX, "");
    std::vector<std::string> ids;
    std::unordered_set<std::string> sudah;
    BacaIndex(dibaca, ids, sudah);
    // Without a loaded engine model the stored index alone is the answer. Model parts are only
    // appended, so ids learned in earlier scenes stay.
    if (const EngineTuningManager* mesin = EngineTuningManager::Instance.get()) {
        for (const auto& p : mesin->allEngineParts)
            if (!p.id.empty() && sudah.insert(p.id).second) ids.push_back(p.id);
    }
    const std::string tulis = TulisIndex(ids);
    // Comparing texts avoids a store write when nothing changed. It also tidies the stored form:
    // "a>x|b" is written back as "a|b".
    if (tulis != dibaca) prefs().setString(KUNCI_INDEX, tulis);
    return ids;
}

// Pairs are appended to mesinData without a duplicate check, so call this once per fresh snapshot.
void CloudSaveMesin::Pack(SaveData* data, const std::vector<std::string>* motorIds) {
    if (!data || !motorIds) return;
    SaveData& d = *data;
    for (const auto& m : *motorIds) {
        if (m.empty()) continue;
        for (EngineSlotType slot : SLOT_MESIN) packTeks(d, "ENGINE_" + m + "_" + engineSlotName(slot));
        const std::string overheat = kunciOverheat(m);
        if (prefs().hasKey(overheat)) d.mesinData.push_back({overheat, std::to_string(prefs().getInt(overheat))});
        PackFloat(d, MotorEngineCondition::GraceTimeKey(m));
        PackFloat(d, MotorEngineCondition::GraceDistKey(m));
        for (int g = 0; g < JUMLAH_GIGI; ++g) PackFloat(d, GearRatioManager::Key(m, g));
        packTeks(d, DynoManager::Kunci(m));
    }
    for (const char* id : ZupPremiumSewa::SemuaId) {
        const std::string key = ZupPremiumSewa::Kunci(id);
        if (prefs().hasKey(key)) d.mesinData.push_back({key, prefs().getString(key, "0")});
    }
    if (prefs().hasKey(KUNCI_MODE_KOLONG))
        d.mesinData.push_back({KUNCI_MODE_KOLONG, std::to_string(prefs().getInt(KUNCI_MODE_KOLONG))});

    const std::vector<std::string> parts = DaftarPart();
    // Seeded with the names already collected, so an ownership name found by an earlier step is
    // not listed twice.
    std::unordered_set<std::string> sudah(d.ownedIDs.begin(), d.ownedIDs.end());
    for (const auto& id : parts) {
        for (const auto& m : *motorIds) {
            if (m.empty()) continue;
            const std::string nama = "OWNED_" + m + "_" + id;
            // Just the value 1 counts as owned; a key holding 0 does not travel.
            if (prefs().getInt(nama, 0) == 1 && sudah.insert(nama).second) d.ownedIDs.push_back(nama);
        }
    }
    // Read after DaftarPart, which may have rewritten the index, so the merged list is what
    // travels.
    if (auto idx = prefs().getString(KUNCI_INDEX, ""); !idx.empty()) d.mesinData.push_back({KUNCI_INDEX, idx});
}

// The order of the branches matters: the overheat and grace prefixes must be tested before the
// general "ENGINE_" one, which would store those numbers as strings. Skipped pairs are not
// counted.
int CloudSaveMesin::Restore(const SaveData* data) {
    if (!data || data->mesinData.empty()) return 0;
    int jumlah = 0;
    for (const auto& p : data->mesinData) {
        const std::string& k = p.key;
        const std::string& v = p.value;
        if (k.empty()) continue;
        if (k == KUNCI_INDEX) {
            std::vector<std::string> ids;
            std::unordered_set<std::string> sudah;
            // Local ids are read first and the cloud's new ones follow: local "a|b" with cloud
            // "b|c" is stored as "a|b|c". Replacing the text would lose parts known only to this
            // phone.
            BacaIndex(prefs().getString(KUNCI_INDEX, ""), ids, sudah);
            BacaIndex(v, ids, sudah);
            prefs().setString(KUNCI_INDEX, TulisIndex(ids));
            ++jumlah;
        } else if (k.starts_with("ENGINE_OVERHEAT_")) {
            auto n = bacaInt(v);
            if (!n) continue;
            prefs().setInt(k, *n);
            ++jumlah;
        } else if (k.starts_with("ENGINE_GRACE_") || k.starts_with("GEAR_")) {
            auto f = bacaFloat(v);
            if (!f) continue;
            prefs().setFloat(k, *f);
            ++jumlah;
        } else if (k.starts_with("ENGINE_") || k.starts_with("DYNO_")) {
            prefs().setString(k, v);
            ++jumlah;
        } else if (k.starts_with("SEWA_") &&
                   std::any_of(ZupPremiumSewa::SemuaId.begin(), ZupPremiumSewa::SemuaId.end(),
                               [&](const char* id) { return k.substr(5) == id; })) {
            const int64_t awan = bacaLong(v);
            const int64_t lokal = bacaLong(prefs().getString(k, "0"));
            // The later expiry wins. With 900 stored here, a cloud value of 500 or 900 changes
            // nothing, while 1200 is written.
            if (awan <= lokal) continue;
            prefs().setString(k, std::to_string(awan));
            ++jumlah;
        } else if (k == KUNCI_MODE_KOLONG) {
            auto n = bacaInt(v);
            if (!n) continue;
            // Keeps the mode within 0 to 3: a cloud value of 7 is stored as 3, and -1 as 0.
            prefs().setInt(k, std::clamp(*n, 0, 3));
            ++jumlah;
        }
    }
    Log::info("🍳 [APPLY-MESIN] " + std::to_string(jumlah) + " kunci racikan/gigi dipulihkan");
    // Signalled once after the whole loop, when the new values are all in the store, and not at
    // all when nothing was applied.
    if (jumlah > 0) EngineTuningManager::TandaiRacikanBerubah();
    return jumlah;
}

}  // namespace zup::game
