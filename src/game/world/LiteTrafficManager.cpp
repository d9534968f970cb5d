/*
 * Keeps a fixed set of vehicles circulating around the player's bike. start launches a one-shot
 * routine that finds the player, checks the templates and the graph, builds the pool and then
 * starts an endless loop around siklus. Each cycle first takes back vehicles that are too far
 * away, then lets at most one enter. A vehicle's own isActive flag marks its pool entry as free or
 * in use, while activeNPCs is the manager's list of those handed out and is trimmed on the next
 * cycle.
 */
#include "game/world/LiteTrafficManager.h"

#include <algorithm>
#include <cmath>

#include "game/shell/GameplayManager.h"
#include "game/world/LiteTrafficNPC.h"
#include "game/world/LiteTrafficWaypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[LiteTrafficManager] ";

std::string dua(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

void LiteTrafficManager::awake() {
    // A second manager removes its whole object and leaves Instance with the first; start repeats
    // the check, so a duplicate begins no routine.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void LiteTrafficManager::onDestroy() {
    // A duplicate going away must not unregister the manager that holds the slot.
    if (Instance.get() == this) Instance = nullptr;
}

void LiteTrafficManager::start() {
    if (Instance.get() != this) return;
    mainCam = Camera::main();
    // Taken once, so later changes to frontConeAngle have no effect; 55 degrees gives about
    // 0.5736.
    frontCosine = std::cos(frontConeAngle * Mathf::Deg2Rad);
    _mulai = startRoutine(mulai());
}

GameObject* LiteTrafficManager::cariPemain() const {
    if (GameObject* o = overridePlayerTransform.get()) return o;
    if (GameplayManager* gm = GameplayManager::Instance.get())
        if (GameObject* m = gm->playerMotorObject.get()) return m;
    if (GameObject* m = GameObject::findWithTag("Motor")) return m;
    return GameObject::findWithTag("PlayerMotor");
}

void LiteTrafficManager::SetPlayer(GameObject* player) {
    playerTransform = player;
    Log::info(std::string(TAG) + "Player = " + (player ? player->name() : std::string("null")));
}

void LiteTrafficManager::rebuildWaypoints() {
    allValidWaypoints.clear();
    // Groups can share a point; listing it once keeps its chance of being drawn equal to the
    // others'. Dead references are dropped here, which later code relies on.
    for (const WaypointGroup& g : waypointGroups) {
        if (!g.isActive) continue;
        for (const auto& w : g.waypoints)
            if (w && std::find(allValidWaypoints.begin(), allValidWaypoints.end(), w) == allValidWaypoints.end())
                allValidWaypoints.push_back(w);
    }
}

// Looks for the player after 4 seconds and once more after 7. Every failed check ends the routine
// for good, so putaran is then not started. The search result replaces a player given through
// SetPlayer during the wait.
Routine LiteTrafficManager::mulai() {
    Log::info(std::string(TAG) + "Init, tunggu 4 detik...");
    co_await waitSeconds(4);
    playerTransform = cariPemain();
    if (!playerTransform) {
        co_await waitSeconds(3);
        playerTransform = cariPemain();
    }
    if (!playerTransform) {
        Log::error(std::string(TAG) + "GAGAL: Player tidak ditemukan!");
        co_return;
    }
    // One live template is enough; bangunPool draws from the live ones and needs at least one.
    const bool adaTemplat = std::any_of(npcPrefabs.begin(), npcPrefabs.end(), [](const Ref<GameObject>& t) { return bool(t); });
    if (!adaTemplat) {
        Log::error(std::string(TAG) + "GAGAL: npcPrefabs kosong!");
        co_return;
    }
    rebuildWaypoints();
    if (allValidWaypoints.size() < 2) {
        Log::error(std::string(TAG) + "GAGAL: Total waypoints aktif < 2! Tambah waypoint atau aktifkan grup.");
        co_return;
    }
    // The references need no null test here: rebuildWaypoints has just filtered them and the
    // routine has not been suspended since.
    const auto tersambung = std::count_if(allValidWaypoints.begin(), allValidWaypoints.end(),
                                          [](const Ref<LiteTrafficWaypoint>& w) { return w->adaKoneksi(); });
    Log::info(std::string(TAG) + "Total waypoints aktif: " + std::to_string(allValidWaypoints.size()) + " | " +
              std::to_string(tersambung) + " connected");
    if (tersambung == 0) {
        Log::error(std::string(TAG) + "GAGAL: Tidak ada waypoint connected!");
        co_return;
    }
    bangunPool();
    Log::info(std::string(TAG) + "READY — Pool: " + std::to_string(npcPool.size()) + " | Player: " +
              playerTransform->name());
    _putaran = startRoutine(putaran());
}

// Makes the vehicles under one container object, each from a template drawn at random with repeats
// allowed. A failed copy is skipped, so the pool can end up smaller than maxActiveNPCs.
void LiteTrafficManager::bangunPool() {
    GameObject* wadah = GameObject::create(NAMA_POOL, &transform());
    std::vector<GameObject*> templat;
    for (const auto& t : npcPrefabs)
        if (t) templat.push_back(t.get());
    for (int i = 0; i < maxActiveNPCs; ++i) {
        GameObject* t = templat[Random::shared().range(0, static_cast<int>(templat.size()))];
        GameObject* v = instantiate(*t, Vector3::zero(), Quaternion::identity(), &wadah->transform());
        if (!v) continue;
        v->setName("LiteTrafficNPC_" + dua(i));
        auto* npc = v->getComponent<LiteTrafficNPC>();
        if (!npc) npc = v->addComponent<LiteTrafficNPC>();
        v->setActive(false);
        npcPool.emplace_back(npc);
    }
}

Routine LiteTrafficManager::putaran() {
    // Read once, so a running loop keeps its interval. The wait comes first, so the first entry
    // attempt follows one interval after the pool is ready.
    const float jeda = spawnInterval;
    while (true) {
        co_await waitSeconds(jeda);
        siklus();
    }
}

void LiteTrafficManager::siklus() {
    // Both passes below dereference the player, so a cycle without one only searches and leaves
    // the work to the next.
    if (!playerTransform) {
        playerTransform = cariPemain();
        return;
    }
    // Leaving comes first so that a place freed now can be filled in the same cycle.
    pasLeave();
    if (GetActiveNPCCount() < maxActiveNPCs) cobaMasuk();
}

void LiteTrafficManager::pasLeave() {
    const Vector3 pemain = playerTransform->transform().position();
    // Squared distances avoid a root: 150 m becomes 22500. It should stay above spawnRadius, or a
    // fresh vehicle could be taken back on the next cycle.
    const float batas = despawnRadius * despawnRadius;
    // Runs backwards so that erasing an entry does not shift those still to be visited. Vehicles
    // that ended their own run at a last point are dropped here too.
    for (int i = static_cast<int>(activeNPCs.size()) - 1; i >= 0; --i) {
        LiteTrafficNPC* npc = activeNPCs[i].get();
        if (!npc || !npc->isActive) {
            activeNPCs.erase(activeNPCs.begin() + i);
            continue;
        }
        if ((npc->transform().position() - pemain).sqrMagnitude() > batas) {
            npc->Deactivate();
            activeNPCs.erase(activeNPCs.begin() + i);
        }
    }
}

bool LiteTrafficManager::diKerucut(const LiteTrafficWaypoint& w) {
    if (!mainCam) mainCam = Camera::main();
    Camera* cam = mainCam.get();
    // Without a camera no point counts as in view, so all of them become ordinary candidates.
    if (!cam) return false;
    const Vector3 ke = w.transform().position() - playerTransform->transform().position();
    const float m = ke.magnitude();
    const Vector3 arah = m < 0.00001f ? Vector3::zero() : ke / m;
    // The direction runs from the player, the facing comes from the camera. With a 55 degree cone,
    // a point 30 degrees off gives 0.87 and is inside; one 60 degrees off gives 0.5 and is
    // outside.
    return Vector3::dot(arah, cam->transform().forward()) > frontCosine;
}

bool LiteTrafficManager::cobaMasuk() {
    spawnCandidates.clear();
    spawnFallback.clear();
    const Vector3 pemain = playerTransform->transform().position();
    // With the defaults the ring is 40 to 100 m, compared as 1600 to 10000, both ends included.
    const float dekat = minSpawnDistance * minSpawnDistance, jauh = spawnRadius * spawnRadius;
    for (const auto& ref : allValidWaypoints) {
        LiteTrafficWaypoint* w = ref.get();
        if (!w || !w->canSpawnHere || w->isOccupied || w->destroyOnArrive || !w->adaKoneksi()) continue;
        const float d = (w->transform().position() - pemain).sqrMagnitude();
        if (d < dekat || d > jauh) continue;
        (diKerucut(*w) ? spawnFallback : spawnCandidates).push_back(w);
    }
    // Points inside the view cone are used only when no other point qualifies.
    const auto& daftar = spawnCandidates.empty() ? spawnFallback : spawnCandidates;
    if (daftar.empty()) {
        if (showDebugLog) Log::warning(std::string(TAG) + "Tidak ada spawn candidate.");
        return false;
    }
    LiteTrafficWaypoint* titik = daftar[Random::shared().range(0, static_cast<int>(daftar.size()))];
    LiteTrafficNPC* bebas = nullptr;
    for (const auto& n : npcPool)
        if (n && !n->isActive) {
            bebas = n.get();
            break;
        }
    // Reached when the pool holds fewer vehicles than maxActiveNPCs and all are driving.
    if (!bebas) return false;
    bebas->Activate(titik);
    activeNPCs.emplace_back(bebas);
    if (showDebugLog)
        Log::info(std::string(TAG) + "Spawn " + bebas->gameObject().name() + " di " + titik->gameObject().name() +
                  " | Active: " + std::to_string(activeNPCs.size()) + "/" + std::to_string(maxActiveNPCs));
    return true;
}

void LiteTrafficManager::DespawnAll() {
    // Deactivate does not touch activeNPCs, so the loop may call it while iterating. The pool
    // stays, and a running loop will fill the road again.
    for (const auto& n : activeNPCs)
        if (n && n->isActive) n->Deactivate();
    activeNPCs.clear();
}

void LiteTrafficManager::MatikanUntukBalap() {
    // Both routines stop before the vehicles go: a waiting mulai would still start the loop, and
    // the loop would refill the road.
    stopRoutine(_mulai);
    stopRoutine(_putaran);
    DespawnAll();
    setEnabled(false);
}

void LiteTrafficManager::SetGroupActive(const std::string& name, bool active) {
    // Only the first group with this name is switched. Vehicles already driving carry on, since
    // the flag affects entry points and not connections.
    for (WaypointGroup& g : waypointGroups) {
        if (g.groupName != name) continue;
        g.isActive = active;
        rebuildWaypoints();
        Log::info(std::string(TAG) + "Group '" + name + "' = " + (active ? "True" : "False"));
        return;
    }
    Log::warning(std::string(TAG) + "Group '" + name + "' tidak ditemukan.");
}

}  // namespace zup::game
