#pragma once
// The show camera of the riding scenes: switched on, it takes the picture
// from every other camera, hides the riding HUD and films the player's bike
// in one of nine modes: manual orbit and fly (here), the automatic directors
// and the custom path (their own issues fill those hooks). Leaving gives
// back exactly what entering took.
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/core/Event.h"
#include "platform/input/Touch.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerEventData.h"

namespace zup {
class Camera;
class CanvasGroup;
class Slider;
class Text;
class AudioListenerFollow;
class Font;
class Image;
class MeshRendererData;
}  // namespace zup
namespace zup::game {
class TuntunMotorAntarmuka;
}
namespace zup {
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class CinematicCam : public Behaviour {
public:
    static constexpr const char* KUNCI_TEMBUS = "ZUP_SINEMA_TEMBUS";
    static constexpr const char* KUNCI_SENSITIF = "CineCam_Sensitivity";
    static constexpr int ModeCustom = 8;
    static const std::array<const char*, 9> NamaMode;
    static Event<bool>& OnCinematicModeChanged();
    static inline bool FITUR_MAIN = true, FITUR_REKAM = true, PakaiJoystik = true;

    /// @name Scene references
    ///@{
    Ref<GameObject> uiControlsContainer;
    Ref<CanvasGroup> uiControlsCG;
    Ref<GameObject> btnUnhideUI;
    Ref<GameObject> uiGameplay;
    Ref<Slider> sensitivitySlider;
    Ref<GameObject> uiTurunMotor;
    Ref<CanvasGroup> uiOnFootCG;
    Ref<GameObject> mobileUIBasic;
    Ref<CanvasGroup> mobileUIBasicCG;
    Ref<Text> spectateLabel;
    ///@}

    /// @name Core state
    ///@{
    bool isActive = false;
    bool isFreecam = false, isPortrait = false, isControlsHidden = false;
    bool pakaiModeOtomatis = true;
    /// Photo mode holds the camera: its own movement and gestures stop.
    bool fotoBeku = false;
    bool wasUiGameplayActive = false;
    /// Other features' own riding canvases beside the scene's HUD (garage, engine sound and pose
    /// buttons, the parcel job's panel, which would cover the watched rider's name): they go with
    /// the gameplay HUD while filming and come back while playing.
    static inline std::vector<std::string> KanvasGameplayLain = {"MenuZup", "SuaraMesinUI", "BikerPoseUI", "PosisiUI",
                                                                 "DeliveryCanvas"};
    Ref<Transform> targetMotor;
    float defaultFOV = 24;
    Ref<Camera> onFootCam;
    Ref<Behaviour> onFootScript;
    Ref<AudioListenerFollow> onFootAudio;
    ///@}

    /// @name Manual orbit and fly
    ///@{
    float sensitivityMobile = 0.2f, sensitivityPC = 5;
    float buttonMoveSpeed = 30, buttonZoomSpeed = 5, buttonRollSpeed = 40, buttonOffsetSpeed = 2;
    float minOffsetY = -1.5f, maxOffsetY = 3, minOffsetX = -3, maxOffsetX = 3;
    float rotationDamping = 5, zoomDamping = 5, offsetDamping = 5;
    float minDistance = 1.5f, maxDistance = 6;
    float targetX = 0, currentX = 0, targetY = 0, currentY = 0;
    float targetDistance = 3.5f, currentDistance = 3.5f;
    float targetOffsetY = 0, currentOffsetY = 0, targetOffsetX = 0, currentOffsetX = 0;
    float targetRoll = 0, currentRoll = 0;
    float freecamMoveSpeed = 1.5f, freecamSprintMultiplier = 2.5f, freecamRampDuration = 1.2f;
    float freecamMoveSmoothing = 6, freecamZoomSpeedMul = 1;
    Vector3 freecamPosition;
    float dollySpeed = 10, dollyReturnSpeed = 8, followSmoothing = 10;
    bool isHoldingLeft = false, isHoldingRight = false, isHoldingUp = false, isHoldingDown = false;
    bool isHoldingZoomIn = false, isHoldingZoomOut = false, isHoldingRollLeft = false, isHoldingRollRight = false;
    bool isHoldingOffsetUp = false, isHoldingOffsetDown = false, isHoldingOffsetLeft = false, isHoldingOffsetRight = false;
    bool isHoldingForward = false, isHoldingBackward = false, isHoldingDollyIn = false, isHoldingDollyOut = false;
    ///@}

    /// Hooks the later camera issues fill (director, custom path, record studio, photo, HD look).
    struct Kait {
        std::function<void(CinematicCam&)> bukaCustom, tutupCustom, updateCustom;
        std::function<void(CinematicCam&)> sembunyiPanelEfek;
        /// Photo mode closes when the show camera turns off.
        std::function<void(CinematicCam&)> tutupFoto;
        /// A custom path plays; the record studio is open.
        bool customDiputar = false, rekamBuka = false;
    };
    static Kait& kait();

    /// @name Core operations
    ///@{
    void ToggleCinematicMode();
    void SetMode(int mode);
    int Mode() const { return mode_; }
    int Umpet() const { return umpet_; }
    bool Otomatis() const { return mode_ > 1 && mode_ != ModeCustom; }
    bool IsFreecamActive() const { return isFreecam; }
    void ToggleHideUI() { SetUmpet((umpet_ + 1) % 3); }
    void SetUmpet(int level);
    void ResetMainUmpet();
    void ChangeFOV(float extra);
    void TogglePortraitMode();
    void TampilLabel(const std::string& text);
    const std::string& labelTerakhir() const { return labelText_; }
    float labelAlpha() const;
    static Text* BikinTeksUI(const std::string& name, Transform& parent, const std::shared_ptr<Font>& font);
    void HideOnFootUI(bool hide);
    void DisableMainCamera(bool disable);
    void RestoreCameraTarget();
    float fovDasar() const { return fovDasar_; }
    /// Stops the free fly at once (velocity and hold time zeroed).
    void HentiTerbang();
    /// Makes the mode label invisible at once.
    void SembunyiLabel();
    Camera* selfCam() const { return selfCam_.get(); }
    ///@}

    /// @name Manual operations
    ///@{
    void Btn_Left(bool p) { isHoldingLeft = p; }
    void Btn_Right(bool p) { isHoldingRight = p; }
    void Btn_Up(bool p) { isHoldingUp = p; }
    void Btn_Down(bool p) { isHoldingDown = p; }
    void Btn_ZoomIn(bool p) { isHoldingZoomIn = p; }
    void Btn_ZoomOut(bool p) { isHoldingZoomOut = p; }
    void Btn_Forward(bool p) { isHoldingForward = p; }
    void Btn_Backward(bool p) { isHoldingBackward = p; }
    void Btn_OffsetUp(bool p) { isHoldingOffsetUp = p; }
    void Btn_OffsetDown(bool p) { isHoldingOffsetDown = p; }
    void Btn_OffsetLeft(bool p) { isHoldingOffsetLeft = p; }
    void Btn_OffsetRight(bool p) { isHoldingOffsetRight = p; }
    void Btn_RollLeft(bool p) { isHoldingRollLeft = p; }
    void Btn_RollRight(bool p) { isHoldingRollRight = p; }
    void Btn_DollyIn(bool p) { isHoldingDollyIn = p; }
    void Btn_DollyOut(bool p) { isHoldingDollyOut = p; }
    void Btn_ResetRoll() { targetRoll = 0; }
    void Btn_ResetOffset() { targetOffsetY = targetOffsetX = 0; }
    bool IsDollyActive() const { return dollyActive_; }
    void UpdateOrbitCam();
    void UpdateFreecam();
    void OnSensitivityChanged(float value);
    void ToggleFreecam();
    void AmbilArahKamera();
    void AmbilAlihOrbit();
    bool AdaInputManual();
    bool IsPointerOverUI();
    /// The pad factor: 1 at the default sensitivity.
    float k() const { return sensitivityMobile * 5; }
    /// The fly speed wanted after holding a move for the given seconds.
    float KecepatanTerbang(float heldSeconds) const;
    Vector3 freecamVelocity() const { return freecamVelocity_; }
    static float TanahY(const Vector3& p, float fallback);
    static Vector3 JagaTanah(Vector3 p, float minimum);
    static Vector3 HindarTembok(const Vector3& from, const Vector3& to);
    ///@}

    /// @name Subject and spectating
    ///@{
    void SpectateNext() { CycleSpectate(1); }
    void SpectatePrev() { CycleSpectate(-1); }
    void CycleSpectate(int direction);
    /// The bikes the target buttons cycle through: the tagged ones and other players' copies.
    static std::vector<GameObject*> MotorTontonan();
    void UpdateSpectateLabel();
    /// True when neither scenery nor another bike with its rider (the boxes given, the own bike
    /// among them) stands between the point and the watched bike's rider; the watched bike's
    /// own parts do not count.
    static bool RiderTerlihat(const Vector3& dari, const Transform& motor, const std::vector<Bounds>& motorLain);
    /// The box a bike and its seated rider fill, from what is drawn of them.
    static std::optional<Bounds> KotakMotor(const GameObject& motor);
    /// Turns and, when needed, brings in the orbit so the watched rider is in clear view: behind
    /// the own bike parked beside him or a wall, he would be covered. False when no side is clear.
    bool PilihSisiBebas();
    /// One step of the subject tracking: smoothed centre, flat forward, right, ground and speed.
    void SiapinSubjek(float dt);
    Vector3 sc() const { return sc_; }
    Vector3 sf() const { return sf_; }
    Vector3 sr() const { return sr_; }
    float sTanah() const { return sTanah_; }
    float sLaju() const { return sLaju_; }
    bool scInit = false;
    ///@}

    /// @name Studio hooks and cinema settings
    ///@{
    static constexpr const char* KUNCI_GETAR = "ZUP_SINEMA_GETAR";
    static constexpr float KaliGeserStudio = 1.1f, KaliTerbangStudio = 6, JarakAmanLantai = 0.12f;
    bool SedangAktif() const { return isActive; }
    int ModeKamera() const { return mode_; }
    bool PortraitNyala() const { return isPortrait; }
    std::string NamaModeKamera() const;
    bool ModeMain() const { return isActive && main_; }
    int TingkatUmpet() const { return isActive ? umpet_ : 0; }
    /// 1 at level 0, the see-through factor at level 1, 0 at level 2.
    float FaktorTampil() const;
    static bool GetarHantu();
    static void SetGetarHantu(bool on);
    /// A short 25 ms pulse of the device's vibration.
    static void GetarHalus();
    void ToastUmpet();
    void ModeBerikut() { ToggleFreecam(); }
    void SetMain(bool on);
    void KameraBalikAwal();
    void MulaiDariPose(const Vector3& cameraPosition, float aimHeight);
    /// Two-finger pan and pinch; floor is NaN when there is none.
    void GesturStudio(float floor);
    static bool JariDiUI(const Touch& t);
    void TogglePortraitStudio();
    /// The lobby studio's set is the whole world: the automatic shots pass through its walls.
    bool abaikanTembokStudio = false;
    /// Holds the HD look off while a studio room is rebuilt and gives the wish back after; repeats do nothing.
    void JedaHDStudio(bool jeda);
    /// The sky room has no floor: the contact shadow and wet floor are rebuilt without one while they show.
    void AturTanpaLantaiStudio(bool tanpa);
    /// Turns the photo and effects panels with the studio's portrait framing.
    void PutarUIStudio(bool putar);
    ///@}

    /// @name Automatic director
    ///@{
    enum class Part { Batok, VelgDepan, VelgBelakang, Knalpot, Stoplamp, Mesin };
    enum class Shot {
        Orbit, GeserSamping, GeserTele, HeroRendah, DorongMasuk, TarikKeluar, Vertigo, DetailVelg, VelgRendahArc,
        PanRodaKeRoda, DetailKnalpot, KnalpotGeser, MesinSamping, BelakangNaik, DetailStoplamp, StoplampGeser,
        DetailBatok, BatokGeser, TiltNaikDepan, GarisBodi, LewatKencang, TrackSamping, TrackDepan, TrackRoda,
        TrackBelakang, PenutupHero, PenutupJauh, MuterPanjang, HeroTahanAtas, TahanDepan, TahanBuntut, TahanSamping,
        BukaDetail, BukaSapuRendah, ProfilMundur, RodaKnalpotRendah, DepanSerongNaik, SetangDepan, BuntutSerong,
        DepanRendahLebar, HeroTanah, RombLebar, RombSapu, RombMuter, RombBelakang, RombDepan, Count
    };
    static const char* NamaShot(Shot s);
    struct Adegan {
        Shot shot;
        Part part;
        float dur;
        float k = 0;
        bool tutup = false;
        bool sabet = false;
    };
    /// What a shot asks of the camera, in the subject frame.
    struct Bingkai {
        Vector3 pos{0, 0, -3};
        Vector3 look;
        float F = 1.8f, roll = 0, H = 8, shake = 0, clear = 0.15f;
    };
    /// The shot's inputs: side, jitter, sweep, director time, ground and the measured bike and group.
    struct MasukanShot {
        float s = 1, theta = 0, k = 0, T = 0, g = -0.6f;
        bool balik = false;
        Vector3 P;
        float Q = 0.5f;
        Vector3 E{0.22f, -0.25f, -0.45f};
        float R = 1;
        std::array<Vector3, 6> L{};
        std::array<float, 6> U{0.4f, 0.6f, 0.6f, 0.55f, 0.3f, 0.6f};
        Vector3 C;
        float Hx = 0.45f, Hz = 1.05f;
        float aspek = 1.778f;
        bool portrait = false;
        bool grup = false;
    };
    static const std::vector<Adegan> UrutanIklan, UrutanProdusor, UrutanDetail, UrutanZoom, UrutanJalan;
    static constexpr float JarakRombongan = 14, LebarPortrait = 1.25f;
    static inline std::vector<Ref<Transform>> MotorTambahan;
    /// What the part measure reads of a bike's lamp manager (lights subsystem); any may be missing.
    struct LampuMotor {
        const MeshRendererData* meshUtama = nullptr;
        const MeshRendererData* meshRem = nullptr;
        Ref<Transform> lampuUtama, lampuRem;
    };
    /// The lamp manager among the bike's children; unset or none while the lights are absent.
    static inline std::function<std::optional<LampuMotor>(GameObject& bike)> CariLampu;
    float otomatisHalus = 3.5f, tempoSinema = 0.75f;
    bool iklanFadeBabak = true, dorongOtomatis = true;
    float dorongLaju = 0.85f;

    static float Halus(float u) { return u * u * (3 - 2 * u); }
    static float Gerak(float u) { return u + 0.6f * (Halus(u) - u); }
    static Vector3 Arah(float deg);
    /// The framing of a shot at progress u; pure arithmetic on its inputs.
    static Bingkai HitungShot(Shot shot, Part part, float u, const MasukanShot& m);
    static Shot ShotRombongan(Shot s);
    /// Shot time per second: the tempo and the look sensitivity.
    float LajuShot() const;
    float AspekKamera() const;
    /// Narrow screens: how far the camera backs away from its look point, and the frame widening.
    static float FaktorMundur(float aspek, bool portrait);
    static float FaktorLebar(float aspek, bool portrait);
    float Lensa(float F, float D) const;
    void MulaiOtomatis();
    void UpdateOtomatis();
    void ShotBerikut(int gaya);
    void MulaiShot(Shot s, Part p, float dur, float k);
    void CariRombongan();
    void UkurRombongan(float dt, bool langsung);
    float RadiusRombongan() const { return std::sqrt(gHx_ * gHx_ + gHz_ * gHz_); }
    void UkurPart(Part p, Vector3& centre, float& size);
    bool LagiOtomatis() const { return isActive && Otomatis(); }
    /// What the lens should keep sharp: the director's look point in its modes, else s.
    Vector3 TitikFokus(const Vector3& s) const { return mode_ >= 2 && mode_ <= 7 && fokusAutoAda_ ? fokusAuto_ : s; }
    static CinematicCam* YangAktif();
    void TickBingkaiIklan();
    /// Walks a bike that is being pushed on foot straight ahead while the camera films it.
    void DorongOtomatis();
    void LepasDorongOtomatis();
    /// Applies the interface visibility rules of the hiding level and play while filming.
    void TerapkanUmpet();
    void SembunyiinPanelEfek(bool sembunyi);
    /// Gestures over the view: two-finger framing, a double tap resets the view.
    void GesturGameplay();
    Shot shotSekarang() const { return shot_; }
    int urutIdx() const { return urutIdx_; }
    float shotSisi() const { return shotSisi_; }
    float hitamTuju() const { return hitamTuju_; }
    bool gAda() const { return gAda_; }
    const std::vector<Ref<Transform>>& rombongan() const { return romb_; }
    ///@}

    /// True when any interface element lies under the screen point (false without an event system).
    static bool UIdiPosisi(float x, float y);
    /// The HUD see-through factor: the stored setting (default 0.2) within 0.05..0.6.
    static float Tembus();
    static void SetTembus(float nilai);
    /// True while any show camera in the scene is on.
    static bool AdaYangAktif();

    void start() override;
    void update() override;
    void lateUpdate() override;
    int executionOrder() const override { return 900; }

private:
    void masuk();
    void keluar();
    /// The opening view: the whole bike and its rider in the picture.
    void BingkaiAwal();
    void lookInput();
    Transform* cariMotorPemain() const;
    void bikinLabel();

    int mode_ = 0;
    int umpet_ = 0;
    bool main_ = false;
    Ref<Camera> selfCam_;
    bool hdDitahan_ = false, hdMauTadi_ = false;
    float fovDasar_ = 24;
    std::vector<Ref<Camera>> disabledCams_;
    Ref<Text> label_;
    Ref<CanvasGroup> labelGroup_;
    float labelSampai_ = 0;
    std::string labelText_;
    bool uiBlockedCache_ = false;
    int uiBlockedFrame_ = -1;
    Vector3 freecamVelocity_;
    float freecamHoldTime_ = 0;
    Vector3 followPivot_;
    bool followPivotInit_ = false;
    bool dollyActive_ = false, dollyReturning_ = false;
    float dollyK_ = 0, fovBeforeDolly_ = 24;
    MasukanShot masukan() const;
    Shot shot_ = Shot::Orbit;
    Part part_ = Part::Batok;
    float shotDur_ = 0, shotJalan_ = 0, shotSisi_ = 1, shotSudut_ = 0, shotK_ = 0;
    int urutIdx_ = -1, putaran_ = 0;
    bool balik_ = false, bukaBabak_ = false, tutupBabak_ = false, tutupSebelum_ = true, sabetMasuk_ = false;
    bool shotBaru_ = false;
    Vector3 partLokal_, knalpotLokal_{0.22f, -0.25f, -0.45f};
    float partUkuran_ = 0.5f, knalpotSisi_ = 1;
    float autoT_ = 0;
    Vector3 autoLokal_;
    Quaternion autoRot_ = Quaternion::identity();
    float autoFov_ = 24, autoMiring_ = 0;
    Vector3 fokusAuto_;
    bool fokusAutoAda_ = false;
    Ref<GameObject> bingkaiGo_;
    Ref<Image> layarHitam_;
    float hitamTuju_ = 0;
    std::array<Vector3, 6> pL_{};
    std::array<float, 6> pU_{0.4f, 0.6f, 0.6f, 0.55f, 0.3f, 0.6f};
    Ref<Transform> cariUntuk_, cKnalpot_, cStoplamp_, cMesin_;
    float cariLagi_ = 0;
    std::vector<Ref<Transform>> romb_;
    bool gAda_ = false;
    int gKanan_ = 0, gKiri_ = 0;
    Vector3 gC_;
    float gHx_ = 0.45f, gHz_ = 1.05f, gCari_ = 0;
    TuntunMotorAntarmuka* dorongAuto_ = nullptr;
    std::vector<std::pair<Ref<GameObject>, bool>> kanvasLain_;
    void tampilKanvasLain(bool tampil);
    Ref<CanvasGroup> uiGameplayCG_;
    Ref<Transform> subjek_;
    Ref<RodalajuBikeController> subjBike_;
    Vector3 sc_, sf_{0, 0, 1}, sr_{1, 0, 0};
    float sTanah_ = 0, sLaju_ = 0;
};

/// A scene button that switches the show camera on and off.
class CinematicButtonTrigger : public Behaviour {
public:
    void start() override;
};

}  // namespace zup::game
