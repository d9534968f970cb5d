#pragma once
// The older button editor on a canvas of its own, for the "old-buttons"
// showcase: three buttons to drag and pinch, the editor's four controls, the
// visibility panel and a hold-to-repeat control. No shipped scene carries the
// older editor or a repeat button.
namespace zup::game {

/// Builds the showcase in the active scene.
void bangunPameranTombolLama();

}  // namespace zup::game
