/*
 * Draws an extra highlight layer over the motorbikes near the show camera, other than the one
 * being filmed. Each late update checks that the photo panel or the HD cinema look is on, picks
 * the nearest bikes within a radius, and redraws their glossy submeshes with one shared overlay
 * material. Bikes are searched for once a second and each bike's list of glossy pieces is rebuilt
 * every two seconds, so most frames only sort and draw. The material must be ready before any
 * drawing, which is why it is prepared ahead of the search.
 */
#include "game/camera/cinematic/KilapMotor.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

// Smoothstep for t in 0..1, flat at both ends: 0.25 gives 0.156 and 0.5 gives 0.5.
float halus(float t) { return t * t * (3 - 2 * t); }

bool cocokKaret(const std::string& nama) { return std::regex_search(nama, KilapMotor::Karet()); }

}  // namespace

// Finds rubber parts by name. A word must begin the name or follow a non-letter, so "rim_tire"
// matches and "turban" does not; the end is open, so "bank" matches too. The pattern is compiled
// once, on first use.
const std::regex& KilapMotor::Karet() {
    static const std::regex r("(^|[^a-z])(ban|tire|tyre|karet|rubber|grip)", std::regex::icase);
    return r;
}

// From 0.2 up, closes the share `fotoKilap` of the gap to 1: s = 0.6 with a share of 0.5 gives
// 0.8. Duller surfaces gain only 0.02 and so stay matt.
float KilapMotor::Kilap(float s) const { return s < 0.2f ? s + 0.02f : s + (1 - s) * fotoKilap; }

// Overlay strength by smoothness: 0 up to 0.2, 0.5 at 0.45, and full from 0.7.
float KilapMotor::GerbangKilap(float s) { return halus(std::clamp((s - 0.2f) * 2, 0.0f, 1.0f)); }

// Metal weakens the overlay, from no cut at 0.3 down to 15% at 0.9. For s = 0.45 and m = 0.6 the
// result is 0.5 * 0.575 = 0.2875.
float KilapMotor::GerbangKilap(float s, float m) {
    return GerbangKilap(s) * (1 - 0.85f * std::clamp((m - 0.3f) / 0.6f, 0.0f, 1.0f));
}

CinemaLook* KilapMotor::look() const { return const_cast<KilapMotor*>(this)->getComponent<CinemaLook>(); }

void KilapMotor::lateUpdate() { KilapMotorLain(); }

void KilapMotor::KilapMotorLain() {
    // Reset before any early return, so the counters always describe the current frame.
    KilapTemenMotor = KilapTemenBagian = 0;
    CinemaLook* l = look();
    CinematicCam* c = l ? l->cam() : nullptr;
    const bool fotoBuka = l && l->_fotoBuka;
    const bool sinema = l && l->HdNyala() && !fotoBuka;
    const bool aktif = c && c->isActive;
    // Getting past this test proves `l` and `c` are both set, since each mode needs `l` and
    // `aktif` needs `c`; the code below uses them unchecked.
    if (!kilapTemen || !fotoKinclong || fotoLapisKilap <= 0 || !(fotoBuka || sinema) || !aktif) {
        DiagKilapTemen = std::string("mati: temen=") + (kilapTemen ? "1" : "0") + " kinclong=" + (fotoKinclong ? "1" : "0") +
                         " lapis=" + std::to_string(fotoLapisKilap) + " foto=" + (fotoBuka ? "1" : "0") +
                         " sinema=" + (sinema ? "1" : "0") + " aktif=" + (aktif ? "1" : "0");
        _kilapTemen.clear();
        _hidup.clear();
        return;
    }
    const int t = l->TingkatHD();
    int maks = 0, batas = 0;
    float jarak = 0;
    if (fotoBuka) {
        maks = kilapTemenFotoMaks;
        jarak = kilapTemenFotoJarak;
        // Here 0 means no cap on pieces per bike; only tier 0 is limited in photo mode.
        batas = t == 0 ? kilapTemenBagianHemat : 0;
    } else {
        if (t == 0) {
            DiagKilapTemen = "efek sinema mati di HP ringan";
            _kilapTemen.clear();
            _hidup.clear();
            return;
        }
        maks = kilapTemenSinemaMaks;
        jarak = kilapTemenSinemaJarak;
        batas = 24;
    }
    if (maks <= 0 || !SiapinMatLapisTemen()) {
        DiagKilapTemen = maks <= 0 ? "maks 0" : "shader kinclong ga ada";
        return;
    }
    // Unscaled time keeps the search going while game time is slowed or stopped.
    if (Time::unscaledTime() >= _cariTemenBerikut) {
        _cariTemenBerikut = Time::unscaledTime() + 1;
        CariCalonTemen();
    }
    Camera* k = c->selfCam();
    const Vector3 pos = k ? k->transform().position() : c->transform().position();
    Transform* subj = c->targetMotor.get();
    std::vector<std::pair<float, Transform*>> urut;
    for (auto& ref : _calonTemen) {
        Transform* b = ref.get();
        if (!b || b == subj || !b->gameObject().activeInHierarchy()) continue;
        // The filmed bike is skipped whether the candidate sits above or below it in the
        // hierarchy.
        if (subj && (b->isChildOf(*subj) || subj->isChildOf(*b))) continue;
        const float d2 = (b->position() - pos).sqrMagnitude();
        // Both sides are squared, which saves a root: a radius of 10 compares against 100.
        if (d2 > jarak * jarak) continue;
        urut.emplace_back(d2, b);
    }
    std::stable_sort(urut.begin(), urut.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DiagKilapTemen = std::string(fotoBuka ? "foto" : "sinema") + " t=" + std::to_string(t) +
                     " calon=" + std::to_string(_calonTemen.size()) + " r=" + std::to_string(static_cast<int>(jarak)) +
                     " dekat=" + std::to_string(urut.size()) + " subjek=" + (subj ? subj->gameObject().name() : "-");
    // `maks` caps the bikes and `batas` the pieces on each, so 4 bikes in cinema mode cost at most
    // 4 * 24 = 96 draws.
    const int n = std::min(maks, static_cast<int>(urut.size()));
    for (int i = 0; i < n; ++i) {
        Transform* b = urut[static_cast<size_t>(i)].second;
        MotorKilap& rec = _kilapTemen[b];
        _hidup[b] = b;
        // A changed cap rebuilds at once, because the stored list was cut to the old one.
        if (Time::unscaledTime() >= rec.susunBerikut || rec.batas != batas) SusunKilapTemen(*b, rec, batas);
        GambarKilapTemen(rec);
        ++KilapTemenMotor;
    }
}

bool KilapMotor::SiapinMatLapisTemen() {
    if (!s_matLapisTemen) {
        // The shader is looked up once; a failure is remembered so that later frames do not repeat
        // the search.
        if (s_shaderDicoba) return false;
        s_shaderDicoba = true;
        const Shader* sh = Shader::find("QalFoto/ZupFotoKinclong");
        if (!sh || !sh->supported()) return false;
        s_matLapisTemen = std::make_shared<Material>(sh);
        s_matLapisTemen->setName("LapisKilapTemen");
        // An added highlight: the overlay's own colour stays out of the picture.
        s_matLapisTemen->setColor("_BaseColor", Color{0, 0, 0, 1});
        s_matLapisTemen->setFloat("_Smoothness", 0.92f);
    }
    // Written on every call, so a changed setting shows in the same frame without a new material.
    s_matLapisTemen->setFloat("_Kuat", fotoLapisKilap);
    s_matLapisTemen->setFloat("_F0", KilapF0);
    s_matLapisTemen->setFloat("_Kilau", KilapKilau);
    s_matLapisTemen->setFloat("_Tajam", KilapTajam);
    s_matLapisTemen->setFloat("_BatasRefl", KilapBatasRefl);
    return true;
}

void KilapMotor::CariCalonTemen() {
    _calonTemen.clear();
    for (MotorModManager* m : findObjectsOfType<MotorModManager>(true)) _calonTemen.emplace_back(&m->transform());
    // Drops records of destroyed bikes. The map key is a plain pointer and is not followed here;
    // the matching entry in `_hidup` tells whether the bike still exists.
    for (auto it = _kilapTemen.begin(); it != _kilapTemen.end();) {
        auto h = _hidup.find(it->first);
        if (h == _hidup.end() || !h->second) {
            if (h != _hidup.end()) _hidup.erase(h);
            it = _kilapTemen.erase(it);
        } else {
            ++it;
        }
    }
}

void KilapMotor::SusunKilapTemen(Transform& bike, MotorKilap& rec, int limit) {
    rec.susunBerikut = Time::unscaledTime() + 2;
    rec.batas = limit;
    rec.lapis.clear();
    for (MeshRenderer* r : bike.gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r || !r->enabled || r->gameObject().name() == "LapisKilapFoto" || cocokKaret(r->gameObject().name())) continue;
        MeshFilter* mf = r->gameObject().getComponent<MeshFilter>();
        if (!mf || !mf->sharedMesh) continue;
        // Declared inside the loop so that one renderer's overrides cannot leak into the next.
        MaterialPropertyBlock blok;
        if (r->hasPropertyBlock()) r->getPropertyBlock(blok);
        const auto& mats = r->sharedMaterials();
        // Only submeshes that have a material slot count: 3 submeshes with 2 materials yield 0 and
        // 1.
        const int n = std::min(mf->sharedMesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int j = 0; j < n; ++j) {
            const Material* mat = mats[static_cast<size_t>(j)].get();
            if (!mat || !mat->hasProperty("_Smoothness") || cocokKaret(mat->name())) continue;
            // The renderer's own override wins over the material, which may be shared; a material
            // without the property counts as non-metal.
            const float metal = blok.hasProperty("_Metallic") ? blok.getFloat("_Metallic")
                                : mat->hasProperty("_Metallic") ? mat->getFloat("_Metallic")
                                                                : 0.0f;
            const float halusnya = blok.hasProperty("_Smoothness") ? blok.getFloat("_Smoothness") : mat->getFloat("_Smoothness");
            const float g = GerbangKilap(halusnya, metal);
            if (g <= 0.001f) continue;
            LapisTemen p;
            p.r = r;
            p.mf = mf;
            p.mesh = mf->sharedMesh;
            p.sub = j;
            p.mpb.setFloat("_Gloss", g);
            // Maps the gate to 0.6..0.95, so g = 0.5 gives 0.775.
            p.mpb.setFloat("_Smoothness", 0.6f + 0.35f * g);
            p.ukuran = r->bounds().size().sqrMagnitude();
            rec.lapis.push_back(std::move(p));
        }
    }
    // Over the cap, the pieces with the largest bounds stay. Submeshes of one renderer tie on
    // size, and the stable sort keeps them in order.
    if (limit >= 1 && static_cast<int>(rec.lapis.size()) > limit) {
        std::stable_sort(rec.lapis.begin(), rec.lapis.end(),
                         [](const LapisTemen& a, const LapisTemen& b) { return a.ukuran > b.ukuran; });
        rec.lapis.resize(static_cast<size_t>(limit));
    }
}

void KilapMotor::GambarKilapTemen(MotorKilap& rec) {
    for (LapisTemen& p : rec.lapis) {
        MeshRenderer* r = p.r.get();
        MeshFilter* mf = p.mf.get();
        if (!r || !mf || mf->sharedMesh != p.mesh) {
            // A lost or swapped mesh makes the list stale. Zeroing the time forces a rebuild the
            // next time this bike is chosen, since the list cannot be rebuilt while it is being
            // walked.
            rec.susunBerikut = 0;
            continue;
        }
        // Hidden pieces are skipped but kept, so they return as soon as they are shown again.
        if (!r->enabled || r->forceRenderingOff || !r->gameObject().activeInHierarchy()) continue;
        // The matrix is read at draw time, so the layer follows a moving bike between rebuilds.
        if (RenderSystem::drawMesh(p.mesh, p.sub, r->transform().localToWorldMatrix(), s_matLapisTemen, &p.mpb,
                                   r->gameObject().layer()))
            ++KilapTemenBagian;
    }
}

}  // namespace zup::game
