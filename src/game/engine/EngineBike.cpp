#include "game/engine/EngineBike.h"

#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void EngineBike::save() {
    if (requestSave) {
        requestSave();
        return;
    }
    PreferenceStore::shared().save();
}

void EngineBike::reset() {
    motorId = {};
    controls = {};
    isManual = {};
    speedometerMultiplier = {};
    speedTestActive = {};
    isPlayerBike = {};
    onDyno = {};
    requestSave = {};
}

}  // namespace zup::game
