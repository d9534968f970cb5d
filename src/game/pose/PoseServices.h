#pragma once
// What the rider layers ask of features built elsewhere, as hooks those
// features fill; each default is what the game does while that feature is absent.
#include <functional>

#include "game/catalogue/ModPartData.h"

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
    /// Whether a character model has its look component (the avatar feature's; every model counts
    /// until it exists) and the active body type (`Cowok` until then).
    static inline std::function<bool(const GameObject& model)> AdaTampilan = [](const GameObject&) { return true; };
    static inline std::function<TipeBadan(const GameObject& model)> TipeBadanAktif = [](const GameObject&) {
        return TipeBadan::Cowok;
    };
};

}  // namespace zup::game
