/*
 * Reads the mounting fit table from JSON, keeps one current table for the whole program and finds
 * a bike's row in it. The table is loaded on the first request unless one was registered before,
 * and an index by bike id is built on the first search. Row pointers handed out refer into the
 * current table, so they end when it is replaced or reset.
 */
#include "game/chassis/MountingPasData.h"

#include "game/catalogue/CatalogueServices.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

struct Tabel {
    bool dimuat = false;
    std::optional<MountingPasData> data;
};
Tabel& tabel() {
    static Tabel t;
    return t;
}

// Anything but an array of exactly three gives zero; a single element that is not a number becomes
// 0 while the others are kept.
Vector3 vektor(const JsonValue* v) {
    if (!v || !v->isArray() || v->size() != 3) return {};
    return {v->at(0).asFloat().value_or(0), v->at(1).asFloat().value_or(0), v->at(2).asFloat().value_or(0)};
}

std::string teks(const JsonValue& o, const char* k) {
    const JsonValue* v = o.find(k);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : std::string();
}

}  // namespace

// Clears the output first, so a caller that ignores the result reads zero and not an old value.
// With duplicate part ids the first entry wins.
bool MountingPasData::Motor::CariUjung(const std::string& partId, Vector3& ujung) const {
    ujung = Vector3::zero();
    if (partId.empty()) return false;
    for (const Plat& p : plat) {
        if (p.partID != partId) continue;
        ujung = p.ujung;
        return true;
    }
    return false;
}

std::optional<MountingPasData> MountingPasData::Baca(const std::string& json) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) return std::nullopt;
    MountingPasData out;
    if (const JsonValue* a = doc->find("aktif")) out.aktif = a->asBool().value_or(true);
    if (const JsonValue* d = doc->find("daftar"); d && d->isArray()) {
        for (size_t i = 0; i < d->size(); ++i) {
            const JsonValue& r = d->at(i);
            if (!r.isObject()) {
                // An empty row keeps later rows at their JSON index; bangunLookup skips it. Plate
                // entries that are not objects are dropped instead.
                out.daftar.emplace_back();
                continue;
            }
            Motor m;
            m.motorID = teks(r, "motorID");
            m.platAcuan = teks(r, "platAcuan");
            m.titikMesin = vektor(r.find("titikMesin"));
            if (const JsonValue* p = r.find("plat"); p && p->isArray()) {
                for (size_t j = 0; j < p->size(); ++j) {
                    const JsonValue& e = p->at(j);
                    if (!e.isObject()) continue;
                    Plat plat;
                    plat.partID = teks(e, "partID");
                    plat.ujung = vektor(e.find("ujung"));
                    if (const JsonValue* c = e.find("mundurCm")) plat.mundurCm = c->asFloat().value_or(0);
                    m.plat.push_back(std::move(plat));
                }
            }
            out.daftar.emplace_back(std::move(m));
        }
    }
    return out;
}

MountingPasData* MountingPasData::Instance() {
    Tabel& t = tabel();
    if (!t.dimuat) {
        // Set before the load, so a missing or unreadable resource is tried once and not on every
        // search.
        t.dimuat = true;
        if (auto isi = CatalogueServices::MuatTeks(NAMA_RESOURCES)) {
            t.data = Baca(*isi);
            if (!t.data) Log::warning(std::string("[HEIGHT] ") + NAMA_RESOURCES + " tidak terbaca");
        }
    }
    return t.data ? &*t.data : nullptr;
}

void MountingPasData::Daftarkan(std::optional<MountingPasData> table) {
    Tabel& t = tabel();
    t.dimuat = true;
    t.data = std::move(table);
    // A table copied after a search brings along an index that points into its source's rows, so
    // the index must be rebuilt.
    if (t.data) t.data->lookupSiap_ = false;
}

void MountingPasData::reset() { tabel() = Tabel{}; }

// Stores pointers to the elements of daftar, valid only while that vector is not resized. With
// duplicate bike ids the last row wins.
void MountingPasData::bangunLookup() const {
    lookup_.clear();
    for (const auto& r : daftar)
        if (r && !r->motorID.empty()) lookup_[r->motorID] = &*r;
    lookupSiap_ = true;
}

const MountingPasData::Motor* MountingPasData::Cari(const std::string& motorId) {
    if (motorId.empty()) return nullptr;
    const MountingPasData* t = Instance();
    if (!t || !t->aktif) return nullptr;
    if (!t->lookupSiap_) t->bangunLookup();
    auto it = t->lookup_.find(motorId);
    return it == t->lookup_.end() ? nullptr : it->second;
}

// The prefix depends on the current table: a bike without a row, or any bike while the table is
// switched off, uses the KUNCI_LAMA key, so the two ratios are stored apart.
std::string MountingPasData::KunciSlider(const std::string& motorId) {
    return std::string(PunyaMotor(motorId) ? KUNCI_HALUS : KUNCI_LAMA) + motorId;
}

}  // namespace zup::game
