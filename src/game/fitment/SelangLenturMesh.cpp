// The hose's centre line on the hose (roll, end frame, head followers) and the
// meshes along it: authored layers bent vertex by vertex, layers sharing one
// mesh with other hoses, or a plain tube. Generated meshes are reused and only
// their positions, normals and tangents are uploaded again.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/fitment/SelangLentur.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

constexpr float kDerajatKeRad = 0.017453292519943295f;

// n and b turned about t by the angle.
void putar(SelangLenturKurva::Bingkai& f, float derajat) {
    // A positive angle turns n towards b: at 90 degrees n becomes the old b, and b becomes the old
    // n reversed. HitungRoll picks its sign to match.
    const float a = derajat * kDerajatKeRad, c = std::cos(a), s = std::sin(a);
    const Vector3 n = f.n * c + f.b * s, b = f.b * c - f.n * s;
    f.n = n;
    f.b = b;
}

Vector3 arahLokal(const Matrix4x4& m, const Vector3& v, bool sama) {
    // The matrix may scale, so the direction is brought back to unit length. When hose and target
    // share an object the vector passes through untouched.
    return sama ? v : SelangLenturKurva::Norm(m.multiplyVector(v), v);
}

void pakaiMesh(MeshFilter& f, const std::shared_ptr<Mesh>& m) {
    if (f.sharedMesh != m) f.sharedMesh = m;
}

// Texture coordinates and submeshes of a mesh made for a layer (once, when it is made).
void isiSegitiga(Mesh& m, const SelangLenturBentuk::Lapis& l) {
    // The submesh ranges are used unchecked, so the layer must have passed Sah before it gets
    // here.
    m.copyUv(0, l.uv);
    m.setSubMeshCount(static_cast<int>(l.subAwal.size()));
    for (size_t k = 0; k < l.subAwal.size(); ++k) {
        const auto awal = l.segitiga.begin() + l.subAwal[k];
        m.setTriangles(std::vector<uint32_t>(awal, awal + l.subJumlah[k]), static_cast<int>(k), false);
    }
}

// A layer vertex placed in the frame at its place along the line: position and normal in hose
// space, and its tangent direction when the layer has tangents.
struct Titik {
    Vector3 p, n, t;
};
Titik letak(const SelangLenturBentuk::Lapis& l, size_t i, const SelangLenturKurva::Bingkai& b, float tebal,
            bool tangen) {
    // Only the offsets across the hose are multiplied by the thickness; the offset along the
    // tangent is not, so a thicker hose does not get longer details. With tebal 2, a koord of
    // (0.01, 0, 0) lands 0.02 along the frame's normal.
    const Vector3& k = l.koord[i];
    const Vector3& nn = l.normal[i];
    Titik h;
    h.p = b.p + (b.n * k.x + b.b * k.y) * tebal + b.t * k.z;
    h.n = b.n * nn.x + b.b * nn.y + b.t * nn.z;
    if (tangen) {
        const Vector4& t = l.tangen[i];
        h.t = b.n * t.x + b.b * t.y + b.t * t.z;
    }
    return h;
}

}  // namespace

// --- Curve on the hose ---

void SelangLentur::BangunKurva() {
    // The forward axes of the base and head rotations set the end directions, and the base's up
    // axis starts the normals. The roll comes second because it samples the finished line.
    SelangLenturKurva::Bangun(_q.data(), _jumlahQ, _kurva, _eRotPangkal * Vector3::forward(),
                              _eRotKepala * Vector3::forward(), _eRotPangkal * Vector3::up());
    HitungRoll();
}

// Finds how far the cross-section at the head must turn to follow the head's own rotation. The end
// normal of the default line is expressed in the head's default rotation, carried over to its
// current rotation, and compared with the normal the new line has there. The result is a signed
// angle in degrees; when a direction is too short to measure, or the option is off, it stays 0.
void SelangLentur::HitungRoll() {
    _roll = 0;
    if (!rollIkutKepala || !_adaKurvaB || !(_kurva.panjang > 0)) return;
    const Vector3 nB = SelangLenturKurva::Sampel(_kurvaB, _kurvaB.panjang).n;
    const Vector3 v = Quaternion::inverse(rotBawaan[I_KEPALA]) * nB;
    const SelangLenturKurva::Bingkai akhir = SelangLenturKurva::Sampel(_kurva, _kurva.panjang);
    const Vector3 t = akhir.t, n = akhir.n;
    Vector3 w = _eRotKepala * v;
    // Only the part of w across the line matters for a turn about t, so the part along it is
    // removed.
    if (t.sqrMagnitude() >= std::numeric_limits<float>::min()) w = w - t * (Vector3::dot(w, t) / t.sqrMagnitude());
    if (w.sqrMagnitude() < 1e-12f) return;
    if (n.magnitude() * w.magnitude() < 1e-15f) return;
    // Rounding can push the quotient slightly past ±1, where acos would return NaN.
    const float cosA = std::clamp(Vector3::dot(n, w) / (n.magnitude() * w.magnitude()), -1.0f, 1.0f);
    float r = std::acos(cosA) / kDerajatKeRad;
    // The cross product points along t when w lies on the binormal side of n, which is the
    // direction putar treats as positive.
    if (Vector3::dot(t, Vector3::cross(n, w)) < 0) r = -r;
    if (std::isfinite(r)) _roll = r;
}

SelangLenturKurva::Bingkai SelangLentur::SampelR(float s) const {
    SelangLenturKurva::Bingkai f = SelangLenturKurva::Sampel(_kurva, s);
    // The roll grows evenly with distance, leaving the base fixed and giving the head the full
    // angle: a roll of 90 degrees is 45 halfway along.
    if (_roll != 0 && _kurva.panjang > 0) putar(f, _roll * std::clamp(s / _kurva.panjang, 0.0f, 1.0f));
    return f;
}

Matrix4x4 SelangLentur::BingkaiUjung(const SelangLenturKurva::Buffer& b, float roll) {
    SelangLenturKurva::Bingkai f = SelangLenturKurva::Sampel(b, b.panjang);
    if (roll != 0) putar(f, roll);
    Matrix4x4 m = Matrix4x4::identity();
    // The columns are normal, binormal, tangent and position, so the matrix takes coordinates in
    // the end cross-section to hose space. AturIkut reads its up and forward axes back from
    // columns 1 and 2.
    m.setColumn(0, {f.n.x, f.n.y, f.n.z, 0});
    m.setColumn(1, {f.b.x, f.b.y, f.b.z, 0});
    m.setColumn(2, {f.t.x, f.t.y, f.t.z, 0});
    m.setColumn(3, {f.p.x, f.p.y, f.p.z, 1});
    return m;
}

int SelangLentur::Dalam(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

Matrix4x4 SelangLentur::TRS(const Transform& t) {
    return Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
}

Matrix4x4 SelangLentur::Relatif(const Transform* f, const Transform* t) {
    Matrix4x4 a = Matrix4x4::identity(), b = Matrix4x4::identity();
    // Gives the matrix from f's space to t's. The deeper of the two climbs until both are at the
    // same depth, then they climb together to their first common ancestor, so transforms above it
    // play no part. A null t has depth 0, which makes the result relative to the space above the
    // root.
    int df = Dalam(f), dt = Dalam(t);
    for (; f && df > dt; --df, f = f->parent()) a = TRS(*f) * a;
    for (; t && dt > df; --dt, t = t->parent()) b = TRS(*t) * b;
    while (f && t && f != t) {
        a = TRS(*f) * a;
        b = TRS(*t) * b;
        f = f->parent();
        t = t->parent();
    }
    return b.inverse() * a;
}

Matrix4x4 SelangLentur::KeLokal(const Transform* target) const {
    if (target == &transform()) return Matrix4x4::identity();
    return Relatif(&transform(), target);
}

void SelangLentur::AturIkut(bool bawaan) {
    // Followers go back to their saved local pose when the default is asked for or there is no
    // default line to measure against. Otherwise each one keeps its place relative to the end
    // frame.
    for (size_t i = 0; i < ikutKepala.size() && i < _ikutRel.size(); ++i) {
        GameObject* g = ikutKepala[i].get();
        if (!g) continue;
        Transform& t = g->transform();
        if (bawaan || !_adaKurvaB) {
            t.setLocalPositionAndRotation(_ikutAsalPos[i], _ikutAsalRot[i]);
            continue;
        }
        // Reads right to left: the follower's pose in the end frame, then into hose space, then
        // into its parent's space. Only position and rotation are written, so its local scale
        // stays as it was.
        const Matrix4x4 m = KeLokal(t.parent()) * BingkaiUjung(_kurva, _roll) * _ikutRel[i];
        const Vector4 maju = m.getColumn(2), atas = m.getColumn(1), pos = m.getColumn(3);
        t.setLocalPositionAndRotation({pos.x, pos.y, pos.z},
                                      Quaternion::lookRotation({maju.x, maju.y, maju.z}, {atas.x, atas.y, atas.z}));
    }
}

// --- Meshes ---

void SelangLentur::Bangun() {
    // The order matters: HitungBahan may read the lengths of the new line, and the bending below
    // needs both the line and the fractions.
    BangunKurva();
    HitungBahan();
    if (MeshFilter* f = mfSelang.get()) {
        // The authored layer is bent only if it passes Sah and the tube is not asked for; in all
        // other cases the tube takes its place.
        if (!pakaiTabung && bentuk && bentuk->selang.Sah()) Lentur(bentuk->selang, *f, _hSelang);
        else BangunTabung();
    }
    for (size_t a = 0; a < mfSarung.size(); ++a) {
        const SelangLenturBentuk::Lapis* l = bentuk ? bentuk->LapisSarung(static_cast<int>(a)) : nullptr;
        MeshFilter* f = mfSarung[a].get();
        bool jadi = false;
        if (l && l->Sah() && f) {
            // A full sleeve is bent into a mesh of this hose, while a partial one writes into a
            // mesh other hoses may be using and needs its shared entry. A sleeve that fits neither
            // case keeps the mesh it has, and the hose warns once rather than at every rebuild.
            if (!l->Sebagian()) {
                Lentur(*l, *f, _hSarung[a]);
                jadi = true;
            } else if (_bersama[a]) {
                jadi = LenturSebagian(*l, *_bersama[a], Kunci(static_cast<int>(a)));
            }
        }
        if (!jadi && !_udahWarning) {
            _udahWarning = true;
            Log::warning("[SelangLentur] data sarung " + std::to_string(a) + " di '" + gameObject().name() +
                         "' ga sah \xE2\x86\x92 sarung tetep bentuk bawaan.");
        }
    }
    _dinamis = true;
    AturIkut(false);
}

// Gives each control point its fraction along the hose, 0 at the base and 1 at the head, in the
// same measure as a layer's u. Inner points are projected onto the default line if there is one,
// else placed by their length on the current line, else spaced evenly: the fourth of seven gets
// 3/6 = 0.5.
void SelangLentur::HitungBahan() {
    const int c = _jumlahQ;
    if (c < 2) return;
    _bahan[0] = 0;
    _bahan[static_cast<size_t>(c - 1)] = 1;
    for (int k = 1; k <= c - 2; ++k) {
        const auto i = static_cast<size_t>(k);
        float a;
        // The search starts at the previous point's distance, so a point cannot land behind the
        // one before it.
        if (_adaKurvaB) a = ProyeksiBawaan(_q[i], _bahan[i - 1] * _kurvaB.panjang) / _kurvaB.panjang;
        else if (_kurva.panjang > 0) a = SelangLenturKurva::K(_kurva, 12 * k) / _kurva.panjang;
        else a = static_cast<float>(k) / static_cast<float>(c - 1);
        // Neighbouring fractions stay at least about 0.0001 apart, with room kept for the points
        // still to come: of seven points, the fifth may reach 0.9998 and the sixth 0.9999. PetaS
        // can then divide by each gap.
        const float lo = _bahan[i - 1] + 0.0001f, hi = 1 - static_cast<float>(c - k - 1) * 0.0001f;
        _bahan[i] = std::min(std::max(a, lo), hi);
    }
}

// Finds the distance along the default line of the point nearest to p, looking only from sMin
// onwards. Of equally near places the earliest wins.
float SelangLentur::ProyeksiBawaan(const Vector3& p, float sMin) const {
    float terbaik = sMin, jarak = std::numeric_limits<float>::infinity();
    const SelangLenturKurva::Buffer& b = _kurvaB;
    if (b.n < 2) return sMin;
    for (int j = 0; j + 1 < b.n; ++j) {
        const auto i = static_cast<size_t>(j);
        if (b.kum[i + 1] < sMin) continue;
        const Vector3 A = b.pos[i], B = b.pos[i + 1], AB = B - A;
        const float l2 = AB.sqrMagnitude(), dk = b.kum[i + 1] - b.kum[i];
        float f = l2 > 0 ? std::clamp(Vector3::dot(p - A, AB) / l2, 0.0f, 1.0f) : 0.0f;
        float s = b.kum[i] + f * dk;
        // The nearest place on this segment lies before sMin, so the segment is measured at sMin
        // instead.
        if (s < sMin) {
            f = dk > 0 ? (sMin - b.kum[i]) / dk : 0.0f;
            s = sMin;
        }
        const float d = (p - (A + AB * f)).sqrMagnitude();
        if (d < jarak) {
            jarak = d;
            terbaik = s;
        }
    }
    return terbaik;
}

// Turns a layer's u into a distance on the current line, interpolating between the two control
// points around it, so moving one stretch leaves vertices between their own points. With fractions
// 0, 0.25 and 1, a u of 0.625 is halfway through the second stretch and lands midway between the
// lengths at samples 12 and 24.
float SelangLentur::PetaS(float u) const {
    const int c = _jumlahQ;
    int k = c - 2;
    for (int i = 0; i <= c - 3; ++i)
        if (_bahan[static_cast<size_t>(i + 1)] >= u) {
            k = i;
            break;
        }
    k = std::max(k, 0);
    const float b0 = _bahan[static_cast<size_t>(k)], b1 = _bahan[static_cast<size_t>(k + 1)];
    const float f = b0 < b1 ? (u - b0) / (b1 - b0) : 0.0f;
    const float k0 = SelangLenturKurva::K(_kurva, 12 * k), k1 = SelangLenturKurva::K(_kurva, 12 * k + 12);
    return k0 + (k1 - k0) * f;
}

void SelangLentur::Lentur(const SelangLenturBentuk::Lapis& l, MeshFilter& f, Hasil& r) {
    const size_t n = l.u.size();
    const bool adaTg = l.tangen.size() == n;
    // The mesh and its arrays are kept between calls. They are made anew only when there is none
    // or the vertex count differs, and only then are texture coordinates and triangles filled in.
    const bool baru = !r.mesh || r.v.size() != n;
    if (baru) {
        r = Hasil{};
        r.v.resize(n);
        r.n.resize(n);
        if (adaTg) r.tg.resize(n);
        r.mesh = std::make_shared<Mesh>(f.gameObject().name() + "_Lentur");
        r.mesh->markDynamic();
    }
    const Matrix4x4 m = KeLokal(&f.transform());
    // On the hose's own object the vertices are already in the right space, so the matrix is
    // skipped.
    const bool sama = &f.gameObject() == &gameObject();
    for (size_t i = 0; i < n; ++i) {
        const Titik t = letak(l, i, SampelR(PetaS(l.u[i])), _eTebal, !r.tg.empty());
        r.v[i] = sama ? t.p : m.multiplyPoint3x4(t.p);
        r.n[i] = arahLokal(m, t.n, sama);
        if (!r.tg.empty()) {
            const Vector3 tg = arahLokal(m, t.t, sama);
            // The w of a tangent holds the side of the bitangent, which bending does not change,
            // so it is copied from the layer.
            r.tg[i] = {tg.x, tg.y, tg.z, l.tangen[i].w};
        }
    }
    Mesh& mesh = *r.mesh;
    mesh.copyVertices(r.v);
    mesh.copyNormals(r.n);
    if (!r.tg.empty()) mesh.copyTangents(r.tg);
    if (baru) isiSegitiga(mesh, l);
    mesh.recalculateBounds();
    pakaiMesh(f, r.mesh);
}

bool SelangLentur::Siapin(MeshBersama& b, const SelangLenturBentuk::Lapis& l) {
    // The first hose to bend a shared mesh makes the working copy from its layer's base arrays.
    // Later ones reuse it and are turned away if their base has a different vertex count, since
    // their indices would belong to another mesh.
    if (b.dinamis) return b.v.size() == l.dasarV.size();
    b.v = l.dasarV;
    b.n = l.dasarN;
    if (l.dasarTg.size() == l.dasarV.size()) b.tg = l.dasarTg;
    else b.tg.clear();
    MeshFilter* f = b.mf.get();
    auto m = std::make_shared<Mesh>((f ? f->gameObject().name() : std::string("Selang")) + "_Lentur");
    m->markDynamic();
    m->copyVertices(b.v);
    m->copyNormals(b.n);
    if (!b.tg.empty()) m->copyTangents(b.tg);
    isiSegitiga(*m, l);
    m->recalculateBounds();
    b.dinamis = std::move(m);
    return true;
}

bool SelangLentur::LenturSebagian(const SelangLenturBentuk::Lapis& l, MeshBersama& b, uint64_t kunci) {
    MeshFilter* f = b.mf.get();
    if (!f || !Siapin(b, l)) return false;
    const Matrix4x4 m = KeLokal(&f->transform());
    const bool adaTg = !b.tg.empty() && l.tangen.size() == l.u.size();
    for (size_t i = 0; i < l.u.size(); ++i) {
        // This index is within b.v because Sah checked it against the base arrays and Siapin
        // checked that b.v has their size. Vertices not listed in idx keep what the base or
        // another hose put there.
        const auto j = static_cast<size_t>(l.idx[i]);
        const Titik t = letak(l, i, SampelR(PetaS(l.u[i])), _eTebal, adaTg);
        b.v[j] = m.multiplyPoint3x4(t.p);
        b.n[j] = arahLokal(m, t.n, false);
        if (adaTg) {
            const Vector3 tg = arahLokal(m, t.t, false);
            b.tg[j] = {tg.x, tg.y, tg.z, l.tangen[i].w};
        }
    }
    // Records that this hose is bending the mesh, once however often it rebuilds; Balikin uses the
    // list to tell when the original may return.
    if (std::find(b.aktif.begin(), b.aktif.end(), kunci) == b.aktif.end()) b.aktif.push_back(kunci);
    Unggah(b);
    return true;
}

void SelangLentur::Unggah(MeshBersama& b) {
    MeshFilter* f = b.mf.get();
    if (!f || !b.dinamis) return;
    b.dinamis->copyVertices(b.v);
    b.dinamis->copyNormals(b.n);
    if (!b.tg.empty()) b.dinamis->copyTangents(b.tg);
    b.dinamis->recalculateBounds();
    pakaiMesh(*f, b.dinamis);
}

// Withdraws one hose's bend from a shared mesh, and does nothing if that hose was not bending it.
// Its vertices go back to their base values while those of other hoses stay bent.
void SelangLentur::Balikin(MeshBersama& b, uint64_t kunci, const SelangLenturBentuk::Lapis* l) {
    auto it = std::find(b.aktif.begin(), b.aktif.end(), kunci);
    if (it == b.aktif.end()) return;
    b.aktif.erase(it);
    if (l && l->Sebagian() && l->dasarV.size() == b.v.size() && l->dasarN.size() == b.n.size()) {
        const bool tg = !b.tg.empty() && l->dasarTg.size() == b.tg.size();
        for (int j : l->idx) {
            const auto k = static_cast<size_t>(j);
            // Sah is not consulted on this path, so each index is checked before use.
            if (k >= b.v.size()) continue;
            b.v[k] = l->dasarV[k];
            b.n[k] = l->dasarN[k];
            if (tg) b.tg[k] = l->dasarTg[k];
        }
    }
    // While another hose still bends the mesh the working copy stays on show and is uploaded
    // again; after the last one the original mesh returns.
    if (!b.aktif.empty()) Unggah(b);
    else if (MeshFilter* f = b.mf.get(); f && b.asli) pakaiMesh(*f, b.asli);
}

std::shared_ptr<SelangLentur::MeshBersama> SelangLentur::Daftar(MeshFilter& f, uint64_t kunci) {
    const int id = f.gameObject().instanceId();
    std::shared_ptr<MeshBersama>& b = s_mesh[id];
    // An entry is made on first use, or again when its filter is gone. The filter's current mesh
    // is remembered as the original at that moment, so registration has to come before any
    // bending.
    if (!b || !b->mf) {
        b = std::make_shared<MeshBersama>();
        b->mf = &f;
        b->asli = f.sharedMesh;
    }
    if (std::find(b->pemilik.begin(), b->pemilik.end(), kunci) == b->pemilik.end()) b->pemilik.push_back(kunci);
    return b;
}

void SelangLentur::Lepas(MeshBersama& b, uint64_t kunci, const SelangLenturBentuk::Lapis* l) {
    // The bend is undone before ownership ends. The original mesh, the working copy and the
    // registry entry are dealt with only once no owner is left.
    Balikin(b, kunci, l);
    std::erase(b.pemilik, kunci);
    if (!b.pemilik.empty()) return;
    if (MeshFilter* f = b.mf.get(); f && b.asli) f->sharedMesh = b.asli;
    b.dinamis.reset();
    for (auto it = s_mesh.begin(); it != s_mesh.end(); ++it)
        if (it->second.get() == &b) {
            // The erase invalidates the iterator and may release the last reference to b, so the
            // function leaves at once.
            s_mesh.erase(it);
            return;
        }
}

void SelangLentur::PakaiAsli() {
    if (MeshFilter* f = mfSelang.get(); f && _asliSelang) pakaiMesh(*f, _asliSelang);
    for (size_t a = 0; a < mfSarung.size() && a < _asliSarung.size(); ++a)
        if (MeshFilter* f = mfSarung[a].get(); f && _asliSarung[a]) pakaiMesh(*f, _asliSarung[a]);
    // Shared sleeves go through Balikin instead of a plain swap, because other hoses may still be
    // bending the same mesh.
    for (size_t a = 0; a < _bersama.size(); ++a)
        if (_bersama[a]) Balikin(*_bersama[a], Kunci(static_cast<int>(a)), bentuk ? bentuk->LapisSarung(static_cast<int>(a)) : nullptr);
    _dinamis = false;
    AturIkut(true);
}

void SelangLentur::BangunTabung() {
    // Each ring repeats its first vertex at the end, so the texture can run from 0 to 1 around the
    // tube without a jump at the seam.
    constexpr int sisi = SISI + 1;
    constexpr size_t jumlah = static_cast<size_t>(CINCIN * sisi);
    const bool baru = !_meshTabung;
    if (baru) {
        _meshTabung = std::make_shared<Mesh>(gameObject().name() + "_Tabung");
        _meshTabung->markDynamic();
        _vTabung.resize(jumlah);
        _nTabung.resize(jumlah);
        _tTabung.resize(jumlah);
    }
    const float r = jari * _eTebal;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < CINCIN; ++i) {
        // Rings are spaced evenly by length from base to head. The line is sampled without the
        // roll, which the tube therefore does not show.
        const SelangLenturKurva::Bingkai f =
            SelangLenturKurva::Sampel(_kurva, _kurva.panjang * static_cast<float>(i) / (CINCIN - 1));
        for (int j = 0; j < sisi; ++j) {
            const float th = static_cast<float>(j) * 2 * pi / SISI, c = std::cos(th), s = std::sin(th);
            const auto k = static_cast<size_t>(i * sisi + j);
            const Vector3 arah = f.n * c + f.b * s;
            _vTabung[k] = f.p + arah * r;
            _nTabung[k] = arah;
            const Vector3 tg = f.b * c - f.n * s;
            _tTabung[k] = {tg.x, tg.y, tg.z, 1};
        }
    }
    Mesh& m = *_meshTabung;
    m.copyVertices(_vTabung);
    m.copyNormals(_nTabung);
    m.copyTangents(_tTabung);
    // Texture coordinates and triangles depend only on the ring and side counts, so they are
    // filled in once.
    if (baru) {
        std::vector<Vector2> uv(jumlah);
        for (int i = 0; i < CINCIN; ++i)
            for (int j = 0; j < sisi; ++j)
                uv[static_cast<size_t>(i * sisi + j)] = {static_cast<float>(j) / SISI, static_cast<float>(i) / (CINCIN - 1)};
        m.setUv(0, std::move(uv));
        std::vector<uint32_t> tri;
        tri.reserve(static_cast<size_t>((CINCIN - 1) * SISI * 6));
        for (int i = 0; i < CINCIN - 1; ++i)
            for (int j = 0; j < SISI; ++j) {
                // a and c are neighbours on this ring, b and d the matching vertices on the next.
                // The two triangles share the edge from b to c and wind the same way.
                const auto a = static_cast<uint32_t>(i * sisi + j), b = a + sisi, c = a + 1, d = b + 1;
                tri.insert(tri.end(), {a, b, c, c, b, d});
            }
        m.setTriangles(std::move(tri), 0, false);
    }
    m.recalculateBounds();
    if (MeshFilter* f = mfSelang.get()) pakaiMesh(*f, _meshTabung);
}

}  // namespace zup::game
