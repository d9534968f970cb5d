#pragma once
// The stripped body in the running game: the panel key of the templates, the
// loader on every bike, the automatic stripping step of the part manager, the
// liveries' questions, the room entry and its receiver, the panel colliders of
// the riding edit button, the part-name tidier, and in the garage the editor,
// its gate and the "TRONDOL" tool of the modification menu's "Body" rail.
namespace zup::game {

/// Layer of the panels' colliders: the editor's taps look for them alone.
constexpr int kLayerPanelTrondol = 12;

void installTrondol();

}  // namespace zup::game
