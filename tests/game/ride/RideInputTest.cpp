/*
 * Feeds keys, on-screen buttons and the steering knob through BikeInputProvider and checks what
 * reaches the controller's bikeInput. Events are queued on the shared Input and take effect at
 * beginFrame; the provider then writes the bike's inputs during the next frame, which is why the
 * tests run frames(1) between an action and its check. The RideKnob tests need no scene and check
 * the knob's arithmetic, layout and drawn pixels directly.
 */
#include "RideFixture.h"

#include "game/ride/BikeInputProvider.h"
#include "game/ride/SteerAnalogRDL.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace zup::test {

// Input and RemFoto are shared by the whole process, so a key still held or a photo mode left on
// would leak into the next test. Both are reset before and after each test.
class RideInputTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        // Losing focus releases whatever is held, but the event is merely queued until beginFrame
        // handles it.
        Input::shared().queue().push(InputEvent::focusLost());
        Input::shared().beginFrame(kDt);
        BikeInputProvider::RemFoto = false;
    }
    void TearDown() override {
        BikeInputProvider::RemFoto = false;
        Input::shared().queue().push(InputEvent::focusLost());
        Input::shared().beginFrame(kDt);
        RideTest::TearDown();
    }
    static void key(KeyCode k, bool down) {
        Input::shared().queue().push(down ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
        Input::shared().beginFrame(kDt);
    }
    // A bike with a provider and the HUD's button group.
    BikeInputProvider* riddenBike() {
        // The group is built before the provider is added, because the provider looks its buttons
        // up by this name. The child names must match too, and button() uses the same path.
        GameObject* group = GameObject::create("Mobile Input Buttons RDL Pro");
        for (const char* name : {"Accelerate", "Brake", "Handbrake", "Steer Left", "Steer Right", "Wheelie"})
            GameObject::create(name, &group->transform())->addComponent<UiButton_RDL_Pro>();
        bike_ = settledBike();
        auto* p = bike_->gameObject().addComponent<BikeInputProvider>();
        frames(1);
        return p;
    }
    UiButton_RDL_Pro* button(const char* name) {
        return GameObject::find(std::string("Mobile Input Buttons RDL Pro/") + name)->getComponent<UiButton_RDL_Pro>();
    }
    RodalajuBikeController* bike_ = nullptr;
};

TEST_F(RideInputTest, NothingHeldSendsZeros) {
    BikeInputProvider* p = riddenBike();
    // Stale full inputs, which the provider must overwrite with zeros within one frame instead of
    // leaving them alone.
    bike_->provideInput(1, 1, 1, 1, 1, 1);
    frames(1);
    const BikeInput& in = bike_->bikeInput;
    EXPECT_EQ(in.Accelerate + in.Reverse + in.HandBrake + in.SteeringLeft + in.SteeringRight + in.Wheelie, 0.0f);
    EXPECT_TRUE(p->SteerAnalog);  // built between the arrows
}

TEST_F(RideInputTest, KeysAndButtonsRideTheBike) {
    riddenBike();
    key(KeyCode::W, true);
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Accelerate, 1);
    seconds(1);
    EXPECT_GT(forwardSpeed(*bike_), 5.0f);
    key(KeyCode::W, false);
    key(KeyCode::D, true);
    button("Brake")->pointerDown();
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Accelerate, 0);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Reverse, 1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringRight, 1);
    button("Brake")->pointerUp();
    // Pressed again after the release; otherwise the brake would already be 0 and disabling the
    // button would prove nothing.
    button("Brake")->pointerDown();
    button("Brake")->setEnabled(false);  // disabling lets go without an event
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Reverse, 0);
}

TEST_F(RideInputTest, KeyAndKnobSteerTogether) {
    BikeInputProvider* p = riddenBike();
    SteerAnalogRDL* knob = p->SteerAnalog.get();
    ASSERT_NE(knob, nullptr);
    // A round travel makes the offset -30 a share of -0.3. The expected 0.3125 fits a straight
    // line from 0 at share 0.05 to 1 at 0.85: (0.3 - 0.05) / 0.8.
    knob->travel = 100;
    key(KeyCode::D, true);
    knob->knobDown(7, -30);
    frames(1);
    // Left and right are separate channels: the key's full right does not cancel the knob's
    // partial left, and both reach the bike.
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringRight, 1);
    EXPECT_NEAR(bike_->bikeInput.SteeringLeft, 0.3125f, 1e-5f);
    EXPECT_TRUE(bike_->steerAnalogInput);
    knob->knobDown(8, 90);  // a second finger changes nothing
    EXPECT_NEAR(knob->Axis, -0.3125f, 1e-5f);
    // Finger 7 took the knob, so its release is the one that centres it.
    knob->knobUp(7);
    EXPECT_FLOAT_EQ(knob->Axis, 0);
}

TEST(RideKnob, AxisFromTheRingOffset) {
    struct Case {
        float share;
        // True selects the straight-line response, whose values do not depend on the dead zone 0.1
        // and exponent 1.3 passed below; false selects the curve that uses them.
        bool responsive;
        float axis;
    };
    // Curved mode: ((0.55 - 0.1) / 0.9)^1.3, python3: ((0.55-0.1)/0.9)**1.3 = 0.406126
    const Case cases[] = {{0.04f, true, 0},      {0.85f, true, 1},    {1, true, 1},          {0.3f, true, 0.3125f},
                          {-0.3f, true, -0.3125f}, {0.55f, false, 0.406126f}, {0.1f, false, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(SteerAnalogRDL::valueFor(c.share, c.responsive, 0.1f, 1.3f), c.axis, 1e-5f) << c.share;
    SteerAnalogRDL knob;
    knob.travel = 150;
    knob.knobDown(1, 900);  // far beyond the track
    EXPECT_FLOAT_EQ(knob.Axis, 1);
    EXPECT_FLOAT_EQ(knob.knobX(), 150);
}

TEST_F(RideInputTest, ThumbSlidingToTheOtherArrowSteersThere) {
    riddenBike();
    // riddenBike() adds plain buttons, so finding this component shows that the provider attached
    // it.
    auto* left = button("Steer Left")->getComponent<GeserJempolBelok>();
    auto* right = button("Steer Right")->getComponent<GeserJempolBelok>();
    ASSERT_TRUE(left && right);
    // Centres are set by hand because these buttons have no UI rectangle to take a screen position
    // from. The midpoint between them is x = 200.
    left->pusatLayar = {100, 100};
    right->pusatLayar = {300, 100};
    button("Steer Left")->pointerDown();
    left->pointerDown(3, {100, 100});
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringLeft, 1);
    // The finger went down on the left arrow, so its drags keep arriving there even when it is
    // over the right one; the left component has to pass the steering on.
    left->drag(3, {290, 100});
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringLeft, 0);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringRight, 1);
    left->drag(3, {200, 100});  // the midpoint counts as left
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringLeft, 1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.SteeringRight, 0);
}

TEST_F(RideInputTest, PhotoModeHoldsTheBikeStill) {
    riddenBike();
    // W stays down for the whole test, so the zero throttle below comes from photo mode and not
    // from a released key.
    key(KeyCode::W, true);
    seconds(1);
    BikeInputProvider::RemFoto = true;
    frames(1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Accelerate, 0);
    EXPECT_FLOAT_EQ(bike_->bikeInput.Reverse, 1);
    EXPECT_FLOAT_EQ(bike_->bikeInput.HandBrake, 0);
    seconds(2);
    // Once the bike stands, the brake input, which is also reverse, gives way to the handbrake.
    EXPECT_FLOAT_EQ(bike_->bikeInput.Reverse, 0);
    EXPECT_FLOAT_EQ(bike_->bikeInput.HandBrake, 1);
    EXPECT_LT(speed(*bike_), 0.05f);
}

}  // namespace zup::test

namespace zup::test {

TEST(RideKnob, LayoutBetweenTheArrows) {
    // Arrows 300 px apart, each 120 x 100 at scale 1: ring 100, track 400, knob area 180 x 100,
    // travel 150.
    const auto l = SteerAnalogRDL::computeLayout({-150, 0}, {150, 0}, {120, 100}, {120, 100}, 1, 0);
    EXPECT_FLOAT_EQ(l.ring, 100);
    EXPECT_FLOAT_EQ(l.trackWidth, 400);
    EXPECT_FLOAT_EQ(l.size.x, 180);
    EXPECT_FLOAT_EQ(l.size.y, 100);
    EXPECT_FLOAT_EQ(SteerAnalogRDL::jarakGeser(l.trackWidth, l.ring), 150);
    // Arrows almost touching: the area keeps at least the ring's width.
    const auto tight = SteerAnalogRDL::computeLayout({-50, 0}, {50, 0}, {120, 100}, {120, 100}, 1, 0);
    EXPECT_FLOAT_EQ(tight.size.x, 100);
    EXPECT_FLOAT_EQ(SteerAnalogRDL::jarakGeser(tight.trackWidth, tight.ring), 50);
}

}  // namespace zup::test

namespace zup::test {

TEST_F(RideInputTest, ArrowTouchAreaIsEnlargedOnce) {
    RectTransform* arrow = RectTransform::create("Steer Left");
    arrow->setSizeDelta({100, 100});
    auto* button = arrow->gameObject().addComponent<UiButton_RDL_Pro>();
    BikeInputProvider::PerluasSentuh(button);
    // The second call must find the existing area and add no other child.
    BikeInputProvider::PerluasSentuh(button);
    ASSERT_EQ(arrow->transform().childCount(), 1u);
    auto* area = RectTransform::find(arrow->transform().getChild(0)->gameObject());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->gameObject().name(), "AreaSentuhBelok");
    // The anchors reach 17.5 % past the arrow on either side, so 100 px becomes 100 x 1.35 = 135,
    // while the arrow keeps its own size.
    EXPECT_NEAR(area->anchorMin().x, -0.175f, 1e-6f);
    EXPECT_NEAR(area->anchorMax().y, 1.175f, 1e-6f);
    EXPECT_NEAR(area->size().x, 135.0f, 1e-3f);
    // A button without a UI rectangle is left alone.
    auto* plain = GameObject::create("Plain")->addComponent<UiButton_RDL_Pro>();
    BikeInputProvider::PerluasSentuh(plain);
    EXPECT_EQ(plain->transform().childCount(), 0u);
}

}  // namespace zup::test

namespace zup::test {

TEST(RideKnob, DrawnSprites) {
    const auto cap = SteerAnalogRDL::capsulePixels();
    ASSERT_EQ(cap.size(), 128u * 128u * 4u);
    // Four bytes per pixel, row by row, with alpha last.
    auto alpha = [](const std::vector<uint8_t>& px, int n, int x, int y) { return px[static_cast<size_t>((y * n + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(cap, 128, 64, 64), 255);
    EXPECT_EQ(alpha(cap, 128, 0, 0), 0);  // corner outside the disc
    const auto ring = SteerAnalogRDL::ringPixels(0.08f);
    ASSERT_EQ(ring.size(), 256u * 256u * 4u);
    EXPECT_EQ(alpha(ring, 256, 128, 128), 0);  // the hole
    // Mid-band: outer radius 126.5, inner 126.5 - 20.48; x = 127.5 + 116 is well inside the band.
    EXPECT_EQ(alpha(ring, 256, 243, 128), 255);
}

TEST_F(RideInputTest, KnobBuiltBetweenTheArrowsTakesTouches) {
    RectTransform* panel = RectTransform::create("Panel");
    RectTransform* l = RectTransform::create("Steer Left", &panel->transform());
    RectTransform* r = RectTransform::create("Steer Right", &panel->transform());
    for (RectTransform* a : {l, r}) {
        a->setSizeDelta({120, 100});
        a->gameObject().addComponent<UiButton_RDL_Pro>();
    }
    l->setAnchoredPosition({-150, 0});
    r->setAnchoredPosition({150, 0});
    RideTestContent::buildGround();
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.5f, 0});
    auto* p = bike->gameObject().addComponent<BikeInputProvider>();
    p->SteeringLeftButton = l->gameObject().getComponent<UiButton_RDL_Pro>();
    p->SteeringRightButton = r->gameObject().getComponent<UiButton_RDL_Pro>();
    p->AccelerateButton = p->SteeringLeftButton;  // wired by hand: no button group lookup
    // The buttons are wired before the first frame, since the provider builds the knob from
    // whatever it has by then.
    frames(2);
    SteerAnalogRDL* knob = p->SteerAnalog.get();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->gameObject().name(), "Steer Analog");
    // Same geometry as in LayoutBetweenTheArrows, this time read from real rectangles.
    EXPECT_FLOAT_EQ(knob->travel, 150);
    EXPECT_NE(knob->gameObject().transform().find("Ring"), nullptr);
    EXPECT_NE(knob->gameObject().transform().find("Jalur"), nullptr);
    // Hiding the arrows lets a held knob go at once.
    knob->knobDown(1, 100);
    EXPECT_TRUE(knob->IsHeld);
    // One hidden arrow is enough, and no knobUp arrives: without this release the bike would go on
    // steering with no finger on the screen.
    l->gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(knob->IsHeld);
    EXPECT_FLOAT_EQ(knob->Axis, 0);
}

}  // namespace zup::test
