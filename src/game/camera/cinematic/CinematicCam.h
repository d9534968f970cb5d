#pragma once
// The show camera of the riding scenes: switched on, it takes the picture
// from every other camera, hides the riding HUD and films the player's bike
// in one of nine modes: manual orbit and fly (here), the automatic directors
// and the custom path (their own issues fill those hooks). Leaving gives
// back exactly what entering took.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerEventData.h"

namespace zup {
class Camera;
class CanvasGroup;
class Slider;
class Text;
class AudioListenerFollow;
class Font;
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
    bool wasUiGameplayActive = false;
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
        std::function<void(CinematicCam&)> mulaiOtomatis, updateOtomatis, lepasDorongOtomatis;
        std::function<void(CinematicCam&)> bukaCustom, tutupCustom, updateCustom;
        std::function<void(CinematicCam&)> terapkanUmpet;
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
    void UpdateSpectateLabel();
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
    void lookInput();
    Transform* cariMotorPemain() const;
    void bikinLabel();

    int mode_ = 0;
    int umpet_ = 0;
    bool main_ = false;
    Ref<Camera> selfCam_;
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
