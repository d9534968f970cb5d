#pragma once
// The car's doors: two that slide and a tailgate that swings, opened and closed
// by the owner's tap and kept in step across the room. Only the car's owner
// may move them.
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace zup {
class Camera;
class Collider;
}  // namespace zup

namespace zup::game {

class CarDoorAnimator : public Behaviour {
public:
    static constexpr const char* RPC_PINTU = "RPC_SetDoor";

    Ref<Transform> leftDoor, rightDoor, middleDoor;
    Vector2 leftClosed{0.0001f, -0.0295f}, leftOpen{0, 0};
    Vector2 rightClosed{0.0001f, -0.0295f}, rightOpen{0, 0};
    float middleClosedX = 0, middleOpenX = 95;
    float duration = 0.5f;
    bool smoothStep = true;
    float maxTapDistance = 50;

    void Toggle() { SetOpen(!open_, true); }
    void SetOpen(bool open, bool send);
    void RPC_SetDoor(const NetArray& args, const NetMessageInfo& info);
    /// The collider is a door's or lies below one.
    bool IsDoorHit(const Collider* collider) const;
    void ApplyAll(float t);
    /// A tap at a screen point through the camera; true when it hit a door (and flipped them).
    bool Tap(const Vector2& screen, const Camera* camera);
    bool IsOpen() const { return open_; }
    float Progress() const { return t_; }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool milikSaya() const;
    BikeNetView* view() const { return BikeNetView::of(gameObject()); }
    void kirim(int aktor);
    bool open_ = false;
    float t_ = 0, target_ = 0;
    float baseY_ = 0, baseZ_ = 0;
    BikeViewCalls calls_;
};

}  // namespace zup::game
