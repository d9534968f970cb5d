/*
 * Works out a panel's id on every call, so a changed override counts at once.
 */
#include "game/chassis/TrondolPart.h"

#include "platform/core/GameObject.h"

namespace zup::game {

std::string TrondolPart::PartID() const { return partIdOverride.empty() ? gameObject().name() : partIdOverride; }

}  // namespace zup::game
