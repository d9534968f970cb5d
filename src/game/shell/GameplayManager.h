#pragma once
// The riding scene's manager: spawns the player's bike and builds the
// modification list a networked bike carries as its spawn data. What later
// subsystems add to a spawn comes in through the registration points below
// (GameplayManager::Kait); each is optional and skipped while unset.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace zup::game {

/// What a spawn-data contributor is told about the bike being spawned.
struct MotorSpawnInfo {
    GameObject* templat = nullptr;  ///< the bike template ("MotorPrefabs/" + name)
    std::string motorId;            ///< the bike id keying its saved state
};

class GameplayManager : public Behaviour {
public:
    static constexpr const char* KUNCI_MOTOR = "SELECTED_MOTOR_ID";
    static constexpr const char* FOLDER_MOTOR = "MotorPrefabs/";
    static constexpr const char* TAG_MOTOR = "PlayerMotor";

    /// The riding scene's manager; none outside riding scenes.
    static inline Ref<GameplayManager> Instance;

    /// The local player's current bike object (none before the spawn; others may replace it).
    Ref<GameObject> playerMotorObject;
    /// The scene's bike template names, each loadable as "MotorPrefabs/" + name.
    std::vector<std::string> motorPrefabNames;
    /// Bike ids parallel to motorPrefabNames (may be shorter or empty).
    std::vector<std::string> motorIDLazy;
    /// The free-ride start; none when the scene has none.
    Ref<Transform> defaultStartPoint;
    /// Spawn the bike at defaultStartPoint when the scene starts (races turn this off).
    bool spawnSaatMulai = true;

    /// Registration points of later subsystems.
    struct Kait {
        /// Bike id -> template name (the bike-id database); unset: motorIDLazy, then the id as a name.
        std::function<std::optional<std::string>(const std::string& motorId)> templateUntukMotor;
        /// Template -> its bike id (its MotorModManager); none when the template has no such manager.
        std::function<std::optional<std::string>(GameObject& templat)> idMotorTemplate;
        /// True while connected and in a room: the bike is then created as a networked object.
        std::function<bool()> diRoom;
        /// Networked creation of a template path with instantiation data (empty for none).
        std::function<GameObject*(const std::string& path, const Vector3& pos, const Quaternion& rot,
                                  const std::vector<std::string>& data)>
            buatJaringan;
        /// True when the follow camera exists, is active and belongs to the local player.
        std::function<bool()> kameraSiap;
        /// Creates and initialises the follow camera; unset means there is no camera template.
        std::function<void()> buatKamera;
        /// Points the follow camera at the bike; unset means there is no camera instance.
        std::function<void(GameObject& motor)> arahkanKamera;
        /// Sets the bike's engine sound master volume.
        std::function<void(GameObject& motor, float volume)> aturVolumeMesin;
        /// Puts the spawn list's entries in order and drops what a spawn copy never carries.
        std::function<void(std::vector<std::string>& entri)> rapikanDataModif;
        /// Steps after the spawn, in order (engine speeds into the controller, traffic...).
        std::vector<std::function<void(GameObject& motor, const std::string& motorId)>> setelahSpawn;
    };
    static Kait& kait();

    /// Adds entries to the spawn modification list. Contributors run by `urutan`
    /// (ties in registration order): part entries 100, run-time slot types 200,
    /// liveries 300, colours 400, then the settings families from 500.
    static void DaftarDataModif(int urutan, std::string nama,
                                std::function<void(const MotorSpawnInfo&, std::vector<std::string>& entri)> isi);

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Creates the player's selected bike at the spawn point, points the camera at it,
    /// tags it "PlayerMotor", runs the after-spawn steps and sets its engine volume.
    /// None (logged) for a missing spawn point or when no bike can be made.
    GameObject* SpawnPlayerMotor(Transform* spawn);
    /// Makes sure the local follow camera exists.
    void EnsureFreeOrbitCamera();
    /// True when the local follow camera is ready (the camera subsystem answers).
    bool IsLocalCameraReady() const;
    /// The spawn copy of the modification list, entries joined by "||"; none when the
    /// template has no bike id or the list is empty.
    std::optional<std::string> BuildModDataForSpawn(GameObject& templat);

    /// The template name for the selected bike, falling back to the first loadable one.
    std::optional<std::string> pilihTemplate() const;
    /// Forgets registration points and contributors (tests).
    static void resetKait();
};

}  // namespace zup::game
