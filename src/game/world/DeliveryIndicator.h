#pragma once
// The floating marker over the parcel job's active point ("AMBIL PAKET",
// "TUJUAN"): it bobs, shows the rider's distance, shrinks with distance, faces
// the camera, is drawn over everything and, when its point is off screen, waits
// at the screen's edge.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Image;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class DeliveryIndicator : public Behaviour {
public:
    /// The riding follow camera, whose picture the markers are placed in; unset or none falls
    /// back to the scene's main camera. Filled by the wiring.
    static inline std::function<Camera*()> KameraIkut;

    Ref<Text> distanceText, labelText;
    Ref<Image> iconImage;
    float bobSpeed = 2;
    float bobAmplitude = 0.3f;
    float minScale = 0.3f, maxScale = 1.2f;
    float farDistance = 500, nearDistance = 10;
    bool clampToScreen = true;
    float screenEdgePadding = 80;
    float edgeScale = 0.5f;
    Ref<Transform> targetPoint;

    void start() override;
    void lateUpdate() override;

    void SetTarget(Transform* point);
    void SetLabel(const std::string& label);
    void SetColor(const Color& color);
    bool IsOnScreen() const { return isOnScreen; }
    Vector3 BasePosition() const { return basePosition; }
    /// The scale on screen at a distance d from the rider (none known: maxScale).
    float SkalaJarak(float d, bool adaMotor) const;

private:
    Camera* cariKamera();
    void tulisJarak(float d);

    Vector3 basePosition;
    Ref<Camera> _kamera;
    bool isOnScreen = true;
    int _kunciJarak = -1;
};

}  // namespace zup::game
