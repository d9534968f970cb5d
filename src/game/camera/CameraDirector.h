#pragma once
// Switches the riding player's view: the follow camera, the handlebar view
// (glued to an anchor on the local bike, drag to look, springs back when let
// go, the rider's head area hidden) and the free camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Text;
}  // namespace zup

namespace zup::game {

class CameraDirector : public Behaviour {
public:
    enum class CamMode { ThirdPerson = 0, FPV = 1, FreeCam = 2 };
    static inline Ref<CameraDirector> Instance;

    std::string fpvAnchorName = "DriverCamera_Stang";
    Vector3 fpvPositionOffset;
    Vector3 fpvEulerOffset;
    bool fpvLookEnabled = true;
    float fpvLookSensitivity = 0.15f;
    float fpvYawClamp = 110, fpvPitchClamp = 55;
    float fpvRecenterSpeed = 150;
    Ref<Text> modeLabel;
    bool fpvHideRiderBody = true;

    float lookYaw() const { return lookYaw_; }
    float lookPitch() const { return lookPitch_; }

    CamMode Mode() const { return mode_; }
    void SetMode(CamMode mode);
    void CycleMode();
    void ToggleFPV();
    void SetThirdPerson() { SetMode(CamMode::ThirdPerson); }
    void SetFPV() { SetMode(CamMode::FPV); }
    void SetFreeCam() { SetMode(CamMode::FreeCam); }
    static const char* LabelFor(CamMode mode);
    Camera* MainCam();
    static bool IsOverInteractiveUI(const Vector2& screen);
    void AddLook(float dx, float dy);
    void RecenterLook();
    Transform* ResolveLocalMotor() const;
    static Transform* FindDeepChild(Transform& root, const std::string& name);
    GameObject* ResolveRiderAvatar() const;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    int executionOrder() const override { return 110; }

private:
    void leave(CamMode old);
    void enter(CamMode mode);
    void fallBack();
    void updateLabel();
    bool resolveAnchor();
    void placeFpv();
    void handleLook();
    void hideRider(bool hide);

    CamMode mode_ = CamMode::ThirdPerson;
    Ref<Camera> cam_;
    Ref<Transform> anchor_, motor_;
    Ref<GameObject> rider_;
    float lookYaw_ = 0, lookPitch_ = 0;
    bool lookDragging_ = false;
    int lookFinger_ = -1;
    Vector2 lookLastPos_, lookStartPos_;
    bool lookIsDrag_ = false;
};

/// The bike's "kamerasupir" button: the handlebar view through the director, or, without
/// one, a switch between the scene's main camera and the bike's own driver camera.
class DriverCameraController : public Behaviour {
public:
    Ref<Camera> driverCamera;
    Ref<Camera> mainCamera;
    bool isDriverCamActive = false;

    bool IsDriverCamActive() const { return isDriverCamActive; }
    void ToggleDriverCamera();
    void ResetToDefaultCamera();
    void start() override;
};

}  // namespace zup::game
