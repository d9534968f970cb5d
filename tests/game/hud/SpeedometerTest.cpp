// The speedometer readout's gear text and bar colour.
#include "HudFixture.h"

#include "game/hud/widgets/SpeedometerUI.h"
#include "game/ride/RodalajuBikeController.h"

namespace zup::game::test {

// In the format, {0} stands for the current gear and {1} for the number of gears; gear 0 is
// written as N. UpdateGearText is called directly, so no frame has to run.
TEST_F(HudTest, TheGearTextShowsNeutralAndFollowsItsFormat) {
    GameObject* go = GameObject::create("Speedo");
    auto* s = go->addComponent<SpeedometerUI>();
    // Switched off before any frame, so the component works with the text assigned below and
    // doesn't build its own.
    s->autoGenerate = false;
    GameObject* label = control("Gigi");
    s->gearText = label->getComponent<Image>() ? label->transform().find("Label")->gameObject().getComponent<Text>() : nullptr;
    // A controller with a five-speed manual box, not riding anything.
    GameObject* bikeObject = GameObject::create("Motor");
    bikeObject->setActive(false);
    auto* bike = bikeObject->addComponent<RodalajuBikeController>();
    bike->manualTransmission = true;
    // The five entries are what the "5" in "3/5" counts.
    bike->gearSpeeds.assign(5, 10.0f);
    s->targetBike = bike;
    struct Case {
        int gear;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {{0, "{0}", "N"}, {3, "{0}", "3"}, {3, "{0}/{1}", "3/5"}};
    for (const auto& c : cases) {
        bike->currentGear = c.gear;
        s->gearFormat = c.format;
        s->UpdateGearText();
        EXPECT_TRUE(s->gearText->gameObject().activeSelf());
        EXPECT_EQ(s->gearText->text(), c.shown) << c.gear << " " << c.format;
    }
    bike->manualTransmission = false;
    s->UpdateGearText();
    // The text's object is switched off, not just emptied.
    EXPECT_FALSE(s->gearText->gameObject().activeSelf()) << "no gear for an automatic box";
}

TEST_F(HudTest, TheBarRunsWhiteYellowRed) {
    // Two straight blends meet at 0.5. At 0.25 the colour is halfway from white to yellow: green
    // (1 + 0.92157) / 2 = 0.96078. Values above 1 stay at red.
    const std::pair<float, Color> cases[] = {
        {0.0f, Color::white()}, {0.5f, Color{1, 0.92156863f, 0.015686275f, 1}}, {1.0f, Color{1, 0.2f, 0.1f, 1}},
        {1.5f, Color{1, 0.2f, 0.1f, 1}}, {0.25f, Color{1, 0.96078431f, 0.50784314f, 1}}};
    for (const auto& [t, want] : cases) {
        const Color got = SpeedometerUI::WarnaBar(t);
        EXPECT_NEAR(got.r, want.r, 1e-5) << t;
        EXPECT_NEAR(got.g, want.g, 1e-5) << t;
        EXPECT_NEAR(got.b, want.b, 1e-5) << t;
        EXPECT_FLOAT_EQ(got.a, 1) << t;
    }
}

}  // namespace zup::game::test
