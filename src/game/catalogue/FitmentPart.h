#pragma once
// Marks a piece of a bike or part that the player may move, turn and scale,
// and remembers the pose it had when its bike or part was built: the pose the
// placement editor resets to and a saved placement is compared with.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class FitmentPart : public Behaviour {
public:
    /// @name Default local pose
    ///@{
    Vector3 defaultPos{};
    Vector3 defaultRot{};  ///< Euler angles in degrees, as read back from the rotation
    Vector3 defaultScale{1, 1, 1};
    bool _isInitialized = false;
    ///@}

    void awake() override { Initialize(); }

    /// Captures the current local pose as the default unless one was captured already.
    void Initialize();
    /// Captures the current local pose as the default whatever the state.
    void ForceRecapture();
    /// Puts the default local pose back.
    void ResetToDefault();
    /// The piece's id in placement files: its object's name.
    const std::string& PartID() const;
};

}  // namespace zup::game
