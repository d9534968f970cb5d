/*
 * Rebuilds a coil spring's tube mesh for a given change of length. Siapkan splits the rest profile
 * zT into touching-coil steps and the gaps above them; stretching or compressing then scales only
 * the gaps. Where the profile has a long enough open stretch, whole or partial coils are also
 * added or removed there. Atur drives it in a fixed order: choose the coil count, list the source
 * samples, solve the gap factor, fill the vertices, then upload them. The sample list and its
 * weights are shared scratch data, so each step relies on the one before.
 */
#include "game/chassis/PerShock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

Vector3 normal(const Vector3& v) {
    const float len = v.magnitude();
    return len > 1e-5f ? v / len : Vector3::zero();
}

// Removes the part of v along a; a must have unit length.
Vector3 tanpaSumbu(const Vector3& v, const Vector3& a) { return v - a * Vector3::dot(v, a); }

}  // namespace

void PerShock::onDestroy() {
    // The live copy goes with the spring; the rest mesh stays with the template.
    if (MeshFilter* f = _mf.get(); f && _m && f->sharedMesh == _m) f->sharedMesh = meshDiam;
    _m.reset();
}

float PerShock::Bulat(float ideal, float sebelumnya, bool paksa) {
    const float bulat = Mathf::roundHalfEven(ideal);
    return (paksa || std::fabs(ideal - sebelumnya) > 0.6f) ? bulat : sebelumnya;
}

// Coils to add (positive) or remove (negative) for a length change. With porsiLilit 0.5, a coil
// length of 0.02 and geser 0.06 the result is 1.5, before the clamp.
float PerShock::EIdeal(float geser) const {
    if (_panjangLilit <= 0) return 0;
    return std::clamp(porsiLilit * geser / _panjangLilit, -static_cast<float>(_maksKurang),
                      static_cast<float>(maksTambah));
}

float PerShock::GeserMin() {
    Siapkan();
    // The furthest compression leaves 3 percent of the summed gaps, so the coils stop just short
    // of touching. The sum exists only after Siapkan.
    return -0.97f * _jumCelah;
}

bool PerShock::PerluUpdate() const {
    if (!GameBerjalan || !PakaiLilit()) return false;
    // True while the count is still moving to its target or the smoothed travel lags by more than
    // 0.1 percent of a coil, so Atur must rebuild even when the length stands still.
    return _eTarget != _eNow || std::fabs(_gRata - _geser) > 0.001f * _panjangLilit;
}

// ---------------------------------------------------------------- preparation

void PerShock::Siapkan() {
    const int s = JumlahSampel();
    // The size of _celah doubles as the ready mark, so only a changed sample count triggers a new
    // preparation.
    if (static_cast<int>(_celah.size()) == s && s > 0) return;
    if (!_mf) _mf = getComponent<MeshFilter>();
    // Axial rise per sample when neighbouring coils touch: one turn of n samples climbs one wire
    // diameter. With kawat 0.004 and n 16 this is 0.0005.
    _langkahRapat = 2 * kawat / static_cast<float>(std::max(n(), 1));
    _celah.assign(static_cast<size_t>(s), 0.0f);
    _jumCelah = 0;
    for (int i = 0; i + 1 < s; ++i) {
        _celah[i] = std::max(0.0f, zT[i + 1] - zT[i] - _langkahRapat);
        _jumCelah += _celah[i];
    }
    SiapkanLilit();
}

// Looks for the longest stretch of open coils, the only place where coils are added or removed.
// Closed end coils stay out of it because their averaged gap is below the threshold.
void PerShock::SiapkanLilit() {
    _v3Bisa = false;
    _v3Siap = true;
    const int s = JumlahSampel();
    const int nn = n();
    if (s < 3 || nn < 3) return;
    const int langkah = s - 1;
    std::vector<float> rata(static_cast<size_t>(langkah));
    float terbesar = 0;
    for (int i = 0; i < langkah; ++i) {
        // Averages over about one turn centred on the step, cut short at the ends, so a single
        // uneven step does not split the stretch.
        const int a = std::max(0, i - nn / 2), b = std::min(s - 2, i + nn / 2);
        float jum = 0;
        for (int k = a; k <= b; ++k) jum += _celah[k];
        rata[i] = jum / static_cast<float>(b - a + 1);
        terbesar = std::max(terbesar, rata[i]);
    }
    if (terbesar < 1e-9f) return;
    std::vector<float> urut = rata;
    std::sort(urut.begin(), urut.end());
    const int idx = std::clamp(static_cast<int>(Mathf::roundHalfEven(static_cast<float>(langkah - 1) * 0.75f)), 0,
                               langkah - 1);
    // Half of the 75th percentile: closed coils hardly lower it, and one very wide gap does not
    // raise it.
    const float ambang = 0.5f * urut[idx];
    int l = 0, h = 0;
    for (int i = 0; i < langkah;) {
        if (rata[i] <= ambang) {
            ++i;
            continue;
        }
        int j = i;
        while (j < langkah && rata[j] > ambang) ++j;
        if (j - i > h) {
            l = i;
            h = j - i;
        }
        i = j;
    }
    // Less than one full turn leaves no whole coil to copy, so _v3Bisa stays false.
    if (h < nn) return;
    const int o = (h - nn) / 2;
    // Step i leads to sample i + 1, hence the 1; o centres the copied coil in the stretch. With nn
    // 16, l 20 and h 70, o is 27 and _t is 48.
    _t = l + 1 + o;
    // Removal starts no earlier than the second turn, and one full turn of the stretch is always
    // kept. In the same example _r is 21, and 70 / 16 gives 4 turns, so _maksKurang is 3.
    _r = std::max(nn, l + 1);
    _maksKurang = std::max(0, (l + 1 + h - _r) / nn - 1);
    _panjangLilit = zT[_t + nn - 1] - zT[_t - 1];
    infoLilitMaksKurang = _maksKurang;
    _v3Bisa = _panjangLilit > 1e-4f * std::fabs(zT.back() - zT.front());
}

// ---------------------------------------------------------------- coil count

void PerShock::HitungLilit(float g) {
    // Outside the running game and on the first call the count is set at once. During the first
    // second it also jumps, so a spring settles into its starting load without visible winding.
    // After that, travel is smoothed, rounded with the dead band and approached at a limited
    // speed.
    const float waktu = Time::time();
    auto tanpaJeda = [&] {
        _gRata = g;
        _eTarget = _eNow = Bulat(EIdeal(g), 0, true);
    };
    if (!GameBerjalan) return tanpaJeda();
    if (!_filterMulai) {
        _filterMulai = true;
        _tMulai = waktu;
        return tanpaJeda();
    }
    const bool detikPertama = waktu - _tMulai < 1.0f;
    const float dt = Time::deltaTime();
    if (detikPertama) {
        _gRata = g;
    } else {
        // Exponential smoothing that does not depend on the frame rate. Only the coil count uses
        // this value; Atur gives the mesh the unsmoothed length.
        _gRata += (g - _gRata) * (1 - std::exp(-dt / std::max(waktuRata, 0.01f)));
        if (std::fabs(_gRata - g) <= 0.001f * _panjangLilit) _gRata = g;
        else g = _gRata;
    }
    _eTarget = Bulat(EIdeal(g), _eTarget, detikPertama);
    if (detikPertama) {
        _eNow = _eTarget;
    } else {
        // kecepatanLilit is in coils per second, so _eNow passes through fractions, which
        // BangunUrutan turns into a partial coil.
        const float maks = kecepatanLilit * dt;
        _eNow = _eNow + std::clamp(_eTarget - _eNow, -maks, maks);
    }
}

// Lists the source sample of each output ring in _src and its share of the axial step in _w.
// Samples are repeated or dropped in whole turns of n, which keeps the angle of the later rings
// unchanged.
void PerShock::BangunUrutan(float e) {
    const int s = JumlahSampel();
    const int nn = n();
    _src.clear();
    _w.clear();
    auto tambah = [&](int i, float w) {
        _src.push_back(i);
        _w.push_back(w);
    };
    if (std::fabs(e) < 1e-6f || !PakaiLilit()) {
        for (int i = 0; i < s; ++i) tambah(i, 1);
        return;
    }
    if (e > 0) {
        for (int i = 0; i < _t + nn; ++i) tambah(i, 1);
        // For e 1.4 this gives two copies, weighted 1 and 0.4. The small tolerance keeps rounding
        // noise just above 2 from adding a third, nearly flat coil.
        const int c = static_cast<int>(std::ceil(e - 1e-6f));
        for (int r = 0; r < c; ++r) {
            const float w = r == c - 1 ? e - static_cast<float>(c - 1) : 1.0f;
            for (int i = _t; i < _t + nn; ++i) tambah(i, w);
        }
        for (int i = _t + nn; i < s; ++i) tambah(i, 1);
        return;
    }
    const int m = std::min(_maksKurang, static_cast<int>(std::ceil(-1e-6f - e)));
    if (m < 1) {
        for (int i = 0; i < s; ++i) tambah(i, 1);
        return;
    }
    // For e -1.4, m is 2: the first coil from _r is dropped and the next keeps f = 0.6, which
    // removes 1.4 coils in total.
    const int lo = _r + nn * (m - 1), hi = _r + nn * m;
    const float f = std::clamp(static_cast<float>(m) + e, 0.0f, 1.0f);
    for (int i = 0; i < s; ++i) {
        if (i >= _r && i < lo) continue;
        tambah(i, (i >= lo && i < hi) ? f : 1.0f);
    }
}

// Solves for the gap factor that gives the listed rings the length z: touching steps plus factor
// times gaps. With 40 touching, 60 of gaps and z 85 the factor is 0.75. Without gaps nothing can
// be solved, so the result is 1.
float PerShock::HitungUrutan(float z) const {
    const size_t k = _src.size();
    if (k < 2) return 1;
    float padat = 0, buka = 0;
    for (size_t j = 1; j < k; ++j) {
        const int i = _src[j];
        if (i < 1) continue;
        const float w = _w[j];
        padat += std::min(zT[i] - zT[i - 1], _langkahRapat) * w;
        buka += w * _celah[i - 1];
    }
    if (buka <= 1e-9f) return 1;
    return std::max((z - padat) / buka, -6.0f);
}

// Expects v and nor already sized to (k + 2) * s + 2: k rings of s vertices, then for each end a
// centre and its own copy of the rim. A factor of 1 reproduces the rest steps, 0 closes the gaps.
void PerShock::IsiTitik(float f, std::vector<Vector3>& v, std::vector<Vector3>& nor) {
    const int k = static_cast<int>(_src.size());
    const int s = sisiPakai();
    const int nn = n();
    const Vector3 a = normal(sumbu);
    const Vector3 u = normal(tanpaSumbu(arah0, a));
    const Vector3 b = Vector3::cross(a, u);
    const float langkahSudut = static_cast<float>(putar) * 2 * std::numbers::pi_v<float> / static_cast<float>(nn);
    _c.resize(static_cast<size_t>(k));
    _zs.resize(static_cast<size_t>(k));
    _inc.resize(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j) {
        const int i = _src[j];
        if (j == 0) {
            _zs[0] = zT[i];
            _inc[0] = 0;
        } else {
            const float padat = i > 0 ? std::min(zT[i] - zT[i - 1], _langkahRapat) : 0.0f;
            float langkah = padat + (i > 0 ? _celah[i - 1] : 0.0f) * f;
            // Below zero the coils press into each other; the floor of 15 percent of the touching
            // step keeps the wire climbing. With padat 0.5, gap 2 and f -1, the step is 0.075 and
            // not -1.5.
            if (f < 0) langkah = std::max(langkah, 0.15f * padat);
            _inc[j] = langkah;
            const float w = _w[j];
            if (w >= 1) {
                _zs[j] = _zs[j - 1] + langkah;
            } else if (j < nn) {
                _zs[j] = _zs[j - 1] + w * langkah;
            } else {
                float jum = 0;
                // A partial coil is placed against the ring one turn earlier, so at its end it has
                // added w of a full turn, matching the sum in HitungUrutan. This is why _inc keeps
                // the unweighted steps.
                for (int q = j - nn + 1; q <= j; ++q) jum += _inc[q];
                _zs[j] = _zs[j - nn] + w * jum;
            }
        }
        // The angle follows the output position j, not the source sample, so the helix winds on
        // through copied coils.
        const float th = langkahSudut * static_cast<float>(j) + sudutAwal;
        _c[j] = dasar + a * _zs[j] + (u * std::cos(th) + b * std::sin(th)) * rT[i];
    }
    const float langkahCincin = 2 * std::numbers::pi_v<float> / static_cast<float>(s);
    Vector3 t0, tAkhir;
    for (int j = 0; j < k; ++j) {
        // The direction comes from both neighbours, which is why all centres are computed first;
        // the end rings use their single neighbour.
        Vector3 t = _c[std::min(j + 1, k - 1)] - _c[std::max(j - 1, 0)];
        if (t.sqrMagnitude() < 1e-14f) t = a;
        t = normal(t);
        const float th = langkahSudut * static_cast<float>(j) + sudutAwal;
        const Vector3 r = normal(tanpaSumbu(u * std::cos(th) + b * std::sin(th), t));
        const Vector3 tr = Vector3::cross(t, r);
        for (int q = 0; q < s; ++q) {
            const float phi = langkahCincin * static_cast<float>(q);
            const Vector3 nq = r * std::cos(phi) + tr * std::sin(phi);
            v[static_cast<size_t>(j * s + q)] = _c[j] + nq * kawat;
            nor[static_cast<size_t>(j * s + q)] = nq;
        }
        if (j == 0) t0 = t;
        if (j == k - 1) tAkhir = t;
    }
    // The caps need their own rim vertices because their normals point along the wire, while the
    // tube's point outwards.
    auto tutup = [&](int pusat, int cincin, const Vector3& titik, const Vector3& nrm) {
        v[pusat] = titik;
        nor[pusat] = nrm;
        for (int q = 0; q < s; ++q) {
            v[pusat + 1 + q] = v[cincin * s + q];
            nor[pusat + 1 + q] = nrm;
        }
    };
    tutup(k * s, 0, _c[0], -t0);
    tutup(k * s + s + 1, k - 1, _c[k - 1], tAkhir);
}

// ---------------------------------------------------------------- tool entries

void PerShock::Hitung(float faktorCelah, std::vector<Vector3>& v, std::vector<Vector3>& nor) {
    Siapkan();
    BangunUrutan(0);
    const size_t jum = static_cast<size_t>((_src.size() + 2) * sisiPakai() + 2);
    v.resize(jum);
    nor.resize(jum);
    if (_src.empty()) return;
    IsiTitik(faktorCelah, v, nor);
}

std::vector<uint32_t> PerShock::Segitiga(const std::vector<Vector3>& v, const std::vector<Vector3>& nor) const {
    const int s = sisiPakai();
    // Recovers the ring count by reversing the layout size, so v must be laid out as IsiTitik
    // does.
    const int k = static_cast<int>((v.size() - 2) / static_cast<size_t>(s)) - 2;
    std::vector<uint32_t> out;
    if (k < 1 || v.size() != nor.size()) return out;
    out.reserve(static_cast<size_t>(k * s * 6));
    auto simpan = [&](uint32_t p, uint32_t q, uint32_t r) {
        const Vector3 silang = Vector3::cross(v[q] - v[p], v[r] - v[p]);
        // Swaps two corners when the face looks against its vertex normals, so triangles face
        // outwards whichever way the coil winds.
        if (Vector3::dot(silang, nor[p] + nor[q] + nor[r]) < 0) std::swap(q, r);
        out.insert(out.end(), {p, q, r});
    };
    for (int c = 0; c + 1 < k; ++c)
        for (int j = 0; j < s; ++j) {
            const int j2 = (j + 1) % s;
            simpan(c * s + j, c * s + j2, (c + 1) * s + j2);
            simpan(c * s + j, (c + 1) * s + j2, (c + 1) * s + j);
        }
    for (int cap = 0; cap < 2; ++cap) {
        const uint32_t pusat = static_cast<uint32_t>(k * s + cap * (s + 1));
        for (int j = 1; j <= s; ++j) simpan(pusat, pusat + j, pusat + 1 + (j % s));
    }
    return out;
}

// ---------------------------------------------------------------- rebuild

void PerShock::Atur(float g) {
    const int s = JumlahSampel();
    if (s < 2) return;
    Siapkan();
    // The tolerance scales with the spring's length. Skipping needs an unchanged length, an
    // existing mesh, a settled count and a mesh built for that count.
    const float toleransi = std::max(std::fabs(zT.back() - zT.front()), 1e-6f) * 1e-5f;
    const bool sama = PakaiLilit() ? _eDibangun == _eNow : _jumDibangun == s;
    if (std::fabs(g - _geser) < toleransi && _m && !PerluUpdate() && sama) return;
    _geser = g;
    MeshFilter* mf = _mf.get();
    if (!mf) return;
    if (!_m) {
        if (!meshDiam) return;
        // Deforming a copy leaves the rest mesh untouched for others that use it. The copy starts
        // with the rest topology, hence _jumDibangun is s.
        _m = std::make_shared<Mesh>(*meshDiam);
        _m->setName(meshDiam->name() + "_hidup");
        _m->markDynamic();
        mf->sharedMesh = _m;
        _jumDibangun = s;
    }
    float e = 0;
    if (PakaiLilit()) {
        HitungLilit(g);
        e = _eNow;
    } else {
        _eTarget = _eNow = 0;
    }
    infoLilitEkstra = e;
    BangunUrutan(e);
    _eDibangun = e;
    const int k = static_cast<int>(_src.size());
    const size_t jum = static_cast<size_t>((k + 2) * sisiPakai() + 2);
    if (_v.size() != jum) {
        _v.resize(jum);
        _n.resize(jum);
    }
    IsiTitik(HitungUrutan(g + (zT.back() - zT.front())), _v, _n);
    // The ring count alone fixes the sample order; weights only move vertices. With n 16 and 160
    // samples, e 0.3 and 0.9 both give 176 rings and keep their triangles, while 1.2 gives 192 and
    // needs new ones.
    if (k != _jumDibangun) {
        bangunTopologi();
        _jumDibangun = k;
    } else {
        _m->copyVertices(_v);
        _m->copyNormals(_n);
    }
    _m->recalculateBounds();
}

// Runs after IsiTitik, since it uploads _v and _n and picks the winding from them. Each ring takes
// the texture coordinates and tangents of its source sample, so added coils repeat those of the
// copied one.
void PerShock::bangunTopologi() {
    const int s = sisiPakai();
    const int sampel = JumlahSampel();
    const size_t penuh = static_cast<size_t>((sampel + 2) * s + 2);
    if (!_diamDibaca) {
        _diamDibaca = true;
        if (meshDiam && meshDiam->isReadable()) {
            _uvDiam = meshDiam->uv(0);
            _tgDiam = meshDiam->tangents();
        }
    }
    const int k = static_cast<int>(_src.size());
    // Rest data of another size does not match the ring layout, so that channel is left out.
    const bool pakaiUv = _uvDiam.size() == penuh, pakaiTg = _tgDiam.size() == penuh;
    _uvKerja.resize(pakaiUv ? _v.size() : 0);
    _tgKerja.resize(pakaiTg ? _v.size() : 0);
    auto salin = [&](size_t ke, size_t dari) {
        if (pakaiUv) _uvKerja[ke] = _uvDiam[dari];
        if (pakaiTg) _tgKerja[ke] = _tgDiam[dari];
    };
    for (int j = 0; j < k; ++j)
        for (int q = 0; q < s; ++q) salin(static_cast<size_t>(j * s + q), static_cast<size_t>(_src[j] * s + q));
    for (int q = 0; q <= s; ++q) {
        salin(static_cast<size_t>(k * s + q), static_cast<size_t>(sampel * s + q));
        salin(static_cast<size_t>(k * s + s + 1 + q), static_cast<size_t>(sampel * s + s + 1 + q));
    }
    // Cleared first because the vertex count changes and the old triangles could point past the
    // new end.
    _m->clear();
    _m->setVertices(_v);
    _m->setNormals(_n);
    if (pakaiUv) _m->setUv(0, _uvKerja);
    if (pakaiTg) _m->setTangents(_tgKerja);
    _segitigaKerja = Segitiga(_v, _n);
    _m->setTriangles(_segitigaKerja, 0, false);
}

}  // namespace zup::game
