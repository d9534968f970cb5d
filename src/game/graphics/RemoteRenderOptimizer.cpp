/*
 * Decides which renderers below one remote object are drawn, using camera distance, part size and
 * estimated size on screen. Update runs two timers: Rescan keeps the table of tracked renderers in
 * step with the hierarchy, and UpdateCulling turns that table into forceRenderingOff switches.
 * Camera data and the count of drawn objects are static, shared by the instances and refreshed at
 * most once a frame. Other features hide renderers through a separate static map, which is
 * combined with the distance result so that neither side reveals what the other hides. RestoreAll
 * puts back the remembered states and empties the tables.
 */
#include "game/graphics/RemoteRenderOptimizer.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

constexpr float kPi = 3.14159265f;

// One glowing material is enough, by keyword or by an emission colour with a channel above 0.02.
// Empty material slots are skipped. UpdateCulling lets glowing parts stay visible farther away.
bool Bersinar(const MeshRendererData& d) {
    for (const auto& m : d.sharedMaterials()) {
        if (!m) continue;
        if (m->isKeywordEnabled("_EMISSION")) return true;
        if (m->hasProperty(RemoteRenderOptimizer::_idEmisi)) {
            const Color c = m->getColor(RemoteRenderOptimizer::_idEmisi);
            if (c.r > 0.02f || c.g > 0.02f || c.b > 0.02f) return true;
        }
    }
    return false;
}

bool Bayangan(ShadowCastingMode m) { return m == ShadowCastingMode::On || m == ShadowCastingMode::TwoSided; }

}  // namespace

// ------------------------------------------------------------------ shared

MeshRendererData* RemoteRenderOptimizer::Data(Component* c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) return m;
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(c)) return s;
    return nullptr;
}

RemoteRenderOptimizer* RemoteRenderOptimizer::PemilikDari(const Component& c) {
    return c.gameObject().getComponentInParent<RemoteRenderOptimizer>(true);
}

bool RemoteRenderOptimizer::DisembunyikanLuar(const Component* c) {
    const auto it = _sembunyiLuar.find(c);
    return it != _sembunyiLuar.end() && it->second.get() == c;
}

void RemoteRenderOptimizer::SetSembunyiLuar(Component* renderer, bool sembunyi) {
    MeshRendererData* d = renderer ? Data(renderer) : nullptr;
    if (!d) return;
    if (sembunyi) {
        _sembunyiLuar[renderer] = Ref<Component>(renderer);
        if (RemoteRenderOptimizer* o = PemilikDari(*renderer))
            if (auto it = o->_touched.find(renderer); it != o->_touched.end() && !it->second.off) {
                // Saved before the switch is forced on below, so offAsli holds the owner's state
                // and not this hide.
                it->second.offAsli = d->forceRenderingOff;
                it->second.off = true;
            }
        d->forceRenderingOff = true;
    } else {
        _sembunyiLuar.erase(renderer);
        RemoteRenderOptimizer* o = PemilikDari(*renderer);
        // Ending the outside hide must not reveal a part that the distance or screen test still
        // hides, nor one whose stored switch was already off.
        const bool jarak = o && o->isActiveAndEnabled() && o->SedangDisembunyikan(renderer);
        bool asli = false;
        if (o) {
            auto it = o->_touched.find(renderer);
            if (it != o->_touched.end()) {
                it->second.off = jarak;
                asli = it->second.offAsli;
            }
        }
        d->forceRenderingOff = jarak || asli;
    }
    // Entries of destroyed renderers are swept only once the map exceeds 64, so ordinary calls
    // skip the walk.
    if (_sembunyiLuar.size() > 64)
        for (auto it = _sembunyiLuar.begin(); it != _sembunyiLuar.end();)
            it = it->second.get() == it->first ? std::next(it) : _sembunyiLuar.erase(it);
}

bool RemoteRenderOptimizer::DisembunyikanJarak(const Component* renderer) {
    if (!renderer) return false;
    const RemoteRenderOptimizer* o = PemilikDari(*renderer);
    return o && o->isActiveAndEnabled() && o->SedangDisembunyikan(renderer);
}

bool RemoteRenderOptimizer::SedangDisembunyikan(const Component* renderer) const {
    const auto it = _touched.find(renderer);
    if (it == _touched.end() || it->second.komponen.get() != renderer) return false;
    if (_culled) return true;
    return (_detailCulled && it->second.kecil) || it->second.layarOff;
}

float RemoteRenderOptimizer::FaktorRamai() {
    if (!AdaptifRamai || _kegambar < RAMAI_MULAI) return 1;
    const float t = std::min(float(_kegambar - RAMAI_MULAI) / float(RAMAI_PENUH - RAMAI_MULAI), 1.0f);
    return 1 + (RAMAI_MAKS - 1) * t;
}

// A longer DetailDistance lowers the size threshold, so parts stay visible farther out. Without
// crowding, 35 gives 0.0025 and 70 gives 0.00125. The floor of 10 keeps the divisor away from
// zero.
float RemoteRenderOptimizer::LayarMinEfektif() {
    return LayarMin * 35.0f / std::max(DetailDistance, 10.0f) * FaktorRamai();
}

void RemoteRenderOptimizer::SegarkanKamera() {
    // The first check in a frame does the work for the others, so the count below uses the _culled
    // states as they stood at that moment.
    if (_kamFrame == Time::frameCount()) return;
    _kamFrame = Time::frameCount();
    Camera* kam = Camera::main();
    _kam = kam;
    if (kam) {
        // The clamp keeps the half angle between 2.5 and 85 degrees, where the tangent is positive
        // and finite; 60 degrees gives about 0.577.
        const float fov = std::clamp(kam->fieldOfView, 5.0f, 170.0f);
        _tanSetengah = std::tan(fov * 0.5f * kPi / 180.0f);
    }
    _kegambar = 0;
    for (const RemoteRenderOptimizer* o : _semua)
        if (!o->_culled) ++_kegambar;
    _tahanDetail = CinematicCam::AdaYangAktif();
}

// --------------------------------------------------------------- lifecycle

void RemoteRenderOptimizer::onEnable() {
    if (std::find(_semua.begin(), _semua.end(), this) == _semua.end()) _semua.push_back(this);
    _scan.reserve(256);
    _touched.reserve(256);
    _scanAnim.reserve(4);
    _pernahScan = false;
    _nextRescan = 0;
    // Spread the checks of many riders over frames.
    _nextCheck = Time::unscaledTime() + Random::shared().range(0.0f, CHECK_INTERVAL);
}

void RemoteRenderOptimizer::onDisable() {
    RestoreAll();
    _semua.erase(std::remove(_semua.begin(), _semua.end(), this), _semua.end());
}

void RemoteRenderOptimizer::update() {
    if (const BikeNetView* v = BikeNetView::of(gameObject()); v && v->viewId() != 0 && v->isMine()) {
        // Our own copy: nothing of this is ours to keep.
        RestoreAll();
        destroy(this);
        return;
    }
    const float now = Time::unscaledTime();
    // A change of DetailBertahap forces a rescan without waiting for the timer, because Rescan is
    // where animator modes are changed or given back.
    if (!_pernahScan || now >= _nextRescan || DetailBertahap != _modeBertahap) {
        _pernahScan = true;
        _nextRescan = now + RESCAN_INTERVAL;
        Rescan();
    }
    if (now >= _nextCheck) {
        _nextCheck = now + CHECK_INTERVAL;
        UpdateCulling();
    }
}

void RemoteRenderOptimizer::PeriksaSekarang() {
    _pernahScan = true;
    _nextRescan = Time::unscaledTime() + RESCAN_INTERVAL;
    Rescan();
    UpdateCulling();
}

// ------------------------------------------------------------------- rescan

void RemoteRenderOptimizer::Ukur(Info& info, MeshRendererData& data, Component& c) {
    const Vector3 e = data.bounds().extents;
    // Extents are half sizes, hence the doubling: 0.1 on each axis gives about 0.35, which is not
    // below UKURAN_KECIL.
    const float diagonal = 2.0f * std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    const bool skinned = dynamic_cast<SkinnedMeshRenderer*>(&c) != nullptr;
    const Animator* a = c.gameObject().getComponentInParent<Animator>(true);
    info.dicek = true;
    info.ukuran = diagonal;
    // Skinned meshes and parts under a human animator never count as small, so the nearer detail
    // distance leaves riders whole.
    info.kecil = SembunyikanPartKecil && !skinned && !(a && a->isHuman()) && diagonal < UKURAN_KECIL;
    info.bisaLayar = !skinned && diagonal > 0.0001f;
    if (info.bisaLayar) info.emisi = Bersinar(data);
    // A part first measured while details are already hidden goes dark at once instead of at the
    // next check.
    if (info.kecil && _detailCulled && !info.off) {
        data.forceRenderingOff = true;
        info.off = true;
    }
}

void RemoteRenderOptimizer::Rescan() {
    _scan.clear();
    _scanSet.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) _scan.push_back(r);
    for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true)) _scan.push_back(r);
    for (Component* c : _scan) _scanSet.insert(c);

    // Drops entries whose renderer died or left this hierarchy; one that is still alive gets its
    // switches back first. Keys are collected and erased afterwards, since erasing inside the
    // range loop would invalidate its iterator.
    _toRemove.clear();
    for (auto& [key, info] : _touched) {
        Component* c = info.komponen.get();
        if (c && c == key && _scanSet.count(c)) continue;
        if (c == key)
            if (MeshRendererData* d = Data(c)) {
                if (info.off && !DisembunyikanLuar(c)) d->forceRenderingOff = info.offAsli;
                if (d->shadowCastingMode == ShadowCastingMode::Off) d->shadowCastingMode = info.shadowAsli;
            }
        _toRemove.push_back(key);
    }
    for (const Component* k : _toRemove) _touched.erase(k);

    for (Component* c : _scan) {
        MeshRendererData* d = Data(c);
        if (!d) continue;
        auto it = _touched.find(c);
        if (it == _touched.end() || it->second.komponen.get() != c) {
            // A nested remote object (a passenger on the bike) keeps its own renderers.
            if (PemilikDari(*c) != this) continue;
            Info info;
            info.komponen = Ref<Component>(c);
            info.shadowAsli = d->shadowCastingMode;
            info.offAsli = d->forceRenderingOff;
            // A part that joins an already culled object starts hidden, so it does not flash up
            // until the next check.
            info.off = _culled || DisembunyikanLuar(c);
            if (info.off) d->forceRenderingOff = true;
            it = _touched.insert_or_assign(c, info).first;
        }
        Info& info = it->second;
        const bool aktif = d->enabled && c->gameObject().activeInHierarchy();
        // Measuring waits until the renderer is enabled and active. Later rescans refresh only the
        // size, and a near-zero diagonal keeps the last good one.
        if (!info.dicek && aktif) {
            Ukur(info, *d, *c);
        } else if (info.dicek && info.bisaLayar && aktif) {
            const Vector3 e = d->bounds().extents;
            const float diagonal = 2.0f * std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
            if (diagonal > 0.0001f) info.ukuran = diagonal;
        }
        // Repeated on every rescan, so a mode switched back on elsewhere is turned off again,
        // while shadowAsli keeps the mode first seen.
        if (Bayangan(d->shadowCastingMode)) d->shadowCastingMode = ShadowCastingMode::Off;
    }

    if (DetailBertahap) {
        _scanAnim.clear();
        for (Animator* a : gameObject().getComponentsInChildren<Animator>(true)) _scanAnim.push_back(a);
        for (Animator* a : _scanAnim) {
            if (_anim.count(a) || PemilikDari(*a) != this) continue;
            // The mode is stored before it is changed. Only AlwaysAnimate is replaced; an animator
            // with another mode is recorded but left as it is.
            _anim.emplace(a, std::make_pair(Ref<Animator>(a), a->cullingMode));
            if (a->cullingMode == AnimatorCullingMode::AlwaysAnimate) a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        }
    } else {
        for (auto& [a, simpan] : _anim)
            if (Animator* hidup = simpan.first.get(); hidup == a) hidup->cullingMode = simpan.second;
        _anim.clear();
    }
    if (DetailBertahap != _modeBertahap) {
        _modeBertahap = DetailBertahap;
        UpdateCulling();
    }
}

// ------------------------------------------------------------------ culling

void RemoteRenderOptimizer::UpdateCulling() {
    SegarkanKamera();
    const Camera* kam = _kam.get();
    if (!kam) {
        _culled = false;
        _detailCulled = false;
    } else {
        const float d = (transform().position() - kam->transform().position()).magnitude();
        const bool tadi = _culled;
        // Separate limits for hiding and showing stop flicker at the border: with the defaults an
        // object hides beyond 120 and returns at 110 or nearer.
        _culled = _culled ? d > std::max(CullDistance - HYSTERESIS, 0.0f) : d > CullDistance;
        // Said only when it changes, so a room's log shows when a rider went out of sight by distance.
        if (_culled != tadi)
            Log::info(std::string("[OPTIMASI] ") + gameObject().name() + (_culled ? " disembunyikan " : " tampil lagi ") +
                      std::to_string(static_cast<int>(d)) + " m");
        // An active cinematic camera holds small details visible, but only in the DetailBertahap
        // mode.
        if (SembunyikanPartKecil && !(_tahanDetail && DetailBertahap))
            _detailCulled = _detailCulled ? d > std::max(DetailDistance - HYSTERESIS_DETAIL, 0.0f) : d > DetailDistance;
        else
            _detailCulled = false;
    }
    const bool ujiLayar = DetailBertahap && kam && !_tahanDetail && !_culled;
    const float f = LayarMinEfektif();
    const float d = kam ? (transform().position() - kam->transform().position()).magnitude() : 0;
    JumlahLayarOff = 0;
    for (auto& [key, info] : _touched) {
        Component* c = info.komponen.get();
        if (!c || c != key) continue;
        MeshRendererData* data = Data(c);
        if (!data) continue;
        if (ujiLayar && info.bisaLayar) {
            // Solves size / (2 * distance * tan) = f for the distance. A 0.25 part with f = 0.0025
            // and a tangent of 0.577 gives about 87. Glowing parts and those with a property block
            // get three times that.
            float batas = info.ukuran / (2.0f * f * _tanSetengah);
            if (info.emisi || data->hasPropertyBlock()) batas *= LINDUNG_KALI;
            // Using the same numbers, the part hides once d - 1 passes 87 and returns when d - 1
            // falls to about 74, which is 0.85 of the limit.
            info.layarOff = info.layarOff ? d - 1 > HYSTERESIS_LAYAR * batas : d - 1 > batas;
        } else {
            info.layarOff = false;
        }
        if (info.layarOff) ++JumlahLayarOff;
        const bool off = info.layarOff || _culled || (_detailCulled && info.kecil) || DisembunyikanLuar(c);
        // While nothing here hides the renderer, its switch belongs to its owner, so the newest
        // state is noted just before a hide might cover it.
        if (!info.off) info.offAsli = data->forceRenderingOff;
        if (off != info.off) {
            info.off = off;
            data->forceRenderingOff = off || info.offAsli;
        }
    }
}

void RemoteRenderOptimizer::RestoreAll() {
    for (auto& [key, info] : _touched) {
        Component* c = info.komponen.get();
        if (!c || c != key) continue;
        MeshRendererData* d = Data(c);
        if (!d) continue;
        // Only what this component hid: parts other code switched off stay off.
        if (info.off) d->forceRenderingOff = DisembunyikanLuar(c) || info.offAsli;
        // Given back only if still Off; any other mode was set by someone else since the last
        // rescan and is kept.
        if (d->shadowCastingMode == ShadowCastingMode::Off) d->shadowCastingMode = info.shadowAsli;
    }
    _touched.clear();
    for (auto& [a, simpan] : _anim)
        if (Animator* hidup = simpan.first.get(); hidup == a) hidup->cullingMode = simpan.second;
    _anim.clear();
    _culled = false;
    _detailCulled = false;
    JumlahLayarOff = 0;
}

}  // namespace zup::game
