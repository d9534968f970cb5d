// The garage gear-ratio panel against the bike on show.

#include "EngineFixture.h"
#include "game/engine/GearRatioTuningUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Opens the gear-ratio panel for a manual bike and works its sliders and buttons as a player
// would. A change travels from the slider to the preference store and on to the bike's gear
// speeds, so the tests check both ends. The panel finds its bike through the static
// motorDipamerkan hook, which must be set before Open and cleared afterwards.
class GearRatioPanel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::create("Gears")->addComponent<GearRatioManager>();
        GameObject* go = GameObject::create("Ninja");
        bike = go->addComponent<FakeBike>();
        bike->manualTransmission = true;
        // Gear top speeds are this value divided by the ratio, so the expected numbers below rest
        // on 150.
        bike->maxSpeed = 150;
        GearRatioTuningUI::motorDipamerkan = [go] { return go; };
        ui = GearRatioTuningUI::buatPanel(nullptr);
    }
    void TearDown() override {
        // The hook holds a raw pointer to this test's bike and is static, so it is dropped before
        // the base class tears down.
        GearRatioTuningUI::motorDipamerkan = {};
        EngineTest::TearDown();
    }
    FakeBike* bike = nullptr;
    GearRatioTuningUI* ui = nullptr;
};

TEST_F(GearRatioPanel, RowsShowEachGearsRatioAndRange) {
    GearRatioManager::SetRatio("Ninja", 0, 3.9f);
    ui->Open();
    ASSERT_EQ(ui->rows().size(), 4u);
    EXPECT_EQ(ui->rows()[0]->label->text(), "Gear 1: 3.900");
    EXPECT_EQ(ui->rows()[3]->label->text(), "Gear 4: 1.000");
    // The range is built on the default ratio and not on the saved 3.9: 0.6 x 3.25 = 1.95 and 1.6
    // x 3.25 = 5.2.
    EXPECT_NEAR(ui->rows()[0]->slider->minValue(), 1.95f, 1e-5);
    EXPECT_NEAR(ui->rows()[0]->slider->maxValue(), 5.2f, 1e-5);
    EXPECT_FLOAT_EQ(ui->rows()[0]->slider->value(), 3.9f);
    EXPECT_FALSE(ui->maticNotice->activeSelf());
    ui->Open();  // every opening rebuilds
    // Four rows and not eight: the old ones must go before new ones are added.
    EXPECT_EQ(ui->rows().size(), 4u);
}

TEST_F(GearRatioPanel, MovingASliderSavesAndAppliesAtOnce) {
    ui->Open();
    ui->rows()[1]->slider->setValue(2.5f);
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("GEAR_Ninja_1"), 2.5f);
    EXPECT_EQ(ui->rows()[1]->label->text(), "Gear 2: 2.500");
    ASSERT_TRUE(bike->gearRatioTopSpeeds);
    EXPECT_NEAR((*bike->gearRatioTopSpeeds)[1], 60.0f, 1e-3);  // 150 / 2.5

    ui->rows()[1]->resetButton->onClick().invoke();
    // Reset also moves the slider back, and moving a slider normally saves. The key must still be
    // gone afterwards, or the default would be stored as a player's choice.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("GEAR_Ninja_1"));
    EXPECT_NEAR(ui->rows()[1]->slider->value(), 1.857143f, 1e-5);
    // 150 / 1.857143 = 80.7692, so the reset reaches the bike without reopening the panel.
    EXPECT_NEAR((*bike->gearRatioTopSpeeds)[1], 80.7692f, 1e-3);

    // Saved behind the panel's back, so resetting everything has to clear stored keys and not just
    // sliders that were moved.
    GearRatioManager::SetRatio("Ninja", 2, 1.5f);
    ui->resetAllButton->onClick().invoke();
    EXPECT_FALSE(PreferenceStore::shared().hasKey("GEAR_Ninja_2"));
    EXPECT_EQ(ui->rows().size(), 4u);
}

TEST_F(GearRatioPanel, AutomaticBikesOnlySeeTheNotice) {
    bike->manualTransmission = false;
    ui->Open();
    EXPECT_TRUE(ui->rows().empty());
    EXPECT_TRUE(ui->maticNotice->activeSelf());
    // The container and the reset button are hidden as well, leaving no control that could write
    // ratios for an automatic.
    EXPECT_FALSE(ui->rowContainer->gameObject().activeSelf());
    EXPECT_FALSE(ui->resetAllButton->gameObject().activeSelf());
}

TEST_F(GearRatioPanel, WithoutTheManagerNoRowsAreBuilt) {
    LogCapture log;
    // Removed at once, so that Open already finds the manager gone; the panel then reports one
    // error and builds nothing.
    destroyImmediate(&GearRatioManager::Instance->gameObject());
    ui->Open();
    EXPECT_TRUE(ui->rows().empty());
    EXPECT_TRUE(log.contains("[GearRatio] GearRatioManager tidak ada di scene."));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}
