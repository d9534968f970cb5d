#pragma once
// What the walking HUD, the drawers, the finish card and the photo and record
// buttons ask of neighbouring subsystems that sit above the HUD or are not
// built yet. Each unset answer means absent (off, none, nothing).
#include <functional>
#include <vector>

namespace zup {
class GameObject;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

struct TetanggaJalan {
    /// The local player may always see the fly panel.
    std::function<bool()> creatorLokal;
    /// A bike is being pushed on foot.
    std::function<bool()> tuntunAktif;
    /// The rider system's bike controls; unset while the scene has no rider system.
    std::function<std::vector<GameObject*>()> kontrolMotor;
    /// The riding-pose panel's toggle button below the walking root.
    std::function<Transform*(Transform& akarJalan)> tombolPose;
    /// The riding-pose canvas's toggle button, none while it is hidden.
    std::function<Transform*()> tombolPoseNaik;

    /// The race controller's finish card, when a race controller exists.
    struct Finish {
        GameObject* panel = nullptr;
        Text* rank = nullptr;
        Text* reward = nullptr;
    };
    std::function<bool(Finish&)> finish;

    /// The free camera's photo: allowed now, a photo in progress, take one.
    std::function<bool()> jepretBoleh;
    std::function<bool()> jepretSibuk;
    std::function<void()> jepret;

    /// The cinema canvas (the cinema HUD's) and whether its record button may show:
    /// a known cinematic camera is active, recording is offered, the newer cinema
    /// arrangement is on and no recording runs.
    std::function<GameObject*()> kanvasSinema;
    std::function<bool()> rekamBoleh;
    std::function<void()> bukaRekam;
};

TetanggaJalan& tetanggaJalan();

}  // namespace zup::game
