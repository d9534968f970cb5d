// Custom camera paths ("CineCustom_Slot1".."3"): JSON kept in the preference
// store. The slot is loaded as the show camera does and the path played.
#include <cmath>

#include "FuzzSupport.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"

using namespace zup;
using namespace zup::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    fuzz::useScratchAppFolders();
    FrameLoop::reset();
    GameObject* go = GameObject::create("KameraSinema");
    go->addComponent<Camera>()->fieldOfView = 24;
    go->addComponent<CinematicCam>();
    JalurCustom* j = go->addComponent<JalurCustom>();
    PreferenceStore::shared().setString(std::string(JalurCustom::KunciCustom) + "1",
                                        std::string_view(reinterpret_cast<const char*>(data), size));
    j->IsiSlot(0);
    j->MuatCustom();
    Vector3 pos;
    Quaternion rot;
    float fov = 0;
    int run = 0;
    for (float t = 0; t < 250; t += 0.73f) {
        if (!j->PoseCustom(t, pos, rot, fov, run)) break;
    }
    j->RangkaCustom(pos, rot);
    FrameLoop::reset();
    return 0;
}
