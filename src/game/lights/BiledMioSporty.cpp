/*
 * Fits the part in two passes: update repeats the searches and drives the signals, and lateUpdate
 * places the part on the head. Both call CekRoot first, since the hiding, the move and the head
 * search all start from _root. What gets switched off is remembered in _mati and _matiGo, so
 * onDisable can restore it, bring the signal pieces back and lift the draw block.
 */
#include "game/lights/BiledMioSporty.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/MotorLightManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

constexpr float kJedaCari = 0.5f;

Color kali(const Color& c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a * f}; }

}  // namespace

bool BiledMioSporty::milikSendiri(const Transform& t) const { return t.isChildOf(transform()); }

bool BiledMioSporty::tersembunyi(const MeshRenderer* r) const {
    return std::any_of(_mati.begin(), _mati.end(), [r](const Ref<MeshRenderer>& m) { return m.get() == r; });
}

bool BiledMioSporty::PunyaNama(const Transform& t, const std::string& nama) {
    return t.gameObject().name() == nama || t.findDeep(nama) != nullptr;
}

void BiledMioSporty::CekRoot() {
    // The answer is final only once a MotorModManager was found. Until then the topmost object
    // stands in and is checked again on each call, so a part attached to its bike later moves over
    // to the real root.
    if (_rootMm && _root) return;
    if (MotorModManager* mm = getComponentInParent<MotorModManager>(true)) {
        _root = &mm->gameObject();
        _rootMm = true;
        _mk = nullptr;
        _mlm = _root->getComponentInChildren<MotorLightManager>(true);
        _cari = 0;
        return;
    }
    GameObject* atas = &transform().root().gameObject();
    if (_root.get() != atas) {
        _root = atas;
        _rootMm = false;
        _mlm = atas->getComponentInChildren<MotorLightManager>(true);
    }
}

void BiledMioSporty::onEnable() {
    _mpb.clear();
    _root = nullptr;
    _rootMm = false;
    CekRoot();
    _cari = 0;
    // The packed state in update is never below 0, so -1 forces a repaint on the first update
    // after enabling.
    _stLama = -1;
    Pindah();
    Sembunyi();
}

void BiledMioSporty::Sembunyi() {
    GameObject* root = _root.get();
    if (!root || sembunyiNama.empty()) return;
    for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) {
        GameObject& go = r->gameObject();
        if (std::find(sembunyiNama.begin(), sembunyiNama.end(), go.name()) == sembunyiNama.end()) continue;
        // The part's own meshes may carry a listed name and must stay visible.
        if (milikSendiri(go.transform())) continue;
        if (matiinObjek) {
            // An object with children is left on, because switching it off would take everything
            // below it along. In both modes only things that were on are recorded, so onDisable
            // does not wake what was already off.
            if (go.activeSelf() && go.transform().childCount() == 0) {
                go.setActive(false);
                _matiGo.emplace_back(&go);
            }
        } else if (r->enabled) {
            r->enabled = false;
            _mati.emplace_back(r);
        }
    }
}

void BiledMioSporty::Pindah() {
    // Runs to the end once per enable. While the parent is missing _pindah stays false, and update
    // tries again at its next search.
    if (_pindah || seinObjek.empty() || !_root) return;
    Transform* induk = _root->transform().findDeep(indukSein);
    if (!induk) return;  // the shield may come with a later part
    for (size_t i = 0; i < seinObjek.size(); ++i) {
        GameObject* o = seinObjek[i].get();
        if (!o) continue;
        Transform& t = o->transform();
        t.setParent(induk, false);
        // The pose lists may be shorter than seinObjek; a piece without an entry simply skips that
        // setter.
        if (i < seinPos.size()) t.setLocalPosition(seinPos[i]);
        if (i < seinRot.size()) t.setLocalRotation(seinRot[i]);
        if (i < seinSkala.size()) t.setLocalScale(seinSkala[i]);
    }
    _pindah = true;
}

void BiledMioSporty::Warnai(const std::vector<Ref<MeshRenderer>>& rs, int n) {
    for (size_t i = 0; i < rs.size(); ++i) {
        MeshRenderer* r = rs[i].get();
        if (!r) continue;
        // Starting from the renderer's current block keeps overrides other than these two colours.
        r->getPropertyBlock(_mpb);
        // A negative n paints every segment as running light. Otherwise the first n are lit and
        // the rest go nearly black: n = 2 of 5 lights segments 0 and 1 and darkens 2 to 4.
        if (n < 0) {
            _mpb.setColor(BASE, drlWarna);
            _mpb.setColor(EMI, kali(drlWarna, drlIntensitas));
        } else if (static_cast<int>(i) < n) {
            _mpb.setColor(BASE, seinWarna);
            _mpb.setColor(EMI, kali(seinWarna, seinIntensitas));
        } else {
            _mpb.setColor(BASE, Color{0.08f, 0.08f, 0.09f, 1});
            _mpb.setColor(EMI, Color{0, 0, 0, 1});
        }
        r->setPropertyBlock(_mpb);
    }
}

void BiledMioSporty::update() {
    CekRoot();
    _cari -= Time::deltaTime();
    if (_cari <= 0) {
        _cari = kJedaCari;
        Sembunyi();
        Pindah();
        if (!_mlm && _root) _mlm = _root->getComponentInChildren<MotorLightManager>(true);
    }
    const MotorLightManager* m = _mlm.get();
    const bool ada = m && m->isActiveAndEnabled();
    const bool kiri = ada && m->SeinKiriNyala();
    const bool kanan = ada && m->SeinKananNyala();
    const double kini = Time::timeAsDouble();
    // The start time is taken only when a side goes from off to on, so each blink begins again at
    // its first segment.
    if (kiri && !_kiriLama) _tKiri = kini;
    if (kanan && !_kananLama) _tKanan = kini;
    _kiriLama = kiri;
    _kananLama = kanan;
    const double jeda = std::max(static_cast<double>(jedaRunning), 0.001);
    const auto nyala = [&](bool lit, double sejak, size_t segmen) {
        if (!lit) return -1;
        // The first segment lights at once and one more follows per jeda, capped at the segment
        // count. At 0.035 s per step, 0.08 s after the start gives floor(2.28) + 1 = 3. The 1e-9
        // keeps a quotient that lands just under a whole number from losing a step.
        const double k = std::floor((kini - sejak) / jeda + 1e-9) + 1;
        return static_cast<int>(std::min(static_cast<double>(segmen), k));
    };
    const int nKiri = nyala(kiri, _tKiri, seinKiri.size());
    const int nKanan = nyala(kanan, _tKanan, seinKanan.size());
    // Both counts, each -1 or more, are packed into one number so the renderers are written only
    // on a change. Both sides off gives 0; left 3 with right off gives 4000. The packing stays
    // unique while the right side has fewer than 999 segments.
    const int kunci = nKanan + 1000 * nKiri + 1001;
    if (kunci == _stLama) return;
    _stLama = kunci;
    Warnai(seinKiri, nKiri);
    Warnai(seinKanan, nKanan);
}

// The head part fitted under the mount: its first child that shows a mesh of its own.
Transform* BiledMioSporty::kepalaTerpasang() {
    // Needs a non-null _root, which lateUpdate checks before it gets here.
    if (!_mk) _mk = _root->transform().findDeep(mountKepala);
    Transform* mk = _mk.get();
    if (!mk) return nullptr;
    for (size_t i = 0; i < mk->childCount(); ++i) {
        Transform* c = mk->getChild(i);
        if (!c->gameObject().activeInHierarchy() || milikSendiri(*c)) continue;
        bool tampak = false;
        // Meshes that Sembunyi hid do not count, even if something has enabled them again.
        for (MeshRenderer* r : c->gameObject().getComponentsInChildren<MeshRenderer>(false))
            if (r->enabled && !tersembunyi(r)) {
                tampak = true;
                break;
            }
        if (!tampak) continue;
        // The first visible child decides: if it lacks the required name there is no head, and
        // later siblings are not tried.
        if (!syaratNama.empty() && !PunyaNama(*c, syaratNama)) return nullptr;
        return c;
    }
    return nullptr;
}

namespace {

// The matrix is stored by columns: elements 0 to 2 are the x axis, 4 to 6 the y axis, 8 to 10 the
// z axis, and 12 to 14 the position.
Vector3 kolom(const Matrix4x4& m, int i) { return Vector3{m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]}; }

}  // namespace

void BiledMioSporty::ikutiKepala() {
    Transform* kepala = kepalaTerpasang();
    Tampil(kepala != nullptr);
    Transform* induk = transform().parent();
    if (!kepala || !induk) return;
    // Read from the right: relKepala is a pose in the head's space, taken to world space and then
    // into the space of this part's parent, where the local setters below expect it.
    const Matrix4x4 m = induk->worldToLocalMatrix() * kepala->localToWorldMatrix() * relKepala;
    const Vector3 sx = kolom(m, 0), sy = kolom(m, 1), sz = kolom(m, 2);
    // The length of an axis column is the scale on that axis: a y column of (0, 2, 0) gives scale
    // 2 and the up direction (0, 1, 0).
    const Vector3 skala{sx.magnitude(), sy.magnitude(), sz.magnitude()};
    Quaternion rot = transform().localRotation();
    // A collapsed axis has no direction and would divide by zero, so the present rotation is kept.
    if (skala.y > 1e-6f && skala.z > 1e-6f) rot = Quaternion::lookRotation(sz / skala.z, sy / skala.y);
    transform().setLocalPosition(Vector3{m.m[12], m.m[13], m.m[14]});
    transform().setLocalRotation(rot);
    transform().setLocalScale(skala);
}

void BiledMioSporty::lateUpdate() {
    CekRoot();
    if (!ikutKepala || !_root) return;
    ikutiKepala();
}

void BiledMioSporty::Tampil(bool ya) {
    const int k = ya ? 1 : 0;
    // _tampil is -1 until the first call after an enable, so that call always writes; later ones
    // act only on a change. Drawing is blocked with forceRenderingOff, which leaves each
    // renderer's enabled flag untouched.
    if (k == _tampil) return;
    _tampil = k;
    if (!_rsDikumpul) {
        _rsDikumpul = true;
        for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) _rsPart.emplace_back(r);
    }
    for (const auto& r : _rsPart)
        if (MeshRenderer* m = r.get()) m->forceRenderingOff = !ya;
}

void BiledMioSporty::onDisable() {
    for (const auto& r : _mati)
        if (MeshRenderer* m = r.get()) m->enabled = true;
    // Objects switched off while the bike itself is inactive stay off.
    if (_root && _root->activeInHierarchy())
        for (const auto& g : _matiGo)
            if (GameObject* o = g.get()) o->setActive(true);
    _mati.clear();
    _matiGo.clear();
    for (const auto& r : _rsPart)
        if (MeshRenderer* m = r.get()) m->forceRenderingOff = false;
    _mk = nullptr;
    _tampil = -1;
    // The pieces return under this part, and clearing the flag lets the next enable move them
    // again.
    if (_pindah) {
        for (const auto& g : seinObjek)
            if (GameObject* o = g.get()) o->transform().setParent(&transform(), true);
        _pindah = false;
    }
}

}  // namespace zup::game
