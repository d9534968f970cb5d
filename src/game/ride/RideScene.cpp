/*
 * Prepares the riding scenes at start-up and fills each one as it loads. RideScene::install stores
 * the options, registers templates and component kinds, and adds a scene-load handler; that
 * handler builds the touch controls and calls buildInto, which lays the map and creates the guard
 * and the lap reporter. From then on RideLapReporter works once per frame: it finds the player's
 * bike, counts waypoints and laps, and can hand the bike to a BikeAI and free it when stuck. The
 * handler reads the stored options at load time, so install has to run before the first riding
 * scene loads.
 */
#include "game/ride/RideScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/ride/BikeAI.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RideMapGuard.h"
#include "game/ride/RideTouchControls.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/scenedata/SceneUi.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {
// Kept at file scope because the load handler runs long after install has returned; a later
// install replaces the options without adding a second handler.
RideScene::Options options;
bool installed = false;     // the scene-load handler is in place
bool resetHooked = false;   // a frame-loop reset drops that handler
}  // namespace

void RideScene::install(const Options& opts) {
    options = opts;
    // The shipped switches load first so that the run's own settings, applied next, win over them.
    RodalajuBikeController::MuatSaklarPengaturan();
    if (!opts.controllerSwitches.empty() && RodalajuBikeController::MuatSaklar(opts.controllerSwitches))
        Log::info("[Ride] controller switches set from the run's settings");
    RideTestContent::registerBikeTemplate();
    RideEffectTemplates::registerAll();
    // Component kinds the riding scenes' files name for their older on-screen HUD.
    SceneUi::registerComponent("UiButton_RDL_Pro", [](GameObject& o, const std::string&) { o.addComponent<UiButton_RDL_Pro>(); });
    SceneUi::registerComponent("ManualGearHUD", [](GameObject& o, const std::string&) { o.addComponent<ManualGearHUD>(); });
    // An argument other than "Down", an empty one included, gives an up-shift button.
    SceneUi::registerComponent("BikeGearButton", [](GameObject& o, const std::string& arah) {
        o.addComponent<BikeGearButton>()->direction = arah == "Down" ? BikeGearButton::Dir::Down : BikeGearButton::Dir::Up;
    });
    if (!Resources::hasTemplate(kMotorTemplate)) {
        Resources::registerTemplate(kMotorTemplate, [](GameObject& root) {
            // The riding scene's bike: the test bike with the player's input on it.
            RideTestContent::buildBikeInto(root);
            root.addComponent<BikeInputProvider>();
        });
    }
    // The reset listener is added once per process. It only clears installed, so the next install
    // call adds the load handler again.
    if (!resetHooked) {
        resetHooked = true;
        FrameLoop::resetDone().add([] { installed = false; });
    }
    if (installed) return;
    installed = true;
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        const std::string name = scene.name();
        // This choice governs the touch controls alone. The map is decided by scene name below, so
        // a scene accepted by ridingScene but unknown to RideSceneMap gets controls and no map.
        const bool riding = options.ridingScene ? options.ridingScene(name) : name == kScene;
        if (riding) RideTouchControls::build();
        if (name == kScene || !RideSceneMap::forScene(name).empty()) buildInto(name);
    });
}

// The placeholder is recognised by its name together with a MeshRenderer at the scene's root. The
// ground tiles made by RideSceneMap are also called "Tanah", but they sit under a parent and carry
// only a collider, so this loop does not match them.
void RideScene::buildInto(const std::string& scene) {
    // The scene file's placeholder plane would lie over the map's roads.
    for (GameObject* root : SceneManager::activeScene().getRootGameObjects())
        if (root->name() == "Tanah" && root->getComponent<MeshRenderer>()) destroyImmediate(root);
    const std::string name = RideSceneMap::forScene(scene);
    std::optional<RideTestContent::Map> built = RideSceneMap::build(name.empty() ? "AreaBebas" : name);
    // Without its map a scene still gets flat ground, so the bike never falls.
    const RideTestContent::Map map = built ? *built : RideTestContent::buildMap();
    if (GameObject* start = GameObject::find("TitikMulai"))
        start->transform().setPositionAndRotation(map.spawnPosition, map.spawnRotation);
    auto* guard = GameObject::create("RideMapGuard")->addComponent<RideMapGuard>();
    guard->groundMinX = map.groundMin[0];
    guard->groundMinZ = map.groundMin[1];
    guard->groundMaxX = map.groundMax[0];
    guard->groundMaxZ = map.groundMax[1];
    // The four floats come as min x, min z, max x, max z, the order in which Water declares its
    // members.
    for (const auto& w : map.water) guard->water.push_back({w[0], w[1], w[2], w[3]});
    if (map.circuit) guard->road = map.circuit->nodes;
    auto* reporter = GameObject::create("RideLapReporter")->addComponent<RideLapReporter>();
    reporter->circuit = map.circuit;
    reporter->autopilot = options.autopilot;
    Log::info("[Ride] riding map built: circuit of " + std::to_string(map.circuit->nodes.size()) + " waypoints");
}

// The order matters: the bike is found first, then keys, logging and the stuck checks run, and the
// waypoint test comes last because it returns early while the bike is still far from its target.
void RideLapReporter::update() {
    WaypointCircuit* c = circuit.get();
    if (!c || c->nodes.size() < 2) return;
    // Runs until a tagged bike exists, and again should the reference become empty. The lap clock
    // and waypoint start over then, while the lap count is kept.
    if (!bike_) {
        GameObject* found = GameObject::findWithTag("PlayerMotor");
        if (!found) return;
        bike_ = found;
        lapStart_ = Time::time();
        nextNode = 1;
        Log::info("[Ride] player bike on the circuit");
        if (autopilot) setAutopilot(true);
    }
    // F8 hands the bike to the AI rider and back (scripted runs press it); F7 the map's high view.
    if (Input::shared().getKeyDown(KeyCode::F8)) setAutopilot(!autopilotOn_);
    if (Input::shared().getKeyDown(KeyCode::F7))
        if (GameObject* high = GameObject::find("KameraAtas"))
            if (auto* overview = high->getComponent<RideMapOverview>()) overview->setOn(!overview->isOn());
    auto* controller = bike_->getComponentInChildren<RodalajuBikeController>();
    if (!controller) return;
    // Held every frame: the engine model may push the bike's own top speed again meanwhile.
    if (autopilotOn_) controller->bikeSettings.maxSpeed = std::min(controller->bikeSettings.maxSpeed, autopilotTopSpeed);
    const Vector3 here = controller->transform().position();
    if (!rested_ && controller->bikeIsGrounded) {
        rested_ = true;
        char line[96];
        std::snprintf(line, sizeof line, "[Ride] bike on its wheels at height %.2f", here.y);
        Log::info(line);
    }
    // Measured from the first waypoint's height: with that at 0.5, the warning comes once the bike
    // is below -19.5.
    if (!fell_ && here.y < c->nodes.front().y - 20) {
        fell_ = true;
        char line[112];
        std::snprintf(line, sizeof line, "[Ride] the bike fell through the map at (%.1f, %.1f, %.1f)", here.x, here.y, here.z);
        Log::warning(line);
    }
    // The first frame has no earlier position, and without moved_ the distance from the default
    // last_ to the bike would be added. Only x and z count, so climbing adds nothing.
    if (moved_) ridden_ += std::hypot(here.x - last_.x, here.z - last_.z);
    last_ = here;
    moved_ = true;
    reportTimer_ += Time::deltaTime();
    // Two timers watch the autopilot's bike: jatuhSejak_ for a held body and diamSejak_ for a free
    // body that barely moves. A held body clears the second, so only one of them runs at a time.
    if (const RideBody* rb = controller->bikeReferences.BikeRb.get(); rb && autopilotOn_) {
        // Knocked over or wedged by another rider: the AI rider cannot get up on its own.
        if (!rb->isKinematic()) {
            jatuhSejak_ = -1;
        } else if (jatuhSejak_ < 0) {
            jatuhSejak_ = Time::time();
        } else if (Time::time() - jatuhSejak_ > 4 && bangunkan) {
            // Cleared before the call, so when the hook answers false, as for a rider still seated
            // in a countdown, more than 4 s pass before the next try.
            jatuhSejak_ = -1;
            if (bangunkan(*bike_)) Log::info("[Ride] autopilot thrown off for 4 s: the bike reset");
        }
        // Standing still means under 1 m/s. A bike that drops to 0.4 m/s at second 10 and stays
        // that slow is moved just after second 13.
        if (rb->isKinematic() || rb->velocity().magnitude() >= 1) {
            diamSejak_ = -1;
        } else if (diamSejak_ < 0) {
            diamSejak_ = Time::time();
        } else if (Time::time() - diamSejak_ > 3) {
            // The race's own way back is tried first; if it is unset or returns false,
            // keLintasanBebas moves the bike.
            diamSejak_ = -1;
            // Outside a race there is no button: the bike goes back to the circuit itself.
            if (kembaliKeLintasan && kembaliKeLintasan()) Log::info("[Ride] autopilot stuck for 3 s: back to the track");
            else if (keLintasanBebas(*controller)) Log::info("[Ride] autopilot stuck for 3 s: back to the circuit");
        }
    }
    // Where the autopilot's bike stands once a minute, moving or not: a long run can tell a rider
    // who keeps going from one jammed in place.
    if (autopilotOn_ && (menitAutopilot_ += Time::deltaTime()) >= 60) {
        // The sum in the condition grows only while the autopilot is on, so time ridden by the
        // player is not counted.
        menitAutopilot_ = 0;
        char line[96];
        std::snprintf(line, sizeof line, "[Ride] autopilot menit %d di (%.1f, %.1f)", ++menitKe_, here.x, here.z);
        Log::info(line);
    }
    if (const RideBody* rb = controller->bikeReferences.BikeRb.get(); rb && reportTimer_ >= reportInterval) {
        // Restarted even when the bike is too slow for a line, so a parked bike stays silent and
        // is looked at again one interval later.
        reportTimer_ = 0;
        const float speed = rb->velocity().magnitude();
        if (speed > 0.5f) {
            char line[128];
            std::snprintf(line, sizeof line, "[Ride] speed %.1f m/s, gear %d, at (%.1f, %.1f)", speed,
                          controller->GetCurrentGear(), here.x, here.z);
            Log::info(line);
        }
    }
    const int n = static_cast<int>(c->nodes.size());
    // nextNode runs from 1 to n - 1 and node 0 is never a target. With 5 nodes the bike must reach
    // 1, 2, 3 and 4 in that order; reaching 4 ends the lap and makes 1 the target again.
    const Vector3& target = c->nodes[static_cast<size_t>(nextNode)];
    const float dx = target.x - here.x, dz = target.z - here.z;
    // A waypoint counts as reached within 8 m on the ground plan, whatever the height difference.
    // Everything below this line runs only on arrival.
    if (std::sqrt(dx * dx + dz * dz) >= 8) return;
    Log::info("[Ride] waypoint " + std::to_string(nextNode) + "/" + std::to_string(n - 1));
    if (++nextNode >= n) {
        ++laps;
        char line[96];
        std::snprintf(line, sizeof line, "[Ride] lap %d complete in %.1f s", laps, Time::time() - lapStart_);
        Log::info(line);
        lapStart_ = Time::time();
        nextNode = 1;
        // Each finished lap hands the circuit to the AI rider anew, with the same call that starts
        // it in setAutopilot.
        if (auto* ai = controller->gameObject().getComponent<BikeAI>(); ai && autopilotOn_) ai->InitializeRace(c);
    }
}

void RideLapReporter::onDestroy() {
    // Without a recorded position there is no ride to report.
    if (!moved_) return;
    char line[128];
    std::snprintf(line, sizeof line, "[Ride] ridden %.1f m, bike at (%.1f, %.1f)", ridden_, last_.x, last_.z);
    Log::info(line);
}

// Finds the waypoint nearest to the bike, then walks forward from the one after it until a free
// one turns up. The bike is set there facing the following waypoint, and its AI rider's node is
// moved along with it.
bool RideLapReporter::keLintasanBebas(RodalajuBikeController& controller) {
    const WaypointCircuit* c = circuit.get();
    if (!c || c->nodes.size() < 2) return false;
    const Vector3 here = controller.transform().position();
    // Distance on the ground plan, so a height difference does not make a waypoint look farther or
    // freer than it is.
    const auto datar = [](const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    size_t dekat = 0;
    for (size_t i = 1; i < c->nodes.size(); ++i)
        if (datar(c->nodes[i], here) < datar(c->nodes[dekat], here)) dekat = i;
    // The next waypoint ahead on which no other bike stands: riders stuck together come back apart.
    const auto motor = findObjectsOfType<RodalajuBikeController>();
    const size_t n = c->nodes.size();
    size_t titik = (dekat + 1) % n;
    // At most n steps. If every waypoint is occupied, titik has gone full circle and the bike goes
    // to the first one tried. With n 10 and the nearest at 9, the order is 0, 1, 2 and so on.
    for (size_t langkah = 0; langkah < n; ++langkah, titik = (titik + 1) % n) {
        const bool bebas = std::none_of(motor.begin(), motor.end(), [&](RodalajuBikeController* m) {
            // The bike itself is left out, or its own position could block the waypoint it stands
            // near.
            return m != &controller && datar(m->transform().position(), c->nodes[titik]) < kJarakBebas;
        });
        if (bebas) break;
    }
    Vector3 arah = c->nodes[(titik + 1) % n] - c->nodes[titik];
    arah.y = 0;
    // Two waypoints at the same x and z give no direction, so the bike keeps its present rotation.
    const Quaternion rot = arah.sqrMagnitude() > 1e-4f ? Quaternion::lookRotation(arah.normalized(), Vector3::up())
                                                        : controller.transform().rotation();
    controller.TeleportTo(c->nodes[titik] + Vector3::up() * 0.5f, rot);
    controller.SetPhysicsFrozen(false);  // the move holds the body still; the autopilot rides on at once
    // Set to the waypoint the bike now faces: placed on 0, it gets 1. A value from before the move
    // could name a waypoint behind it.
    if (auto* ai = controller.gameObject().getComponent<BikeAI>()) ai->currentNode = int((titik + 1) % n);
    return true;
}

// Does nothing without a bike, its controller or a circuit. Input provider and AI rider are
// switched in opposite directions, so the two do not steer at once.
void RideLapReporter::setAutopilot(bool on) {
    GameObject* bike = bike_.get();
    auto* controller = bike ? bike->getComponentInChildren<RodalajuBikeController>() : nullptr;
    if (!controller || !circuit) return;
    if (auto* provider = bike->getComponentInChildren<BikeInputProvider>()) provider->setEnabled(!on);
    BikeAI* ai = controller->gameObject().getComponent<BikeAI>();
    // Saved only on the change from off to on; a second call with true would otherwise store the
    // capped value. A bike with a top speed of 40 is held at 25 meanwhile and gets 40 back.
    if (on && !autopilotOn_) playerTopSpeed_ = controller->bikeSettings.maxSpeed;
    if (!on && autopilotOn_) controller->bikeSettings.maxSpeed = playerTopSpeed_;
    if (on) {
        controller->bikeSettings.maxSpeed = std::min(controller->bikeSettings.maxSpeed, autopilotTopSpeed);
        if (!ai) {
            ai = controller->gameObject().addComponent<BikeAI>();
            // Switched on in a race's countdown the bike must stay held on its grid point.
            ai->releaseBodyOnStart = false;
        }
        ai->showDebug = false;
        // Equal bounds leave the throttle no range to vary in.
        ai->minAcceleration = ai->maxAcceleration = 0.8f;
        ai->setEnabled(true);
        ai->InitializeRace(circuit.get());
        autopilotOn_ = true;
        Log::info("[Ride] autopilot on");
    } else {
        autopilotOn_ = false;
        if (ai) {
            ai->isActive = false;
            // Disabling alone would not do: defaultMotorPemain looks for the component's presence,
            // not whether it is enabled.
            ai->setEnabled(false);
            // A bike carrying an AI rider is not the player's (engine heat, warnings, missions): it goes.
            destroy(ai);
            Log::info("[Ride] autopilot off");
        }
    }
}

}  // namespace zup
