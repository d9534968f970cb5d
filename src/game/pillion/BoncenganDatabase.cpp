/*
 * Turns the JSON text of the passenger records into BoncenganData values, keeps one parsed
 * database for the whole process and prints a check of it. Load goes through dariAset and Baca to
 * bacaRecord, which starts from the struct's defaults and replaces only what the text gives in a
 * usable form. The result stays in a static cache until Lupakan drops it. Laporan joins the
 * records with the scene's bikes and their stored passenger ids, and start writes those lines to
 * the log.
 */
#include "game/pillion/BoncenganDatabase.h"

#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganDatabase] ";

// Handed out by reference, so an assignment in Load fills the shared cache directly. The static is
// built on first use, whatever the order of other static objects.
std::shared_ptr<BoncenganDatabase>& cache() {
    static std::shared_ptr<BoncenganDatabase> c;
    return c;
}

// A missing key, a value that gives no float and a NaN or infinity all end in asal, so a bad
// override stays at -1 and the follower keeps its own value.
float angka(const JsonValue& e, const char* kunci, float asal) {
    const JsonValue* v = e.find(kunci);
    const std::optional<float> f = v ? v->asFloat() : std::nullopt;
    return f && std::isfinite(*f) ? *f : asal;
}

// Appends the elements that read as strings and skips the others. A missing key or a non-array
// leaves the list as it was.
void daftar(const JsonValue& e, const char* kunci, std::vector<std::string>& ke) {
    const JsonValue* v = e.find(kunci);
    if (!v || !v->isArray()) return;
    for (size_t i = 0; i < v->size(); ++i)
        if (auto s = v->at(i).asString()) ke.emplace_back(*s);
}

std::optional<BoncenganData> bacaRecord(const JsonValue& e) {
    if (!e.isObject()) return std::nullopt;
    BoncenganData d;
    d.id = e.stringOr("id");
    // The name falls back to the id, so the id has to be read first.
    d.boncenganName = e.stringOr("boncenganName", d.id);
    // The range is checked before narrowing to 32 bits: 3000000000 fits asInt64 but not int32_t,
    // so the price stays at its default of 100000.
    if (const JsonValue* p = e.find("price"))
        if (auto v = p->asInt64(); v && *v >= INT32_MIN && *v <= INT32_MAX) d.price = int32_t(*v);
    if (const JsonValue* p = e.find("isPremium")) d.isPremium = p->asBool().value_or(false);
    d.icon = e.stringOr("icon");
    // Older files name the figure "template".
    d.prefab = e.stringOr("prefab", e.stringOr("template"));
    d.standingStateName = e.stringOr("standingStateName", d.standingStateName);
    d.sittingStateName = e.stringOr("sittingStateName", d.sittingStateName);
    d.walkingStateName = e.stringOr("walkingStateName", d.walkingStateName);
    d.overrideFollowDistance = angka(e, "overrideFollowDistance", d.overrideFollowDistance);
    d.overrideKeepDistance = angka(e, "overrideKeepDistance", d.overrideKeepDistance);
    d.overrideMoveSpeed = angka(e, "overrideMoveSpeed", d.overrideMoveSpeed);
    // The offset is taken whole or not at all: a wrong element count or one unusable number leaves
    // the default of 0.7 on the x axis.
    if (const JsonValue* s = e.find("sideOffset"); s && s->isArray() && s->size() == 3) {
        const auto x = s->at(0).asFloat(), y = s->at(1).asFloat(), z = s->at(2).asFloat();
        if (x && y && z && std::isfinite(*x) && std::isfinite(*y) && std::isfinite(*z)) d.sideOffset = {*x, *y, *z};
    }
    daftar(e, "idleVariantStatesStanding", *d.idleVariantStatesStanding);
    daftar(e, "idleVariantStatesSitting", *d.idleVariantStatesSitting);
    d.idleSwapMinInterval = angka(e, "idleSwapMinInterval", d.idleSwapMinInterval);
    d.idleSwapMaxInterval = angka(e, "idleSwapMaxInterval", d.idleSwapMaxInterval);
    if (const JsonValue* p = e.find("avoidSameVariantConsecutive"))
        d.avoidSameVariantConsecutive = p->asBool().value_or(d.avoidSameVariantConsecutive);
    return d;
}

std::shared_ptr<BoncenganDatabase> dariAset(const std::shared_ptr<TextAsset>& t) {
    if (!t) return nullptr;
    auto db = BoncenganDatabase::Baca(t->text());
    if (db) db->nama = t->path();
    return db;
}

}  // namespace

std::shared_ptr<BoncenganDatabase> BoncenganDatabase::Baca(const std::string& teks) {
    auto doc = JsonValue::parse(teks);
    const JsonValue* semua = doc && doc->isObject() ? doc->find("allBoncengan") : nullptr;
    if (!semua || !semua->isArray()) return nullptr;
    auto db = std::make_shared<BoncenganDatabase>();
    // Unreadable entries are pushed as nullopt rather than dropped, so an index here equals the
    // position in the JSON array.
    for (size_t i = 0; i < semua->size(); ++i) db->allBoncengan.push_back(bacaRecord(semua->at(i)));
    return db;
}

std::shared_ptr<BoncenganDatabase> BoncenganDatabase::Load() {
    auto& c = cache();
    if (c) return c;
    if ((c = dariAset(Resources::load<TextAsset>(PATH)))) {
        Log::info(std::string(kTag) + "dimuat dari " + PATH);
        return c;
    }
    // Other text assets may share the folder. Baca returns null for those without the expected
    // array, so the loop moves on and the first one that parses wins.
    for (const auto& t : Resources::loadAll<TextAsset>(FOLDER))
        if ((c = dariAset(t))) {
            Log::info(std::string(kTag) + "dimuat dari folder " + FOLDER + ": " + c->nama);
            return c;
        }
    // The last resort looks through text assets under the empty path, and a hit there is logged as
    // a warning because the asset lies outside its folder.
    for (const auto& t : Resources::loadAll<TextAsset>(""))
        if ((c = dariAset(t))) {
            Log::warning(std::string(kTag) + "database di luar folder " + FOLDER + ": " + c->nama);
            return c;
        }
    Log::error(std::string(kTag) + "aset database tidak ada — taruh di Resources/" + PATH);
    return nullptr;
}

void BoncenganDatabase::Lupakan() { cache().reset(); }

const BoncenganData* BoncenganDatabase::GetByID(const std::string& id) const {
    if (id.empty()) return nullptr;
    // The returned pointer goes into allBoncengan, so it holds only while the database lives and
    // that vector is not changed.
    for (const auto& d : allBoncengan)
        if (d && d->id == id) return &*d;
    return nullptr;
}

std::vector<std::string> BoncenganDiagnostic::Laporan() {
    std::vector<std::string> out;
    out.push_back(std::string("[BoncenganDiagnostic] scene ") + SceneManager::activeScene().name());
    auto db = BoncenganDatabase::Load();
    std::vector<std::string> dipakai;
    for (MotorModManager* m : findObjectsOfType<MotorModManager>()) {
        const std::string& id = m->motorIDString;
        const bool loader = m->getComponent<BoncenganLoader>() != nullptr;
        const bool mount = BoncenganLoader::FindChildRecursive(&m->transform(), "BoncenganMount") != nullptr;
        const std::string pakai = PreferenceStore::shared().getString(BoncenganKursi::KunciEquip(id));
        out.push_back("[BoncenganDiagnostic] motor " + id + " loader=" + (loader ? "ya" : "tidak") +
                      " BoncenganMount=" + (mount ? "ya" : "tidak") + " EQUIPPED_BONCENGAN_=" + pakai);
        if (!pakai.empty()) dipakai.push_back(pakai);
    }
    // This test comes after the bike loop, so the bikes are still reported when there is no
    // database.
    if (!db) {
        out.push_back("[BoncenganDiagnostic] database tidak ada");
        return out;
    }
    for (const auto& d : db->allBoncengan) {
        if (!d) {
            out.push_back("[BoncenganDiagnostic] entri kosong");
            continue;
        }
        out.push_back("[BoncenganDiagnostic] " + d->id + " \"" + d->boncenganName + "\" prefab=" +
                      (d->prefab.empty() ? "tidak" : "ya"));
    }
    for (const std::string& id : dipakai)
        out.push_back("[BoncenganDiagnostic] terpasang " + id + (db->GetByID(id) ? " ada" : " tidak ada") + " di database");
    return out;
}

void BoncenganDiagnostic::start() {
    if (!runOnStart) return;
    for (const std::string& baris : Laporan()) Log::info(baris);
}

}  // namespace zup::game
