#pragma once
// Carries the engine's one listener with its object: after every frame's
// updates the listener takes the object's world position and rotation.
// The most recently enabled one leads.
#include "platform/core/Component.h"

namespace zup {

class AudioListenerFollow : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    int executionOrder() const override { return 10000; }

    /// The listener leading now, or null.
    static AudioListenerFollow* current();

    /// Copies the pose into the listener now.
    void apply() const;
};

}  // namespace zup
