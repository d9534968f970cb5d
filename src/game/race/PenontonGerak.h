#pragma once
// The spectator's crowd animation on a spectator model. The street people take
// the same models and remove it, since they move by their own behaviour.
#include "platform/core/Component.h"

namespace zup::game {

class PenontonGerak : public Behaviour {};

}  // namespace zup::game
