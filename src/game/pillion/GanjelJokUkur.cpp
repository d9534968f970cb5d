// GanjelJok: measuring the carried item (box, outline, base scale, axes and
// face) and its standing and lying turns, all in the cargo frame.
#include <algorithm>
#include <cmath>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Bits 0, 1 and 2 of i choose the plus side on x, y and z, so 0 to 7 visits each corner once. For
// example i = 5 (binary 101) gives +x, -y, +z.
Vector3 sudut(const GanjelJok::Kotak& k, int i) {
    return {k.pusat.x + ((i & 1) ? k.ext.x : -k.ext.x), k.pusat.y + ((i & 2) ? k.ext.y : -k.ext.y),
            k.pusat.z + ((i & 4) ? k.ext.z : -k.ext.z)};
}

// Grows k just enough to hold p. The first point replaces whatever k held with a zero-size box at
// p, because growing from a default box would wrongly pull the origin in. Later points work on min
// and max: centre 0 with half size 1 and a point at 3 spans -1 to 3, so the centre becomes 1 and
// the half size 2.
void tumbuh(GanjelJok::Kotak& k, bool& ada, const Vector3& p) {
    if (!ada) {
        k = {p, Vector3::zero()};
        ada = true;
        return;
    }
    Vector3 lo = k.pusat - k.ext, hi = k.pusat + k.ext;
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], p[a]);
        hi[a] = std::max(hi[a], p[a]);
    }
    k.pusat = (lo + hi) * 0.5f;
    k.ext = (hi - lo) * 0.5f;
}

GanjelJok::Kotak dariBounds(const Bounds& b) { return {b.center, b.extents}; }

// Mesh filters under obj that draw: a mesh, switched on up to obj, an enabled renderer beside them.
std::vector<MeshFilter*> meshTampil(GameObject* obj) {
    std::vector<MeshFilter*> out;
    for (MeshFilter* mf : obj->getComponentsInChildren<MeshFilter>(true)) {
        if (!mf->sharedMesh || !GanjelJok::Tampil(&mf->gameObject(), obj)) continue;
        const MeshRenderer* r = mf->gameObject().getComponent<MeshRenderer>();
        if (r && r->enabled) out.push_back(mf);
    }
    return out;
}

// With several slots of one type the last in the list wins, as the loop has no break. Null means
// no manager or no such slot. The result points into the manager's own list, so don't hold it
// across a change to that list.
ModSlot* slotTerakhir(MotorModManager* mm, MotorPartType t) {
    ModSlot* hasil = nullptr;
    if (mm)
        for (ModSlot& s : mm->modSlots)
            if (s.partType == t) hasil = &s;
    return hasil;
}

// Floor for divisors: zero and negative values alike come back as 0.0001. Take fabs first where
// the size of a mirrored scale matters.
float maks0(float v) { return std::max(v, 0.0001f); }

std::string teks(float v) { return NumberFormat::format(v, "0.###"); }
std::string teks(const Vector3& v) { return "(" + teks(v.x) + ", " + teks(v.y) + ", " + teks(v.z) + ")"; }

}  // namespace

// Walks up from obj and tests each object's own switch before comparing it with akar, so akar
// itself must be on too. Parents above akar are not asked, which lets an item be measured while
// something higher up is off. A null obj counts as shown, and if akar is never met the walk ends
// at the root.
bool GanjelJok::Tampil(const GameObject* obj, const GameObject* akar) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == akar) return true;
    }
    return true;
}

// Carries all eight corners through M rather than just centre and size, since a rotated box needs
// a larger upright box around it. A cube of half size 1 turned 45 degrees about y ends up with
// half size 1.414 on x and z.
void GanjelJok::TambahKotak(Kotak& kotak, bool& ada, const Kotak& lokal, const Matrix4x4& M) {
    for (int i = 0; i < 8; ++i) tumbuh(kotak, ada, M.multiplyPoint(sudut(lokal, i)));
}

// M must take world space to the frame the caller wants the box in; each mesh's own local-to-world
// is applied first. The box is cleared at the start, so on false it is empty and not a leftover.
bool GanjelJok::KotakMesh(GameObject* obj, const Matrix4x4& M, Kotak& kotak, bool tepi) {
    (void)tepi;  // no outline data for item meshes yet: their bounds stand for them
    bool ada = false;
    kotak = {};
    if (!obj) return false;
    for (MeshFilter* mf : meshTampil(obj))
        TambahKotak(kotak, ada, dariBounds(mf->sharedMesh->bounds()), M * mf->transform().localToWorldMatrix());
    // Skinned meshes have no mesh filter, so meshTampil can't find them and they need their own
    // pass with the same visibility tests.
    for (SkinnedMeshRenderer* s : obj->getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (!s->mesh || !s->enabled || !Tampil(&s->gameObject(), obj)) continue;
        TambahKotak(kotak, ada, dariBounds(s->mesh->bounds()), M * s->transform().localToWorldMatrix());
    }
    return ada;
}

// Gives eight box corners per visible mesh in obj's own space, before cargo scaling. Keeping them
// per mesh follows the shape closer than one joint box. Flat-zero bounds are skipped, and an item
// drawn by skinned meshes alone gives nullopt.
std::optional<std::vector<Vector3>> GanjelJok::TitikTepiLokal(GameObject* obj) {
    if (!obj) return std::nullopt;
    const Matrix4x4 W = obj->transform().worldToLocalMatrix();
    std::vector<Vector3> titik;
    for (MeshFilter* mf : meshTampil(obj)) {
        const Bounds& b = mf->sharedMesh->bounds();
        if (b.extents.sqrMagnitude() <= 0) continue;
        const Matrix4x4 A = W * mf->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) titik.push_back(A.multiplyPoint(sudut(dariBounds(b), i)));
    }
    if (titik.empty()) return std::nullopt;
    return titik;
}

// Must follow every change of _skala3; otherwise _pusatS and _extS still describe the old size.
void GanjelJok::hitungSkalaTurunan() {
    _pusatS = Vector3::scale(_pusat, _skala3);
    _extS = Vector3::scale(_ext, _skala3);
}

// Measures in the item's own space, picks a base scale by slot type, sorts the axes by scaled
// length, then caps a wheel's thickness. The order matters, as each step reads the one before. If
// the slot has no object or nothing on it draws, _aktif is cleared and the older measurements stay
// untouched.
void GanjelJok::UkurBarang() {
    GameObject* O = _aktif ? objekSlot(*_aktif) : nullptr;
    if (!O) {
        _aktif.reset();
        _objDiukur.reset();
        return;
    }
    // The box is reused while the same object is carried and has an outline. Without an outline it
    // is measured again on each call.
    if (O != _objDiukur.get() || !_tepiLokal) {
        Kotak k;
        if (!KotakMesh(O, O->transform().worldToLocalMatrix(), k, true)) {
            _aktif.reset();
            _objDiukur.reset();
            return;
        }
        _pusat = k.pusat;
        _ext = k.ext;
        _tepiLokal = TitikTepiLokal(O);
        _objDiukur = O;
    }
    const MotorPartType tipe = *_aktif;
    // World scale of the frame the item sits in. Dividing a mount's world scale by it gives the
    // scale to use inside that frame: mount 0.5 in a frame of 2 gives 0.25.
    const Vector3 s = _acuan ? _acuan->lossyScale() : transform().lossyScale();
    MotorModManager* mm = _mm.get();
    Vector3 dasar = _skala3Dasar;
    bool dariVelg = false;
    bool pakaiDiameter = false;
    if (tipe == T::BoncengVelg) {
        ModSlot* velg = slotTerakhir(mm, T::VelgBelakang);
        ModSlot* ban = slotTerakhir(mm, T::BanBelakang);
        if (velg && velg->mountPoint) {
            const float f = std::fabs(velg->mountPoint->lossyScale().x / maks0(s.x));
            GameDatabaseManager* db = GameDatabaseManager::Instance.get();
            const ModPartData* pb = ban && !ban->defaultPartID.empty() && db
                                        ? db->GetPartByID(ban->defaultPartID, T::BanBelakang) : nullptr;
            // The default tyre's scale is preferred, then that of the rim now mounted. With
            // neither, v stays at the previous base scale.
            Vector3 v = dasar;
            if (pb && pb->partType == T::BanBelakang) {
                v = pb->targetDependentScale * f;
            } else if (GameObject* vo = velg->currentObject.get()) {
                v = vo->transform().localScale() * f;
            }
            // A zero or negative component would flatten or mirror the wheel, so such a scale is
            // refused and the diameter route below takes over.
            if (v.x > 0.0001f && v.y > 0.0001f && v.z > 0.0001f) {
                dasar = v;
                dariVelg = true;
            }
        }
    }
    if (!dariVelg) {
        if (tipe == T::BoncengBarang) {
            // Cancels the frame's scale so the item keeps its modelled size: in a frame of 2 it
            // gets 0.5.
            dasar = Vector3::one() / maks0(std::fabs(s.x));
        } else if (tipe == T::BoncengVelg) {
            // The reference diameter is measured once and kept while it is above zero. The item's
            // longest side is then scaled to match it: diameter 0.6 with a largest half size of
            // 0.15 gives 0.6 / 0.3 = 2.
            if (_diameterAcuan <= 0) _diameterAcuan = UkurVelgBawaan();
            const float e = std::max({_ext.x, _ext.y, _ext.z});
            dasar = Vector3::one() * (_diameterAcuan / std::max(2 * e, 0.00001f));
            pakaiDiameter = true;
        } else {
            // Other items take the scale they would have in their original slot. Here the first
            // matching slot with a mount point wins, unlike slotTerakhir; with none, the frame's
            // scale is simply cancelled.
            const MotorPartType asal = BarangBonceng::SlotAsal(tipe);
            float f = 1 / maks0(s.x);
            if (mm)
                for (ModSlot& m : mm->modSlots)
                    if (m.partType == asal && m.mountPoint) {
                        f = m.mountPoint->lossyScale().x / maks0(s.x);
                        break;
                    }
            dasar = Vector3::one() * std::fabs(f);
        }
    }
    _skala3 = dasar;
    hitungSkalaTurunan();
    _iMin = 0;
    _iMax = 0;
    // Half sizes (0.3, 0.1, 0.2) give shortest 1, longest 0 and middle 3 - 1 - 0 = 2.
    for (int i = 1; i < 3; ++i) {
        if (_extS[i] < _extS[_iMin]) _iMin = i;
        if (_extS[i] > _extS[_iMax]) _iMax = i;
    }
    // Reached when all three sides are equal. The indices must differ, or the middle one would be
    // wrong and the turns would get the same axis twice.
    if (_iMin == _iMax) _iMax = (_iMin + 1) % 3;
    _iMid = 3 - _iMin - _iMax;
    // Thins the shortest axis alone, leaving the wheel's diameter as it was. With tebalMaks 0.12
    // in a frame of 2 the limit is 0.06, so a thickness of 0.12 is halved.
    if (tipe == T::BoncengVelg && tebalMaks > 0) {
        const float batas = tebalMaks / maks0(s.x);
        if (2 * _extS[_iMin] > batas) {
            _skala3[_iMin] *= batas / (2 * _extS[_iMin]);
            hitungSkalaTurunan();
        }
    }
    // Saved after the cap, so that PakaiSkala starts from the capped size.
    _skala3Dasar = _skala3;
    HitungArahLogo();
    if (log)
        Log::info("[GanjelJok] " + gameObject().name() + " " + O->name() + ": skala " + teks(_skala3) +
                  (pakaiDiameter ? ", diameter acuan " + teks(_diameterAcuan) : std::string{}) + ", ukuran " +
                  teks(_extS * 2));
}

float GanjelJok::UkurVelgBawaan() {
    MotorModManager* mm = _mm.get();
    ModSlot* velg = slotTerakhir(mm, T::VelgBelakang);
    ModSlot* ban = slotTerakhir(mm, T::BanBelakang);
    const Vector3 s = _acuan ? _acuan->lossyScale() : transform().lossyScale();
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    float d = 0;
    Kotak k;
    // The mounted rim is measured directly if it is the default or no default is named. Otherwise
    // the default's prefab is measured in its own space, then scaled by the default tyre and the
    // mount.
    if (velg && velg->currentObject && (velg->defaultPartID.empty() || velg->defaultPartID == velg->currentPartID)) {
        const Matrix4x4 M = _acuan ? _acuan->worldToLocalMatrix() : transform().worldToLocalMatrix();
        if (KotakMesh(velg->currentObject.get(), M, k, true)) d = 2 * std::max({k.ext.x, k.ext.y, k.ext.z});
    } else if (velg && !velg->defaultPartID.empty() && db && velg->mountPoint) {
        const ModPartData* pv = db->GetPartByID(velg->defaultPartID, T::VelgBelakang);
        GameObject* tpl = pv ? pv->AmbilPrefab() : nullptr;
        if (tpl && KotakMesh(tpl, tpl->transform().worldToLocalMatrix(), k, true)) {
            const ModPartData* pb = ban && !ban->defaultPartID.empty() ? db->GetPartByID(ban->defaultPartID, T::BanBelakang) : nullptr;
            const Vector3 t = pb ? pb->targetDependentScale : Vector3::one();
            d = std::max({t.x * 2 * k.ext.x, t.y * 2 * k.ext.y, t.z * 2 * k.ext.z}) *
                std::fabs(velg->mountPoint->lossyScale().x / maks0(s.x));
        }
    }
    const float sy = maks0(s.y);
    // Accepts diameters above 0.05 and up to 2 world units, converted to this frame: with sy = 2
    // that is 0.025 to 1. The negated test also catches NaN, and the 0 left when nothing was
    // measured.
    if (!(d > 0.05f / sy) || d > 2 / sy) d = ukuranCadangan / sy;
    return d;
}

// Finds which way the item's face points, at right angles to its longest axis. It needs _iMax, so
// it runs after the axes are sorted.
void GanjelJok::HitungArahLogo() {
    _pakaiArahLogo = false;
    _arahLogo = {};
    Vector3 v{};
    bool ada = false;
    if (_aktif == T::BoncengSilincer) {
        MotorModManager* mm = _mm.get();
        Transform* acuan = _acuan.get();
        if (mm && acuan)
            for (ModSlot& m : mm->modSlots) {
                if (m.partType != T::Silencer || !m.mountPoint) continue;
                // The side of the bike the silencer mount is on decides which way is outward; the
                // inverse rotation then expresses that direction in the mount's own space.
                const float sisi = acuan->inverseTransformPoint(m.mountPoint->position()).x >= 0 ? 1.0f : -1.0f;
                v = Quaternion::inverse(m.mountPoint->rotation()) * (acuan->right() * sisi);
                ada = true;
                break;
            }
    } else if (_aktif == T::BoncengBarang) {
        v = {1, 0, 0};
        ada = true;
    }
    if (!ada) return;
    const Vector3 a = _sumbu[_iMax];
    // Removes the part along the longest axis, which relies on that axis having length 1. If under
    // a tenth of a unit is left, the face points nearly along the item and no direction is used.
    v = v - a * Vector3::dot(v, a);
    if (v.sqrMagnitude() < 0.01f) return;
    _arahLogo = v.normalized();
    _pakaiArahLogo = true;
}

// Multiplies the base, not the current scale, so calling it twice with 0.5 still gives half size
// and not a quarter.
void GanjelJok::PakaiSkala(float k) {
    _skala3 = _skala3Dasar * k;
    hitungSkalaTurunan();
}

// lookRotation sends z and y onto the given axes, so its inverse brings the item's axes to z and
// y. The longest axis ends up upright; a known face turns to +x, otherwise the thinnest axis goes
// to z.
Quaternion GanjelJok::RotBerdiri() const {
    const Vector3 a = _sumbu[_iMax];
    if (_pakaiArahLogo) {
        const Vector3 w = Vector3::cross(_arahLogo, a);
        if (w.magnitude() <= 0.00001f) return Quaternion::identity();
        return Quaternion::inverse(Quaternion::lookRotation(w.normalized(), a));
    }
    return Quaternion::inverse(Quaternion::lookRotation(_sumbu[_iMin], a));
}

// Same method with the longest axis along z. The swapped cross product keeps a known face on +x;
// without one the thinnest axis points up, so the item lies flat.
Quaternion GanjelJok::RotTidur() const {
    const Vector3 a = _sumbu[_iMax];
    if (_pakaiArahLogo) {
        const Vector3 w = Vector3::cross(a, _arahLogo);
        if (w.magnitude() <= 0.00001f) return Quaternion::identity();
        return Quaternion::inverse(Quaternion::lookRotation(a, w.normalized()));
    }
    return Quaternion::inverse(Quaternion::lookRotation(a, _sumbu[_iMin]));
}

// Lowest y after the turn, measured from the item's origin and not its centre. Outline points are
// stored unscaled and get _skala3 here, while the fallback box is already scaled and must not be
// scaled again.
float GanjelJok::BawahSetelahPutar(const Quaternion& R) const {
    float bawah = INFINITY;
    if (_tepiLokal && !_tepiLokal->empty()) {
        for (const Vector3& p : *_tepiLokal) bawah = std::min(bawah, (R * Vector3::scale(_skala3, p)).y);
        return bawah;
    }
    for (int i = 0; i < 8; ++i) bawah = std::min(bawah, (R * sudut(Kotak{_pusatS, _extS}, i)).y);
    return bawah;
}

}  // namespace zup::game
