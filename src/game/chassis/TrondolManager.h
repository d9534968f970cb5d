#pragma once
// The garage's stripped-body editor: the bike on show is frozen, the garage
// camera set aside and an orbit camera of its own circles the bike; a drag
// turns the view, a pinch or the wheel zooms, a tap takes a panel off. A list
// shows the stripped panels with a button each to put one back and a first row
// that puts all back. Every change is written to the bike's file at once.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class RideBody;
}  // namespace zup

namespace zup::game {

class GarageCamera;
class MotorModManager;
class TrondolGameplayLoader;
class TrondolPart;

class TrondolManager : public Behaviour {
public:
    static inline Ref<TrondolManager> Instance;

    Ref<GarageCamera> garageCamScript;
    float normalFOV = 60;
    float trondolFOV = 50;
    float zoomSpeed = 8;
    float currentFOV = 60, targetFOV = 60;
    float orbitSpeed = 0.25f;
    float scrollZoomSpeed = 1.5f;
    float pinchZoomSpeed = 0.01f;
    float minZoomDist = 0.6f, maxZoomDist = 5;
    float minPitch = -80, maxPitch = 80;
    float cameraSmoothSpeed = 12;
    float tapPixelThreshold = 15;
    float tapTimeThreshold = 0.35f;

    Ref<Camera> cam;
    uint32_t partLayer = 0;
    Ref<GameObject> normalUIGroup, trondolUIGroup, panelMulai;
    std::vector<Ref<GameObject>> panelsToHideDuringTrondol;
    Ref<Transform> uiListContainer;
    Ref<GameObject> uiItemPrefab;

    bool isTrondolMode = false;
    std::map<std::string, std::vector<Ref<TrondolPart>>> allPartsMap;
    std::vector<std::string> hiddenPartsList;
    std::string saveFilePath;
    std::string currentBikeID;

    /// The file record.
    struct SaveDataWrapper {
        std::vector<std::string> hiddenIDs;
    };

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    void ToggleTrondolMode();
    /// The loader of the garage's bike on show, else the scene's one local bike.
    TrondolGameplayLoader* GetLocalLoader() const;
    void InitializeMotorData();
    void CacheMotorPivot();
    void InitOrbitFromCurrentCamera();
    void FocusOnPart(const std::string& id);
    void ResetCameraView();
    void ApplyOrbit(Vector2 delta);
    void ApplyZoom(float delta);
    /// The camera's goal on the orbit (its own position without a pivot).
    Vector3 OrbitPosition() const;
    /// The sphere cast at a screen point: strips the panel hit, when it is the edited bike's.
    void PrecisionRaycast(Vector2 layar);
    void HidePart(const std::string& id);
    void SaveState();
    void RefreshUI();
    bool AdaPartMati() const;
    void RestorePart(const std::string& id);
    void PasangSemua();
    void ReinitializeForCurrentMotor(TrondolGameplayLoader* baru);
    bool IsHidden(const std::string& id) const;
    void MuatUlangDaftar();

    /// @name Read by tests
    ///@{
    float OrbitYaw() const { return _orbitYaw; }
    float OrbitPitch() const { return _orbitPitch; }
    float OrbitDistance() const { return _orbitDistance; }
    Vector3 MotorPivot() const { return _motorPivot; }
    bool PivotCached() const { return _pivotCached; }
    TrondolGameplayLoader* CurrentLoader() const;
    ///@}
    /// The touch and mouse step of a frame in the mode.
    void HandleInput();

private:
    MotorModManager* motorSaatIni() const;
    void LoadState();
    void SetPartVisibility(const std::string& id, bool tampil);
    void FreezeMotor();
    void UnfreezeMotor();
    void FreezeCameraSideEffects();
    void UnfreezeCameraSideEffects();
    void satuJari();
    void duaJari();
    void mouse();
    bool diAtasUi(int pointer) const;

    float _orbitYaw = 0, _orbitPitch = 15, _orbitDistance = 3;
    Vector2 _touchStartPos;
    float _touchStartTime = 0;
    bool _touchIsDrag = false;
    int _activeTouchId = -1;
    float _lastPinchDist = 0;
    Vector3 _camOriginPos;
    Quaternion _camOriginRot = Quaternion::identity();
    Ref<Transform> _camOriginParent;
    std::vector<Ref<Behaviour>> _disabledMotorBehaviours;
    std::vector<std::pair<Ref<RideBody>, bool>> _kinematicRigidbodies;
    std::vector<Ref<Behaviour>> _disabledCameraScripts;
    std::vector<Ref<Behaviour>> _disabledAnimators;
    Vector3 _camTargetPos;
    Vector3 _motorPivot;
    bool _pivotCached = false;
    Ref<TrondolGameplayLoader> _currentLoader;
};

}  // namespace zup::game
