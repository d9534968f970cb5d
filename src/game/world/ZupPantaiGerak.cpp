/*
 * Moves a beach's objects as a function of the clock. Mulai hooks scene loading, SaatScene puts
 * one component into a gameplay scene, and a frame after start Kumpul collects the objects by name
 * and sets _siap, before which update does nothing. Gerakkan then computes each placement from the
 * time and the placement stored at collection, so no error builds up and skipped frames do no
 * harm. Waves and foam also need the land direction from ArahDarat and stay put when it is zero.
 */
#include "game/world/ZupPantaiGerak.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/world/GrafikLobiKait.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[PantaiGerak] ";
EventToken langganan{};
bool berlangganan = false;

// Searching backwards from position 0 tests only the start of the string.
bool awalan(const std::string& s, const char* a) { return s.rfind(a, 0) == 0; }
const char* benar(bool b) { return b ? "True" : "False"; }

Vector3 arahDunia(const Transform& t, const Vector3& lokal) {
    const Vector3 d = t.transformDirection(lokal);
    const float m = d.magnitude();
    return m > 0.00001f ? d / m : Vector3{};
}

// From the filter's mesh: the renderer's own copy of it is only filled when it is first drawn.
Bounds batasDunia(const MeshRenderer& r) {
    const MeshFilter* f = r.gameObject().getComponent<MeshFilter>();
    const Bounds lokal = f && f->sharedMesh ? f->sharedMesh->bounds() : r.localBounds();
    return transformBounds(lokal, r.transform().localToWorldMatrix());
}

std::string teksVektor(const Vector3& v) {
    char s[96];
    // A tiny negative (a turned axis) would print as "-0.00".
    const auto k = [](float f) { return std::fabs(f) < 0.005f ? 0.0f : f; };
    std::snprintf(s, sizeof s, "(%.2f, %.2f, %.2f)", k(v.x), k(v.y), k(v.z));
    return s;
}

}  // namespace

void ZupPantaiGerak::Mulai() {
    // A repeated call replaces the subscription, or each load would run the check twice.
    if (berlangganan) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { SaatScene(s, m); });
    berlangganan = true;
    // The active scene is already loaded and raises no event of its own, so it is checked here.
    SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
}

void ZupPantaiGerak::SaatScene(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF || !GrafikLobiKait::Gameplay(scene.name())) return;
    // Only root objects are searched, which is enough for the one created below.
    for (GameObject* root : scene.getRootGameObjects())
        if (root->getComponent<ZupPantaiGerak>()) return;
    GameObject* go = GameObject::create("ZupPantaiGerak (otomatis)");
    // Kumpul takes only renderers from its own object's scene, so the object has to live in this
    // one.
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupPantaiGerak>();
}

ZupPantaiGerak::Gerak ZupPantaiGerak::Baru(Transform& t, float fase) {
    return Gerak{&t, t.position(), t.rotation(), fase};
}

std::string ZupPantaiGerak::NamaTex(const Material* m) {
    return m && m->hasProperty("_BaseMap") ? "_BaseMap" : "_MainTex";
}

void ZupPantaiGerak::AlphaClip(MeshRenderer& r) {
    std::shared_ptr<Material> m = r.material(0);
    if (!m) return;
    // Our renderer reads these three on every surface shader.
    m->setFloat("_AlphaClip", 1);
    m->enableKeyword("_ALPHATEST_ON");
    m->setFloat("_Cutoff", 0.5f);
    m->setFloat("_Cull", 0);
}

// A strip is longest along the shore, so that local axis is dropped and the flatter of the other
// two points across it, to land or to sea. An unrotated strip of size (40, 0.2, 6) drops x, finds
// y upright and picks z.
Vector3 ZupPantaiGerak::ArahDarat(const MeshRenderer* w, const MeshRenderer* s) {
    if (!w) return {};
    const MeshFilter* f = w->gameObject().getComponent<MeshFilter>();
    if (!f || !f->sharedMesh) return {};
    const Vector3 ukuran = f->sharedMesh->bounds().size();
    const int panjang = ukuran.x >= ukuran.y && ukuran.x >= ukuran.z ? 0 : ukuran.y >= ukuran.z ? 1 : 2;
    const Vector3 sumbu[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const Transform& t = w->transform();
    Vector3 terbaik{};
    float tegak = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        if (i == panjang) continue;
        const Vector3 d = arahDunia(t, sumbu[i]);
        const float a = std::fabs(Vector3::dot(d, Vector3::up()));
        if (a < tegak) {
            tegak = a;
            terbaik = d;
        }
    }
    Vector3 arah{terbaik.x, 0, terbaik.z};
    const float kuadrat = arah.x * arah.x + arah.z * arah.z;
    if (kuadrat < 0.000001f) return {};
    arah = arah / std::sqrt(kuadrat);
    const Vector3 acuan = s ? batasDunia(*s).center : t.position();
    const Vector3 pusat = batasDunia(*w).center;
    const Vector3 geser{acuan.x - pusat.x, 0, acuan.z - pusat.z};
    // With the reference within 0.01 of the strip's centre, the land side can't be told.
    if (geser.sqrMagnitude() < 0.0001f) return {};
    // The axis has no sign of its own; it is flipped when it points away from the reference.
    return Vector3::dot(arah, geser) < 0 ? arah * -1.0f : arah;
}

// Runs fast at first and slows towards land. With the default values the offset along land goes
// from -32 through -5 at half the period to 4, then starts over at sea. The height climbs from
// -0.3 to 0 in the first 15% of the period, about 1 s of 7, and stays there. periodeOmbak must not
// be 0.
Vector2 ZupPantaiGerak::Ombak(float t, float fase) const {
    float p = t / periodeOmbak + fase;
    p = Mathf::clamp01(p - std::floor(p));
    const float d = (jarakMulai + jarakAkhir) * (1 - (1 - p) * (1 - p)) - jarakMulai;
    const float q = std::min(p / 0.15f, 1.0f);
    const float s = tenggelam * (3 * q * q - 2 * q * q * q - 1);
    return {d, s};
}

float ZupPantaiGerak::Buih(float t) const {
    // A small quick sway on top of one in step with the wave period; with the defaults the foam
    // stays within 1.55 of its placement.
    return 0.25f * std::sin(1.9f * t) + ayunBuih * std::sin(2 * Mathf::PI * t / periodeOmbak);
}

void ZupPantaiGerak::start() { startRoutine(Kumpul()); }

Routine ZupPantaiGerak::Kumpul() {
    co_await nextFrame();
    const Scene scene = gameObject().scene();
    MeshRenderer* pasir = nullptr;
    std::vector<MeshRenderer*> ombak;
    MeshRenderer* buih = nullptr;
    for (MeshRenderer* r : findObjectsOfType<MeshRenderer>(false)) {
        GameObject& go = r->gameObject();
        const std::string& nama = go.name();
        if (!(go.scene() == scene) || !awalan(nama, Awalan)) continue;
        if (nama == "QAL_Pantai_Air") {
            _mAir = r->material(0);
            _texAir = NamaTex(_mAir.get());
        } else if (nama == "QAL_Pantai_Laut") {
            _mLaut = r->material(0);
            _texLaut = NamaTex(_mLaut.get());
        } else if (nama == "QAL_Pantai_Pasir") {
            pasir = r;
        } else if (awalan(nama, "QAL_Pantai_Ombak_")) {
            ombak.push_back(r);
        } else if (nama == "QAL_Pantai_BuihPantai") {
            _buih = std::make_unique<Gerak>(Baru(r->transform(), 0));
            buih = r;
            AlphaClip(*r);
        } else if (awalan(nama, "QAL_Pantai_PerahuAir_")) {
            _perahu.push_back(Baru(r->transform(), 0.37f * static_cast<float>(_perahu.size())));
        }
    }
    // Phases follow the name order, not the order of discovery. It is text order, so a name ending
    // in 10 comes before one ending in 2.
    std::stable_sort(ombak.begin(), ombak.end(),
                     [](const MeshRenderer* a, const MeshRenderer* b) { return a->gameObject().name() < b->gameObject().name(); });
    for (size_t i = 0; i < ombak.size(); ++i) {
        // Spreads the waves evenly over one period: three get 0, 0.33 and 0.67, so one sets out
        // about every 2.3 s of 7.
        _ombak.push_back(Baru(ombak[i]->transform(), static_cast<float>(i) / static_cast<float>(ombak.size())));
        AlphaClip(*ombak[i]);
    }
    if (!_mAir && !_mLaut && _ombak.empty() && !_buih && _perahu.empty()) {
        setEnabled(false);
        co_return;
    }
    // One strip decides for all the waves, and the foam stands in when there are none.
    _darat = ArahDarat(!ombak.empty() ? ombak.front() : buih, pasir);
    if (_darat.sqrMagnitude() == 0 && (!_ombak.empty() || _buih))
        Log::warning(std::string(TAG) + "arah darat ga ketemu → ombak/buih diem");
    // The mean of the stored placements is the point the camera distance is measured from. With
    // only water found it stays zero, which matters little, as scrolling ignores distance.
    Vector3 jumlah{};
    int n = 0;
    for (const Gerak& g : _ombak) jumlah = jumlah + g.pos, ++n;
    for (const Gerak& g : _perahu) jumlah = jumlah + g.pos, ++n;
    if (_buih) jumlah = jumlah + _buih->pos, ++n;
    _pusat = n ? jumlah / static_cast<float>(n) : Vector3{};
    Log::info(std::string(TAG) + "air " + benar(_mAir != nullptr) + ", laut " + benar(_mLaut != nullptr) + ", ombak " +
              std::to_string(_ombak.size()) + ", buih " + benar(_buih != nullptr) + ", perahu " +
              std::to_string(_perahu.size()) + ", arah darat " + teksVektor(_darat));
    _siap = true;
}

void ZupPantaiGerak::update() {
    if (_siap) Gerakkan(Time::time());
}

void ZupPantaiGerak::Gerakkan(float t) {
    if (_mAir) _mAir->setTextureOffset(_texAir, {t * aliranAir.x + std::sin(0.35f * t) * goyangAir, t * aliranAir.y});
    if (_mLaut) _mLaut->setTextureOffset(_texLaut, aliranLaut * t);
    // Past jarakMati the objects freeze while the water goes on scrolling. On return they jump to
    // where the clock puts them. Without a main camera everything keeps moving.
    if (const Camera* cam = Camera::main())
        if ((cam->transform().position() - _pusat).magnitude() > jarakMati) return;
    if (_darat.sqrMagnitude() >= 0.0000000001f) {
        for (const Gerak& g : _ombak) {
            Transform* tr = g.t.get();
            // An object destroyed since collection is skipped.
            if (!tr) continue;
            const Vector2 o = Ombak(t, g.fase);
            tr->setPosition(g.pos + _darat * o.x + Vector3::up() * o.y);
        }
        if (_buih)
            if (Transform* tr = _buih->t.get()) tr->setPosition(_buih->pos + _darat * Buih(t));
    }
    for (const Gerak& g : _perahu) {
        Transform* tr = g.t.get();
        if (!tr) continue;
        // The phase acts as a head start in seconds: the second boat's 0.37 puts it 3.7 s ahead of
        // the first.
        const float c = t + 10 * g.fase;
        tr->setPosition(g.pos + Vector3::up() * (std::sin(1.3f * c) * naikTurun));
        const Quaternion goyang = Quaternion::angleAxis(std::sin(0.21f * c) * putar, Vector3::up()) *
                                  Quaternion::angleAxis(std::sin(1.1f * c) * oleng, Vector3::forward()) *
                                  Quaternion::angleAxis(std::sin(0.8f * c + 1) * angguk, Vector3::right());
        // The sway is multiplied on the left, so it turns about the world's axes whatever way the
        // boat was placed.
        tr->setRotation(goyang * g.rot);
    }
}

}  // namespace zup::game
