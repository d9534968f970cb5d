/*
 * Reads a component's settings from a JSON object into typed variables, one key per call. A
 * missing key succeeds and leaves the caller's default alone; a wrong value leaves it alone too,
 * but writes a message to error_ and returns false. The readers go through ambil, which notes the
 * key, and selesai afterwards rejects keys that were not asked for. Object paths are resolved from
 * the component's own node.
 */
#include "game/catalogue/SetelanKomponen.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

SetelanKomponen::SetelanKomponen(const JsonValue& setelan, GameObject& asal, std::string& error)
    : setelan_(setelan), asal_(asal), error_(error) {}

const JsonValue* SetelanKomponen::ambil(const char* kunci) {
    // Noted even when the key is missing, so optional settings need no special handling in
    // selesai.
    dibaca_.insert(kunci);
    return setelan_.find(kunci);
}

bool SetelanKomponen::salah(const char* kunci, const std::string& apa) {
    // Replaces any earlier message, so a caller that wants the first problem stops at the first
    // false.
    error_ = std::string("'") + kunci + "' " + apa;
    return false;
}

// For values the caller interprets itself: nothing is checked, null means the key is missing, and
// the key counts as read.
const JsonValue* SetelanKomponen::nilai(const char* kunci) { return ambil(kunci); }

bool SetelanKomponen::angka(const char* kunci, float& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    const auto f = v->asFloat();
    if (!f || !std::isfinite(*f)) return salah(kunci, "must be a number");
    out = *f;
    return true;
}

bool SetelanKomponen::bulat(const char* kunci, int& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    const auto i = v->asInt64();
    // Checked in 64 bits before the cast, since 2147483648 would not fit an int. The range is
    // symmetric, so -2147483648 is refused as well.
    if (!i || *i < -2147483647LL || *i > 2147483647LL) return salah(kunci, "must be a whole number");
    out = static_cast<int>(*i);
    return true;
}

bool SetelanKomponen::saklar(const char* kunci, bool& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    const auto b = v->asBool();
    if (!b) return salah(kunci, "must be true or false");
    out = *b;
    return true;
}

bool SetelanKomponen::teks(const char* kunci, std::string& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    const auto s = v->asString();
    if (!s) return salah(kunci, "must be text");
    out = std::string(*s);
    return true;
}

bool SetelanKomponen::daftarTeks(const char* kunci, std::vector<std::string>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    if (!v->isArray()) return salah(kunci, "must be a list of texts");
    // Collected apart and moved at the end, so a bad third entry cannot leave two new texts in
    // out. An empty list is valid and empties out.
    std::vector<std::string> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        const auto s = v->at(i).asString();
        if (!s) return salah(kunci, "must be a list of texts");
        hasil.emplace_back(*s);
    }
    out = std::move(hasil);
    return true;
}

bool SetelanKomponen::bacaAngka(const JsonValue& v, size_t n, float* out) {
    // The length must match exactly. Numbers are written as they are read, so out can be half
    // filled on false; pass a scratch array, not the final target.
    if (!v.isArray() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const auto f = v.at(i).asFloat();
        if (!f || !std::isfinite(*f)) return false;
        out[i] = *f;
    }
    return true;
}

bool SetelanKomponen::warna(const char* kunci, Color& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    float c[4] = {0, 0, 0, 1};
    // The length check comes before any write, so a three-number list reaches the second try with
    // alpha still 1: [1, 0.5, 0] gives {1, 0.5, 0, 1}.
    if (!bacaAngka(*v, 4, c) && !bacaAngka(*v, 3, c)) return salah(kunci, "must be three or four numbers");
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

bool SetelanKomponen::vektor(const char* kunci, Vector3& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    float f[3];
    if (!bacaAngka(*v, 3, f)) return salah(kunci, "must be three numbers");
    out = Vector3{f[0], f[1], f[2]};
    return true;
}

bool SetelanKomponen::rotasi(const char* kunci, Quaternion& out) {
    Vector3 e;
    // vektor also returns true for a missing key, so presence is asked separately; without that,
    // the caller's default would be overwritten from an e that was never read.
    const bool ada = setelan_.find(kunci) != nullptr;
    if (!vektor(kunci, e)) return false;
    if (ada) out = Quaternion::euler(e.x, e.y, e.z);
    return true;
}

bool SetelanKomponen::daftarVektor(const char* kunci, std::vector<Vector3>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    if (!v->isArray()) return salah(kunci, "must be a list of three numbers each");
    std::vector<Vector3> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        float f[3];
        if (!bacaAngka(v->at(i), 3, f)) return salah(kunci, "must be a list of three numbers each");
        hasil.push_back(Vector3{f[0], f[1], f[2]});
    }
    out = std::move(hasil);
    return true;
}

bool SetelanKomponen::daftarRotasi(const char* kunci, std::vector<Quaternion>& out) {
    std::vector<Vector3> e;
    const bool ada = setelan_.find(kunci) != nullptr;
    if (!daftarVektor(kunci, e)) return false;
    // A missing key leaves out as it is, while an empty list that is present goes on and clears
    // it.
    if (!ada) return true;
    out.clear();
    for (const Vector3& x : e) out.push_back(Quaternion::euler(x.x, x.y, x.z));
    return true;
}

bool SetelanKomponen::matriks(const char* kunci, Matrix4x4& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    if (!v->isObject()) return salah(kunci, "must be an object of position, euler and scale");
    float p[3] = {0, 0, 0}, e[3] = {0, 0, 0}, s[3] = {1, 1, 1};
    // Pairs each name with the array it fills. A part left out keeps its start value, so position
    // [0, 1, 0] alone moves by 1 along y with no turn and scale 1.
    for (const auto& [nama, tujuan] : {std::pair{"position", p}, {"euler", e}, {"scale", s}}) {
        const JsonValue* x = v->find(nama);
        if (x && !bacaAngka(*x, 3, tujuan)) return salah(kunci, std::string("needs three numbers for ") + nama);
    }
    out = Matrix4x4::trs(Vector3{p[0], p[1], p[2]}, Quaternion::euler(e[0], e[1], e[2]), Vector3{s[0], s[1], s[2]});
    return true;
}

GameObject* SetelanKomponen::cariObjek(const JsonValue& v, const char* kunci) {
    const auto jalur = v.asString();
    if (!jalur) {
        salah(kunci, "must name objects by path");
        return nullptr;
    }
    if (*jalur == ".") return &asal_;
    // Names below the component's node; ".." steps up to a parent (a sibling's piece).
    Transform* t = &asal_.transform();
    std::string_view sisa = *jalur;
    // Each leading "../" climbs one parent: "../Roda" looks for Roda from the parent, and "../.."
    // climbs once here and once in the next step. Climbing past the top makes t null and ends in
    // the error below.
    while (t && sisa.substr(0, 3) == "../") {
        t = t->parent();
        sisa.remove_prefix(3);
    }
    if (t && sisa == "..") {
        t = t->parent();
        sisa = {};
    }
    // With nothing left of the path, the node reached so far is the answer, so "../" gives the
    // parent and an empty path the component's own node.
    if (t && !sisa.empty()) t = t->find(std::string(sisa));
    if (!t) salah(kunci, "names no object at '" + std::string(*jalur) + "'");
    return t ? &t->gameObject() : nullptr;
}

MeshRenderer* SetelanKomponen::cariRenderer(const JsonValue& v, const char* kunci) {
    GameObject* o = cariObjek(v, kunci);
    // cariObjek has already written the reason, so no second message replaces it.
    if (!o) return nullptr;
    MeshRenderer* r = o->getComponent<MeshRenderer>();
    if (!r) salah(kunci, "names '" + o->name() + "', which has no mesh");
    return r;
}

bool SetelanKomponen::renderer(const char* kunci, Ref<MeshRenderer>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    MeshRenderer* r = cariRenderer(*v, kunci);
    if (!r) return false;
    out = r;
    return true;
}

bool SetelanKomponen::daftarRenderer(const char* kunci, std::vector<Ref<MeshRenderer>>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    if (!v->isArray()) return salah(kunci, "must be a list of paths");
    // One bad path fails the whole list. Order and repeats are kept, so index i matches entry i in
    // the JSON.
    std::vector<Ref<MeshRenderer>> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        MeshRenderer* r = cariRenderer(v->at(i), kunci);
        if (!r) return false;
        hasil.emplace_back(r);
    }
    out = std::move(hasil);
    return true;
}

bool SetelanKomponen::objek(const char* kunci, Ref<GameObject>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    GameObject* o = cariObjek(*v, kunci);
    if (!o) return false;
    out = o;
    return true;
}

bool SetelanKomponen::daftarObjek(const char* kunci, std::vector<Ref<GameObject>>& out) {
    const JsonValue* v = ambil(kunci);
    if (!v) return true;
    if (!v->isArray()) return salah(kunci, "must be a list of paths");
    // Gathered apart for the same reason as the other lists: out changes only when every path
    // resolves.
    std::vector<Ref<GameObject>> hasil;
    for (size_t i = 0; i < v->size(); ++i) {
        GameObject* o = cariObjek(v->at(i), kunci);
        if (!o) return false;
        hasil.emplace_back(o);
    }
    out = std::move(hasil);
    return true;
}

bool SetelanKomponen::selesai() {
    // Stops at the first unknown key. Run it last and only after the reads succeeded: earlier it
    // would reject keys still to be read, and after a failed read it could replace that message.
    for (size_t i = 0; i < setelan_.size(); ++i) {
        const std::string k(setelan_.keyAt(i));
        if (!dibaca_.count(k)) {
            error_ = "unknown setting '" + k + "'";
            return false;
        }
    }
    return true;
}

}  // namespace zup::game
