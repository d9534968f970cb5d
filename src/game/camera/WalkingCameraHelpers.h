#pragma once
// Two helpers of the walking player: the pinch and wheel zoom of the on-foot
// kit's follow camera, and the walking head look sent to the room.
#include <functional>
#include <set>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
}

namespace zup::game {

/// What the cameras use of the on-foot kit's follow camera; unset while the kit is absent.
struct KitKameraJalan {
    /// Zooms the kit's follow camera (positive: nearer, as spreading fingers); unset: no kit camera.
    static inline std::function<void(float)> Zoom;
    /// True when the object carries the kit's walking input.
    static inline std::function<bool(GameObject& walker)> PunyaInput;
    /// Asks the kit camera on that object to follow the walker.
    static inline std::function<void(GameObject& cameraObject, Transform& walker)> IkutiPemain;
    /// Gives the walker's input its main camera and restarts it.
    static inline std::function<void(GameObject& walker, Camera& camera)> PasangKameraInput;
};

/// The on-foot kit's head tracker, as the head look uses it. The kit derives its tracker
/// from this (or hands one over); without one the head look switches itself off.
class KepalaPelacak : public Behaviour {
public:
    bool ikutKamera = true;
    Ref<Transform> headBone;
    float freeHeadWeight = 1, freeBodyWeight = 0.2f;
    Vector3 lookAtPoint;
    float headWeight = 0, bodyWeight = 0;
    /// Detached from the kit input's late update (remote copies are turned by the head look).
    bool dilepas = false;
    virtual void SetLookAt(const Vector3& point, float head, float body) {
        lookAtPoint = point;
        headWeight = head;
        bodyWeight = body;
    }
};

/// The on-foot bike push as the cameras drive it (mounting subsystem); none while absent.
class TuntunMotorAntarmuka {
public:
    virtual ~TuntunMotorAntarmuka() = default;
    virtual bool aktif() const = 0;
    /// Degrees about the vertical axis.
    virtual float yaw() const = 0;
    virtual void setTes(bool pakai, const Vector3& arah, float besar) = 0;
    /// The push in progress, or none.
    static inline std::function<TuntunMotorAntarmuka*()> Aktif;
};

class MobilePCZoom : public Behaviour {
public:
    float pcZoomSpeed = 1, mobileZoomSpeed = 0.01f, joystickZoneWidth = 0.35f;
    bool abaikanJariDiTombol = true;

    static bool KenaTombol(const Vector2& screen);
    void CatatJariTombol();
    void update() override;

private:
    std::set<int> jariTombol_;
};

class WalkingHeadLookSync : public Behaviour {
public:
    static inline bool KEPALA_IKUT_KAMERA = false;
    float lookDistance = 5, smooth = 12;

    Vector3 sendDir() const { return sendDir_; }
    Vector3 netDir() const { return netDir_; }
    bool isRemote() const { return isRemote_; }
    Camera* GetCam();
    /// A received direction: three finite floats, else refused and the previous one kept.
    bool Terima(float x, float y, float z);

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    Ref<KepalaPelacak> head_;
    Ref<Camera> cam_;
    bool isRemote_ = false;
    Vector3 sendDir_{0, 0, 1}, netDir_{0, 0, 1}, smDir_{0, 0, 1};
    int token_ = 0;
};

}  // namespace zup::game
