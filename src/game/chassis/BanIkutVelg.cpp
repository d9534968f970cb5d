/*
 * Reshapes a tyre's meshes to given bead and tread radii and shares the results between tyres
 * through a counted cache. Terapkan() rounds the radii, looks up or builds a mesh for each child
 * filter with Bentuk(), and swaps it in. Lepas() gives a use back and drops the entry at zero,
 * while Pulihkan() also puts the source meshes back. The lists _mf, _asli and _kunci run in
 * parallel, one index per filter.
 */
#include "game/chassis/BanIkutVelg.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModPartData.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Expresses a radius in steps of the tread radius: 0.21 on a tread of 0.3 gives 2800. Close radii
// fall on the same step and can share a mesh.
std::int32_t kuantum(float r, float jariLuar) {
    return static_cast<std::int32_t>(Mathf::roundHalfEven(r / jariLuar * BanIkutVelg::KUANTUM));
}

// Outlives the call, because KunciKomponen() returns a reference even for an index out of range.
const std::string kosong;

}  // namespace

std::unordered_map<std::string, BanIkutVelg::Entri>& BanIkutVelg::cache() {
    static std::unordered_map<std::string, Entri> c;
    return c;
}

// One list reused by every Bentuk() call, so Bentuk() must not run on two threads at once. Meshes
// of up to KAPASITAS_BUF vertices fit without reallocation.
std::vector<Vector3>& BanIkutVelg::buf() {
    static std::vector<Vector3> b = [] {
        std::vector<Vector3> v;
        v.reserve(KAPASITAS_BUF);
        return v;
    }();
    return b;
}

const std::string& BanIkutVelg::KunciKomponen(size_t i) const { return i < _kunci.size() ? _kunci[i] : kosong; }

void BanIkutVelg::ambilKomponen() {
    // Runs once, before the first swap, so _asli holds the source meshes and never a reshaped one.
    // Inactive children are included; children added later are not picked up.
    if (_diambil) return;
    _diambil = true;
    for (MeshFilter* mf : gameObject().getComponentsInChildren<MeshFilter>(true)) {
        _mf.emplace_back(mf);
        _asli.push_back(mf->sharedMesh);
        _kunci.emplace_back();
    }
}

std::shared_ptr<Mesh> BanIkutVelg::Bentuk(const Mesh& sumber, const Matrix4x4& m, const ModPartData& d, float rDalam,
                                          float rLuar) {
    // A missing axis, close to zero length, falls back to x.
    Vector3 sumbu = d.sumbuRoda;
    sumbu = sumbu.sqrMagnitude() <= 1e-8f ? Vector3{1, 0, 0} : sumbu.normalized();
    const Vector3 pusat = d.pusatRoda;
    const float rIn = d.jariDalam, rOut = d.jariLuar;
    const float rentang = rOut - rIn;
    const Matrix4x4 balik = m.inverse();
    std::vector<Vector3>& out = buf();
    out.clear();
    for (const Vector3& v : sumber.vertices()) {
        const Vector3 p = m.multiplyPoint3x4(v);
        const Vector3 rel = p - pusat;
        const float h = Vector3::dot(sumbu, rel);
        const Vector3 radial = rel - sumbu * h;
        const float t = radial.magnitude();
        // A vertex on the axis has no radial direction to scale along. It is still added, since
        // the triangles refer to vertices by position in the list.
        if (t < 1e-7f) {
            out.push_back(v);
            continue;
        }
        const float u = std::clamp((rOut - t) / rentang, 0.0f, 1.0f);  // 1 at the bead, 0 at the tread
        // Shifts the radius by a blend of the bead and tread changes, leaving the height along the
        // axis alone. With bead 0.2 to 0.22 and tread 0.3 to 0.33, a vertex at 0.25 has u 0.5,
        // moves by 0.025 to 0.275, and f is 1.1.
        const float f = (t + (rDalam - rIn) * u + (rLuar - rOut) * (1 - u)) / t;
        out.push_back(balik.multiplyPoint3x4(pusat + sumbu * h + radial * f));
    }
    auto hasil = std::make_shared<Mesh>(sumber);
    hasil->setName(sumber.name() + "_pasVelg");
    hasil->copyVertices(out);
    hasil->recalculateBounds();
    hasil->uploadMeshData(true);
    return hasil;
}

void BanIkutVelg::Terapkan(const ModPartData* d, float rDalam, float rLuar) {
    if (!d) return;
    ambilKomponen();
    const float jl = d->jariLuar;
    // Written this way round so that NaN is turned away along with zero and negative radii.
    if (!(jl > 0)) return;
    if (std::fabs(rDalam - d->jariDalam) < 0.002f * jl && std::fabs(rLuar - jl) < 0.002f * jl) {
        Pulihkan();
        return;
    }
    const std::int32_t qIn = kuantum(rDalam, jl), qOut = kuantum(rLuar, jl);
    // Packs both steps into one number: 2800 and 4000 give 56004000. Pairs stay distinct while
    // qOut is below 20000, that is, for a tread under five times the part's own.
    const std::int32_t q = qOut + qIn * 20000;
    if (d == _dataAktif && q == _kuantumAktif) return;
    // Builds from the rounded radii, so a shared mesh does not depend on which tyre asked for it
    // first.
    const float rI = jl * static_cast<float>(qIn) / KUANTUM, rO = jl * static_cast<float>(qOut) / KUANTUM;
    const Matrix4x4 keBan = transform().worldToLocalMatrix();
    auto& c = cache();
    for (size_t i = 0; i < _mf.size(); ++i) {
        MeshFilter* mf = _mf[i].get();
        const std::shared_ptr<Mesh>& asli = _asli[i];
        if (!mf || !asli) continue;
        if (!asli->isReadable()) {
            if (!_sudahWarning) {
                _sudahWarning = true;
                Log::warning("[BanIkutVelg] mesh '" + asli->name() +
                             "' tidak bisa dibaca (not readable): ban tidak bisa mengikuti velg");
            }
            continue;
        }
        // The index is part of the key because the same source mesh may sit under two children
        // with different transforms, and Bentuk() works those into the vertices.
        std::string kunci = std::to_string(asli->instanceId()) + "|" + d->id + "|" + std::to_string(i) + "|" +
                            std::to_string(q);
        if (kunci == _kunci[i]) continue;
        Entri& e = c[kunci];
        if (!e.mesh) {
            e.mesh = Bentuk(*asli, keBan * mf->transform().localToWorldMatrix(), *d, rI, rO);
            e.pakai = 0;
        }
        ++e.pakai;
        std::shared_ptr<Mesh> tampil = e.mesh;
        // Must come before the new key is stored, since it finds the old entry by the old key.
        Lepas(i);
        _kunci[i] = std::move(kunci);
        mf->sharedMesh = std::move(tampil);
    }
    _dataAktif = d;
    _rDalamAktif = rI;
    _rLuarAktif = rO;
    _kuantumAktif = q;
}

void BanIkutVelg::Lepas(size_t i) {
    if (i >= _kunci.size() || _kunci[i].empty()) return;
    auto& c = cache();
    auto it = c.find(_kunci[i]);
    _kunci[i].clear();
    if (it == c.end()) return;
    if (--it->second.pakai <= 0) c.erase(it);
}

void BanIkutVelg::Pulihkan() {
    for (size_t i = 0; i < _mf.size(); ++i) {
        // Read before Lepas(), which clears the key. Filters that were never swapped are left
        // untouched.
        const bool berkunci = !_kunci[i].empty();
        Lepas(i);
        if (berkunci)
            if (MeshFilter* mf = _mf[i].get()) mf->sharedMesh = _asli[i];
    }
    _dataAktif = nullptr;
    _rDalamAktif = _rLuarAktif = 0;
    _kuantumAktif = std::numeric_limits<std::int32_t>::min();
}

void BanIkutVelg::onDestroy() {
    for (size_t i = 0; i < _kunci.size(); ++i) Lepas(i);
}

// Drops the cache's own references; a mesh still shown lives on through its filter's shared_ptr.
void BanIkutVelg::BersihkanCache() { cache().clear(); }

}  // namespace zup::game
