/*
 * Builds the lobby's neon stage and gives its tubes and floor ring a glow made of transparent
 * cards instead of post-processing. BangunPanggung creates the shapes and lights and fills the
 * component's lists; start then reads those lists to add the glow, so they must be filled first.
 * After that, update follows the graphics level to switch the coloured lights, and lateUpdate
 * turns the upright cards towards the camera. Objects, materials and meshes made for the glow are
 * noted in the _sampah lists, which onDestroy empties.
 */
#include "game/photo/ZupNeonLobi.h"

#include <algorithm>
#include <cmath>

#include "game/photo/ZupStudioRuangan.h"
#include "game/world/QalLampuJalan.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

ZupNeonLobi::Kait& ZupNeonLobi::kait() {
    static Kait k;
    return k;
}

// Alpha of one texel in a 32 x 64 strip. Along the height a smoothstep fades the outer 15 % at
// both ends; across the width a triangle, squared, peaks in the middle. Texel (15, 32) has s = 1
// and t = 0.969, giving 239; (15, 0) has s = 0.0079 and gives 2; (0, 32) rounds to 0.
int ZupNeonLobi::AlphaPita(int x, int y) {
    const float v = (y + 0.5f) / 64;
    const float a = std::clamp(std::min(v, 1 - v) / 0.15f, 0.0f, 1.0f);
    const float s = 3 * a * a - 2 * a * a * a;
    const float u = (x + 0.5f) / 32;
    const float t = 1 - std::fabs(2 * u - 1);
    return static_cast<int>(std::nearbyint(255 * s * t * t));
}

std::shared_ptr<Texture2D> ZupNeonLobi::TexPita() {
    // Built once and shared by all instances, so it stays out of the _sampah lists and outlives
    // any single stage. The texels are white because the tint comes from _BaseColor.
    static std::shared_ptr<Texture2D> tex;
    if (tex) return tex;
    tex = std::make_shared<Texture2D>(32, 64, true);
    tex->setName("NeonPita");
    std::vector<Color32> px(32 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            px[static_cast<size_t>(y * 32 + x)] = Color32{255, 255, 255, static_cast<uint8_t>(AlphaPita(x, y))};
    tex->setPixels32(px);
    tex->setWrapMode(WrapMode::Clamp);
    tex->apply(true, true);
    return tex;
}

// A flat ring in the XZ plane between the two radii, with an inner (even) and an outer (odd)
// vertex per step. U runs from 0 inside to 1 outside, so the strip's bright middle follows the
// centre of the band; V stays at 0.5, clear of the faded ends, so the ring shows no seam.
std::shared_ptr<Mesh> ZupNeonLobi::MeshPitaCincin(float dalam, float luar) {
    constexpr int N = 96;
    std::vector<Vector3> v(2 * N);
    std::vector<Vector2> uv(2 * N);
    std::vector<uint32_t> tri;
    tri.reserve(6 * N);
    for (int k = 0; k < N; ++k) {
        const float sudut = 2 * 3.14159265f * k / N;
        const float c = std::cos(sudut), s = std::sin(sudut);
        v[static_cast<size_t>(2 * k)] = Vector3{c * dalam, 0, s * dalam};
        v[static_cast<size_t>(2 * k + 1)] = Vector3{c * luar, 0, s * luar};
        uv[static_cast<size_t>(2 * k)] = Vector2{0, 0.5f};
        uv[static_cast<size_t>(2 * k + 1)] = Vector2{1, 0.5f};
        // The last step joins back to vertex 0: for k = 95, a is 190 and n is 0, giving triangles
        // (190, 0, 191) and (0, 1, 191).
        const uint32_t a = static_cast<uint32_t>(2 * k), n = k == N - 1 ? 0u : a + 2;
        tri.insert(tri.end(), {a, n, a + 1, n, n + 1, a + 1});
    }
    auto m = std::make_shared<Mesh>();
    m->setName("NeonPitaCincin (runtime)");
    m->setVertices(v);
    m->setUv(0, uv);
    m->setTriangles(tri);
    m->recalculateBounds();
    _sampahMesh.push_back(m);
    return m;
}

std::shared_ptr<Material> ZupNeonLobi::Bahan(const Material& dasar, std::shared_ptr<Texture2D> tex, const Color& warna,
                                             float kuat) {
    auto m = std::make_shared<Material>(dasar);
    m->setName("NeonPendar (runtime)");
    m->setTexture("_BaseMap", std::move(tex));
    Color c = warna;
    if (kuat > 1) {
        c.r *= kuat;
        c.g *= kuat;
        c.b *= kuat;
    }
    c.a = std::clamp(kuat, 0.0f, 1.0f);
    m->setColor("_BaseColor", c);
    _sampahBahan.push_back(m);
    return m;
}

// Picks the local scale that yields the wanted world size: 0.5 under a parent scaled by 2 becomes
// 0.25. Parent scales are expected to be positive; the 0.0001 floor avoids dividing by zero.
void ZupNeonLobi::SetSkalaDunia(Transform& t, const Vector3& ukuran) {
    Transform* induk = t.parent();
    if (!induk) {
        t.setLocalScale(ukuran);
        return;
    }
    const Vector3 s = induk->lossyScale();
    t.setLocalScale(Vector3{ukuran.x / std::max(s.x, 0.0001f), ukuran.y / std::max(s.y, 0.0001f),
                            ukuran.z / std::max(s.z, 0.0001f)});
}

// The card is noted for onDestroy but not for turning: the caller adds it to _kartu if it should
// face the camera.
GameObject* ZupNeonLobi::Kartu(const char* nama, Transform* induk, std::shared_ptr<Mesh> mesh,
                               std::shared_ptr<Material> bahan) {
    GameObject* go = GameObject::create(nama, induk);
    go->addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(bahan));
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    _sampahObjek.emplace_back(go);
    return go;
}

void ZupNeonLobi::BikinPendaran() {
    std::shared_ptr<Material> dasar = RenderResources::material("QalLampu/LampuHalo");
    if (!dasar) {
        Log::warning("[NeonLobi] QalLampu/LampuHalo ga ketemu → tanpa pendaran");
        return;
    }
    const std::shared_ptr<Mesh> quad = QalLampuJalan::Quad();
    const std::shared_ptr<Texture2D> halo = QalLampuJalan::TexHalo();
    const std::shared_ptr<Texture2D> pita = TexPita();
    for (size_t i = 0; i < tabung.size(); ++i) {
        Transform* t = tabung[i].get();
        if (!t) continue;
        const Color warna = i < warnaPendar.size() ? warnaPendar[i] : Color{1, 1, 1, 1};
        // The tube's cylinder is two units high at scale 1, so its world height is twice its
        // scale. The stage's tubes have scale 1 and are 2 high, which makes their glow 2.4.
        const float h = 2 * t->lossyScale().y;
        // Cards hang beside the tube, not under it, so that the tube's thin 0.06 scale does not
        // squeeze them.
        Transform* induk = t->parent() ? t->parent() : &transform();
        GameObject* p = Kartu("Pendar", induk, quad, Bahan(*dasar, pita, warna, kuatPendar));
        p->transform().setPosition(t->position());
        p->transform().setLocalScale(Vector3::one());
        SetSkalaDunia(p->transform(), Vector3{lebarPendar, h + 0.4f, 1});
        _kartu.emplace_back(&p->transform());
        GameObject* g = Kartu("Genangan", induk, quad, Bahan(*dasar, halo, warna, kuatGenangan));
        Vector3 pos = t->position();
        pos.y = pos.y - h / 2 - 0.08f + 0.012f;
        g->transform().setPosition(pos);
        // Lies flat facing the floor and is left out of _kartu, because HadapKamera would stand it
        // upright.
        g->transform().setRotation(Quaternion::lookRotation(Vector3::down(), Vector3::forward()));
        SetSkalaDunia(g->transform(), Vector3{1.7f, 1.7f, 1});
    }
    if (Transform* c = cincin.get()) {
        GameObject* p = Kartu("PendarCincin", &transform(), MeshPitaCincin(jariCincin - 0.22f, jariCincin + 0.22f),
                              Bahan(*dasar, pita, warnaCincin, 0.7f * kuatPendar));
        p->transform().setPosition(c->position() + Vector3::up() * 0.002f);
        p->transform().setRotation(c->rotation());
        p->transform().setLocalScale(Vector3::one());
    }
}

void ZupNeonLobi::start() { BikinPendaran(); }

// -2 differs from the -1 used when no level hook is set, so the first check after enabling sets
// the lights even if the level did not change.
void ZupNeonLobi::onEnable() {
    _cekBerikut = 0;
    _tingkatTerakhir = -2;
}

void ZupNeonLobi::update() { CekLampu(); }

void ZupNeonLobi::CekLampu() {
    const float now = Time::unscaledTime();
    if (now < _cekBerikut) return;
    // Leaves before the timer is moved on, so the check happens in the first frame after the
    // studio closes instead of up to a second later.
    if (kait().studioAktif && kait().studioAktif()) return;
    _cekBerikut = now + 1;
    const int tingkat = kait().tingkatGrafik ? kait().tingkatGrafik() : -1;
    if (tingkat == _tingkatTerakhir) return;
    _tingkatTerakhir = tingkat;
    // Level 0 turns the lights off unless paksaLampu is set; an unknown level (-1) keeps them on.
    // Since an unchanged level returns above, a new paksaLampu value shows at the next level
    // change or enable.
    const bool nyala = tingkat != 0 || paksaLampu;
    for (auto& l : lampuWarna)
        if (Light* x = l.get(); x && x->enabled() != nyala) x->setEnabled(nyala);
}

void ZupNeonLobi::lateUpdate() {
    if (_kartu.empty()) return;
    Camera* k = _kam.get();
    // The found camera is kept until it goes away or is disabled; then the search runs at most
    // once a second, and the cards keep their last rotation in between.
    if (!k || !k->isActiveAndEnabled()) {
        const float now = Time::unscaledTime();
        if (now < _cariKamBerikut) return;
        _cariKamBerikut = now + 1;
        k = kait().kameraGarasi ? kait().kameraGarasi() : nullptr;
        if (!k) k = Camera::main();
        _kam = k;
        if (!k) return;
    }
    HadapKamera();
}

// Needs _kam to be set, which lateUpdate ensures. The height difference is dropped so the cards
// stay upright: camera (0, 1.5, -5) and card (0, 1, 0) give direction (0, 0, 5).
void ZupNeonLobi::HadapKamera() {
    const Vector3 pk = _kam->transform().position();
    for (auto& r : _kartu) {
        Transform* t = r.get();
        if (!t) continue;
        Vector3 d = t->position() - pk;
        d.y = 0;
        // Within 1 cm of the camera horizontally there is no usable direction, so the card keeps
        // its rotation.
        if (d.sqrMagnitude() < 0.0001f) continue;
        t->setRotation(Quaternion::lookRotation(d, Vector3::up()));
    }
}

void ZupNeonLobi::onDestroy() {
    // Cards may hang under the tubes' parents rather than under this object, so they are destroyed
    // one by one.
    for (auto& g : _sampahObjek)
        if (GameObject* o = g.get()) destroy(o);
    _sampahObjek.clear();
    _sampahBahan.clear();
    _sampahMesh.clear();
    _kartu.clear();
}

}  // namespace zup::game

namespace zup::game {
namespace {

MeshRenderer* bentuk(const char* nama, Transform& induk, std::shared_ptr<Mesh> mesh, const Vector3& pos, const Vector3& skala,
                     std::shared_ptr<Material> bahan) {
    GameObject* go = GameObject::create(nama, &induk);
    go->transform().setLocalPosition(pos);
    go->transform().setLocalScale(skala);
    go->addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(bahan));
    return r;
}

std::shared_ptr<Material> bahanTabung(const Color& c) {
    std::shared_ptr<Material> kaca = RenderResources::material("QalLampu/LampuKaca");
    // Without the resource a plain material stands in, so the tubes are still built. Both colour
    // names are set because shaders differ in which one they read.
    auto m = kaca ? std::make_shared<Material>(*kaca) : std::make_shared<Material>();
    m->setColor("_BaseColor", c);
    m->setColor("_Color", c);
    return m;
}

}  // namespace

void ZupNeonLobi::Daftar() {
    SceneUi::registerComponent("ZupNeonLobi", [](GameObject& o, const std::string&) { BangunPanggung(o); });
}

ZupNeonLobi* ZupNeonLobi::BangunPanggung(GameObject& root) {
    // The neon stage beside the lobby's turntable: a low platform, eight tubes
    // alternating magenta and cyan round it, a ring on the floor and four coloured lights.
    {
        Transform& t = root.transform();
        auto lantai = std::make_shared<Material>();
        lantai->setColor("_Color", Color{0.08f, 0.08f, 0.1f, 1});
        lantai->setColor("_BaseColor", Color{0.08f, 0.08f, 0.1f, 1});
        bentuk("Platform", t, MeshPrimitives::cylinder(48), {0, 0.04f, 0}, {5.2f, 0.04f, 5.2f}, lantai);
        const Color magenta{1, 0.15f, 0.85f, 1}, cyan{0.1f, 0.85f, 1, 1};
        ZupNeonLobi* neon = root.addComponent<ZupNeonLobi>();
        for (int i = 0; i < 8; ++i) {
            // The half step puts the tubes at 22.5, 67.5 degrees and so on, clear of the lights at
            // 0, 90, 180 and 270.
            const float a = 2 * 3.14159265f * (i + 0.5f) / 8;
            const Color c = i % 2 == 0 ? magenta : cyan;
            // Centred at 1.08 and 2 high, the tube spans 0.08 to 2.08 and so stands on the
            // platform, whose top is 0.04 + 0.04 = 0.08.
            MeshRenderer* r = bentuk("Tabung", t, MeshPrimitives::cylinder(12), {std::cos(a) * 2.4f, 1.08f, std::sin(a) * 2.4f},
                                     {0.06f, 1, 0.06f}, bahanTabung(c));
            r->shadowCastingMode = ShadowCastingMode::Off;
            neon->tabung.emplace_back(&r->transform());
            // Pushed together with tabung, because BikinPendaran pairs tube and colour by index.
            neon->warnaPendar.push_back(c);
        }
        // Half as thick as its 0.01 height, 0.005, is added to 0.08, so the ring rests on the
        // platform top.
        MeshRenderer* cincin = bentuk("Cincin", t, MeshPrimitives::cylinder(64), {0, 0.085f, 0}, {4, 0.005f, 4},
                                      bahanTabung(Color{0.1f, 0.82f, 1, 1}));
        cincin->shadowCastingMode = ShadowCastingMode::Off;
        neon->cincin = &cincin->transform();
        for (int i = 0; i < 4; ++i) {
            const float a = 2 * 3.14159265f * i / 4;
            GameObject* go = GameObject::create("LampuNeon", &t);
            go->transform().setLocalPosition({std::cos(a) * 2, 1.6f, std::sin(a) * 2});
            auto* l = go->addComponent<Light>();
            l->type = LightType::Point;
            l->color = i % 2 == 0 ? magenta : cyan;
            l->intensity = 1.6f;
            l->range = 5;
            l->shadows = LightShadows::None;
            neon->lampuWarna.emplace_back(l);
        }
        // The lobby lamp the neon room switches on, off until then.
        GameObject* lobby = GameObject::create(ZupStudioRuangan::NamaLampuLobby, &t);
        lobby->transform().setLocalPosition({0, 3.2f, 0});
        auto* l = lobby->addComponent<Light>();
        l->type = LightType::Point;
        l->color = Color{0.9f, 0.5f, 1, 1};
        l->intensity = 1.2f;
        l->range = 8;
        // Also kept out of lampuWarna, since CekLampu would switch it on along with the coloured
        // lights.
        l->setEnabled(false);
        return neon;
    }
}

}  // namespace zup::game
