/*
 * Keeps pedestrians walking near the camera by moving a capped set of bodies between spawners. On
 * a timer, each ready spawner measures its distance to the camera, then either returns its bodies
 * to the shared store or adds one: an idle body first, a new one while the cap allows, otherwise
 * one taken from a spawner farther away. Whatever the source, Pasang sets the body up and places
 * it. The route methods supply start points and next waypoints, and put them on the ground by
 * raycast. Nothing spawns until start has found the controller and the spectator list.
 */
#include "game/world/ZupTitikNpc.h"

#include <algorithm>
#include <cmath>

#include "game/world/ZupNpcHidup.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

// Semua holds the bodies that count towards the cap, in use or idle; Nganggur holds the idle ones
// among them.
std::vector<Ref<ZupNpcHidup>> ZupTitikNpc::Semua, ZupTitikNpc::Nganggur;
std::vector<Ref<ZupTitikNpc>> ZupTitikNpc::SemuaTitik;

namespace {

Random& acak() { return Random::shared(); }

Vector3 dalamLingkaran(float r) {
    const Vector2 c = acak().insideUnitCircle() * r;
    return {c.x, 0, c.y};
}

template <class T>
void buangHilang(std::vector<Ref<T>>& v) {
    // A Ref whose object is gone tests false; pruning these keeps the counts to living bodies.
    std::erase_if(v, [](const Ref<T>& r) { return !r; });
}

}  // namespace

bool ZupTitikNpc::CariTanah(const Vector3& c, Vector3& tanah) {
    tanah = c;
    const auto hit = Physics::raycast(Ray(c + Vector3::up() * 2, Vector3::down()), 6, LayerMask::allBut(2),
                                      QueryTriggerInteraction::Ignore);
    // An up part of 0.6 in a unit normal is a slope of about 53 degrees; steeper ground is
    // refused.
    if (!hit || hit->normal.y < 0.6f) return false;
    tanah = hit->point;
    return true;
}

int ZupTitikNpc::BatasTotal() {
    // Without the callback the tier counts as 2, which gives the cap of 20.
    const int tier = TierBalap ? TierBalap() : 2;
    return tier == 0 ? 6 : tier == 1 ? 12 : 20;
}

// Made on first use and again if the object has gone. It is inactive, so bodies parked under it
// are inactive too.
Transform& ZupTitikNpc::Gudang() {
    if (!_gudang) {
        GameObject* g = GameObject::create(NAMA_GUDANG);
        g->setActive(false);
        _gudang = g;
    }
    return _gudang->transform();
}

void ZupTitikNpc::LupakanSemua() {
    Semua.clear();
    Nganggur.clear();
    SemuaTitik.clear();
    // Only the references are dropped; the store and the bodies are not destroyed here.
    _gudang = nullptr;
    _controller = nullptr;
    _controllerDicari = false;
    _daftar.reset();
    _frameBikin = -1;
}

// A single child makes neither a route nor a strip, even with Bentuk::Lurus; TitikAcak then places
// bodies around that child.
bool ZupTitikNpc::PakaiJalur() const { return _jalur.size() >= 2 || (_jalur.empty() && bentuk == Bentuk::Lurus); }

int ZupTitikNpc::JumlahTitik() const { return _jalur.size() >= 3 ? static_cast<int>(_jalur.size()) : 2; }

Vector3 ZupTitikNpc::TitikKe(int i) const {
    if (_jalur.size() >= 2) {
        const int k = std::clamp(i, 0, static_cast<int>(_jalur.size()) - 1);
        if (Transform* t = _jalur[k].get()) return t->position();
        return transform().position();
    }
    // Index 0 is the rear end and any other index the front: a length of 24 gives points 12 behind
    // and 12 ahead.
    return transform().position() + transform().forward() * (i == 0 ? -panjang / 2 : panjang / 2);
}

// Shifts a point sideways from the flat direction of its segment; heading along +z, a positive
// lajur moves it towards +x. The last point has no next one and borrows the segment before it.
// Points that coincide fall back to the spawner's right, and a point without ground is returned at
// its unprojected height.
Vector3 ZupTitikNpc::DenganLajur(int i, float lajur) const {
    const int n = JumlahTitik();
    const int a = std::max(i == n - 1 ? i - 1 : i, 0);
    Vector3 arah = TitikKe(a + 1) - TitikKe(a);
    arah.y = 0;
    const Vector3 samping = arah.sqrMagnitude() > 0.001f ? Vector3::cross(Vector3::up(), arah.normalized()) : transform().right();
    const Vector3 p = TitikKe(i) + samping * lajur;
    Vector3 g;
    return CariTanah(p, g) ? g : p;
}

// Advances idx and arah in place and turns round at the ends. With 3 points, idx 2 and arah 1, the
// candidate 3 is out of range, so arah becomes -1 and idx 1.
Vector3 ZupTitikNpc::TujuanJalur(int& idx, int& arah, float lajur) const {
    const int n = JumlahTitik();
    idx = std::clamp(idx, 0, n - 1);
    if (arah == 0) arah = 1;
    const int calon = idx + arah;
    if (calon >= 0 && calon < n) {
        idx = calon;
    } else {
        const int lama = arah;
        arah = -arah;
        idx = std::clamp(idx - lama, 0, n - 1);
    }
    return DenganLajur(idx, lajur);
}

bool ZupTitikNpc::AwalJalur(float lajur, Vector3& pos, int& idx, int& arah, Vector3& hadap) const {
    const int n = JumlahTitik();
    // The upper bound is exclusive, so a + 1 is still a valid point.
    const int a = acak().range(0, n - 1);
    const float t = acak().range(0.05f, 0.95f);
    const Vector3 p0 = DenganLajur(a, lajur), p1 = DenganLajur(a + 1, lajur);
    if (acak().value() < 0.5f) {
        arah = 1;
        // idx is the point being left, not the target: the next TujuanJalur call steps to the far
        // end of the segment.
        idx = a;
        hadap = p1 - p0;
    } else {
        arah = -1;
        idx = a + 1;
        hadap = p0 - p1;
    }
    hadap.y = 0;
    return CariTanah(Vector3::lerp(p0, p1, t), pos);
}

bool ZupTitikNpc::TitikAcak(Vector3& pos, const Vector3* hindari) const {
    if (!_jalur.empty()) {
        const int n = static_cast<int>(_jalur.size());
        int i = acak().range(0, n);
        auto posisi = [this](int k) { return _jalur[k] ? _jalur[k]->position() : transform().position(); };
        // Moves on to the next child when the drawn one is within 1 of the place to avoid, so a
        // walker doesn't pick the spot it stands on.
        if (hindari && n > 1 && Vector3::distance(posisi(i), *hindari) < 1) i = (i + 1) % n;
        return CariTanah(posisi(i) + dalamLingkaran(0.8f), pos);
    }
    for (int k = 0; k < 8; ++k)
        if (CariTanah(transform().position() + dalamLingkaran(radius), pos)) return true;
    pos = transform().position();
    return false;
}

float ZupTitikNpc::BatasJarak() const {
    if (!_jalur.empty()) return jarakAktif;
    // JarakKe measures to the centre when there are no children, so the area's half size is added:
    // 70 + 24 / 2 = 82 for the default strip.
    return jarakAktif + (bentuk == Bentuk::Bulat ? radius : panjang / 2);
}

float ZupTitikNpc::JarakKe(const Vector3& cam) const {
    float d = Vector3::distance(cam, transform().position());
    for (const auto& t : _jalur)
        if (t) d = std::min(d, Vector3::distance(cam, t->position()));
    return d;
}

void ZupTitikNpc::start() {
    if (!FITUR_AKTIF) {
        setEnabled(false);
        return;
    }
    for (size_t i = 0; i < transform().childCount(); ++i) {
        Transform* c = transform().getChild(i);
        // Children carrying ZupNpcHidup are pedestrians, not waypoints. The rest form the route in
        // child order.
        if (!c->gameObject().getComponent<ZupNpcHidup>()) _jalur.emplace_back(c);
    }
    if (!_controllerDicari) {
        // Set before the lookup, so a missing controller is searched for once and not by every
        // spawner.
        _controllerDicari = true;
        _controller = AnimationResources::findController(JALUR_CONTROLLER);
    }
    if (!_controller) {
        Log::warning("[NpcJalan] controller Resources/NpcJalan/NpcJalan belum ada → jalanin menu ZUP ▸ 🚶 NPC Pejalan Kaki ▸ Bikin ulang controller");
        return;
    }
    if (!_daftar && MuatDaftar) _daftar = MuatDaftar();
    if (!_daftar) {
        Log::warning("[NpcJalan] PenontonDaftar ga ada → NPC ga dimunculin");
        return;
    }
    _siap = true;
    SemuaTitik.emplace_back(this);
    // A random first check spreads the spawners over different frames.
    _cekAktif = Time::time() + acak().range(0.0f, 0.5f);
}

void ZupTitikNpc::update() {
    if (!_siap) return;
    buangHilang(_npc);
    const float kini = Time::time();
    if (kini < _cekAktif) return;
    _cekAktif = kini + (static_cast<int>(_npc.size()) < jumlah ? 0.2f : 0.5f);
    Camera* cam = Camera::main();
    if (!cam) return;
    _jarakKamera = JarakKe(cam->transform().position());
    // The extra 15 keeps a camera near the border from making bodies come and go: with a limit of
    // 82, bodies are added up to 82 and returned beyond 97.
    if (_jarakKamera > BatasJarak() + 15) {
        // Runs backwards because Balikin erases from _npc.
        for (int i = static_cast<int>(_npc.size()) - 1; i >= 0; --i) Balikin(_npc[i].get());
        return;
    }
    if (_jarakKamera > BatasJarak() || static_cast<int>(_npc.size()) >= jumlah) return;
    // At most one body is built per frame across all spawners, which spreads the loading cost. The
    // mark is set before Bikin, so a failed attempt uses up the frame as well.
    if (_frameBikin == Time::frameCount()) return;
    buangHilang(Nganggur);
    buangHilang(Semua);
    ZupNpcHidup* otak = nullptr;
    if (!Nganggur.empty()) {
        otak = Nganggur.back().get();
        Nganggur.pop_back();
    } else if (static_cast<int>(Semua.size()) < BatasTotal()) {
        _frameBikin = Time::frameCount();
        otak = Bikin();
        if (otak) {
            Semua.emplace_back(otak);
            Log::info("[NpcJalan] " + otak->gameObject().name() + " dibuat (" + std::to_string(Semua.size()) + "/" +
                      std::to_string(BatasTotal()) + ")");
        }
    } else {
        otak = Rebut();
    }
    if (otak) Pasang(*otak);
}

ZupNpcHidup* ZupTitikNpc::Bikin() {
    std::vector<std::string> nama;
    if (_daftar)
        for (const auto& s : _daftar->slot)
            if (s.aktif && !s.nama.empty()) nama.push_back(s.nama);
    if (nama.empty() || !MuatModel) return nullptr;
    GameObject* model = nullptr;
    // Up to four random draws, possibly of the same name, before giving up until a later check.
    for (int k = 0; k < 4 && !model; ++k) model = MuatModel(nama[acak().range(0, static_cast<int>(nama.size()))]);
    if (!model) return nullptr;
    // Created under the inactive store, so the copy can be stripped and configured before it
    // becomes active.
    GameObject* go = instantiate(*model, transform().position(), Quaternion::identity(), &Gudang());
    if (!go) return nullptr;
    go->setName("NPC_" + model->name());
    if (BuangGerakPenonton) BuangGerakPenonton(*go);
    // Colliders off and bodies kinematic keep physics from pushing the pedestrian about.
    for (ColliderComponent* c : go->getComponentsInChildren<ColliderComponent>(true)) c->setEnabled(false);
    for (Rigidbody* r : go->getComponentsInChildren<Rigidbody>(true)) r->body().setMotion(BodyMotion::Kinematic);
    Animator* anim = go->getComponentInChildren<Animator>(true);
    if (!anim) {
        destroy(go);
        return nullptr;
    }
    anim->setRuntimeController(_controller);
    anim->applyRootMotion = false;
    anim->cullingMode = AnimatorCullingMode::CullCompletely;
    const int tier = TierBalap ? TierBalap() : 2;
    if (tier == 0) {
        for (SkinnedMeshRenderer* r : go->getComponentsInChildren<SkinnedMeshRenderer>(true)) r->shadowCastingMode = ShadowCastingMode::Off;
        for (MeshRenderer* r : go->getComponentsInChildren<MeshRenderer>(true)) r->shadowCastingMode = ShadowCastingMode::Off;
    }
    auto* otak = go->addComponent<ZupNpcHidup>();
    otak->Anim = anim;
    return otak;
}

void ZupTitikNpc::Pasang(ZupNpcHidup& otak) {
    Transform& t = otak.transform();
    // A body taken by Rebut still sits under its former spawner; parking it first means it is set
    // up while inactive.
    if (t.parent() != &Gudang()) t.setParent(&Gudang(), false);
    const int tier = TierBalap ? TierBalap() : 2;
    otak.Siapkan(this, otak.Anim, kecJalan * acak().range(0.9f, 1.1f), tier != 0);
    Vector3 pos = transform().position();
    Quaternion rot = Quaternion::euler(0, acak().range(0.0f, 360.0f), 0);
    if (PakaiJalur()) {
        int idx = 0, arah = 1;
        Vector3 hadap;
        // A failed ground test leaves pos at the unprojected point, so the spawner's own position
        // replaces it.
        if (!AwalJalur(otak.Lajur(), pos, idx, arah, hadap)) pos = transform().position();
        otak.SetJalur(idx, arah);
        if (hadap.sqrMagnitude() > 0.01f) rot = Quaternion::lookRotation(hadap.normalized());
    } else if (!TitikAcak(pos, nullptr)) {
        pos = transform().position();
    }
    t.setPositionAndRotation(pos, rot);
    // Comes after the placement and keeps the world pose, so the body appears already in position.
    t.setParent(&transform(), true);
    _npc.emplace_back(&otak);
}

void ZupTitikNpc::Balikin(ZupNpcHidup* n) {
    // Runs before the null check, so a null argument still clears dead entries from the list.
    std::erase_if(_npc, [n](const Ref<ZupNpcHidup>& r) { return r.get() == n; });
    if (!n) return;
    n->transform().setParent(&Gudang(), false);
    Nganggur.emplace_back(n);
}

ZupNpcHidup* ZupTitikNpc::Rebut() {
    ZupTitikNpc* dari = nullptr;
    // Only a spawner more than 15 farther away gives up a body, which stops two similar ones from
    // trading it back and forth. At distance 40, one at 50 is ignored, and of those at 60 and 80
    // the one at 80 is chosen.
    float jauh = _jarakKamera + 15;
    for (const auto& ref : SemuaTitik) {
        ZupTitikNpc* s = ref.get();
        if (!s || s == this || s->_npc.empty()) continue;
        if (s->_jarakKamera > jauh) {
            jauh = s->_jarakKamera;
            dari = s;
        }
    }
    if (!dari) return nullptr;
    ZupNpcHidup* n = dari->_npc.back().get();
    dari->_npc.pop_back();
    return n;
}

void ZupTitikNpc::onDestroy() {
    std::erase_if(SemuaTitik, [this](const Ref<ZupTitikNpc>& r) { return !r || r.get() == this; });
    // Bodies in use are children of this object and go with it, so they stop counting towards the
    // cap.
    for (const auto& n : _npc)
        std::erase_if(Semua, [&n](const Ref<ZupNpcHidup>& r) { return r == n; });
}

}  // namespace zup::game
