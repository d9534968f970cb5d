/*
 * Parses the pipe route table from JSON text into plain structs and answers linear lookups over
 * it. The table sits in one shared state that Data fills on first use, unless Daftarkan has put
 * something there before. The three Cari lookups go through Data, so each of them can trigger the
 * load. The pointers they return lead into that state and dangle once Daftarkan or Reset replaces
 * it.
 */
#include "game/fitment/KnalpotJalur.h"

#include "game/catalogue/CatalogueServices.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

struct Keadaan {
    std::optional<KnalpotJalur::Isi> isi;
    // Set before the load is tried, so a missing or unreadable table is not loaded and parsed
    // again on each lookup.
    bool dimuat = false;
};

Keadaan& st() {
    static Keadaan k;
    return k;
}

// None for a missing or non-object value, but an object lacking an axis still counts: {"y": 2}
// reads as (0, 2, 0).
std::optional<KnalpotJalur::V3> v3(const JsonValue* v) {
    if (!v || !v->isObject()) return std::nullopt;
    return KnalpotJalur::V3{v->floatOr("x", 0), v->floatOr("y", 0), v->floatOr("z", 0)};
}

const JsonValue* daftar(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    return v && v->isArray() ? v : nullptr;
}

}  // namespace

std::optional<KnalpotJalur::Isi> KnalpotJalur::Baca(const std::string& isi, std::string& error) {
    auto doc = JsonValue::parse(isi);
    if (!doc || !doc->isObject()) return error = "not a JSON object", std::nullopt;
    Isi out;
    if (const JsonValue* d = daftar(*doc, "pipa")) {
        for (size_t i = 0; i < d->size(); ++i) {
            const JsonValue& r = d->at(i);
            if (!r.isObject()) continue;
            Pipa p;
            p.id = r.stringOr("id");
            p.motorAsal = r.stringOr("motorAsal");
            p.skalaAsal = r.floatOr("skalaAsal", 1);
            p.leher = v3(r.find("leher"));
            p.socket = v3(r.find("socket"));
            // An unreadable point becomes (0, 0, 0) instead of being dropped, so the points after
            // it keep their index. The jari and meshKelas lists do the same with 0.
            if (const JsonValue* g = daftar(r, "garis"))
                for (size_t j = 0; j < g->size(); ++j) p.garis.push_back(v3(&g->at(j)).value_or(V3{}));
            if (const JsonValue* g = daftar(r, "jari"))
                for (size_t j = 0; j < g->size(); ++j) p.jari.push_back(g->at(j).asFloat().value_or(0));
            if (const JsonValue* g = daftar(r, "meshKelas"))
                for (size_t j = 0; j < g->size(); ++j) p.meshKelas.push_back(int(g->at(j).asInt64().value_or(0)));
            out.pipa.push_back(std::move(p));
        }
    }
    if (const JsonValue* d = daftar(*doc, "motor")) {
        for (size_t i = 0; i < d->size(); ++i) {
            const JsonValue& r = d->at(i);
            if (!r.isObject()) continue;
            Motor m;
            m.motor = r.stringOr("motor");
            m.pipaBawaan = r.stringOr("pipaBawaan");
            m.lubangM = v3(r.find("lubangM"));
            m.targetM = v3(r.find("targetM"));
            if (const JsonValue* q = r.find("targetRotM"); q && q->isObject())
                m.targetRotM = KnalpotLintas::Rot{q->floatOr("x", 0), q->floatOr("y", 0), q->floatOr("z", 0), q->floatOr("w", 1)};
            // A missing scale reads as 0 here, while skalaAsal and the skala of an atur row fall
            // back to 1.
            m.targetSkalaM = r.floatOr("targetSkalaM", 0);
            m.kananM = v3(r.find("kananM"));
            out.motor.push_back(std::move(m));
        }
    }
    if (const JsonValue* d = daftar(*doc, "atur")) {
        for (size_t i = 0; i < d->size(); ++i) {
            const JsonValue& r = d->at(i);
            if (!r.isObject()) continue;
            // The values fill Atur by position, so reordering its float members would swap them
            // without a compile error.
            out.atur.push_back({r.stringOr("motor"), r.stringOr("pipa"), r.floatOr("angkat", 0), r.floatOr("putar", -1),
                                r.floatOr("geser", -1), r.floatOr("skala", 1)});
        }
    }
    return out;
}

const KnalpotJalur::Isi* KnalpotJalur::Data() {
    Keadaan& k = st();
    if (!k.dimuat) {
        k.dimuat = true;
        if (auto isi = CatalogueServices::MuatTeks("KnalpotJalur")) {
            std::string error;
            k.isi = Baca(*isi, error);
            if (!k.isi) Log::warning("[KnalpotJalur] gagal baca data: " + error);
        }
    }
    return k.isi ? &*k.isi : nullptr;
}

// Passing none also counts as loaded: Data then returns null without reading the built-in table
// until Reset clears the flag.
void KnalpotJalur::Daftarkan(std::optional<Isi> isi) {
    st().isi = std::move(isi);
    st().dimuat = true;
}

// With duplicate ids the first row in file order wins.
const KnalpotJalur::Pipa* KnalpotJalur::CariPipa(const std::string& id) {
    if (const Isi* d = Data())
        for (const Pipa& p : d->pipa)
            if (p.id == id) return &p;
    return nullptr;
}

const KnalpotJalur::Motor* KnalpotJalur::CariMotor(const std::string& motor) {
    if (const Isi* d = Data())
        for (const Motor& m : d->motor)
            if (m.motor == motor) return &m;
    return nullptr;
}

const KnalpotJalur::Atur* KnalpotJalur::CariAtur(const std::string& motor, const std::string& pipa) {
    if (const Isi* d = Data())
        for (const Atur& a : d->atur)
            if (a.motor == motor && a.pipa == pipa) return &a;
    return nullptr;
}

Vector3 KnalpotJalur::V(const std::optional<V3>& v) { return v ? Vector3{v->x, v->y, v->z} : Vector3{}; }

void KnalpotJalur::Reset() { st() = Keadaan{}; }

}  // namespace zup::game
