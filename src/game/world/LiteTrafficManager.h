#pragma once
// A riding map's light traffic: a fixed pool of vehicles made once, handed out
// around the player's bike out of the camera's view and taken back when they
// fall far behind. One manager per map; the map content places it with its
// waypoint groups and vehicle templates.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zup {
class Camera;
}

namespace zup::game {

class LiteTrafficNPC;
class LiteTrafficWaypoint;

struct WaypointGroup {
    std::string groupName = "New Group";
    std::string namePrefix;
    bool isActive = true;
    std::vector<Ref<LiteTrafficWaypoint>> waypoints;
};

class LiteTrafficManager : public Behaviour {
public:
    static inline Ref<LiteTrafficManager> Instance;
    /// What every new manager's showDebugLog starts as (zup's --setting lalulintas.log=1).
    static inline bool LogBawaan = false;
    static constexpr const char* NAMA_POOL = "_LiteTrafficNPCPool";

    std::vector<Ref<GameObject>> npcPrefabs;
    std::vector<WaypointGroup> waypointGroups;
    int maxActiveNPCs = 6;
    float spawnRadius = 100;
    float despawnRadius = 150;
    float minSpawnDistance = 40;
    float spawnInterval = 2;
    float frontConeAngle = 55;
    Ref<GameObject> overridePlayerTransform;
    bool showDebugLog = LogBawaan;
    bool showGizmosInEditor = true;

    std::vector<Ref<LiteTrafficNPC>> npcPool;
    std::vector<Ref<LiteTrafficNPC>> activeNPCs;
    std::vector<Ref<LiteTrafficWaypoint>> allValidWaypoints;

    void SetPlayer(GameObject* player);
    /// Traffic off for a race: routines stopped, every vehicle taken back, the manager disabled.
    void MatikanUntukBalap();
    void DespawnAll();
    void SetGroupActive(const std::string& name, bool active);
    int GetActiveNPCCount() const { return static_cast<int>(activeNPCs.size()); }
    int GetPoolSize() const { return static_cast<int>(npcPool.size()); }
    GameObject* PlayerTransform() const { return playerTransform.get(); }
    float FrontCosine() const { return frontCosine; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// One leave pass and, below the pool size, one entry attempt (the cycle's body).
    void siklus();
    /// The entry attempt alone; true when a vehicle entered.
    bool cobaMasuk();
    void rebuildWaypoints();
    /// The player by the start-up order: override, the gameplay manager's bike, "Motor", "PlayerMotor".
    GameObject* cariPemain() const;

private:
    Routine mulai();
    Routine putaran();
    void bangunPool();
    void pasLeave();
    bool diKerucut(const LiteTrafficWaypoint& w);

    Ref<GameObject> playerTransform;
    Ref<Camera> mainCam;
    float frontCosine = 0.5736f;
    std::vector<LiteTrafficWaypoint*> spawnCandidates, spawnFallback;
    RoutineHandle _mulai, _putaran;
};

}  // namespace zup::game
