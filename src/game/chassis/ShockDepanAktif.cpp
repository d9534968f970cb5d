/*
 * Fits a front fork between the marker points of the bike it belongs to. Cari collects the mount,
 * markers, wheel and meshes and sets _siap; Terapkan does nothing until then, and Langkah repeats
 * the search while it fails. Terapkan reads the markers in mount space and takes one of two roads:
 * stock groups go through IkutTitik and AsIkutTabung, separate legs through PasangKaki, which may
 * stretch meshes through TulisMolor. Results pass through Dunia and RotDunia on their way to the
 * scene, where the fork's own offset under the mount is added.
 */
#include "game/chassis/ShockDepanAktif.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/MotorColorLoader.h"
#include "game/paint/PaintablePart.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Tolerance per axis: a move from 0.5 to 0.500005 counts as no change and is not written, while
// 0.50002 is.
constexpr float kLokal = 1e-5f;

// Leaves the part of v at right angles to a. The axis must have length 1, or the wrong amount is
// taken away.
Vector3 tanpaSumbu(const Vector3& v, const Vector3& a) { return v - a * Vector3::dot(v, a); }

bool bedaLokal(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) > kLokal || std::fabs(a.y - b.y) > kLokal || std::fabs(a.z - b.z) > kLokal;
}

void tulisPosisi(Transform& t, const Vector3& p) {
    if (bedaLokal(t.localPosition(), p)) t.setLocalPosition(p);
}

void tulisSkala(Transform& t, const Vector3& s) {
    if (bedaLokal(t.localScale(), s)) t.setLocalScale(s);
}

Matrix4x4 lokal(const Transform& t) { return Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale()); }

MotorModManager* motorDari(const GameObject& go) {
    if (auto* m = go.getComponent<MotorModManager>()) return m;
    return go.getComponentInParent<MotorModManager>(true);
}

// The walk starts at t itself, so a link on the fork's own object counts as well as one on a
// parent.
bool diKembar(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p->gameObject().getComponent<MirrorPartLink>()) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- life

void ShockDepanAktif::awake() {
    if (!gameObject().isTemplate()) resolveJalur();
}

void ShockDepanAktif::resolveJalur() {
    Transform& t = transform();
    // A reference that is already set wins over its path, and an empty path leaves the reference
    // as it was.
    auto isi = [&](Ref<Transform>& r, const std::string& p) {
        if (!r && !p.empty()) r = t.find(p);
    };
    isi(kakiKiri, jalur.kakiKiri);
    isi(kakiKanan, jalur.kakiKanan);
    isi(bagianBawah, jalur.bagianBawah);
    isi(bagianAtas, jalur.bagianAtas);
    isi(tengahKiri, jalur.tengahKiri);
    isi(atasKiri, jalur.atasKiri);
    isi(tengahKanan, jalur.tengahKanan);
    isi(atasKanan, jalur.atasKanan);
}

void ShockDepanAktif::onEnable() {
    // Set-up belongs to the first enable of a copy, so switching the fork off and on later neither
    // searches nor paints again.
    if (_pernahAktif || gameObject().isTemplate()) return;
    _pernahAktif = true;
    // A fork on a mirrored twin switches itself off before the search, so it writes no poses and
    // makes no mesh copies here.
    if (diKembar(transform())) {
        setEnabled(false);
        return;
    }
    // The search must come first, because Terapkan returns at once while _siap is false. If it
    // fails here, Langkah tries again later; the paint step runs either way.
    Cari();
    Terapkan(true);
    CatDariSimpanan();
}

void ShockDepanAktif::onDestroy() {
    for (Molor* m : {&_molorKi, &_molorKa})
        for (auto& b : m->bagian) {
            // The original mesh goes back only where the filter still shows this fork's copy, so a
            // mesh that was put there by other code stays.
            if (MeshFilter* f = b.mf.get(); f && b.salinan && f->sharedMesh == b.salinan) f->sharedMesh = b.asli;
            b.salinan.reset();
        }
}

// Paints the fork from the saved colours, and its mirrored twin too when the bike's slot for this
// object has one. A fork without a paintable part, or one outside a bike, is left alone. When the
// bike has no colour loader, the static route is used with the bike's id.
void ShockDepanAktif::CatDariSimpanan() {
    if (!gameObject().getComponentInChildren<PaintablePart>(true)) return;
    MotorModManager* mm = motorDari(gameObject());
    if (!mm) return;
    GameObject* kembar = nullptr;
    for (const ModSlot& s : mm->modSlots)
        if (s.currentObject.get() == &gameObject() && s.mirrorLink) kembar = &s.mirrorLink->gameObject();
    if (auto* loader = mm->getComponent<MotorColorLoader>()) {
        loader->TerapkanUlangPart(&gameObject());
        if (kembar) loader->TerapkanUlangPart(kembar);
    } else {
        MotorColorLoader::CatPartDariSimpanan(&gameObject(), mm->motorIDString);
        if (kembar) MotorColorLoader::CatPartDariSimpanan(kembar, mm->motorIDString);
    }
}

void ShockDepanAktif::lateUpdate() { Langkah(); }

void ShockDepanAktif::Langkah() {
    if (!aktif) return;
    if (!_siap) {
        // While the fork is not ready, the search through the bike's children runs at most once
        // per half second instead of at each step.
        if (Time::time() < _cariLagi) return;
        _cariLagi = Time::time() + 0.5f;
        Cari();
        if (!_siap) return;
    }
    Terapkan(false);
    // A stretch that came too soon after the last one was put off. The fit has to be forced here,
    // because with still markers a normal Terapkan returns early and the waiting stretch would not
    // be written. The flag is cleared first so that the fit can set it again.
    if (_molorTertunda && Time::unscaledTime() >= _molorBolehLagi) {
        _molorTertunda = false;
        Terapkan(true);
    }
    lapor();
}

void ShockDepanAktif::lapor() {
    const float skalaAtas = bagianAtas ? bagianAtas->localScale().y : 1.0f;
    // Length, stretch and tube scale are folded into one number with different weights, so one
    // check covers all three.
    if (!_lapor.Cek(_panjangKiri + 7 * _molorKi.dMesh + 13 * skalaAtas, Time::unscaledTime())) return;
    const MotorModManager* mm = motorDari(gameObject());
    char buf[160];
    if (ModeBawaan())
        std::snprintf(buf, sizeof buf, " stok panjang=%.3f skala tabung=%.3f", _panjangKiri, skalaAtas);
    else
        std::snprintf(buf, sizeof buf, " kaki panjang=%.3f molor=%.3f ukuran=%.3f", _panjangKiri, _molorKi.dMesh, _ukuran);
    Log::info("[Fork] " + (mm ? mm->motorIDString : std::string("?")) + " " + gameObject().name() + buf);
}

// ---------------------------------------------------------------- search

Transform* ShockDepanAktif::CariMount(Transform& akar) { return akar.findDeep(NAMA_MOUNT); }

void ShockDepanAktif::Cari() {
    // Cleared first, so that each early return below leaves the fork not ready.
    _siap = false;
    MotorModManager* mm = motorDari(gameObject());
    if (!mm) return;
    Transform* induk = transform().parent();
    _mount = (induk && induk->gameObject().name() == NAMA_MOUNT) ? induk : CariMount(mm->transform());
    _ukuran = 1;
    _adaBorgol = false;
    const bool stok = ModeBawaan();
    _atas = _bawah = _asRoda = nullptr;
    _titikAtasData = nullptr;
    // If a bike carries two markers of the same kind, the later one in the list wins.
    for (TitikShockDepan* t : mm->gameObject().getComponentsInChildren<TitikShockDepan>(true)) {
        switch (t->jenis) {
            case TitikShockDepan::Jenis::Atas:
                _atas = &t->transform();
                _titikAtasData = t;
                _adaBorgol = ikutPanjangBawaan && !stok && t->adaBorgolBawaan;
                _borgolAtas = t->borgolIkutAtas;
                _borgolRel = t->borgolBawaan;
                // Legs are scaled to match the bike's own pipe. A 0.041 pipe on a model drawn with
                // 0.05 gives 0.82; a ratio of 0.4 would be raised to the default minimum 0.55. An
                // unset diameter on either side leaves the scale at 1.
                if (ikutUkuranBawaan && t->diameterPipaBawaan > 1e-4f && !stok && diameterPipaModel > 1e-4f)
                    _ukuran = std::clamp(t->diameterPipaBawaan / diameterPipaModel, skalaUkuranMin, skalaUkuranMax);
                break;
            case TitikShockDepan::Jenis::AsRoda: _asRoda = &t->transform(); break;
            case TitikShockDepan::Jenis::Bawah: _bawah = &t->transform(); break;
        }
    }
    _velg = nullptr;
    if (pakaiTitikAsRoda && !stok) {
        RodalajuBikeController* c = mm->getComponent<RodalajuBikeController>();
        if (!c) c = mm->getComponentInParent<RodalajuBikeController>(true);
        if (!c) c = mm->gameObject().getComponentInChildren<RodalajuBikeController>(true);
        if (c) _velg = c->bikeReferences.FrontWheel.get();
    }
    if (_adaBorgol) {
        // A stretch zone shorter than 0.005 is too small to spread the stretch over, so the brace
        // is dropped and the legs are fitted without it.
        if (yMolorAtas - yMolorBawah < 0.005f) {
            _adaBorgol = false;
        } else {
            // The left leg must have its own socket, which the -1 asks for. Its height is then
            // handed to the right leg, so both stretch from the same rest height even if the right
            // one has no socket.
            const bool kiri = BuatMolor(kakiKiri.get(), -1, _molorKi);
            if (kiri) BuatMolor(kakiKanan.get(), _molorKi.sockY, _molorKa);
            if (!kiri) _adaBorgol = false;
        }
    }
    if (stok && bagianAtas) {
        // Noted once only: AsIkutTabung later writes a stretched scale to this group, and a second
        // search would otherwise take that for the original.
        if (!_skalaAtasDicatat) {
            _skalaAtasAsli = bagianAtas->localScale();
            _skalaAtasDicatat = true;
        }
        // The two lists run in step: entry i of _asFp belongs to the mesh at entry i of _asMf and
        // may be empty.
        _asMf.clear();
        _asFp.clear();
        for (MeshFilter* f : bagianAtas->gameObject().getComponentsInChildren<MeshFilter>(true)) {
            _asMf.push_back(f);
            _asFp.push_back(f->gameObject().getComponent<FitmentPart>());
        }
        _asUkurLagi = -1;
    }
    // Both modes need the mount and the upper and lower markers; leg mode also needs the left leg.
    // The right leg, the axle marker and the wheel are optional.
    _siap = _mount && _atas && _bawah && (stok || kakiKiri);
}

// Prepares one leg for stretching: its socket's rest height and, for each readable mesh under
// "Bawah", the rest vertices with their heights in leg space. A negative sockYDiberi means the leg
// must find its own socket, as a direct child, or fail. The old data in out is dropped first, so a
// failed call leaves no mesh parts behind.
bool ShockDepanAktif::BuatMolor(Transform* kaki, float sockYDiberi, Molor& out) {
    out = Molor{};
    if (!kaki) return false;
    Transform* bawah = kaki->find("Bawah");
    if (!bawah) return false;
    if (auto* s = kaki->gameObject().getComponentInChildren<SocketBorgol>(true); s && s->transform().parent() == kaki) {
        out.sock = &s->transform();
        out.sockY = s->transform().localPosition().y;
    } else if (sockYDiberi < 0) {
        return false;
    }
    if (sockYDiberi >= 0) out.sockY = sockYDiberi;
    for (MeshFilter* f : bawah->gameObject().getComponentsInChildren<MeshFilter>(true)) {
        const std::shared_ptr<Mesh>& mesh = f->sharedMesh;
        if (!mesh || !mesh->isReadable()) continue;
        Matrix4x4 keKaki = Matrix4x4::identity();
        // Multiplies the local matrices from the mesh node up to, but not including, the leg, so
        // the result takes mesh points into the leg's own space.
        for (const Transform* p = &f->transform(); p && p != kaki; p = p->parent()) keKaki = lokal(*p) * keKaki;
        Molor::Bagian b;
        b.mf = f;
        b.asli = mesh;
        b.dasar = mesh->vertices();
        b.kerja = b.dasar;
        b.yKaki.reserve(b.dasar.size());
        for (const Vector3& v : b.dasar) b.yKaki.push_back(keKaki.multiplyPoint3x4(v).y);
        // The leg's up direction in mesh units. If the nodes between halve y, this is (0, 2, 0),
        // so a lift of 0.01 in the leg moves the vertex 0.02 in the mesh and comes out right.
        b.arahY = keKaki.inverse().multiplyVector(Vector3::up());
        out.bagian.push_back(std::move(b));
    }
    return true;
}

// ---------------------------------------------------------------- placement

Vector3 ShockDepanAktif::diMount(const Transform& t) const {
    const Transform* m = _mount.get();
    return m ? m->inverseTransformPoint(t.position()) : t.position();
}

Quaternion ShockDepanAktif::rotDiMount(const Transform& t) const {
    const Transform* m = _mount.get();
    return m ? Quaternion::inverse(m->rotation()) * t.rotation() : t.rotation();
}

Vector3 ShockDepanAktif::Dunia(bool cermin, const Vector3& p) const {
    // The right leg uses the offset mirrored about x = 0: x changes sign, and so do the y and z
    // parts of the rotation. An offset of 0.02 to one side thus becomes 0.02 to the other, and the
    // two legs stay symmetrical.
    const Vector3 off = cermin ? Vector3{-_offPos.x, _offPos.y, _offPos.z} : _offPos;
    const Quaternion rot = cermin ? Quaternion{_offRot.x, -_offRot.y, -_offRot.z, _offRot.w} : _offRot;
    const Vector3 lokalMount = off + rot * p;
    const Transform* m = _mount.get();
    return m ? m->transformPoint(lokalMount) : lokalMount;
}

Quaternion ShockDepanAktif::RotDunia(bool cermin, const Quaternion& q) const {
    const Quaternion rot = cermin ? Quaternion{_offRot.x, -_offRot.y, -_offRot.z, _offRot.w} : _offRot;
    const Transform* m = _mount.get();
    return (m ? m->rotation() : Quaternion::identity()) * rot * q;
}

Vector3 ShockDepanAktif::Cermin(const Transform& mount, const Vector3& dunia) {
    Vector3 p = mount.inverseTransformPoint(dunia);
    p.x = -p.x;
    return mount.transformPoint(p);
}

// Moves a group so that its rest point lands on p, turned by the difference between q and the rest
// rotation. With no turn, a rest point at y 0.1 and a marker at y 0.5 put the group at y 0.4. The
// group's scale plays no part in this.
void ShockDepanAktif::IkutTitik(Transform* grup, const Vector3& p, const Quaternion& q, const Vector3& titikAwal,
                                const Quaternion& rotAwal) {
    if (!grup) return;
    const Quaternion r = q * Quaternion::inverse(rotAwal);
    const Vector3 pos = p - r * titikAwal;
    grup->setPositionAndRotation(Dunia(false, pos), RotDunia(false, r));
}

void ShockDepanAktif::Terapkan(bool paksa) {
    if (!_siap) return;
    Transform* atas = _atas.get();
    Transform* bawah = _bawah.get();
    if (!atas || !bawah || !_mount) return;
    Vector3 a = diMount(*atas);
    Vector3 b = diMount(*bawah);

    const Transform* induk = transform().parent();
    // The fork's local pose is an offset from the mount only when it hangs directly under it.
    // Under another parent the offset is zero.
    if (induk && induk == _mount.get()) {
        _offPos = transform().localPosition();
        _offRot = transform().localRotation();
    } else {
        _offPos = Vector3::zero();
        _offRot = Quaternion::identity();
    }
    // The stillness test below watches the markers alone, so a change of the fork's own offset or
    // scale has to force the fit.
    if ((_offPos - _lastOffPos).sqrMagnitude() > 1e-12f || Quaternion::dot(_offRot, _lastOffRot) <= 0.9999999f) {
        _lastOffPos = _offPos;
        _lastOffRot = _offRot;
        paksa = true;
    }
    if ((transform().localScale() - _lastSkalaRoot).sqrMagnitude() > 1e-12f) {
        _lastSkalaRoot = transform().localScale();
        paksa = true;
    }
    auto diam = [&](const Vector3& aa, const Vector3& bb) {
        // _lastA.x starts as NaN, which makes this false until a first fit has stored its points.
        return std::isfinite(_lastA.x) && (aa - _lastA).sqrMagnitude() < 1e-10f && (bb - _lastB).sqrMagnitude() < 1e-10f;
    };

    if (ModeBawaan()) {
        // Stock groups also turn with their markers, so the rotations must be still as well before
        // the fit can be skipped.
        const Quaternion qa = rotDiMount(*atas), qb = rotDiMount(*bawah);
        if (!paksa && diam(a, b) && Quaternion::dot(qa, _lastQa) > 0.9999999f &&
            Quaternion::dot(qb, _lastQb) > 0.9999999f)
            return;
        _lastA = a;
        _lastB = b;
        _lastQa = qa;
        _lastQb = qb;
        _panjangKiri = (a - b).magnitude();
        IkutTitik(bagianBawah.get(), b, qb, titikBawahAwal, rotBawahAwal);
        // When the tubes cannot be stretched between the two ends, the upper group follows its
        // marker rigidly instead.
        if (AsIkutTabung(a, b, qa, qb)) return;
        IkutTitik(bagianAtas.get(), a, qa, titikAtasAwal, rotAtasAwal);
        return;
    }

    Vector3 c;
    if (_adaBorgol) {
        Transform* t = _borgolAtas ? atas : bawah;
        c = diMount(*t) + rotDiMount(*t) * _borgolRel;
    }
    bool adaAs = false;
    if (pakaiTitikAsRoda) {
        // The wheel gives height and depth, but the sideways place comes from the axle marker, or
        // from the lower marker without one. This happens before the stillness test, so a moving
        // wheel sets off a new fit. With neither wheel nor axle marker, b stays at the lower
        // marker and the bore offsets below are zero.
        const float x = _asRoda ? diMount(*_asRoda).x : b.x;
        if (Transform* v = _velg.get()) {
            const Vector3 w = diMount(*v);
            b = {x, w.y, w.z};
            adaAs = true;
        } else if (_asRoda) {
            b = diMount(*_asRoda);
            adaAs = true;
        }
    }
    if (!paksa && diam(a, b)) return;
    _lastA = a;
    _lastB = b;
    const Vector3 lubangKi = adaAs ? Vector3{0, lubangKiri.y, lubangKiri.z} : Vector3::zero();
    const Vector3 lubangKa = adaAs ? Vector3{0, lubangKanan.y, lubangKanan.z} : Vector3::zero();
    _molorDitulis = false;
    // Decided once for both legs, so a write to the left mesh does not block the right one in the
    // same fit. After a write the next must wait 0.25 seconds.
    _molorBoleh = Time::unscaledTime() >= _molorBolehLagi;
    // The markers describe one side, and the sum of both x values says which. The left leg gets
    // the negative side and the right leg the positive: points at x -0.09 stay for the left leg
    // and become 0.09 for the right. Both points flip together.
    const bool kiriNegatif = a.x + b.x <= 0;
    auto sisi = [&](Vector3 p, bool kiri) {
        if (kiriNegatif != kiri) p.x = -p.x;
        return p;
    };
    Vector3 cKi = c, cKa = c;
    cKi.x = -std::fabs(c.x);
    cKa.x = std::fabs(c.x);
    PasangKaki(kakiKiri.get(), tengahKiri.get(), atasKiri.get(), false, _adaBorgol ? &_molorKi : nullptr,
               sisi(a, true), sisi(b, true), lubangKi, cKi);
    if (kakiKanan)
        PasangKaki(kakiKanan.get(), tengahKanan.get(), atasKanan.get(), true, _adaBorgol ? &_molorKa : nullptr,
                   sisi(a, false), sisi(b, false), lubangKa, cKa);
    if (_molorDitulis) _molorBolehLagi = Time::unscaledTime() + 0.25f;
}

void ShockDepanAktif::PasangKaki(Transform* kaki, Transform* tengah, Transform* atasP, bool cermin, Molor* molor,
                                 Vector3 a, Vector3 b, Vector3 lubang, Vector3 c) {
    if (!kaki) return;
    const Vector3 wa = Dunia(cermin, a), wb = Dunia(cermin, b), wc = Dunia(cermin, c);
    const Quaternion r = RotDunia(cermin, Quaternion::identity());
    const bool belah = tengah && atasP;
    // Stretching needs a leg split in three pieces, with readable meshes and a socket more than
    // 0.02 above the axle bore.
    const bool molorOn = molor && belah && molor->sockY - lubang.y > 0.02f && !molor->bagian.empty();
    if (belah) tulisSkala(*kaki, Vector3{_ukuran, _ukuran, _ukuran});
    const bool adaLubang = lubang.sqrMagnitude() > 1e-10f;
    // Leg origin and direction depend on each other: the origin is the axle point less the turned
    // bore offset, and the direction runs from that origin to the top. Four rounds let them
    // settle; with neither offset nor stretch one round is exact.
    const int putaran = (molorOn || adaLubang) ? 4 : 1;
    Vector3 p = wb;
    for (int i = 0; i < putaran; ++i) {
        const Vector3 arah = wa - p;
        const float t = arah.magnitude();
        // With both ends in one place there is no direction, and dividing by t would spoil the
        // pose, so the leg stays where it is.
        if (t < 1e-4f) return;
        const Vector3 n = arah / t;
        Vector3 maju = tanpaSumbu(r * Vector3::forward(), n);
        // When the leg lies almost along the mount's forward axis, nothing usable is left of it,
        // and the up axis serves as the facing hint.
        if (maju.sqrMagnitude() < 1e-6f) maju = tanpaSumbu(r * Vector3::up(), n);
        kaki->setPositionAndRotation(p, Quaternion::lookRotation(maju, n));
        if (molorOn || adaLubang) p = wb - kaki->transformVector(lubang);
    }
    if (molorOn) {
        // Height from axle to brace point along the leg, in the leg's own units. Taking the
        // difference of two points lets the leg's position drop out.
        const float cc = kaki->inverseTransformPoint(wc).y - kaki->inverseTransformPoint(wb).y;
        const float rentang = std::max(yMolorAtas - yMolorBawah, 1e-4f);
        // The brace point sits at lubang.y + cc in the leg, so the stretch is what the socket
        // lacks to reach it: 0.03 + 0.35 - 0.30 gives 0.08. With a zone of 0.2 and the default
        // scales 0.4 and 3, the limits are -0.12 and 0.4.
        const float mau = std::clamp(lubang.y + cc - molor->sockY, rentang * (skalaBawahMin - 1), rentang * (skalaBawahMax - 1));
        // Differences up to 0.002 are ignored, which spares the vertex rewrite for tiny suspension
        // moves.
        if (std::fabs(mau - molor->dMesh) > 0.002f) {
            if (_molorBoleh) {
                molor->d = mau;
                TulisMolor(*molor);
                _molorDitulis = true;
            } else {
                _molorTertunda = true;
            }
        }
        if (Transform* s = molor->sock.get()) {
            Vector3 lp = s->localPosition();
            // The socket follows dMesh, the stretch already written, not the wanted one, so it
            // stays on the visible leg while a write is waiting.
            lp.y = molor->dMesh + molor->sockY;
            tulisPosisi(*s, lp);
        }
    }
    float t = (wa - wb).magnitude();
    // The last round moved p after setting the pose, so the pose is set once more, and the length
    // is now measured from the leg's origin.
    if (molorOn || adaLubang) {
        const Vector3 arah = wa - p;
        const float tt = arah.magnitude();
        if (tt < 1e-4f) return;
        const Vector3 n = arah / tt;
        Vector3 maju = tanpaSumbu(r * Vector3::forward(), n);
        if (maju.sqrMagnitude() < 1e-6f) maju = tanpaSumbu(r * Vector3::up(), n);
        kaki->setPositionAndRotation(p, Quaternion::lookRotation(maju, n));
        t = tt;
    }
    float s = 1;
    if (const Transform* ind = kaki->parent()) {
        s = std::fabs(ind->lossyScale().y);
        if (s < 1e-6f) s = 1;
    }
    if (!cermin) _panjangKiri = t;
    if (!belah) {
        Vector3 sk = kaki->localScale();
        // A leg in one piece is simply scaled: a length of 0.66 over a model length of 0.6 gives
        // 1.1. Outside the limits the leg no longer reaches the top point.
        sk.y = std::clamp(t / (s * panjangModel), skalaMin, skalaMax);
        tulisSkala(*kaki, sk);
        return;
    }
    // Length beyond the model, in model units. A length of 0.656 at leg scale 0.8 is 0.82, so
    // lebih is 0.22 for a model of 0.6.
    const float lebih = t / (s * _ukuran) - panjangModel;
    const float potong = std::max(yPotongAtas - yPotongBawah, 1e-4f);
    const float dMesh = molor ? molor->dMesh : 0.0f;
    Vector3 pt = tengah->localPosition();
    pt.y = dMesh + yPotongBawah;
    tulisPosisi(*tengah, pt);
    Vector3 st = tengah->localScale();
    // The middle piece starts above the stretched lower part and ends where the top piece begins.
    // With lebih 0.22, a cut zone of 0.1 and a stretch of 0.05 the scale is 0.27 / 0.1 = 2.7. The
    // floor of 0.01 keeps it from turning inside out on a very short fork.
    st.y = std::max((lebih + potong - dMesh) / potong, 0.01f);
    tulisSkala(*tengah, st);
    Vector3 pa = atasP->localPosition();
    pa.y = lebih + yPotongAtas;
    tulisPosisi(*atasP, pa);
}

void ShockDepanAktif::TulisMolor(Molor& m) {
    const float rentang = std::max(yMolorAtas - yMolorBawah, 1e-4f);
    for (auto& b : m.bagian) {
        bool gerak = false;
        for (size_t i = 0; i < b.dasar.size(); ++i) {
            const float y = b.yKaki[i];
            // Below the zone nothing moves, above it the full stretch applies, and between them it
            // grows evenly. For a zone from 0.1 to 0.3 and a stretch of 0.08, a vertex at 0.2
            // moves 0.04. Working from the rest vertices keeps repeated writes from adding up.
            const float w = y <= yMolorBawah ? 0.0f : y >= yMolorAtas ? m.d : (y - yMolorBawah) * m.d / rentang;
            b.kerja[i] = b.dasar[i] + b.arahY * w;
            gerak = gerak || w != 0;
        }
        // A mesh lying wholly below the zone keeps its shared original. One that already has a
        // copy must still be written, so that it can return to its rest shape.
        if (!gerak && !b.salinan) continue;
        MeshFilter* f = b.mf.get();
        if (!b.salinan) {
            if (!f || !b.asli) continue;
            // The source mesh may be shared with other objects, so the first stretch works on a
            // copy of its own.
            b.salinan = std::make_shared<Mesh>(*b.asli);
            b.salinan->setName(b.asli->name() + " (molor)");
            b.salinan->markDynamic();
            f->sharedMesh = b.salinan;
        }
        b.salinan->copyVertices(b.kerja);
        b.salinan->recalculateBounds();
    }
    m.dMesh = m.d;
}

// ---------------------------------------------------------------- inner tubes

bool ShockDepanAktif::UkurAs() {
    Transform* grup = bagianAtas.get();
    if (!grup) return false;
    float yMin = 1e30f, yMax = -1e30f, sx = 0, sz = 0;
    int jum = 0;
    for (size_t i = 0; i < _asMf.size(); ++i) {
        MeshFilter* f = _asMf[i].get();
        if (!f || !f->sharedMesh) continue;
        const FitmentPart* fp = i < _asFp.size() ? _asFp[i].get() : nullptr;
        // Into the group's own space: a mesh on the group itself is already there.
        Matrix4x4 m = Matrix4x4::identity();
        if (&f->transform() != grup) {
            // A part with fitment data is measured at its stored default pose, so a shift now on
            // its transform does not change the result.
            m = fp ? Matrix4x4::trs(fp->defaultPos, Quaternion::euler(fp->defaultRot), fp->defaultScale)
                   : lokal(f->transform());
            for (const Transform* p = f->transform().parent(); p && p != grup; p = p->parent()) m = lokal(*p) * m;
        }
        const Bounds& bd = f->sharedMesh->bounds();
        const Vector3 mn = bd.min(), mx = bd.max();
        for (int k = 0; k < 8; ++k) {
            const Vector3 v = m.multiplyPoint3x4({(k & 1) ? mx.x : mn.x, (k & 2) ? mx.y : mn.y, (k & 4) ? mx.z : mn.z});
            yMin = std::min(yMin, v.y);
            yMax = std::max(yMax, v.y);
            sx += v.x;
            sz += v.z;
            ++jum;
        }
    }
    if (jum == 0) return false;
    _asYMin = yMin;
    _asYMax = yMax;
    _asCx = sx / static_cast<float>(jum);
    _asCz = sz / static_cast<float>(jum);
    return true;
}

bool ShockDepanAktif::AsIkutTabung(const Vector3& a, const Vector3& b, const Quaternion& qa, const Quaternion& qb) {
    Transform* grup = bagianAtas.get();
    // Puts the original scale back before giving up, because the rigid follow that comes next does
    // not touch scale.
    auto gagal = [&] {
        if (grup && _skalaAtasDiubah) {
            grup->setLocalScale(_skalaAtasAsli);
            _skalaAtasDiubah = false;
        }
        return false;
    };
    if (!asIkutTabung || !grup || _asMf.empty()) return gagal();
    const float kini = Time::unscaledTime();
    if (kini >= _asUkurLagi) {
        _asUkurOk = UkurAs();
        _asUkurLagi = kini + 0.5f;
    }
    const Vector3 sc = _skalaAtasAsli;
    const float rentang = _asYMax - _asYMin;
    if (sc.y < 1e-6f || rentang < 0.001f || !_asUkurOk) return gagal();
    const Quaternion qa2 = qa * Quaternion::inverse(rotAtasAwal);
    const Quaternion qb2 = qb * Quaternion::inverse(rotBawahAwal);
    // Finds which end of the tubes lies nearer the upper point. With ends at -0.3 and 0.1 and the
    // point at 0.08, the end at 0.1 is held at the top and the other reaches down.
    const bool dekatMaks = std::fabs(_asYMax - titikAtasAwal.y) <= std::fabs(_asYMin - titikAtasAwal.y);
    const float dekat = dekatMaks ? _asYMax : _asYMin;
    const float jauh = dekatMaks ? _asYMin : _asYMax;
    const Vector3 atasAnchor = a - qa2 * titikAtasAwal + qa2 * Vector3{sc.x * _asCx, sc.y * dekat, sc.z * _asCz};
    Vector3 skBawah = bagianBawah ? bagianBawah->localScale() : Vector3::one();
    // The far end is placed through the lower group's pose and scale, as if fixed to it. This
    // relies on both groups sharing one model space at rest.
    const Vector3 bawahAnchor =
        b - qb2 * titikBawahAwal + qb2 * Vector3{skBawah.x * _asCx, skBawah.y * jauh, skBawah.z * _asCz};
    const Vector3 arah = atasAnchor - bawahAnchor;
    const float jarak = arah.magnitude();
    if (jarak < 1e-4f) return gagal();
    // The turn is laid on top of the marker's rotation, bringing the tubes onto the line between
    // the ends while keeping their facing as near as possible.
    const Quaternion putar = Quaternion::fromToRotation(qa2 * (dekatMaks ? Vector3::up() : Vector3::down()), arah / jarak);
    const Quaternion rot = putar * qa2;
    // An end distance of 0.5 over tubes 0.4 long gives a scale of 1.25. Position is worked out
    // after the limits, so the upper end stays in place and any shortfall shows at the lower end.
    const float yBaru = sc.y * std::clamp(jarak / (rentang * sc.y), skalaAsMin, skalaAsMax);
    const Vector3 pos = atasAnchor - rot * Vector3{sc.x * _asCx, yBaru * dekat, sc.z * _asCz};
    grup->setPositionAndRotation(Dunia(false, pos), RotDunia(false, rot));
    tulisSkala(*grup, Vector3{sc.x, yBaru, sc.z});
    _skalaAtasDiubah = true;
    return true;
}

}  // namespace zup::game
