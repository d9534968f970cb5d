// GanjelJok: the seat map and the wedge solve. The closed seat is measured
// once (surface points, the bottom of its rear end, a height map of its
// underside); a wedged item then gets its base on the bike body, its lean and
// the opening at which the seat, swept down, comes to rest on it. Positions
// are in the cargo frame (_acuan) unless they say seat-local.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/GanjelJok.h"
#include "game/pillion/TitikJokData.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

// One scratch list serves all cargo components. It is filled and emptied within a single
// SiapkanColliderBody call, so no collider pointer outlives that call.
std::vector<MeshCollider*> GanjelJok::_bufMC = [] {
    std::vector<MeshCollider*> v;
    v.reserve(64);
    return v;
}();
// Shared by all components and overwritten by each PermukaanBody call, so a hit must be read
// before the next probe. Hits beyond 24 are not seen.
std::array<RaycastHit, 24> GanjelJok::_hitBody{};

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Four zeros are no rotation at all, so they stand for a closed pose that was not recorded.
bool rotKosong(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

float sudutAntara(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Quaternion::dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
}

Vector3 normalAtauNol(const Vector3& v) { return v.magnitude() <= 0.00001f ? Vector3::zero() : v.normalized(); }

// Divides per axis. A divisor nearer to zero than 0.00001 is replaced by that size with its sign
// kept, so a flattened axis gives a large number instead of infinity.
Vector3 bagi(const Vector3& a, const Vector3& b) {
    auto aman = [](float x) { return std::fabs(x) < 0.00001f ? (x < 0 ? -0.00001f : 0.00001f) : x; };
    return {a.x / aman(b.x), a.y / aman(b.y), a.z / aman(b.z)};
}

std::string teks(float v) { return NumberFormat::format(v, "0.###"); }
std::string teks(const Vector3& v) { return "(" + teks(v.x) + ", " + teks(v.y) + ", " + teks(v.z) + ")"; }

// The three low bits of i choose the sign on each axis: i = 5 gives +x, -y, +z. All eight corners
// go through A because a rotated box can have its extremes at different corners.
void sudutBounds(const Bounds& b, const Matrix4x4& A, std::vector<Vector3>& out) {
    for (int i = 0; i < 8; ++i)
        out.push_back(A.multiplyPoint({b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                                       b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                                       b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)}));
}

// Switched-off mesh colliders under t (inactive objects too) riding on body, into out; walked
// by hand so that a solve allocates nothing once out has grown.
void kumpulkanMC(const Transform& t, const Rigidbody* body, std::vector<MeshCollider*>& out) {
    const GameObject& go = t.gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        auto* mc = dynamic_cast<MeshCollider*>(go.componentAt(i));
        if (!mc || mc->enabled() || !mc->sharedMesh() || !go.activeInHierarchy()) continue;
        if (go.getComponentInParent<Rigidbody>(true) == body) out.push_back(mc);
    }
    for (size_t i = 0; i < t.childCount(); ++i) kumpulkanMC(*t.getChild(i), body, out);
}

}  // namespace

// The lambdas capture nothing and work on the component they are given, so one call serves every
// cargo component, and calling again merely replaces them.
void GanjelJok::PasangSolusiJok() {
    KaitGanjel& k = kaitGanjel();
    k.jokSiap = [](GanjelJok& g) { return g.UkurJok(); };
    k.hitungGanjel = [](GanjelJok& g, const Vector3& P) { return g.HitungGanjel(P); };
    k.jokBasi = [](GanjelJok& g) { g.LupakanJok(); };
}

// The empty map makes PosisiDiJok answer 0 and the cleared flag makes the next UkurJok measure
// again. The old grid sizes may stay, since nothing is looked up while the map is empty.
void GanjelJok::LupakanJok() {
    _jokSiap = false;
    _titikJokSemua.clear();
    _petaMin.clear();
    _petaMaks.clear();
}

// ---------------------------------------------------------------- measuring

bool GanjelJok::DiBawahMountBonceng(const GameObject* obj, const GameObject* jok) {
    // Climbs from the object towards the root and stops at the seat, so only a mount between the
    // two counts. Without this, cargo hanging on the seat would be measured as part of it. The
    // names are compared as prefixes, so Mount_Bonceng_2 matches too.
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        if (jok && &t->gameObject() == jok) return false;
        const std::string& n = t->gameObject().name();
        if (n.rfind("Mount_Bonceng", 0) == 0 || n.rfind("Mount_Barang", 0) == 0) return true;
    }
    return false;
}

// A failed attempt leaves _jokSiap false, so a later call tries again; only a success is kept.
bool GanjelJok::UkurJok() {
    if (_jokSiap) return true;
    BikeInteraction* b = hub();
    GameObject* J = b ? b->jokObject.get() : nullptr;
    Transform* acuan = _acuan ? _acuan.get() : &transform();
    if (!J) return false;
    Transform& jt = J->transform();
    // The seat must be within 1 degree of its closed pose. The rear and up directions below are
    // taken from its present rotation, and an open seat would tilt them and the whole map.
    if (!rotKosong(b->jokStartRot) && sudutAntara(jt.localRotation(), b->jokStartRot) > 1) return false;
    const Vector3 belakang = normalAtauNol(jt.inverseTransformDirection(-acuan->forward()));
    const Vector3 atas = normalAtauNol(jt.inverseTransformDirection(acuan->up()));
    std::vector<Vector3> titik;
    const Matrix4x4 W = jt.worldToLocalMatrix();
    for (MeshFilter* mf : J->getComponentsInChildren<MeshFilter>(true)) {
        if (!mf->sharedMesh || DiBawahMountBonceng(&mf->gameObject(), J) || !mf->gameObject().activeInHierarchy()) continue;
        const MeshRenderer* r = mf->gameObject().getComponent<MeshRenderer>();
        if (!r || !r->enabled) continue;
        // Brings mesh points into seat-local space, where they stay valid however far the seat is
        // later opened.
        const Matrix4x4 A = W * mf->transform().localToWorldMatrix();
        if (TitikJokData::Titik p = TitikJokData::Ambil(mf->sharedMesh.get())) {
            for (const Vector3& v : *p) titik.push_back(A.multiplyPoint(v));
        } else {
            // A mesh without stored points still counts, though only coarsely, by the corners of
            // its bounds.
            sudutBounds(mf->sharedMesh->bounds(), A, titik);
        }
    }
    if (titik.empty()) return false;
    // The points must be in the member before BangunPetaJok runs, since it reads them from there.
    _titikJokSemua = std::move(titik);
    BangunPetaJok(J, belakang, atas);
    float r = -INFINITY;
    for (const Vector3& p : _titikJokSemua) r = std::max(r, Vector3::dot(p, belakang));
    // Limits the search to the last 0.1 m of the seat, in seat units: at scale 0.5 that is 0.2.
    // The rearmost point itself lies in the band, so a lowest point is found.
    const float batas = r - 0.1f / std::max(jt.lossyScale().x, 0.00001f);
    float rendah = INFINITY;
    for (const Vector3& p : _titikJokSemua) {
        if (Vector3::dot(p, belakang) < batas) continue;
        const float a = Vector3::dot(p, atas);
        if (a < rendah) {
            rendah = a;
            _bawahUjungJok = p;
        }
    }
    _jokSiap = true;
    if (log)
        Log::info("[GanjelJok] " + idMotor() + ": jok diukur, " + std::to_string(_titikJokSemua.size()) +
                  " titik, bawah ujung " + teks(acuan->inverseTransformPoint(jt.transformPoint(_bawahUjungJok))) +
                  ", peta " + std::to_string(_petaNu) + "x" + std::to_string(_petaNs));
    return true;
}

void GanjelJok::BangunPetaJok(GameObject* jok, const Vector3& belakang, const Vector3& atas) {
    _petaMin.clear();
    _petaMaks.clear();
    _petaNu = _petaNs = 0;
    if (_titikJokSemua.empty() || !jok) return;
    _petaA = atas;
    _petaU = -belakang;
    _petaS = normalAtauNol(Vector3::cross(belakang, atas));
    _petaSel = 0.025f / std::max(jok->transform().lossyScale().x, 0.00001f);
    float u0 = INFINITY, s0 = INFINITY, u1 = -INFINITY, s1 = -INFINITY;
    for (const Vector3& p : _titikJokSemua) {
        const float u = Vector3::dot(p, _petaU), s = Vector3::dot(p, _petaS);
        u0 = std::min(u0, u), u1 = std::max(u1, u), s0 = std::min(s0, s), s1 = std::max(s1, s);
    }
    _petaU0 = u0;
    _petaS0 = s0;
    // The extra cell holds a point exactly on the far edge: a span of 28 cells puts it at index
    // 28, which needs 29 cells. On a seat larger than the caps, the clamp below gathers the excess
    // points in the last cells.
    _petaNu = std::clamp(int(std::ceil((u1 - u0) / _petaSel)) + 1, 1, 400);
    _petaNs = std::clamp(int(std::ceil((s1 - s0) / _petaSel)) + 1, 1, 200);
    const size_t n = size_t(_petaNu) * size_t(_petaNs);
    std::vector<float> mn(n, kNaN), mx(n, kNaN);
    for (const Vector3& p : _titikJokSemua) {
        const int iu = std::clamp(int(std::floor((Vector3::dot(p, _petaU) - u0) / _petaSel)), 0, _petaNu - 1);
        const int is = std::clamp(int(std::floor((Vector3::dot(p, _petaS) - s0) / _petaSel)), 0, _petaNs - 1);
        const size_t i = size_t(is) + size_t(iu) * size_t(_petaNs);
        const float a = Vector3::dot(p, _petaA);
        mn[i] = std::isnan(mn[i]) ? a : std::min(mn[i], a);
        mx[i] = std::isnan(mx[i]) ? a : std::max(mx[i], a);
    }
    // Filling writes to copies while CariIsi reads the original, so a filled cell cannot seed the
    // next and the map does not creep outwards.
    std::vector<float> mnIsi = mn, mxIsi = mx;
    for (int iu = 0; iu < _petaNu; ++iu)
        for (int is = 0; is < _petaNs; ++is) {
            const size_t i = size_t(is) + size_t(iu) * size_t(_petaNs);
            if (!std::isnan(mn[i])) continue;
            float lo = INFINITY, hi = -INFINITY;
            bool isi = false;
            for (const auto [du, ds] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int a = CariIsi(mn, iu, is, -du, -ds), c = CariIsi(mn, iu, is, du, ds);
                // A gap is closed only with measured cells on both sides, which leaves the space
                // outside the outline empty. Along one line a gap of three cells closes fully; of
                // five, only the middle cell has both neighbours within reach.
                if (a < 0 || c < 0) continue;
                lo = std::min({lo, mn[size_t(a)], mn[size_t(c)]});
                hi = std::max({hi, mx[size_t(a)], mx[size_t(c)]});
                isi = true;
            }
            if (isi) {
                mnIsi[i] = lo;
                mxIsi[i] = hi;
            }
        }
    _petaMin = std::move(mnIsi);
    _petaMaks = std::move(mxIsi);
}

int GanjelJok::CariIsi(const std::vector<float>& min, int iu, int is, int du, int ds) const {
    for (int k = 1; k <= 3; ++k) {
        const int u = iu + du * k, s = is + ds * k;
        // Both coordinates are checked before they are joined into an index, because an s past the
        // edge would otherwise land in the neighbouring row.
        if (u < 0 || s < 0 || u >= _petaNu || s >= _petaNs) return -1;
        const int i = s + u * _petaNs;
        if (size_t(i) < min.size() && !std::isnan(min[size_t(i)])) return i;
    }
    return -1;
}

int GanjelJok::PosisiDiJok(float u, float s, float a, float benam, int& sel) const {
    sel = -1;
    if (_petaMin.empty() || !(_petaSel > 0)) return 0;
    // The range is tested while the values are still floats, and in a form that NaN fails, because
    // converting NaN or a huge value to int is undefined.
    const float fu = std::floor((u - _petaU0) / _petaSel), fs = std::floor((s - _petaS0) / _petaSel);
    if (!(fu >= 0 && fu < float(_petaNu) && fs >= 0 && fs < float(_petaNs))) return 0;
    sel = int(fs) + int(fu) * _petaNs;
    const float mn = _petaMin[size_t(sel)];
    if (std::isnan(mn)) return 1;
    // benam lets a point sink a little into the underside before it counts as inside. With the
    // underside at 0.30, the top at 0.40 and benam 0.015, a height of 0.31 gives 2, 0.32 gives 3
    // and 0.41 gives 4.
    if (a < mn + benam) return 2;
    if (a <= _petaMaks[size_t(sel)]) return 3;
    return 4;
}

// ---------------------------------------------------------------- probing

Vector3 GanjelJok::UjungJok(const Transform& jok, const Transform* induk, const Quaternion& C, const Quaternion& O,
                            const Vector3& q, float t) const {
    // Computes where a seat point would be at opening t, 0 closed and 1 fully open, without moving
    // the seat. q must already carry the seat's local scale, as only rotation and position are
    // added here.
    Vector3 v = jok.localPosition() + Quaternion::slerp(C, O, t) * q;
    if (induk) v = induk->transformPoint(v);
    const Transform* acuan = _acuan ? _acuan.get() : &transform();
    return acuan->inverseTransformPoint(v);
}

bool GanjelJok::ColliderTampil(const Component* c) {
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    const MeshRenderer* r = c->gameObject().getComponent<MeshRenderer>();
    if (r && r->enabled) return true;
    const SkinnedMeshRenderer* s = c->gameObject().getComponent<SkinnedMeshRenderer>();
    return s && s->enabled;
}

float GanjelJok::PermukaanBody(const Vector3& p) {
    const Transform* acuan = _acuan ? _acuan.get() : &transform();
    const float sy = std::max(std::fabs(acuan->lossyScale().y), 0.0001f);
    // The ray starts 0.4 m above the point and is 1 m long, so it finds surfaces down to 0.6 m
    // below it. Dividing by the scale turns the metres into frame units.
    const Vector3 asal = acuan->transformPoint({p.x, p.y + 0.4f / sy, p.z});
    const int n = Physics::raycastAll(Ray(asal, -acuan->up()), _hitBody, 1.0f, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    BikeInteraction* b = hub();
    const GameObject* J = b ? b->jokObject.get() : nullptr;
    const ModSlot* s = _aktif ? slotDari(*_aktif) : nullptr;
    const Transform* mount = s ? s->mountPoint.get() : nullptr;
    const RaycastHit* tak = nullptr;
    for (int i = 0; i < n; ++i) {
        // Owners are components; the bike's ride body owns its hull without being a collider component.
        const Collider* k = _hitBody[size_t(i)].collider;
        Component* c = k ? static_cast<Component*>(k->userData()) : nullptr;
        if (!c) continue;
        const Transform& ct = c->transform();
        // Only this bike's own colliders count. The seat and the item's mount are left out below,
        // or the item could come to stand on the very seat it props up or on itself.
        if (&ct != &transform() && !ct.isChildOf(transform())) continue;
        if (J && (&ct == &J->transform() || ct.isChildOf(J->transform()))) continue;
        if (mount && (&ct == mount || ct.isChildOf(*mount))) continue;
        if (c->gameObject().getComponentInParent<Animator>(true)) continue;
        if (ColliderTampil(c)) return acuan->inverseTransformPoint(_hitBody[size_t(i)].point).y;
        // The first undrawn collider is kept in reserve and used only when no drawn one was hit.
        if (!tak) tak = &_hitBody[size_t(i)];
    }
    return tak ? acuan->inverseTransformPoint(tak->point).y : kNaN;
}

void GanjelJok::SiapkanColliderBody() {
    _nyalaSementara.clear();
    if (!PerbaikanCollider) return;
    // Queries see the transforms as last synced, so this comes before the probes, and again after
    // switching colliders on.
    Physics::syncTransforms();
    Rigidbody* body = getComponent<Rigidbody>();
    const bool gerak = body && !body->body().isKinematic();
    _bufMC.clear();
    kumpulkanMC(transform(), body, _bufMC);
    // Under a body that is not kinematic the colliders stay off, and the flag records that the
    // heights came without them.
    if (gerak && !_bufMC.empty()) {
        _hitungTanpaCollider = true;
    } else {
        for (MeshCollider* mc : _bufMC) {
            mc->setEnabled(true);
            _nyalaSementara.emplace_back(mc);
        }
        if (!_nyalaSementara.empty()) Physics::syncTransforms();
    }
    _bufMC.clear();
}

// Touches only what SiapkanColliderBody switched on, so colliders that were on before stay on. One
// destroyed in the meantime yields null and is passed over.
void GanjelJok::KembalikanColliderBody() {
    for (Ref<ColliderComponent>& c : _nyalaSementara)
        if (ColliderComponent* k = c.get()) k->setEnabled(false);
    _nyalaSementara.clear();
}

// ---------------------------------------------------------------- the solve

Vector3 GanjelJok::HitungGanjel(const Vector3& P) {
    // The solve probes the body twice, so the colliders stay on around the whole of it and not
    // around each ray.
    return DenganColliderBody([&] { return HitungGanjelInti(P); });
}

Vector3 GanjelJok::HitungGanjelInti(const Vector3& P) {
    BikeInteraction* b = hub();
    GameObject* J = b ? b->jokObject.get() : nullptr;
    const Transform* acuan = _acuan ? _acuan.get() : &transform();
    // Without a seat the mount point is returned unchanged, and the opening and lean keep their
    // last values.
    if (!J) return P;
    const Transform& jt = J->transform();
    const Transform* induk = jt.parent();
    const Quaternion C = rotKosong(b->jokStartRot) ? jt.localRotation() : b->jokStartRot;
    const Quaternion O = C * Quaternion::euler(b->jokOpenRotation);
    const Vector3 sk = acuan->lossyScale();
    const float sx = std::max(std::fabs(sk.x), 0.0001f), sy = std::max(std::fabs(sk.y), 0.0001f),
                sz = std::max(std::fabs(sk.z), 0.0001f);
    const float H = 2 * _extS[_iMax], w = _extS[_iMin];
    const Vector3 q = Vector3::scale(jt.localScale(), _bawahUjungJok);

    const Vector3 tip0 = UjungJok(jt, induk, C, O, q, 0);
    // Puts the item's middle half its thickness behind the closed seat's rear end, plus the gap.
    // The owner's shift is added before probing, so the height is read where the item will really
    // stand.
    const float Bz = tip0.z - w - celah / sz + _atur.maju / sz;
    const float Bx = P.x + _atur.samping / sx;
    const float yBody = PermukaanBody({Bx, P.y, Bz});
    const bool dariBody = !std::isnan(yBody);
    const float y0 = dariBody ? yBody : P.y;

    // A first estimate from the rear end alone: the smallest of 120 openings at which it is above
    // the base and at least the item's height away. If that first holds at step 54, t is 0.45; if
    // it never does, the seat stays fully open.
    _tJok = 1;
    float dy = 0, dz = 0;
    for (int i = 1; i <= 120; ++i) {
        const float t = float(i) / 120;
        const Vector3 tip = UjungJok(jt, induk, C, O, q, t);
        dy = tip.y - y0;
        dz = tip.z - Bz;
        if (dy > 0 && std::sqrt(dy * dy + dz * dz) >= H) {
            _tJok = t;
            break;
        }
    }
    if (_tJok < bukaMin) {
        _tJok = bukaMin;
        const Vector3 tip = UjungJok(jt, induk, C, O, q, _tJok);
        dy = tip.y - y0;
        dz = tip.z - Bz;
    }
    const float tPerkiraan = _tJok;
    // Leans the item towards the seat's rear end. With dz 0.2 and dy 0.4 the angle is about 26.6
    // degrees. The floor under dy keeps an end level with or below the base from turning the item
    // past upright.
    const float condongHitung = std::atan2(dz, std::max(dy, 0.001f)) * 57.29578f;
    // The upper limit is raised to -10 if condongMaks is lower, since clamp needs its bounds in
    // order.
    _condong = std::clamp(condongHitung, -10.0f, std::max(condongMaks, -10.0f));

    float By = 0, oy = 0, y1 = kNaN;
    const size_t nTepi = _tepiLokal ? _tepiLokal->size() : 0;
    if (nTepi > 0) {
        const Quaternion L = Quaternion::angleAxis(_condong, Vector3::right());
        const Quaternion R = L * _putarAtur * RotBerdiri();
        const Vector3 top = L * Vector3{0, _extS[_iMax], 0}, c = R * _pusatS;
        Vector3 o{0, INFINITY, 0};
        for (const Vector3& p : *_tepiLokal) {
            // Offset of a rim point from the base: the item's centre lies half its height up the
            // leaned axis, and subtracting c removes the mesh's own off-centre origin.
            const Vector3 d = top - c + R * Vector3::scale(_skala3, p);
            if (d.y < o.y) o = d;
        }
        oy = o.y;
        // Probes again under the lowest rim point, as the body may be higher or lower there than
        // at the base. With that point 0.02 below the base and the surface at 0.50, the base goes
        // to 0.52.
        y1 = PermukaanBody({Bx + o.x, y0, Bz + o.z});
        By = (std::isnan(y1) ? y0 : y1) - oy;
    } else {
        // Without rim points the item is taken as a slab whose lower edge dips by this much: 30
        // degrees and half thickness 0.04 give 0.02.
        By = y0 + std::fabs(std::sin(_condong / 57.29578f)) * w;
    }
    // The owner's lift comes after resting on the body, so it is not cancelled, and before the
    // contact sweep, so the seat closes onto the raised item.
    By += _atur.naik / sy;
    const Vector3 B{Bx, By, Bz};
    const float k = KontakJok(jt, induk, C, O, B);
    // A found contact replaces the estimate; without one the estimate stands.
    if (k >= 0) _tJok = std::max(k, bukaMin);
    if (log) {
        const std::string tag = "[GanjelJok] " + idMotor() + ": ";
        Log::info(tag + "titik terendah " + teks(oy) + ", permukaan " + teks(y0) + " / " +
                  (std::isnan(y1) ? std::string("-") : teks(y1)) + ", " + std::to_string(nTepi) + " titik tepi");
        Log::info(tag + "buka " + teks(tPerkiraan * 100) + "% -> " + teks(_tJok * 100) + "%, kontak mesh " +
                  (k >= 0 ? "ya" : "tidak"));
        Log::info(tag + "condong " + teks(_condong) + " (hitung " + teks(condongHitung) + "), alas x " + teks(Bx) +
                  (dariBody ? " dari body" : " dari tinggi mount") + ", tinggi barang " + teks(H));
    }
    return B;
}

float GanjelJok::KontakJok(const Transform& jok, const Transform* induk, const Quaternion& C, const Quaternion& O,
                           const Vector3& B) {
    const Transform* acuan = _acuan ? _acuan.get() : &transform();
    const float w = _extS[_iMin];
    const Quaternion L = Quaternion::angleAxis(_condong, Vector3::right());
    const Vector3 top = L * Vector3{0, _extS[_iMax], 0};
    const bool adaTepi = _tepiLokal && !_tepiLokal->empty();
    // The preferred way tests the item's rim points against the seat map. The fallback further
    // down tests seat points against a plain disc.
    if (adaTepi && !_petaMin.empty()) {
        const Quaternion R = L * _putarAtur * RotBerdiri();
        const Vector3 c = R * _pusatS;
        const Matrix4x4 M = (induk ? induk->worldToLocalMatrix() : Matrix4x4::identity()) * acuan->localToWorldMatrix();
        const size_t n = _tepiLokal->size();
        if (_kjTitik.size() < n) _kjTitik.resize(n);
        if (_kjSel.size() < n) _kjSel.resize(n);
        for (size_t i = 0; i < n; ++i)
            _kjTitik[i] = M.multiplyPoint(B + top - c + R * Vector3::scale(_skala3, (*_tepiLokal)[i])) - jok.localPosition();
        // The allowed sink is at most 30% of the item's thickness, so a thin item is not
        // swallowed: at 0.04 m thick it is 0.012 m and not the default 0.015. The division turns
        // it into seat units.
        const float benam = std::min(benamJok, 2 * w * std::fabs(acuan->lossyScale().x) * 0.3f) /
                            std::max(jok.lossyScale().x, 0.00001f);
        std::fill(_kjSel.begin(), _kjSel.begin() + std::ptrdiff_t(n), -1);
        const Vector3 ls = jok.localScale();
        // With the scale divided out of the axes, a single dot product per axis gives the
        // seat-local coordinate, so the points need no inverse transform at each step.
        const Vector3 U = bagi(_petaU, ls), S = bagi(_petaS, ls), A = bagi(_petaA, ls);
        // Sweeps from fully open to closed, so the first hit is the widest opening at which the
        // seat touches.
        for (int langkah = 200; langkah >= 0; --langkah) {
            const Quaternion Q = Quaternion::slerp(C, O, float(langkah) / 200);
            const Vector3 u = Q * U, s = Q * S, a = Q * A;
            for (size_t i = 0; i < n; ++i) {
                const Vector3& x = _kjTitik[i];
                int sel = -1;
                const float ax = Vector3::dot(a, x);
                const int r = PosisiDiJok(Vector3::dot(u, x), Vector3::dot(s, x), ax, benam, sel);
                // A point above the seat counts as hit if it was under the same cell one step
                // earlier: the seat passed through it between two steps, which a thin seat can do
                // without the point ever being seen inside.
                const bool kena = r == 3 || (r == 4 && _kjSel[i] == sel);
                _kjSel[i] = r == 2 ? sel : -1;
                if (!kena) continue;
                // Goes back to the last opening without contact: a hit at step 89 gives 90 / 200 =
                // 0.45. A hit at the first step has no earlier one and gives 1.
                const float hasil = langkah == 200 ? 1.0f : float(langkah + 1) / 200;
                if (log)
                    Log::info("[GanjelJok] " + idMotor() + ": kontak peta di " + teks(hasil * 100) + "%, titik " +
                              std::to_string(i) + ", sel " + std::to_string(sel) + " dari " + std::to_string(_petaNu) +
                              "x" + std::to_string(_petaNs) + ", tinggi " + teks(ax) + ", benam " + teks(benam) +
                              ", sel " + teks(_petaSel));
                return hasil;
            }
        }
        // The seat closed fully without touching the item.
        return -1;
    }
    if (_titikJokSemua.empty()) return -1;
    const Vector3 f = L * Vector3{0, 0, 1};
    const float rad = std::max(_extS[_iMax], _extS[_iMid]);
    const float rad2 = rad * rad;
    const Matrix4x4 M = acuan->worldToLocalMatrix() * (induk ? induk->localToWorldMatrix() : Matrix4x4::identity());
    const Vector3 pusat = B + top;
    for (int langkah = 150; langkah >= 0; --langkah) {
        const Matrix4x4 N =
            M * Matrix4x4::trs(jok.localPosition(), Quaternion::slerp(C, O, float(langkah) / 150), jok.localScale());
        for (const Vector3& p : _titikJokSemua) {
            const Vector3 d = N.multiplyPoint(p) - pusat;
            const float l = Vector3::dot(f, d);
            // The item is a disc around axis f: l is the distance along the axis, held within the
            // half thickness, and the remainder is the distance from the axis, compared squared to
            // spare a root.
            if (l < -w || l > w || (d - f * l).sqrMagnitude() > rad2) continue;
            const float hasil = langkah == 150 ? 1.0f : float(langkah + 1) / 150;
            if (log) Log::info("[GanjelJok] " + idMotor() + ": kontak titik di " + teks(hasil * 100) + "%");
            return hasil;
        }
    }
    return -1;
}

}  // namespace zup::game
