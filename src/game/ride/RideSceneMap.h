#pragma once
// The riding maps as content: a layout "Peta/<map>" (start, waypoint circuit,
// flat ground, the static boxes riders hit and a high view) and the model it
// names, both written by scripts/content. Each riding scene carries one map;
// an online map carries the same map as its offline twin.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "game/ride/RideTestContent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {

class Camera;

class RideSceneMap {
public:
    /// The map of a riding scene ("AreaBebas", "Bandung", "Sirkuit"); empty for any other scene.
    static std::string forScene(const std::string& scene);
    /// Builds the map into the active scene and its physics world; none (logged "[Ride]") when
    /// its layout is missing or malformed, with nothing built.
    static std::optional<RideTestContent::Map> build(const std::string& map);
    /// Whether the layout's road models ("jalan") get colliders of their own, for the race's
    /// road scan; unset means yes. Free ride keeps today's flat ground under its editors and
    /// cameras.
    static inline std::function<bool()> jalanBerCollider;
};

/// The map's high view: a camera over the whole map that stands in for the scene's own
/// cameras while it is on (developer key F7; screenshots of the map).
class RideMapOverview : public Behaviour {
public:
    Ref<Camera> camera;
    bool isOn() const { return on_; }
    void setOn(bool on);
    void onDestroy() override;

private:
    bool on_ = false;
    std::vector<Ref<Camera>> paused_;
    float shadowDistance_ = 0;
};

}  // namespace zup
