/*
 * Keeps scale ratios for a bike's front and rear tyre and rim mounts and writes them onto the
 * mounts. The start routine waits, finds the mounts and, on a bike that is not remote, loads
 * stored ratios; the setters then change the fields, and lateUpdate carries them to the transforms
 * through TerapkanSemua. Each mount's scale is its captured base scale times the current ratio, so
 * repeated passes do not pile up. Tyre thickness goes another way: it alters no mount and takes
 * effect through RapikanRoda on the mod manager.
 */
#include "game/chassis/VelgWidthAdjuster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

// Relative comparison with a tiny absolute floor, so two values near zero still compare equal.
// Around 1.0 the allowed difference is about 0.000001.
bool hampirSama(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.17549435e-38f);
}

std::string sisi(bool depan) { return depan ? "F" : "R"; }

}  // namespace

float VelgWidthAdjuster::JepitSkala(float v) { return std::isfinite(v) ? std::clamp(v, SKALA_MIN, SKALA_MAX) : 1.0f; }
float VelgWidthAdjuster::JepitTebal(float v) {
    return std::isfinite(v) ? std::clamp(v, BAN_TEBAL_MIN, BAN_TEBAL_MAX) : 1.0f;
}

// Front axis X of bike "abc" gives "VELGW_FX_abc". Saved ratios are found by this exact text, so
// changing the format loses them.
std::string VelgWidthAdjuster::KunciBan(bool depan, char sumbu, const std::string& motorId) {
    return "VELGW_" + sisi(depan) + sumbu + "_" + motorId;
}
std::string VelgWidthAdjuster::KunciVelg(bool depan, char sumbu, const std::string& motorId) {
    return "VELGWV_" + sisi(depan) + sumbu + "_" + motorId;
}
std::string VelgWidthAdjuster::KunciTebal(bool depan, const std::string& motorId) {
    return "BANTEBAL_" + sisi(depan) + "_" + motorId;
}

void VelgWidthAdjuster::awake() { CariMount(); }

void VelgWidthAdjuster::start() { startRoutine(MulaiDanMuat()); }

MotorModManager* VelgWidthAdjuster::modManager() {
    if (!_modManager) _modManager = getComponent<MotorModManager>();
    return _modManager.get();
}

// The base scale is taken once per mount slot. A later call finds the flag set and leaves it,
// otherwise an already scaled mount would become the new base and the ratio would be applied
// twice.
void VelgWidthAdjuster::tangkap(Transform* t, Vector3& asal, bool& sudah) {
    if (!t || sudah) return;
    asal = t->localScale();
    sudah = true;
}

void VelgWidthAdjuster::CariMount() {
    if (mountVelgDepan && mountVelgBelakang && mountBanDepan && mountBanBelakang) return;
    struct Cari {
        const char* nama;
        Ref<Transform>* ref;
        Vector3* asal;
        bool* sudah;
    };
    const Cari cari[] = {{MOUNT_VELG_DEPAN, &mountVelgDepan, &_origScaleVelgDepan, &_capVelgDepan},
                         {MOUNT_VELG_BELAKANG, &mountVelgBelakang, &_origScaleVelgBelakang, &_capVelgBelakang},
                         {MOUNT_BAN_DEPAN, &mountBanDepan, &_origScaleBanDepan, &_capBanDepan},
                         {MOUNT_BAN_BELAKANG, &mountBanBelakang, &_origScaleBanBelakang, &_capBanBelakang}};
    // Hierarchy order, the root and inactive objects included; the first object of a name wins.
    std::vector<Transform*> tumpuk{&transform()};
    // Depth-first walk with an explicit stack. One object fills at most one slot, and a slot that
    // is already set is skipped, so mounts assigned beforehand are kept and not captured here.
    while (!tumpuk.empty()) {
        Transform* t = tumpuk.back();
        tumpuk.pop_back();
        const std::string& n = t->gameObject().name();
        for (const Cari& c : cari) {
            if (*c.ref || n != c.nama) continue;
            *c.ref = t;
            tangkap(t, *c.asal, *c.sudah);
            break;
        }
        if (mountVelgDepan && mountVelgBelakang && mountBanDepan && mountBanBelakang) return;
        // Children are pushed last to first so that the first child is popped next, which keeps
        // hierarchy order.
        for (size_t i = t->childCount(); i-- > 0;) tumpuk.push_back(t->getChild(i));
    }
}

void VelgWidthAdjuster::RefreshMountPoints() {
    // The references are dropped but the capture flags stay, so a mount found again is still
    // scaled from the first captured base and not from its present, scaled size.
    mountVelgDepan = mountVelgBelakang = mountBanDepan = mountBanBelakang = nullptr;
    CariMount();
    TerapkanSemua();
}

bool VelgWidthAdjuster::TerapkanSemua() {
    MotorModManager* mm = modManager();
    // With rodaRapi set, the tyre mounts are held at their base scale and the tyre ratios reach
    // just the rims. Without a mod manager the tyres do follow their ratios.
    const bool banIkut = !mm || !mm->rodaRapi;
    // A mount set on the template and never captured keeps (1, 1, 1) as its base.
    const Vector3 banF{_frontX, _frontY, _frontZ}, banR{_rearX, _rearY, _rearZ};
    const Vector3 satu{1, 1, 1};
    struct Target {
        Transform* t;
        Vector3 skala;
    };
    // A rim is scaled by the tyre ratio times its own ratio: tyre Y 1.2 and rim Y 1.5 give the rim
    // 1.8 times its base, while the tyre gets 1.2.
    const Target target[] = {
        {mountVelgDepan.get(),
         Vector3::scale(_origScaleVelgDepan, {_frontX * _velgFrontX, _frontY * _velgFrontY, _frontZ * _velgFrontZ})},
        {mountBanDepan.get(), Vector3::scale(_origScaleBanDepan, banIkut ? banF : satu)},
        {mountVelgBelakang.get(),
         Vector3::scale(_origScaleVelgBelakang, {_rearX * _velgRearX, _rearY * _velgRearY, _rearZ * _velgRearZ})},
        {mountBanBelakang.get(), Vector3::scale(_origScaleBanBelakang, banIkut ? banR : satu)},
    };
    bool berubah = false;
    for (const Target& g : target) {
        if (!g.t) continue;
        // The limit is on the squared distance, so a difference under about 0.00001 counts as
        // equal. This keeps the per-frame pass from writing transforms and running the wheel
        // line-up when nothing has changed.
        if ((g.skala - g.t->localScale()).sqrMagnitude() < 1e-10f) continue;
        g.t->setLocalScale(g.skala);
        berubah = true;
    }
    if (berubah && mm) mm->RapikanRoda();
    return berubah;
}

void VelgWidthAdjuster::lateUpdate() {
    if (!_isReady) return;
    const bool adaKosong = !mountVelgDepan || !mountVelgBelakang || !mountBanDepan || !mountBanBelakang;
    // A missing mount is searched for at most once per second of unscaled time, since the search
    // may walk the whole hierarchy and this method runs each frame.
    if (adaKosong && Time::unscaledTime() >= _cariBerikutnya) {
        _cariBerikutnya = Time::unscaledTime() + 1.0f;
        CariMount();
    }
    if (!mountVelgDepan && !mountVelgBelakang && !mountBanDepan && !mountBanBelakang) return;
    TerapkanSemua();
}

Routine VelgWidthAdjuster::MulaiDanMuat() {
    co_await endOfFrame();
    co_await nextFrame();
    MotorModManager* mm = modManager();
    CariMount();
    // Set before the remote check, because lateUpdate does nothing until then and a remote bike
    // also needs its received ratios applied.
    _isReady = true;
    const BikeNetView* v = BikeNetView::of(gameObject());
    // A bike counts as remote when its network view has a non-zero id, is connected in a room and
    // is not ours. Such a bike skips the local keys below and keeps its current ratios.
    _remote = v && v->viewId() != 0 && v->connectedInRoom() && !v->isMine();
    if (_remote || !mm || mm->motorIDString.empty()) co_return;
    const PreferenceStore& p = PreferenceStore::shared();
    const std::string& id = mm->motorIDString;
    auto skala = [&](const std::string& k) { return JepitSkala(p.getFloat(k, 1)); };
    _frontX = skala(KunciBan(true, 'X', id));
    _frontY = skala(KunciBan(true, 'Y', id));
    _frontZ = skala(KunciBan(true, 'Z', id));
    _rearX = skala(KunciBan(false, 'X', id));
    _rearY = skala(KunciBan(false, 'Y', id));
    _rearZ = skala(KunciBan(false, 'Z', id));
    _velgFrontX = skala(KunciVelg(true, 'X', id));
    _velgFrontY = skala(KunciVelg(true, 'Y', id));
    _velgFrontZ = skala(KunciVelg(true, 'Z', id));
    _velgRearX = skala(KunciVelg(false, 'X', id));
    _velgRearY = skala(KunciVelg(false, 'Y', id));
    _velgRearZ = skala(KunciVelg(false, 'Z', id));
    _banTebalF = JepitTebal(p.getFloat(KunciTebal(true, id), 1));
    _banTebalR = JepitTebal(p.getFloat(KunciTebal(false, id), 1));
    TerapkanSemua();
    // The thickness changes no mount: it needs its own line-up.
    if (_banTebalF != 1.0f || _banTebalR != 1.0f) mm->RapikanRoda();
}

// The scale setters just store the clamped ratio; the mounts follow at the next lateUpdate or
// TerapkanSemua call.
void VelgWidthAdjuster::SetFrontX(float v) { _frontX = JepitSkala(v); }
void VelgWidthAdjuster::SetFrontY(float v) { _frontY = JepitSkala(v); }
void VelgWidthAdjuster::SetFrontZ(float v) { _frontZ = JepitSkala(v); }
void VelgWidthAdjuster::SetRearX(float v) { _rearX = JepitSkala(v); }
void VelgWidthAdjuster::SetRearY(float v) { _rearY = JepitSkala(v); }
void VelgWidthAdjuster::SetRearZ(float v) { _rearZ = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgFrontX(float v) { _velgFrontX = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgFrontY(float v) { _velgFrontY = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgFrontZ(float v) { _velgFrontZ = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgRearX(float v) { _velgRearX = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgRearY(float v) { _velgRearY = JepitSkala(v); }
void VelgWidthAdjuster::SetVelgRearZ(float v) { _velgRearZ = JepitSkala(v); }

// The clamped value is compared, so pushing past a limit, such as 2.5 when 2.0 is already set,
// does not run the line-up again.
void VelgWidthAdjuster::setTebal(float& nilai, float v) {
    const float t = JepitTebal(v);
    if (hampirSama(t, nilai)) return;
    nilai = t;
    if (MotorModManager* mm = modManager()) mm->RapikanRoda();
}

void VelgWidthAdjuster::SetBanTebalDepan(float v) { setTebal(_banTebalF, v); }
void VelgWidthAdjuster::SetBanTebalBelakang(float v) { setTebal(_banTebalR, v); }

// Resets the live values and leaves the stored keys alone.
void VelgWidthAdjuster::ResetToDefault() {
    _frontX = _frontY = _frontZ = _rearX = _rearY = _rearZ = 1;
    _velgFrontX = _velgFrontY = _velgFrontZ = _velgRearX = _velgRearY = _velgRearZ = 1;
    SetBanTebalDepan(1);
    SetBanTebalBelakang(1);
    TerapkanSemua();
}

}  // namespace zup::game
