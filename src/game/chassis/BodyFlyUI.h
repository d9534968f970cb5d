#pragma once
// The riding scene's fly panel: shown while the local bike is parked (not
// ridden, not pushed), it switches fly mode and sets the lift and speed.
// The pose drawer takes its place on screen and reads its ranges.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Slider;
class Text;
class Toggle;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class MotorHeightAdjuster;

class BodyFlyUI : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Toggle> toggleFly;
    Ref<Slider> liftSlider;
    Ref<Text> liftLabel;
    Ref<Slider> speedSlider;
    Ref<Text> speedLabel;
    float speedMin = 0.5f, speedMax = 30;
    float minLift = -1, maxLift = 5;

    void start() override;
    void update() override;

    /// The local bike's adjuster and hub (first bike without a view, with an unassigned
    /// view or with the local player's view); either may be none.
    MotorHeightAdjuster* AdjLokal() { return GetLocalAdj() ? _adj.get() : nullptr; }
    BikeInteraction* BikeLokal() { return GetLocalAdj() ? _bike.get() : nullptr; }

    void OnToggle(bool on);
    void OnSlider(float v);
    void OnSpeedSlider(float v);
    void SetLabel(float v);

private:
    bool GetLocalAdj();
    void tulisKecepatan(float v);

    Ref<BikeInteraction> _bike;
    Ref<MotorHeightAdjuster> _adj;
};

}  // namespace zup::game
