// The studio set, made in code: floor disc, curved wall, neon posts and ring,
// softbox panels, six lights and the reflection probe.
#include <cmath>

#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/ZupPaket.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ReflectionProbeComponent.h"

namespace zup::game {
namespace {

constexpr float Pi = 3.14159265358979f;

// Gives null when the asset can't be loaded, so callers have to cope with a missing material.
std::shared_ptr<Material> muatMaterial(const std::string& path) {
    auto a = ZupPaket::Muat<MaterialAsset>(path);
    return a ? a->material() : nullptr;
}

// Copies the material so that later changes to its colour, floats or keywords stay off the loaded
// asset. A null source stays null, and Bagian then leaves the renderer's material alone.
std::shared_ptr<Material> salin(const std::shared_ptr<Material>& asal, const std::string& nama) {
    if (!asal) return nullptr;
    auto m = std::make_shared<Material>(*asal);
    m->setName(nama);
    return m;
}

// Both faces of the quad, so it shows from either side without culling off.
void quad(std::vector<Vector3>& v, std::vector<uint32_t>& t, const Vector3& c, const Vector3& u, const Vector3& w) {
    // u and w are half-extents around the centre c, so the quad measures 2u by 2w. Starting the
    // indices at s lets several quads share one vertex list. Of the twelve indices, the first six
    // wind one way and the last six use the same corners the other way round.
    const auto s = static_cast<uint32_t>(v.size());
    v.push_back(c - u - w);
    v.push_back(c + u - w);
    v.push_back(c - u + w);
    v.push_back(c + u + w);
    for (uint32_t i : {s, s + 2, s + 1, s + 1, s + 2, s + 3, s, s + 1, s + 2, s + 1, s + 3, s + 2}) t.push_back(i);
}

}  // namespace

// Every mesh made here is also kept in _mesh, which HancurkanMeshDanMaterial clears. Whoever
// replaces a mesh must take the old one out of that list, as PanelSoftbox does.
std::shared_ptr<Mesh> ZupStudioRuangan::BikinMesh(const std::string& nama, std::vector<Vector3> v,
                                                  std::vector<Vector3> n, std::vector<uint32_t> t) {
    auto m = std::make_shared<Mesh>(nama);
    // Vertex numbers above 65535 don't fit 16-bit indices, so the format is widened before the
    // triangles are set.
    if (v.size() > 65535) m->setIndexFormat(IndexFormat::UInt32);
    m->setVertices(std::move(v));
    // The neon posts and softbox panels pass no normals, and their meshes are left without them.
    if (!n.empty()) m->setNormals(std::move(n));
    m->setTriangles(std::move(t));
    m->recalculateBounds();
    _mesh.push_back(m);
    return m;
}

// Needs _set to exist, because the new part is parented to it. The filter and the renderer each
// hold the mesh, so a later swap has to update both.
MeshRenderer* ZupStudioRuangan::Bagian(const std::string& nama, std::shared_ptr<Mesh> mesh,
                                       const std::shared_ptr<Material>& mat, bool terimaBayangan) {
    GameObject* go = GameObject::create(nama, &_set->transform());
    auto* f = go->addComponent<MeshFilter>();
    f->sharedMesh = mesh;
    auto* r = go->addComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    if (mat) r->setSharedMaterial(mat);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = terimaBayangan;
    return r;
}

// The light starts disabled, with only its type and shadow mode set. Its placement, colour and
// intensity are not decided here.
Light* ZupStudioRuangan::Lampu(const std::string& nama, int tipe) {
    GameObject* go = GameObject::create(nama, &_set->transform());
    auto* l = go->addComponent<Light>();
    l->type = static_cast<LightType>(tipe);
    l->shadows = LightShadows::None;
    l->setEnabled(false);
    return l;
}

void ZupStudioRuangan::BangunSet() {
    // Makes repeated calls harmless: the set is built once and again only after Bersihkan has
    // cleared _set.
    if (_set) return;
    _set = GameObject::create("SetStudio", &transform());

    std::shared_ptr<Material> latar = muatMaterial("ZupStudio/StudioLatar");
    if (!latar) Log::warning("[StudioLobi] Resources/ZupStudio/StudioLatar.mat ga ketemu");
    std::shared_ptr<Material> lantai = muatMaterial("ZupStudio/StudioLantai");
    // Without its own material the floor borrows the backdrop's, but still gets a separate copy
    // below, so the changes to it don't reach the wall.
    if (!lantai) lantai = latar;
    std::shared_ptr<Material> kaca = muatMaterial("QalLampu/LampuKaca");
    _matLantai = salin(lantai, "StudioLantai (runtime)");
    if (_matLantai) {
        _matLantai->setFloat("_SpecularHighlights", 0);
        _matLantai->enableKeyword("_SPECULARHIGHLIGHTS_OFF");
    }
    _matDinding = salin(latar, "StudioDinding (runtime)");
    // Three separate copies of one glass material, so each can have its own colour. PanelSoftbox
    // recolours _matPanel without touching the neon.
    _matNeonA = salin(kaca, "StudioNeonA (runtime)");
    _matNeonB = salin(kaca, "StudioNeonB (runtime)");
    _matPanel = salin(kaca, "StudioPanel (runtime)");

    // Floor disc.
    {
        std::vector<Vector3> v{{0, 0, 0}}, n{Vector3::up()};
        std::vector<uint32_t> t;
        // The loop runs to Segmen inclusive, so the last rim vertex repeats the first one's
        // position at a full turn. The triangles can then use i + 1 and i + 2 without wrapping
        // round.
        for (int i = 0; i <= Segmen; ++i) {
            const float a = 2 * Pi * float(i) / Segmen;
            v.push_back({JariLantai * std::cos(a), 0, JariLantai * std::sin(a)});
            n.push_back(Vector3::up());
        }
        // A fan around vertex 0, the centre. Taking i + 2 before i + 1 makes the triangles face
        // up, in agreement with the normals.
        for (uint32_t i = 0; i < uint32_t(Segmen); ++i)
            for (uint32_t k : {0u, i + 2, i + 1}) t.push_back(k);
        _rLantai = Bagian("Lantai", BikinMesh("StudioLantai", std::move(v), std::move(n), std::move(t)), _matLantai, true);
    }
    // Wall: a quarter-circle cove up from the floor's edge, then straight up, facing inwards.
    {
        std::vector<Vector3> v, n;
        std::vector<uint32_t> t;
        // LangkahLengkung + 1 rows follow the curve and one more forms the wall's top edge. The
        // extra column closes the seam as on the floor.
        const int baris = LangkahLengkung + 2, kolom = Segmen + 1;
        for (int k = 0; k < baris; ++k) {
            float r = JariLantai + JariLengkung, h = TinggiDinding, nr = -1, nh = 0;
            if (k <= LangkahLengkung) {
                // At th = 0 the row lies on the floor's rim at height 0 with its normal pointing
                // up, so the shading runs on from the floor. At th = Pi / 2 the radius is
                // JariLantai + JariLengkung, the height is JariLengkung and the normal points
                // straight inwards, as it does on the top row.
                const float th = (Pi / 2) * float(k) / LangkahLengkung;
                r = JariLantai + JariLengkung * std::sin(th);
                h = JariLengkung - JariLengkung * std::cos(th);
                nr = -std::sin(th);
                nh = std::cos(th);
            }
            for (int j = 0; j < kolom; ++j) {
                const float p = 2 * Pi * float(j) / Segmen;
                v.push_back({r * std::cos(p), h, r * std::sin(p)});
                n.push_back({nr * std::cos(p), nh, nr * std::sin(p)});
            }
        }
        for (int k = 0; k + 1 < baris; ++k)
            for (int j = 0; j < Segmen; ++j) {
                // a is a vertex in row k and b the one at the same angle in the next row up. This
                // winding turns the faces towards the middle of the set.
                const auto a = uint32_t(k * kolom + j), b = uint32_t((k + 1) * kolom + j);
                for (uint32_t i : {a, a + 1, b, b, a + 1, b + 1}) t.push_back(i);
            }
        _rDinding = Bagian("Dinding", BikinMesh("StudioDinding", std::move(v), std::move(n), std::move(t)), _matDinding, true);
    }
    // Neon posts, alternating colours around the set: two crossed quads each.
    for (int warna = 0; warna < 2; ++warna) {
        std::vector<Vector3> v;
        std::vector<uint32_t> t;
        // Colour 0 takes k = 0, 2, 4, 6 and colour 1 the odd ones. With 45 degree steps and a
        // half-step offset, the first post stands at 22.5 degrees and the second, in the other
        // colour, at 67.5.
        for (int k = warna; k < 8; k += 2) {
            const float a = (float(k) + 0.5f) * Pi / 4;
            const Vector3 arah{std::cos(a), 0, std::sin(a)};
            // Centre 1.675 and half-height 1.425 make each post run from 0.25 to 3.1 above the
            // floor.
            const Vector3 c = arah * 6.2f + Vector3::up() * 1.675f;
            const Vector3 tinggi = Vector3::up() * 1.425f;
            quad(v, t, c, Vector3::cross(Vector3::up(), arah) * 0.05f, tinggi);
            quad(v, t, c, arah * 0.05f, tinggi);
        }
        MeshRenderer* r = Bagian(warna == 0 ? "NeonA" : "NeonB",
                                 BikinMesh("StudioNeon" + std::to_string(warna), std::move(v), {}, std::move(t)),
                                 warna == 0 ? _matNeonA : _matNeonB, false);
        (warna == 0 ? _rNeonA : _rNeonB) = r;
    }
    // Floor ring.
    {
        std::vector<Vector3> v, n;
        std::vector<uint32_t> t;
        for (int i = 0; i <= Segmen; ++i) {
            const float a = 2 * Pi * float(i) / Segmen;
            const Vector3 arah{std::cos(a), 0, std::sin(a)};
            // Lifted 0.004 above the floor disc so that the two surfaces don't flicker through
            // each other. Each step adds an inner and an outer vertex, so inner ones have even
            // indices and outer ones odd.
            v.push_back(arah * 3.0f + Vector3::up() * 0.004f);
            v.push_back(arah * 3.07f + Vector3::up() * 0.004f);
            n.push_back(Vector3::up());
            n.push_back(Vector3::up());
        }
        for (uint32_t i = 0; i < uint32_t(Segmen); ++i)
            for (uint32_t k : {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3}) t.push_back(k);
        _rCincin = Bagian("CincinNeon", BikinMesh("StudioCincin", std::move(v), std::move(n), std::move(t)), _matNeonB, false);
    }
    // Created without a mesh; the PanelSoftbox method supplies one once the directions and
    // brightness are known.
    _rPanel = Bagian("PanelSoftbox", nullptr, _matPanel, false);

    _kunci = Lampu("LampuKunci", int(LightType::Directional));
    _isi = Lampu("LampuIsi", int(LightType::Point));
    _tepi = Lampu("LampuTepi", int(LightType::Spot));
    _tepiB = Lampu("LampuTepiB", int(LightType::Spot));
    _lampuNeonA = Lampu("LampuNeonA", int(LightType::Point));
    _lampuNeonB = Lampu("LampuNeonB", int(LightType::Point));

    GameObject* go = GameObject::create("ProbeStudio", &_set->transform());
    go->transform().setLocalPosition({0, TinggiProbe, 0});
    auto* p = go->addComponent<ReflectionProbeComponent>();
    p->probe.mode = ReflectionProbeMode::Realtime;
    // The probe renders only when a script asks for it, and without time slicing it does so in one
    // go. After the lights or materials change, the reflection stays as it was until the next
    // request.
    p->probe.refreshMode = ReflectionProbeRefreshMode::ViaScripting;
    p->timeSlicingMode = ReflectionProbeTimeSlicingMode::NoTimeSlicing;
    p->probe.resolution = QualityLevel::current() > 2 ? 256 : 128;
    p->hdr = false;
    p->probe.importance = 100;
    p->probe.size = {26, 11, 26};
    p->probe.nearClipPlane = 0.05f;
    p->probe.farClipPlane = 40;
    p->probe.clearFlags = ClearFlags::SolidColor;
    // An optional hook, called once the probe is fully configured.
    if (kait().abaikanProbe) kait().abaikanProbe(p);
    _probe = p;
}

// Rebuilds one panel overhead and one on each side from the directions f and r. They are used as
// they come, in the set's local space, so the sizes below hold for unit vectors. Does nothing
// before BangunSet.
void ZupStudioRuangan::PanelSoftbox(const Vector3& f, const Vector3& r, float b) {
    if (!_set || !_rPanel) return;
    if (_meshPanel) {
        // The old mesh leaves the list before the pointer is reset, since the pointer is what
        // finds it. Otherwise each call would leave one more mesh in _mesh.
        std::erase(_mesh, _meshPanel);
        _meshPanel.reset();
    }
    // The vertices are local to the set, so the motor's world position is converted first; without
    // a motor the panels centre on the set's origin. Clearing y measures the panel heights from
    // the floor.
    Vector3 c = _motor ? _set->transform().inverseTransformPoint(_motor->position()) : Vector3{};
    c.y = 0;
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    quad(v, t, c + Vector3::up() * 4.6f, r * 0.8f, f * 2.0f);
    // The side panels stand 3.2 out along r and reach from 0.2 to 2.8 in height.
    for (float sisi : {1.0f, -1.0f}) quad(v, t, c + r * (3.2f * sisi) + Vector3::up() * 1.5f, f * 0.25f, Vector3::up() * 1.3f);
    _meshPanel = BikinMesh("PanelSoftbox", std::move(v), {}, std::move(t));
    _rPanel->mesh = _meshPanel;
    if (auto* mf = _rPanel->gameObject().getComponent<MeshFilter>()) mf->sharedMesh = _meshPanel;
    if (_matPanel) _matPanel->setColor("_BaseColor", Color{b, b, b, b});
    _rPanel->enabled = true;
}

void ZupStudioRuangan::HancurkanMeshDanMaterial() {
    _mesh.clear();
    _meshPanel.reset();
    _matLantai.reset();
    _matDinding.reset();
    _matNeonA.reset();
    _matNeonB.reset();
    _matPanel.reset();
}

// Destroys the root with its children, then clears the pointers into them so that none dangles.
// With _set empty, PanelSoftbox returns early and BangunSet can build afresh.
void ZupStudioRuangan::Bersihkan() {
    if (GameObject* s = _set.get()) destroy(s);
    _set = nullptr;
    _rLantai = _rDinding = _rNeonA = _rNeonB = _rCincin = _rPanel = nullptr;
    _kunci = _isi = _tepi = _tepiB = _lampuNeonA = _lampuNeonB = nullptr;
    _probe = nullptr;
    HancurkanMeshDanMaterial();
}

}  // namespace zup::game
