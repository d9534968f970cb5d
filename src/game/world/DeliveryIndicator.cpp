/*
 * Places a floating marker over a delivery point each late update, with its distance from the
 * player and a size that depends on it. A marker outside the view can be pinned to the screen edge
 * instead. basePosition is the anchor for all of this; it comes from SetTarget or, with no target,
 * from the marker's own place at start.
 */
#include "game/world/DeliveryIndicator.h"

#include <algorithm>
#include <cmath>

#include "game/world/DeliveryManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

// Keeps the cached camera while it is active and enabled; otherwise asks the KameraIkut hook, then
// takes the main camera.
Camera* DeliveryIndicator::cariKamera() {
    if (Camera* c = _kamera.get(); c && c->isActiveAndEnabled()) return c;
    Camera* c = KameraIkut ? KameraIkut() : nullptr;
    if (!c) c = Camera::main();
    _kamera = c;
    return c;
}

void DeliveryIndicator::start() {
    if (!targetPoint) basePosition = transform().position();
    cariKamera();
    // The card's canvas is above the marker or, on the game's own templates, just below it.
    Canvas* c = getComponentInParent<Canvas>(true);
    if (!c) c = getComponentInChildren<Canvas>(true);
    if (c) {
        c->setOverrideSorting(true);
        c->setSortingOrder(999);
        c->setDrawsOverScene(true);
    }
}

void DeliveryIndicator::SetTarget(Transform* point) {
    targetPoint = point;
    // The position is copied, 5 units above the point, and lateUpdate reads only this copy, so a
    // point that moves needs another SetTarget. Null keeps the last anchor.
    if (point) basePosition = point->position() + Vector3{0, 5, 0};
}

void DeliveryIndicator::SetLabel(const std::string& label) {
    if (Text* t = labelText.get()) t->setText(label);
}

void DeliveryIndicator::SetColor(const Color& color) {
    if (Image* i = iconImage.get()) i->setColor(color);
}

// Full size up to nearDistance, minScale from farDistance on. With near 10 and far 110, a distance
// of 60 gives t = 0.5, halfway between the two scales. Equal distances would divide by zero, so
// they keep maxScale.
float DeliveryIndicator::SkalaJarak(float d, bool adaMotor) const {
    float t = 0;
    if (adaMotor && farDistance != nearDistance) t = std::clamp((d - nearDistance) / (farDistance - nearDistance), 0.0f, 1.0f);
    return maxScale + t * (minScale - maxScale);
}

void DeliveryIndicator::tulisJarak(float d) {
    Text* t = distanceText.get();
    if (!t) return;
    const bool km = d >= 1000;
    // The key changes only when the rounded distance does, sparing text updates: 1210 and 1234
    // both give 1000012. The offset separates 1200 m, whose tenths are 12, from a plain 12 m.
    const int kunci = km ? int(std::nearbyint(d / 100)) + 1000000 : int(std::nearbyint(d));
    if (kunci == _kunciJarak) return;
    _kunciJarak = kunci;
    t->setText(km ? TextFormat::format("{0:F1} km", d / 1000) : TextFormat::format("{0:F0} m", d));
}

void DeliveryIndicator::lateUpdate() {
    Camera* cam = cariKamera();
    if (!cam) return;
    cam->syncFromScene();
    // Frames that draw nothing leave the camera at its default size; the screen is what counts.
    if (!cam->targetTexture && (cam->targetWidth() != UiScreen::width() || cam->targetHeight() != UiScreen::height()))
        cam->setScreenSize(UiScreen::width(), UiScreen::height());
    const Vector3 bob = basePosition + Vector3::up() * (std::sin(Time::time() * bobSpeed) * bobAmplitude);
    const DeliveryManager* m = DeliveryManager::Instance.get();
    const Transform* motor = m ? m->GetPlayerTransform() : nullptr;
    // Measured from the anchor, not the bobbing position, so the number and scale do not flicker.
    const float d = motor ? (basePosition - motor->position()).magnitude() : 0;
    if (motor) tulisJarak(d);

    const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
    Vector3 layar = cam->worldToScreenPoint(bob);
    const bool diBelakang = layar.z < 0;
    const bool luar = diBelakang || layar.x < 0 || layar.x > w || layar.y < 0 || layar.y > h;
    if (clampToScreen && luar) {
        isOnScreen = false;
        // Points behind the camera project mirrored, so both axes are flipped: on a 1920 wide
        // screen x = 300 becomes 1620.
        if (diBelakang) layar = {w - layar.x, h - layar.y, layar.z};
        const float p = screenEdgePadding;
        // The max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the screen is narrower than two paddings.
        layar.x = std::clamp(layar.x, p, std::max(p, w - p));
        layar.y = std::clamp(layar.y, p, std::max(p, h - p));
        transform().setPosition(cam->screenToWorldPoint({layar.x, layar.y, 20}));
        transform().setLocalScale(Vector3::one() * edgeScale);
    } else {
        isOnScreen = true;
        transform().setPosition(bob);
        transform().setLocalScale(Vector3::one() * SkalaJarak(d, motor != nullptr));
    }
    Vector3 arah = transform().position() - cam->transform().position();
    // Dropping the height keeps the marker upright while it turns with the view; a zero direction
    // has no rotation and is skipped.
    arah.y = 0;
    if (arah.sqrMagnitude() > 0) transform().setRotation(Quaternion::lookRotation(arah));
}

}  // namespace zup::game
