#pragma once
// The seated rider of every catalogue bike: a figure under the leaning body,
// its rig constraints (hip, spine, limbs, head) with their targets, the pose
// anchors as data per bike, and the riding animation that drives them. Until
// the avatar feature supplies its dummy the test figure sits there.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class BikerAnimationController;
class BikerPoseSystem;
class BikerRigSystem;
class TitikGenggam;

class RiderRig {
public:
    static constexpr const char* NAMA = "Pengendara";
    /// Seats the rider with its rig and anchors on a bike template's root; false (logged)
    /// when the bike lacks the nodes (leaning body, seat, "Front_Steering") or the figure is missing.
    static bool Pasang(GameObject& root);
    /// Raised with every rider model the rider set-up makes (the avatar feature raises it for
    /// its own models once it exists); the body helpers fill it.
    static inline std::vector<std::function<void(GameObject& model)>> ModelDibuat;
    /// The riding-pose presets ("Superman" first) with their knee and elbow hint poses.
    static void IsiPreset(BikerPoseSystem& poses, BikerRigSystem& hints);
    /// The rider's riding animation under a bike; null when none.
    static BikerAnimationController* Dari(GameObject& bike);
    /// The larger distance of the two hands' grip points from their grips' boxes (metres);
    /// negative when not measurable.
    static float JarakGenggam(GameObject& bike);
};

/// Logs the player's rider once ready and every second: speed, lean, tuck, hand-to-grip gap.
class RiderReport : public Behaviour {
public:
    Ref<BikerAnimationController> animasi;
    std::string motorId;
    void start() override;
    void lateUpdate() override;
    /// Before the riding animation moves the targets: the gap is measured on the pose just solved.
    int executionOrder() const override { return -10; }

private:
    float next_ = 1;
    bool ready_ = false;
};

}  // namespace zup::game
