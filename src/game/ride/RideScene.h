#pragma once
// The test riding map in the riding scene: built when that scene loads, with
// the player's start moved onto the circuit, a lap log for the player's bike
// (the camera subsystem follows it).
#include <functional>
#include <string>
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/core/Object.h"

namespace zup {

class GameObject;
class WaypointCircuit;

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
    /// Builds the map into the active scene and moves "TitikMulai" onto the circuit.
    static void buildInto();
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

    /// Hands the player's bike to an AI rider (on) or back to the player's input.
    void setAutopilot(bool on);

    void update() override;
    /// Logs how far the bike went over the ground and where it ended.
    void onDestroy() override;

private:
    bool autopilotOn_ = false;
    Ref<GameObject> bike_;
    bool moved_ = false;
    Vector3 last_;
    double ridden_ = 0;
    float lapStart_ = 0;
    float reportTimer_ = 0;
};

}  // namespace zup
