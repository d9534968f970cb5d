#pragma once
// The creator's race layout tool: a see-through copy of the start light, the
// finish line, the timer board or a decoration follows the finger on the
// ground, turns by steps and is set down for the whole room (a plain local
// object offline). Each client knows only what it placed itself, so it can
// never remove another player's objects.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/components/Physics.h"

namespace zup {
class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace zup

namespace zup::game {

class RaceCreatorManager : public Behaviour {
public:
    enum class PlaceKind { Start = 0, Finish = 1, Timer = 2, Decor = 3 };
    static inline Ref<RaceCreatorManager> Instance;

    std::string resourcesFolder;
    std::string startPrefabName = "StartRace";
    std::string finishPrefabName = "FinishRace";
    std::string timerPrefabName = "RaceTimerHUD";
    Ref<GameObject> placementControls;
    std::vector<Ref<GameObject>> ListHidePanel;
    float rotateStep = 15;
    Ref<Camera> placementCamera;
    uint32_t groundMask = PhysicsLayers::kAllLayers;
    float rayMaxDistance = 500;
    float placeYOffset = 0;
    int minRankToUse = 2;
    bool debugLog = false;
    std::vector<Ref<Behaviour>> freezeDuringPlacement;

    /// A creator, or a player whose play-time rank reaches the minimum.
    static bool LocalEligible(int minRank);

    void BeginPlaceStartLight() { BeginPlace(PlaceKind::Start, startPrefabName); }
    void BeginPlaceFinishLine() { BeginPlace(PlaceKind::Finish, finishPrefabName); }
    void BeginPlaceTimer() { BeginPlace(PlaceKind::Timer, timerPrefabName); }
    void BeginPlaceDecor(const std::string& prefabName) { BeginPlace(PlaceKind::Decor, prefabName); }
    void BeginPlace(PlaceKind kind, const std::string& prefabName);
    void RotateLeft() { Rotate(Vector3::up(), -rotateStep); }
    void RotateRight() { Rotate(Vector3::up(), rotateStep); }
    void RotateUp() { Rotate(Vector3::right(), -rotateStep); }
    void RotateDown() { Rotate(Vector3::right(), rotateStep); }
    void ConfirmPlacement();
    void CancelPlacement();
    void DeleteStartLight();
    void DeleteFinishLine();
    void DeleteTimer();
    void DeleteAllDecor();
    void DeleteAll();

    bool Placing() const { return _placing; }
    GameObject* Ghost() const { return _ghost.get(); }
    GameObject* Placed(PlaceKind kind) const;
    const std::vector<Ref<GameObject>>& Decor() const { return _decorList; }
    /// Rests the ghost on a ground point, its lowest mesh point placeYOffset above it.
    void SetGhostOnGround(const Vector3& point);
    /// Moves the ghost to where a screen point's ray meets the ground; false on a miss.
    bool PlaceAtScreenPoint(const Vector2& screen);
    Camera* ResolveCamera() const;
    /// The UI object a screen point is over (the camera's drag zone aside), or empty.
    static std::string UiDiTitik(const Vector2& screen);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void Rotate(const Vector3& axis, float degrees);
    Vector3 GuessFirstPosition() const;
    void StripGhost(GameObject& ghost);
    void EndPlacement();
    GameObject* Spawn(const std::string& path, const Vector3& pos, const Quaternion& rot);
    void Remove(Ref<GameObject>& obj);
    void debug(const std::string& text) const;

    Ref<GameObject> _ghost;
    std::vector<Ref<MeshRenderer>> _ghostRenderers;
    std::vector<Ref<SkinnedMeshRenderer>> _ghostSkinned;
    bool _placing = false;
    PlaceKind _placingKind = PlaceKind::Start;
    std::string _placingPath;
    Ref<GameObject> _startObj, _finishObj, _timerObj;
    std::vector<Ref<GameObject>> _decorList;
    Ref<Behaviour> frozenCamera_;
    Ref<Camera> _camera;
};

}  // namespace zup::game
