/*
 * Blends rider poses onto the bike's pose anchors and hands the anchors back when switched off.
 * start() collects the anchors as slots, each with its rest position, and the other callbacks do
 * nothing until it has set _siap. Pasang() only changes which pose is the goal; lateUpdate() moves
 * the blend weights toward it and writes anchors and controller offsets from rest, so repeated
 * frames do not add up. update() then uses those weights in the next frame to shift the hints, and
 * lateUpdate() takes the shift off again. Corrections and seat scale are looked up by the bike's
 * name.
 */
#include "game/pose/SistemPoseMotor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/BikerRigSystem.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {
// Bit flags: a slot and a pose part each hold a mask of these, and the part acts on the slot when
// the masks share a bit.
constexpr int kDiam = KeadaanPose::Diam, kJalan = KeadaanPose::Jalan, kKencang = KeadaanPose::Kencang,
              kUdara = KeadaanPose::Udara, kMundur = KeadaanPose::Mundur;
}

// The event is built on first call, so a subscriber that runs during static initialisation still
// finds it constructed.
Event<SistemPoseMotor*>& SistemPoseMotor::OnLocalBerubah() {
    static Event<SistemPoseMotor*> e;
    return e;
}

// A name without "(Clone)" comes back as it is, spaces included. "Motor A (Clone)" gives "Motor
// A", and a name that is blank before the marker gives an empty string.
std::string SistemPoseMotor::NamaMotorDari(const Transform* t) {
    if (!t) return {};
    std::string n = t->gameObject().name();
    const size_t at = n.find("(Clone)");
    if (at == std::string::npos) return n;
    n = n.substr(0, at);
    const size_t a = n.find_first_not_of(" \t\r\n");
    const size_t b = n.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string{} : n.substr(a, b - a + 1);
}

// The bukanPemain flag rules first, then the nearest BikeNetView on this object or its ancestors.
// A view id of 0 counts as local, and so does a rider with no view at all.
bool SistemPoseMotor::IsLocal() const {
    if (const BikerPoseSystem* b = getComponent<BikerPoseSystem>(); b && b->bukanPemain) return false;
    for (const Transform* p = &transform(); p; p = p->parent())
        if (const BikeNetView* v = BikeNetView::of(p->gameObject())) return v->viewId() == 0 || v->isMine();
    return true;
}

void SistemPoseMotor::start() {
    // Without an active library the component turns itself off before _siap is set, so the older
    // layers are left running.
    if (!pustaka) pustaka = PustakaPose::Muat();
    if (!pustaka || !pustaka->aktif) {
        setEnabled(false);
        return;
    }
    _bpsLama = getComponent<BikerPoseSystem>();
    _brsLama = getComponent<BikerRigSystem>();
    // References already assigned win, then those of the older layers, and the hierarchy is
    // searched last.
    if (_bpsLama) {
        if (!animController) animController = _bpsLama->animController;
        if (!animTargets) animTargets = _bpsLama->animTargets;
    }
    if (_brsLama && !rigReferences) rigReferences = _brsLama->rigReferences;
    if (!animController) animController = getComponent<BikerAnimationController>();
    if (!animController) animController = getComponentInParent<BikerAnimationController>(true);
    if (!rigReferences) rigReferences = getComponentInChildren<BikerRigReferences>(true);
    // The search starts at the parent, so targets that sit beside this object are found as well as
    // those below it.
    if (!animTargets && transform().parent())
        animTargets = transform().parent()->gameObject().getComponentInChildren<BikerAnimationTargets>(true);
    // Both of these are required. The rig references are optional: without them the hint array
    // stays empty and the hints are skipped.
    if (!animController || !animTargets) {
        Log::warning("[SistemPoseMotor] [" + gameObject().name() +
                     "] BikerAnimationController / BikerAnimationTargets tidak ketemu → mati.");
        setEnabled(false);
        return;
    }
    const Transform* bike = nullptr;
    if (animController->bikeController) bike = &animController->bikeController->transform();
    // This name is the key for khususMotor corrections and manual profiles, so renaming the bike
    // object changes which of them apply.
    _namaMotor = NamaMotorDari(bike ? bike : &transform().root());
    // Must come before the Tambah calls: they record the current local pose as rest, and a pose
    // offset still applied by an older layer would be baked into it.
    AmbilAlihSistemLama();
    const BikerAnimationTargets& a = *animTargets;
    using B = BagianPose;
    // The mask lists the riding states an anchor serves. The normal-speed hip also covers
    // kKencang, so a pose part meant for fast riding alone moves both it and the high-speed hip.
    Tambah(a.hipIdleTarget.get(), B::Pinggul, kDiam);
    Tambah(a.hipNormalSpeedTarget.get(), B::Pinggul, kJalan | kKencang);
    Tambah(a.hipHighSpeedTarget.get(), B::Pinggul, kKencang);
    Tambah(a.hipInAirTarget.get(), B::Pinggul, kUdara);
    Tambah(a.hipReverseTarget.get(), B::Pinggul, kMundur);
    Tambah(a.spineIdleTarget.get(), B::Punggung, kDiam);
    Tambah(a.spineNormalSpeedTarget.get(), B::Punggung, kJalan | kKencang | kUdara);
    Tambah(a.spineHighSpeedTarget.get(), B::Punggung, kKencang);
    Tambah(a.spineReverseTarget.get(), B::Punggung, kMundur);
    Tambah(a.leftlegIdleTarget.get(), B::KakiKiri, kDiam);
    Tambah(a.leftlegInMotionTarget.get(), B::KakiKiri, kJalan | kKencang | kUdara);
    Tambah(a.rightlegIdleTarget.get(), B::KakiKanan, kDiam);
    Tambah(a.rightlegInMotionTarget.get(), B::KakiKanan, kJalan | kKencang | kUdara);
    Tambah(a.leftHandTarget.get(), B::TanganKiri, kDiam | kJalan | kKencang | kUdara);
    Tambah(a.leftHandReverseTarget.get(), B::TanganKiri, kMundur);
    Tambah(a.rightHandTarget.get(), B::TanganKanan, kDiam | kJalan | kKencang | kUdara);
    Tambah(a.rightHandReverseTarget.get(), B::TanganKanan, kMundur);
    if (BikerRigReferences* r = rigReferences.get())
        _hint = {r->leftHandHint, r->rightHandHint, r->leftLegHint, r->rightLegHint};
    // Needs _namaMotor for the corrections, and it marks the profile stale. SkalaMotor() in the
    // log line below then computes the profile from the slots just added.
    SiapkanDataPose();
    _siap = true;
    char line[200];
    std::snprintf(line, sizeof line, "[SistemPoseMotor] [%s] ambil alih pose lama; motor %s, ukuran %.2f", gameObject().name().c_str(),
                  _namaMotor.c_str(), SkalaMotor());
    Log::info(line);
    // Announced last, so listeners receive a component whose slots and library are ready.
    if (IsLocal()) {
        local_ = this;
        OnLocalBerubah()(this);
    }
}

// Called from start() and again on a later enable. The two flags record which layers this object
// switched off itself, so that onDisable() leaves a layer alone that was already off.
void SistemPoseMotor::AmbilAlihSistemLama() {
    if (BikerPoseSystem* b = _bpsLama.get()) {
        // The buttons need the older layer registered as Local even when it never got its first frame.
        b->PastikanSiap();
        b->KembalikanKeAsli();
        b->penerus = this;
        if (b->enabled()) {
            b->setEnabled(false);
            _bpsLamaDimatikan = true;
        }
    }
    if (BikerRigSystem* r = _brsLama.get()) {
        r->KembalikanKeAsli();
        if (r->enabled()) {
            r->setEnabled(false);
            _brsLamaDimatikan = true;
        }
    }
}

void SistemPoseMotor::onEnable() {
    // The first enable comes before start(), when nothing has been collected yet. Later ones must
    // take over again, because onDisable() gave control back.
    if (_siap) AmbilAlihSistemLama();
}

// An anchor without a parent is left out, since its offsets are converted into the parent's axes.
void SistemPoseMotor::Tambah(Transform* t, BagianPose bagian, int keadaan) {
    if (!t || !t->parent()) return;
    for (Slot& s : _slot)
        if (s.t.get() == t) {
            // One transform may serve several states. Merging the masks keeps it in a single slot,
            // so two slots never write competing positions to it; the body part of the first call
            // stays.
            s.keadaan |= keadaan;
            return;
        }
    Slot s;
    s.t = t;
    s.bagian = bagian;
    s.keadaan = keadaan;
    s.basisLokal = t->localPosition();
    s.rotLokal = t->localRotation();
    // Rest position in the holder's frame, the same frame as the tail point, so that tail-relative
    // offsets can be worked out by subtraction.
    s.basisF = animTargets->transform().inverseTransformPoint(t->position());
    _slot.push_back(s);
}

// Also runs when the library changes size. Weights of entries that remain are kept, while the
// corrections are rebuilt from nothing.
void SistemPoseMotor::SiapkanDataPose() {
    const size_t n = pustaka ? pustaka->daftar.size() : 0;
    _blend.resize(n, 0.0f);
    _khususGeser.assign(n, {});
    _khususPutar.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        const PoseMotor* p = pustaka->daftar[i].get();
        if (!p) continue;
        for (const PenyesuaianMotor& k : p->khususMotor) {
            const int b = static_cast<int>(k.bagian);
            // The part number is used as an array index below, so values outside the range are
            // dropped here.
            if (k.motor != _namaMotor || b < 0 || b >= PoseMotor::JUMLAH_BAGIAN) continue;
            // Several entries for the same bike and part add up.
            _khususGeser[i][static_cast<size_t>(b)] += k.geser;
            _khususPutar[i][static_cast<size_t>(b)] += k.putar;
        }
    }
    // The reference seat length comes from the library, so the scale is worked out anew at the
    // next request.
    _profilSiap = false;
}

// The flag is set before the early return, so with data missing the scale stays 1 and the work is
// not repeated on each call.
void SistemPoseMotor::HitungProfil() {
    _profilSiap = true;
    _skala = 1;
    if (!animTargets || !pustaka) return;
    const Transform& holder = animTargets->transform();
    float hipY = 0, hipZ = 0;
    bool adaHip = false;
    // The first hip anchor that serves kJalan is the seat reference for everything below.
    for (const Slot& s : _slot)
        if (s.bagian == BagianPose::Pinggul && (s.keadaan & kJalan)) {
            hipY = s.basisF.y;
            hipZ = s.basisF.z;
            adaHip = true;
            break;
        }
    float jok = 0;
    const PustakaPose::ProfilManual* manual = pustaka->CariProfil(_namaMotor);
    // A manual profile with a non-zero tail point replaces the mesh measurement. If it gives no
    // usable seat length, the distance from hip to tail along Z is used.
    if (manual && manual->buntut.sqrMagnitude() >= 1e-10f) {
        _buntutF = manual->buntut;
        jok = manual->panjangJok > 0.01f ? manual->panjangJok : std::fabs(hipZ - _buntutF.z);
    } else {
        // The rearmost point of the bike's body above the seat region.
        Transform* base = holder.parent() ? holder.parent() : const_cast<Transform*>(&holder);
        // A direct child named "Body Mesh" narrows the search; otherwise everything under the
        // holder's parent is measured.
        Transform* source = base;
        for (size_t i = 0; i < base->childCount(); ++i)
            if (base->getChild(i)->gameObject().name() == "Body Mesh") source = base->getChild(i);
        bool ada = false;
        float minZ = 0;
        for (MeshFilter* f : source->gameObject().getComponentsInChildren<MeshFilter>(false)) {
            // Meshes under this object are skipped, so the rider does not count as part of the
            // bike's tail.
            if (!f->sharedMesh || f->transform().isChildOf(transform())) continue;
            auto* r = f->gameObject().getComponent<MeshRenderer>();
            if (!r || !r->enabled) continue;
            const Bounds b = f->sharedMesh->bounds();
            // The three bits of c pick min or max per axis: c = 5 is max x, min y, max z. All
            // eight corners are needed because the mesh may be rotated against the holder.
            for (int c = 0; c < 8; ++c) {
                const Vector3 corner{c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y, c & 4 ? b.max().z : b.min().z};
                const Vector3 q = holder.inverseTransformPoint(f->transform().transformPoint(corner));
                // Low parts must not lengthen the seat: with the hip at 0.90, corners below 0.65
                // are ignored.
                if (adaHip && q.y < hipY - 0.25f) continue;
                if (!ada || q.z < minZ) minZ = q.z;
                ada = true;
            }
        }
        // Without a usable corner or hip the tail is placed one reference length behind the hip,
        // which makes the scale exactly 1 below.
        const float tailZ = ada && adaHip ? minZ : hipZ - pustaka->panjangJokAcuan;
        _buntutF = {0, hipY, tailZ};
        jok = hipZ - tailZ;
    }
    // With a reference of 0.6, a seat of 0.9 gives 1.5 and a seat of 1.2 gives 2.0, cut to 1.6. A
    // tail level with or ahead of the hip leaves the scale at 1.
    if (jok > 0.01f && pustaka->panjangJokAcuan > 0.01f) _skala = std::clamp(jok / pustaka->panjangJokAcuan, 0.6f, 1.6f);
}

float SistemPoseMotor::SkalaMotor() {
    if (!_profilSiap) HitungProfil();
    return _skala;
}

Vector3 SistemPoseMotor::BuntutF() {
    if (!_profilSiap) HitungProfil();
    return _buntutF;
}

// ---------------------------------------------------------------- operations

void SistemPoseMotor::Pasang(const PoseMotor* pose, bool kirim) {
    // Null passes this check and means "no pose". The blend loop matches _aktif by address against
    // the library entries, so a pose from elsewhere could never fade in.
    if (pose && (!pustaka || pustaka->IndeksDari(pose) < 0)) return;
    _aktif = pose;
    if (BikerPoseSystem* b = _bpsLama.get()) b->activePoseIndex = pose ? pose->indeksLama : -1;
    if (kirim) Kirim();
}

// Choosing the active pose again clears it.
void SistemPoseMotor::Toggle(const PoseMotor* pose) { Pasang(pose == _aktif ? nullptr : pose, true); }

void SistemPoseMotor::ToggleKode(int kode) {
    if (!pustaka) return;
    Toggle(pustaka->CariKode(kode));
}

// Unlike ToggleKode, picking the code that is already active keeps the pose.
void SistemPoseMotor::PilihKode(int kode) {
    if (!pustaka) return;
    Pasang(pustaka->CariKode(kode), true);
}

void SistemPoseMotor::TerimaDariRemote(int kode) {
    if (!pustaka) return;
    // A negative code means no pose, matching the -1 of KodeAktif(). Passing false stops a
    // received pose from being sent out again.
    Pasang(kode < 0 ? nullptr : pustaka->CariKode(kode), false);
}

void SistemPoseMotor::Kirim() {
    // Copies of other players' bikes must not publish a pose as their own.
    if (!IsLocal()) return;
    PoseHub* hub = BikerPoseSystem::CariHub ? BikerPoseSystem::CariHub(transform()) : nullptr;
    if (hub) hub->SyncBikerPoseToNetwork(KodeAktif());
    Log::info("[SistemPoseMotor] kode " + std::to_string(KodeAktif()) + (hub ? " ke hub" : " (tanpa hub)"));
}

// ---------------------------------------------------------------- every frame

void SistemPoseMotor::LepasHint() {
    for (size_t i = 0; i < 4; ++i) {
        if (!_hintDipakai[i]) continue;
        // Subtracts the stored shift instead of restoring an old position, so a move made by other
        // code in between survives.
        if (Transform* h = _hint[i].get()) h->setLocalPosition(h->localPosition() - _hintGeser[i]);
        _hintDipakai[i] = false;
    }
}

void SistemPoseMotor::update() {
    // Hint offsets live from here to the after-frame step: the rig is solved in between.
    if (!_siap) return;
    // Clears a shift left from the last frame if lateUpdate() did not run, so that shifts cannot
    // pile up.
    LepasHint();
    if (pustaka->daftar.size() != _blend.size()) SiapkanDataPose();
    if (!_adaPose) return;
    const Transform& holder = animTargets->transform();
    for (size_t h = 0; h < 4; ++h) {
        Transform* t = _hint[h].get();
        if (!t || !t->parent()) continue;
        const int bagian = static_cast<int>(BAGIAN_HINT[h]);
        Vector3 sum;
        for (size_t i = 0; i < _blend.size(); ++i) {
            const PoseMotor* p = pustaka->daftar[i].get();
            const SetelBagian* s = p && _blend[i] >= 0.0001f ? p->Ambil(bagian) : nullptr;
            if (!s || !s->aktif) continue;
            // The pose offset scales with the bike, the per-bike correction does not: offset 0.10
            // at scale 1.5 plus correction 0.02 at weight 0.5 gives 0.085.
            sum += (s->geser * skalaUntuk(*p) + _khususGeser[i][static_cast<size_t>(bagian)]) * _blend[i];
        }
        if (sum.sqrMagnitude() < 1e-10f) continue;
        // The sum is in the holder's axes and the hint moves in its parent's, so it goes through
        // world space.
        const Vector3 local = t->parent()->inverseTransformDirection(holder.transformDirection(sum));
        t->setLocalPosition(t->localPosition() + local);
        _hintGeser[h] = local;
        _hintDipakai[h] = true;
    }
}

void SistemPoseMotor::lateUpdate() {
    if (!_siap) return;
    LepasHint();
    if (pustaka->daftar.size() != _blend.size()) SiapkanDataPose();
    const float dt = Time::deltaTime();
    _adaPose = false;
    for (size_t i = 0; i < _blend.size(); ++i) {
        const PoseMotor* p = pustaka->daftar[i].get();
        const float goal = p && p == _aktif ? 1.0f : 0.0f;
        // At speed 5 a full fade takes 0.2 s. On a switch the old pose fades out while the new one
        // fades in, and both contribute; a weight closer than one step snaps to its goal.
        const float step = (p ? p->kecepatanBlend : 5.0f) * dt;
        if (std::fabs(goal - _blend[i]) <= step) _blend[i] = goal;
        else _blend[i] += goal > _blend[i] ? step : -step;
        _adaPose = _adaPose || _blend[i] > 0.0001f;
    }
    bool extra = false;
    for (const Slot& s : _slot) {
        Vector3 v;
        extra = extra || BikerPoseSystem::AmbilExtraBase(s.t.get(), v);
    }
    // _kotor allows one more write after the last pose or extra offset has gone, which puts the
    // anchors back at rest. After that the frame ends here.
    if (!extra && !_adaPose && !_kotor) return;
    for (Slot& s : _slot) s.accPos = s.accRot = {};
    Vector3 headPos, headRot, legL, legR;
    if (_adaPose) {
        for (size_t i = 0; i < _blend.size(); ++i) {
            const PoseMotor* p = pustaka->daftar[i].get();
            const float w = _blend[i];
            // The part list is indexed directly below, so a pose with a short list is skipped.
            if (!p || w < 0.0001f || static_cast<int>(p->bagian.size()) < PoseMotor::JUMLAH_BAGIAN) continue;
            const float sk = skalaUntuk(*p);
            for (Slot& s : _slot) {
                const size_t b = static_cast<size_t>(s.bagian);
                const SetelBagian& set = p->bagian[b];
                if (!set.aktif || !(set.berlaku & s.keadaan)) continue;
                // Asli offsets start at the anchor's rest. Otherwise the offset starts at the
                // tail: tail Z -0.6, offset 0.1 and rest -0.2 give a shift of -0.3, landing the
                // anchor at -0.5.
                const Vector3 pos = set.acuan == AcuanPose::Asli ? set.geser * sk : BuntutF() + set.geser * sk - s.basisF;
                s.accPos += (pos + _khususGeser[i][b]) * w;
                s.accRot += (set.putar + _khususPutar[i][b]) * w;
            }
            // The head has no anchor slot, so its offsets go to the animation controller, without
            // the seat scale.
            const size_t kepala = static_cast<size_t>(BagianPose::Kepala);
            if (p->bagian[kepala].aktif) {
                headPos += (p->bagian[kepala].geser + _khususGeser[i][kepala]) * w;
                headRot += (p->bagian[kepala].putar + _khususPutar[i][kepala]) * w;
            }
            // Tambah got no reverse anchor for the legs, so their kMundur share is handed to the
            // controller as well.
            const SetelBagian& kiri = p->bagian[static_cast<size_t>(BagianPose::KakiKiri)];
            const SetelBagian& kanan = p->bagian[static_cast<size_t>(BagianPose::KakiKanan)];
            if (kiri.aktif && (kiri.berlaku & kMundur)) legL += kiri.geser * (w * sk);
            if (kanan.aktif && (kanan.berlaku & kMundur)) legR += kanan.geser * (w * sk);
        }
    }
    const Transform& holder = animTargets->transform();
    for (const Slot& s : _slot) {
        Transform* t = s.t.get();
        if (!t) continue;
        // Starts from the recorded rest plus the extra base, which SteeringLoader supplies in the
        // parent's axes.
        Vector3 pos = s.basisLokal + BikerPoseSystem::ExtraBase(t);
        if (s.accPos.sqrMagnitude() > 1e-12f && t->parent())
            pos += t->parent()->inverseTransformDirection(holder.transformDirection(s.accPos));
        Quaternion rot = s.rotLokal;
        // Multiplying on the right turns the anchor about its own rest axes.
        if (s.accRot.sqrMagnitude() > 1e-8f) rot = rot * Quaternion::euler(s.accRot);
        t->setLocalPositionAndRotation(pos, rot);
    }
    // Written even when all four are zero, so that a faded pose leaves nothing behind in the
    // controller.
    BikerAnimationController& c = *animController;
    c.poseHeadPositionOffset = headPos;
    c.poseHeadRotationOffset = headRot;
    c.poseLeftLegReversePosOffset = legL;
    c.poseRightLegReversePosOffset = legR;
    _kotor = _adaPose || extra;
}

// Everything returns to rest before the older layers are switched on, so they resume from unposed
// anchors. The pose is dropped without a fade and without sending anything.
void SistemPoseMotor::onDisable() {
    if (!_siap) return;
    LepasHint();
    for (const Slot& s : _slot)
        if (Transform* t = s.t.get()) t->setLocalPositionAndRotation(s.basisLokal, s.rotLokal);
    if (BikerAnimationController* c = animController.get()) {
        c->poseHeadPositionOffset = c->poseHeadRotationOffset = {};
        c->poseLeftLegReversePosOffset = c->poseRightLegReversePosOffset = {};
    }
    std::fill(_blend.begin(), _blend.end(), 0.0f);
    _aktif = nullptr;
    _kotor = _adaPose = false;
    if (BikerPoseSystem* b = _bpsLama.get()) {
        // Another object may have become the successor meanwhile, and its link must stay.
        if (b->penerus.get() == this) b->penerus = nullptr;
        if (_bpsLamaDimatikan) b->setEnabled(true);
        _bpsLamaDimatikan = false;
    }
    if (BikerRigSystem* r = _brsLama.get()) {
        if (_brsLamaDimatikan) r->setEnabled(true);
        _brsLamaDimatikan = false;
    }
}

void SistemPoseMotor::onDestroy() {
    // Only the registered local rider announces its end, so removing another rider does not clear
    // the buttons' target.
    if (local_.get() != this) return;
    local_ = nullptr;
    OnLocalBerubah()(nullptr);
}

}  // namespace zup::game
