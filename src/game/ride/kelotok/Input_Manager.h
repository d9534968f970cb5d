#pragma once
// The earlier bike family's rider input: keys and on-screen buttons become
// smoothed steering, throttle/brake, lean, wheelie and front-brake values.
// The networked form updates only on the local player's copy and tells the
// room about button presses.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class BikeNetView;
namespace Kelotok {

class InputBase : public Behaviour {
public:
    bool combineLeanAndSteering = false;
    bool combineBrakeInputs = false;
    float inputChangeSpeed = 2;
    float hzInput = 0;
    float vInput = 0;
    float leanInput = 0;
    float wheelieInput = 0;
    float frontBreakInput = 0;
    float rearBrakeInput = 0;
    bool isBelokKiri = false, isBelokKanan = false, isMaju = false, isBrake = false;
    bool isLeanLeft = false, isLeanRight = false, isLeanBack = false, isStanding = false;

    float HzInput() const { return hzInput; }
    float VInput() const { return vInput; }
    float LeanInput() const { return leanInput; }
    float WheelieInput() const { return wheelieInput; }
    float FrontBreakInput() const { return frontBreakInput; }
    float RearBrakeInput() const { return rearBrakeInput; }

    /// @name On-screen button handlers
    ///@{
    void OnPointerDownBelokKiri();
    void OnPointerUpBelokKiri();
    void OnPointerDownBelokKanan();
    void OnPointerUpBelokKanan();
    void OnPointerDownMaju();
    void OnPointerUpMaju();
    void OnPointerDownBrake();
    void OnPointerUpBrake();
    void OnPointerDownLeanLeft();
    void OnPointerUpLeanLeft();
    void OnPointerDownLeanRight();
    void OnPointerUpLeanRight();
    void OnPointerDownStanding();
    void OnPointerUpStanding();
    ///@}

    /// The lean step, run every frame.
    virtual void GetLeanValue();
    /// Left Control leans back (-1.5), Left Shift forward (+1.5); the frame update does not call it.
    virtual void GetLeanBackValue();

    void ResetHorizontalInput() { startReset(hzInput); }
    void ResetVerticalInput() { startReset(vInput); }
    void ResetLeanInput() { startReset(leanInput); }
    void ResetWheelieInput() { startReset(wheelieInput); }

    /// The smoothing step of one frame (keys, buttons); public for tests.
    void step(float dt);

protected:
    explicit InputBase(bool networked) : networked_(networked) {}
    /// The networked form sends the button's call here.
    virtual void tell(const char* method, bool value) {}
    virtual void extraStep(float k) {}
    void startReset(float& value);
    Routine resetRoutine(float* value);
    const bool networked_;
};

class Input_Manager final : public InputBase {
public:
    Input_Manager() : InputBase(false) {}
    float revInput = 0;
    bool isBraking = false;
    float RevInput() const { return revInput; }
    void update() override;

protected:
    void extraStep(float k) override;
};

class Input_ManagerNet final : public InputBase {
public:
    Input_ManagerNet() : InputBase(true) {}
    /// @name Networked-only handlers
    ///@{
    void LeanLeft();
    void LeanBack();
    ///@}
    /// @name Received calls (flags only)
    ///@{
    void SetBelokKiri(bool v) { isBelokKiri = v; }
    void SetBelokKanan(bool v) { isBelokKanan = v; }
    void SetMaju(bool v) { isMaju = v; }
    void SetBrake(bool v) { isBrake = v; }
    void SetLeanLeft(bool v) { isLeanLeft = v; }
    void SetLeanBack(bool v) { isLeanBack = v; }
    void SetStanding(bool v) { isStanding = v; }
    ///@}
    void start() override;
    void onDestroy() override;
    void update() override;

protected:
    void tell(const char* method, bool value) override;

private:
    BikeNetView* view_ = nullptr;
    std::vector<int> handlers_;
};

}  // namespace Kelotok
}  // namespace zup
