/*
 * Seats a clamp part on the bike's front fork, scaled to the tube and widened to the distance
 * between the legs. Cari() gathers the fork, the mounting points and the measurements and sets
 * _siap; Terapkan() then turns them into position, rotation, scale and width. Langkah() runs each
 * late update and decides between following the fork and searching again. Width changes go to
 * AturLebar(), which edits copies of the meshes and leaves the originals intact.
 */
#include "game/chassis/BorgolShockAktif.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ShockDepanAktif.h"
#include "game/paint/MotorColorLoader.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"

namespace zup::game {
namespace {

// Gives zero instead of dividing by a length near zero; Terapkan() catches a zero axis with its
// own fallback.
Vector3 normal(const Vector3& v) {
    const float len = v.magnitude();
    return len > 1e-5f ? v / len : Vector3::zero();
}

// Looks at the object itself and each parent up to the root, so a part nested deep inside a
// mirrored copy is recognised too.
bool diKembar(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p->gameObject().getComponent<MirrorPartLink>()) return true;
    return false;
}

MotorModManager* motorDari(const GameObject& go) {
    if (auto* m = go.getComponent<MotorModManager>()) return m;
    return go.getComponentInParent<MotorModManager>(true);
}

}  // namespace

void BorgolShockAktif::awake() {
    if (!gameObject().isTemplate()) resolveJalur();
}

// Fills in just what is not assigned yet. A path that is empty or not found still adds a null
// entry, which keeps bagian in step with jalur.bagian; later loops skip the nulls.
void BorgolShockAktif::resolveJalur() {
    Transform& t = transform();
    if (!badan && !jalur.badan.empty()) badan = t.find(jalur.badan);
    if (bagian.empty())
        for (const auto& p : jalur.bagian) {
            Transform* b = p.empty() ? nullptr : t.find(p);
            bagian.push_back(b ? b->gameObject().getComponent<MeshFilter>() : nullptr);
        }
}

void BorgolShockAktif::onEnable() {
    if (_pernahAktif || gameObject().isTemplate()) return;
    _pernahAktif = true;
    // A part inside a mirrored copy switches itself off here and does no fitting of its own.
    if (diKembar(transform())) {
        setEnabled(false);
        return;
    }
    // The original meshes must be noted before Terapkan() can swap in widened ones; AturLebar()
    // and onDestroy() rely on this list.
    _meshAsliPerBagian.clear();
    for (const auto& b : bagian) _meshAsliPerBagian.push_back(b ? b->sharedMesh : nullptr);
    Cari();
    Terapkan(true);
    CatDariSimpanan();
}

void BorgolShockAktif::onDestroy() {
    // Hands the filters their original meshes back. Both sizes are checked because the list stays
    // empty if onEnable() never got that far.
    for (size_t i = 0; i < bagian.size() && i < _meshAsliPerBagian.size(); ++i)
        if (MeshFilter* f = bagian[i].get(); f && _meshAsliPerBagian[i]) f->sharedMesh = _meshAsliPerBagian[i];
    _sumber.clear();
    _salinan.clear();
    _titikAsli.clear();
}

void BorgolShockAktif::CatDariSimpanan() {
    MotorModManager* mm = motorDari(gameObject());
    if (!mm) return;
    if (auto* loader = mm->getComponent<MotorColorLoader>()) loader->TerapkanUlangPart(&gameObject());
    else MotorColorLoader::CatPartDariSimpanan(&gameObject(), mm->motorIDString);
}

// Tube diameter over clamp diameter, adjusted by pasKlem: a tube of 0.04 with a clamp of 0.05 and
// pasKlem 1 gives 0.8, then held within skalaMin and skalaMax.
float BorgolShockAktif::Skala() const {
    return std::clamp(_diameter * pasKlem / std::max(diameterKlem, 1e-4f), skalaMin, skalaMax);
}

// ---------------------------------------------------------------- per frame

void BorgolShockAktif::lateUpdate() {
    Langkah();
    if (_siap) lapor();
}

void BorgolShockAktif::lapor() {
    // Width and scale go to Cek() as one number, so width 0.1 at scale 0.8 is passed as 5.7.
    if (!_lapor.Cek(_lebarDipakai + 7 * Skala(), Time::unscaledTime())) return;
    const MotorModManager* mm = motorDari(gameObject());
    char buf[160];
    std::snprintf(buf, sizeof buf, " lebar=%.3f skala=%.3f garpu=%s", _lebarDipakai, Skala(), _adaShock ? "ada" : "tidak");
    Log::info("[Borgol] " + (mm ? mm->motorIDString : std::string("?")) + " " + gameObject().name() + buf);
}

void BorgolShockAktif::Langkah() {
    if (!aktif) return;
    const float kini = Time::time();
    if (_siap) {
        if (_adaShock && _shock) {
            Terapkan(false);
            return;
        }
        // The fork that was in use is gone. Clearing both values lets the search below run in this
        // same call.
        if (_adaShock) {
            _siap = false;
            // No fork was found last time, so it looks again up to five times, about a second
            // apart; between tries and afterwards the part stays at the default spot.
            _cariLagi = 0;
        } else if (_cobaShock < 5 && kini >= _cariLagi) {
            ++_cobaShock;
            _siap = false;
            _cariLagi = 0;
        } else {
            Terapkan(false);
            return;
        }
    }
    // Also paces the retries when Cari() fails, so the scene is not searched every frame.
    if (kini >= _cariLagi) {
        _cariLagi = kini + (_adaShock ? 0.5f : 1.0f);
        Cari();
        if (_siap) Terapkan(false);
    }
}

// Finds how far the lower fork part reaches up the axis, measured from the lower point, to serve
// as the clamp height on a fork without its own leg. Without a fork or a believable measure it
// returns half the length: for a length of 0.6, a top at 0.35 is used, but 0.7 gives 0.3.
float BorgolShockAktif::HitungTinggiBawaan(const Vector3& bawah, const Vector3& sumbu, float panjang) const {
    const ShockDepanAktif* f = _shock.get();
    const Transform* m = _mount.get();
    if (!f || !f->bagianBawah || !m) return panjang * 0.5f;
    float terbesar = -1e30f;
    bool ada = false;
    for (MeshFilter* mf : f->bagianBawah->gameObject().getComponentsInChildren<MeshFilter>(true)) {
        if (!mf->sharedMesh) continue;
        const Bounds& bd = mf->sharedMesh->bounds();
        const Vector3 mn = bd.min(), mx = bd.max();
        for (int k = 0; k < 8; ++k) {
            // The bits of k pick the box corner: k = 5 takes the high x, low y and high z.
            const Vector3 w = mf->transform().transformPoint({(k & 1) ? mx.x : mn.x, (k & 2) ? mx.y : mn.y, (k & 4) ? mx.z : mn.z});
            terbesar = std::max(terbesar, Vector3::dot(m->inverseTransformPoint(w) - bawah, sumbu));
            ada = true;
        }
    }
    if (ada && terbesar > 0.02f && std::isfinite(terbesar) && terbesar <= panjang) return terbesar;
    return panjang * 0.5f;
}

void BorgolShockAktif::Cari() {
    // Cleared first and set at the very end, so an early return leaves the part marked as not
    // ready.
    _siap = false;
    _shock = nullptr;
    MotorModManager* mm = motorDari(gameObject());
    Transform* induk = transform().parent();
    if (!mm || !badan || !induk) return;
    _mount = induk;
    _atas = _bawah = nullptr;
    for (TitikShockDepan* t : mm->gameObject().getComponentsInChildren<TitikShockDepan>(true)) {
        if (t->jenis == TitikShockDepan::Jenis::Bawah) {
            _bawah = &t->transform();
        } else if (t->jenis == TitikShockDepan::Jenis::Atas) {
            _atas = &t->transform();
            _diameter = t->diameterPipaBawaan;
        }
    }
    // Both mounting points are required, while the fork is optional.
    if (!_atas || !_bawah) return;
    for (ShockDepanAktif* f : mm->gameObject().getComponentsInChildren<ShockDepanAktif>(true))
        if (!diKembar(f->transform())) {
            _shock = f;
            break;
        }
    ShockDepanAktif* fork = _shock.get();
    _adaShock = fork != nullptr;
    _socket = nullptr;
    if (pakaiSocket && fork)
        if (auto* s = fork->gameObject().getComponentInChildren<SocketBorgol>(true)) _socket = &s->transform();
    _modif = fork && fork->kakiKiri;
    const Vector3 atas = induk->inverseTransformPoint(_atas->position());
    const Vector3 bawah = induk->inverseTransformPoint(_bawah->position());
    const float panjang = Vector3::distance(atas, bawah);
    const Vector3 sumbu = panjang < 1e-4f ? Vector3::up() : (atas - bawah) / panjang;
    if (_modif) {
        // Leg height where the clamp sits: the fork's cut height if it has one, otherwise 45% of
        // the model's length.
        _yTopKaki = fork->yPotongBawah > 1e-4f ? fork->yPotongBawah : 0.45f * fork->panjangModel;
        if (fork->diameterPipaModel > 1e-4f) _diameter = fork->diameterPipaModel * fork->_ukuran;
    } else {
        _tinggiBawaan = HitungTinggiBawaan(bawah, sumbu, panjang);
    }
    // Comes after the other diameter sources because a socket's own value wins. It is converted
    // from the socket's scale to the mount's: 0.04 at scale 1 under a mount of scale 2 becomes
    // 0.02.
    if (Transform* s = _socket.get()) {
        const auto* sb = s->gameObject().getComponent<SocketBorgol>();
        if (sb && sb->diameter > 1e-4f) {
            const float mx = std::fabs(induk->lossyScale().x);
            _diameter = sb->diameter * std::fabs(s->lossyScale().x) / (mx < 1e-6f ? 1.0f : mx);
        }
    }
    // With no usable diameter this value makes Skala() come out at 1, before its limits apply.
    if (_diameter < 1e-4f) _diameter = diameterKlem / pasKlem;
    _siap = true;
    // NaN fails the finite check in Terapkan(), so the next call places the part even if nothing
    // has moved.
    _lastP = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
}

// Places the part in the mount's space. The point and axis come from the socket if there is one,
// else from the left leg, else from the line between the two mounting points. paksa skips the
// standstill check.
void BorgolShockAktif::Terapkan(bool paksa) {
    if (!_siap) return;
    Transform* m = _mount.get();
    Transform* b = badan.get();
    if (!m || !b || !_atas || !_bawah) return;
    Vector3 p, sumbu;
    ShockDepanAktif* fork = _shock.get();
    if (Transform* s = _socket.get()) {
        p = m->inverseTransformPoint(s->position());
        sumbu = normal(m->inverseTransformDirection(s->up()));
    } else if (fork && fork->kakiKiri) {
        Transform* kaki = fork->kakiKiri.get();
        p = m->inverseTransformPoint(kaki->transformPoint({0, _yTopKaki, 0}));
        sumbu = normal(m->inverseTransformDirection(kaki->up()));
    } else {
        const Vector3 atas = m->inverseTransformPoint(_atas->position());
        const Vector3 bawah = m->inverseTransformPoint(_bawah->position());
        if ((atas - bawah).magnitude() < 1e-4f) return;
        sumbu = normal(atas - bawah);
        p = bawah + sumbu * _tinggiBawaan;
    }
    // The part's own local placement is added as an offset, but just while it hangs directly under
    // the mount that was found.
    Vector3 offPos;
    Quaternion offRot = Quaternion::identity();
    if (transform().parent() == m) {
        offPos = transform().localPosition();
        offRot = transform().localRotation();
    }
    // Compares with the last placement so a fork at rest costs no further work; the offset is
    // included, so moving the part itself also counts as a change.
    const bool diam = std::isfinite(_lastP.x) && (p - _lastP).sqrMagnitude() < 1e-10f &&
                      (sumbu - _lastSumbu).sqrMagnitude() < 1e-10f && (offPos - _lastOffPos).sqrMagnitude() <= 1e-12f &&
                      Quaternion::dot(offRot, _lastOffRot) > 0.9999999f;
    if (!paksa && diam) return;
    _lastP = p;
    _lastSumbu = sumbu;
    _lastOffPos = offPos;
    _lastOffRot = offRot;

    // Drops the sideways share of the axis, which keeps the clamp in the bike's middle plane. If
    // almost nothing is left, up is used.
    Vector3 a{0, sumbu.y, sumbu.z};
    a = a.y * a.y + a.z * a.z < 1e-8f ? Vector3::up() : normal(a);
    Vector3 maju = Vector3::forward() - a * Vector3::dot(Vector3::forward(), a);
    // An axis pointing almost straight forward leaves no forward direction to look along, so one
    // is taken from up.
    if (maju.sqrMagnitude() < 1e-6f) maju = Vector3::up() - a * Vector3::dot(Vector3::up(), a);
    const Quaternion r = Quaternion::lookRotation(maju, a);
    const float s = Skala();
    // Lowers the body by its scaled top height so that its top meets the point, then geserTinggi
    // moves it along the axis. A top at 0.1 with scale 0.8 lowers it by 0.08.
    const Vector3 pos = Vector3{0, p.y, p.z} + a * geserTinggi - r * Vector3{0, yAtasBadan * s, 0};
    b->setPositionAndRotation(m->transformPoint(offPos + offRot * pos), m->rotation() * offRot * r);
    const Vector3 sk{s, s, s};
    const Vector3 kini = b->localScale();
    if (std::fabs(kini.x - s) > 1e-5f || std::fabs(kini.y - s) > 1e-5f || std::fabs(kini.z - s) > 1e-5f)
        b->setLocalScale(sk);
    // The mesh is drawn scaled by s, so the leg distance is divided by it first: a leg at 0.09
    // with scale 0.9 needs a mesh half width of 0.1.
    const float lebar = ikutLebarGarpu ? std::fabs(p.x) / s : xKlem;
    if (std::fabs(lebar - _lebarDipakai) > 5e-4f) AturLebar(lebar);
}

// Stretches the middle of the mesh and shifts the outer parts whole, so the clamp rings keep their
// shape. With batasJembatan 0.06 and t 0.015, k is 1.25: x 0.04 goes to 0.05, x 0.08 to 0.095, and
// the border at 0.06 reaches 0.075 by either rule, leaving no gap.
void BorgolShockAktif::AturLebar(float w) {
    _lebarDipakai = w;
    if (bagian.empty() || _meshAsliPerBagian.empty()) return;
    const float t = w - xKlem;
    const float k = std::max((batasJembatan + t) / std::max(batasJembatan, 1e-4f), 0.15f);
    const bool lebarkan = std::fabs(t) >= 5e-4f;
    for (size_t i = 0; i < bagian.size() && i < _meshAsliPerBagian.size(); ++i) {
        MeshFilter* f = bagian[i].get();
        const std::shared_ptr<Mesh>& asli = _meshAsliPerBagian[i];
        if (!f || !asli) continue;
        if (!lebarkan) {
            if (f->sharedMesh != asli) f->sharedMesh = asli;
            continue;
        }
        // _sumber, _salinan and _titikAsli share one index, so filters with the same source mesh
        // also share one widened copy. An unreadable source keeps its own shape.
        auto it = std::find(_sumber.begin(), _sumber.end(), asli);
        size_t j;
        if (it == _sumber.end()) {
            if (!asli->isReadable()) continue;
            _sumber.push_back(asli);
            auto salinan = std::make_shared<Mesh>(*asli);
            salinan->setName(asli->name() + "_Lebar");
            _salinan.push_back(salinan);
            _titikAsli.push_back(asli->vertices());
            j = _sumber.size() - 1;
        } else {
            j = static_cast<size_t>(it - _sumber.begin());
        }
        if (f->sharedMesh != _salinan[j]) f->sharedMesh = _salinan[j];
    }
    if (lebarkan) {
        for (size_t j = 0; j < _salinan.size(); ++j) {
            // Starts from the stored original points each time, so repeated width changes do not
            // add up.
            std::vector<Vector3> v = _titikAsli[j];
            for (Vector3& p : v) {
                if (std::fabs(p.x) <= batasJembatan) p.x = k * p.x;
                else p.x = p.x >= 0 ? p.x + t : p.x - t;
            }
            _salinan[j]->copyVertices(v);
            _salinan[j]->recalculateBounds();
        }
    }
    SamakanCollider();
}

// Rebuilds the colliders from the meshes now shown, so they match the new width.
void BorgolShockAktif::SamakanCollider() {
    for (const auto& ref : bagian) {
        MeshFilter* f = ref.get();
        if (!f) continue;
        auto* col = f->gameObject().getComponent<MeshCollider>();
        if (!col) continue;
        // Cleared first, so a filter without a readable mesh ends up with no collision shape
        // instead of the old width.
        col->setSharedMesh(nullptr);
        if (!f->sharedMesh || !f->sharedMesh->isReadable()) continue;
        auto data = std::make_shared<MeshData>();
        data->vertices = f->sharedMesh->vertices();
        data->indices = f->sharedMesh->triangles();
        col->setSharedMesh(data);
    }
}

}  // namespace zup::game
