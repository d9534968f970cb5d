#pragma once
// The riding map in each riding scene: built when that scene loads, with the
// player's start moved onto its circuit, a lap log for the player's bike (the
// camera subsystem follows it).
#include <functional>
#include <string>
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/core/Object.h"

namespace zup {

class GameObject;
class WaypointCircuit;
class RodalajuBikeController;

class RideScene {
public:
    static constexpr const char* kScene = "SCENEGAMEPLAY";
    /// The test bike as a riding-scene template ("MotorPrefabs/RideTestBike"), ridden by
    /// keys and touch.
    static constexpr const char* kMotorTemplate = "MotorPrefabs/RideTestBike";
    struct Options {
        /// An AI rider takes the player's bike round the circuit (headless runs).
        bool autopilot = false;
        /// The scenes a player rides in, which get the touch controls; unset: only kScene.
        std::function<bool(const std::string& scene)> ridingScene;
        /// Controller switch settings over the shipped ones (JSON text; empty for none).
        std::string controllerSwitches;
    };
    /// Registers the template and the scene-load step and fixes the controller's switches
    /// from the settings; call once at start-up, before the first bike.
    static void install(const Options& options);
    /// Builds the scene's map (RideSceneMap; the free-ride map for a scene without one) into
    /// the active scene and moves "TitikMulai" to the map's start.
    static void buildInto(const std::string& scene = kScene);
};

/// Logs the player's progress round the circuit: each waypoint and each whole lap.
class RideLapReporter : public Behaviour {
public:
    Ref<WaypointCircuit> circuit;
    bool autopilot = false;
    int laps = 0;
    int nextNode = 1;
    /// Seconds between the speed and gear lines while the bike moves.
    float reportInterval = 1;
    /// The autopilot's top speed (m/s): it holds one throttle and never brakes, so it keeps to
    /// a speed the maps' bends take.
    float autopilotTopSpeed = 25;

    /// Hands the player's bike to an AI rider (on) or back to the player's input.
    void setAutopilot(bool on);
    /// The race's back-to-track button, tapped by the autopilot after 3 s stuck as a player
    /// would; true when it put the bike back. Unset outside races.
    static inline std::function<bool()> kembaliKeLintasan;
    /// Outside a race: the bike on the next waypoint ahead of where it stands that no other bike
    /// stands on (within kJarakBebas), facing the way round; false without a circuit.
    bool keLintasanBebas(RodalajuBikeController& controller);
    static constexpr float kJarakBebas = 4;
    /// Gets the bike's thrown rider up; false when he is on it (set by the rider's subsystem).
    static inline std::function<bool(GameObject& bike)> bangunkan;

    void update() override;
    /// Logs how far the bike went over the ground and where it ended.
    void onDestroy() override;

private:
    bool autopilotOn_ = false;
    float playerTopSpeed_ = 0;  // the bike's own top speed while the autopilot rides it
    bool rested_ = false;  // the bike's first time on its wheels is logged
    bool fell_ = false;    // so is a fall through the map
    Ref<GameObject> bike_;
    bool moved_ = false;
    Vector3 last_;
    double ridden_ = 0;
    float lapStart_ = 0;
    float reportTimer_ = 0;
    float diamSejak_ = -1;  // since when the autopilot's bike has stood still
    float jatuhSejak_ = -1;  // since when its body has been held (a thrown rider, a countdown)
    float menitAutopilot_ = 0;
    int menitKe_ = 0;
};

}  // namespace zup
