#pragma once
// The placement editor. Opened on the player's own bike (the riding scene's
// edit button, the walking drawer, the garage's FITMENT tool): the bike
// freezes, the camera orbits a pivot on it (drag, pinch, wheel), a tap selects
// a part, the panel's buttons move, turn and scale the selection along the
// screen's axes; one undo, a reset of the selection and of all parts. Closing
// gives bike and camera back, writes the placement file and sends it to the room.
//
// Scene files add it as "FitmentManager:panel=PATH;teks=PATH;nama=PATH;multi=PATH;posisi=PATH;
// rotasi=PATH;kembali=PATH;mulai=PATH;sembunyi=PATH,PATH" (scene paths, each optional).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/FitmentSorot.h"
#include "game/fitment/FitmentTetangga.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/input/Touch.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Text.h"

namespace zup {
class Behaviour;
class Camera;
class GameObject;
class Material;
struct RaycastHit;
class MeshRenderer;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class FitmentPart;
class MotorModManager;

class FitmentManager : public Behaviour {
public:
    static inline Ref<FitmentManager> Instance;
    static constexpr const char* kInstruksi = "Tap objek buat select | Drag = muter kamera | Pinch = zoom";
    static constexpr const char* kInstruksiMulti =
        "MULTI-SELECT ON \xE2\x80\x94 tap beberapa part buat pilih banyak, tap lagi buat batal";
    static inline bool ZoomCubitRasio = true;
    static inline float KuatCubit = 0.85f;
    static inline bool GerakIkutLayar = true;
    /// The features not built yet (hoses, see-through views, stripped body).
    static inline FitmentTetangga tetangga;

    /// @name Opening and camera
    ///@{
    Ref<Camera> cam;
    float normalFOV = 60, fitmentFOV = 40, zoomSpeed = 5, orbitSpeed = 0.25f, scrollZoomSpeed = 1.5f;
    float pinchZoomSpeed = 0.01f, minZoomDist = 0.4f, maxZoomDist = 5, minPitch = -80, maxPitch = 80;
    float cameraSmoothSpeed = 12, focusPartDistance = 1.5f, tapPixelThreshold = 15, tapTimeThreshold = 0.35f;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> backButtonObject, panelMulai, fitmentPanel;
    /// The actions that need no selection (select all, undo, reset all): beside the tool panel,
    /// shown while the editor is open.
    Ref<GameObject> panelAksi;
    ///@}

    /// @name Steps and sliders
    ///@{
    float moveStep = 0.002f, rotStep = 1;
    float minMoveSpeed = 0.0005f, maxMoveSpeed = 0.02f, minRotSpeed = 0.2f, maxRotSpeed = 5;
    float minScaleRatio = 0.5f, maxScaleRatio = 2;
    Ref<Slider> speedSlider, scaleSlider;
    Ref<Text> speedText, scalePercentText;
    ///@}

    /// @name Selection, texts and highlight
    ///@{
    Ref<Text> selectedNameText, instructionText, multiSelectLabel, positionText, rotationText;
    bool sorotSiluet = true;
    std::shared_ptr<Material> highlightMaterial;
    Color warnaSorotUtama{1, 0.6f, 0.08f, 1}, warnaSorotLain{1, 0.85f, 0.5f, 0.6f};
    float kuatSorot = 1.6f, lebarSorot = 4, alphaSorotTembus = 0.35f;
    int batasSorotHemat = 4;
    static constexpr float SOROT_JEDA_GERAK = 0.12f, SOROT_MUNCUL = 0.2f;
    ///@}

    bool ModeAktif() const { return modeAktif_; }
    Camera* KameraFitment() const { return cam.get(); }
    void ToggleFitmentMode(bool aktif);

    /// @name Camera
    ///@{
    void InitOrbitFromCurrentCamera();
    void ApplyOrbit(Vector2 delta);
    void ApplyZoom(float delta);
    Vector3 GetCurrentPivot() const;
    void CacheMotorPivot();
    Vector3 ComputeOrbitPosition() const;
    float OrbitYaw() const { return yaw_; }
    float OrbitPitch() const { return pitch_; }
    float OrbitDistance() const { return jarak_; }
    bool PivotCached() const { return pivotAda_; }
    Vector3 MotorPivot() const { return pivot_; }
    ///@}

    /// @name Bike and parts
    ///@{
    MotorModManager* GetLocalMotor() const;
    std::string GetCurrentMotorID();
    void RefreshLocalFitmentParts();
    void SegarkanPartLokal() { RefreshLocalFitmentParts(); }
    bool PartLokal(const FitmentPart* p) const;
    const std::vector<FitmentPart*>& PartLokalSemua() const { return partLokal_; }
    static bool IsUnderRider(const GameObject* g);
    /// A renderer's world box at its transform's current pose.
    static Bounds BoundsDunia(const MeshRenderer& r);
    void LoadAllFitment();
    Routine LoadDelayed();
    void FreezeMotorRotation();
    void UnfreezeMotorRotation();
    void FreezeCameraSideEffects();
    void UnfreezeCameraSideEffects();
    ///@}

    /// @name Gestures (the frame's touches and the mouse; `now` is TapJari::Waktu)
    ///@{
    void ProsesSentuh(std::span<const Touch> sentuh, float now);
    void ProsesMouse(float now);
    /// Whether a finger (-2: the mouse) at the point is over a control; unset: the event system.
    static inline std::function<bool(int jari, Vector2 titik)> diAtasUi;
    ///@}

    /// @name Moving, turning, scaling
    ///@{
    void GeserX_Kanan() { Tekan(); MoveX(1); }
    void GeserX_Kiri() { Tekan(); MoveX(-1); }
    void GeserY_Atas() { Tekan(); MoveY(1); }
    void GeserY_Bawah() { Tekan(); MoveY(-1); }
    void GeserZ_MajuDepan() { Tekan(); MoveZ(1); }
    void GeserZ_MundurBelakang() { Tekan(); MoveZ(-1); }
    void PutarX_Atas() { Tekan(); RotateX(1); }
    void PutarX_Bawah() { Tekan(); RotateX(-1); }
    void PutarY_Kanan() { Tekan(); RotateY(1); }
    void PutarY_Kiri() { Tekan(); RotateY(-1); }
    void PutarZ_Kanan() { Tekan(); RotateZ(-1); }
    void PutarZ_Kiri() { Tekan(); RotateZ(1); }
    void PutarSamping_Kanan() { Tekan(); RotateCamForward(-1); }
    void PutarSamping_Kiri() { Tekan(); RotateCamForward(1); }
    void HoldGeserX_Kanan(bool v) { tahan(hold_[0], v); }
    void HoldGeserX_Kiri(bool v) { tahan(hold_[1], v); }
    void HoldGeserY_Atas(bool v) { tahan(hold_[2], v); }
    void HoldGeserY_Bawah(bool v) { tahan(hold_[3], v); }
    void HoldGeserZ_Maju(bool v) { tahan(hold_[4], v); }
    void HoldGeserZ_Mundur(bool v) { tahan(hold_[5], v); }
    void HoldPutarX_Atas(bool v) { tahan(hold_[6], v); }
    void HoldPutarX_Bawah(bool v) { tahan(hold_[7], v); }
    void HoldPutarY_Kanan(bool v) { tahan(hold_[8], v); }
    void HoldPutarY_Kiri(bool v) { tahan(hold_[9], v); }
    void HoldPutarZ_Kanan(bool v) { tahan(hold_[11], v); }
    void HoldPutarZ_Kiri(bool v) { tahan(hold_[10], v); }
    void HoldPutarSamping_Kiri(bool v) { tahan(hold_[12], v); }
    void HoldPutarSamping_Kanan(bool v) { tahan(hold_[13], v); }

    void MoveX(float d);
    void MoveY(float d);
    void MoveZ(float d);
    void RotateX(float d);
    void RotateY(float d);
    void RotateZ(float d);
    void RotateCamForward(float d);
    void GeserLayar(int sumbu, float arah);
    void PutarLayar(int sumbu, float arah);
    struct Sumbu {
        Vector3 kanan, atas, depan;
    };
    Sumbu SumbuLayar();
    Vector3 PusatPart(FitmentPart* p);
    Vector3 PusatGrup();
    void Tekan();
    float Kali() const { return kali_; }
    void ProcessHoldButtons();
    void ResetAllHoldFlags();
    void OnScaleChanged(float r);
    void OnSpeedChanged(float t);
    void UpdateSpeedText(float t);
    ///@}

    /// @name Undo, reset, saving
    ///@{
    struct PartSnapshot {
        Ref<FitmentPart> part;
        Vector3 pos, rot, scale;
    };
    void SaveUndoState();
    void OnUndoClicked();
    bool AdaUndo() const { return adaUndo_; }
    void OnResetCurrentPartClicked();
    void OnResetClicked();
    void SaveAllFitment();
    void OnSaveClicked();
    void ForceSaveFitment() { SaveAllFitment(); }
    void BroadcastFitmentToNetwork(const std::string& json);
    void BroadcastFitmentResetToNetwork();
    ///@}

    /// @name Tapping and selection
    ///@{
    void HandleRaycast(Vector2 layar, bool jari);
    void SelectPart(FitmentPart* p);
    bool CobaPilihItem(FitmentPart* p);
    void ToggleMultiSelect() { ToggleMultiSelect(!multi_); }
    void ToggleMultiSelect(bool on);
    void SelectAllParts();
    void ClearSelection();
    void PilihPartTunggal(FitmentPart* p);
    void SelectPartByID(const std::string& id);
    void AddToSelection(FitmentPart* p);
    void RemoveFromSelection(FitmentPart* p);
    void AddHighlight(FitmentPart* p);
    void RemoveHighlight(FitmentPart* p);
    void ClearHighlight();
    bool LagiDisorot(const MeshRenderer* r) const;
    void GambarSorot();
    void TandaiGerak();
    bool GrupKaku() const { return modeItem_ && terpilih_.size() > 1; }
    bool ModeItem() const { return modeItem_; }
    bool MultiSelect() const { return multi_; }
    std::vector<FitmentPart*> PartTerpilih() const;
    /// Whether a selected part still exists (without building the list).
    bool adaTerpilih() const {
        for (const auto& r : terpilih_)
            if (r) return true;
        return false;
    }
    /// Whether the part is among the selection (without building the list).
    bool Terpilih(const FitmentPart* p) const {
        for (const auto& r : terpilih_)
            if (p && r.get() == p) return true;
        return false;
    }
    FitmentPart* PartUtama() const { return utama_.get(); }
    /// The selection as held (entries may read as none), for per-frame readers that must not allocate.
    const std::vector<Ref<FitmentPart>>& TerpilihRef() const { return terpilih_; }
    Text* TeksNamaPart() const { return selectedNameText.get(); }
    Text* TeksPetunjuk() const { return instructionText.get(); }
    void RefreshSelectionUI();
    void UpdateCoordinateDisplay();
    FitmentSorot& Sorot() { return sorot_; }
    ///@}

    /// Reads the scene paths of the "key=path;..." argument (resolved at start).
    void setJalur(const std::string& argumen) { jalur_ = argumen; }
    /// Finds the panel, texts and sliders and wires the panel's buttons; once.
    void hubungkan();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    friend struct FitmentPanelKait;
    void tahan(bool& flag, bool v);
    void akhiriGestur();
    void tapDi(Vector2 titik, bool jari);
    bool cobaHit(std::span<const RaycastHit> hits, FitmentPart*& fallback, const FitmentTetangga::Badan& badan);
    void pilihDariTap(FitmentPart* p);
    void gerakPart(const Vector3& delta);
    void putarPart(const Vector3& sumbu, float sudut);
    void aturSkalaSlider(float r);
    void siapkanSlider();
    void jagaTekanTahan();
    void simpanPadaAkhir(const char* baris);

    std::string jalur_;
    bool terhubung_ = false;
    bool modeAktif_ = false;
    float targetFOV_ = 60;

    float yaw_ = 0, pitch_ = 15, jarak_ = 3;
    Vector3 camTarget_{}, pivot_{};
    bool pivotAda_ = false;

    Vector2 sentuhMulai_{};
    float sentuhWaktu_ = 0;
    bool drag_ = false;
    int jariAktif_ = -1;
    float cubitTerakhir_ = 0;
    Vector2 mouseTerakhir_{};

    Vector3 camAsalPos_{};
    Quaternion camAsalRot_ = Quaternion::identity();
    Ref<Transform> camAsalParent_;
    Ref<Behaviour> kameraGarasi_;
    bool kameraGarasiDicari_ = false;

    std::vector<Ref<Behaviour>> motorMati_;
    struct Kinematik {
        Ref<Component> body;
        bool dulu = false;
    };
    std::vector<Kinematik> kinematik_;
    std::vector<Ref<Behaviour>> skripKamMati_, animKamMati_;
    std::vector<FitmentPart*> partLokal_;
    float cariKamJeda_ = 0;

    bool hold_[14] = {};
    float tekanMulai_ = -10, tekanTerakhir_ = -10, kali_ = 1;
    Ref<MotorModManager> motorSumbu_;
    std::map<const FitmentPart*, Vector3> pusatLokal_;
    std::vector<PartSnapshot> undo_;
    bool adaUndo_ = false;

    std::vector<Ref<FitmentPart>> terpilih_;
    Ref<FitmentPart> utama_;
    bool multi_ = false, modeItem_ = false;
    Ref<GameObject> akarItem_;
    bool adaPusatGrup_ = false;
    Vector3 pusatGrupLokal_{};
    float rasioGrup_ = 1;
    struct SelInfo {
        Ref<FitmentPart> part;
        Ref<MeshRenderer> r;
        std::vector<std::shared_ptr<Material>> lama;
    };
    std::vector<SelInfo> selInfo_;
    float sorotGerakTerakhir_ = -10;
    FitmentSorot sorot_;

    // A press button held down repeats its press (see FitmentPanelKait).
    void (FitmentManager::*ulang_)() = nullptr;
    float ulangMulai_ = 0, ulangBerikut_ = 0;
};

/// Registers the editor's scene component kind and fills the HUD's view of it; once at start-up.
void installFitment();
/// Fills the HUD's view of the scene's editor (KaitFitment).
void isiKaitFitmentHud();

}  // namespace zup::game
