// The bike on show, dressed: a three-lamp product light rig that follows the
// view, a gloss pass over its shiny sub-meshes and soft contact shadows under
// and between the wheels.
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/KilapMotor.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/Regex.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[GrafikLobi] ";
constexpr int LapisanAbaikanRay = 2;

// Compiled on the first call and kept. Should the pattern fail to compile, this gives null and
// Karet answers false for any name. The word's end is left open, so "Ban2" and "Front_Tires"
// match, while "Urban" does not because a letter stands before "ban".
const Regex* polaKaret() {
    static const std::optional<Regex> r =
        Regex::compile("(^|[^a-z])(ban|tire|tyre|karet|rubber|grip)", RegexCase::IgnoreCase);
    return r ? &*r : nullptr;
}

}  // namespace

bool ZupGrafikLobi::Karet(const std::string& nama) {
    const Regex* r = polaKaret();
    return r && r->isMatch(nama);
}

// ---- product lights ----

void ZupGrafikLobi::LampuProduk(float dt) {
    // Built on the first call and kept as a child of this object. The lamps start disabled, so
    // nothing shines until SetLampu has placed and aimed them.
    if (!_rigGo.get()) {
        GameObject* rig = GameObject::create("LampuProdukLobi", &transform());
        auto buat = [&](const char* nama) {
            auto* l = GameObject::create(nama, &rig->transform())->addComponent<Light>();
            l->type = LightType::Spot;
            l->shadows = LightShadows::None;
            l->setEnabled(false);
            return l;
        };
        _rigGo = rig;
        _lKunci = buat("Kunci");
        _lTepiKa = buat("TepiKanan");
        _lTepiKi = buat("TepiKiri");
    }
    Transform* m = _motor.get();
    Camera* k = _kamPakai.get();
    if (!m || !k || !_lKunci || !_lTepiKa || !_lTepiKi) return;
    const Vector3 T = PusatMotor();
    const Vector3 C = k->transform().position();
    Vector3 v = T - C;
    // Only the horizontal part of the view direction counts, so the lamps keep their height when
    // the camera tilts. A camera straight above the bike leaves no such part; the bike's own
    // forward then stands in, and world forward if that is vertical too.
    v.y = 0;
    if (v.sqrMagnitude() > 0.0001f) {
        v = v.normalized();
    } else {
        v = m->forward();
        v.y = 0;
        v = v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::forward();
    }
    // Eases the rig towards the view at a rate that does not depend on frame rate: a 1/60 s frame
    // covers about 8% of the way. The cap of 0.1 s limits a long frame to about 39%, so a stall
    // does not make the lamps jump. The first call after LampuMati takes the view direction at
    // once.
    if (_rigArahAda) {
        const float t = 1 - std::exp(-5 * std::min(dt, 0.1f));
        v = Vector3::slerp(_rigArah, v, t).normalized();
    }
    _rigArah = v;
    _rigArahAda = true;
    float s = 1;
    // Stretches the rig with the bike: a bounds extent of 1.2 gives scale 1, and 0.6 would give
    // 0.5 but is held at 0.7. Without bounds the scale stays 1.
    if (_adaBatas) s = std::clamp(_batas.extents.magnitude() / 1.2f, 0.7f, 1.6f);
    const Vector3 up = Vector3::up();
    const Vector3 right = Vector3::cross(up, v);
    // The key lamp stands on the camera's side (minus v), up and to the left, while the two edge
    // lamps below stand behind the bike (plus v) and aim slightly above its centre.
    SetLampu(*_lKunci, T + (up * 1.9f - v * 2.6f - right * 1.5f) * s, T, Color{1, 0.96f, 0.9f, 1}, kuatKunci, 70, 1);
    const Vector3 bidik = T + up * 0.15f;
    SetLampu(*_lTepiKa, T + (up * 1.9f + right * 2 + v * 2.4f) * s, bidik, warnaTepiKanan, kuatTepi, 50, 0.5f);
    if (_tingkat >= 1)
        SetLampu(*_lTepiKi, T + (up * 1.7f - right * 2 + v * 2.4f) * s, bidik, warnaTepiKiri, kuatTepi, 50, 0.5f);
    else
        _lTepiKi->setEnabled(false);
    _rigNyala = true;
}

// Places one spot lamp and aims it at bidik. Intensity grows with the squared distance, which
// offsets inverse-square falloff, so kuat means the same brightness at any rig scale. With the key
// lamp at scale 1, d is about 3.55, which gives 12.62 * 0.8 * 0.25, about 2.5, and a range of
// 4.55.
void ZupGrafikLobi::SetLampu(Light& l, const Vector3& pos, const Vector3& bidik, const Color& c, float kuat,
                             float sudut, float tambah) {
    l.transform().setPosition(pos);
    const Vector3 arah = bidik - pos;
    // A lamp sitting on its target has no direction to look in, so it keeps its last rotation.
    if (arah.sqrMagnitude() > 1e-8f) l.transform().setRotation(Quaternion::lookRotation(arah.normalized(), Vector3::up()));
    l.color = c;
    const float d = arah.magnitude();
    l.intensity = d * d * kuat * 0.25f;
    l.range = d + tambah;
    l.spotAngle = sudut;
    l.innerSpotAngle = sudut * 0.4f;
    l.setEnabled(kuat > 0);
}

void ZupGrafikLobi::LampuMati() {
    if (!_rigNyala) return;
    _rigNyala = false;
    // Forgetting the direction makes the next LampuProduk start from the current view instead of
    // swinging over from an old one.
    _rigArahAda = false;
    for (Light* l : {_lKunci.get(), _lTepiKa.get(), _lTepiKi.get()})
        if (l) l->setEnabled(false);
}

// ---- gloss layer ----

bool ZupGrafikLobi::SiapinMatKilap() {
    if (_matLapis) return true;
    // The shader is looked up once; a failed search is remembered, so Kilap does not repeat it
    // each frame. HapusDandan clears the mark and allows another try.
    if (_shaderDicoba) return false;
    _shaderDicoba = true;
    const Shader* sh = Shader::find("QalFoto/ZupFotoKinclong");
    if (!sh || !sh->supported()) return false;
    _matLapis = std::make_shared<Material>(sh);
    _matLapis->setName("LapisKilapLobi");
    // An added highlight: the overlay's own colour stays out of the picture.
    _matLapis->setColor("_BaseColor", Color{0, 0, 0, 1});
    TulisMatKilap();
    return true;
}

// Copies the tunables into the material. A tunable changed after the material exists shows only
// once this has run again.
void ZupGrafikLobi::TulisMatKilap() {
    if (!_matLapis) return;
    _matLapis->setFloat("_Kuat", kuatKilap);
    _matLapis->setFloat("_F0", pantulanDepan);
    _matLapis->setFloat("_Kilau", kuatKilau);
    _matLapis->setFloat("_Tajam", tajamKilau);
    _matLapis->setFloat("_BatasRefl", batasTerang);
}

void ZupGrafikLobi::Kilap() {
    _kilapDigambar = 0;
    if (!SiapinMatKilap()) {
        _kilap = false;
        return;
    }
    // The list is rebuilt when the layer was off before this call or its time is up; in between,
    // the same list is drawn again.
    if (!_kilap || Time::realtimeSinceStartup() >= _susunBerikut) SusunLapis();
    GambarLapis();
    _kilap = true;
}

void ZupGrafikLobi::KilapMati() {
    // The old list stays in memory, but clearing this flag forces a rebuild before it could be
    // drawn again.
    _kilap = false;
    _kilapDigambar = 0;
}

// Collects the shiny sub-meshes of the current bike, skipping rubber, parts without a mesh and
// materials without smoothness. While the parts menu is open the list is renewed every 0.5 s
// instead of 2 s, so swapped parts pick up the gloss sooner.
void ZupGrafikLobi::SusunLapis() {
    const ZupModifUI* modif = ZupModifUI::Instance.get();
    _susunBerikut = Time::realtimeSinceStartup() + (modif && modif->IsOpen() ? 0.5f : 2.0f);
    _lapis.clear();
    Transform* m = _motor.get();
    if (!m) return;
    size_t pakai = 0;
    MaterialPropertyBlock blok;
    for (MeshRenderer* r : m->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r || !r->enabled || Karet(r->gameObject().name())) continue;
        MeshFilter* mf = r->gameObject().getComponent<MeshFilter>();
        if (!mf || !mf->sharedMesh) continue;
        // One block serves all renderers in the loop, so it is emptied first; otherwise values of
        // the previous part would leak into the next.
        blok.clear();
        if (r->hasPropertyBlock()) r->getPropertyBlock(blok);
        const float ukuran = r->bounds().size().sqrMagnitude();
        const auto& mats = r->sharedMaterials();
        const int n = std::min(mf->sharedMesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int j = 0; j < n; ++j) {
            const Material* mat = mats[static_cast<size_t>(j)].get();
            if (!mat || !mat->hasProperty("_Smoothness") || Karet(mat->name())) continue;
            // A value set on the renderer's property block wins over the material's, since that is
            // what the part is drawn with. No metallic value anywhere counts as 0.
            const float metal = blok.hasProperty("_Metallic")  ? blok.getFloat("_Metallic")
                                : mat->hasProperty("_Metallic") ? mat->getFloat("_Metallic")
                                                                : 0.0f;
            const float halus =
                blok.hasProperty("_Smoothness") ? blok.getFloat("_Smoothness") : mat->getFloat("_Smoothness");
            const float g = KilapMotor::GerbangKilap(halus, metal);
            if (g <= 0.001f) continue;
            // Blocks are reused from one rebuild to the next. The pool holds them by shared
            // pointer, so the raw pointers in _lapis stay valid when the pool grows.
            if (pakai == _poolMpb.size()) _poolMpb.push_back(std::make_shared<MaterialPropertyBlock>());
            MaterialPropertyBlock* mpb = _poolMpb[pakai++].get();
            mpb->clear();
            mpb->setFloat("_Gloss", g);
            _lapis.push_back(Lapis{r, mf, mf->sharedMesh, j, mpb, ukuran});
        }
    }
    // Zero means no limit, which is the case in the garage from level 1. Level 0 is capped at 24
    // layers in either kind of scene; a ride gets 48 at level 1 and 120 at level 2.
    int batas = 0;
    if (_tingkat == 0) batas = bagianKilapHemat;
    else if (_gameplay) batas = _tingkat == 1 ? kilapGameplaySeimbang : kilapGameplayTajam;
    if (batas > 0 && static_cast<int>(_lapis.size()) > batas) {
        // Keeps the largest parts. Sub-meshes of one renderer share its size, and the stable sort
        // leaves them in their order.
        std::stable_sort(_lapis.begin(), _lapis.end(), [](const Lapis& a, const Lapis& b) { return a.ukuran > b.ukuran; });
        _lapis.resize(static_cast<size_t>(batas));
    }
}

void ZupGrafikLobi::GambarLapis() {
    for (const Lapis& p : _lapis) {
        MeshRenderer* r = p.r.get();
        MeshFilter* mf = p.mf.get();
        // A destroyed part or a swapped mesh makes the entry stale: it is skipped and the next
        // Kilap rebuilds the list. A part that is merely hidden, as tested below, keeps its entry
        // and returns when shown.
        if (!r || !mf || mf->sharedMesh != p.mesh) {
            _susunBerikut = 0;
            continue;
        }
        if (!r->enabled || r->forceRenderingOff || !r->gameObject().activeInHierarchy()) continue;
        if (RenderSystem::drawMesh(p.mesh, p.sub, r->transform().localToWorldMatrix(), _matLapis, p.mpb,
                                   r->gameObject().layer()))
            ++_kilapDigambar;
    }
}

bool ZupGrafikLobi::FitmentAktif() {
    const float now = Time::realtimeSinceStartup();
    // The hook is asked at most every 0.25 s and the last answer serves in between. An unset hook
    // counts as false.
    if (now < _fitmentBerikut) return _fitmentAktif;
    _fitmentBerikut = now + 0.25f;
    _fitmentAktif = kait().fitmentModeAktif && kait().fitmentModeAktif();
    return _fitmentAktif;
}

// ---- contact shadows ----

void ZupGrafikLobi::BayanganKontak() {
    const float now = Time::realtimeSinceStartup();
    // Patches are placed anew ten times a second but drawn on each call. The count drops to zero
    // first, so a bike lacking either wheel reference shows no patches rather than old ones.
    if (now >= _kontakBerikut) {
        _kontakBerikut = now + 0.1f;
        _jumlahKontak = 0;
        if (!_matKontak) {
            std::shared_ptr<Material> dasar = RenderResources::material("QalLampu/LampuHalo");
            if (!dasar) {
                bayanganKontak = false;
                Log::warning(TAG + std::string("QalLampu/LampuHalo ga ketemu \xE2\x86\x92 bayangan kontak mati"));
                return;
            }
            // Works on a copy, because the changes below would otherwise alter the shared halo
            // material.
            _matKontak = std::make_shared<Material>(*dasar);
            _matKontak->setName("ZupBayanganKontakLobi");
            _matKontak->setFloat("_SrcBlend", 5);
            _matKontak->setFloat("_DstBlend", 10);
            _matKontak->setTexture("_BaseMap", QalLampuJalan::TexHalo());
            _matKontak->setColor("_BaseColor", Color{0, 0, 0, 1});
        }
        if (!_quad) _quad = QalLampuJalan::Quad();
        RodalajuBikeController* b = _bike.get();
        Transform* depan = b ? b->bikeReferences.FrontWheel.get() : nullptr;
        Transform* belakang = b ? b->bikeReferences.RearWheel.get() : nullptr;
        if (depan && belakang)
            SusunKontak(depan->position(), Tanah(depan->position()), belakang->position(), Tanah(belakang->position()));
    }
    GambarKontak();
}

// Finds the ground under a wheel with a ray from 0.3 above it, reaching 2.2 below it. Hits with a
// physics body, surfaces steeper than 60 degrees (normal.y below 0.5) and the bike's own colliders
// are passed over. The nearest remaining hit wins whatever order the hits come in.
std::optional<RaycastHit> ZupGrafikLobi::Tanah(const Vector3& roda) {
    const uint32_t mask = ~(1u << LapisanAbaikanRay);
    const int n = Physics::world().raycastAll(Ray{roda + Vector3::up() * 0.3f, Vector3::down()}, 2.5f, _hit,
                                              QueryFilter{mask, QueryTriggerInteraction::Ignore});
    const Transform* m = _motor.get();
    std::optional<RaycastHit> terbaik;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = _hit[static_cast<size_t>(i)];
        if (!h.collider || h.body || h.normal.y < 0.5f) continue;
        if (const ColliderComponent* cc = ColliderComponent::of(h.collider); cc && m)
            if (&cc->transform() == m || cc->transform().isChildOf(*m)) continue;
        if (!terbaik || h.distance < terbaik->distance) terbaik = h;
    }
    return terbaik;
}

void ZupGrafikLobi::SusunKontak(const Vector3& depan, const std::optional<RaycastHit>& tanahDepan,
                                const Vector3& belakang, const std::optional<RaycastHit>& tanahBelakang) {
    _jumlahKontak = 0;
    const Vector3 arah = depan - belakang;
    auto roda = [&](const Vector3& p, const RaycastHit& t) {
        // The wheel's height above ground sizes its patch: 0.3 gives 0.18 wide by 0.45 long. The
        // clamp keeps a patch visible when the wheel sinks in, and small when it is lifted.
        const float h = std::clamp(p.y - t.point.y, 0.15f, 0.5f);
        TambahKontak(t.point, t.normal, arah, 0.6f * h, 1.5f * h, 0.7f);
    };
    if (tanahDepan) roda(depan, *tanahDepan);
    if (tanahBelakang) roda(belakang, *tanahBelakang);
    // The long faint patch between the wheels needs both ground points. Points 1.3 apart give a
    // length of 1.9, so it reaches 0.3 past each.
    if (tanahDepan && tanahBelakang) {
        const Vector3 tengah = (tanahDepan->point + tanahBelakang->point) * 0.5f;
        const Vector3 n = (tanahDepan->normal + tanahBelakang->normal).normalized();
        const float panjang = (tanahDepan->point - tanahBelakang->point).magnitude() + 0.6f;
        TambahKontak(tengah, n, arah, 0.6f, panjang, 0.32f);
    }
}

void ZupGrafikLobi::TambahKontak(const Vector3& titik, const Vector3& normal, Vector3 arah, float lebar, float panjang,
                                 float op) {
    if (_jumlahKontak >= 3) return;
    const bool adaNormal = normal.sqrMagnitude() > 1e-12f;
    auto proyeksi = [&](const Vector3& v) { return adaNormal ? Vector3::projectOnPlane(v, normal) : v; };
    // The patch must lie flat on its ground, so the bike's direction is projected onto the
    // surface. If almost nothing is left, world forward is tried, then world right, because
    // normalising a zero vector gives no usable direction.
    arah = proyeksi(arah);
    if (arah.sqrMagnitude() < 0.0001f) arah = proyeksi(Vector3::forward());
    if (arah.sqrMagnitude() < 0.0001f) arah = Vector3::right();
    arah = arah.normalized();
    const size_t i = static_cast<size_t>(_jumlahKontak++);
    _kontak[i] = Kontak{titik, normal, lebar, panjang, op};
    const Vector3 maju = adaNormal ? normal.normalized() : Vector3::up();
    // The quad faces along the normal with its height along the bike, so lebar scales x and
    // panjang scales y. The lift of 0.012 keeps it from flickering against the ground.
    _kontakMat[i] = Matrix4x4::trs(titik + normal * 0.012f, Quaternion::lookRotation(maju, arah), Vector3{lebar, panjang, 1});
    _kontakMpb[i].setColor("_BaseColor", Color{0, 0, 0, op});
}

void ZupGrafikLobi::GambarKontak() {
    if (!_matKontak || !_quad) return;
    for (int i = 0; i < _jumlahKontak; ++i)
        RenderSystem::drawMesh(_quad, 0, _kontakMat[static_cast<size_t>(i)], _matKontak, &_kontakMpb[static_cast<size_t>(i)],
                               0);
}

void ZupGrafikLobi::HapusDandan() {
    _lapis.clear();
    _matLapis.reset();
    _shaderDicoba = false;
    _kilap = false;
    _matKontak.reset();
    _jumlahKontak = 0;
    // The lamps are children of the rig and go with it, so their references are dropped too; the
    // next LampuProduk builds a new rig.
    if (GameObject* g = _rigGo.get()) destroy(g);
    _rigGo.reset();
    _lKunci.reset();
    _lTepiKa.reset();
    _lTepiKi.reset();
    _rigNyala = false;
    _rigArahAda = false;
}

}  // namespace zup::game
