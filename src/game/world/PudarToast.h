#pragma once
// The riding maps' short message toast: held fully shown, faded out over half a
// second, then its canvas switched off. Shared by the event and the gallon job.

#include "platform/core/Core.h"
#include "platform/core/Routine.h"

namespace zup {
class CanvasGroup;
class CanvasScaler;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

Routine PudarToast(Ref<CanvasGroup> grup, Ref<GameObject> kanvas, float tampil);

/// Scales the toast's canvas as the riding HUD's: a landscape reference, between width and height.
void SkalaToast(CanvasScaler& scaler);

/// The built-in toast box under `kanvas` (a "Panel" holding a "Text"): a compact strip in the
/// free middle of the riding screen, above the rider and between the HUD's side buttons, so it
/// covers no control. Returns its text.
Text* BangunKotakToast(Transform& kanvas);

}  // namespace zup::game
