#pragma once
// A body panel the player may take off. Panels of one id come and go together
// (two variants of a panel may share the object name or an override).
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

class TrondolPart : public Behaviour {
public:
    TrondolPart() = default;
    TrondolPart(const TrondolPart&) = default;

    std::string partIdOverride;

    /// The override when set, else the panel object's name.
    std::string PartID() const;
};

}  // namespace zup::game
