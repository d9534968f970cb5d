/*
 * Turns the fit table's JSON text into rows and puts the best matching row's pose on a part's
 * object. Terapkan asks Instance for the shared table, which reads the resource on first use, and
 * Cari then tries up to four keys. CariPersis answers them from a map of pointers into daftar,
 * built on the first lookup. Code that changes daftar afterwards has to call TandaiBerubah, or the
 * map keeps old keys and pointers to moved rows.
 */
#include "game/fitment/PasPartData.h"

#include "game/catalogue/CatalogueServices.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"

namespace zup::game {
namespace {

// dimuat is kept apart from inst so that a failed load counts as done: a null inst with dimuat
// true means no table and no further try.
struct Tabel {
    std::shared_ptr<PasPartData> inst;
    bool dimuat = false;
};

Tabel& tabel() {
    static Tabel t;
    return t;
}

// An absent key or component keeps what out already holds, so a row with skala {"x": 2} ends as
// (2, 1, 1).
bool bacaVektor(const JsonValue& o, const char* key, Vector3& out, std::string& error) {
    const JsonValue* v = o.find(key);
    if (!v) return true;
    if (!v->isObject()) return error = std::string("'") + key + "' must be an object", false;
    float* k[] = {&out.x, &out.y, &out.z};
    const char* n[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const JsonValue* c = v->find(n[i]);
        if (!c) continue;
        auto f = c->asFloat();
        if (!f) return error = std::string("'") + key + "." + n[i] + "' must be a number", false;
        *k[i] = *f;
    }
    return true;
}

}  // namespace

// One bad row rejects the whole table, while a text without 'daftar' gives a valid table with no
// rows.
std::shared_ptr<PasPartData> PasPartData::Baca(std::string_view isi, std::string& error) {
    auto doc = JsonValue::parse(isi);
    if (!doc || !doc->isObject()) return error = "not a JSON object", nullptr;
    auto t = std::make_shared<PasPartData>();
    if (const JsonValue* a = doc->find("aktif")) t->aktif = a->asBool().value_or(true);
    const JsonValue* d = doc->find("daftar");
    if (!d) return t;
    if (!d->isArray()) return error = "'daftar' must be a list", nullptr;
    for (size_t i = 0; i < d->size(); ++i) {
        const JsonValue& r = d->at(i);
        if (!r.isObject()) return error = "row " + std::to_string(i) + " is not an object", nullptr;
        Isi row;
        row.motorID = r.stringOr("motorID");
        // A row without a slot keeps the default ExhaustPipe; a slot that is present but unknown
        // is an error.
        if (const JsonValue* s = r.find("slot")) {
            auto nama = s->asString();
            auto tipe = nama ? TipeDariNama(*nama) : std::nullopt;
            if (!tipe) return error = "row " + std::to_string(i) + " names no slot type", nullptr;
            row.slot = *tipe;
        }
        row.partID = r.stringOr("partID");
        if (!bacaVektor(r, "geser", row.geser, error) || !bacaVektor(r, "putar", row.putar, error) ||
            !bacaVektor(r, "skala", row.skala, error))
            return error = "row " + std::to_string(i) + ": " + error, nullptr;
        t->daftar.push_back(std::move(row));
    }
    return t;
}

PasPartData* PasPartData::Instance() {
    Tabel& t = tabel();
    if (!t.dimuat) {
        t.dimuat = true;
        if (auto isi = CatalogueServices::MuatTeks(NAMA_RESOURCES)) {
            std::string error;
            t.inst = Baca(*isi, error);
            if (!t.inst) Log::warning("[PasPartData] " + std::string(NAMA_RESOURCES) + " is not readable: " + error);
        }
    }
    return t.inst.get();
}

// dimuat is set even for null, so Instance won't load the resource over it. The map is dropped
// because the rows may have changed since an earlier lookup.
void PasPartData::Daftarkan(std::shared_ptr<PasPartData> baru) {
    Tabel& t = tabel();
    t.inst = std::move(baru);
    t.dimuat = true;
    if (t.inst) t.inst->TandaiBerubah();
}

std::string PasPartData::Kunci(std::string_view motorId, MotorPartType slot, std::string_view partId) {
    return std::string(motorId) + "|" + std::string(NamaTipe(slot)) + "|" + std::string(partId);
}

const PasPartData::Isi* PasPartData::CariPersis(std::string_view motorId, MotorPartType slot,
                                                std::string_view partId) const {
    if (motorId.empty()) return nullptr;
    if (!peta_) {
        peta_.emplace();
        // A later row with the same key replaces an earlier one.
        for (const Isi& r : daftar)
            if (!r.motorID.empty()) (*peta_)[Kunci(r.motorID, r.slot, r.partID)] = &r;
    }
    auto it = peta_->find(Kunci(motorId, slot, partId));
    return it == peta_->end() ? nullptr : it->second;
}

// A bike's any-part row beats a wildcard row for the exact part: with rows (BEAT, any) and (*,
// p1), asking for BEAT and p1 returns the first. An empty partId skips the two part steps, which
// would repeat the any-part lookups.
const PasPartData::Isi* PasPartData::Cari(std::string_view motorId, MotorPartType slot, std::string_view partId) const {
    const Isi* r = nullptr;
    if (!partId.empty()) r = CariPersis(motorId, slot, partId);
    if (!r) r = CariPersis(motorId, slot, "");
    if (!r && !partId.empty()) r = CariPersis(SEMUA_MOTOR, slot, partId);
    if (!r) r = CariPersis(SEMUA_MOTOR, slot, "");
    return r;
}

bool PasPartData::Terapkan(Transform* objek, std::string_view motorId, MotorPartType slot, std::string_view partId) {
    if (!objek) return false;
    const PasPartData* t = Instance();
    if (!t || !t->aktif) return false;
    const Isi* r = t->Cari(motorId, slot, partId);
    if (!r) return false;
    objek->setLocalPosition(r->geser);
    objek->setLocalRotation(Quaternion::euler(r->putar.x, r->putar.y, r->putar.z));
    objek->setLocalScale(r->skala);
    return true;
}

}  // namespace zup::game
