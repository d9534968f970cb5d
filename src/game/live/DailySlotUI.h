#pragma once
// The references of one day slot of the daily login panel; any may be missing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace zup::game {

class DailySlotUI : public Behaviour {
public:
    Ref<Text> textHari, textHadiah;
    Ref<GameObject> checkmark, lockIcon, glowEfek;
};

}  // namespace zup::game
