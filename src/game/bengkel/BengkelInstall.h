#pragma once

namespace zup::game {

/// The workshop: self-installs in the riding scenes and answers the HUD's button question.
void installBengkel();

}  // namespace zup::game
