#pragma once
// The local player's input: keys and the riding HUD's touch controls merged
// into the six bike inputs, sent through provideInput every frame.
#include <climits>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace zup {

class RodalajuBikeController;
class SteerAnalogRDL;

/// A hold button of the riding HUD.
class UiButton_RDL_Pro : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool isPressed = false;
    Event<> onButtonDown;
    Event<> onButtonUp;
    void pointerDown();
    void pointerUp();
    void onPointerDown(PointerEventData&) override { pointerDown(); }
    void onPointerUp(PointerEventData&) override { pointerUp(); }
    void onDisable() override { isPressed = false; }
};

/// Follows the first finger pressed on a steering arrow while it slides away.
class GeserJempolBelok : public Behaviour,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler,
                         public InitializePotentialDragHandler {
public:
    static constexpr int kNoFinger = INT_MIN;
    bool Ditekan = false;
    Vector2 PosisiJari;
    /// Screen point of the arrow's centre when the arrow has no UI rectangle (tests, scripts).
    Vector2 pusatLayar;
    /// The arrow's centre on screen: its rectangle's centre on an overlay canvas, else pusatLayar.
    Vector2 PusatLayar() const;
    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void pointerDown(int pointerId, const Vector2& position);
    void drag(int pointerId, const Vector2& position);
    void pointerUp(int pointerId);
    void Lepas();
    void onDisable() override { Lepas(); }

private:
    int idJari_ = kNoFinger;
};

class BikeInputProvider : public Behaviour {
public:
    static constexpr bool GESER_JEMPOL = true;
    static constexpr bool PERLUAS_SENTUH_PANAH = true;
    static constexpr float SkalaSentuhPanah = 1.35f;
    /// Holds every provider's bike still (photo mode in rooms).
    static inline bool RemFoto = false;

    Ref<RodalajuBikeController> controller;
    KeyCode AccelerateKey = KeyCode::W;
    KeyCode ReverseKey = KeyCode::S;
    KeyCode HandBrakeKey = KeyCode::Space;
    KeyCode SteeringLeftKey = KeyCode::A;
    KeyCode SteeringRightKey = KeyCode::D;
    KeyCode WheelieKey = KeyCode::LeftShift;
    Ref<UiButton_RDL_Pro> AccelerateButton, ReverseButton, HandBrakeButton, SteeringLeftButton, SteeringRightButton,
        WheelieButton;
    Ref<SteerAnalogRDL> SteerAnalog;
    bool pakaiAnalog = true;

    /// The values last sent.
    float Accelerate = 0, Reverse = 0, HandBrake = 0, SteeringLeft = 0, SteeringRight = 0, Wheelie = 0;

    /// The arrow button's swipe tracker, added when missing; null for no button.
    static GeserJempolBelok* PasangGeser(UiButton_RDL_Pro* button);
    /// Adds a transparent child "AreaSentuhBelok" that enlarges the button's touch area;
    /// skipped for a missing button, one without a UI rectangle, or one that already has it.
    static void PerluasSentuh(UiButton_RDL_Pro* button);
    /// Rewrites the two arrow states from where the tracked fingers are now.
    static void ArahGeser(const GeserJempolBelok& kiri, const GeserJempolBelok& kanan, bool& left, bool& right);
    /// Reads keys and buttons and sends the six values.
    void SetPlayerInput();

    void start() override;
    void update() override;

private:
    Ref<GeserJempolBelok> geserKiri_, geserKanan_;
};

}  // namespace zup
