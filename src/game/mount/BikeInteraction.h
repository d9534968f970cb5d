#pragma once
// The per-bike hub on a bike's root: stands, paddock, seat, floor mat, the
// rider dummy, getting on and off step by step, keeping a parked bike on the
// ground, and the bike's calls to the room (stands, seat, dummy, costume,
// placement, pillion, rider pose). Receivers take calls only from the owner
// of the bike's view. Neighbouring features reach in through KaitBike.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"

namespace zup {
class GameObject;
class Transform;
struct NetMessageInfo;
}  // namespace zup

namespace zup::game {

/// A paddock fit: whether it sets the front lift angle, that angle, and the stand's scale (which
/// applies either way).
struct PaddockFit {
    bool aturMiring = false;
    float angkatDepan = 0;
    Vector3 skala{1, 1, 1};
};

/// Neighbouring features' parts of the hub; each is optional and skipped (or its default
/// taken) while unset.
struct KaitBike {
    // Rider poses: applies a received pose code.
    std::function<void(GameObject& bike, int kode)> poseDariRemote;
    // HUD layout: the riding or walking HUD changed.
    std::function<void(bool riding)> hudRapi;
    // Part placement: puts a received entry (made for the catalogue part sumber, empty for any) on
    // the first piece named id. The piece not there yet: tried again later; another part's entry: dropped.
    enum class HasilPenempatan { Terpasang, BelumAda, Dibuang };
    std::function<HasilPenempatan(GameObject& bike, const std::string& id, const Vector3& pos, const Vector3& euler,
                                  const Vector3& skala, const std::string& sumber)>
        fitmentTerapkan;
    std::function<void(GameObject& bike)> fitmentReset;
    // Paddock fitting (places the stand) and the stand foot's height (not-a-number when unknown).
    std::function<PaddockFit(Transform& bike, Transform& mount, GameObject& stand)> paddockPas;
    std::function<float(GameObject& stand)> paddockKakiY;
    // Ride height: fly mode, the temporary lean release, and the lowering lift per wheel.
    std::function<void(GameObject& bike, bool on)> setFlyMode;
    std::function<void(GameObject& bike)> lepasMiringTerbang;
    std::function<float(GameObject& bike, bool depan)> ceperLiftY;
    // A bike whose ride height keeps it on the ground after its own per-frame work.
    std::function<bool(const GameObject& bike)> tanahOlehCeper;
    // Cargo wedge under the seat.
    std::function<void(GameObject& bike, bool terbuka)> jokBerubah;
    std::function<std::optional<Quaternion>(GameObject& bike, const Quaternion& tutup, const Vector3& buka)> sudutJokBuka;
    std::function<bool(GameObject& bike)> kunciTerganjel;
    std::function<void(GameObject& bike)> pastikanGanjel;
    std::function<void(GameObject& bike)> colliderSiap;
    std::function<void(GameObject& bike, int actor)> kirimModeGanjel;
    // Pillion seats (four-seat system) and the older single passenger.
    std::function<bool(GameObject& bike)> pakaiMabar4;
    std::function<bool(GameObject& bike)> kursiAktifDi;
    std::function<bool()> mabar4Aktif;
    std::function<void(GameObject& bike, const std::string& paket)> terimaPaketKursi;
    std::function<void(GameObject& bike, const std::string& teks)> boncenganEquip;
    std::function<void(GameObject& bike, int state)> boncenganState;
    // Stand, paddock and seat sounds by name ("StandarTurun", "StandarNaik", "StandarTengah", "Paddock", "Jok").
    std::function<void(const char* nama)> suara;
    // The player owns a paddock item for this bike.
    std::function<bool(const std::string& motorId)> punyaPaddock;
    // The rider the riding rig seated on the bike, if any: shown as the bike's rider instead of a second one.
    std::function<GameObject*(GameObject& bike)> pengendaraRig;
};

/// The older stand-tilt panel: its panels and the tilt limits the pose drawer copies.
class StandTiltUI : public Behaviour {
public:
    Ref<GameObject> paddockPanel;
    Ref<GameObject> centerPanel;
    float tiltMin = -10;
    float tiltMax = 15;
    /// The centre-stand reset angle.
    float tiltDefault = 3;
};

class BikeInteraction : public Behaviour {
public:
    static constexpr float kBatasKursi = 18000;
    /// What one received placement may hold; an honest owner sends some dozen parts. A costume
    /// keeps the rider look's limits (AvatarCustomizer::KostumKebesaran).
    static constexpr size_t kBatasBytesPenempatan = 256 * 1024;
    static constexpr size_t kBatasEntriPenempatan = 1024;

    /// @name Parts of the bike (found by name at start when unset)
    ///@{
    Ref<GameObject> dummyMannequin;
    Ref<Transform> dismountPoint;
    Ref<Transform> mountPointPaddock;
    Ref<GameObject> sideStandModel;
    Ref<GameObject> centerStandModel;
    Ref<GameObject> standModel;
    Ref<GameObject> karpetModel;
    Ref<GameObject> jokObject;
    /// The camera object switched on with riding; none leaves the camera to the rider system.
    Ref<GameObject> bikeCamera;
    ///@}

    /// @name State
    ///@{
    bool isPlayerRiding = false;
    bool isSideStandDown = false;
    bool isCenterStandDown = false;
    bool isPaddockActive = false;
    bool isKarpetOn = false;
    bool isJokOpen = false;
    bool jokDariPemilik = false;
    bool diGarasi = false;
    bool snapStandKeTanah = true;
    /// A stand pose is being changed (no ground keeping meanwhile).
    bool lagiGantiPose = false;
    int lastSyncedPoseIndex = -1;
    std::string PaketKursiTerakhir;
    std::string boncenganEquipTerakhir;
    int boncenganStateTerakhir = -1;
    std::string fitmentTerakhir;
    ///@}

    /// @name Settings
    ///@{
    float bodyLeanAngle = 8;
    float centerStandRearLiftAngle = 3;
    float standTiltMin = -10;
    float standTiltMax = 15;
    float standTiltSpeed = 60;
    float paddockFrontLiftAngle = 0;
    float paddockLiftHeight = 0.05f;
    /// The paddock's applied tilt; not-a-number when the fit gave none.
    float tiltPaddock = std::nanf("");
    Vector3 skalaPaddockRiding{1, 1, 1};
    Quaternion jokStartRot{0, 0, 0, 0};
    Vector3 jokOpenRotation{-35, 0, 0};
    ///@}

    /// Callbacks when the player gets on / starts getting off this bike.
    std::vector<std::function<void()>> OnPlayerMount;
    std::vector<std::function<void()>> OnPlayerDismount;

    static inline KaitBike kait;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// The bike's id (its part manager's), else the object's name.
    std::string IdMotor() const;
    /// No view, a view without id, or an own view.
    bool Lokal() const;

    /// @name Stands
    ///@{
    void ToggleSideStand();
    void ToggleCenterStand();
    void TogglePaddock();
    bool PunyaPaddockGarasi() const;
    void PoseFotoGarasi(bool side, bool center, bool paddock);
    void SetCenterTilt(float derajat);
    void SetStandTiltSpeed(float derajatPerDetik);
    void ChangeStandPart(const std::string& templat, int jenis);
    void PakaiPaddockSport(GameObject* part, const std::string& partId);
    void TerapkanUlangPaddock();
    /// Sets the bike on its paddock so the lowest of the stand's foot and both wheel bottoms
    /// meets the ground; false when placement is off or there is nothing to go by.
    bool TapakkanPaddockAtauBan(Transform* rodaDepan, Transform* rodaBelakang);
    bool tapakPaddockAktif = true;
    ///@}

    /// @name Ground
    ///@{
    float TembusTanahTerbang();
    void EnforceGroundClipOwnerParked();
    void EnforceGroundClipRemote();
    void CorrectGroundClipping();
    void ForceResetToGround();
    void LepasMiringTerbangDulu();
    ///@}

    /// @name Seat and mat
    ///@{
    void AturJok(bool terbuka, bool suara);
    Quaternion SudutJokTerbuka() const;
    void SegarkanSudutJok();
    void TerapkanJokJaringan(bool terbuka);
    void ToggleJok();
    void ToggleKarpet();
    ///@}

    /// @name Getting on and off, pushing
    ///@{
    /// Starts getting on (runs over frames); false when the bike cannot be mounted now.
    bool InteractMount();
    bool InteractDismount();
    /// Puts the rider on at once (the riding scene's start).
    void NaikLangsung();
    bool Sibuk() const { return sibuk_; }
    bool MulaiTuntun();
    void SelesaiTuntun(bool parkir);
    void SetBikeActive(bool riding);
    ///@}

    /// @name Room
    ///@{
    void SyncBikerPoseToNetwork(int kode);
    void SyncFitmentToNetwork(const std::string& json);
    void SyncFitmentResetToNetwork();
    /// Applies the kept placement text; entries whose pieces are missing wait for the next try.
    void TryApplyFitmentJsonNow();
    void SyncBoncengKursiToNetwork(const std::string& paket);
    void SyncBoncenganEquipToNetwork(const std::string& teks);
    void SyncBoncenganStateToNetwork(int state);
    /// actor 0: everyone.
    void SyncBoncenganToLateJoiner(int actor);
    void OnPlayerEnteredRoom(int actor);
    /// A call on the bike's view; refused unless it comes from the view's owner.
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    /// The calls the hub receives on its bike's view.
    static const std::vector<std::string>& MetodeRoom();
    ///@}

private:
    bool bisaKirim() const;
    void kirim(const std::string& method, const NetArray& args) const;
    void kirimKe(int actor, const std::string& method, const NetArray& args) const;
    void kirimStand() const;
    void segarkanStand();
    void parkir(bool parkir);
    bool bisaUbahStand() const;
    void jalankan(const std::vector<std::function<void()>>& daftar);
    void animasiJok(const Quaternion& tujuan);
    std::optional<float> tanahDi(const Vector3& titik, float dariAtas = 2.0f) const;
    Routine turun();
    Routine naik();
    void tampilDummy(bool tampil);
    void dengarView();

    bool sibuk_ = false;
    float waktuTanah_ = -1;
    float tanahTerakhir_ = 0;
    bool adaTanah_ = false;
    struct PenempatanTertunda {
        std::string id;
        Vector3 pos, rot, skala;
        std::string sumber;
    };
    /// Tries the waiting entries; returns how many were dropped.
    int terapkanTertunda();
    std::vector<PenempatanTertunda> fitmentTertunda_;
    uint64_t versiKatalogCoba_ = 0;
    std::vector<int> tokenCall_;
    int tokenMasuk_ = 0;
};

}  // namespace zup::game
