/*
 * Reads typed values from a JSON object into fields that already hold their defaults. A reader
 * fetches its key through ambil, which also notes the key as read, and a value that fails its
 * check is logged through tolak without being stored. Object names are searched from the topmost
 * ancestor of the component's object. selesai compares the JSON keys with the noted ones, so it
 * has to run after the last reader.
 */
#include "game/cars/SetelanMobil.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/catalogue/SetelanKomponen.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

std::string angkaTeks(float f) {
    // to_string writes six decimals: 0.5 gives "0.500000" and is cut to "0.5". For 10 the
    // stripping stops at the point, which goes next, so the zero of "10" itself survives.
    std::string s = std::to_string(f);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string rentang(float min, float max) { return "from " + angkaTeks(min) + " to " + angkaTeks(max); }

}  // namespace

// The settings and the object are held by reference, so both must outlive this reader.
SetelanMobil::SetelanMobil(const JsonValue& setelan, GameObject& go, std::string tag)
    : setelan_(setelan), go_(go), tag_(std::move(tag)) {}

const JsonValue* SetelanMobil::ambil(const char* kunci) {
    // Noted before the lookup, so an absent key is listed too; repeats do no harm because the list
    // is only searched.
    dibaca_.emplace_back(kunci);
    return setelan_.isObject() ? setelan_.find(kunci) : nullptr;
}

void SetelanMobil::tolak(const char* kunci, const std::string& apa) {
    Log::warning("[" + tag_ + "] " + go_.name() + ": '" + kunci + "' " + apa + "; the default is kept.");
}

void SetelanMobil::angka(const char* kunci, float& out, float min, float max) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    const auto f = v->asFloat();
    // The finite check is needed beside the range: NaN compares false with both limits and would
    // otherwise pass.
    if (!f || !std::isfinite(*f) || *f < min || *f > max) return tolak(kunci, "must be a number " + rentang(min, max));
    out = *f;
}

void SetelanMobil::bulat(const char* kunci, int& out, int min, int max) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    // The range is checked in 64 bits before narrowing, so 4294967297 is refused instead of
    // wrapping to 1.
    const auto i = v->asInt64();
    if (!i || *i < min || *i > max)
        return tolak(kunci, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(*i);
}

void SetelanMobil::saklar(const char* kunci, bool& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    const auto b = v->asBool();
    if (!b) return tolak(kunci, "must be true or false");
    out = *b;
}

void SetelanMobil::teks(const char* kunci, std::string& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    const auto s = v->asString();
    if (!s) return tolak(kunci, "must be text");
    out = std::string(*s);
}

void SetelanMobil::vektor(const char* kunci, Vector3& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    float f[3];
    if (!SetelanKomponen::bacaAngka(*v, 3, f)) return tolak(kunci, "must be three numbers");
    out = {f[0], f[1], f[2]};
}

void SetelanMobil::vektor2(const char* kunci, Vector2& out, float min, float max) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    float f[2];
    // Testing the smaller number against min and the larger against max covers both: for 0 to 1,
    // the pair 0.2 and 1.5 fails on 1.5.
    if (!SetelanKomponen::bacaAngka(*v, 2, f) || std::min(f[0], f[1]) < min || std::max(f[0], f[1]) > max)
        return tolak(kunci, "must be two numbers " + rentang(min, max));
    out = {f[0], f[1]};
}

void SetelanMobil::warna(const char* kunci, Color& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    // Alpha starts at 1 because a three-number colour fills only the first three places; that 1
    // also passes the range check below.
    float c[4] = {0, 0, 0, 1};
    const bool ok = SetelanKomponen::bacaAngka(*v, 4, c) || SetelanKomponen::bacaAngka(*v, 3, c);
    if (!ok || *std::min_element(c, c + 4) < 0 || *std::max_element(c, c + 4) > 1)
        return tolak(kunci, "must be three or four numbers from 0 to 1");
    out = Color{c[0], c[1], c[2], c[3]};
}

void SetelanMobil::daftarAngka(const char* kunci, std::vector<float>& out, float min, float max, bool bolehKosong) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    const std::string apa = std::string("must be a ") + (bolehKosong ? "" : "non-empty ") + "list of numbers " +
                            rentang(min, max);
    if (!v->isArray() || (!bolehKosong && v->size() == 0)) return tolak(kunci, apa);
    // Collected aside so that one bad entry refuses the whole list and out keeps its old contents.
    std::vector<float> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        const auto f = v->at(i).asFloat();
        if (!f || !std::isfinite(*f) || *f < min || *f > max) return tolak(kunci, apa);
        hasil.push_back(*f);
    }
    out = std::move(hasil);
}

const JsonValue* SetelanMobil::bagian(const char* kunci) {
    const JsonValue* v = ambil(kunci);
    // Only the key itself counts as read here. The keys inside the object are unknown to this
    // reader, so the nested reader needs its own selesai call to report strays.
    if (v && !v->isObject()) return tolak(kunci, "must be an object"), nullptr;
    return v;
}

// Climbs until there is no parent, so the object must already hang under the car when links are
// read; otherwise only its own branch is searched.
GameObject& SetelanMobil::akar() const {
    Transform* t = &go_.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

GameObject* SetelanMobil::cari(const std::string& nama) const {
    if (nama.empty()) return nullptr;
    GameObject& a = akar();
    // The root is compared first and wins over a part below it with the same name.
    if (a.name() == nama) return &a;
    Transform* t = a.transform().findDeep(nama);
    return t ? &t->gameObject() : nullptr;
}

GameObject* SetelanMobil::objek(const char* kunci) {
    const JsonValue* v = ambil(kunci);
    if (!v) return nullptr;
    const auto s = v->asString();
    if (!s) return tolak(kunci, "must name an object of the car"), nullptr;
    GameObject* o = cari(std::string(*s));
    if (!o) tolak(kunci, "names no object '" + std::string(*s) + "' of the car");
    return o;
}

Transform* SetelanMobil::transform(const char* kunci) {
    GameObject* o = objek(kunci);
    return o ? &o->transform() : nullptr;
}

// A missing or unknown name leaves the reference already in out, rather than clearing it.
void SetelanMobil::objek(const char* kunci, Ref<GameObject>& out) {
    if (GameObject* o = objek(kunci)) out = o;
}

void SetelanMobil::transform(const char* kunci, Ref<Transform>& out) {
    if (Transform* t = transform(kunci)) out = t;
}

void SetelanMobil::daftarObjek(const char* kunci, std::vector<Ref<GameObject>>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return;
    if (!v->isArray()) return tolak(kunci, "must be a list of object names");
    std::vector<Ref<GameObject>> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        const auto s = v->at(i).asString();
        GameObject* o = s ? cari(std::string(*s)) : nullptr;
        // One wrong name leaves the rest of the list working.
        if (!o) tolak(kunci, s ? "names no object '" + std::string(*s) + "' of the car" : "holds a value that is not a name");
        else hasil.emplace_back(o);
    }
    // Replaces out even when no name was found, so two unknown names give an empty list, while a
    // value that is not a list leaves out alone.
    out = std::move(hasil);
}

void SetelanMobil::daftarTransform(const char* kunci, std::vector<Ref<Transform>>& out) {
    // Looked up directly because daftarObjek does the noting and logging. The value is needed here
    // to tell an absent or wrongly typed key, which keeps out, from a list without usable names,
    // which empties it.
    const JsonValue* v = setelan_.isObject() ? setelan_.find(kunci) : nullptr;
    std::vector<Ref<GameObject>> o;
    daftarObjek(kunci, o);
    if (!v || !v->isArray()) return;
    out.clear();
    for (auto& x : o)
        if (GameObject* g = x.get()) out.emplace_back(&g->transform());
}

// If the JSON holds "spring" and "mas" while the readers asked for "spring" and "mass", only "mas"
// is logged. Settings that are not an object have no keys to compare.
void SetelanMobil::selesai() {
    if (!setelan_.isObject()) return;
    for (size_t i = 0; i < setelan_.size(); ++i) {
        const std::string k(setelan_.keyAt(i));
        if (std::find(dibaca_.begin(), dibaca_.end(), k) == dibaca_.end())
            Log::warning("[" + tag_ + "] " + go_.name() + ": unknown setting '" + k + "' is ignored.");
    }
}

}  // namespace zup::game
