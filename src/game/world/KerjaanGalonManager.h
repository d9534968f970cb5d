#pragma once
// The water-gallon job of the riding maps: a bare bike ridden into the depot
// gets a gallon in its pillion deflector slot, a guide light marks one
// destination, riding into it pays a fixed reward up to a daily number of
// trips, getting off the bike cancels the job. In a room the player property
// "GLN" shows the gallon on the carrier's bike at every other client.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/world/GalonDepot.h"
#include "game/world/GalonTujuan.h"
#include "game/world/RidingToast.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/net/NetClient.h"

namespace zup {
class ColliderComponent;
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class KerjaanGalonManager : public Behaviour, public NetClientListener {
public:
    static inline Ref<KerjaanGalonManager> Instance;
    static constexpr const char* GALON_ID = "GALON";
    static constexpr MotorPartType GALON_TYPE = MotorPartType::BoncengAngin;
    static const std::array<MotorPartType, 8> KATEGORI_FILTER;
    static constexpr const char* KEY_CLAIM = "KERJAAN_GALON_CLAIM";
    static constexpr const char* PROP_GALON = "GLN";

    /// What the job reaches of higher libraries; filled by the wiring, each optional.
    struct Kait {
        /// The game's room client, or none outside online play.
        std::function<NetClient*()> klien;
        /// Coins through the scene's money manager; false when there is none.
        std::function<bool(int64_t koin)> tambahKoin;
        /// Asks the cloud save to upload; its failures are its own.
        std::function<void()> simpanCloud;
        std::function<bool()> rebaseAktif;
        /// A received value as an integer (exact integer kinds only), else the fallback.
        std::function<int(const NetValue*, int bawaan)> amanInt;
        /// Adds a callback to the dismount list of the bike's mounting hub; the token removes
        /// it again. -1 when the bike has no hub.
        std::function<int(GameObject& motor, std::function<void()>)> langganTurun;
        std::function<void(GameObject& motor, int token)> lepasTurun;
        /// Whether a job may start now (free riding, not a race on the same map); unset reads as yes.
        std::function<bool()> bolehJalan;
    };
    static Kait& kait();

    int rewardPerTrip = 25000000;
    int maxTripPerHari = 10;
    bool tunjukBeamDepot = true;

    /// Takes the scene's manager, or makes one.
    static KerjaanGalonManager* EnsureExists();
    /// Whether the collider is the local player's bike, with its part manager.
    static bool IsMotorLokal(ColliderComponent* other, MotorModManager*& mm);
    /// The same from the entering object (a vehicle body enters as its own object).
    static bool IsMotorLokal(GameObject* masuk, MotorModManager*& mm);

    void CobaMulaiJob(MotorModManager* mm);
    void CobaSampai(GalonTujuan* t, MotorModManager* mm);
    bool BawaGalon() const { return _bawaGalon; }
    GalonTujuan* TujuanAktif() const { return _tujuanAktif.get(); }
    bool CapHabis() const { return TripHariIni() >= maxTripPerHari; }
    int TripHariIni() const;
    static std::string Today();

    GalonTujuan* PilihTujuan();
    static std::vector<GalonTujuan*> SemuaTujuan();
    static void AktifkanCumaTujuan(GalonTujuan* d);
    /// Whether the bike carries no pillion passenger and no pillion item; else the blocking item.
    static bool MotorPolos(const MotorModManager* mm, std::string& item);
    void LepasGalon();
    void SiarkanGalon(bool b);
    static std::string Juta(int v);
    void ShowNotif(const std::string& m);
    void EnsureToast();
    void SpawnBeam(const Transform& p);
    void DestroyBeam();
    void RefreshBeam();
    void RefreshLocalRefs();
    static MotorModManager* FindLocalMotor();
    static MotorModManager* FindMotorByOwner(int actor);
    void ReconcileGalonRemote();
    void HandleDismount();

    /// The message on show (empty before the first), for tests.
    std::string TeksNotif() const;
    GameObject* Beam() const { return _beam.get(); }
    Transform* BeamTarget() const { return _beamTarget.get(); }
    /// The remote bikes shown with a gallon, by actor number.
    const std::map<int, Ref<GameObject>>& GalonRemote() const { return _galonRemote; }
    /// The destination of the last finished or cancelled job.
    GalonTujuan* TujuanTerakhir() const { return _tujuanTerakhir.get(); }
    void SetTujuanTerakhir(GalonTujuan* t) { _tujuanTerakhir = t; }

    void awake() override;
    void update() override;
    void onDestroy() override;

    void onJoinedRoom() override { ReconcileGalonRemote(); }
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;
    void onPlayerLeftRoom(const NetPlayer& player) override { _galonRemote.erase(player.actorNumber); }

private:
    NetClient* klien() const;
    NetClient* diRoom() const;
    void dengar();

    bool _bawaGalon = false;
    Ref<GalonTujuan> _tujuanAktif;
    Ref<GalonTujuan> _tujuanTerakhir;
    Ref<MotorModManager> _motorLokal;
    Ref<GameObject> _bikeLokal;
    int _tokenTurun = -1;
    Ref<GameObject> _beam;
    Ref<GalonDepot> _depot;
    bool _depotDicari = false;
    Ref<Transform> _beamTarget;
    bool _adaTarget = false;
    float _poll = 0;
    float _reconcile = 0;
    bool _frameAwal = true;
    std::map<int, Ref<GameObject>> _galonRemote;
    RidingToast _toast;
    NetClient* _didengar = nullptr;
};

}  // namespace zup::game
