#pragma once
// The local player's switch between walking and riding: the walking
// character (the rider model with a character controller, tag "Player"),
// the bike within reach, the riding and walking controls, the cameras, and
// telling the room when the walking character hides or shows.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class NetClient;
}  // namespace zup

namespace zup::game {

class BikeInteraction;

/// Neighbours of the rider system; unset ones take the built-in behaviour.
struct KaitRider {
    /// Cameras: follow the bike, or the walking character.
    std::function<void(GameObject& bike)> kameraMotor;
    std::function<void(GameObject& pejalan)> kameraJalan;
    /// The room client, for the "zupJln" player property; none offline.
    std::function<NetClient*()> klien;
    /// In a room: the walking character made on every client (its view carries the look, the
    /// on-foot calls and "RPC_ZupKarakterTampil"); null offline, or when it could not be made.
    std::function<GameObject*(const Vector3&, const Quaternion&)> buatPejalan;
    /// A walking character was just made for the player (its emotes and emoji join it).
    std::function<void(GameObject& pejalan)> pejalanDibuat;
    /// The cars' walking UI is ready: after the scene's start and every return to foot.
    std::function<void()> carUiSiap;
    /// The local rider mounted a bike (the starting bike included).
    std::function<void(GameObject& bike)> motorDinaiki;
};

class RiderSystem : public Behaviour {
public:
    static inline Ref<RiderSystem> Instance;
    static inline KaitRider kait;
    static constexpr const char* TEMPLAT_PEJALAN = "Karakter/ZupRider";

    Ref<BikeInteraction> bikeRiding;
    /// The walking character; none while riding or driving.
    Ref<GameObject> activePlayerInstance;
    Ref<BikeInteraction> bikeInRange;
    /// Riding controls, on while riding.
    std::vector<Ref<GameObject>> mobileControlBikeElements;
    /// The walking controls' root ("MobileUI_Basic"), on while walking.
    Ref<GameObject> walkingUI;
    /// The mount button and the bike's feature panel, shown with a bike in reach.
    Ref<GameObject> tombolNaik;
    Ref<GameObject> panelFitur;
    float jarakNaik = 2.5f;
    /// The player starts on the bike tagged "PlayerMotor" when the scene has one.
    bool mulaiDiMotor = true;

    /// The local look as 22 "Type:ID" lines in the fixed order and the "Atur:" line.
    static std::vector<std::string> DataKostumLokal();

    void awake() override;
    void onDestroy() override;
    void update() override;

    /// @name Walking character
    ///@{
    /// Shows the walking character at the pose (made on first use); null without its template.
    GameObject* TampilkanPejalan(const Vector3& posisi, const Quaternion& rotasi);
    void SembunyikanPejalan();
    GameObject* SpawnWalkingPlayerForCar(const Vector3& posisi, const Quaternion& rotasi);
    void DespawnWalkingPlayerForCar();
    ///@}

    /// @name Buttons
    ///@{
    void NaikMotor();
    void TurunMotor();
    void TombolTuntun();
    void ClearBikeInRange();
    ///@}

    /// The hub tells the switch that riding began or ended.
    void SaatNaik(BikeInteraction& bike);
    void SaatTurun(BikeInteraction& bike);

private:
    Routine siapJalanMobil();
    void tampilUi(bool riding);
    void kirimTampil(bool tampil);
    void cariMotorDekat();
    /// The hidden walking character kept while riding, shown again on getting off.
    Ref<GameObject> pejalanTersimpan_;
    Vector3 titikNaik_;
    bool lapor10_ = false;
};

}  // namespace zup::game
