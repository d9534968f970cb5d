#pragma once
// The reflection-probe component: a ReflectionProbe placed by its object's
// transform and listed in the gathered frame while enabled. Renders are asked
// for by RenderProbe and answered with an id that IsFinishedRendering checks.
// Time slicing by faces spreads a render over six frames, one face a frame;
// the device makes the cube map in the last of them, so the half-made cube is
// never shown.

#include <map>

#include "platform/core/Component.h"
#include "platform/render/ReflectionProbe.h"

namespace zup {

enum class ReflectionProbeTimeSlicingMode { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };

class ReflectionProbeComponent : public Behaviour {
public:
    ReflectionProbe probe;
    ReflectionProbeTimeSlicingMode timeSlicingMode = ReflectionProbeTimeSlicingMode::AllFacesAtOnce;
    /// Kept for the game; the device's cube maps are half floats either way.
    bool hdr = true;

    ~ReflectionProbeComponent() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    /// Asks for a render of the cube map; the id of that render (ids start at 1).
    int RenderProbe();
    /// True once the render with that id is done; false for ids this probe never gave.
    bool IsFinishedRendering(int renderId) const;
    /// Copies the position from the transform and the enabled state.
    void syncFromScene();
    /// Frames a render takes with the current slicing.
    int framesPerRender() const;

private:
    struct Pending {
        int framesLeft = 1;
        int deviceId = 0;  ///< 0 until the device was asked
        bool finished = false;
    };
    void serve(Pending& p);
    std::map<int, Pending> renders_;
    int nextId_ = 1;
    bool awoken_ = false;
};

}  // namespace zup
