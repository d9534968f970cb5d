/*
 * Builds the traffic content in code: three box-and-wheel vehicle templates and the waypoint graph
 * of a map. installLiteTraffic registers the templates and a scene component; when a scene makes
 * that component, it adds the manager, fills its waypoints through bangunGrafLalulintas and hands
 * it the loaded templates. A spawn hook then gives each new bike to the manager, if there is one.
 * The graph comes from the "lalulintas" list in the map's JSON.
 */
#include "game/world/LiteTrafficContent.h"

#include <memory>
#include <vector>

#include "game/shell/GameplayManager.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/LiteTrafficNPC.h"
#include "game/world/LiteTrafficWaypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[LiteTrafficManager] ";

void kotak(GameObject& root, const char* nama, const Vector3& pusat, const Vector3& ukuran, const Color& warna,
           PrimitiveType bentuk = PrimitiveType::Cube) {
    GameObject* go = GameObject::create(nama, &root.transform());
    go->transform().setLocalPosition(pusat);
    go->transform().setLocalScale(ukuran);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(bentuk);
    auto mat = std::make_shared<Material>();
    mat->setName(nama);
    mat->setColor("_Color", warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(mat);
}

// Makes four wheels, one per side and axle. Turning the cylinder 90 degrees about z lays its axis
// across the vehicle, and the centre height 0.32 is half the 0.64 scale, so the wheel rests on the
// ground.
void roda(GameObject& root, float lebar, float depan, float belakang) {
    const Color hitam{0.08f, 0.08f, 0.09f, 1};
    for (float x : {-lebar / 2, lebar / 2})
        for (float z : {depan, belakang}) {
            GameObject* go = GameObject::create("Roda", &root.transform());
            go->transform().setLocalPosition({x, 0.32f, z});
            go->transform().setLocalRotation(Quaternion::euler(0, 0, 90));
            go->transform().setLocalScale({0.64f, 0.1f, 0.64f});
            go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cylinder);
            auto mat = std::make_shared<Material>();
            mat->setColor("_Color", hitam);
            go->addComponent<MeshRenderer>()->setSharedMaterial(mat);
        }
}

// A small vehicle: its body box is its own trigger collider, on the traffic layer.
void kendaraan(GameObject& root, const Vector3& ukuran) {
    auto* box = root.addComponent<BoxCollider>();
    box->setSize(ukuran);
    // Lifts the box 0.1 off the ground: height 1.7 puts the centre at 0.95, so it spans 0.1 to
    // 1.8.
    box->setCenter({0, ukuran.y / 2 + 0.1f, 0});
    auto* npc = root.addComponent<LiteTrafficNPC>();
    // These two are bit masks, whereas setLayer below takes the layer's index. Leaving the traffic
    // layer out of the ground mask keeps vehicles from being taken for road.
    npc->trafficLayer = 1u << LAPISAN_LALULINTAS;
    npc->groundLayer = LayerMask::allBut(LAPISAN_LALULINTAS);
    root.setLayer(LAPISAN_LALULINTAS);
}

void angkot(GameObject& root) {
    const Color biru{0.15f, 0.45f, 0.8f, 1}, kaca{0.2f, 0.25f, 0.3f, 1};
    kotak(root, "Badan", {0, 1.05f, 0}, {1.6f, 1.5f, 3.9f}, biru);
    kotak(root, "Kaca", {0, 1.45f, 1.9f}, {1.45f, 0.6f, 0.12f}, kaca);
    kotak(root, "Strip", {0, 0.75f, 0}, {1.62f, 0.12f, 3.6f}, Color{0.95f, 0.85f, 0.2f, 1});
    roda(root, 1.55f, 1.3f, -1.3f);
    kendaraan(root, {1.6f, 1.7f, 3.9f});
}

void pikap(GameObject& root) {
    const Color putih{0.88f, 0.88f, 0.86f, 1}, kaca{0.2f, 0.25f, 0.3f, 1};
    kotak(root, "Kabin", {0, 1.1f, 1.1f}, {1.6f, 1.4f, 1.6f}, putih);
    kotak(root, "Bak", {0, 0.8f, -0.9f}, {1.6f, 0.8f, 2.3f}, Color{0.55f, 0.55f, 0.55f, 1});
    kotak(root, "Kaca", {0, 1.45f, 1.92f}, {1.45f, 0.55f, 0.1f}, kaca);
    roda(root, 1.55f, 1.25f, -1.25f);
    kendaraan(root, {1.6f, 1.6f, 4.1f});
}

void sedan(GameObject& root) {
    const Color merah{0.72f, 0.12f, 0.1f, 1}, kaca{0.2f, 0.25f, 0.3f, 1};
    kotak(root, "Badan", {0, 0.7f, 0}, {1.7f, 0.7f, 4.2f}, merah);
    kotak(root, "Atap", {0, 1.3f, -0.2f}, {1.5f, 0.55f, 2.2f}, kaca);
    roda(root, 1.6f, 1.35f, -1.35f);
    kendaraan(root, {1.7f, 1.4f, 4.2f});
}

float angka(const JsonValue* v, float bawaan) {
    const auto f = v ? v->asFloat() : std::nullopt;
    return f ? *f : bawaan;
}

// An explicit false is kept; only a missing or non-boolean value gives bawaan.
bool benar(const JsonValue* v, bool bawaan) { return v && v->asBool() ? *v->asBool() : bawaan; }

}  // namespace

// Returns the number of waypoints, or 0 with a warning when the map has no usable list. Works in
// two passes, because a connection may name a waypoint further down the list.
int bangunGrafLalulintas(LiteTrafficManager& m, const std::string& map) {
    auto file = Resources::load<TextAsset>("Peta/" + map);
    auto doc = file ? JsonValue::parse(file->text()) : std::nullopt;
    const JsonValue* list = doc && doc->isObject() ? doc->find("lalulintas") : nullptr;
    if (!list || !list->isArray()) {
        Log::warning(std::string(TAG) + "peta " + map + " tanpa waypoint lalu lintas");
        return 0;
    }
    std::vector<LiteTrafficWaypoint*> titik;
    for (size_t i = 0; i < list->size(); ++i) {
        const JsonValue& e = list->at(i);
        const JsonValue* pos = e.find("pos");
        const JsonValue* g = e.find("grup");
        const std::string grup = g && g->asString() ? std::string(*g->asString()) : "Jalan";
        Transform* induk = m.transform().find(grup);
        // A group is a child object of the manager, and its WaypointGroup is added in the same
        // step, so later entries with the same name join both. Entries without a group name go to
        // "Jalan".
        if (!induk) {
            induk = &GameObject::create(grup, &m.transform())->transform();
            WaypointGroup wg;
            wg.groupName = grup;
            m.waypointGroups.push_back(wg);
        }
        GameObject* go = GameObject::create("WP_" + std::to_string(i), induk);
        // A bad position does not drop the entry: its waypoint is made anyway, so titik keeps the
        // numbering of the list, which "ke" refers to.
        if (pos && pos->isArray() && pos->size() == 3)
            go->transform().setPosition({angka(&pos->at(0), 0), angka(&pos->at(1), 0), angka(&pos->at(2), 0)});
        auto* w = go->addComponent<LiteTrafficWaypoint>();
        w->speedLimit = angka(e.find("kmh"), 40);
        w->canSpawnHere = benar(e.find("spawn"), true);
        w->destroyOnArrive = benar(e.find("keluar"), false);
        w->laneGroupName = grup;
        for (WaypointGroup& wg : m.waypointGroups)
            if (wg.groupName == grup) wg.waypoints.emplace_back(w);
        titik.push_back(w);
    }
    for (size_t i = 0; i < list->size(); ++i)
        if (const JsonValue* ke = list->at(i).find("ke"); ke && ke->isArray())
            for (size_t k = 0; k < ke->size(); ++k) {
                // A value that is not a number becomes -1 and is ignored, as is an index past the
                // end: with three waypoints, 2 connects and 3 does not.
                const float j = angka(&ke->at(k), -1);
                if (j >= 0 && j < static_cast<float>(titik.size())) titik[i]->AddConnection(titik[static_cast<size_t>(j)]);
            }
    return static_cast<int>(titik.size());
}

void installLiteTraffic() {
    LayerMask::setLayerName(LAPISAN_LALULINTAS, "Traffic");
    const std::pair<const char*, void (*)(GameObject&)> templat[] = {
        {TEMPLAT_LALULINTAS[0], angkot}, {TEMPLAT_LALULINTAS[1], pikap}, {TEMPLAT_LALULINTAS[2], sedan}};
    // A template already registered under the same name is kept.
    for (const auto& [jalur, bangun] : templat)
        if (!Resources::hasTemplate(jalur)) Resources::registerTemplate(jalur, bangun);
    // The argument names the map whose layout holds the waypoints.
    SceneUi::registerComponent("LiteTrafficManager", [](GameObject& o, const std::string& map) {
        // The manager gets its graph and templates while the object is inactive; the earlier state
        // comes back last.
        const bool aktif = o.activeSelf();
        o.setActive(false);
        auto* m = o.addComponent<LiteTrafficManager>();
        bangunGrafLalulintas(*m, map);
        for (const char* jalur : TEMPLAT_LALULINTAS)
            if (GameObject* t = Resources::loadTemplate(jalur)) m->npcPrefabs.emplace_back(t);
        o.setActive(aktif);
    });
    // The bike spawn hands the new bike to the traffic.
    GameplayManager::kait().setelahSpawn.push_back([](GameObject& motor, const std::string&) {
        if (LiteTrafficManager* m = LiteTrafficManager::Instance.get()) m->SetPlayer(&motor);
    });
}

}  // namespace zup::game
