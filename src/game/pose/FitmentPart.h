#pragma once
// Marks a part fitted on a bike. Only its presence, transform and renderers
// are read here (the grip search of the handlebar); the part-fitment feature
// owns the real one and marks what it fits.
#include "platform/core/Component.h"

namespace zup::game {

class FitmentPart : public Behaviour {};

}  // namespace zup::game
