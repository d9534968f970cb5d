#pragma once
// On every bike template: installs the four-seat system where it runs, and
// otherwise carries the older single passenger: the bike's equipped passenger
// ("EQUIPPED_BONCENGAN_" + bike id) sits on the rear seat, stands beside the
// parked bike and reaches the room through the hub's two older calls.
#include <optional>
#include <string>
#include <vector>

#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zup {
class BikeNetView;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class BikeInteraction;

class BoncenganLoader : public Behaviour {
public:
    std::string garageSceneName = "SCENEBARU";
    std::string mountChildName = "BoncenganMount";
    std::string turunMotorChildName = "BoncenganTurunMotor";
    float retryInterval = 0.1f;
    int maxRetries = 30;
    bool verboseLog = false;

    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void HandlePlayerMount();
    void HandlePlayerDismount();
    void HandleRemoteEquipSync(const std::string& teks);
    void HandleRemoteStateSync(int state);
    void ReloadBoncengan();
    bool IsInitialized() const { return _isInitialized; }
    /// The passenger shown now, or none.
    GameObject* Penumpang() const { return _penumpang.get(); }

    void SpawnBoncenganAt(Transform* titik, BoncenganController::State state);
    GameObject* FindPlayer() const;
    /// The first object of that name among the parent and its descendants, inactive ones included.
    static Transform* FindChildRecursive(Transform* induk, const std::string& nama);
    /// A character's network view: its own, else the nearest ancestor's, else a descendant's.
    static BikeNetView* ResolveNetworkView(GameObject* objek);

private:
    Routine Muat();
    Routine Persiapan();
    Routine TerapkanTunda(float detik);
    bool motorOrangLain() const;
    void hapusPenumpang();

    std::string _motorID;
    Ref<GameObject> _penumpang;
    std::optional<BoncenganData> _cachedData;
    Ref<Transform> _mount, _turun;
    Ref<BikeInteraction> _bike;
    bool _isInitialized = false;
    bool _diam = false;
    bool _berlangganan = false;
    std::string _kodeChar;
    double _bolehBangunChar = 0;
    std::optional<std::string> _kirimanTunda;
    bool _tundaJalan = false;
    std::vector<Ref<MeshRenderer>> _barangDisembunyikan;
};

}  // namespace zup::game
