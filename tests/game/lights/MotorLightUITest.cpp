// The speedometer's lamp buttons: they switch the player's own bike, show its
// manual switches by colour, step the strip, and bind only the right bike.
#include "LampFixture.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/MotorLightUI.h"
#include "game/shell/GameplayManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

// Adds a panel to the lamp fixture, with one image and button child for each name the component
// lists. The component goes on last, when its buttons already exist, and starts with the first
// frame a test runs.
class LampButtons : public LampTest {
protected:
    void SetUp() override {
        LampTest::SetUp();
        // The service table and the gameplay hooks are global. They are emptied before
        // installLights so that nothing from an earlier test remains.
        ZupHudRapi::layanan() = {};
        GameplayManager::resetKait();
        installLights();
        speedo = RectTransform::create("SpeedoUIFIX");
        for (const char* n : MotorLightUI::NamaTombol()) {
            RectTransform* b = RectTransform::create(n, &speedo->transform());
            // Black is none of the component's expected colours, off being a 0.4 grey, so a button
            // that is still black has not been painted.
            b->gameObject().addComponent<Image>()->setColor(Color::black());
            b->gameObject().addComponent<Button>();
        }
        ui = speedo->gameObject().addComponent<MotorLightUI>();
    }
    void TearDown() override {
        ZupHudRapi::layanan() = {};
        GameplayManager::resetKait();
        // One test points this global at a manager in its own scene, and it must not outlive that
        // scene.
        GameplayManager::Instance = nullptr;
        LampTest::TearDown();
    }
    // This helper and the next use the result of find unchecked, so the name must be a child of
    // the panel. A button moved elsewhere has to be pressed through its own pointer.
    Image* gambar(const char* n) { return speedo->transform().find(n)->gameObject().getComponent<Image>(); }
    void tekan(const char* n) { speedo->transform().find(n)->gameObject().getComponent<Button>()->press(); }

    RectTransform* speedo = nullptr;
    MotorLightUI* ui = nullptr;
};

TEST_F(LampButtons, WithoutABikeClicksDoNothingAndASearchRunsOnceASecond) {
    frames(1);
    // The first frame may already have searched, so only later searches are counted.
    const int awal = ui->JumlahCari();
    for (const char* n : MotorLightUI::NamaTombol()) tekan(n);
    frames(110);  // a little over two seconds
    EXPECT_EQ(ui->JumlahCari() - awal, 2);
    for (const char* n : MotorLightUI::NamaTombol()) EXPECT_TRUE(gambar(n)->color() == Color::black()) << n;
    EXPECT_EQ(PreferenceStore::shared().entries().size(), 0u);
}

TEST_F(LampButtons, TheButtonsSwitchTheBikeAndShowItsManualSwitches) {
    Motor m = motor();
    frames(2);
    ASSERT_EQ(ui->lightManager.get(), m.lampu);
    ASSERT_EQ(ui->kolongAnimator.get(), m.strip);
    // The first painting shows the defaults of a bike with nothing saved: headlight on, underglow
    // off.
    EXPECT_TRUE(gambar("LampuUtama")->color() == ui->colorOn);
    EXPECT_TRUE(gambar("Kolong")->color() == ui->colorOff);
    tekan("Kolong");
    tekan("LampuUtama");
    tekan("SenKiri");
    // The black is written after the press, so the signal colour expected below can come only from
    // the next frame's painting.
    gambar("SenKiri")->setColor(Color::black());  // someone else wrote over it
    frames(1);
    EXPECT_TRUE(m.lampu->kolongOn);
    EXPECT_FALSE(m.lampu->headlightOn);
    EXPECT_TRUE(gambar("Kolong")->color() == ui->colorOn);
    EXPECT_TRUE(gambar("LampuUtama")->color() == ui->colorOff);
    EXPECT_TRUE(gambar("SenKiri")->color() == ui->colorSeinOn);
    tekan("Hazard");
    frames(1);
    EXPECT_TRUE(gambar("Hazard")->color() == ui->colorHazardOn);
    // The manager clears the manual left signal when the hazard starts, and the button follows
    // although nobody pressed it.
    EXPECT_TRUE(gambar("SenKiri")->color() == ui->colorOff);
    // The hazard must be off before the steering check, since it would set the right sync flag by
    // itself.
    tekan("Hazard");
    // Steering lights the bike's signal, not the button.
    m.ctl->bikeInput.SteeringRight = 1;
    frames(1);
    EXPECT_TRUE(m.lampu->syncSeinKanan);
    EXPECT_TRUE(gambar("SenKanan")->color() == ui->colorOff);
    tekan("PolaBerikut");
    tekan("PolaBerikut");
    // Two steps forward from pattern 0.
    EXPECT_EQ(m.strip->currentPattern, 2);
    tekan("PolaSebelum");
    tekan("PolaSebelum");
    tekan("PolaSebelum");
    // Stepping back from 2 gives 1, then 0, then wraps round to 19, the last pattern.
    EXPECT_EQ(m.strip->currentPattern, 19);
    EXPECT_EQ(PreferenceStore::shared().getInt("KOLONG_Pattern"), 19);
}

TEST_F(LampButtons, PatternButtonsDoNothingOnABikeWithoutAStrip) {
    Motor m = motor("Polos", 0, false);
    frames(2);
    ASSERT_EQ(ui->lightManager.get(), m.lampu);
    EXPECT_FALSE(ui->kolongAnimator);
    tekan("PolaBerikut");
    // No key at all is stronger than an unchanged value: the click did not even save a pattern.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("KOLONG_Pattern"));
}

TEST_F(LampButtons, InARoomOnlyThePlayersOwnBikeBinds) {
    // The component asks this hook whether the player is in a room. Answering true makes ownership
    // of the view count.
    GameplayManager::kait().diRoom = [] { return true; };
    PilihView lain, sendiri;
    lain.milik = false;
    lain.id = 11;
    sendiri.id = 12;
    Motor orang = motor("Orang");
    views[orang.root] = &lain;
    frames(30);
    EXPECT_FALSE(ui->lightManager) << "another player's copy would take the clicks and switch nothing";
    Motor punya = motor("Punya");
    views[punya.root] = &sendiri;
    // Searches run once a second, so a bike that appears later is not bound at once. The wait is
    // long enough to hold one.
    frames(60);
    EXPECT_EQ(ui->lightManager.get(), punya.lampu);
    tekan("Hazard");
    EXPECT_TRUE(punya.lampu->hazardOn);
    // The bike goes: unbound, and searched for again.
    destroy(punya.root);
    // The other player's bike is still in the scene here and must not take the place of the
    // destroyed one.
    frames(2);
    EXPECT_FALSE(ui->lightManager);
}

TEST_F(LampButtons, OfflineThePlayersBikeComesBeforeAnAiRider) {
    Motor ai = motor("AI");
    Motor pemain = motor("Pemain");
    GameObject* gmo = GameObject::create("GameplayManager");
    auto* gm = gmo->addComponent<GameplayManager>();
    gm->spawnSaatMulai = false;
    GameplayManager::Instance = gm;
    gm->playerMotorObject = pemain.root;
    // Checks the premise: the AI bike comes first in the list, so picking the first entry would
    // bind the wrong one.
    ASSERT_EQ(findObjectsOfType<MotorLightManager>().front(), ai.lampu);
    frames(2);
    EXPECT_EQ(ui->lightManager.get(), pemain.lampu);
    // Without the manager's answer the first of the list binds.
    gm->playerMotorObject = nullptr;
    // Called directly, the search runs without waiting for its turn, and it replaces the bike that
    // is already bound.
    ui->RefreshMotorReference();
    EXPECT_EQ(ui->lightManager.get(), ai.lampu);
}

TEST_F(LampButtons, TheHudReachesTheButtonsEvenBeforeTheComponentStarts) {
    // No frame has run yet, so the service has to find the buttons itself and cannot rely on the
    // component's start.
    auto lampu = ZupHudRapi::layanan().lampuUI(speedo->gameObject());
    ASSERT_TRUE(lampu.has_value());
    EXPECT_EQ(lampu->btnSeinKanan.get(), speedo->transform().find("SenKanan"));
    EXPECT_TRUE(lampu->colorOff == Color(0.4f, 0.4f, 0.4f, 1));
    // Moved away (as into the speedometer box) before the start, the buttons still work, once each.
    Motor m = motor();
    RectTransform* lain = RectTransform::create("Kotak");
    Transform* hazard = lampu->btnHazard.get();
    hazard->setParent(&lain->transform(), false);
    frames(1);
    // A single press also proves there is a single listener: with two, the hazard would toggle on
    // and straight off again.
    hazard->gameObject().getComponent<Button>()->press();
    EXPECT_TRUE(m.lampu->hazardOn);
    EXPECT_FALSE(ZupHudRapi::layanan().lampuUI(lain->gameObject()).has_value()) << "no lights component there";
}

}  // namespace
}  // namespace zup::game::test
