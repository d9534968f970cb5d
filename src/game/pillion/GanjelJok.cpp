// GanjelJok: the main-item choice, the two modes, the seat-holding rule and
// the placement of the shown item.
#include "game/pillion/GanjelJok.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BarangBonceng.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberParse.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// All four components 0 is no rotation at all (identity has w = 1). Here it marks a closed-seat
// rotation that has not been recorded yet.
bool rotKosong(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

}  // namespace

// The text may be a type's name or its number; the name is tried first. Text that is neither, or a
// type that cannot be a main item, gives no choice.
std::optional<MotorPartType> GanjelJok::UtamaDari(const std::string& teks) {
    if (teks.empty()) return std::nullopt;
    std::optional<MotorPartType> t = TipeDariNama(teks);
    if (!t)
        if (auto n = NumberParse::parseInt32(teks)) t = TipeDariAngka(*n);
    if (!t || !BarangBonceng::TipeUtama(*t)) return std::nullopt;
    return t;
}

// One set of hooks shared by all bikes. Each may be empty, and callers test it first.
GanjelJok::KaitGanjel& GanjelJok::kaitGanjel() {
    static KaitGanjel k;
    return k;
}

// ---------------------------------------------------------------- lookups

ModSlot* GanjelJok::slotDari(MotorPartType t) const {
    // Answers only for types added through TambahSlot; another slot of the same manager gives null
    // and so is never moved or hidden by this class.
    MotorModManager* mm = _mm.get();
    if (!mm || std::find(_slot.begin(), _slot.end(), t) == _slot.end()) return nullptr;
    return mm->SlotDari(t);
}

GameObject* GanjelJok::objekSlot(MotorPartType t) const {
    ModSlot* s = slotDari(t);
    return s ? s->currentObject.get() : nullptr;
}

// Goes to the manager directly, because this slot need not be in _slot.
GameObject* GanjelJok::objekAngin() const {
    MotorModManager* mm = _mm.get();
    ModSlot* s = mm ? mm->SlotDari(_slotAngin) : nullptr;
    return s ? s->currentObject.get() : nullptr;
}

BikeInteraction* GanjelJok::hub() const {
    if (BikeInteraction* b = _bi.get()) return b;
    return getComponent<BikeInteraction>();
}

std::string GanjelJok::idMotor() const {
    MotorModManager* mm = _mm.get();
    return mm ? mm->motorIDString : std::string{};
}

bool GanjelJok::muatAwal() const {
    MotorModManager* mm = _mm.get();
    return mm && mm->muatAwal;
}

// ---------------------------------------------------------------- set-up

void GanjelJok::TambahSlot(MotorPartType tipe) {
    if (std::find(_slot.begin(), _slot.end(), tipe) == _slot.end()) _slot.push_back(tipe);
}

// Add the slots first: only mounts of types already in _slot are moved here. The reference frame
// is made once and kept on later calls.
void GanjelJok::Pasang(MotorModManager* mm, Transform* titikTidur, MotorPartType tipeAngin) {
    _mm = mm;
    _titikTidur = titikTidur;
    _slotAngin = tipeAngin;
    Transform& akar = transform();
    if (!_acuan) {
        GameObject* a = GameObject::create("Acuan_BarangBonceng");
        // The frame copies the bike root's world pose and scale before it is parented with its
        // world pose kept. Its axes therefore follow the bike, however the parent is turned.
        a->transform().setPositionAndRotation(akar.position(), akar.rotation());
        a->transform().setLocalScale(akar.lossyScale());
        Transform* induk = titikTidur && titikTidur->parent() ? titikTidur->parent() : &akar;
        a->transform().setParent(induk, true);
        _acuan = &a->transform();
    }
    _bi = getComponent<BikeInteraction>();
    for (MotorPartType t : _slot) {
        ModSlot* s = slotDari(t);
        Transform* m = s ? s->mountPoint.get() : nullptr;
        if (!m) continue;
        m->setParent(_acuan.get(), false);
        if (titikTidur) m->setPosition(titikTidur->position());
    }
}

// ---------------------------------------------------------------- choice

void GanjelJok::SetelahPasang(MotorPartType tipe, bool pilihan) {
    // During the initial load only the choice is updated. Measuring, placing and the seat are left
    // out, and PilihUtama goes through those same steps.
    const bool muat = muatAwal();
    if (BarangBonceng::TipeJokBonceng(tipe)) {
        if (kaitGanjel().jokBasi) kaitGanjel().jokBasi(*this);
        BikeInteraction* b = hub();
        // A new seat changes what the item rests on, so with the seat open the item is placed
        // again before the seat angle is refreshed.
        if (!muat && _berdiri && b) {
            Terapkan();
            b->SegarkanSudutJok();
        }
        return;
    }
    if (tipe == _slotAngin) {
        // The hidden object has been replaced, so forget it; otherwise Terapkan would keep
        // tracking an object that is no longer in the slot.
        if (_anginDisembunyikan.get() != objekAngin()) _anginDisembunyikan.reset();
        _anginMenang = AdaMesh(objekAngin());
        if (_anginMenang && pilihan) CatatUtama(tipe);
    } else if (BarangBonceng::TipeBarang(tipe)) {
        if (!slotDari(tipe)) return;  // a template's own carried slot is not ours to show
        GameObject* obj = objekSlot(tipe);
        // The latest item with a mesh takes over from the one shown before. If the shown one has
        // lost its mesh, the choice is cleared and another slot may step in.
        if (AdaMesh(obj)) {
            _aktif = tipe;
            _anginMenang = false;
            MatikanScript(obj);
            if (pilihan) CatatUtama(tipe);
        } else if (_aktif == tipe) {
            _aktif.reset();
        }
        if (!_aktif) CariBarangLain();
    }
    // On another player's bike the order in which parts arrive says nothing about the main item,
    // so the owner's received choice overrides it.
    if (!MilikKita()) PakaiUtamaRemote();
    if (muat) return;
    if (_aktif) UkurBarang();
    Terapkan();
    segarkanJok();
    PastikanGanjel();
}

// The saved choice counts only if its object has a mesh. Otherwise the current item stays if it
// still has one, and failing that CariBarangLain picks.
void GanjelJok::PilihUtama() {
    MotorPartType t{};
    if (BacaUtama(t)) {
        if (t == _slotAngin) {
            _anginMenang = AdaMesh(objekAngin());
        } else if (AdaMesh(objekSlot(t))) {
            _aktif = t;
            _anginMenang = false;
        }
    }
    if (_aktif && !AdaMesh(objekSlot(*_aktif))) _aktif.reset();
    if (!_aktif) CariBarangLain();
    if (_aktif) UkurBarang();
    Terapkan();
    segarkanJok();
    PastikanGanjel();
}

// The recorded main item comes first, then the first slot with a mesh in the order of the
// TambahSlot calls. With none, _aktif stays empty.
void GanjelJok::CariBarangLain() {
    MotorPartType t{};
    if (BacaUtama(t) && BarangBonceng::TipeBarang(t) && AdaMesh(objekSlot(t))) {
        _aktif = t;
        return;
    }
    _aktif.reset();
    for (MotorPartType s : _slot) {
        if (AdaMesh(objekSlot(s))) {
            _aktif = s;
            return;
        }
    }
}

void GanjelJok::CatatUtama(MotorPartType tipe) {
    const std::string id = idMotor();
    if (!MilikKita() || id.empty()) return;
    PreferenceStore& p = PreferenceStore::shared();
    const std::string k = id + AKHIRAN_UTAMA;
    const std::string nama(NamaTipe(tipe));
    // Choosing the same item again neither writes nor sends anything.
    if (p.hasKey(k) && p.getString(k) == nama) return;
    p.setString(k, nama);
    ZupSimpanPrefs::Minta();
    KirimSetelan(0);
}

// The own bike reads its stored record, another player's bike the choice received from its owner.
// On false, tipe is left as it was.
bool GanjelJok::BacaUtama(MotorPartType& tipe) const {
    if (MilikKita()) {
        const std::string id = idMotor();
        if (id.empty()) return false;
        auto t = UtamaDari(PreferenceStore::shared().getString(id + AKHIRAN_UTAMA));
        if (!t) return false;
        tipe = *t;
        return true;
    }
    if (!_adaUtamaRemote) return false;
    tipe = _utamaRemote;
    return true;
}

// Without a mesh in the chosen slot nothing changes yet. SetelahPasang calls this after each
// carried part, so the choice takes hold once its object is there.
void GanjelJok::PakaiUtamaRemote() {
    if (!_adaUtamaRemote) return;
    if (_utamaRemote == _slotAngin) {
        if (AdaMesh(objekAngin())) _anginMenang = true;
    } else if (AdaMesh(objekSlot(_utamaRemote))) {
        _aktif = _utamaRemote;
        _anginMenang = false;
    }
}

// Inactive children are searched too. Terapkan switches mounts and objects off, and a hidden item
// must still count as present.
bool GanjelJok::AdaMesh(const GameObject* obj) {
    if (!obj) return false;
    for (MeshFilter* mf : obj->getComponentsInChildren<MeshFilter>(true))
        if (mf->sharedMesh) return true;
    for (SkinnedMeshRenderer* s : obj->getComponentsInChildren<SkinnedMeshRenderer>(true))
        if (s->mesh) return true;
    return false;
}

// Switches off the behaviours on a shown item, except texts and whatever a tetapNyala rule claims.
void GanjelJok::MatikanScript(GameObject* obj) {
    if (!obj) return;
    for (Behaviour* b : obj->getComponentsInChildren<Behaviour>(true)) {
        if (!b->enabled() || dynamic_cast<Text*>(b)) continue;
        const bool tetap = std::any_of(tetapNyala.begin(), tetapNyala.end(), [&](const auto& f) { return f && f(*b); });
        if (!tetap) b->setEnabled(false);
    }
}

// When nothing is active tipe is set to the default type, so use it only if the result is true.
bool GanjelJok::TipeTampil(MotorPartType& tipe) const {
    tipe = _aktif.value_or(MotorPartType{});
    return AdaBarang();
}

// ---------------------------------------------------------------- records

BoncengSetelan::Isi GanjelJok::Setelan(bool ganjel) const {
    if (!_aktif) return BoncengSetelan::Polos();
    const MotorPartType t = *_aktif;
    // A preview applies only to the type and mode it was made for; the other mode keeps its stored
    // record.
    if (_adaPratinjau && _tipePratinjau == t && _ganjelPratinjau == ganjel) return _pratinjau;
    const int k = KunciKamus(t, ganjel);
    if (MilikKita()) {
        if (auto it = _setelanLokal.find(k); it != _setelanLokal.end()) return it->second;
        // Read from the store once and then kept, as Terapkan and SudutJokBuka ask often.
        // SetelanBerubah empties this cache.
        const BoncengSetelan::Isi isi = _mm ? BoncengSetelan::Baca(idMotor(), t, ganjel) : BoncengSetelan::Polos();
        _setelanLokal[k] = isi;
        return isi;
    }
    if (auto it = _setelanRemote.find(k); it != _setelanRemote.end()) return it->second;
    return BoncengSetelan::Polos();
}

void GanjelJok::SetPratinjau(MotorPartType tipe, bool ganjel, const BoncengSetelan::Isi& isi) {
    _adaPratinjau = true;
    _tipePratinjau = tipe;
    _ganjelPratinjau = ganjel;
    _pratinjau = BoncengSetelan::Jepit(isi);
    SetelanBerubah();
}

void GanjelJok::HapusPratinjau() {
    if (!_adaPratinjau) return;
    _adaPratinjau = false;
    SetelanBerubah();
}

void GanjelJok::SetelanBerubah() {
    // Must come first, or the steps below would place the item with the old records.
    _setelanLokal.clear();
    if (!_aktif) return;
    UkurBarang();
    Terapkan();
    segarkanJok();
}

// ---------------------------------------------------------------- modes

bool GanjelJok::BacaMode(const std::string& motorId) {
    // Both modes are on by default: without an id, without a record, or with any value other than
    // "0".
    if (motorId.empty()) return true;
    const PreferenceStore& p = PreferenceStore::shared();
    const std::string k = motorId + AKHIRAN_MODE;
    return !p.hasKey(k) || p.getString(k) != "0";
}

bool GanjelJok::BacaModeBonceng(const std::string& motorId) {
    if (motorId.empty()) return true;
    const PreferenceStore& p = PreferenceStore::shared();
    const std::string k = motorId + AKHIRAN_TIDUR;
    return !p.hasKey(k) || p.getString(k) != "0";
}

void GanjelJok::UbahMode(bool m, bool simpan, bool kirim) {
    const std::string id = idMotor();
    if (simpan && !id.empty()) {
        PreferenceStore::shared().setString(id + AKHIRAN_MODE, m ? "1" : "0");
        ZupSimpanPrefs::Minta();
    }
    // The saving above happens even when the mode stays the same; only the placing and sending are
    // skipped.
    if (m == _modeGanjel) return;
    _modeGanjel = m;
    if (_aktif) Terapkan();
    segarkanJok();
    if (kirim) KirimMode(0);
    // Last, because the new mode decides whether the seat must be held open or may close.
    PastikanGanjel();
}

// Says whether the item may be shown lying on the seat. The seat-holding rule does not depend on
// it, so PastikanGanjel is not called.
void GanjelJok::SetModeBonceng(bool on) {
    const std::string id = idMotor();
    if (!id.empty()) {
        PreferenceStore::shared().setString(id + AKHIRAN_TIDUR, on ? "1" : "0");
        ZupSimpanPrefs::Minta();
    }
    if (on == _modeBonceng) return;
    _modeBonceng = on;
    Terapkan();
    KirimSetelan(0);
}

void GanjelJok::segarkanJok() {
    BikeInteraction* b = hub();
    if (b && _berdiri) b->SegarkanSudutJok();
}

// ---------------------------------------------------------------- seat rule

bool GanjelJok::JokSiap() const {
    // Without the hook the seat is never ready, and the item is treated as lying even when the
    // seat is open.
    const auto& f = kaitGanjel().jokSiap;
    return f && f(const_cast<GanjelJok&>(*this));
}

bool GanjelJok::PoseGanjel() const { return _berdiri && _modeGanjel && JokSiap(); }

bool GanjelJok::KunciTerganjel() const {
    const BikeInteraction* b = hub();
    return _modeGanjel && _aktif && !_anginMenang && b && !b->isPlayerRiding && MilikKita();
}

// Opens the seat while an item should hold it, and closes it once that ends. _bukaOtomatis marks a
// seat opened here, so one that was opened some other way is left alone.
void GanjelJok::PastikanGanjel() {
    BikeInteraction* b = hub();
    if (!b || !b->jokObject || !MilikKita() || !isActiveAndEnabled()) return;
    if (KunciTerganjel()) {
        if (b->isJokOpen) return;
        // The closed rotation is not known yet, so opening has to wait. _tungguSiap keeps repeated
        // calls from starting a second routine.
        if (rotKosong(b->jokStartRot)) {
            if (!_tungguSiap) {
                _tungguSiap = true;
                startRoutine(TungguLaluGanjel());
            }
            return;
        }
        b->AturJok(true, false);
        _bukaOtomatis = true;
        Log::info("[GanjelJok] " + idMotor() + ": jok dibuka untuk barang");
        return;
    }
    if (b->isJokOpen && _bukaOtomatis && !b->isPlayerRiding) {
        _bukaOtomatis = false;
        b->AturJok(false, false);
        Log::info("[GanjelJok] " + idMotor() + ": jok ditutup lagi");
    }
}

Routine GanjelJok::TungguLaluGanjel() {
    for (int i = 1;; ++i) {
        co_await nextFrame();
        BikeInteraction* b = hub();
        // Gives up after 120 frames. PastikanGanjel then checks everything afresh and, if the
        // rotation is still unknown, starts another wait.
        if ((b && !rotKosong(b->jokStartRot)) || i >= 120) break;
    }
    // Cleared before the call, or PastikanGanjel could not start that new wait.
    _tungguSiap = false;
    PastikanGanjel();
}

void GanjelJok::JokBerubah(bool terbuka) {
    // Any closing, by whoever, ends the automatic opening, so a later manual opening is not closed
    // by PastikanGanjel.
    if (!terbuka) _bukaOtomatis = false;
    _berdiri = terbuka;
    if (_aktif) Terapkan();
}

// C is the closed and O the open rotation. The result lies between them, so the seat rests on the
// item instead of opening fully; without a standing item it is O.
Quaternion GanjelJok::SudutJokBuka(const Quaternion& C, const Quaternion& O) const {
    if (!_aktif || _anginMenang || !_berdiri || !_modeGanjel || !JokSiap()) return O;
    // The absolute value is taken because q and -q are the same rotation, and the cap at 1 keeps
    // acos in its domain.
    const float d = std::min(std::fabs(Quaternion::dot(C, O)), 1.0f);
    const float a = std::max(d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f, 0.01f);
    // The setting is in degrees and becomes a share of the full opening: with a = 60, _tJok = 0.5
    // and jok = 6, t is 0.6, or 36 degrees from closed. The floor of 0.01 on a avoids dividing by
    // 0, and the clamp below keeps the seat between C and O.
    const float t = _tJok + Setelan(true).jok / a;
    return Quaternion::slerp(C, O, std::clamp(t, 0.0f, 1.0f));
}

void GanjelJok::ColliderSiap() {
    // Runs once for each time the flag is raised; further calls do nothing.
    if (!_hitungTanpaCollider) return;
    _hitungTanpaCollider = false;
    if (_aktif && _berdiri) {
        Terapkan();
        segarkanJok();
    }
}

// ---------------------------------------------------------------- placement

void GanjelJok::Terapkan() {
    // The second pass is needed only when measuring drops the active item. It then runs with
    // nothing to show, hides the mounts and returns.
    for (int ulang = 0; ulang < 2; ++ulang) {
        const bool tampil = _aktif && !_anginMenang;
        const bool ganjel = tampil && _berdiri && _modeGanjel && JokSiap();
        // With the lying mode off the item is hidden on a closed seat, except while its lying
        // record is being previewed.
        const bool bolehDiJok = _modeBonceng || (_adaPratinjau && !_ganjelPratinjau);
        GameObject* angin = objekAngin();
        // Only an object that was active is hidden and remembered, so one switched off elsewhere
        // is not turned on again later. It comes back only if it is still the slot's current
        // object.
        if (tampil && angin && angin->activeSelf() && AdaMesh(angin)) {
            angin->setActive(false);
            _anginDisembunyikan = angin;
        } else if (!tampil && _anginDisembunyikan) {
            if (GameObject* h = _anginDisembunyikan.get(); h && h == angin) h->setActive(true);
            _anginDisembunyikan.reset();
        }
        const bool sembunyi = !tampil || (!ganjel && !bolehDiJok);
        for (MotorPartType t : _slot) {
            ModSlot* s = slotDari(t);
            Transform* m = s ? s->mountPoint.get() : nullptr;
            if (!m) continue;
            const bool nyala = !sembunyi && _aktif == t;
            if (m->gameObject().activeSelf() != nyala) m->gameObject().setActive(nyala);
        }
        if (sembunyi) return;
        ModSlot* s = slotDari(*_aktif);
        Transform* mount = s ? s->mountPoint.get() : nullptr;
        Transform* acuan = _acuan.get();
        if (!mount || !acuan) return;
        // The stored measures belong to a different object, and the placement below depends on
        // them.
        if (s->currentObject.get() != _objDiukur.get()) {
            UkurBarang();
            if (!_aktif) continue;
        }
        const Vector3 P = _titikTidur ? acuan->inverseTransformPoint(_titikTidur->position()) : Vector3{};
        _atur = Setelan(ganjel);
        PakaiSkala(_atur.skala);
        _putarAtur = BoncengSetelan::Putaran(_atur);
        if (ganjel && kaitGanjel().hitungGanjel) {
            // The mount may still hang on the seat from terapkanDiJok. Back in the frame it no
            // longer swings along when the seat turns.
            if (mount->parent() != acuan) mount->setParent(acuan, false);
            const Vector3 B = kaitGanjel().hitungGanjel(*this, P);
            const Quaternion L = Quaternion::angleAxis(_condong, Vector3::right());
            // Read from the right: first stand the item up, then apply the player's turn, then
            // lean it.
            const Quaternion R = L * _putarAtur * RotBerdiri();
            mount->setLocalRotation(R);
            mount->setLocalScale(_skala3);
            // Starts at the base B, goes up the leaned axis by the item's extent, and takes off
            // the turned centre so that the centre and not the pivot lands there. Without lean or
            // turn, B at height 0.8, extent 0.3 and centre 0.1 give a mount height of 1.0.
            mount->setLocalPosition(B + L * Vector3{0, _extS[_iMax], 0} - R * _pusatS);
            return;
        }
        terapkanDiJok(*mount, P);
        return;
    }
}

// The lying place is defined on the closed seat. If the seat stands open it is turned closed for a
// moment, the item is placed and attached, and the seat is turned back with the item on it.
void GanjelJok::terapkanDiJok(Transform& mount, const Vector3& P) {
    Transform* acuan = _acuan.get();
    BikeInteraction* b = hub();
    GameObject* J = b ? b->jokObject.get() : nullptr;
    std::optional<Quaternion> simpanJ;
    if (J && !rotKosong(b->jokStartRot) &&
        !(std::fabs(Quaternion::dot(J->transform().localRotation(), b->jokStartRot)) > 0.999999f)) {
        simpanJ = J->transform().localRotation();
        J->transform().setLocalRotation(b->jokStartRot);
    }
    if (mount.parent() != acuan) mount.setParent(acuan, false);
    const Vector3 s = acuan->lossyScale();
    // The offsets are world lengths while the mount's position is local to the frame: a rise of
    // 0.05 at scale 2 becomes 0.025. The floor avoids dividing by 0.
    const float sx = std::max(std::fabs(s.x), 0.0001f), sy = std::max(std::fabs(s.y), 0.0001f),
                sz = std::max(std::fabs(s.z), 0.0001f);
    const Quaternion R = _putarAtur * RotTidur();
    const Vector3 c = R * _pusatS;
    mount.setLocalRotation(R);
    mount.setLocalScale(_skala3);
    // Sideways and lengthways the item's centre goes over P. The height uses the value from
    // BawahSetelahPutar instead, since the turn changes which part is lowest.
    mount.setLocalPosition({P.x - c.x + _atur.samping / sx, P.y - BawahSetelahPutar(R) + _atur.naik / sy,
                            P.z - c.z + _atur.maju / sz});
    if (J) {
        // Keeps the world pose, and must come before the seat is turned back, or the item would
        // stay behind at the closed position.
        mount.setParent(&J->transform(), true);
        if (simpanJ) J->transform().setLocalRotation(*simpanJ);
    }
}

// ---------------------------------------------------------------- lifecycle

void GanjelJok::start() {
    mulai_ = true;
    mulaiMilik();
}

// Loads the saved modes, for the player's own bike only, and sends the mode so that other copies
// start with the same one. The placing comes after the loading because it depends on both modes.
void GanjelJok::mulaiMilik() {
    if (!MilikKita() || !_mm) return;
    const std::string id = idMotor();
    _modeGanjel = BacaMode(id);
    _modeBonceng = BacaModeBonceng(id);
    if (_aktif) Terapkan();
    KirimMode(0);
    PastikanGanjel();
}

void GanjelJok::update() {
    // The handlers are bound again only when the binding has gone stale; in other frames nothing
    // happens.
    if (!calls_.stale(gameObject())) return;
    // The handler holds a Ref and checks it, so a call that arrives after this component is gone
    // does nothing.
    Ref<GanjelJok> self = this;
    calls_.bind(
        gameObject(), {RPC_MODE, RPC_SETELAN},
        [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
            if (GanjelJok* g = self.get()) g->onRpc(m, args, info);
        },
        nullptr);
    // A view bound after start decides whose bike this is: the owner's copy starts again.
    if (mulai_) mulaiMilik();
}

void GanjelJok::onDestroy() { calls_.release(gameObject()); }

}  // namespace zup::game
