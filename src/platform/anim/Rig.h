#pragma once
// A group of rig constraints: every RigConstraint on this object and below
// belongs to it; its weight scales theirs.

#include "platform/core/Component.h"

namespace zup {

class Rig : public Behaviour {
public:
    float weight = 1;
};

}  // namespace zup
