#pragma once
// The riding maps' short message toast: held fully shown, faded out over half a
// second, then its canvas switched off. Shared by the event and the gallon job.

#include "platform/core/Core.h"
#include "platform/core/Routine.h"

namespace zup {
class CanvasGroup;
}

namespace zup::game {

Routine PudarToast(Ref<CanvasGroup> grup, Ref<GameObject> kanvas, float tampil);

}  // namespace zup::game
