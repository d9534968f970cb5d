/*
 * Turns a seat mesh into an analysis object and keeps it in one process-wide cache keyed by text.
 * A lookup by mesh goes through KunciMesh to AmbilKunci, which on a first request loads the
 * readable asset and hands it to Buat. Buat copies the vertex data, welds vertices into groups and
 * builds the group neighbour table; HitungNormal and HalusDelta rely on those tables. Pinjam takes
 * another path: it maps a source seat into a target frame, by box or by profile, and
 * simpanPinjaman analyses and caches the result. There is no locking, so calls that touch the
 * cache or one object's work arrays must not overlap between threads.
 */
#include "game/seat/SumberJok.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/anim/MeshAsset.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace zup::game {
namespace {

constexpr float kMaks = std::numeric_limits<float>::max();
constexpr float kTakHingga = std::numeric_limits<float>::infinity();

// A null value in the map is meaningful: the key was tried and gave no analysis. Deleting such an
// entry makes the next AmbilKunci try the asset again.
std::unordered_map<std::string, std::shared_ptr<SumberJok>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<SumberJok>> c;
    return c;
}

// Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so the result
// is either of unit length or zero.
Vector3 satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

int bulat(float f) { return Mathf::roundToInt(f); }

// A fitted normal: normalised, or the up direction when nothing is left of it.
Vector3 normalPinjam(const Vector3& n, const Vector3& aT) { return n.sqrMagnitude() > 1e-12f ? satuan(n) : aT; }

}  // namespace

// The key has to come out the same for the mesh on the bike and for the name its readable asset
// was stored under. Sizes are therefore rounded to whole thousandths, which hides float noise:
// 0.2501 and 0.2499 both give 250.
std::string SumberJok::KunciMesh(const Mesh* mesh) {
    if (!mesh) return {};
    std::string k = mesh->name();
    // Works byte by byte on plain ASCII ranges, independent of the locale; a character of two
    // UTF-8 bytes becomes two underscores.
    for (char& c : k)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    const Vector3 ukuran = mesh->bounds().size();
    k += "_" + std::to_string(mesh->vertexCount());
    for (int i = 0; i < 3; ++i) k += "_" + std::to_string(bulat(ukuran[i] * 1000.0f));
    return k;
}

// Uses find, not the index operator, because indexing would insert an empty entry that later reads
// as a known failure. On false, out is left as it was; on true it may hold null.
bool SumberJok::CobaCache(const std::string& kunci, std::shared_ptr<SumberJok>& out) {
    auto it = cache().find(kunci);
    if (it == cache().end()) return false;
    out = it->second;
    return true;
}

// Drops the map's references; an analysis that a caller still holds lives on.
void SumberJok::LupakanCache() { cache().clear(); }

std::shared_ptr<SumberJok> SumberJok::Ambil(const Mesh* mesh) { return mesh ? AmbilKunci(KunciMesh(mesh)) : nullptr; }

// Fitted seats share this map, so a borrow key stored by simpanPinjaman is answered from the cache
// before an asset load is tried.
std::shared_ptr<SumberJok> SumberJok::AmbilKunci(const std::string& kunci) {
    // KunciMesh gives an empty key for a null mesh; it is turned away here and never stored.
    if (kunci.empty()) return nullptr;
    std::shared_ptr<SumberJok> ada;
    if (CobaCache(kunci, ada)) return ada;
    std::shared_ptr<SumberJok> hasil;
    auto aset = MeshAsset::load(FOLDER + kunci);
    if (aset && aset->mesh() && aset->mesh()->isReadable() && aset->mesh()->vertexCount() > 0)
        hasil = Buat(kunci, aset->mesh());
    // Stored even when hasil is null, so a seat without a usable asset costs one load attempt and
    // not one per request.
    cache()[kunci] = hasil;
    return hasil;
}

// The mesh must not be null. The steps build on each other: positions and normals decide the
// groups, the groups decide the reference normals and the neighbour table, and the group count
// sizes the buffers at the end.
std::shared_ptr<SumberJok> SumberJok::Buat(const std::string& kunci, std::shared_ptr<Mesh> mesh) {
    auto q = std::make_shared<SumberJok>();
    q->kunci = kunci;
    q->mesh = mesh;
    const size_t n = static_cast<size_t>(mesh->vertexCount());
    q->pos = mesh->vertices();
    // Writes to the mesh that was passed in, not to a copy, when its normal count does not match
    // its vertex count.
    if (mesh->normals().size() != n) mesh->recalculateNormals();
    q->nrm = mesh->normals();
    q->uv = mesh->uv(0);
    for (uint32_t i : mesh->triangles()) q->tris.push_back(static_cast<int>(i));

    // In channel 2, y is a flag and x the height: (0.42, 1) gives a floor at 0.42, while (0.42, 0)
    // gives negative infinity, which lies below any height. A channel of the wrong length leaves
    // lantai empty, and AdaLantai then answers false.
    if (const auto& kanal = mesh->uv(2); kanal.size() == n) {
        q->lantai.resize(n);
        for (size_t i = 0; i < n; ++i) q->lantai[i] = kanal[i].y > 0.5f ? kanal[i].x : -kTakHingga;
    }
    q->h.assign(n, 0);
    q->t.assign(n, 0);
    q->s.assign(n, 0);
    q->w.assign(n, 0);
    q->posBaru.assign(n, Vector3::zero());
    q->nrmBaru.assign(n, Vector3::zero());
    q->uvBaru.assign(n, Vector2{});
    q->grup.assign(n, 0);

    // Weld on a grid of a 4000th of the largest size, keeping hard edges apart by their normals.
    const Bounds b = mesh->bounds();
    const Vector3 ukuran = b.size();
    // A seat 0.6 long gets a step of 0.00015. The lower limit keeps the divisions below defined
    // when all vertices lie on one point.
    const double langkah = std::max(static_cast<double>(std::max({ukuran.x, ukuran.y, ukuran.z})) / 4000.0, 1e-7);
    const Vector3 bawah = b.min();
    std::unordered_map<int64_t, int> kunciGrup;
    kunciGrup.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 d = q->pos[i] - bawah;
        // Measured from the lowest corner, a cell number lies between 0 and 4000. That stays under
        // the factor 4099 in the key, so the three numbers cannot run into each other.
        const int64_t qx = static_cast<int64_t>(std::nearbyint(d.x / langkah));
        const int64_t qy = static_cast<int64_t>(std::nearbyint(d.y / langkah));
        const int64_t qz = static_cast<int64_t>(std::nearbyint(d.z / langkah));
        const Vector3 nv = i < q->nrm.size() ? q->nrm[i] : Vector3::zero();
        // For a unit normal each part rounds into -4 to 4, which is nine values; shifted by 4, the
        // three parts fill 9 * 9 * 9 = 729 codes. A change to 3.5 needs the factors 729, 81, 9 and
        // the shift changed with it. The largest key is near 4.9e13, well inside 64 bits.
        const int64_t nx = bulat(nv.x * 3.5f), ny = bulat(nv.y * 3.5f), nz = bulat(nv.z * 3.5f);
        const int64_t k = ((qx * 4099 + qy) * 4099 + qz) * 729 + (nx + 4) * 81 + (ny + 4) * 9 + (nz + 4);
        // The group number is taken before the count goes up, so groups are numbered from 0
        // without gaps, in the order their first vertex appears.
        auto [it, baru] = kunciGrup.try_emplace(k, q->jumlahGrup);
        if (baru) ++q->jumlahGrup;
        q->grup[i] = it->second;
    }
    const size_t g = static_cast<size_t>(q->jumlahGrup);
    // Keeps the group normals of the undeformed seat, the baseline that HitungNormal subtracts. It
    // must come after the groups are numbered, since Kumpul sizes its output by jumlahGrup.
    q->Kumpul(q->pos, q->hitungAsli_);
    q->hitungBaru_.assign(g, Vector3::zero());

    // Neighbour groups: each distinct edge between two groups, once for each end.
    std::vector<std::pair<int, int>> sisi;
    sisi.reserve(q->tris.size());
    for (size_t k = 0; k + 2 < q->tris.size(); k += 3)
        for (int e = 0; e < 3; ++e) {
            const int a = q->grup[static_cast<size_t>(q->tris[k + static_cast<size_t>(e)])];
            const int c = q->grup[static_cast<size_t>(q->tris[k + static_cast<size_t>((e + 1) % 3)])];
            // Putting the smaller group first makes an edge shared by two triangles come out as
            // equal pairs, which the sort and unique below reduce to one. An edge inside one group
            // is dropped, so a group is not its own neighbour.
            if (a != c) sisi.emplace_back(std::min(a, c), std::max(a, c));
        }
    std::sort(sisi.begin(), sisi.end());
    sisi.erase(std::unique(sisi.begin(), sisi.end()), sisi.end());
    // Neighbours of group g lie in tDaftar_ from tAwal_[g] up to, not including, tAwal_[g + 1].
    // With three groups and the edges 0-1 and 1-2, the starts become 0, 1, 3, 4 and the list 1, 0,
    // 2, 1.
    q->tAwal_.assign(g + 1, 0);
    for (const auto& [a, c] : sisi) {
        ++q->tAwal_[static_cast<size_t>(a) + 1];
        ++q->tAwal_[static_cast<size_t>(c) + 1];
    }
    for (size_t i = 0; i < g; ++i) q->tAwal_[i + 1] += q->tAwal_[i];
    q->tDaftar_.assign(static_cast<size_t>(q->tAwal_[g]), 0);
    // Write positions, one per group, in a copy so that the starts in tAwal_ survive the filling.
    std::vector<int> isi(q->tAwal_.begin(), q->tAwal_.end() - 1);
    for (const auto& [a, c] : sisi) {
        q->tDaftar_[static_cast<size_t>(isi[static_cast<size_t>(a)]++)] = c;
        q->tDaftar_[static_cast<size_t>(isi[static_cast<size_t>(c)]++)] = a;
    }
    q->dA_.assign(g, Vector3::zero());
    q->dB_.assign(g, Vector3::zero());
    return q;
}

// The cross product is left unnormalised because its length is twice the triangle's area, which
// gives the area weighting. Sums are kept per group, so vertices split by a texture seam but
// welded together share one normal.
void SumberJok::Kumpul(const std::vector<Vector3>& p, std::vector<Vector3>& out) const {
    out.assign(static_cast<size_t>(jumlahGrup), Vector3::zero());
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        const size_t i0 = static_cast<size_t>(tris[k]), i1 = static_cast<size_t>(tris[k + 1]),
                     i2 = static_cast<size_t>(tris[k + 2]);
        // A triangle that points past the given positions is left out rather than read out of
        // range.
        if (i0 >= p.size() || i1 >= p.size() || i2 >= p.size()) continue;
        const Vector3 c = Vector3::cross(p[i1] - p[i0], p[i2] - p[i0]);
        for (size_t i : {i0, i1, i2}) out[static_cast<size_t>(grup[i])] += c;
    }
    for (Vector3& v : out) v = satuan(v);
}

// Adds the change of the group normal to the authored normal, so smooth shading and hard edges
// drawn into the mesh survive. An authored (0, 1, 0) whose group turns from (0, 1, 0) to (0.6,
// 0.8, 0) becomes (0.6, 0.8, 0). If the sum cancels out, the authored normal is kept.
void SumberJok::HitungNormal(const std::vector<Vector3>& baru, std::vector<Vector3>& out) {
    Kumpul(baru, hitungBaru_);
    out.resize(nrm.size());
    for (size_t i = 0; i < nrm.size(); ++i) {
        const size_t g = static_cast<size_t>(grup[i]);
        const Vector3 v = nrm[i] + (hitungBaru_[g] - hitungAsli_[g]);
        out[i] = v.sqrMagnitude() > 1e-10f ? v / v.magnitude() : nrm[i];
    }
}

// Smooths how far the vertices moved, not where they are, so the relief of the original seat is
// not flattened. With a move of 0.02, a neighbour average of 0.01 and kuat 0.5, one pass gives
// 0.015.
void SumberJok::HalusDelta(std::vector<Vector3>& baru, const std::vector<float>& bobot, int putaran, float kuat) {
    if (putaran <= 0 || tAwal_.empty()) return;
    kuat = std::clamp(kuat, 0.0f, 1.0f);
    const size_t n = std::min(pos.size(), baru.size());
    // Vertices of a group overwrite each other here, so the last one in index order speaks for the
    // group.
    for (size_t i = 0; i < n; ++i) dA_[static_cast<size_t>(grup[i])] = baru[i] - pos[i];
    std::vector<Vector3>* dari = &dA_;
    std::vector<Vector3>* ke = &dB_;
    for (int p = 0; p < putaran; ++p) {
        for (size_t g = 0; g < static_cast<size_t>(jumlahGrup); ++g) {
            const int a = tAwal_[g], z = tAwal_[g + 1];
            const Vector3 lama = (*dari)[g];
            if (a == z) {
                (*ke)[g] = lama;
                continue;
            }
            Vector3 jumlah = Vector3::zero();
            for (int k = a; k < z; ++k) jumlah += (*dari)[static_cast<size_t>(tDaftar_[static_cast<size_t>(k)])];
            (*ke)[g] = lama + (jumlah / static_cast<float>(z - a) - lama) * kuat;
        }
        // A pass reads one buffer and writes the other, so the order of groups has no effect. The
        // swap is left out after the last pass because ke must still point at the result below.
        if (p + 1 < putaran) std::swap(dari, ke);
    }
    for (size_t i = 0; i < n; ++i) {
        const Vector3 d = baru[i] - pos[i];
        // A vertex without a weight counts as 0 and keeps its move. At weight 0.5 a move of 0.010
        // with a smoothed value of 0.004 ends at 0.007.
        const float wt = std::clamp(i < bobot.size() ? bobot[i] : 0.0f, 0.0f, 1.0f);
        baru[i] = pos[i] + d + ((*ke)[static_cast<size_t>(grup[i])] - d) * wt;
    }
}

SumberJok::DataProfil SumberJok::Profil(const std::vector<Vector3>& p, const Vector3& r, const Vector3& a,
                                          const Vector3& f) {
    DataProfil out;
    out.fMin = kMaks;
    out.fMax = -kMaks;
    // The range along f has to be complete before a vertex can be given a bin, hence two scans. At
    // least one position is needed, or there is nothing to fill the bins from.
    for (const Vector3& v : p) {
        const float fv = Vector3::dot(f, v);
        out.fMin = std::min(out.fMin, fv);
        out.fMax = std::max(out.fMax, fv);
    }
    Profil24 loA, hiA, loR, hiR;
    loA.fill(kMaks);
    hiA.fill(-kMaks);
    loR.fill(kMaks);
    hiR.fill(-kMaks);
    const float rentang = std::max(out.fMax - out.fMin, 1e-6f);
    for (const Vector3& v : p) {
        // On a range of 0.6, a vertex 0.16 from the low end gives 6.4 and lands in bin 6. The
        // vertex at the high end gives 24, which the clamp puts into bin 23.
        const int bin = std::clamp(static_cast<int>((Vector3::dot(f, v) - out.fMin) / rentang * RUAS_PAS), 0, RUAS_PAS - 1);
        const size_t b = static_cast<size_t>(bin);
        const float av = Vector3::dot(a, v), rv = Vector3::dot(r, v);
        loA[b] = std::min(loA[b], av);
        hiA[b] = std::max(hiA[b], av);
        loR[b] = std::min(loR[b], rv);
        hiR[b] = std::max(hiR[b], rv);
    }
    // Fills bins that caught no vertex. A bin filled here counts as filled for the next one, so a
    // gap at 3 to 5 takes bin 2 throughout; a gap at the very start takes the first filled bin
    // ahead.
    for (int b = 0; b < RUAS_PAS; ++b) {
        if (loA[static_cast<size_t>(b)] != kMaks) continue;
        for (int d = 1; d < RUAS_PAS; ++d) {
            int src = -1;
            if (b - d >= 0 && loA[static_cast<size_t>(b - d)] != kMaks)
                src = b - d;
            else if (b + d < RUAS_PAS && loA[static_cast<size_t>(b + d)] != kMaks)
                src = b + d;
            if (src < 0) continue;
            const size_t s = static_cast<size_t>(src), t = static_cast<size_t>(b);
            loA[t] = loA[s];
            hiA[t] = hiA[s];
            loR[t] = loR[s];
            hiR[t] = hiR[s];
            break;
        }
    }
    for (size_t b = 0; b < static_cast<size_t>(RUAS_PAS); ++b) {
        out.tebal[b] = hiA[b] - loA[b];
        out.lebar[b] = (hiR[b] - loR[b]) / 2;
        out.tengah[b] = (hiR[b] + loR[b]) / 2;
        out.alas[b] = loA[b];
    }
    // Two passes with weights 1, 2, 1 soften the steps of the underside: a lone 4 between zeros
    // becomes 1, 2, 1 after the first. The copy is needed so that a bin does not read a neighbour
    // already changed in the same pass.
    for (int pass = 0; pass < 2; ++pass) {
        const Profil24 lama = out.alas;
        for (size_t b = 0; b < static_cast<size_t>(RUAS_PAS); ++b) {
            const float kiri = lama[b == 0 ? 0 : b - 1];
            const float kanan = lama[b + 1 == static_cast<size_t>(RUAS_PAS) ? b : b + 1];
            out.alas[b] = (kiri + 2 * lama[b] + kanan) / 4;
        }
    }
    return out;
}

// Values belong to bin centres, hence the half: tn 0.5 gives 11.5, midway between bins 11 and 12.
// Below the first centre and above the last, the end bin's value is returned unchanged.
float SumberJok::BacaProfil(const Profil24& profil, float tn) {
    const float x = tn < 0 ? -0.5f : std::min(tn, 1.0f) * RUAS_PAS - 0.5f;
    const int i0 = std::clamp(static_cast<int>(std::floor(x)), 0, RUAS_PAS - 1);
    const int i1 = std::min(i0, RUAS_PAS - 2) + 1;
    const float f = std::clamp(x - static_cast<float>(i0), 0.0f, 1.0f);
    return profil[static_cast<size_t>(i0)] + f * (profil[static_cast<size_t>(i1)] - profil[static_cast<size_t>(i0)]);
}

// minT and maxT are measured in the target frame, x along rT, y along aT and z along fT, not in
// mesh axes. The profile branch ignores them.
std::shared_ptr<SumberJok> SumberJok::Pinjam(const std::string& kunci, const SumberJok& sumber, const Vector3& rS,
                                             const Vector3& aS, const Vector3& fS, const Vector3& rT,
                                             const Vector3& aT, const Vector3& fT, const Vector3& minT,
                                             const Vector3& maxT, const std::vector<Vector3>* posTarget) {
    if (posTarget && posTarget->size() > 8) return PinjamProfil(kunci, sumber, rS, aS, fS, rT, aT, fT, *posTarget);
    float fLo = kMaks, fHi = -kMaks, rLo = kMaks, rHi = -kMaks, aLo = kMaks, aHi = -kMaks;
    for (const Vector3& p : sumber.pos) {
        const float fv = Vector3::dot(fS, p), rv = Vector3::dot(rS, p), av = Vector3::dot(aS, p);
        fLo = std::min(fLo, fv);
        fHi = std::max(fHi, fv);
        rLo = std::min(rLo, rv);
        rHi = std::max(rHi, rv);
        aLo = std::min(aLo, av);
        aHi = std::max(aHi, av);
    }
    const float kf = (maxT.z - minT.z) / std::max(fHi - fLo, 1e-6f);
    const float ka = (maxT.y - minT.y) / std::max(aHi - aLo, 1e-6f);
    const float kr = (maxT.x - minT.x) / std::max(rHi - rLo, 1e-6f);
    std::vector<Vector3> posisi(sumber.pos.size()), normal(sumber.nrm.size());
    for (size_t i = 0; i < sumber.pos.size(); ++i) {
        const Vector3& p = sumber.pos[i];
        posisi[i] = fT * (minT.z + kf * (Vector3::dot(fS, p) - fLo)) + rT * (minT.x + kr * (Vector3::dot(rS, p) - rLo)) +
                    aT * (minT.y + ka * (Vector3::dot(aS, p) - aLo));
    }
    for (size_t i = 0; i < sumber.nrm.size(); ++i) {
        const Vector3& n = sumber.nrm[i];
        // Normals are divided by the scales that positions are multiplied by, or they would lean
        // off the stretched surface. Equal parts along f and up become 0.5 to 1 when the length
        // doubles.
        normal[i] = normalPinjam(fT * (Vector3::dot(fS, n) / std::max(kf, 1e-6f)) +
                                     rT * (Vector3::dot(rS, n) / std::max(kr, 1e-6f)) +
                                     aT * (Vector3::dot(aS, n) / std::max(ka, 1e-6f)),
                                 aT);
    }
    return simpanPinjaman(kunci, sumber, std::move(posisi), std::move(normal));
}

// The source's height above its own underside is carried onto the target's underside at the same
// relative place along the length. Sideways, the source's centre line is taken out and the
// target's average centre put in.
std::shared_ptr<SumberJok> SumberJok::PinjamProfil(const std::string& kunci, const SumberJok& sumber,
                                                   const Vector3& rS, const Vector3& aS, const Vector3& fS,
                                                   const Vector3& rT, const Vector3& aT, const Vector3& fT,
                                                   const std::vector<Vector3>& posTarget) {
    const DataProfil ps = Profil(sumber.pos, rS, aS, fS);
    const DataProfil pt = Profil(posTarget, rT, aT, fT);
    float TS = 0, TT = 0, LS = 0, LT = 0, CT = 0;
    for (size_t b = 0; b < static_cast<size_t>(RUAS_PAS); ++b) {
        TS += ps.tebal[b];
        TT += pt.tebal[b];
        LS += ps.lebar[b];
        LT += pt.lebar[b];
        CT += pt.tengah[b];
    }
    const float panjangS = std::max(ps.fMax - ps.fMin, 1e-6f);
    const float m = (pt.fMax - pt.fMin) / panjangS;
    // Width and thickness follow the length scale until it strays too far from the target's own
    // proportions. With m 1.5 and both ratios 1, o is held at 1.25 while k stays 1.5. The sums
    // need no division by the bin count because it cancels in the ratios.
    const float o = std::clamp(m, 0.75f * LT / std::max(LS, 1e-6f), 1.25f * LT / std::max(LS, 1e-6f));
    const float k = std::clamp(m, 0.6f * TT / std::max(TS, 1e-6f), 1.6f * TT / std::max(TS, 1e-6f));
    std::vector<Vector3> posisi(sumber.pos.size()), normal(sumber.nrm.size());
    for (size_t i = 0; i < sumber.pos.size(); ++i) {
        const Vector3& p = sumber.pos[i];
        const float tn = (Vector3::dot(fS, p) - ps.fMin) / panjangS;
        const float maju = pt.fMin + (pt.fMax - pt.fMin) * tn;
        const float naik = BacaProfil(pt.alas, tn) + k * (Vector3::dot(aS, p) - BacaProfil(ps.alas, tn));
        const float samping = CT / RUAS_PAS + o * (Vector3::dot(rS, p) - BacaProfil(ps.tengah, tn));
        posisi[i] = fT * maju + aT * naik + rT * samping;
    }
    for (size_t i = 0; i < sumber.nrm.size(); ++i) {
        const Vector3& n = sumber.nrm[i];
        normal[i] = normalPinjam(fT * (Vector3::dot(fS, n) / std::max(m, 1e-6f)) +
                                     rT * (Vector3::dot(rS, n) / std::max(o, 1e-6f)) +
                                     aT * (Vector3::dot(aS, n) / std::max(k, 1e-6f)),
                                 aT);
    }
    return simpanPinjaman(kunci, sumber, std::move(posisi), std::move(normal));
}

std::shared_ptr<SumberJok> SumberJok::simpanPinjaman(const std::string& kunci, const SumberJok& sumber,
                                                     std::vector<Vector3> posisi, std::vector<Vector3> normal) {
    // Works on a full copy, so triangles and texture coordinates carry over and the cached source
    // stays as it is.
    auto mesh = std::make_shared<Mesh>(*sumber.mesh);
    mesh->setName("JokPinjam_" + sumber.kunci);
    mesh->setVertices(std::move(posisi));
    mesh->setNormals(std::move(normal));
    // The floor heights in channel 2 were measured for the source's bike and mean nothing on this
    // one.
    mesh->setUv(2, {});
    // Must precede Buat, which takes the weld step and its origin from the bounds.
    mesh->recalculateBounds();
    auto hasil = Buat(kunci, mesh);
    hasil->lantai.clear();  // a fitted seat has no floor
    cache()[kunci] = hasil;
    return hasil;
}

}  // namespace zup::game
