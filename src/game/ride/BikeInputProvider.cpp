/*
 * Turns keys, touch buttons, sliding fingers and an analog knob into the six values that drive the
 * player's bike. Pointer events only store state on the buttons and finger trackers, and
 * SetPlayerInput polls that state every update. It works in a fixed order: keys and buttons, then
 * the slide correction of the arrows, then the knob, and last the photo-mode override, which must
 * come after everything it cancels. The start step looks up the buttons before it builds the knob,
 * trackers and larger touch areas, because all of those hang on the two steering arrows.
 */
#include "game/ride/BikeInputProvider.h"

#include <algorithm>
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/SteerAnalogRDL.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup {

void UiButton_RDL_Pro::pointerDown() {
    // The flag changes before the event fires, so listeners already see the new state.
    isPressed = true;
    onButtonDown();
}

void UiButton_RDL_Pro::pointerUp() {
    isPressed = false;
    onButtonUp();
}

void GeserJempolBelok::pointerDown(int pointerId, const Vector2& position) {
    // The first finger owns the arrow until it lifts; a second one is ignored and cannot move the
    // tracked point.
    if (Ditekan) return;
    Ditekan = true;
    idJari_ = pointerId;
    PosisiJari = position;
}

void GeserJempolBelok::drag(int pointerId, const Vector2& position) {
    if (Ditekan && pointerId == idJari_) PosisiJari = position;
}

void GeserJempolBelok::pointerUp(int pointerId) {
    // Only the owning finger ends the hold, so lifting another one leaves the arrow tracked.
    if (Ditekan && pointerId == idJari_) Lepas();
}

Vector2 GeserJempolBelok::PusatLayar() const {
    const RectTransform* r = RectTransform::find(gameObject());
    if (!r) return pusatLayar;
    const auto c = r->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (200,
    // 150) give (150, 100).
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void GeserJempolBelok::onPointerDown(PointerEventData& e) { pointerDown(e.pointerId, e.position); }
void GeserJempolBelok::onDrag(PointerEventData& e) { drag(e.pointerId, e.position); }
void GeserJempolBelok::onPointerUp(PointerEventData& e) { pointerUp(e.pointerId); }
// Without this, a short slide would send no drag events until it passed the threshold, and the
// tracked point would lag behind the finger.
void GeserJempolBelok::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// Also runs on disable, so an arrow hidden while pressed does not stay held. The last finger
// position remains, but ArahGeser reads it only while Ditekan is set.
void GeserJempolBelok::Lepas() {
    Ditekan = false;
    idJari_ = kNoFinger;
}

GeserJempolBelok* BikeInputProvider::PasangGeser(UiButton_RDL_Pro* button) {
    if (!button) return nullptr;
    if (auto* g = button->getComponent<GeserJempolBelok>()) return g;
    return button->gameObject().addComponent<GeserJempolBelok>();
}

void BikeInputProvider::PerluasSentuh(UiButton_RDL_Pro* button) {
    if (!button) return;
    GameObject& go = button->gameObject();
    // The child's name marks a button that is already enlarged, so a repeated call adds no second
    // area.
    if (!RectTransform::find(go) || go.transform().find("AreaSentuhBelok")) return;
    RectTransform* area = RectTransform::create("AreaSentuhBelok", &go.transform());
    GameObject& a = area->gameObject();
    a.setLayer(go.layer());
    a.transform().setAsLastSibling();
    // A scale of 1.35 gives e = 0.175, so the anchors run from -0.175 to 1.175 and the area is
    // 1.35 times the button in both directions. The lower limit of 1 keeps the area from becoming
    // smaller than the button.
    const float e = (std::max(SkalaSentuhPanah, 1.0f) - 1) / 2;
    area->setAnchors({-e, -e}, {1 + e, 1 + e});
    area->setPivot({0.5f, 0.5f});
    // With zero offsets the area follows its anchors exactly and resizes along with the button.
    area->setOffsetMin({0, 0});
    area->setOffsetMax({0, 0});
    auto* image = a.addComponent<Image>();
    image->setColor(Color(1, 1, 1, 0));
    image->setRaycastTarget(true);  // hits here reach the button's handlers above it
}

// Each tracked finger counts for the arrow whose centre is nearer. With centres at x 100 and 300,
// a finger that pressed the left arrow and slid to x 210 now steers right. An exact tie goes to
// the left, and an arrow pressed without a tracked finger keeps its own side. Two fingers can end
// up on the same side.
void BikeInputProvider::ArahGeser(const GeserJempolBelok& kiri, const GeserJempolBelok& kanan, bool& left,
                                  bool& right) {
    const bool trackedLeft = left && kiri.Ditekan;
    const bool trackedRight = right && kanan.Ditekan;
    if (!trackedLeft && !trackedRight) return;
    const Vector2 lc = kiri.PusatLayar(), rc = kanan.PusatLayar();
    auto nearerRight = [&](const Vector2& p) { return (p - rc).sqrMagnitude() < (p - lc).sqrMagnitude(); };
    // Results go into separate variables because the second block must still see the original
    // right state; otherwise a finger sliding over from the left would be handled twice.
    bool newLeft = false, newRight = false;
    if (left) {
        newLeft = true;
        if (trackedLeft && nearerRight(kiri.PosisiJari)) {
            newLeft = false;
            newRight = true;
        }
    }
    if (right) {
        if (!trackedRight || nearerRight(kanan.PosisiJari)) {
            newRight = true;
        } else {
            newLeft = true;
        }
    }
    left = newLeft;
    right = newRight;
}

void BikeInputProvider::start() {
    if (!controller) controller = getComponent<RodalajuBikeController>();
    // The accelerate button stands for the whole set: if it is assigned, none of the others is
    // looked up. A child that is not found leaves its reference null, which reads as not pressed.
    if (!AccelerateButton) {
        if (GameObject* group = GameObject::find("Mobile Input Buttons RDL Pro")) {
            auto take = [&](const char* name) -> UiButton_RDL_Pro* {
                Transform* t = group->transform().find(name);
                return t ? t->gameObject().getComponent<UiButton_RDL_Pro>() : nullptr;
            };
            AccelerateButton = take("Accelerate");
            ReverseButton = take("Brake");
            HandBrakeButton = take("Handbrake");
            SteeringLeftButton = take("Steer Left");
            SteeringRightButton = take("Steer Right");
            WheelieButton = take("Wheelie");
            Log::info("BikeInputProvider: Sukses connect ke tombol UI Mobile!");
        } else {
            Log::warning("BikeInputProvider: GAK NEMU object 'Mobile Input Buttons RDL Pro' di Scene ini. "
                         "Pastikan nama object tombolnya persis 'Mobile Input Buttons RDL Pro'.");
        }
    }
    if (pakaiAnalog && !SteerAnalog && SteeringLeftButton && SteeringRightButton) {
        // The knob lives beside the arrows, under their parent.
        if (Transform* parent = SteeringLeftButton->transform().parent()) {
            // An existing knob keeps its layout and place; only a newly created one is sized and
            // positioned.
            Transform* existing = parent->find("Steer Analog");
            GameObject* knob = existing ? &existing->gameObject() : GameObject::create("Steer Analog", parent);
            if (!existing) {
                RectTransform& rt = RectTransform::of(*knob);
                rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rt.setPivot({0.5f, 0.5f});
                rt.setSizeDelta({200, 110});
                knob->setLayer(SteeringLeftButton->gameObject().layer());
                // Placed after both arrows, so the knob draws above them: with arrows at 3 and 5
                // it goes to 6.
                const int after = std::max(SteeringLeftButton->transform().getSiblingIndex(),
                                           SteeringRightButton->transform().getSiblingIndex());
                knob->transform().setSiblingIndex(after + 1);
            }
            SteerAnalog = knob->getComponent<SteerAnalogRDL>() ? knob->getComponent<SteerAnalogRDL>()
                                                                : knob->addComponent<SteerAnalogRDL>();
            // Arrow rectangles already assigned on the knob are kept.
            if (!SteerAnalog->steerLeft) SteerAnalog->steerLeft = RectTransform::find(SteeringLeftButton->gameObject());
            if (!SteerAnalog->steerRight) SteerAnalog->steerRight = RectTransform::find(SteeringRightButton->gameObject());
            if (!existing) Log::info("🕹️ SteerAnalogRDL: analog belok dipasang di tengah tombol panah.");
        }
    }
    if (GESER_JEMPOL) {
        geserKiri_ = PasangGeser(SteeringLeftButton.get());
        geserKanan_ = PasangGeser(SteeringRightButton.get());
    }
    if (PERLUAS_SENTUH_PANAH) {
        PerluasSentuh(SteeringLeftButton.get());
        PerluasSentuh(SteeringRightButton.get());
    }
}

void BikeInputProvider::update() { SetPlayerInput(); }

void BikeInputProvider::SetPlayerInput() {
    const Input& in = Input::shared();
    // Key and button are alternatives, so holding both still gives 1.
    auto held = [&](KeyCode key, const Ref<UiButton_RDL_Pro>& button) {
        return in.getKey(key) || (button && button->isPressed) ? 1.0f : 0.0f;
    };
    Accelerate = held(AccelerateKey, AccelerateButton);
    Reverse = held(ReverseKey, ReverseButton);
    HandBrake = held(HandBrakeKey, HandBrakeButton);
    bool left = SteeringLeftButton && SteeringLeftButton->isPressed;
    bool right = SteeringRightButton && SteeringRightButton->isPressed;
    // Both trackers are needed, since the correction compares the distances to both arrows.
    if (GESER_JEMPOL && geserKiri_ && geserKanan_) ArahGeser(*geserKiri_, *geserKanan_, left, right);
    SteeringLeft = in.getKey(SteeringLeftKey) || left ? 1.0f : 0.0f;
    SteeringRight = in.getKey(SteeringRightKey) || right ? 1.0f : 0.0f;
    SteerAnalogRDL* knob = SteerAnalog.get();
    if (pakaiAnalog && knob && knob->isActiveAndEnabled() && knob->IsHeld) {
        // The larger value wins instead of a sum. An axis of -0.6 gives left 0.6, but a left arrow
        // held at the same time keeps it at 1.
        SteeringLeft = std::max(SteeringLeft, std::max(-knob->Axis, 0.0f));
        SteeringRight = std::max(SteeringRight, std::max(knob->Axis, 0.0f));
    }
    Wheelie = held(WheelieKey, WheelieButton);
    RodalajuBikeController* c = controller.get();
    // Photo mode brakes a bike rolling forward faster than 1 with reverse, then switches to the
    // hand brake, because reverse held at a standstill would back it away. A forward speed of 4
    // gives reverse 1 and hand brake 0; 0.5 gives the opposite. A bike without a body goes
    // straight to the hand brake.
    if (RemFoto && c) {
        Accelerate = SteeringLeft = SteeringRight = Wheelie = 0;
        bool rolling = false;
        const BikeReferences& r = c->bikeReferences;
        if (RideBody* rb = r.BikeRb.get()) {
            const Vector3 fwd = r.Rotator ? r.Rotator->forward() : c->transform().forward();
            rolling = Vector3::dot(rb->velocity(), fwd) > 1;
        }
        Reverse = rolling ? 1.0f : 0.0f;
        HandBrake = rolling ? 0.0f : 1.0f;
    }
    if (c) {
        // Tells the controller that a knob is in use, even while nobody holds it, and is set
        // before the values it belongs to.
        c->steerAnalogInput = pakaiAnalog && knob;
        c->provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie);
    }
}

}  // namespace zup
