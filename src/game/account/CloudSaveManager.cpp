/*
 * Gathers the phone's progress into one SaveData and puts the tuning and fitment parts of it back.
 * PackData reads preferences, wallet, catalogue, files and the AkunKait hooks. Ownership comes
 * from a catalogue walk that advances one small step per call, so a walk can run in one go or in
 * slices spread over frames. A second walk collects the per-bike ownership keys of free items,
 * which BersihKunciGratisLama then deletes once. Tuning values travel as text and the key's prefix
 * decides their type, so PackTuning and RestoreTuning have to be changed together.
 */
#include "game/account/CloudSaveManager.h"

#include <algorithm>
#include <cmath>

#include "game/account/AkunKait.h"
#include "game/account/CloudSaveMesin.h"
#include "game/account/CloudSaveModif.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorPartType.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "game/fitment/FitmentData.h"
#include "game/paint/CatSlotWarna.h"
#include "game/paint/PaintType.h"
#include "game/shell/ZupJejak.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

// Each prefix is followed by a bike id, as in "HEIGHT_F_" + "abc". The values are floats.
// RestoreTuning has a branch of its own for SPEEDO_ODO_ and lets the others fall through to its
// last branch, so a new prefix here must not begin with one of the text or whole-number prefixes
// listed there.
const std::array<const char*, 24> CloudSaveManager::TUNING_FLOAT_PREFIX = {
    "HEIGHT_F_",   "HEIGHT_R_",   "MOUNTING_",   "MOUNTING_SIDE_", "MOUNTPAS_",    "VELGW_FX_",
    "VELGW_FY_",   "VELGW_FZ_",   "VELGW_RX_",   "VELGW_RY_",      "VELGW_RZ_",    "VELGWV_FX_",
    "VELGWV_FY_",  "VELGWV_FZ_",  "VELGWV_RX_",  "VELGWV_RY_",     "VELGWV_RZ_",   "BANTEBAL_F_",
    "BANTEBAL_R_", "PARGOY_AMP_", "PARGOY_FREQ_", "PARGOY_LAMA_",  "PARGOY_GAYA_", "SPEEDO_ODO_"};
// These belong to no single bike. PackTuning adds "_R", "_G" and "_B" and stores each channel as a
// float.
const std::array<const char*, 4> CloudSaveManager::LIGHT_COLOR_BASE = {"LIGHT_SeinColor", "LIGHT_HeadlightColor",
                                                                       "LIGHT_KolongColor", "LIGHT_KolongAnimColor"};
// Used in two key families per bike, "_BoncengAtur_" and "_BoncengAturBiasa_".
const std::array<const char*, 5> CloudSaveManager::TIPE_ATUR_BONCENG = {"BoncengVelg", "BoncengSilincer", "BoncengShock",
                                                                        "BoncengCakram", "BoncengBarang"};
// Each name becomes part of a record key exactly as it is spelled here, so changing one loses
// touch with the stored record.
const std::array<const char*, 3> CloudSaveManager::SCENE_BALAP = {"SCENEGAMEPLAY", "SceneGameplayBandung",
                                                                  "SceneGameplaySirkuit"};

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// The round-trip format gives text that reads back as the same float, and the invariant culture
// keeps the decimal point whatever the phone's language is.
std::string teksFloat(float v) { return NumberFormat::format(v, "R", Culture::invariant()); }

// Invariant culture with blanks, sign, point and exponent; a non-finite value
// (a damaged copy's "NaN" or "Infinity") counts as one that does not parse.
std::optional<float> bacaFloat(std::string_view teks) {
    auto v = NumberParse::parseFloat(teks, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Blanks around the number are dropped, so " 5 " reads as 5. Text that does not parse gives no
// value, and the restore then leaves the stored key alone.
std::optional<int32_t> bacaInt(std::string_view teks) { return NumberParse::parseInt32(StringUtil::trim(teks)); }

void tambahPair(std::vector<EquippedPair>& daftar, std::string key, std::string value) {
    daftar.push_back({std::move(key), std::move(value)});
}

// A key that was never set adds no pair, while one that holds an empty text travels as an empty
// text. The other side can thus tell the two apart.
void packTeks(std::vector<EquippedPair>& daftar, const std::string& key) {
    if (prefs().hasKey(key)) tambahPair(daftar, key, prefs().getString(key));
}

void packInt(std::vector<EquippedPair>& daftar, const std::string& key) {
    if (prefs().hasKey(key)) tambahPair(daftar, key, std::to_string(prefs().getInt(key)));
}

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
// Callers have to skip the empty ones themselves.
std::vector<std::string> pisah(std::string_view teks, char pemisah) {
    std::vector<std::string> out;
    size_t awal = 0;
    for (;;) {
        const size_t pos = teks.find(pemisah, awal);
        out.emplace_back(teks.substr(awal, pos == std::string_view::npos ? std::string_view::npos : pos - awal));
        if (pos == std::string_view::npos) return out;
        awal = pos + 1;
    }
}

// Leaves out "Cowok" and "Cewek" because PackData handles these two by name, with or without a
// catalogue. Without a catalogue the list is empty.
std::vector<std::string> idBadanTambahan(const GameDatabaseManager* katalog) {
    std::vector<std::string> out;
    if (!katalog) return out;
    for (const ModPartData* p : katalog->GetPartsByCategory(MotorPartType::Badan)) {
        if (p && !p->id.empty() && p->id != "Cowok" && p->id != "Cewek") out.push_back(p->id);
    }
    return out;
}

// The owned walk: one step per catalogue item.
class JalanOwnedImpl : public JalanBertahap {
public:
    // Names already in hasil seed the set, so they are not added again. hasil is held by reference
    // and must outlive the walk, whereas the bike ids are the walk's own copy. The shared pointers
    // in dbs_ keep the databases alive between steps even if the catalogue goes away.
    JalanOwnedImpl(Ref<GameDatabaseManager> katalog, std::vector<std::string> motorIds, std::vector<std::string>& hasil)
        : katalog_(katalog), motorIds_(std::move(motorIds)), hasil_(hasil), sudah_(hasil.begin(), hasil.end()) {
        if (GameDatabaseManager* k = katalog_.get()) dbs_ = k->allDatabases;
    }

    // Running out of items is tested before the catalogue is. A walk made without a catalogue has
    // no databases and so ends as finished with nothing added, while a catalogue that vanishes
    // partway stops the walk.
    Hasil Langkah() override {
        const ModPartData* item = berikut();
        if (!item) return Hasil::Selesai;
        const GameDatabaseManager* k = katalog_.get();
        if (!k) return Hasil::Berhenti;
        const ModPartData* part = k->GetPartByID(item->id);
        // An item "x" owned for all bikes gives "OWNED_x", and one owned for bike "m1" gives
        // "OWNED_m1_x". One item can give both kinds.
        if (GameDatabaseManager::IsItemOwned(part, "")) tambah("OWNED_" + item->id);
        // Free items get no per-bike names, which would only swell the save: 100 free items and 20
        // bikes could add 2,000 of them.
        if (!CloudSaveManager::GratisAturan(part)) {
            for (const auto& motor : motorIds_)
                if (GameDatabaseManager::IsItemOwned(part, motor)) tambah("OWNED_" + motor + "_" + item->id);
        }
        return Hasil::Lanjut;
    }

private:
    // Steps through the databases and their items, passing over null ones. The position moves on
    // before an item is tested, so a null entry is not met twice.
    const ModPartData* berikut() {
        while (db_ < dbs_.size()) {
            const auto& db = dbs_[db_];
            if (db && item_ < db->items.size()) {
                const auto& p = db->items[item_++];
                if (p) return p.get();
                continue;
            }
            ++db_;
            item_ = 0;
        }
        return nullptr;
    }
    void tambah(std::string nama) {
        if (sudah_.insert(nama).second) hasil_.push_back(std::move(nama));
    }

    Ref<GameDatabaseManager> katalog_;
    std::vector<std::string> motorIds_;
    std::vector<std::string>& hasil_;
    std::unordered_set<std::string> sudah_;
    std::vector<std::shared_ptr<PartDatabase>> dbs_;
    size_t db_ = 0, item_ = 0;
};

// The free-key walk: the catalogue pass, the paid pass, then the engine pass.
class JalanKunciGratisImpl : public JalanBertahap {
public:
    explicit JalanKunciGratisImpl(CloudSaveManager::KunciSet& kunci)
        : kunci_(kunci), katalog_(GameDatabaseManager::Instance), motorIds_(CloudSaveManager::DaftarMotorID()) {
        if (GameDatabaseManager* k = katalog_.get()) dbs_ = k->allDatabases;
        // Without a catalogue or bikes the walk stops instead of finishing. An empty result then
        // cannot be mistaken for a complete one, which would let the one-time clean-up mark itself
        // as done.
        gagalAwal_ = !katalog_ || motorIds_.empty();
    }

    // The order of the stages matters. Keys of free items go in first, then those of paid and
    // engine parts are taken out. If the two were mixed, a free record met later could put back
    // the key of a paid part that shares its id.
    Hasil Langkah() override {
        if (gagalAwal_) return Hasil::Berhenti;
        switch (tahap_) {
            case Tahap::Katalog: {
                const ModPartData* item = berikut();
                if (!item) {
                    tahap_ = Tahap::Bayar;
                    // Moving to the next stage is not a step of its own, so the call goes straight
                    // on into it. This nests two calls deep at most, when the paid list is empty.
                    return Langkah();
                }
                const GameDatabaseManager* k = katalog_.get();
                if (!k) return Hasil::Berhenti;
                const ModPartData* part = k->GetPartByID(item->id);
                // The item itself counts too: a lookup by id alone finds the first record of that
                // id, which may be a free one while this paid item shares its id.
                if (CloudSaveManager::GratisAturan(part) && CloudSaveManager::GratisAturan(item)) {
                    for (const auto& motor : motorIds_) kunci_.insert("OWNED_" + motor + "_" + item->id);
                } else {
                    // Also reached when the lookup finds no record, since null does not count as
                    // free. The item is then treated as paid and its keys stay out of the set.
                    // When the lookup gives a different record, both are noted, each with its own
                    // former ids.
                    simpanBayar(*item);
                    if (part && part != item) simpanBayar(*part);
                }
                return Hasil::Lanjut;
            }
            case Tahap::Bayar: {
                if (bayarKe_ >= bayar_.size()) {
                    tahap_ = Tahap::Mesin;
                    return Langkah();
                }
                // One paid record per step, with its former ids, so ownership stored under an old
                // id is kept from deletion too.
                for (const auto& id : bayar_[bayarKe_++]) CloudSaveManager::BuangKunci(kunci_, id, motorIds_);
                return Hasil::Lanjut;
            }
            case Tahap::Mesin: {
                // Set before the work, so the next call reports the walk as finished.
                tahap_ = Tahap::Habis;
                for (const auto& id : CloudSaveMesin::DaftarPart()) CloudSaveManager::BuangKunci(kunci_, id, motorIds_);
                return Hasil::Lanjut;
            }
            case Tahap::Habis: break;
        }
        return Hasil::Selesai;
    }

private:
    enum class Tahap { Katalog, Bayar, Mesin, Habis };
    // Unlike the owned walk, this one also passes over items with an empty id, which would yield
    // keys that name no part.
    const ModPartData* berikut() {
        while (db_ < dbs_.size()) {
            const auto& db = dbs_[db_];
            if (db && item_ < db->items.size()) {
                const auto& p = db->items[item_++];
                if (p && !p->id.empty()) return p.get();
                continue;
            }
            ++db_;
            item_ = 0;
        }
        return nullptr;
    }

    CloudSaveManager::KunciSet& kunci_;
    Ref<GameDatabaseManager> katalog_;
    std::vector<std::string> motorIds_;
    std::vector<std::shared_ptr<PartDatabase>> dbs_;
    size_t db_ = 0, item_ = 0;
    // A paid record's id and former ids, copied: the catalogue may go before the paid pass.
    void simpanBayar(const ModPartData& p) {
        std::vector<std::string> ids{p.id};
        ids.insert(ids.end(), p.idLama.begin(), p.idLama.end());
        bayar_.push_back(std::move(ids));
    }
    std::vector<std::vector<std::string>> bayar_;
    size_t bayarKe_ = 0;
    Tahap tahap_ = Tahap::Katalog;
    bool gagalAwal_ = false;
};

}  // namespace

// The deadline is measured in seconds since start-up, so changing the phone's clock does not
// lengthen or shorten the pause.
bool CloudSaveManager::SimpanDijeda() { return Time::realtimeSinceStartupAsDouble() < pauseAutoSyncUntilRealtime; }

// The parts run from year to second, so comparing two of these texts letter by letter gives their
// order in time. The time is local and carries no zone.
std::string CloudSaveManager::WaktuLokalSekarang() {
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd HH:mm:ss", Culture::invariant());
}

// Empty ids are dropped here, because they would produce keys with a gap where the bike's name
// belongs.
std::vector<std::string> CloudSaveManager::DaftarMotorID() {
    std::vector<std::string> out;
    for (const auto& e : MotorIDDatabase::Instance().entries)
        if (!e.motorID.empty()) out.push_back(e.motorID);
    return out;
}

// Tests whether the asset can be loaded before relying on it. Otherwise the ids come from the
// template hook and pakaiTemplate_ is raised, which tells PackData to unload assets later. With
// the hook unset too, the list is empty and packing carries on without bike data.
std::vector<std::string> CloudSaveManager::idMotorUntukPack() {
    if (Resources::load<TextAsset>("MotorIDDatabase")) return DaftarMotorID();
    Log::warning("📦 [PACK] MotorIDDatabase tidak ada, pakai daftar template motor");
    pakaiTemplate_ = true;
    std::vector<std::string> out;
    if (AkunKait::idTemplateMotor)
        for (auto& id : AkunKait::idTemplateMotor())
            if (!id.empty()) out.push_back(std::move(id));
    return out;
}

// Free means marked as free, or sold for coins at a price of 0. A price of 0 with any other way of
// paying does not count, and neither does a missing part.
bool CloudSaveManager::GratisAturan(const ModPartData* part) {
    if (!part) return false;
    return part->caraBayar == CaraBayar::Gratis || (part->caraBayar == CaraBayar::Koin && part->price == 0);
}

// For part "x" and bikes "m1" and "m2" this erases "OWNED_x", "OWNED_m1_x" and "OWNED_m2_x". Keys
// that are not in the set are simply passed over.
void CloudSaveManager::BuangKunci(KunciSet& kunci, std::string_view partId, const std::vector<std::string>& motorIds) {
    if (partId.empty()) return;
    const std::string id(partId);
    kunci.erase("OWNED_" + id);
    for (const auto& motor : motorIds) kunci.erase("OWNED_" + motor + "_" + id);
}

std::unique_ptr<JalanBertahap> CloudSaveManager::JalanOwned(Ref<GameDatabaseManager> katalog,
                                                            const std::vector<std::string>& motorIds,
                                                            std::vector<std::string>& hasil) {
    return std::make_unique<JalanOwnedImpl>(katalog, motorIds, hasil);
}

std::unique_ptr<JalanBertahap> CloudSaveManager::JalanKunciGratis(KunciSet& kunci) {
    return std::make_unique<JalanKunciGratisImpl>(kunci);
}

// Runs the whole walk within this call. No value means it could not be completed, which is
// different from an empty set, where it finished and found nothing free.
std::optional<CloudSaveManager::KunciSet> CloudSaveManager::KunciGratisPerMotor() {
    KunciSet kunci;
    auto jalan = JalanKunciGratis(kunci);
    if (jalan->JalankanSekaligus() != JalanBertahap::Hasil::Selesai) return std::nullopt;
    return kunci;
}

// While a pillion look is being edited, the preference holds the edit's value and not the rider's,
// so the backup is asked first. If it knows the key but the key did not exist before the edit,
// nothing is packed and the temporary value stays out of the save.
void CloudSaveManager::SaveEquippedKey(SaveData& data, const std::string& key) {
    if (AkunKait::nilaiCadangan) {
        const AkunKait::Cadangan c = AkunKait::nilaiCadangan(key);
        if (c.found) {
            if (c.existed) tambahPair(data.equippedData, key, c.value);
            return;
        }
    }
    packTeks(data.equippedData, key);
}

void CloudSaveManager::PackFloatKey(SaveData& data, const std::string& key) {
    if (prefs().hasKey(key)) tambahPair(data.tuningData, key, teksFloat(prefs().getFloat(key)));
}

// Looks up a fixed list of keys and packs those that exist. With 10 bikes the float prefixes alone
// make 24 x 10 = 240 lookups. A key family added here needs a matching branch in RestoreTuning,
// unless it holds floats.
void CloudSaveManager::PackTuning(SaveData& data, const std::vector<std::string>& motorIds) {
    auto& t = data.tuningData;
    for (const char* scene : SCENE_BALAP) PackFloatKey(data, std::string("BALAP_REKOR_") + scene);
    for (const auto& m : motorIds)
        for (const char* awalan : TUNING_FLOAT_PREFIX) PackFloatKey(data, awalan + m);
    for (const auto& m : motorIds) {
        packInt(t, "SPEEDO_GAYA_" + m);
        packTeks(t, "SPEEDO_SET_" + m);
        packTeks(t, "LAKBAN_" + m);
        packTeks(t, "JERIGEN_" + m);
    }
    for (const auto& m : motorIds) {
        for (PaintType p : SemuaPaintType()) {
            const std::string nama(NamaPaintType(p));
            // The colour is packed as text and the finish as a whole number. RestoreTuning tells
            // them apart by "COLOR_" and "FINISH_".
            packTeks(t, "COLOR_" + m + "_" + nama);
            packInt(t, "FINISH_" + m + "_" + nama);
        }
    }
    for (const auto& m : motorIds)
        for (int n = 1; n <= 3; ++n) packTeks(t, CatSlotWarna::KeyData(m, n));
    // Left out when it is 0, so a phone without bought slots adds no pair.
    if (const int dibeli = CatSlotWarna::GetDibeli(); dibeli != 0)
        tambahPair(t, CatSlotWarna::KUNCI_DIBELI, std::to_string(dibeli));
    for (const auto& m : motorIds) {
        // Seven numbered places in each of two families, so up to 14 keys per bike.
        for (int n = 1; n <= 7; ++n) packTeks(t, "PADDOCKSET_" + m + "_Paddock" + std::to_string(n));
        for (int n = 1; n <= 7; ++n) packTeks(t, "PADDOCKSET_" + m + "_PaddockSport" + std::to_string(n));
    }
    for (const auto& m : motorIds) {
        packTeks(t, "BUSHSET_" + m + "_D");
        packTeks(t, "BUSHSET_" + m + "_B");
    }
    for (const auto& m : motorIds)
        for (const char* sisi : {"U", "B", "P"}) packTeks(t, "UBSET_" + m + "_" + sisi);
    for (const auto& m : motorIds) packTeks(t, "VELGORI_" + m);
    for (const char* lampu : LIGHT_COLOR_BASE)
        for (const char* kanal : {"_R", "_G", "_B"}) PackFloatKey(data, std::string(lampu) + kanal);
}

// A bike without a file is passed over in silence, an unreadable file is logged and an empty one
// is not packed. None of these stops the bikes after it.
void CloudSaveManager::PackFitment(SaveData& data, const std::vector<std::string>& motorIds) {
    for (const auto& m : motorIds) {
        auto jalur = FitmentData::Jalur(m);
        if (!jalur || !Files::isFile(*jalur)) continue;
        auto teks = Files::readAll(*jalur);
        if (!teks) {
            Log::warning("[PACK-FITMENT] gagal baca fitment '" + m + "': file tidak terbaca");
            continue;
        }
        if (!teks->empty()) data.fitmentFiles.push_back({m, std::move(*teks)});
    }
}

// More than a read: it stores a new local sync time, saves the preferences and uses up the
// prepared ownership list. A caller that needs the earlier sync time must read it beforehand.
SaveData CloudSaveManager::PackData() {
    ZupJejak::Tanda("susun data cloud (PackData)");
    SaveData d;
    // The running economy manager's figure is preferred. The wallet is asked when no manager
    // exists.
    d.playerMoney = EconomyManager::Instance ? EconomyManager::Instance->GetMoney() : ZupWallet::GetKoin();
    d.ekonomiVersi = EkonomiRebase::VersiAman();
    d.lastMotorIndex = prefs().getInt("LAST_SELECTED_MOTOR_INDEX", 0);
    d.selectedMotorID = prefs().getString("SELECTED_MOTOR_ID", "");

    d.lastSync = WaktuLokalSekarang();
    prefs().setString(KUNCI_SYNC_LOKAL, d.lastSync);
    prefs().save();
    Log::info("📦 [PACK] Timestamp Updated: " + d.lastSync);
    Log::info("📦 [PACK] Player Money: " + std::to_string(d.playerMoney));
    Log::info("📦 [PACK] Last Motor Index: " + std::to_string(d.lastMotorIndex));
    Log::info("📦 [PACK] Selected Motor ID: " + d.selectedMotorID);

    const std::vector<std::string> motorIds = idMotorUntukPack();
    const GameDatabaseManager* katalog = GameDatabaseManager::Instance.get();

    // A list prepared earlier spares the long walk, but only while it is younger than
    // UMUR_OWNED_SIAP. Otherwise the walk runs in full right here, within this call.
    if (_ownedSiap && Time::realtimeSinceStartupAsDouble() - _ownedSiapWaktu < UMUR_OWNED_SIAP) {
        d.ownedIDs.insert(d.ownedIDs.end(), _ownedSiap->begin(), _ownedSiap->end());
    } else if (katalog) {
        JalanOwned(GameDatabaseManager::Instance, motorIds, d.ownedIDs)->JalankanSekaligus();
    }
    // Dropped whether it was used or too old, so one prepared list serves at most one pack and
    // later purchases are not missed by the next.
    _ownedSiap.reset();

    if (motorIds.empty()) Log::error("📦 [PACK] daftar motor kosong");
    for (const auto& m : motorIds)
        if (prefs().getInt("MOTOR_OWNED_" + m, 0) == 1) d.ownedIDs.push_back("MOTOR_OWNED_" + m);

    const std::vector<std::string> badanTambahan = idBadanTambahan(katalog);

    // Rider look, installed parts and pillion settings.
    for (int i = 0; i < kJumlahTipe; ++i) {
        // Type numbers without a name are skipped, as they would give keys that end in a bare
        // underscore.
        const std::string_view namaTipe = NamaTipe(static_cast<MotorPartType>(i));
        if (namaTipe.empty()) continue;
        const std::string tipe(namaTipe);
        // With 2 extra bodies and 10 bikes, each named type checks 1 + 2 + 2 + 10 = 15 keys. They
        // all go through SaveEquippedKey, so a running pillion edit is respected.
        SaveEquippedKey(d, "EQUIPPED_" + tipe);
        SaveEquippedKey(d, "SIMPAN_Cowok_" + tipe);
        SaveEquippedKey(d, "SIMPAN_Cewek_" + tipe);
        for (const auto& b : badanTambahan) SaveEquippedKey(d, "SIMPAN_" + b + "_" + tipe);
        for (const auto& m : motorIds) SaveEquippedKey(d, m + "_" + tipe);
    }
    for (const auto& m : motorIds) {
        SaveEquippedKey(d, m + "_BoncengGanjel");
        SaveEquippedKey(d, m + "_BoncengUtama");
        SaveEquippedKey(d, m + "_BoncengTidur");
    }
    for (const auto& m : motorIds) {
        for (const char* tipe : TIPE_ATUR_BONCENG) {
            SaveEquippedKey(d, m + "_BoncengAtur_" + tipe);
            SaveEquippedKey(d, m + "_BoncengAturBiasa_" + tipe);
        }
    }
    SaveEquippedKey(d, "BADAN_SET_AKTIF");
    // The two built-in bodies come first and the catalogue's extra ones follow, so without a
    // catalogue the built-in ones are still saved. Each body has 30 style slots and one settings
    // key.
    std::vector<std::string> badanSemua = {"Cowok", "Cewek"};
    badanSemua.insert(badanSemua.end(), badanTambahan.begin(), badanTambahan.end());
    for (const auto& b : badanSemua) {
        for (int n = 1; n <= 30; ++n) SaveEquippedKey(d, "SLOTGAYA_" + b + "_" + std::to_string(n));
        SaveEquippedKey(d, "ATUR_" + b);
    }
    for (const auto& m : motorIds) {
        SaveEquippedKey(d, "EQUIPPED_BONCENGAN_" + m);
        SaveEquippedKey(d, "BONCKURSI_" + m);
    }
    for (int n = 1; n <= 3; ++n) {
        SaveEquippedKey(d, "BONCHAR_" + std::to_string(n));
        SaveEquippedKey(d, "BONCHAR_NAMA_" + std::to_string(n));
    }

    if (AkunKait::idBoncengan) {
        for (const auto& id : AkunKait::idBoncengan()) {
            if (id.empty()) continue;
            const std::string nama = "OWNED_BONCENGAN_" + id;
            // The name is searched for first, so one that is already in the list is not added
            // twice.
            if (prefs().getInt(nama, 0) == 1 && std::find(d.ownedIDs.begin(), d.ownedIDs.end(), nama) == d.ownedIDs.end())
                d.ownedIDs.push_back(nama);
        }
    }

    // Done after the last use of the bike templates in this pack. The flag is lowered again, so a
    // later pack unloads only if it had to fall back itself.
    if (pakaiTemplate_) {
        pakaiTemplate_ = false;
        Resources::unloadUnusedAssets();
    }

    for (const char* premium : {"OWNED_fiturpremium", "OWNED_premium2", "OWNED_premium3", "OWNED_premium4"})
        if (prefs().getInt(premium, 0) == 1) d.ownedIDs.push_back(premium);

    d.selectedCarID = prefs().getString("SELECTED_CAR_ID", "");
    // The list travels twice: as the raw text and as one ownership name per car. "a||b" gives
    // "CAR_OWNED_a" and "CAR_OWNED_b", with the empty piece skipped.
    d.carOwnedList = prefs().getString("CAR_OWNED_LIST", "");
    for (const auto& id : pisah(d.carOwnedList, '|'))
        if (!id.empty()) d.ownedIDs.push_back("CAR_OWNED_" + id);
    // Car parts are owned per car; their ownership travels as ownership names like the rest.
    if (AkunKait::namaMilikPartMobil)
        for (const auto& nama : AkunKait::namaMilikPartMobil())
            if (prefs().getInt(nama, 0) == 1) d.ownedIDs.push_back(nama);

    d.removeAdsActive = prefs().getInt("REMOVE_ADS", 0) == 1;
    d.tokenHokiBalance = ZupWallet::GetDiamond();

    // Gacha, token shop, event claims and the economy state.
    if (AkunKait::idBannerGacha) {
        for (const auto& id : AkunKait::idBannerGacha()) {
            if (id.empty()) continue;
            // Counters of 0 are not packed, so a banner that was never used adds nothing to the
            // save.
            for (const std::string& key : {"GACHA_PITY_" + id, "GACHA_TOTAL_PULLS_" + id})
                if (const int v = prefs().getInt(key, 0); v > 0) tambahPair(d.gachaState, key, std::to_string(v));
            const std::string klaim = "GACHA_FREE_LASTCLAIM_" + id;
            if (auto v = prefs().getString(klaim, ""); !v.empty()) tambahPair(d.gachaState, klaim, v);
        }
    }
    if (AkunKait::itemTokenShop) {
        for (const auto& item : AkunKait::itemTokenShop()) {
            const std::string key = "TOKEN_SHOP_BOUGHT_" + item.itemID;
            // Repeatable items are left out even when their key is set. Only purchases that can be
            // made once need remembering.
            if (item.oneTimePurchase && prefs().getInt(key, 0) == 1) tambahPair(d.gachaState, key, "1");
        }
    }
    for (const char* klaim : {"AGUSTUSAN_MOTOR_CLAIM", "AGUSTUSAN_PANJAT_CLAIM", "KERJAAN_GALON_CLAIM",
                              "AGUSTUSAN_ANOMALI_CLAIMED", "TAWURAN_KO_CLAIM"})
        if (auto v = prefs().getString(klaim, ""); !v.empty()) tambahPair(d.gachaState, klaim, v);
    EkonomiRebase::Pack(&d.gachaState);
    Log::info("📦 [PACK-GACHA] RemoveAds=" + std::string(d.removeAdsActive ? "True" : "False") +
              ", Token=" + std::to_string(d.tokenHokiBalance) +
              ", GachaState entries=" + std::to_string(d.gachaState.size()));

    // Codes are trimmed and repeats dropped, keeping the first position: " A |B|A" gives "A" and
    // "B".
    for (const auto& kode : pisah(prefs().getString("REDEEMED_CODES_LIST", ""), '|')) {
        std::string k(StringUtil::trim(kode));
        if (!k.empty() && std::find(d.redeemedCodes.begin(), d.redeemedCodes.end(), k) == d.redeemedCodes.end())
            d.redeemedCodes.push_back(std::move(k));
    }
    Log::info("📦 [PACK-REDEEM] " + std::to_string(d.redeemedCodes.size()) + " redeemed codes packed to cloud");

    d.playerCode = prefs().getString("MY_PLAYER_CODE", "");
    d.friendListJson = prefs().getString("FRIEND_LIST_DATA", "");
    d.friendRequestJson = prefs().getString("FRIEND_REQUEST_DATA", "");
    d.dailyStreak = prefs().getInt("DAILY_STREAK", 0);
    d.dailyLastLogin = prefs().getString("DAILY_LAST_LOGIN", "");
    d.dailyMissionsJson = prefs().getString("DailyMissions", "");

    PackTuning(d, motorIds);
    PackFitment(d, motorIds);
    CloudSaveMesin::Pack(&d, &motorIds);
    CloudSaveModif::Pack(&d);

    Log::info("📦 [PACK-EXTRA] code=" + d.playerCode + ", friends=" + (d.friendListJson.empty() ? "-" : "ada") +
              ", streak=" + std::to_string(d.dailyStreak) + ", tuning=" + std::to_string(d.tuningData.size()) +
              ", fitment=" + std::to_string(d.fitmentFiles.size()));
    return d;
}

// One-time clean-up, guarded by a stored mark. After an initial delay it looks once a second until
// the catalogue exists and saving is no longer paused, so the deletions do not run during a pause.
Routine CloudSaveManager::BersihKunciGratisLama() {
    if (prefs().getInt(TANDA_BERSIH_GRATIS, 0) == 1) co_return;
    co_await waitRealtime(float(TUNDA_BERSIH_DETIK));
    while (!GameDatabaseManager::Instance || SimpanDijeda()) co_await waitRealtime(1.0f);

    KunciSet kunci;
    auto jalan = JalanKunciGratis(kunci);
    for (;;) {
        // Works for about ANGGARAN_MS and then yields until the next frame, which keeps a big
        // catalogue from freezing the picture. A stopped walk leaves without setting the mark, so
        // the clean-up is tried again when the routine next runs.
        const auto h = jalan->JalankanIrisan(ANGGARAN_MS);
        if (h == JalanBertahap::Hasil::Berhenti) co_return;
        if (h == JalanBertahap::Hasil::Selesai) break;
        co_await nextFrame();
    }

    // Copied into a vector so that a plain index can mark the place to go on from after a frame.
    const std::vector<std::string> daftar(kunci.begin(), kunci.end());
    int dihapus = 0;
    size_t ke = 0;
    while (ke < daftar.size()) {
        const auto mulai = std::chrono::steady_clock::now();
        // The clock is read before each key, so a slice overruns its budget by no more than one
        // deletion.
        while (ke < daftar.size() &&
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mulai).count() < ANGGARAN_MS) {
            if (prefs().hasKey(daftar[ke])) {
                prefs().deleteKey(daftar[ke]);
                ++dihapus;
            }
            ++ke;
        }
        if (ke < daftar.size()) co_await nextFrame();
    }
    // Set only after the last key. If the game closes earlier, the next run starts over and finds
    // the deleted keys already gone, which does no harm.
    prefs().setInt(TANDA_BERSIH_GRATIS, 1);
    ZupSimpanPrefs::Minta();
    Log::info("🧹 [PREFS] kunci item gratis per motor dihapus: " + std::to_string(dihapus) + " dari " +
              std::to_string(kunci.size()) + " yang dicek");
}

// Sorts each pair by its prefix into text, whole number, record, odometer or float. A value that
// does not parse leaves the phone's own value in place. An empty list changes nothing, and the
// preferences are not saved here.
void CloudSaveManager::RestoreTuning(const SaveData& data) {
    if (data.tuningData.empty()) return;
    auto mulai = [](const std::string& k, std::initializer_list<const char*> awalan) {
        for (const char* a : awalan)
            if (k.starts_with(a)) return true;
        return false;
    };
    for (const auto& p : data.tuningData) {
        const std::string& k = p.key;
        if (k.empty()) continue;
        if (k == CatSlotWarna::KUNCI_DIBELI) {
            // Goes through CatSlotWarna instead of being written directly, unlike the plain keys
            // below.
            if (auto v = bacaInt(p.value)) CatSlotWarna::GabungDibeli(*v);
        } else if (mulai(k, {"CATSLOT_", "LAKBAN_", "JERIGEN_", "PADDOCKSET_", "BUSHSET_", "VELGORI_", "UBSET_", "COLOR_"})) {
            prefs().setString(k, p.value);
        } else if (k.starts_with("FINISH_")) {
            if (auto v = bacaInt(p.value)) prefs().setInt(k, *v);
        } else if (k.starts_with("SPEEDO_SET_")) {
            prefs().setString(k, p.value);
        } else if (k.starts_with("SPEEDO_GAYA_")) {
            if (auto v = bacaInt(p.value)) prefs().setInt(k, *v);
        } else if (k.starts_with("BALAP_REKOR_")) {
            // For records the lower value wins. With 61.5 on the phone and 63 in the save, 61.5
            // stays; with 0 or nothing on the phone, 63 is written. A saved value of 0 or less is
            // no record and is ignored.
            auto awan = bacaFloat(p.value);
            if (!awan || *awan <= 0.0f) continue;
            const float lokal = prefs().getFloat(k, 0.0f);
            if (!(lokal > 0.0f && lokal < *awan)) prefs().setFloat(k, *awan);
        } else if (k.starts_with("SPEEDO_ODO_")) {
            auto awan = bacaFloat(p.value);
            if (!awan) continue;
            // The odometer keeps the larger reading, so it does not run backwards: 120 on the
            // phone against 90 in the save stays 120.
            prefs().setFloat(k, std::max(*awan, prefs().getFloat(k, 0.0f)));
        } else {
            // Catches everything without a branch above, such as heights, wheel offsets and light
            // channels. A new text key needs a branch of its own, or it ends up here and is
            // dropped because it does not parse.
            if (auto v = bacaFloat(p.value)) prefs().setFloat(k, *v);
        }
    }
    Log::info("🎨 [APPLY-TUNING] " + std::to_string(data.tuningData.size()) + " tuning keys restored");
}

void CloudSaveManager::RestoreFitment(const SaveData& data) {
    if (data.fitmentFiles.empty()) return;
    int ditulis = 0;
    for (const auto& f : data.fitmentFiles) {
        // The id becomes part of a path, so it is checked before the path is asked for. Empty
        // contents are skipped, which keeps them from replacing a file on the phone.
        if (f.motorID.empty() || f.json.empty() || !CloudSaveModif::IdAman(f.motorID)) continue;
        auto jalur = FitmentData::Jalur(f.motorID);
        if (!jalur || !Files::writeAll(*jalur, f.json)) {
            Log::warning("[APPLY-FITMENT] gagal tulis fitment '" + f.motorID + "': file tidak tertulis");
            continue;
        }
        // Counts only files that were really written, so the logged number can be lower than the
        // number of entries in the save.
        ++ditulis;
    }
    Log::info("🔧 [APPLY-FITMENT] " + std::to_string(ditulis) + " fitment files restored");
}

}  // namespace zup::game
