#pragma once
// The camera component: CameraData placed by its object's transform.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/CameraData.h"

namespace zup {

class Camera : public Behaviour, public CameraData {
public:
    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera in an active object.
    static std::vector<Camera*> allCameras();

    /// Renders this camera now through the installed device; false without one.
    bool render();
    /// Copies position and rotation from the transform.
    void syncFromScene();
};

}  // namespace zup
