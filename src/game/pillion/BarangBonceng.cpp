/*
 * Adds a group of pillion cargo categories to the catalogue, the modification menu and each motor.
 * Daftar registers the part databases and the menu rail, and repeats both after scene loads, since
 * the manager and the menu may be new by then. Siapkan gives a motor its missing slots and a
 * GanjelJok component, to which the later part and load notifications are passed on. A separate
 * trio backs up, restores or forgets a motor's stored main choice through the preferences. Nearly
 * all of this does nothing while Aktif is off.
 */
#include "game/pillion/BarangBonceng.h"

#include <algorithm>
#include <cctype>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/GanjelJok.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Trims and lowercases, so labels and type names compare regardless of case and outer spaces. The
// cast to unsigned char is required, because tolower is undefined for negative values.
std::string kecil(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    std::string o(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
    for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

// Null for a missing motor and for one that has no GanjelJok, so callers simply skip their work.
GanjelJok* kargo(MotorModManager* m) { return m ? m->getComponent<GanjelJok>() : nullptr; }

}  // namespace

// The row order matters: PastikanDatabase stores the database of row i in _db[i]. A new row also
// needs its type in SemuaTipe, which TipeBarang searches.
const std::array<BarangBonceng::Jenis, 5>& BarangBonceng::Tabel() {
    static const std::array<Jenis, 5> t = {{
        {T::BoncengVelg, "Bonceng Velg", "BarangBonceng/DB_BoncengVelg", T::VelgBelakang},
        {T::BoncengSilincer, "Bonceng Silincer", "BarangBonceng/DB_BoncengSilincer", T::Silencer},
        {T::BoncengShock, "Bonceng Shock", "BarangBonceng/DB_BoncengShock", T::ShockBelakang},
        {T::BoncengCakram, "Bonceng Cakram", "BarangBonceng/DB_BoncengCakram", T::BrakeDisc},
        {T::BoncengBarang, "Bonceng Barang", "BarangBonceng/DB_BoncengBarang", T::BoncengBarang},
    }};
    return t;
}

const std::array<MotorPartType, 5>& BarangBonceng::SemuaTipe() {
    static const std::array<MotorPartType, 5> t = {T::BoncengVelg, T::BoncengSilincer, T::BoncengShock,
                                                   T::BoncengCakram, T::BoncengBarang};
    return t;
}

// Sets the order of the entries on the rail. LabelKategori is read with the same index, so the two
// arrays have to change together.
const std::array<MotorPartType, 8>& BarangBonceng::TipeKategori() {
    static const std::array<MotorPartType, 8> t = {T::BoncengBarang,   T::BoncengAngin, T::BoncengHelm,
                                                   T::BoncengVelg,     T::BoncengKnalpot, T::BoncengSilincer,
                                                   T::BoncengShock,    T::BoncengCakram};
    return t;
}

const std::array<const char*, 8>& BarangBonceng::LabelKategori() {
    static const std::array<const char*, 8> t = {"Bonceng Barang",   "Bonceng Angin",    "Bonceng Helm",
                                                 "Bonceng Velg",     "Bonceng Knalpot",  "Bonceng Silincer",
                                                 "Bonceng Shock",    "Bonceng Cakram"};
    return t;
}

bool BarangBonceng::TipeBarang(MotorPartType t) {
    const auto& s = SemuaTipe();
    return std::find(s.begin(), s.end(), t) != s.end();
}

bool BarangBonceng::TipeUtama(MotorPartType t) { return t == T::BoncengAngin || TipeBarang(t); }

bool BarangBonceng::TipeKategoriBonceng(MotorPartType t) {
    const auto& s = TipeKategori();
    return std::find(s.begin(), s.end(), t) != s.end();
}

// Maps a cargo type to the part type in its table row, for example BoncengCakram to BrakeDisc. A
// type outside the table comes back unchanged.
MotorPartType BarangBonceng::SlotAsal(MotorPartType t) {
    for (const Jenis& j : Tabel())
        if (j._tipe == t) return j._asal;
    return t;
}

std::string BarangBonceng::NamaSlot(MotorPartType t) {
    for (const Jenis& j : Tabel())
        if (j._tipe == t) return j._namaSlot;
    return std::string(NamaTipe(t));
}

bool BarangBonceng::TipeJokBonceng(MotorPartType t) { return kecil(NamaTipe(t)).starts_with("jok"); }

void BarangBonceng::Daftar() {
    // Keeps the scene callback from being added twice. Reset leaves this flag alone, so calling
    // Daftar again afterwards doesn't subscribe a second time.
    static bool terdaftar = false;
    if (!terdaftar) {
        terdaftar = true;
        SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { SaatSceneDimuat(); });
    }
    PastikanDatabase();
    PastikanChip();
}

void BarangBonceng::SaatSceneDimuat() {
    PastikanDatabase();
    PastikanChip();
}

void BarangBonceng::PastikanDatabase() {
    if (!Aktif) return;
    GameDatabaseManager* g = GameDatabaseManager::Instance.get();
    if (!g) return;
    if (!_dbDimuat) {
        // Set before loading, so a file that is missing or fails to parse is warned about once and
        // not tried again until Reset. Without a manager the method returns earlier and loading
        // stays pending.
        _dbDimuat = true;
        for (size_t i = 0; i < Tabel().size(); ++i) {
            const std::string jalur = Tabel()[i]._jalurDB;
            auto teks = CatalogueServices::MuatTeks(jalur);
            if (teks) _db[i] = PartDatabase::DariJson(jalur, *teks);
            if (!_db[i]) Log::warning("[BarangBonceng] Database tidak ada: Resources/" + jalur);
        }
    }
    // Runs on every call, even when the files are already loaded, because the current manager's
    // list may not contain them yet.
    for (const auto& db : _db) {
        if (!db) continue;
        auto& semua = g->allDatabases;
        if (std::find(semua.begin(), semua.end(), db) != semua.end()) continue;
        // One database per category: a catalogue that already lists this type keeps its own.
        const bool ada = std::any_of(semua.begin(), semua.end(),
                                     [&](const auto& d) { return d && d->category == db->category; });
        if (!ada) g->Daftarkan(db);
    }
}

void BarangBonceng::PastikanChip() {
    if (!Aktif) return;
    ZupModifUI* ui = ZupModifUI::Instance.get();
    if (!ui) return;
    auto& rails = ui->railMotor;
    auto cari = [&](const std::string& label) {
        return std::find_if(rails.begin(), rails.end(), [&](const auto& r) { return r.label == label; });
    };
    // The new rail goes right after "aksesoris", or else just before "setelan", or else at the
    // end.
    if (cari(RAIL) == rails.end()) {
        ZupModifUI::RailEntry baru;
        baru.label = RAIL;
        auto label = [&](const char* l) {
            return std::find_if(rails.begin(), rails.end(), [&](const auto& r) { return kecil(r.label) == l; });
        };
        if (auto a = label("aksesoris"); a != rails.end()) {
            rails.insert(a + 1, std::move(baru));
        } else if (auto s = label("setelan"); s != rails.end()) {
            rails.insert(s, std::move(baru));
        } else {
            rails.push_back(std::move(baru));
        }
    }
    // Looked up again because inserting into the vector invalidates earlier iterators.
    auto rail = cari(RAIL);
    if (!rail->icon) rail->icon = SpriteLoader::load("BarangBonceng/icon_boncengan");
    for (auto& r : rails) {
        if (&r == &*rail) continue;
        // The pillion types are removed from the other rails, so that they appear under this one
        // only.
        std::erase_if(r.parts, [](const ZupModifUI::PartEntry& p) { return TipeKategoriBonceng(p.type); });
    }
    // The old entries are moved out and the list is rebuilt in TipeKategori order. An existing
    // entry is kept as it is, and a missing one is made from the type and its label.
    std::vector<ZupModifUI::PartEntry> lama = std::move(rail->parts), baru;
    for (size_t i = 0; i < TipeKategori().size(); ++i) {
        const MotorPartType t = TipeKategori()[i];
        auto it = std::find_if(lama.begin(), lama.end(), [&](const auto& p) { return p.type == t; });
        if (it != lama.end()) {
            baru.push_back(*it);
        } else {
            ZupModifUI::PartEntry e;
            e.type = t;
            e.label = LabelKategori()[i];
            baru.push_back(std::move(e));
        }
    }
    for (auto& p : lama) {
        // Entries of other types follow at the end. Checking against the new list skips the ones
        // already placed, and also a second entry of the same type.
        const bool sudah = std::any_of(baru.begin(), baru.end(), [&](const auto& b) { return b.type == p.type; });
        if (!sudah) baru.push_back(std::move(p));
    }
    rail->parts = std::move(baru);
    std::erase_if(rail->tools, [](const auto& t) { return t && t->label == "Pilih Boncengan"; });
}

// Searches depth first, starting with the given transform itself, and returns the first exact
// match or null.
Transform* BarangBonceng::CariAnak(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariAnak(akar->getChild(i), nama)) return t;
    return nullptr;
}

void BarangBonceng::Siapkan(MotorModManager* motor) {
    if (!Aktif || !motor) return;
    PastikanDatabase();
    Transform* akar = &motor->transform();
    Transform* titik = CariAnak(akar, "Mount_BoncengAngin");
    // A second spelling of the mount's name is accepted. A motor with neither is left untouched.
    if (!titik) titik = CariAnak(akar, "Mount_BoncengaAngin");
    if (!titik) return;
    // Read before the slot list grows: a pointer into it does not survive the pushes below.
    const ModSlot* angin = motor->SlotDari(T::BoncengAngin);
    const Ref<Transform> kamera = angin ? angin->cameraAngle : Ref<Transform>{};
    const MotorPartType tipeAngin = angin ? angin->partType : T::BoncengAngin;
    GanjelJok* g = nullptr;
    for (const Jenis& j : Tabel()) {
        if (motor->SlotDari(j._tipe)) continue;  // the template's own slot stays its own
        GameObject* mount = GameObject::create("Mount_Barang" + std::string(NamaTipe(j._tipe)));
        // The mount hangs directly under the motor's root without keeping its world placement.
        mount->transform().setParent(akar, false);
        ModSlot slot;
        slot.slotName = j._namaSlot;
        slot.partType = j._tipe;
        slot.mountPoint = &mount->transform();
        // The new slots reuse the camera angle of the BoncengAngin slot, or an empty one if the
        // motor has no such slot.
        slot.cameraAngle = kamera;
        motor->modSlots.push_back(std::move(slot));
        if (!g) g = motor->getComponent<GanjelJok>();
        if (!g) {
            g = motor->gameObject().addComponent<GanjelJok>();
            g->log = GanjelJok::logBawaan;
        }
        g->TambahSlot(j._tipe);
    }
    // g is set only when a slot was added above, so a second call on the same motor ends here and
    // Pasang isn't repeated. When it does run, all new slots are already registered with the
    // component.
    if (!g) return;
    g->Pasang(motor, titik, tipeAngin);
}

void BarangBonceng::SetelahPasangPart(MotorModManager* motor, MotorPartType tipe, bool pemain) {
    if (!Aktif) return;
    // Besides the cargo itself, the rear wheel, rear tyre and seat types are passed on; other
    // parts are ignored.
    const bool lewat = tipe == T::BoncengAngin || TipeBarang(tipe) || tipe == T::VelgBelakang ||
                       tipe == T::BanBelakang || TipeJokBonceng(tipe);
    if (!lewat) return;
    if (GanjelJok* g = kargo(motor)) g->SetelahPasang(tipe, pemain);
}

void BarangBonceng::SetelahMuat(MotorModManager* motor) {
    if (!Aktif) return;
    if (GanjelJok* g = kargo(motor)) g->SetelahMuat();
}

void BarangBonceng::CadangkanUtama(const std::string& motorId, MotorPartType tipe) {
    if (!Aktif || motorId.empty() || !TipeUtama(tipe)) return;
    PreferenceStore& p = PreferenceStore::shared();
    const std::string bk = KUNCI_BACKUP + motorId;
    if (p.hasKey(bk)) return;  // the first preview's choice is the one to restore
    // An empty backup is meaningful: it tells KembalikanUtama that there was no choice to put
    // back.
    p.setString(bk, p.getString(motorId + GanjelJok::AKHIRAN_UTAMA));
}

// Dropping the backup makes the current choice final, as KembalikanUtama then finds nothing to
// restore.
void BarangBonceng::HapusCadanganUtama(const std::string& motorId) {
    if (!Aktif || motorId.empty()) return;
    PreferenceStore::shared().deleteKey(KUNCI_BACKUP + motorId);
}

void BarangBonceng::KembalikanUtama(MotorModManager* motor) {
    if (!Aktif || !motor || motor->motorIDString.empty()) return;
    PreferenceStore& p = PreferenceStore::shared();
    const std::string& id = motor->motorIDString;
    const std::string bk = KUNCI_BACKUP + id;
    if (!p.hasKey(bk)) return;
    const std::string nilai = p.getString(bk);
    // Removed as soon as it is read, so the next CadangkanUtama can record a fresh choice.
    p.deleteKey(bk);
    if (nilai.empty()) {
        p.deleteKey(id + GanjelJok::AKHIRAN_UTAMA);
    } else {
        p.setString(id + GanjelJok::AKHIRAN_UTAMA, nilai);
    }
    ZupSimpanPrefs::Minta();
    // Comes after the stored value is back in place, so that the component chooses with the
    // restored preference.
    if (GanjelJok* g = kargo(motor)) g->PilihUtama();
}

// Makes the next PastikanDatabase read the files again. Databases already registered with the
// manager stay in its list.
void BarangBonceng::Reset() {
    _db = {};
    _dbDimuat = false;
}

}  // namespace zup::game
