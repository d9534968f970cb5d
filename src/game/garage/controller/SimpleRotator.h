#pragma once
// The garage turntable: a horizontal drag turns the model and a release lets
// it coast, smoothed. On a bike the same gestures drive the garage camera
// (the turn offered as an orbit first, vertical drags raise it, pinch and
// wheel zoom, a double tap resets it), and the bike stays frozen: its bodies
// kinematic without gravity, its network sync off, camera focus points
// detached. The angle is saved per bike when a drag ends.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class Rigidbody;
class RideBody;
}  // namespace zup

namespace zup::game {

class SimpleRotator : public Behaviour {
public:
    SimpleRotator() = default;
    /// Template copies carry the settings; state starts fresh.
    SimpleRotator(const SimpleRotator& other);

    /// While set, no drag can start and the wheel does not zoom.
    static inline bool KunciSwipe = false;
    /// Stops every turntable in the scene at once.
    static void HentikanSemua();

    /// @name Settings
    ///@{
    std::string allowedSceneName = "SCENEBARU";
    Ref<Transform> modelToRotate;
    float rotationSpeedMobile = 0.5f;
    float rotationSpeedPC = 5;
    bool invertDirection = false;
    float damping = 1.5f;
    float halusPutar = 0.09f;
    float batasLempar = 540;
    float redamNaikTurunKali = 2.5f;
    bool antiMagnetProtection = true;
    std::string detachKeywords = "CamFocus,FocusPoint,CamAngle_,FocusCam";
    bool diagnosticMode = false;
    std::string motorID;
    ///@}

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    /// Both fling speeds 0; at once also the targets set to the outputs.
    void HentikanPutar(bool seketika);
    /// For 1 s of real time the UI never blocks a drag start.
    void GraceStart();
    /// The rotate-button hooks (they turn nothing).
    void OnRotateLeftButtonDown() {}
    void OnRotateRightButtonDown() {}
    void OnRotateButtonUp() {}

    /// @name State for tests
    ///@{
    float TujuanX() const { return _tujuanX; }
    float KeluarX() const { return _keluarX; }
    float VelX() const { return _velX; }
    bool Dragging() const { return _dragging; }
    bool KirimKeKamera() const { return _kirimKeKamera; }
    int DetachedCount() const { return static_cast<int>(_detachedFocus.size()); }
    ///@}

    void SaveRotation();

private:
    bool getInputState(Vector2& posisi);
    bool isOverUI(const Vector2& posisi) const;
    void handleInput();
    void applyRotation();
    void enforceFreezeState();
    void cacheBodies();
    void freezeNow();
    void disableBikeControllers();
    void detachCameraFocusChildren();
    Routine freezePhysics();
    void onSceneLoaded(Scene scene);
    Transform* model() const { return modelToRotate.get(); }

    bool _isInAllowedScene = false;
    bool _kirimKeKamera = false;
    bool _dragging = false, _prevHeld = false;
    int _activeFingerID = -1;
    Vector2 _lastPos;
    float _geserTotal = 0;
    float _tekanSejak = 0;
    float _jarakCubit = 0;
    float _ketukTerakhir = -10;
    Vector2 _ketukPos;
    float _tujuanX = 0, _keluarX = 0, _velX = 0;
    float _tujuanY = 0, _keluarY = 0, _velY = 0;
    float _vel = 0;
    float _expectedRotationY = std::numeric_limits<float>::quiet_NaN();
    float _graceUntil = -1;
    bool _bodiesCached = false;
    std::vector<Ref<RideBody>> _cachedRideBodies;
    std::vector<Ref<Rigidbody>> _cachedRbs;
    std::vector<Ref<Behaviour>> _bikeControllers;
    std::vector<Ref<Transform>> _detachedFocus;
    ScopedHandler<Scene, LoadSceneMode> sceneHandler_;
};

/// Forwards press and release to the scene's turntable (whose hooks turn nothing).
class MotorRotateButton : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    int direction = 1;
    bool debugLog = false;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

private:
    SimpleRotator* rotator();
    Ref<SimpleRotator> _cachedRotator;
};

}  // namespace zup::game
