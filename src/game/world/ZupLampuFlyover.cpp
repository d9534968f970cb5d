/*
 * Gives the lamps of flyover meshes a visible glow made of flat cards instead of real lights.
 * SaatScene adds one component to a riding scene, and start launches Susun, which goes through the
 * matching meshes: CariLampu finds lamp faces by their texture coordinates, Tanah finds the ground
 * below, and Bangun makes one card mesh per piece. All pieces share four materials, a beam and a
 * pool for each of two lamp groups, which must exist before Bangun runs. Twice a second update
 * recolours those materials and switches distant pieces off.
 */
#include "game/world/ZupLampuFlyover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/DayNightManager.h"
#include "game/world/GrafikLobiKait.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[LampuFlyover] ";
constexpr int LayerAbaikanRay = 2;
EventToken langganan{};
bool berlangganan = false;

// A lamp being gathered from its triangles. jumlah holds centres weighted by area, so pusat is the
// true middle however the faces are cut: areas 0.1 at x = 0 and 0.3 at x = 1 give 0.75.
struct Gugus {
    Vector3 jumlah{};
    float luas = 0;
    Vector3 min{}, max{};

    Vector3 pusat() const { return jumlah / std::max(luas, 0.000001f); }
    void lebarkan(const Vector3& p) {
        min = Vector3::min(min, p);
        max = Vector3::max(max, p);
    }
};

// Returns the zero vector for a near-zero input instead of dividing by its length.
Vector3 satuan(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3{};
}

// Index into the brightness vectors: 0 by day or without a manager, 1 when isSore, 2 when isMalam.
int waktuSekarang() {
    const DayNightManager* d = DayNightManager::Instance.get();
    return !d ? 0 : d->isMalam() ? 2 : d->isSore() ? 1 : 0;
}

float komponen(const Vector3& v, int i) { return i == 2 ? v.z : i == 1 ? v.y : v.x; }

}  // namespace

void ZupLampuFlyover::Mulai() {
    if (berlangganan) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { SaatScene(s, m); });
    berlangganan = true;
    SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
}

void ZupLampuFlyover::SaatScene(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF || !GrafikLobiKait::Gameplay(scene.name())) return;
    // Keeps repeated calls from adding a second component, which would draw every card twice.
    for (GameObject* root : scene.getRootGameObjects())
        if (root->getComponent<ZupLampuFlyover>()) return;
    GameObject* go = GameObject::create("ZupLampuFlyover (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupLampuFlyover>();
}

// Each group gets its own copy of the base material, so its brightness can change without touching
// the other three.
std::shared_ptr<Material> ZupLampuFlyover::Bahan(const Material& dasar, const std::string& nama) {
    auto m = std::make_shared<Material>(dasar);
    m->setName("LampuFlyover_" + nama);
    m->setMainTexture(QalLampuJalan::TexHalo());
    return m;
}

// Brightness travels in the alpha, held to 0..1; a null material is skipped, so calling this
// before Susun has made the materials does no harm.
void ZupLampuFlyover::warnai(Material* m, float alpha) const {
    if (m) m->setColor(Color{warna.r, warna.g, warna.b, Mathf::clamp01(alpha)});
}

bool ZupLampuFlyover::Led(float u, float v) {
    return std::fabs(u - UvLed.x) < TolUv && std::fabs(v - UvLed.y) < TolUv;
}

// Appends the lamps of one mesh to hasil in world space and does not clear the list. Meshes
// without one texture coordinate per vertex are skipped, since lamp faces could not be told apart.
void ZupLampuFlyover::CariLampu(const Mesh& mesh, const Matrix4x4& m, std::vector<Lampu>& hasil) {
    const std::vector<Vector2>& uv = mesh.uv(0);
    const std::vector<Vector3>& v = mesh.vertices();
    if (uv.empty() || uv.size() != v.size()) return;
    std::vector<Gugus> gugus;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (mesh.topology(s) != MeshTopology::Triangles) continue;
        const std::vector<uint32_t>& idx = mesh.indices(s);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
            // All three corners must lie on the lamp spot of the texture; a triangle that only
            // touches it is not a lamp face.
            if (!Led(uv[a].x, uv[a].y) || !Led(uv[b].x, uv[b].y) || !Led(uv[c].x, uv[c].y)) continue;
            const Vector3 p0 = m.multiplyPoint3x4(v[a]), p1 = m.multiplyPoint3x4(v[b]), p2 = m.multiplyPoint3x4(v[c]);
            const Vector3 n = Vector3::cross(p1 - p0, p2 - p0);
            const float panjangN = n.magnitude();
            const float luas = panjangN / 2;
            // The cross product's length is twice the area, hence the halving above. Slivers are
            // dropped, as are faces tilted more than about 45 degrees from level; fabs accepts
            // faces looking up as well as down.
            if (luas < 0.00001f || std::fabs(n.y) < 0.7f * panjangN) continue;
            const Vector3 tengah = (p0 + p1 + p2) / 3.0f;
            Gugus* masuk = nullptr;
            // Only the newest clusters are looked at: a lamp's faces come together in the mesh.
            for (size_t k = gugus.size(), dilihat = 0; k > 0 && dilihat < 8; --k, ++dilihat)
                if ((gugus[k - 1].pusat() - tengah).sqrMagnitude() < 1.44f) {
                    masuk = &gugus[k - 1];
                    break;
                }
            if (!masuk) {
                // The box starts at a real corner. Starting from zero would stretch it to the
                // world origin and give the lamp a huge length.
                gugus.push_back(Gugus{{}, 0, p0, p0});
                masuk = &gugus.back();
            }
            masuk->jumlah = masuk->jumlah + tengah * luas;
            masuk->luas += luas;
            masuk->lebarkan(p0);
            masuk->lebarkan(p1);
            masuk->lebarkan(p2);
        }
    }
    for (const Gugus& g : gugus) {
        Lampu l;
        l.pos = g.jumlah / std::max(g.luas, 0.000001f);
        l.luas = g.luas;
        // The lamp's length is the longer side of its world-aligned box, so its direction is
        // always X or Z, also for a lamp standing at an angle.
        const float dx = g.max.x - g.min.x, dz = g.max.z - g.min.z;
        l.panjang = std::max(dx, dz);
        l.arahPanjang = dx >= dz ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        hasil.push_back(l);
    }
}

// Looks up to 16 units straight down for a surface to light. Returns false, with both outputs
// zero, when nothing suitable is hit.
bool ZupLampuFlyover::Tanah(const Vector3& p, Vector3& titik, Vector3& normal) const {
    titik = {};
    normal = {};
    std::array<RaycastHit, 16> hit;
    const QueryFilter filter{~(1u << LayerAbaikanRay), QueryTriggerInteraction::Ignore};
    const int n = Physics::world().raycastAll(Ray{p, Vector3::down()}, 16, hit, filter);
    float terdekat = std::numeric_limits<float>::max();
    bool ada = false;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hit[static_cast<size_t>(i)];
        // Skips anything with a body, so a passing vehicle does not catch the light for good, as
        // well as steep faces and hits within 0.6 of the lamp. The nearest remaining hit is picked
        // by comparison, so the order of the results does not matter.
        if (!h.collider || h.collider->attachedBody() || h.normal.y < 0.6f || h.distance < 0.6f) continue;
        if (h.distance >= terdekat) continue;
        terdekat = h.distance;
        titik = h.point;
        normal = h.normal;
        ada = true;
    }
    return ada;
}

// Corners come in pairs, first edge then second, each left to right. The four vertices go into
// shared lists, while jenis picks the index list that later becomes a submesh.
void ZupLampuFlyover::Quad(int jenis, const std::array<Vector3, 4>& p, const std::array<Vector2, 4>& u) {
    const auto s = static_cast<uint32_t>(_v.size());
    for (int i = 0; i < 4; ++i) {
        _v.push_back(p[static_cast<size_t>(i)]);
        _u.push_back(u[static_cast<size_t>(i)]);
    }
    auto& t = _t[static_cast<size_t>(jenis)];
    t.insert(t.end(), {s, s + 2, s + 1, s + 2, s + 3, s + 1});
}

// A beam card, a wide at the lamp and b at the ground, both as half widths. V runs from the middle
// of the texture at the lamp to its edge at the ground.
void ZupLampuFlyover::Trapesium(int jenis, const Vector3& atas, const Vector3& bawah, const Vector3& x, float a,
                                float b) {
    Quad(jenis, {atas - x * a, atas + x * a, bawah - x * b, bawah + x * b},
         {Vector2{0.08f, 0.5f}, Vector2{0.92f, 0.5f}, Vector2{0, 1}, Vector2{1, 1}});
}

void ZupLampuFlyover::Bangun(const std::string& nama, const std::vector<Lampu>& lampu) {
    _v.clear();
    _u.clear();
    for (auto& t : _t) t.clear();
    for (const Lampu& l : lampu) {
        const Vector3 atas = l.pos - Vector3{0, 0.03f, 0};
        Vector3 g, n;
        float h = 8;
        if (Tanah(atas, g, n)) {
            h = atas.y - g.y;
            // Ground this close leaves no room for a beam, so the lamp gets no cards. With no
            // ground found, a level surface 8 below is assumed.
            if (h < 1.2f) continue;
        } else {
            g = atas - Vector3{0, 8, 0};
            n = Vector3::up();
        }
        const float s = h * lebarSorot;
        // Half width of the beam's foot, from 0.75 up to 4.5: s = 1 gives 0.75, s = 6 gives 3, s =
        // 12 gives 4.5.
        const float bawah = s < 1.5f ? 0.75f : std::min(s, 9.0f) * 0.5f;
        const float a = std::max(0.18f, l.panjang / 2);
        // Lamps are sorted by face area alone: between 0.2 and 0.42 they use lists 2 and 3,
        // otherwise 0 and 1. The pool always sits one after its beam.
        const bool dek = l.luas > 0.2f && l.luas < 0.42f;
        const int sorot = dek ? 2 : 0;
        const Vector3 d = l.arahPanjang;
        // Two cards crossed at right angles, so the beam does not vanish when one of them is seen
        // edge-on.
        Trapesium(sorot, atas, g, d, a, a / 2 + bawah);
        Trapesium(sorot, atas, g, Vector3::cross(Vector3::up(), d), 0.15f, bawah);
        const Vector3 bidang = n.magnitude() < std::numeric_limits<float>::min() ? d : Vector3::projectOnPlane(d, n);
        const Vector3 vv = satuan(bidang);
        const Vector3 ww = satuan(Vector3::cross(n, d));
        // The pool lies in the plane of the ground, also on a slope, and is lifted by 0.05 so it
        // does not flicker against the road surface.
        const Vector3 c = g + n * 0.05f;
        const float pv = a + 1.25f * bawah, pw = 1.25f * bawah;
        Quad(sorot + 1, {c - vv * pv - ww * pw, c + vv * pv - ww * pw, c - vv * pv + ww * pw, c + vv * pv + ww * pw},
             {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}});
    }
    if (_v.empty()) return;
    auto mesh = std::make_shared<Mesh>("KartuCahaya_" + nama);
    // Sixteen-bit indices end at 65535. With 12 vertices per lamp the switch comes at 5417 lamps
    // in one piece.
    if (_v.size() > 65000) mesh->setIndexFormat(IndexFormat::UInt32);
    mesh->setVertices(_v);
    mesh->setUv(0, _u);
    const std::array<std::shared_ptr<Material>, 4> bahan = {_mSorotKolong, _mGenangKolong, _mSorotAtas, _mGenangAtas};
    std::vector<std::shared_ptr<Material>> mats;
    int sub = 0;
    for (const auto& t : _t) sub += t.empty() ? 0 : 1;
    mesh->setSubMeshCount(sub);
    sub = 0;
    // Empty lists get no submesh. Triangles and materials are added in the same pass, so material
    // i always belongs to submesh i.
    for (size_t k = 0; k < 4; ++k) {
        if (_t[k].empty()) continue;
        mesh->setTriangles(_t[k], sub++);
        mats.push_back(bahan[k]);
    }
    mesh->recalculateBounds();
    mesh->uploadMeshData(true);
    GameObject* go = GameObject::create("Cahaya_" + nama);
    // The vertices are already world positions, so this object has to stay at the origin,
    // unrotated and unscaled, for the cards to sit under their lamps.
    go->transform().setParent(&transform(), false);
    go->addComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterials(std::move(mats));
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    _potong.push_back(Potong{r, transformBounds(mesh->bounds(), go->transform().localToWorldMatrix())});
}

// Borrowed pointers; they are null before Susun has made the materials and after onDestroy.
std::array<Material*, 4> ZupLampuFlyover::Bahan4() const {
    return {_mSorotKolong.get(), _mGenangKolong.get(), _mSorotAtas.get(), _mGenangAtas.get()};
}

void ZupLampuFlyover::start() { startRoutine(Susun()); }

Routine ZupLampuFlyover::Susun() {
    co_await nextFrame();
    co_await nextFrame();
    std::shared_ptr<Material> dasar = RenderResources::material("QalLampu/LampuHalo");
    if (!dasar) {
        Log::warning(std::string(TAG) + "QalLampu/LampuHalo ga ketemu → mati");
        co_return;
    }
    _mSorotKolong = Bahan(*dasar, "SorotKolong");
    _mGenangKolong = Bahan(*dasar, "GenangKolong");
    _mSorotAtas = Bahan(*dasar, "SorotAtas");
    _mGenangAtas = Bahan(*dasar, "GenangAtas");
    const Scene scene = gameObject().scene();
    // Weak references, because the loop below pauses between pieces and an object may be destroyed
    // meanwhile; each one is checked again before use.
    std::vector<Ref<MeshFilter>> potongan;
    for (MeshFilter* f : findObjectsOfType<MeshFilter>(false)) {
        const GameObject& go = f->gameObject();
        if (!(go.scene() == scene) || go.name().rfind(AwalanNama, 0) != 0 || !f->sharedMesh) continue;
        if (!f->sharedMesh->isReadable()) {
            Log::warning(std::string(TAG) + "mesh " + go.name() + " ga Read/Write → dilewat");
            continue;
        }
        potongan.emplace_back(f);
    }
    int total = 0, dihitung = 0;
    std::vector<Lampu> lampu;
    for (const Ref<MeshFilter>& ref : potongan) {
        MeshFilter* f = ref.get();
        if (!f || !f->sharedMesh) continue;
        lampu.clear();
        CariLampu(*f->sharedMesh, f->transform().localToWorldMatrix(), lampu);
        if (lampu.empty()) continue;
        Bangun(f->gameObject().name(), lampu);
        total += static_cast<int>(lampu.size());
        ++dihitung;
        // One piece per frame spreads the cost of the search and the raycasts. Pieces without
        // lamps do not use up a frame.
        co_await nextFrame();
    }
    Log::info(std::string(TAG) + std::to_string(total) + " lampu di " + std::to_string(dihitung) +
              " potongan flyover → " + std::to_string(_potong.size()) + " mesh kartu cahaya (tanpa Light)");
    // Makes the next check in update colour the materials even if neither the time of day nor the
    // graphics level has changed.
    _kotor = true;
}

void ZupLampuFlyover::update() {
    if (_potong.empty()) return;
    // Unscaled time keeps the half-second checks going while the game's time is slowed or stopped.
    const float sekarang = Time::unscaledTime();
    if (sekarang < _cek) return;
    _cek = sekarang + 0.5f;
    const int waktu = waktuSekarang();
    const int tingkat = GrafikLobiKait::TingkatSekarang();
    if (waktu != _waktu || tingkat != _tingkat || _kotor) {
        _waktu = waktu;
        _tingkat = tingkat;
        _kotor = false;
        const float k = komponen(kaliKolong, waktu), t = komponen(kaliAtas, waktu);
        // The lowest graphics level hides only the beams; the pools on the ground keep their
        // brightness.
        const float sorot = tingkat == 0 ? 0 : terangSorot;
        warnai(_mSorotKolong.get(), k * sorot);
        warnai(_mGenangKolong.get(), k * terangGenangan);
        warnai(_mSorotAtas.get(), t * sorot);
        warnai(_mGenangAtas.get(), t * terangGenangan);
    }
    const Camera* cam = Camera::main();
    for (const Potong& p : _potong) {
        MeshRenderer* r = p.r.get();
        if (!r) continue;
        // Measured to the nearest point of the piece's box, so a long piece stays lit while the
        // camera is beside any part of it. Without a camera everything is shown.
        r->enabled = !cam || p.b.sqrDistance(cam->transform().position()) < JarakMati * JarakMati;
    }
}

// Lets go of the generated meshes and the four materials; renderers that are already gone are
// skipped.
void ZupLampuFlyover::onDestroy() {
    for (const Potong& p : _potong)
        if (MeshRenderer* r = p.r.get())
            if (auto* f = r->gameObject().getComponent<MeshFilter>()) f->sharedMesh.reset();
    _potong.clear();
    _mSorotKolong.reset();
    _mGenangKolong.reset();
    _mSorotAtas.reset();
    _mGenangAtas.reset();
}

}  // namespace zup::game
