/*
 * Turns a map's JSON layout into scene objects. readLayout checks the file and fills a Layout, and
 * RideSceneMap::build then creates the ground, colliders, model, race grid, finish trigger,
 * circuit and overhead camera from it, returning what RideScene needs to place the bike and guard
 * the map's edges. The layout is read in full before the first object is created, so a failed
 * build leaves nothing in the scene. RideMapOverview runs the overhead camera: it pauses the other
 * cameras, raises the shared shadow distance, and must undo both when switched off or destroyed.
 */
#include "game/ride/RideSceneMap.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "game/ride/WaypointCircuit.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scenedata/SceneUi.h"

namespace zup {

namespace {

// Takes the result of a find directly: a missing key, a wrong length or a single entry that is not
// a finite number all give nullopt, never a half-filled vector.
std::optional<Vector3> vec3(const JsonValue* v) {
    if (!v || !v->isArray() || v->size() != 3) return std::nullopt;
    Vector3 out;
    float* c[] = {&out.x, &out.y, &out.z};
    for (size_t i = 0; i < 3; ++i) {
        auto f = v->at(i).asFloat();
        if (!f || !std::isfinite(*f)) return std::nullopt;
        *c[i] = *f;
    }
    return out;
}

// The lenient counterpart of vec3: a missing, non-numeric or non-finite value becomes the
// fallback, without a warning.
float number(const JsonValue* v, float fallback) {
    if (!v) return fallback;
    auto f = v->asFloat();
    return f && std::isfinite(*f) ? *f : fallback;
}

// Used for the solid obstacles and for the finish line. The name becomes that of the created
// object.
struct Box {
    std::string name;
    Vector3 center, size, euler;
};

// A grid place: build creates an empty object with this name, position and turn about the vertical
// axis.
struct Titik {
    std::string name;
    Vector3 position;
    float yaw = 0;
};

// The checked content of one layout file. Defaults stand wherever the file leaves an optional part
// out; the ground then spans -1000 to 1000 on both axes, which buildGround covers with 25 tiles.
struct Layout {
    std::string model;
    Vector3 spawn;
    float spawnYaw = 0;
    float groundMin[2] = {-1000, -1000}, groundMax[2] = {1000, 1000};
    // Holds at least two points once readLayout has succeeded.
    std::vector<Vector3> circuit;
    std::vector<Box> boxes;
    // Names of model nodes whose renderers cast no shadow.
    std::set<std::string> flat;
    // Model nodes whose meshes are the road surface: they get colliders of their own, so the
    // race's road scan finds the road's edges on the flat ground.
    std::set<std::string> jalan;
    // The two vectors below mean something only when this is set.
    bool hasOverview = false;
    Vector3 overviewPosition, overviewEuler;
    // The race grid and finish line (the race subsystem brings the line to life).
    std::vector<Titik> grid;
    std::optional<Box> finish;
    // Components the map content places on its model's nodes, by node name ("KindName:argument").
    std::map<std::string, std::vector<std::string>> komponen;
    // Open water on the plan (min x, min z, max x, max z): the sea, where bikes do not ride.
    std::vector<std::array<float, 4>> water;
};

// The race part is optional, and so is each piece of it. A bad grid point or finish line is logged
// and dropped, and the rest of the map still loads.
void readRace(const JsonValue& doc, Layout& out, const std::string& map) {
    const JsonValue* balap = doc.find("balap");
    if (!balap) return;
    if (const JsonValue* g = balap->find("grid"); g && g->isArray())
        for (size_t i = 0; i < g->size(); ++i) {
            const JsonValue& e = g->at(i);
            const JsonValue* n = e.find("name");
            auto at = vec3(e.find("position"));
            // The name is required because it is all that identifies the created object; a missing
            // yaw just becomes 0.
            if (!at || !n || !n->asString()) {
                Log::warning("[Ride] map " + map + ": grid point " + std::to_string(i) + " skipped");
                continue;
            }
            out.grid.push_back({std::string(*n->asString()), *at, number(e.find("yaw"), 0)});
        }
    if (const JsonValue* f = balap->find("finish")) {
        auto centre = vec3(f->find("center")), size = vec3(f->find("size"));
        if (centre && size && size->x > 0 && size->y > 0 && size->z > 0)
            out.finish = Box{"GarisFinish", *centre, *size, {0, number(f->find("yaw"), 0), 0}};
        else
            Log::warning("[Ride] map " + map + ": finish line skipped (bad centre or size)");
    }
}

// Three things are required: a JSON object, a spawn position and two valid circuit points. Failing
// one sets error and returns nullopt; faults in the other parts cost only the entry concerned.
std::optional<Layout> readLayout(const std::string& map, std::string& error) {
    auto file = Resources::load<TextAsset>("Peta/" + map);
    if (!file) {
        error = "no layout Peta/" + map;
        return std::nullopt;
    }
    auto doc = JsonValue::parse(file->text());
    if (!doc || !doc->isObject()) {
        error = "layout Peta/" + map + " is not a JSON object";
        return std::nullopt;
    }
    Layout out;
    if (const JsonValue* m = doc->find("model"); m && m->asString()) out.model = std::string(*m->asString());
    const JsonValue* spawn = doc->find("spawn");
    auto at = spawn ? vec3(spawn->find("position")) : std::nullopt;
    if (!at) {
        error = "layout Peta/" + map + " has no spawn position";
        return std::nullopt;
    }
    out.spawn = *at;
    out.spawnYaw = number(spawn->find("yaw"), 0);
    if (const JsonValue* g = doc->find("ground")) {
        const JsonValue *lo = g->find("min"), *hi = g->find("max");
        // Each bound falls back on its own: if only the first minimum is not a number, it stays
        // -1000 while the second is taken from the file.
        if (lo && hi && lo->size() == 2 && hi->size() == 2)
            for (size_t i = 0; i < 2; ++i) {
                out.groundMin[i] = number(&lo->at(i), out.groundMin[i]);
                out.groundMax[i] = number(&hi->at(i), out.groundMax[i]);
            }
    }
    // Invalid points are dropped without a log line, so later waypoints move up: ten entries with
    // one bad give nine nodes, numbered 0 to 8. The waypoint numbers in the ride log refer to
    // these.
    if (const JsonValue* c = doc->find("circuit"); c && c->isArray())
        for (size_t i = 0; i < c->size(); ++i)
            if (auto p = vec3(&c->at(i))) out.circuit.push_back(*p);
    // Headings and laps are taken from one point to the next, so a single point is not enough.
    if (out.circuit.size() < 2) {
        error = "layout Peta/" + map + " has no circuit";
        return std::nullopt;
    }
    if (const JsonValue* list = doc->find("colliders"); list && list->isArray()) {
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& e = list->at(i);
            auto centre = vec3(e.find("center")), size = vec3(e.find("size"));
            if (!centre || !size || size->x <= 0 || size->y <= 0 || size->z <= 0) {
                Log::warning("[Ride] map " + map + ": collider " + std::to_string(i) + " skipped (bad centre or size)");
                continue;
            }
            // Name and rotation are optional: "Penghalang" and no rotation are used unless the
            // entry gives its own.
            Box b{"Penghalang", *centre, *size, vec3(e.find("euler")).value_or(Vector3{})};
            if (const JsonValue* n = e.find("name"); n && n->asString()) b.name = std::string(*n->asString());
            out.boxes.push_back(std::move(b));
        }
    }
    if (const JsonValue* f = doc->find("flat"); f && f->isArray())
        for (size_t i = 0; i < f->size(); ++i)
            if (auto s = f->at(i).asString()) out.flat.insert(std::string(*s));
    if (const JsonValue* j = doc->find("jalan"); j && j->isArray())
        for (size_t i = 0; i < j->size(); ++i)
            if (auto s = j->at(i).asString()) out.jalan.insert(std::string(*s));
    readRace(*doc, out, map);
    // Each key is a model node's name and each value a list of component entries. Values that are
    // not lists, and entries that are not text, are passed over.
    if (const JsonValue* k = doc->find("komponen"); k && k->isObject())
        for (size_t n = 0; n < k->size(); ++n) {
            const JsonValue& list = k->at(n);
            if (!list.isArray()) continue;
            for (size_t i = 0; i < list.size(); ++i)
                if (auto s = list.at(i).asString()) out.komponen[std::string(k->keyAt(n))].emplace_back(*s);
        }
    // An area needs both corners with two entries each. They are stored as min x, min z, max x,
    // max z, and RideScene copies them by position, so the order must stay the same in both
    // places.
    if (const JsonValue* w = doc->find("air"); w && w->isArray())
        for (size_t i = 0; i < w->size(); ++i) {
            const JsonValue* lo = w->at(i).find("min");
            const JsonValue* hi = w->at(i).find("max");
            if (!lo || !hi || !lo->isArray() || !hi->isArray() || lo->size() != 2 || hi->size() != 2) continue;
            out.water.push_back({number(&lo->at(0), 0), number(&lo->at(1), 0), number(&hi->at(0), 0), number(&hi->at(1), 0)});
        }
    if (const JsonValue* o = doc->find("overview")) {
        auto p = vec3(o->find("position")), e = vec3(o->find("euler"));
        // Position and rotation are needed together; with one missing the map has no high view.
        if (p && e) {
            out.hasOverview = true;
            out.overviewPosition = *p;
            out.overviewEuler = *e;
        }
    }
    return out;
}

// Ground in 400 m tiles (ray hits on very large boxes lose precision), top at y 0.
void buildGround(const Layout& layout, Transform& parent) {
    constexpr float tile = 400;
    for (float x = layout.groundMin[0]; x < layout.groundMax[0]; x += tile)
        for (float z = layout.groundMin[1]; z < layout.groundMax[1]; z += tile) {
            // The last tile in each direction is cut to the ground's edge. From -500 to 500 the
            // tiles start at -500, -100 and 300, with widths 400, 400 and 200.
            const float w = std::min(tile, layout.groundMax[0] - x), d = std::min(tile, layout.groundMax[1] - z);
            GameObject* go = GameObject::create("Tanah", &parent);
            // A tile is 1 high, so its centre at -0.5 puts the top at 0.
            go->transform().setPosition({x + w / 2, -0.5f, z + d / 2});
            go->addComponent<BoxCollider>()->setSize({w, 1, d});
        }
}

// Looks up every node of the model by name, inactive ones included; nodes that share a name each
// get the listed components.
void placeComponents(const Layout& layout, GameObject& look, const std::string& map) {
    if (layout.komponen.empty()) return;
    std::string placed;
    int count = 0;
    for (Transform* t : look.getComponentsInChildren<Transform>(true)) {
        auto it = layout.komponen.find(t->gameObject().name());
        if (it == layout.komponen.end()) continue;
        // Entries are added one at a time so that each can be checked and counted: only those for
        // which addComponents returns 1 reach the log. The part after the colon is left out there,
        // so "BikeGearButton:Down" shows as "BikeGearButton".
        for (const std::string& kind : it->second)
            if (SceneUi::addComponents(t->gameObject(), {kind}) == 1)
                placed += (count++ ? ", " : "") + kind.substr(0, kind.find(':')) + " on " + it->first;
    }
    Log::info("[Ride] map " + map + ": " + std::to_string(count) + " content components placed" +
              (count ? " (" + placed + ")" : ""));
}

}  // namespace

// The online room scenes share the maps of their solo counterparts. An empty result means the
// scene has no map of its own; RideScene::buildInto then takes "AreaBebas".
std::string RideSceneMap::forScene(const std::string& scene) {
    if (scene == "SCENEGAMEPLAY" || scene == "InGameMabar") return "AreaBebas";
    if (scene == "SceneGameplayBandung" || scene == "InGameMabarBandung") return "Bandung";
    if (scene == "SceneGameplaySirkuit" || scene == "InGameMabarSirkuit") return "Sirkuit";
    return {};
}

// Returns nullopt only when the layout cannot be read. An unreadable model is logged and the ride
// goes on, because ground, boxes and circuit come from the layout and not from the model.
std::optional<RideTestContent::Map> RideSceneMap::build(const std::string& map) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const auto layout = readLayout(map, error);
    if (!layout) {
        Log::error("[Ride] map " + map + " not built: " + error);
        return std::nullopt;
    }
    // The solid colliders hang under this object, apart from the visible model, so they exist with
    // or without it.
    GameObject* physics = GameObject::create("PetaFisik");
    buildGround(*layout, physics->transform());
    for (const Box& b : layout->boxes) {
        GameObject* go = GameObject::create(b.name, &physics->transform());
        go->transform().setPositionAndRotation(b.center, Quaternion::euler(b.euler.x, b.euler.y, b.euler.z));
        go->addComponent<BoxCollider>()->setSize(b.size);
    }
    if (!layout->model.empty()) {
        auto model = GltfModel::load(layout->model);
        GameObject* look = model ? model->instantiate() : nullptr;
        if (!look) {
            Log::error("[Ride] map " + map + ": model " + layout->model + " not read; riding on bare ground");
        } else {
            // Roads and fields lie flat under everything: they take shadows, never cast them.
            for (MeshRenderer* r : look->getComponentsInChildren<MeshRenderer>(true))
                if (layout->flat.count(r->gameObject().name())) r->shadowCastingMode = ShadowCastingMode::Off;
            placeComponents(*layout, *look, map);
            // An unset hook counts as yes; a hook returning false leaves the road without
            // colliders of its own, on the ground tiles alone.
            const bool jalan = !jalanBerCollider || jalanBerCollider();
            for (MeshFilter* f : look->getComponentsInChildren<MeshFilter>(true)) {
                if (!jalan || !layout->jalan.count(f->gameObject().name())) continue;
                const Mesh* m = f->sharedMesh.get();
                // The collider is made from the mesh's own vertices and triangles, so a mesh that
                // cannot be read back or is empty is passed over.
                if (!m || !m->isReadable() || m->vertices().empty()) continue;
                auto data = std::make_shared<MeshData>();
                data->vertices = m->vertices();
                data->indices = m->triangles();
                // No texture coordinates: the model's road texture repeats across the road, and
                // each repeat would read as a marking of its own.
                // Level with the ground: the bikes ride as before; the road scan tells the two apart.
                const Transform& t = f->transform();
                GameObject* go = GameObject::create(f->gameObject().name(), &physics->transform());
                // The collider is not a child of the model node, so the node's world position,
                // rotation and scale are copied over. PetaFisik is never moved or scaled here,
                // which lets the world scale serve as the local one.
                go->transform().setPositionAndRotation(t.position(), t.rotation());
                go->transform().setLocalScale(t.lossyScale());
                go->addComponent<MeshCollider>()->setSharedMesh(std::move(data));
            }
        }
    }
    for (const Titik& t : layout->grid)
        GameObject::create(t.name)->transform().setPositionAndRotation(t.position, Quaternion::euler(0, t.yaw, 0));
    if (const auto& f = layout->finish) {
        GameObject* go = GameObject::create(f->name);
        go->transform().setPositionAndRotation(f->center, Quaternion::euler(f->euler.x, f->euler.y, f->euler.z));
        auto* box = go->addComponent<BoxCollider>();
        box->setSize(f->size);
        // As a trigger the box reports bikes passing through it instead of stopping them.
        box->setTrigger(true);
    }
    GameObject* track = GameObject::create("Circuit");
    auto* circuit = track->addComponent<WaypointCircuit>();
    circuit->nodes = layout->circuit;
    // The camera starts disabled and stays so until RideMapOverview::setOn(true), which
    // RideLapReporter calls on F7 after finding this object by its name.
    if (layout->hasOverview) {
        GameObject* high = GameObject::create("KameraAtas");
        high->transform().setPositionAndRotation(
            layout->overviewPosition,
            Quaternion::euler(layout->overviewEuler.x, layout->overviewEuler.y, layout->overviewEuler.z));
        auto* overview = high->addComponent<RideMapOverview>();
        GameObject* lens = GameObject::create("Lensa", &high->transform());
        auto* cam = lens->addComponent<Camera>();
        cam->farClipPlane = 3000;
        cam->nearClipPlane = 1;
        cam->depth = 50;
        cam->setEnabled(false);
        overview->camera = cam;
    }
    RideTestContent::Map out;
    // The caller gets the component built above, so the guard's road and the lap reporter work on
    // the same waypoints.
    out.circuit = circuit;
    out.spawnPosition = layout->spawn;
    out.spawnRotation = Quaternion::euler(0, layout->spawnYaw, 0);
    for (int i = 0; i < 2; ++i) {
        out.groundMin[i] = layout->groundMin[i];
        out.groundMax[i] = layout->groundMax[i];
    }
    out.water = layout->water;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // snprintf cuts an overlong line to the buffer, so a long map name shortens the log text and
    // cannot overrun it.
    char line[160];
    std::snprintf(line, sizeof line, "[Ride] map %s built in %.0f ms: %zu static boxes, %zu waypoints", map.c_str(), ms,
                  layout->boxes.size(), layout->circuit.size());
    Log::info(line);
    return out;
}

void RideMapOverview::setOn(bool on) {
    Camera* cam = camera.get();
    // The test against on_ protects the saved state: a second switch-on would empty paused_ and
    // store the raised shadow distance as the one to restore.
    if (!cam || on == on_) return;
    on_ = on;
    QualitySettings& quality = RenderSystem::quality();
    if (on) {
        // The scene's cameras rest meanwhile, so the sun's shadows fit the high view.
        paused_.clear();
        for (Camera* other : Camera::allCameras())
            if (other != cam && other->enabled()) {
                // Only cameras that were enabled are remembered, so those already off stay off
                // when the high view ends.
                paused_.push_back(other);
                other->setEnabled(false);
            }
        // Saved before it is raised. A distance of 150 becomes 600 for the high view and then 150
        // again, while one of 800 stays 800 throughout.
        shadowDistance_ = quality.shadowDistance;
        quality.shadowDistance = std::max(quality.shadowDistance, 600.0f);
        cam->setEnabled(true);
        Log::info("[Ride] high view on");
    } else {
        cam->setEnabled(false);
        quality.shadowDistance = shadowDistance_;
        // The references are checked one by one, as a paused camera may have gone in the meantime.
        for (const Ref<Camera>& other : paused_)
            if (Camera* c = other.get()) c->setEnabled(true);
        paused_.clear();
        Log::info("[Ride] high view off");
    }
}

// The shadow distance is a global setting that outlives this object, so it has to be put back here
// if the high view is still on.
void RideMapOverview::onDestroy() {
    if (!on_) return;
    // Leaving the scene in the high view: cameras kept across scenes come back on.
    RenderSystem::quality().shadowDistance = shadowDistance_;
    for (const Ref<Camera>& other : paused_)
        if (Camera* c = other.get()) c->setEnabled(true);
    paused_.clear();
    on_ = false;
}

}  // namespace zup
