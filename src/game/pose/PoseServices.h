#pragma once
// What the rider layers ask of features built elsewhere, as hooks those
// features fill; each default is what the game does while that feature is absent.
#include <functional>

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;

struct PoseServices {
    /// Marks a fall in the current race for the missions (nothing until missions exist).
    static inline std::function<void()> ZupMisiJatuh = [] {};
    /// Gives a thrown rider's face its fainted look (nothing until faces exist).
    static inline std::function<void(GameObject& ragdoll)> EkspresiPingsan = [](GameObject&) {};
    /// Counts a click toward the instant interstitial advert (nothing until adverts are wired).
    static inline std::function<void()> IklanInstan = [] {};
    /// The garage's current show bike; the garage's own by default.
    static std::function<MotorModManager*()> MotorGarasi;
};

}  // namespace zup::game
