#pragma once
// The garage of the lobby scene: one bike of the carousel on show at the spawn
// point, switched with background loading, sold for coins, settled onto the
// floor in its riding rest pose, and posed on its stands for the photo studio.
// Other features read `currentActiveMotor` for the bike on show.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/garage/controller/GarageKait.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {
class Asset;
class MeshCollider;
class RodalajuBikeController;
class Text;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct PartDatabase;
class RaceAnimatedButton;
struct ModPartData;

class GarageManager : public Behaviour {
public:
    static constexpr const char* KUNCI_INDEX = "LAST_SELECTED_MOTOR_INDEX";
    static constexpr const char* KUNCI_TERPILIH = "SELECTED_MOTOR_ID";
    static constexpr const char* AWALAN_PUNYA = "MOTOR_OWNED_";
    static constexpr const char* AWALAN_ROTASI = "MotorRotation_";
    static constexpr int LOBBY_SETTLE_ITERS = 40;

    /// The last garage created; none outside the garage scene.
    static inline Ref<GarageManager> Instance;
    /// Hooks into the features built around the garage.
    static GarageKait& kait();

    /// @name Switching (static switches)
    ///@{
    static inline bool GantiMotorHalus = true;
    static inline int RamKecilMB = 4600;
    static inline bool TundaHapusMotorLama = true;
    static inline bool _lagiBersihGanti = false;
    ///@}

    /// @name Settings (scene data)
    ///@{
    Ref<Transform> spawnPoint;
    std::vector<std::string> motorPrefabNames;
    /// The carousel outside lazy mode: template paths.
    std::vector<std::string> motorPrefabs;
    int unloadEveryNSwitches = 4;
    Ref<RaceAnimatedButton> raceMenuUI;
    Ref<GameObject> buyPanel;
    Ref<Text> priceText;
    Ref<GameObject> modButtonsArea;
    Ref<Text> motorNameText;
    bool matikanLobbyLook = false;
    bool lobbyLookDebugLog = false;
    bool lobbyAntiBanTembus = true;
    bool fiturMotorGratis = true;
    std::string motorGratisID = "Scoopy2017";
    bool pemainBaruBukaMotorMurah = true;
    std::string motorPemainBaruID = "Scoopy2017";
    ///@}

    /// @name State
    ///@{
    Ref<MotorModManager> currentActiveMotor;
    Ref<GameObject> currentMotorObject;
    int currentIndex = 0;
    int PoseFoto = -1;
    ///@}

    GarageManager();
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    /// @name Carousel
    ///@{
    int MotorCount() const;
    bool LazyMode() const { return !motorPrefabNames.empty(); }
    int CurrentIndex() const { return currentIndex; }
    /// The template of a carousel entry, or none (logged) when it cannot be loaded.
    GameObject* ResolveMotorPrefab(int index) const;
    /// The template's bike id, else its name.
    static std::string GetMotorIDFromPrefab(const GameObject& templat);
    /// Carousel index of a bike id; -1 when absent.
    int IndexMotorByID(const std::string& motorId) const;
    /// A phone without an index, a selected bike or an owned bike (the free one aside).
    bool IsAkunBaru() const;
    /// Gives the free starter bike once.
    void BeriMotorGratis();
    /// Shows the entry at once, replacing the bike on show.
    void ShowMotor(int index);
    void SetMotorVisible(bool visible);
    /// The parts of a catalogue that fit the bike on show.
    std::vector<const ModPartData*> GetAvailableParts(const PartDatabase* database) const;
    ///@}

    /// @name Switching
    ///@{
    void NextMotor();
    void PrevMotor();
    void GantiKe(int index);
    void ShowMotorAt(int index);
    bool LagiGantiMotor() const { return _tujuGanti >= 0; }
    void ScheduleMemoryCleanup();
    void OnLowMemory();
    ///@}

    /// @name Buying
    ///@{
    void CheckOwnership();
    void BuyCurrentMotor();
    /// Charges and records the bike the confirmation was opened for (id, name and amount shown).
    void ProcessBuyingMotor(const std::string& motorId, const std::string& namaMotor, int64_t harga);
    void AutoRefreshUI();
    void GoToTestRide();
    ///@}

    /// @name Lobby pose
    ///@{
    void SettleUlangCeper(bool final);
    void LepasTahanCollider();
    void RestoreLobbyLook(bool denganPosisi);
    void RevertLobbyPoseKeepState();
    /// The last height correction in metres; NaN when no floor was found.
    float LastSnap() const { return _lobbyLastSnap; }
    float RestCompression() const { return _lobbyRestC; }
    float TireLift() const { return _lobbyTireLift; }
    bool SettleAborted() const { return _lobbyAborted; }
    bool RigWatchStopped() const { return _lobbyRigWatchStopped; }
    /// Whether a full settle is due.
    bool SettleDue() const { return _lobbyNeedSettle; }
    /// One full settle now (as the frame driver runs it when due).
    void TickLobbySettle();
    /// Lifts the bike out of the floor by the deeper tyre's depth, at most 0.3 m.
    void LiftLobbyTireClip();
    /// How far a tyre sits inside the floor, metres (0 when above it or unmeasured).
    float TireClipDepth(bool depan) const;
    /// The diagnostics line.
    std::string LogLobbyLookDiag() const;
    ///@}

    /// @name Paddock and photo poses
    ///@{
    bool AturPoseFoto(int pose);
    std::string InfoPoseFoto() const;
    /// Tyre bottom above the floor, metres; NaN when unmeasured.
    float CelahBan(bool depan) const;
    void SnapPaddockToFloor();
    /// The stand under the bike changed (an editor's preview): its foot meets the floor again.
    void MintaSnapPaddock() { _lobbyPaddockNeedSnap = true; }
    const std::string& PaddockInfo() const { return _lobbyPaddockInfo; }
    bool PaddockMode() const { return _lobbyPaddockMode; }
    ///@}

private:
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    // Switching
    Routine GantiCo(int index, int tiket);
    Routine HapusMotorLamaNanti(Ref<GameObject> lama);
    Routine UnloadDelayed();
    void mintaBersih(const std::string& alasan, bool mendesak);

    // Lobby pose steps
    void lobbyPerFrame();
    void lobbyAfterFrame();
    void resetLobbyState();
    void CacheLobbyLookOriginal();
    void SnapToGameplayRestHeight();
    float WheelRayDist(bool depan, float radius) const;
    float MaxRayDist(bool depan) const;
    bool LobbyRigChanged() const;
    void SnapshotLobbyRig();
    void RefreshLobbySelfColliders();
    void SetLobbySelfColliders(bool on);
    bool lobbyBusy() const;
    bool tyreBottom(bool depan, float& tinggi) const;
    float floorBelow(const Vector3& from, float maxDist, bool drivableOnly) const;
    std::string DescribeFloor(bool depan) const;
    void settle();

    // Photo poses
    void RestorePaddockPos();
    void GantiPoseBike();
    void SimpanRigAsal();
    void PasangPoseFoto();
    void LepasPoseFoto();
    bool adaHub() const;
    float kakiPaddock(float& lantai) const;

    RodalajuBikeController* arcade() const;
    GameObject* motor() const { return currentMotorObject.get(); }
    bool milikMotor(const RaycastHit& hit) const;
    float sekarang() const;

    Ref<RodalajuBikeController> _lobbyArcade;
    int _tujuGanti = -1;
    int _tiketGanti = 0;
    int _gantiSejakBersih = 0;
    std::vector<std::shared_ptr<Asset>> _tahanGanti;
    int _switchCounter = 0;
    RoutineHandle _unloadCo;
    int lowMemoryId_ = 0;
    int limitedId_ = 0;

    // Lobby pose state (reset per shown bike)
    bool _lobbyNeedSettle = true;
    float _lobbyStartAfter = 0;
    float _lobbyRotatingUntil = 0;
    float _lobbyPrevYaw = kNaN;
    float _lobbySettleEndTime = -99;
    int _lobbyRigRetrigger = 0;
    bool _lobbyRigWatchStopped = false;
    bool _lobbyAborted = false;
    Vector3 _lobbySnapFP, _lobbySnapRP;
    Quaternion _lobbySnapFR = Quaternion::identity(), _lobbySnapRR = Quaternion::identity();
    bool _lobbyCached = false;
    Vector3 _lobbyOrigPos, _lobbyOrigFrontWheel, _lobbyOrigRearWheel;
    Quaternion _lobbyOrigRotator = Quaternion::identity();
    bool _lobbyPunyaRotator = false, _lobbyPunyaFW = false, _lobbyPunyaRW = false;
    float _lobbyLastSnap = kNaN;
    float _lobbyRestC = kNaN;
    float _lobbyTireLift = 0;
    bool _lobbyLewatiCatatPose = false;
    bool _lobbyColsTahan = false;
    float _lobbyColsTahanSampai = 0;
    std::vector<Ref<MeshCollider>> _lobbySelfCols, _lobbyColsOff;
    float _lobbyColsNextRefresh = -1;
    bool _lobbyColsPerluScan = true;
    int _lobbyVersiRadius = -1;
    float _lobbyRadiusAkhirPada = -1;
    mutable std::array<RaycastHit, 32> _lobbyLantaiHits{};
    float _lobbyLogNext = 0;

    // Paddock and photo poses
    bool _lobbyPaddockMode = false;
    bool _lobbyPaddockNeedSnap = true;
    bool _lobbyPaddockHasOrig = false;
    Vector3 _lobbyPaddockOrig, _lobbyPaddockLastSet;
    Quaternion _lobbyPaddockLastRot = Quaternion::identity();
    std::string _lobbyPaddockInfo = "-";
    bool _poseAsalPaddock = false;
    bool _poseAda = false;
    bool _poseGantiTunda = false;
    bool _poseGantiS = false, _poseGantiT = false, _poseGantiP = false;
    Vector3 _poseGeser;
    Quaternion _poseMiring = Quaternion::identity();
    struct RigAsal {
        Ref<Transform> t;
        Vector3 pos;
        Quaternion rot;
    };
    std::vector<RigAsal> _poseRigAsal;
};

/// The one ownership rule of bikes: free, or bought for good.
class MotorOwnership {
public:
    static bool IsOwnedPermanent(const MotorModManager* motor);
};

}  // namespace zup::game
