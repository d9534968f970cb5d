/*
 * Finds the water surfaces, beach strips and boats in the loaded scenes and gives them the
 * components that move them. Install restarts one coroutine on a hidden object that outlives scene
 * changes. The coroutine gathers renderers, sorts them by name, parents people to boats, then adds
 * components, giving the frame back when a slice has used up its budget. Its passes share static
 * lists and caches, so two runs must not overlap. Once attached, a MapWaterScroll works alone:
 * start picks the material and the landward direction, update derives texture offset and position
 * from the clock.
 */
#include "game/world/MapWaterScroll.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/world/MapBoatBob.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

using Jam = std::chrono::steady_clock;

bool awalan(const std::string& s, const char* a) { return s.rfind(a, 0) == 0; }

struct Setelan {
    Vector2 scroll;
    float wash, period, phase;
};

/// The values of the "Beach_" strips, or none for other names.
std::optional<Setelan> setelanPantai(const std::string& nama) {
    // Must come before "Beach_Foam", which is a prefix of this name too; swapped, the outer foam
    // would wash 1.4 instead of 2.5.
    if (awalan(nama, "Beach_FoamOuter")) return Setelan{{0.015f, 0}, 2.5f, 9, 1.6f};
    if (awalan(nama, "Beach_Foam")) return Setelan{{0.015f, 0}, 1.4f, 7, 0};
    if (awalan(nama, "Beach_Water")) return Setelan{{0.004f, 0}, 0, 7, 0};
    return std::nullopt;
}

Vector2 scrollJenis(const std::string& jenis) {
    if (jenis == "Pool_Water") return {0.012f, 0.007f};
    if (jenis == "River_Water") return {0, -0.12f};
    // Reached for "Waterfall", the one other kind JenisAir returns.
    return {0, 0.6f};
}

// From the filter's mesh: the renderer's own copy of it is only filled when it is first drawn.
Bounds batasDunia(const MeshRenderer& r) {
    const MeshFilter* f = r.gameObject().getComponent<MeshFilter>();
    const Bounds lokal = f && f->sharedMesh ? f->sharedMesh->bounds() : r.localBounds();
    return transformBounds(lokal, r.transform().localToWorldMatrix());
}

// Eases between 0 and 1 with no speed at either end, so the wash turns without a jerk: 0.25 gives
// about 0.16, 0.5 gives 0.5.
float smooth(float x) {
    x = Mathf::clamp01(x);
    return x * x * (3 - 2 * x);
}

double sekarangMs() {
    if (MapWaterScroll::JamUji) return MapWaterScroll::JamUji();
    return std::chrono::duration<double, std::milli>(Jam::now().time_since_epoch()).count();
}

/// Measures the work of the current frame.
struct Stopwatch {
    double mulai = sekarangMs();
    double ms() const { return sekarangMs() - mulai; }
    bool habis() const { return ms() > MapWaterScroll::JATAH_MS_PER_FRAME; }
};

}  // namespace

void Pemasang::Mulai() {
    // The old run goes first because both would fill the same static lists. Stopped midway it
    // never reaches its own cleanup, so InstallDicicil also empties the lists when it begins.
    if (_jalan.isRunning()) stopRoutine(_jalan);
    _jalan = startRoutine(MapWaterScroll::InstallDicicil());
}

void MapWaterScroll::InstallOnStart() {
    Install();
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { Install(); });
}

void MapWaterScroll::Install() {
    if (!_pemasang.get()) {
        GameObject* go = GameObject::create("MapWaterScroll (pemasang)");
        go->setHidden(true);
        dontDestroyOnLoad(go);
        _pemasang = go->addComponent<Pemasang>();
    }
    _pemasang->Mulai();
}

bool MapWaterScroll::Kapal(const std::string& nama) {
    return awalan(nama, "Sea_Ferry_") || awalan(nama, "Sea_Boat_") || awalan(nama, "Sea_Row_");
}

bool MapWaterScroll::RootDilewati(const Transform& root) {
    const GameObject* go = &root.gameObject();
    if (auto it = _rootDilewati.find(go); it != _rootDilewati.end()) return it->second;
    // An unset std::function throws when called, hence the test before each call.
    const bool lewat = go->getComponent<MotorModManager>() || (AdaAvatar && AdaAvatar(*go)) || (AdaMobil && AdaMobil(*go));
    _rootDilewati[go] = lewat;
    return lewat;
}

std::optional<std::string> MapWaterScroll::JenisAir(const Material* m) {
    if (!m) return std::nullopt;
    if (auto it = _airPerMaterial.find(m); it != _airPerMaterial.end()) return it->second;
    std::optional<std::string> jenis;
    for (const char* nama : {"Pool_Water", "River_Water", "Waterfall"})
        if (m->name().find(nama) != std::string::npos) {
            jenis = nama;
            break;
        }
    // Misses are stored as well, so a material that is not water is searched only once per
    // install.
    _airPerMaterial[m] = jenis;
    return jenis;
}

void MapWaterScroll::Kosongkan() {
    _cocok.clear();
    _namaCocok.clear();
    _kapal.clear();
    _penumpang.clear();
    _airPerMaterial.clear();
    _rootDilewati.clear();
    _semua.clear();
    _roots.clear();
}

Routine MapWaterScroll::InstallDicicil() {
    Stopwatch jam;
    int jumlah = 0;
    _frame = 1;
    _irisanMaks = 0;
    Kosongkan();
    // The budget is checked only where a unit of work ends, so a slice runs a little past it.
    auto jeda = [&jam] {
        // Taken before the wait. Each caller then replaces the stopwatch after resuming, or the
        // time between frames would count as work.
        _irisanMaks = std::max(_irisanMaks, jam.ms());
        ++_frame;
    };

    std::vector<Scene> scenes = SceneManager::loadedScenes();
    // Adds the kept scene only when the list lacks it, so its roots are not walked twice.
    if (std::find(scenes.begin(), scenes.end(), SceneManager::keptScene()) == scenes.end())
        scenes.push_back(SceneManager::keptScene());
    for (const Scene& s : scenes) {
        if (!s.isValid() || !s.isLoaded()) continue;
        _roots.clear();
        for (GameObject* go : s.getRootGameObjects()) _roots.emplace_back(go);
        for (size_t i = 0; i < _roots.size(); ++i) {
            // Roots are listed before the waits: one may be gone by now.
            GameObject* root = _roots[i].get();
            if (!root || !root->activeInHierarchy() || RootDilewati(root->transform())) continue;
            for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(false)) _semua.emplace_back(r);
            if (jam.habis()) {
                jeda();
                co_await nextFrame();
                jam = Stopwatch{};
            }
        }
    }

    for (size_t i = 0; i < _semua.size(); ++i) {
        MeshRenderer* r = _semua[i].get();
        // Tested again on the current root, since the object may have been destroyed or moved
        // under another root during a wait.
        if (r && !RootDilewati(r->transform().root())) {
            const std::string& nama = r->gameObject().name();
            _cocok.emplace_back(r);
            // Stays index for index with _cocok; the last pass reads both with the same i.
            _namaCocok.push_back(nama);
            if (Kapal(nama))
                _kapal.emplace_back(r);
            else if (awalan(nama, "Sea_Person_") || awalan(nama, "Sea_FerryName_"))
                _penumpang.emplace_back(r);
        }
        // The clock is read only after every 64th item (i = 63, 127 and so on), which keeps the
        // measuring itself cheap.
        if (i % 64 == 63 && jam.habis()) {
            jeda();
            co_await nextFrame();
            jam = Stopwatch{};
        }
    }

    for (const Ref<MeshRenderer>& ref : _penumpang) {
        MeshRenderer* orang = ref.get();
        if (!orang) continue;
        Transform& t = orang->transform();
        for (const Ref<MeshRenderer>& k : _kapal) {
            MeshRenderer* kapal = k.get();
            if (!kapal) continue;
            // The box is widened so that someone standing at the rim still counts as aboard. The
            // first boat that contains the person wins.
            Bounds b = batasDunia(*kapal);
            b.expand(2.0f);
            if (!b.contains(t.position())) continue;
            // Someone already parented by an earlier install is left as they are.
            if (t.parent() != &kapal->transform()) t.setParent(&kapal->transform(), true);
            break;
        }
    }

    for (size_t i = 0; i < _cocok.size(); ++i) {
        // Checked at the top here, because the continue statements below would jump over a check
        // at the end.
        if (i % 64 == 63 && jam.habis()) {
            jeda();
            co_await nextFrame();
            jam = Stopwatch{};
        }
        MeshRenderer* r = _cocok[i].get();
        if (!r) continue;
        GameObject& go = r->gameObject();
        const std::string& nama = _namaCocok[i];
        if (Kapal(nama)) {
            // Installs repeat after each scene load; this test and the one for MapWaterScroll
            // below keep an object from being equipped twice.
            if (go.getComponent<MapBoatBob>()) continue;
            auto* b = go.addComponent<MapBoatBob>();
            if (awalan(nama, "Sea_Ferry_")) {
                b->heave = 0.15f;
                b->roll = 0.6f;
                b->pitch = 0.3f;
                b->period = 9;
            }
            ++jumlah;
            continue;
        }
        if (go.getComponent<MapWaterScroll>()) continue;
        // Beach strips are known by object name and leave materialName empty, which makes start
        // take material slot 0.
        if (const auto s = setelanPantai(nama)) {
            auto* w = go.addComponent<MapWaterScroll>();
            w->scrollSpeed = s->scroll;
            w->washDistance = s->wash;
            w->washPeriod = s->period;
            w->phase = s->phase;
            ++jumlah;
            continue;
        }
        // The first water material decides; the break keeps it to one component per object, even
        // with several such slots.
        for (const std::shared_ptr<Material>& m : r->sharedMaterials()) {
            const auto jenis = JenisAir(m.get());
            if (!jenis) continue;
            auto* w = go.addComponent<MapWaterScroll>();
            w->materialName = *jenis;
            w->scrollSpeed = scrollJenis(*jenis);
            ++jumlah;
            break;
        }
    }

    _irisanMaks = std::max(_irisanMaks, jam.ms());
    Kosongkan();
    if (jumlah > 0)
        Log::info("Map water: " + std::to_string(jumlah) + " sea, foam, pool, river, waterfall and boat objects set moving.");
}

void MapWaterScroll::start() {
    if (MeshRenderer* r = gameObject().getComponent<MeshRenderer>()) {
        if (materialName.empty()) {
            mat = r->material(0);
        } else {
            const auto& mats = r->sharedMaterials();
            // The slot found in the shared list is the index passed to material(); empty slots are
            // skipped. With no match mat stays null and update does no scrolling.
            for (size_t i = 0; i < mats.size(); ++i)
                if (mats[i] && mats[i]->name().find(materialName) != std::string::npos) {
                    mat = r->material(static_cast<int>(i));
                    break;
                }
        }
    }
    Transform& t = transform();
    start_ = t.localPosition();
    // Land is taken to lie toward the parent's position, or the world origin without a parent. A
    // strip at (100, 0, 0) under a parent at the origin washes along (-1, 0, 0).
    const Vector3 tuju = t.parent() ? t.parent()->position() : Vector3{};
    const Vector3 dari = t.position();
    Vector3 arah{tuju.x - dari.x, 0, tuju.z - dari.z};
    // Within 0.1 units of that point there is no usable direction to normalise, so forward stands
    // in.
    if (arah.sqrMagnitude() > 0.01f)
        arah = arah.normalized();
    else
        arah = Vector3::forward();
    // Turned into the parent's space because update adds it to a local position.
    toLand = t.parent() ? t.parent()->inverseTransformDirection(arah) : arah;
}

void MapWaterScroll::update() {
    const float t = Time::time();
    // The offset comes from the absolute time rather than being summed up, so frame rate does not
    // alter the speed.
    if (mat && scrollSpeed.sqrMagnitude() >= 0.0000000001f)
        mat->setTextureOffset(mat->hasProperty("_BaseMap") ? "_BaseMap" : "_MainTex", scrollSpeed * t);
    if (washDistance > 0) {
        // The floor of 0.1 keeps a zero period from dividing by zero.
        float p = (t + phase) / std::max(washPeriod, 0.1f);
        p = Mathf::clamp01(p - std::floor(p));
        // Runs in over the first 35% of the period and ebbs over the rest: with period 7, 2.45 s
        // in and 4.55 s out. At t = 10 with phase 1.6 and period 9, p is 0.289 and a about 0.92,
        // so a wash of 2.5 moves the strip about 2.3.
        const float a = p < 0.35f ? smooth(p / 0.35f) : 1 - smooth((p - 0.35f) / 0.65f);
        transform().setLocalPosition(start_ + toLand * (a * washDistance));
    }
}

}  // namespace zup::game
