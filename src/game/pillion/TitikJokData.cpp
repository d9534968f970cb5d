/*
 * Supplies point lists that describe a seat mesh, either spread over its surface or taken from its
 * outermost vertices. Ambil and AmbilTepi both go through one lookup that tries the cache, then a
 * stored JSON resource, then a computation on the mesh. Saring and HitungTepi do the computing,
 * while Tulis and Baca write and read the stored form. The caches are plain static maps without a
 * lock, so calls must not overlap between threads.
 */
#include "game/pillion/TitikJokData.h"

#include <cfenv>
#include <cmath>
#include <map>

#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Mesh.h"

namespace zup::game {
namespace {

using Cache = std::map<std::string, TitikJokData::Titik>;
// The two kinds of list have separate caches because one mesh gives the same key for both.
Cache& cacheJok() {
    static Cache c;
    return c;
}
Cache& cacheTepi() {
    static Cache c;
    return c;
}

std::string bulat(float v) {
    // Halves go to the even neighbour.
    const float r = std::nearbyint(v);
    // NaN, infinity and values beyond two billion become "0", which also keeps the cast below
    // within range. Otherwise 412.5 gives "412" and 413.5 gives "414".
    if (!std::isfinite(r) || std::fabs(r) > 2e9f) return "0";
    return std::to_string(static_cast<long long>(r));
}

TitikJokData::Titik ambil(const Mesh* mesh, Cache& cache, const char* folder,
                          std::optional<std::vector<Vector3>> (*hitung)(const Mesh&)) {
    if (!mesh) return nullptr;
    const std::string kunci = TitikJokData::KunciMesh(mesh);
    if (auto it = cache.find(kunci); it != cache.end()) return it->second;
    TitikJokData::Titik hasil;
    // A stored list wins over computing. One that is missing, malformed or empty falls through to
    // the mesh itself.
    if (auto teks = Resources::load<TextAsset>(std::string(folder) + "/" + kunci))
        if (auto d = TitikJokData::Baca(teks->text()); d && !d->titik.empty())
            hasil = std::make_shared<const std::vector<Vector3>>(std::move(d->titik));
    if (!hasil && mesh->isReadable())
        if (auto t = hitung(*mesh)) hasil = std::make_shared<const std::vector<Vector3>>(std::move(*t));
    // A null result is cached too, so a mesh without points is not loaded and computed again until
    // Lupakan.
    cache[kunci] = hasil;
    return hasil;
}

}  // namespace

bool TitikJokData::TipeJok(MotorPartType tipe) {
    const std::string_view n = NamaTipe(tipe);
    return n.size() >= 3 && std::tolower(n[0]) == 'j' && std::tolower(n[1]) == 'o' && std::tolower(n[2]) == 'k';
}

std::string TitikJokData::KunciMesh(const Mesh* mesh) {
    if (!mesh) return {};
    std::string nama = mesh->name();
    for (char& c : nama) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The ranges are spelled out so the key does not depend on the locale; a multi-byte
        // character gives one "_" per byte. A mesh "Jok A.1" with 240 vertices and size 0.3 x 0.12
        // x 0.65 becomes "Jok_A_1_240_300_120_650", and stored lists must carry exactly that name.
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))) c = '_';
    }
    const Vector3 s = mesh->bounds().size();
    return nama + "_" + std::to_string(mesh->vertexCount()) + "_" + bulat(s.x * 1000.0f) + "_" + bulat(s.y * 1000.0f) +
           "_" + bulat(s.z * 1000.0f);
}

TitikJokData::Titik TitikJokData::Ambil(const Mesh* mesh) { return ambil(mesh, cacheJok(), FOLDER, &Saring); }

TitikJokData::Titik TitikJokData::AmbilTepi(const Mesh* mesh) {
    return ambil(mesh, cacheTepi(), FOLDER_TEPI, &HitungTepi);
}

// Shares out about MAKS_TITIK points by triangle area, so a large flat panel gets as dense a cover
// as a finely divided edge. A mesh without triangles, or with no area at all, returns its vertices
// as they are, however many there are.
std::optional<std::vector<Vector3>> TitikJokData::Saring(const Mesh& mesh) {
    if (!mesh.isReadable()) return std::nullopt;
    const std::vector<Vector3>& v = mesh.vertices();
    if (v.empty()) return std::nullopt;
    const std::vector<uint32_t> idx = mesh.triangles();
    if (idx.size() < 3) return v;
    const size_t tri = idx.size() / 3;
    std::vector<float> luas(tri, 0);
    double total = 0;
    for (size_t i = 0; i < tri; ++i) {
        const uint32_t a = idx[i * 3], b = idx[i * 3 + 1], c = idx[i * 3 + 2];
        // A triangle with an index out of range keeps area 0 here and is skipped again in the
        // second pass.
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        luas[i] = 0.5f * Vector3::cross(v[b] - v[a], v[c] - v[a]).magnitude();
        total += luas[i];
    }
    // Written as a negation so that a NaN total also takes this way out.
    if (!(total > 0)) return v;
    std::vector<Vector3> out;
    for (size_t i = 0; i < tri; ++i) {
        const uint32_t ia = idx[i * 3], ib = idx[i * 3 + 1], ic = idx[i * 3 + 2];
        if (ia >= v.size() || ib >= v.size() || ic >= v.size()) continue;
        const Vector3 A = v[ia], B = v[ib], C = v[ic];
        // A grid with n steps per side holds (n + 1)(n + 2) / 2 points, and n is chosen to come
        // near the triangle's share. With 1% of the area: 2 * 1200 * 0.01 = 24, the root is 4.9,
        // rounded up 5, so n = 4 and 15 points result. Tiny or flat triangles get n below 1 and
        // give only their centre.
        const int n = int(std::ceil(std::sqrt(2.0 * MAKS_TITIK * luas[i] / total))) - 1;
        if (n < 1) {
            out.push_back((A + B + C) / 3.0f);
            continue;
        }
        const Vector3 ab = B - A, ac = C - A;
        // j + k never exceeds n, which keeps the points inside the triangle, edges and corners
        // included. Neighbouring triangles therefore repeat the points on a shared edge.
        for (int j = 0; j <= n; ++j)
            for (int k = 0; k <= n - j; ++k) out.push_back(A + ab * (float(j) / float(n)) + ac * (float(k) / float(n)));
    }
    if (out.size() > 1500) {
        // The step is rounded up, so thinning ends at or below 1200: 1501 points give step 2 and
        // leave 751. Counts up to 1500 are not thinned.
        const size_t langkah = (out.size() + MAKS_TITIK - 1) / MAKS_TITIK;
        std::vector<Vector3> tipis;
        tipis.reserve(out.size() / langkah + 1);
        for (size_t i = 0; i < out.size(); i += langkah) tipis.push_back(out[i]);
        out = std::move(tipis);
    }
    return out;
}

std::optional<std::vector<Vector3>> TitikJokData::HitungTepi(const Mesh& mesh) {
    if (!mesh.isReadable()) return std::nullopt;
    const std::vector<Vector3>& v = mesh.vertices();
    if (v.empty()) return std::nullopt;
    std::vector<size_t> pilih;
    std::vector<bool> sudah(v.size(), false);
    for (int i = 0; i < ARAH_TEPI; ++i) {
        // Heights are evenly spaced from 0.996 down to -0.996 while the angle turns by a fixed
        // step, which spreads the directions over the whole sphere.
        const float y = 1.0f - (float(i) + 0.5f) * 2.0f / float(ARAH_TEPI);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float theta = float(i) * 2.3999631f;
        const Vector3 arah{r * std::cos(theta), y, r * std::sin(theta)};
        size_t terbaik = 0;
        float nilai = Vector3::dot(v[0], arah);
        // On a tie the lower index stays, so duplicate vertices at one position yield a single
        // point.
        for (size_t k = 1; k < v.size(); ++k)
            if (const float d = Vector3::dot(v[k], arah); d > nilai) {
                nilai = d;
                terbaik = k;
            }
        // One vertex can win many directions but is listed once; a plain box gives at most 8
        // points, not 256.
        if (!sudah[terbaik]) {
            sudah[terbaik] = true;
            pilih.push_back(terbaik);
        }
    }
    std::vector<Vector3> out;
    out.reserve(pilih.size());
    for (size_t k : pilih) out.push_back(v[k]);
    return out;
}

std::optional<TitikJokData> TitikJokData::Baca(const std::string& teks) {
    auto doc = JsonValue::parse(teks);
    const JsonValue* t = doc && doc->isObject() ? doc->find("titik") : nullptr;
    if (!t || !t->isArray()) return std::nullopt;
    TitikJokData d;
    d.titik.reserve(t->size());
    for (size_t i = 0; i < t->size(); ++i) {
        const JsonValue& p = t->at(i);
        // One bad entry rejects the whole list, so a damaged record is never used in part.
        if (!p.isArray() || p.size() != 3) return std::nullopt;
        const auto x = p.at(0).asFloat(), y = p.at(1).asFloat(), z = p.at(2).asFloat();
        if (!x || !y || !z || !std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*z)) return std::nullopt;
        d.titik.push_back({*x, *y, *z});
    }
    return d;
}

std::string TitikJokData::Tulis(const std::vector<Vector3>& titik) {
    std::string out = "{\"titik\": [";
    char buf[96];
    for (size_t i = 0; i < titik.size(); ++i) {
        // Six significant digits are kept, so 0.12345678 is stored as 0.123457. Non-finite values
        // would be written as text that Baca refuses.
        std::snprintf(buf, sizeof buf, "%s[%.6g, %.6g, %.6g]", i ? ", " : "", double(titik[i].x), double(titik[i].y),
                      double(titik[i].z));
        out += buf;
    }
    return out + "]}\n";
}

// Lists already handed out stay valid, because their holders share ownership.
void TitikJokData::Lupakan() {
    cacheJok().clear();
    cacheTepi().clear();
}

}  // namespace zup::game
