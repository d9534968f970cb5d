/*
 * Feeds queued touch and mouse input to a turntable and checks its target yaw, its smoothed yaw
 * and the rotation of the object. Four tests use a plain model, so the turn stays on the model
 * itself; the last builds a garage and checks that the bike's angle is saved on release. The
 * helpers queue one event and then run frames, since input takes effect only once a frame has
 * consumed it.
 */
#include <cmath>

#include "GarageFixture.h"

namespace zup::game::test {

class TurntableTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // A plain model (a rider on show): no bike, so no camera takes the turn.
        model = GameObject::create("ModelRider");
        rot = model->addComponent<SimpleRotator>();
        frames(3);
    }
    void tekan(bool sentuh, Vector2 p) {
        Input::shared().queue().push(sentuh ? InputEvent::touchDown(0, p) : InputEvent::mouseDown(MouseButton::Left, p));
        frames();
    }
    void geser(bool sentuh, Vector2 p) {
        Input::shared().queue().push(sentuh ? InputEvent::touchMove(0, p) : InputEvent::mouseMove(p));
        frames();
    }
    void lepas(bool sentuh, Vector2 p) {
        Input::shared().queue().push(sentuh ? InputEvent::touchUp(0, p) : InputEvent::mouseUp(MouseButton::Left, p));
        frames();
    }
    GameObject* model = nullptr;
    SimpleRotator* rot = nullptr;
};

TEST_F(TurntableTest, ADragOfAHundredPixelsMovesTheTarget) {
    struct Case {
        bool sentuh;
        float target;
    };
    // Dragging to the right lowers the target. Touch turns 0.5° per pixel and the mouse 1.5°, so
    // 100 pixels give -50° and -150°.
    for (Case c : {Case{true, -50.0f}, Case{false, -150.0f}}) {
        SCOPED_TRACE(c.sentuh ? "touch" : "mouse");
        // Stops any turn left over from the previous case, so that the target read below is a
        // steady starting value.
        rot->HentikanPutar(true);
        // Puts the pointer at the press position beforehand, so that the later move covers exactly
        // 100 pixels.
        Input::shared().queue().push(InputEvent::mouseMove({400, 300}));
        frames();
        const float awal = rot->TujuanX();
        tekan(c.sentuh, {400, 300});
        geser(c.sentuh, {500, 300});
        EXPECT_NEAR(rot->TujuanX() - awal, c.target, 1e-3f);
        // The yaw follows smoothly, towards the target.
        EXPECT_LT(rot->KeluarX(), awal);
        lepas(c.sentuh, {500, 300});
        frames(60);
    }
}

TEST_F(TurntableTest, FlingsAreCappedAndCoastPastTheTarget) {
    tekan(true, {100, 300});
    // 400 px in one 0.02 s frame would be 10,000°/s.
    geser(true, {500, 300});
    // The speed is limited to 540°/s; it is negative because the drag goes right.
    EXPECT_GE(rot->VelX(), -540.0f);
    const float target = rot->TujuanX();
    lepas(true, {500, 300});
    frames(5);
    EXPECT_LT(rot->TujuanX(), target);  // coasting on
    // The model turns about the world's up axis.
    EXPECT_GT(std::fabs(model->transform().eulerAngles().y), 1.0f);
}

TEST_F(TurntableTest, OutsideTurnsAreUndoneWhileIdle) {
    frames(2);
    // While idle the rotator keeps writing its own yaw, so 40° set straight on the transform is
    // back to 0 two frames later.
    model->transform().setRotation(Quaternion::euler(0, 40, 0));
    frames(2);
    EXPECT_NEAR(model->transform().eulerAngles().y, 0.0f, 0.01f);
}

TEST_F(TurntableTest, NoDragStartsWhileSwipingIsLocked) {
    SimpleRotator::KunciSwipe = true;
    tekan(true, {100, 300});
    EXPECT_FALSE(rot->Dragging());
    lepas(true, {100, 300});
    // The lock is static and would stop drags in later tests if it stayed on.
    SimpleRotator::KunciSwipe = false;
}

TEST_F(GarageTest, WithoutAGarageCameraTheBikeTurntableTurnsTheBikeAndSavesItsAngle) {
    GarageManager* g = garasi({"Beat"});
    frames(4);
    GameObject* bike = g->currentMotorObject.get();
    ASSERT_NE(bike, nullptr);
    auto* rot = bike->getComponent<SimpleRotator>();
    ASSERT_NE(rot, nullptr);
    // The flag asks for turns to go to the camera, but no garage camera exists here, so the bike
    // itself has to turn.
    EXPECT_TRUE(rot->KirimKeKamera());
    EXPECT_EQ(rot->motorID, "BEAT");
    EXPECT_TRUE(bike->getComponent<RideBody>()->isKinematic());
    Input::shared().queue().push(InputEvent::touchDown(0, {300, 300}));
    frames();
    Input::shared().queue().push(InputEvent::touchMove(0, {360, 300}));
    frames();
    // Read before the release is queued, because the saved angle must be the one at the moment of
    // letting go, not one reached by coasting.
    const float yawSaatLepas = bike->transform().eulerAngles().y;
    Input::shared().queue().push(InputEvent::touchUp(0, {360, 300}));
    frames();
    EXPECT_NE(yawSaatLepas, 0.0f);
    EXPECT_NEAR(prefs().getFloat("MotorRotation_BEAT", -1), yawSaatLepas, 0.01f);
}

}  // namespace zup::game::test
