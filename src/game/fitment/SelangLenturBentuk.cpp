/*
 * Turns the JSON description of a hose's layers into typed arrays and checks that a layer can be
 * bent. Reading and checking are separate steps: Baca hands each layer to BacaLapis, which looks
 * at value types and array grouping and reports the first problem in error. Whether the arrays
 * agree in length and the indices are in range is left to Sah, which Baca does not call, so a
 * layer that was read without error can still be unusable. SelangLentur::Bangun asks Sah before it
 * bends a layer.
 */
#include "game/fitment/SelangLenturBentuk.h"

#include "platform/json/JsonValue.h"

namespace zup::game {
namespace {

// A missing key counts as success with an empty list, so optional arrays need no special case
// here; Sah decides later which ones may be empty.
bool angka(const JsonValue& v, std::string_view kunci, std::vector<float>& out, std::string& error) {
    out.clear();
    const JsonValue* a = v.find(kunci);
    if (!a) return true;
    if (!a->isArray()) return error = "'" + std::string(kunci) + "' must be an array", false;
    out.reserve(a->size());
    for (size_t i = 0; i < a->size(); ++i) {
        auto f = a->at(i).asFloat();
        if (!f) return error = "'" + std::string(kunci) + "' holds a value that is not a number", false;
        out.push_back(*f);
    }
    return true;
}

// Groups a flat list into vectors of N numbers: with N = 3, six numbers give two vectors and seven
// are an error.
template <typename T, int N>
bool vektor(const JsonValue& v, std::string_view kunci, std::vector<T>& out, std::string& error) {
    std::vector<float> f;
    if (!angka(v, kunci, f, error)) return false;
    if (f.size() % N) return error = "'" + std::string(kunci) + "' length is not a multiple of " + std::to_string(N), false;
    out.resize(f.size() / N);
    for (size_t i = 0; i < out.size(); ++i) {
        // Components are written through a pointer to x, so T has to hold N floats in a row
        // starting there.
        float* d = &out[i].x;
        for (int k = 0; k < N; ++k) d[k] = f[i * N + static_cast<size_t>(k)];
    }
    return true;
}

bool bulat(const JsonValue& v, std::string_view kunci, std::vector<int>& out, std::string& error) {
    out.clear();
    const JsonValue* a = v.find(kunci);
    if (!a) return true;
    if (!a->isArray()) return error = "'" + std::string(kunci) + "' must be an array", false;
    out.reserve(a->size());
    for (size_t i = 0; i < a->size(); ++i) {
        auto n = a->at(i).asInt64();
        // Values beyond ±2^30 are refused with the same message, which keeps the cast to int below
        // from overflowing.
        if (!n || *n < -(1LL << 30) || *n > (1LL << 30))
            return error = "'" + std::string(kunci) + "' holds a value that is not a whole number", false;
        out.push_back(static_cast<int>(*n));
    }
    return true;
}

template <typename A, typename B>
bool panjangSama(const A& a, const B& b) {
    return a.size() == b.size();
}

}  // namespace

bool SelangLenturBentuk::Lapis::Sah() const {
    if (u.empty() || !panjangSama(koord, u) || !panjangSama(normal, u)) return false;
    if (!tangen.empty() && !panjangSama(tangen, u)) return false;
    if (segitiga.empty() || subAwal.empty() || !panjangSama(subAwal, subJumlah)) return false;
    // Negative values are ruled out before the casts, which would turn them into huge numbers.
    // With 9 indices, a submesh starting at 6 with 3 entries just fits.
    for (size_t k = 0; k < subAwal.size(); ++k)
        if (subAwal[k] < 0 || subJumlah[k] < 0 ||
            static_cast<size_t>(subAwal[k]) + static_cast<size_t>(subJumlah[k]) > segitiga.size())
            return false;
    // Triangles of a partial layer index the whole shared mesh, not the layer's own few vertices,
    // so their limit is the base vertex count.
    const size_t nVertex = Sebagian() ? dasarV.size() : u.size();
    for (uint32_t t : segitiga)
        if (t >= nVertex) return false;
    if (Sebagian()) {
        if (dasarV.empty() || !panjangSama(idx, u) || !panjangSama(dasarN, dasarV) || !panjangSama(uv, dasarV))
            return false;
        if (!dasarTg.empty() && !panjangSama(dasarTg, dasarV)) return false;
        for (int i : idx)
            if (i < 0 || static_cast<size_t>(i) >= dasarV.size()) return false;
        return true;
    }
    return panjangSama(uv, u);
}

bool SelangLenturBentuk::BacaLapis(const JsonValue& v, Lapis& out, std::string& error) {
    if (!v.isObject()) return error = "a layer must be an object", false;
    out.nama = v.stringOr("nama");
    // Read as signed first, so a negative index can be reported before the conversion to unsigned.
    std::vector<int> tri;
    if (!angka(v, "u", out.u, error) || !vektor<Vector3, 3>(v, "koord", out.koord, error) ||
        !vektor<Vector3, 3>(v, "normal", out.normal, error) || !vektor<Vector4, 4>(v, "tangen", out.tangen, error) ||
        !vektor<Vector2, 2>(v, "uv", out.uv, error) || !bulat(v, "segitiga", tri, error) ||
        !bulat(v, "subAwal", out.subAwal, error) || !bulat(v, "subJumlah", out.subJumlah, error) ||
        !bulat(v, "idx", out.idx, error) || !vektor<Vector3, 3>(v, "dasarV", out.dasarV, error) ||
        !vektor<Vector3, 3>(v, "dasarN", out.dasarN, error) || !vektor<Vector4, 4>(v, "dasarTg", out.dasarTg, error))
        return false;
    out.segitiga.clear();
    out.segitiga.reserve(tri.size());
    for (int t : tri) {
        if (t < 0) return error = "'segitiga' holds a negative index", false;
        out.segitiga.push_back(static_cast<uint32_t>(t));
    }
    return true;
}

std::shared_ptr<SelangLenturBentuk> SelangLenturBentuk::Baca(const JsonValue& v, std::string& error) {
    if (!v.isObject()) return error = "the layers must be an object", nullptr;
    auto b = std::make_shared<SelangLenturBentuk>();
    // Both keys are optional. Without "selang" the layer stays empty and Sah rejects it, while one
    // malformed layer discards the whole result.
    if (const JsonValue* s = v.find("selang"); s && !BacaLapis(*s, b->selang, error)) return nullptr;
    if (const JsonValue* s = v.find("sarung")) {
        if (!s->isArray()) return error = "'sarung' must be an array", nullptr;
        b->sarung.resize(s->size());
        for (size_t i = 0; i < s->size(); ++i)
            if (!BacaLapis(s->at(i), b->sarung[i], error)) return nullptr;
    }
    return b;
}

}  // namespace zup::game
