#include "game/camera/cinematic/CinematicCam.h"

#include <algorithm>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {

bool CinematicCam::UIdiPosisi(float x, float y) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    static std::vector<RaycastResult> hasil;
    hasil.clear();
    PointerEventData ptr;
    ptr.position = Vector2(x, y);
    es->raycastAll(ptr, hasil);
    bool ada = false;
    for (const RaycastResult& r : hasil)
        if (r.source == RaycastSource::Graphic && r.gameObject) ada = true;
    hasil.clear();
    return ada;
}

float CinematicCam::Tembus() {
    return std::clamp(PreferenceStore::shared().getFloat(KUNCI_TEMBUS, 0.2f), 0.05f, 0.6f);
}

void CinematicCam::SetTembus(float nilai) {
    PreferenceStore::shared().setFloat(KUNCI_TEMBUS, std::clamp(nilai, 0.05f, 0.6f));
    ZupSimpanPrefs::Minta();
}

bool CinematicCam::AdaYangAktif() {
    for (CinematicCam* c : findObjectsOfType<CinematicCam>(true))
        if (c->isActive) return true;
    return false;
}

}  // namespace zup::game
