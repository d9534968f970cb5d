#pragma once
// The older button editor on a canvas of its own, for the "old-buttons"
// showcase: three buttons to drag and pinch, the editor's four controls and
// the visibility panel. No shipped scene carries the older editor.
namespace zup::game {

/// Builds the showcase in the active scene.
void bangunPameranTombolLama();

}  // namespace zup::game
