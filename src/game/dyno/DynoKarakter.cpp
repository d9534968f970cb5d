// The rider's creation, its grip points, the walk to the bike, the shadow
// rider whose hands it borrows, and the release that hands everything back.
#include "game/dyno/DynoKarakter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/pose/BikerAnimationController.h"
#include "game/pose/RiderRig.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/DetektorAktif.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// One set of hooks shared by all riders. A hook may be left empty, so each call through it here
// tests it first.
DynoKarakter::KaitTangan& DynoKarakter::kaitTangan() {
    static KaitTangan k;
    return k;
}

namespace {

Component* cariTanganStang(Transform& motor) {
    auto& k = DynoKarakter::kaitTangan();
    return k.cari ? k.cari(motor) : nullptr;
}

void paksaHitung(Component* hts, bool nyala) {
    auto& k = DynoKarakter::kaitTangan();
    if (hts && k.paksaHitung) k.paksaHitung(*hts, nyala);
}

// Depth-first search for the exact name, root included; the first hit wins. CariTulang differs in
// ignoring name prefixes.
Transform* cariNama(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = cariNama(akar->getChild(i), nama)) return t;
    return nullptr;
}

}  // namespace

// ---- creation --------------------------------------------------------------

std::unique_ptr<DynoKarakter> DynoKarakter::Buat(Transform* avatar, Transform* motor, const Vector3& maju, float yPijak) {
    // Null is an ordinary result here: without an avatar, a bike, a humanoid animator or grips
    // there is no character.
    if (!avatar || !motor) return nullptr;
    Animator* anim = avatar->gameObject().getComponentInChildren<Animator>(true);
    if (!anim || !anim->isHuman()) {
        Log::warning("[Dyno] avatar tanpa Animator humanoid → tanpa karakter menggeber");
        return nullptr;
    }
    auto k = std::make_unique<DynoKarakter>(*avatar, *motor, *anim, maju, yPijak);
    // The order matters from here. The constructor and CatatGrip only read the scene, so a refusal
    // needs no undoing. AmbilTulang must precede SiapkanBayangan, which needs the hand bones. The
    // seated rider is hidden before the shadow is prepared, so a renderer belonging to both is
    // saved as already hidden and stays hidden when the shadow is shut down.
    if (!k->CatatGrip()) return nullptr;
    k->AmbilTulang();
    k->SembunyikanPengendara();
    k->SiapkanBayangan();
    return k;
}

DynoKarakter::DynoKarakter(Transform& avatar, Transform& motor, Animator& anim, const Vector3& maju, float yPijak)
    : _akar(&avatar), _motor(&motor), _anim(&anim), _yPijak(yPijak) {
    // Flattened so that a leaning or sloping bike does not tilt the walking axes. A vertical maju
    // leaves _maju and _kanan zero, which the turn in Langkah tests for.
    const Vector3 d = Datar(maju);
    _maju = d.magnitude() > 0.00001f ? d.normalized() : Vector3::zero();
    _kanan = Vector3::cross(Vector3::up(), _maju);
    _rootLama = anim.applyRootMotion;
    _bobotLayer.resize(static_cast<size_t>(std::max(0, anim.layerCount())));
    for (size_t i = 0; i < _bobotLayer.size(); ++i) _bobotLayer[i] = anim.layerWeight(static_cast<int>(i));
    _adaMag = anim.hasParameter(P_MAG);
    _adaGround = anim.hasParameter(P_GROUND);
    // -1 is the bike's left, 1 its right. Unless the left is forced, the avatar's present side is
    // taken, and the centre line counts as right.
    if (SISI_KIRI)
        _sisi = -1;
    else
        _sisi = Vector3::dot(Datar(avatar.position() - motor.position()), _kanan) >= 0 ? 1 : -1;
    // A route has at most four points: two to get round the bike, one beside the target and the
    // target itself.
    _rute.reserve(4);
    _bufRend.reserve(64);
}

// Restoring the scene is the work of Lepas, so that has to run before the object is dropped.
DynoKarakter::~DynoKarakter() = default;

// Takes the first controller that has both hand targets. Otherwise the grips are estimated from
// the steering pivot: 12 cm back, 5 cm up and 33 cm to each side, so 66 cm apart.
bool DynoKarakter::CatatGrip() {
    Transform* m = _motor.get();
    Vector3 ki, ka;
    bool ada = false;
    for (BikerAnimationController* b : m->gameObject().getComponentsInChildren<BikerAnimationController>(true))
        if (b->leftHandTarget && b->rightHandTarget) {
            ki = b->leftHandTarget->position();
            ka = b->rightHandTarget->position();
            ada = true;
            break;
        }
    if (!ada) {
        RodalajuBikeController* abc = m->gameObject().getComponentInChildren<RodalajuBikeController>(true);
        Transform* stang = abc ? abc->bikeReferences.BikeSteering.get() : nullptr;
        if (!stang) {
            Log::warning("[Dyno] handgrip motor tidak ketemu → tanpa karakter menggeber");
            return false;
        }
        const Vector3 dasar = stang->position() + _maju * -0.12f + Vector3::up() * 0.05f;
        ki = dasar + _kanan * -0.33f;
        ka = dasar + _kanan * 0.33f;
    }
    // Kept in the bike's space, so GripDunia follows the bike as it moves. _tujuan is a world
    // point worked out once from the near grip and does not follow.
    _gripKiLok = m->inverseTransformPoint(ki);
    _gripKaLok = m->inverseTransformPoint(ka);
    _tujuan = (_sisi < 0 ? ki : ka) + _kanan * (SAMPING * _sisi) + _maju * MAJU;
    _tujuan.y = _yPijak;
    return true;
}

void DynoKarakter::AmbilTulang() {
    Animator* a = _anim.get();
    auto b = [a](HumanBone r) { return Ref<Transform>(a->boneTransform(r)); };
    _spine = b(HumanBone::Spine);
    _chest = b(HumanBone::Chest);
    _upperChest = b(HumanBone::UpperChest);
    _kepala = b(HumanBone::Head);
    _leher = b(HumanBone::Neck);
    _lBahu = b(HumanBone::LeftShoulder);
    _lAtas = b(HumanBone::LeftUpperArm);
    _lBawah = b(HumanBone::LeftLowerArm);
    _lTangan = b(HumanBone::LeftHand);
    _lJari = b(HumanBone::LeftIndexProximal);
    _rBahu = b(HumanBone::RightShoulder);
    _rAtas = b(HumanBone::RightUpperArm);
    _rBawah = b(HumanBone::RightLowerArm);
    _rTangan = b(HumanBone::RightHand);
    _rJari = b(HumanBone::RightIndexProximal);
}

Transform* DynoKarakter::tulang(const char* nama) const {
    const std::string n = nama;
    if (n == "spine") return _spine.get();
    if (n == "chest") return _chest.get();
    if (n == "lTangan") return _lTangan.get();
    if (n == "rTangan") return _rTangan.get();
    if (n == "rJari") return _rJari.get();
    if (n == "lAtas") return _lAtas.get();
    if (n == "rAtas") return _rAtas.get();
    return nullptr;
}

// ---- hand links ------------------------------------------------------------

std::string DynoKarakter::TanpaAwalan(const std::string& nama) {
    // Drops everything up to the last colon, so "rig:LeftHand" and "LeftHand" compare equal.
    const size_t i = nama.rfind(':');
    return i == std::string::npos ? nama : nama.substr(i + 1);
}

Transform* DynoKarakter::CariTulang(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (TanpaAwalan(akar->gameObject().name()) == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariTulang(akar->getChild(i), nama)) return t;
    return nullptr;
}

std::string DynoKarakter::Jalur(const Transform& dari, const Transform& t) {
    std::string jalur;
    // Built from the leaf upwards, leaving out dari itself, for example "Index1/Index2". Two hands
    // can then be compared whatever the hand bones or their parents are called.
    for (const Transform* p = &t; p && p != &dari; p = p->parent())
        jalur = jalur.empty() ? TanpaAwalan(p->gameObject().name()) : TanpaAwalan(p->gameObject().name()) + "/" + jalur;
    return jalur;
}

namespace {

void turunan(Transform& t, std::vector<Transform*>& keluar) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        keluar.push_back(t.getChild(i));
        turunan(*t.getChild(i), keluar);
    }
}

}  // namespace

// Pairs each bone under the shadow's hand with the avatar bone at the same relative path and
// passes over those without a partner. h, k, kPosAsli and kRotAsli grow together, so one index
// means the same bone in all of them, and in jariPos and jariRot, which start as copies.
std::unique_ptr<DynoKarakter::Salin> DynoKarakter::BuatSalin(Transform* tanganHantu, Transform* tanganAvatar) {
    if (!tanganHantu || !tanganAvatar) return nullptr;
    auto s = std::make_unique<Salin>();
    s->hantu = tanganHantu;
    for (size_t i = 0; i < tanganHantu->childCount(); ++i)
        if (tanganHantu->getChild(i)->gameObject().name().find("Middle") != std::string::npos) {
            s->buku = tanganHantu->getChild(i);
            break;
        }
    // Without a "Middle" bone the central child serves, index 2 of five. A hand with no children
    // leaves buku null, and Bekukan then uses the wrist.
    if (!s->buku && tanganHantu->childCount() > 0) s->buku = tanganHantu->getChild(tanganHantu->childCount() / 2);
    std::vector<Transform*> punyaAvatar, punyaHantu;
    turunan(*tanganAvatar, punyaAvatar);
    turunan(*tanganHantu, punyaHantu);
    std::unordered_map<std::string, Transform*> peta;
    for (Transform* t : punyaAvatar) peta.emplace(Jalur(*tanganAvatar, *t), t);
    for (Transform* t : punyaHantu) {
        auto it = peta.find(Jalur(*tanganHantu, *t));
        if (it == peta.end()) continue;
        s->h.push_back(t);
        s->k.push_back(it->second);
        s->kPosAsli.push_back(it->second->localPosition());
        s->kRotAsli.push_back(it->second->localRotation());
    }
    s->jariPos = s->kPosAsli;
    s->jariRot = s->kRotAsli;
    return s;
}

// ---- the shadow rider ------------------------------------------------------

void DynoKarakter::SembunyikanPengendara() {
    Transform* duduk = cariNama(_motor.get(), RiderRig::NAMA);
    // A figure that is the avatar, or sits inside it, is left alone; hiding it would hide the
    // walking character.
    if (!duduk || duduk == _akar.get() || duduk->isChildOf(*_akar)) return;
    _bufRend.clear();
    KumpulRenderer(*duduk);
    // Only renderers that were still shown are recorded, which is why Lepas can set them all to
    // false without stored values.
    for (const RendLama& r : _bufRend)
        if (!r.data->forceRenderingOff) {
            r.data->forceRenderingOff = true;
            _rendDuduk.push_back(r);
        }
    // SiapkanBayangan appends to this shared buffer without clearing it, so it has to be left
    // empty.
    _bufRend.clear();
}

void DynoKarakter::SiapkanBayangan() {
    _pakaiBayangan = false;
    if (!_lTangan || !_rTangan) return;
    Transform* motor = _motor.get();
    Transform* figur = cariNama(motor, "PlayerCharFIX");
    if (!figur) {
        Log::info("[Dyno] motor tanpa rider PlayerCharFIX → genggaman cadangan");
        return;
    }
    // Climbs from the figure to the bike, collecting each object that is switched off. akar ends
    // as the highest of them, or as the figure itself if none is off, so the searches below cover
    // everything that is about to wake.
    Transform* akar = figur;
    for (Transform* p = figur; p && p != motor; p = p->parent())
        if (!p->gameObject().activeSelf()) {
            _dinyalakan.push_back(&p->gameObject());
            akar = p;
        }
    for (DetektorAktif* d : akar->gameObject().getComponentsInChildren<DetektorAktif>(true))
        if (d->enabled()) {
            d->setEnabled(false);
            _detektorMati.push_back(d);
        }
    _bayanganAkar = akar;
    _rendBayangan.clear();
    _rendBayanganLama.clear();
    // Forced off before anything is switched on, so no frame draws the figure.
    KumpulRenderer(*akar);
    for (RendLama& r : _bufRend) {
        _rendBayangan.push_back(r);
        _rendBayanganLama.push_back(r.data->forceRenderingOff);
        r.data->forceRenderingOff = true;
    }
    // The list runs from the figure upwards, so walking it in reverse switches parents on before
    // their children.
    for (auto it = _dinyalakan.rbegin(); it != _dinyalakan.rend(); ++it)
        if (GameObject* g = it->get()) g->setActive(true);
    TahanNgumpet();
    // Triggers are left alone, and only colliders that were enabled are recorded, so
    // MatikanBayangan enables just those again.
    for (ColliderComponent* c : akar->gameObject().getComponentsInChildren<ColliderComponent>(true))
        if (c->enabled() && !c->isTrigger()) {
            c->setEnabled(false);
            _colMati.push_back(c);
        }
    if (Animator* a = figur->gameObject().getComponentInChildren<Animator>(true)) {
        _bayanganAnim = a;
        _bayanganCullLama = static_cast<int>(a->cullingMode);
        // Nothing of the figure is drawn, yet its hands must keep being posed for Bekukan to copy,
        // so culling may not pause the animator.
        a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    }
    _hts = cariTanganStang(*motor);
    paksaHitung(_hts.get(), true);
    _salinKi = BuatSalin(CariTulang(figur, "LeftHand"), _lTangan.get());
    _salinKa = BuatSalin(CariTulang(figur, "RightHand"), _rTangan.get());
    _pakaiBayangan = _salinKi && _salinKa;
    _waktuMegang = 0;
    _bayanganHidup = true;
    _waktuBayangan = 0;
    // Read before MatikanBayangan, which clears the list and the reference that the log line
    // reports.
    const int dinyalakan = static_cast<int>(_dinyalakan.size());
    const bool adaHts = static_cast<bool>(_hts);
    if (!_pakaiBayangan) MatikanBayangan();
    Log::info(TextFormat::format(Culture::invariant(), "[Dyno] rider bayangan {0} (dinyalakan {1}, ZupTanganStang {2})",
                                 _pakaiBayangan ? "siap" : "GAGAL", dinyalakan, adaHts ? "True" : "False"));
}

// Appends without clearing, so callers start from an empty buffer. komponen is stored beside data
// so that a later restore can test whether the renderer still exists before touching data.
void DynoKarakter::KumpulRenderer(Transform& t) {
    GameObject& g = t.gameObject();
    if (auto* r = g.getComponent<MeshRenderer>()) _bufRend.push_back({r, r});
    if (auto* r = g.getComponent<SkinnedMeshRenderer>()) _bufRend.push_back({r, r});
    for (size_t i = 0; i < t.childCount(); ++i) KumpulRenderer(*t.getChild(i));
}

// Repeated on each shadow step, since a renderer can be added or shown again while the figure is
// awake. One that is not yet listed is stored with false, the value it was found with, because
// hidden ones are passed over first.
void DynoKarakter::TahanNgumpet() {
    Transform* akar = _bayanganAkar.get();
    if (!akar) return;
    _bufRend.clear();
    KumpulRenderer(*akar);
    for (const RendLama& r : _bufRend) {
        if (!r.komponen || r.data->forceRenderingOff) continue;
        r.data->forceRenderingOff = true;
        bool tercatat = false;
        for (const RendLama& l : _rendBayangan) tercatat = tercatat || l.data == r.data;
        if (!tercatat) {
            _rendBayangan.push_back(r);
            _rendBayanganLama.push_back(false);
        }
    }
}

void DynoKarakter::LangkahBayangan(float dt) {
    if (!_bayanganHidup) return;
    TahanNgumpet();
    _waktuBayangan += dt;
    auto& kait = kaitTangan();
    if (!_hts && kait.fiturAktif && kait.fiturAktif())
        if (Component* h = cariTanganStang(*_motor)) {
            _hts = h;
            paksaHitung(h, true);
            Log::info(TextFormat::format(Culture::invariant(), "[Dyno] ZupTanganStang rider bayangan ketemu ({0:F2} dtk)",
                                         _waktuBayangan));
        }
    Component* hts = _hts.get();
    const bool megang = hts && kait.megang && kait.megang(*hts);
    // The hold must be unbroken: one step without it starts the count from zero.
    _waktuMegang = megang ? _waktuMegang + dt : 0;
    const bool stabil = _waktuMegang >= STABIL_GENGGAM;
    bool rig = false;
    // A second way to succeed when the hook reports no hold: after one second, both wrists within
    // 12 cm of the fallback grips are enough. One at 5 cm and the other at 13 cm are not.
    if (!stabil && _waktuBayangan > 1 && !megang && _salinKi && _salinKa && _salinKi->hantu && _salinKa->hantu)
        rig = (_salinKi->hantu->position() - GripCadangan(false)).magnitude() < 0.12f &&
              (_salinKa->hantu->position() - GripCadangan(true)).magnitude() < 0.12f;
    if (stabil || rig) {
        // Freezing has to come before MatikanBayangan, because Bekukan reads _hts and the live
        // hand poses, and the shutdown clears that reference and puts the figure back to sleep.
        if (_salinKi) Bekukan(*_salinKi, false);
        if (_salinKa) Bekukan(*_salinKa, true);
        const float waktu = _waktuBayangan;
        MatikanBayangan();
        Log::info(TextFormat::format(Culture::invariant(), "[Dyno] genggaman dibekukan setelah {0:F2} dtk ({1}), rider bayangan dimatikan",
                                     waktu, stabil ? "ZupTanganStang" : "rig"));
    } else if (_waktuBayangan > BATAS_BAYANGAN) {
        MatikanBayangan();
        _pakaiBayangan = false;
        Log::info("[Dyno] rider bayangan tidak menggenggam 3 dtk → genggaman cadangan");
    }
}

void DynoKarakter::Bekukan(Salin& s, bool kanan) {
    Transform* hantu = s.hantu.get();
    Transform* motor = _motor.get();
    if (!hantu || !motor) return;
    const Vector3 P = hantu->position();
    // The shift from the wrist to the hook's target, taken only when it is under 15 cm. A wrist 4
    // cm off is moved those 4 cm; with a target 20 cm away, or none, the wrist stays where it is.
    Vector3 C;
    Vector3 target;
    auto& kait = kaitTangan();
    if (Component* hts = _hts.get(); hts && kait.targetPergelangan && kait.targetPergelangan(*hts, kanan, target) &&
                                     (target - P).magnitude() < 0.15f)
        C = target - P;
    if (C.magnitude() > 0.001f)
        Log::info(TextFormat::format(Culture::invariant(), "[Dyno] genggaman {0} dibetulkan {1:F1} cm ke pipa grip",
                                     kanan ? "kanan" : "kiri", C.magnitude() * 100));
    // Stored relative to the bike, so PosPergelangan, PosBuku and RotTangan still give world
    // values once the shadow is off and the bike moves. The knuckle gets the same shift as the
    // wrist, which keeps the hand's shape.
    s.bekuPos = motor->inverseTransformPoint(P + C);
    s.bekuBuku = motor->inverseTransformPoint((s.buku ? s.buku->position() : P) + C);
    s.bekuRot = Quaternion::inverse(motor->rotation()) * hantu->rotation();
    for (size_t i = 0; i < s.h.size(); ++i) {
        if (Transform* t = s.h[i].get()) {
            s.jariPos[i] = t->localPosition();
            s.jariRot[i] = t->localRotation();
        } else {
            s.jariPos[i] = s.kPosAsli[i];
            s.jariRot[i] = s.kRotAsli[i];
        }
    }
    s.beku = true;
}

void DynoKarakter::MatikanBayangan() {
    // Repeated calls do nothing. The lists are tested as well as the flag, because SiapkanBayangan
    // fills them before it sets _bayanganHidup.
    if (!_bayanganHidup && _dinyalakan.empty() && _rendBayangan.empty() && _colMati.empty() && _detektorMati.empty()) return;
    paksaHitung(_hts.get(), false);
    if (Animator* a = _bayanganAnim.get()) a->cullingMode = static_cast<AnimatorCullingMode>(_bayanganCullLama);
    // The figure goes to sleep before its renderers get their old values back, so it is not shown
    // in between. Objects that were awake from the start are not in the list and stay on.
    for (auto& g : _dinyalakan)
        if (GameObject* o = g.get()) o->setActive(false);
    for (size_t i = 0; i < _rendBayangan.size(); ++i)
        if (_rendBayangan[i].komponen) _rendBayangan[i].data->forceRenderingOff = _rendBayanganLama[i];
    for (auto& c : _colMati)
        if (auto* col = static_cast<ColliderComponent*>(c.get())) col->setEnabled(true);
    for (auto& d : _detektorMati)
        if (auto* det = static_cast<DetektorAktif*>(d.get())) det->setEnabled(true);
    _dinyalakan.clear();
    _rendBayangan.clear();
    _rendBayanganLama.clear();
    _colMati.clear();
    _detektorMati.clear();
    _bufRend.clear();
    _hts = nullptr;
    _bayanganAnim = nullptr;
    _bayanganAkar = nullptr;
    _bayanganHidup = false;
}

// ---- grip geometry ---------------------------------------------------------

bool DynoKarakter::GenggamSiap() const {
    return _pakaiBayangan && _salinKi && _salinKa && _salinKi->beku && _salinKa->beku;
}

Vector3 DynoKarakter::PosPergelangan(const Salin& s) const { return _motor->transformPoint(s.bekuPos); }
Vector3 DynoKarakter::PosBuku(const Salin& s) const { return _motor->transformPoint(s.bekuBuku); }
Quaternion DynoKarakter::RotTangan(const Salin& s) const { return _motor->rotation() * s.bekuRot; }

Vector3 DynoKarakter::GripDunia(bool kanan) const { return _motor->transformPoint(kanan ? _gripKaLok : _gripKiLok); }

Vector3 DynoKarakter::GripCadangan(bool kanan) const { return GripDunia(kanan) + Vector3::up() * TINGGI_GENGGAM; }

Vector3 DynoKarakter::SumbuGrip() const {
    const Vector3 d = GripDunia(true) - GripDunia(false);
    // Grips that nearly coincide give no usable direction, so the bike's own right axis stands in.
    return d.magnitude() < 0.001f ? _motor->transformDirection(Vector3::right()) : d.normalized();
}

// ---- the walk --------------------------------------------------------------

void DynoKarakter::KeMotor() {
    // Starts only from phase 0, idle. Phase 1 walks the route, 2 turns to face forward and 3 is in
    // place; Lepas goes back to 0.
    if (_fase != 0) return;
    _rute.clear();
    const Vector3 M = (GripDunia(false) + GripDunia(true)) * 0.5f;
    const Vector3 A = _akar->position();
    const Vector3 beda = Datar(A - M);
    const float lateral = Vector3::dot(beda, _kanan);
    const float along = Vector3::dot(beda, _maju);
    // True when the avatar is on the wrong side or nearly in line with the bike, so it must go
    // round. With _sisi -1 and the avatar 1 m to the right and 0.5 m ahead, the route crosses 1.3
    // m in front of the grips, from 0.9 m right to 0.9 m left. From more than 0.3 m behind the
    // grips it crosses 1.9 m behind them instead.
    if (lateral * static_cast<float>(_sisi) < 0.2f) {
        const Vector3 garis = M + _maju * (along > -0.3f ? 1.3f : -1.9f);
        if (std::fabs(lateral) > 0.2f) _rute.push_back(garis + _kanan * (lateral >= 0 ? 0.9f : -0.9f));
        _rute.push_back(garis + _kanan * (static_cast<float>(_sisi) * 0.9f));
    }
    const Vector3 dekat = _tujuan + _kanan * (static_cast<float>(_sisi) * 0.55f);
    if (Datar(dekat - A).magnitude() > 0.25f) _rute.push_back(dekat);
    _rute.push_back(_tujuan);
    _fase = 1;
    _titik = 0;
    _waktu = 0;
    if (Animator* a = _anim.get()) {
        // Langkah moves the root itself, so root motion would add a second movement. Layers above
        // the base are silenced until Lepas restores their weights.
        a->applyRootMotion = false;
        for (int i = 1; i < a->layerCount(); ++i) a->setLayerWeight(i, 0);
        if (_adaGround) a->setBool(P_GROUND, true);
    }
    Log::info(TextFormat::format(Culture::invariant(), "[Dyno] 🧍 karakter jalan ke motor (sisi {0}, {1} titik, genggam {2})",
                                 _sisi < 0 ? "kiri" : "kanan", static_cast<int>(_rute.size()),
                                 GenggamSiap() ? "bayangan" : "cadangan"));
}

void DynoKarakter::SetMag(float nilai, float redam, float dt) {
    if (Animator* a = _anim.get(); a && _adaMag) a->setFloat(P_MAG, nilai, redam, dt);
}

void DynoKarakter::Langkah(float dt) {
    Transform* akar = _akar.get();
    if (_fase == 0 || !akar) return;
    _waktu += dt;
    if (_fase == 1) {
        const Vector3 pos = akar->position();
        Vector3 titik = _rute[_titik];
        const Vector3 ke = Datar(titik - pos);
        const float langkah = LAJU * dt;
        const bool habis = _waktu > BATAS_JALAN;
        // Snapping to the point once a step covers the rest prevents overshoot, and it keeps a
        // zero-length ke away from the normalizing below. On a time-out the target replaces the
        // point and the index jumps to the last one, so the walk ends in this step.
        if (langkah >= ke.magnitude() || habis) {
            if (habis) {
                Log::warning("[Dyno] karakter kelamaan jalan → dipindah langsung ke motor");
                titik = _tujuan;
                titik.y = _yPijak;
                _titik = _rute.size() - 1;
            }
            const bool terakhir = _titik + 1 >= _rute.size();
            akar->setPosition(Vector3{titik.x, terakhir ? _yPijak : pos.y, titik.z});
            ++_titik;
            if (_titik >= _rute.size()) {
                _fase = 2;
                _waktu = 0;
            }
        } else {
            Vector3 baru = pos + ke.normalized() * langkah;
            // Near the target the height closes in proportion to the ground covered: a 0.02 step
            // with 0.5 to go and a 0.1 height gap gives 0.004. LAJU_NAIK sets the least rate, and
            // moveTowards stops at _yPijak.
            const float e = Datar(_tujuan - pos).magnitude();
            if (e < JARAK_NAIK) {
                const float beda = std::fabs(_yPijak - pos.y);
                baru.y = Mathf::moveTowards(pos.y, _yPijak, std::max(langkah * beda / std::max(e, 0.05f), LAJU_NAIK * dt));
            }
            akar->setPosition(baru);
            const Quaternion arah = Quaternion::lookRotation(ke.normalized(), Vector3::up());
            // The exponential share makes the turn independent of frame rate; at 60 frames a
            // second it covers about 14 % of the remaining angle per step.
            akar->setRotation(Quaternion::slerp(akar->rotation(), arah, 1 - std::exp(-9 * dt)));
        }
        // _fase is read again because the block above may just have ended the walk, and the
        // movement value must then start falling to zero.
        SetMag(_fase == 1 ? 0.5f : 0.0f, 0.12f, dt);
        return;
    }
    SetMag(0, 0.1f, dt);
    if (_maju.sqrMagnitude() > 0) {
        const Quaternion arah = Quaternion::lookRotation(_maju, Vector3::up());
        akar->setRotation(Quaternion::slerp(akar->rotation(), arah, 1 - std::exp(-10 * dt)));
    }
    if (_fase == 2) {
        const float sudut = Vector3::angle(Datar(akar->forward()), _maju);
        // Facing within 4 degrees counts only after 0.3 s. The 1.2 s limit ends the turn in any
        // case, also when _maju is zero and no turning takes place.
        if ((_waktu > 0.3f && sudut <= 4) || _waktu > 1.2f) _fase = 3;
    }
}

// ---- release ---------------------------------------------------------------

void DynoKarakter::Lepas() {
    // The shadow goes first: a renderer shared with the seated rider gets its saved hidden state
    // back here, and the loop below then shows it.
    MatikanBayangan();
    for (const RendLama& r : _rendDuduk)
        if (r.komponen) r.data->forceRenderingOff = false;
    _rendDuduk.clear();
    for (Salin* s : {_salinKi.get(), _salinKa.get()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->k.size(); ++i)
            if (Transform* t = s->k[i].get()) t->setLocalPositionAndRotation(s->kPosAsli[i], s->kRotAsli[i]);
    }
    _salinKi.reset();
    _salinKa.reset();
    _pakaiBayangan = false;
    if (Animator* a = _anim.get()) {
        a->applyRootMotion = _rootLama;
        if (_adaMag) a->setFloat(P_MAG, 0);
        // The smaller count guards against a layer count that has changed since the weights were
        // saved. Layer 0 is left out, as KeMotor did not touch it.
        const int n = std::min(static_cast<int>(_bobotLayer.size()), a->layerCount());
        for (int i = 1; i < n; ++i) a->setLayerWeight(i, _bobotLayer[static_cast<size_t>(i)]);
    }
    _fase = 0;
    _bobot = 0;
    _majuTambah = 0;
    _waktuPegang = 0;
    _sudahLapor = false;
}

}  // namespace zup::game
