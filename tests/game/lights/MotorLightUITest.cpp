// The speedometer's lamp buttons: each switches its lamp and shows it by colour.
#include <gtest/gtest.h>

#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/MotorLightUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

class MotorLightUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        ZupHudRapi::layanan() = {};
        installLights();
        speedo = RectTransform::create("SpeedoUIFIX");
        for (const char* n : MotorLightUI::NamaTombol()) {
            RectTransform* b = RectTransform::create(n, &speedo->transform());
            b->gameObject().addComponent<Image>();
            b->gameObject().addComponent<Button>();
        }
        ui = speedo->gameObject().addComponent<MotorLightUI>();
    }
    void TearDown() override { FrameLoop::reset(); }
    Image* gambar(const char* n) { return speedo->transform().find(n)->gameObject().getComponent<Image>(); }
    RectTransform* speedo = nullptr;
    MotorLightUI* ui = nullptr;
};

TEST_F(MotorLightUITest, EachButtonSwitchesItsLampAndShowsItEveryFrame) {
    FrameLoop::runFrames(1, 0.02f);
    for (const char* n : MotorLightUI::NamaTombol()) EXPECT_TRUE(gambar(n)->color() == ui->colorOff) << n;
    gambar("SenKiri")->gameObject().getComponent<Button>()->press();
    gambar("LampuUtama")->gameObject().getComponent<Button>()->press();
    gambar("SenKiri")->setColor(Color::black());  // someone else wrote over it
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(ui->Nyala(MotorLightUI::SeinKiri));
    EXPECT_TRUE(gambar("SenKiri")->color() == ui->colorSein);
    EXPECT_TRUE(gambar("LampuUtama")->color() == ui->colorHeadlight);
    EXPECT_TRUE(gambar("Hazard")->color() == ui->colorOff);
    gambar("SenKiri")->gameObject().getComponent<Button>()->press();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(gambar("SenKiri")->color() == ui->colorOff);
}

TEST_F(MotorLightUITest, TheHudReachesTheButtonsEvenBeforeTheComponentStarts) {
    auto lampu = ZupHudRapi::layanan().lampuUI(speedo->gameObject());
    ASSERT_TRUE(lampu.has_value());
    EXPECT_EQ(lampu->btnSeinKanan.get(), speedo->transform().find("SenKanan"));
    EXPECT_TRUE(lampu->colorOff == Color(0.4f, 0.4f, 0.4f, 1));
    // Moved away (as into the speedometer box) before the start, the buttons still work, once each.
    RectTransform* lain = RectTransform::create("Kotak");
    Transform* hazard = lampu->btnHazard.get();
    hazard->setParent(&lain->transform(), false);
    FrameLoop::runFrames(1, 0.02f);
    hazard->gameObject().getComponent<Button>()->press();
    EXPECT_TRUE(ui->Nyala(MotorLightUI::Hazard));
    EXPECT_FALSE(ZupHudRapi::layanan().lampuUI(lain->gameObject()).has_value()) << "no lights component there";
}

}  // namespace
}  // namespace zup::game
