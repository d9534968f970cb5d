#pragma once
// Marks a racer's root object once it finished a race; an object carrying it
// is never counted again. A quick restart removes it.
#include "platform/core/Component.h"

namespace zup::game {

class FinishedTag : public Component {
public:
    FinishedTag() = default;
    FinishedTag(const FinishedTag&) = default;
};

}  // namespace zup::game
