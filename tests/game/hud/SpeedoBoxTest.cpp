// The speedometer box built from the scene's speedometer.
#include "HudFixture.h"

#include "game/hud/widgets/SpeedometerUI.h"
#include "platform/ui/Button.h"

namespace zup::game::test {

namespace {

// Builds a small scene speedometer and returns its root: a background image, a number, a unit and
// one lamp that is a button. There is no "Text (2)", so by itself it has no gear text.
GameObject* sceneSpeedo() {
    RectTransform* c = RectTransform::create("Canvas");
    c->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceOverlay);
    RectTransform* s = RectTransform::create("SpeedoUIFIX", &c->transform());
    s->gameObject().addComponent<Image>();  // old decoration
    for (const char* n : {"Text", "Text (1)"}) RectTransform::create(n, &s->transform())->gameObject().addComponent<Text>();
    RectTransform* lamp = RectTransform::create("SenKiri", &s->transform());
    lamp->gameObject().addComponent<Image>();
    lamp->gameObject().addComponent<Button>();
    return &s->gameObject();
}

}  // namespace

TEST_F(HudTest, TheSpeedometerBoxSitsAboveTheBottomOrBelowTheTopInTheDriverView) {
    // The pixel values below hold for this screen of 2000 by 1000.
    UiScreen::setSize(2000, 1000);
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* asal = sceneSpeedo();
    // Has to exist before Atur(), which builds the box and writes the message.
    LogCapture log;
    hud->Atur();
    EXPECT_TRUE(log.contains("[HudRapi] Speedo kotak dipasang"));
    RectTransform* box = hud->KotakSpeedoRt();
    ASSERT_NE(box, nullptr);
    Rect r = H::KotakLayar(*box);
    EXPECT_NEAR(r.width, 250, 0.5);
    EXPECT_NEAR(r.height, 95, 0.5);
    // y counts upwards from the bottom edge, so the box stands 12 pixels above it.
    EXPECT_NEAR(r.y, 12, 0.5);
    bool fpv = true;
    H::layanan().kameraSopir = [&] { return fpv; };
    // A plain frame is enough for the box to change sides; Atur() is not called again.
    frames(1);
    r = H::KotakLayar(*box);
    // The top edge is 12 pixels below the top of the screen, which puts the lower edge of the 95
    // high box at 893.
    EXPECT_NEAR(r.y + r.height, 1000 - 12, 0.5);
    fpv = false;
    frames(1);
    EXPECT_NEAR(H::KotakLayar(*box).y, 12, 0.5);

    // Without a gear text the number and the unit take the gear panel's room.
    Text* angka = asal->transform().find("Text") ? nullptr : box->transform().find("Text")->gameObject().getComponent<Text>();
    // The lookup above also gives null while a "Text" remains under the scene's speedometer, so a
    // copied number fails here just like a missing one.
    ASSERT_NE(angka, nullptr) << "the number moved into the box";
    EXPECT_FLOAT_EQ(angka->rectTransform().anchorMax().x, 0.6f);
    Text* unit = box->transform().find("Text (1)")->gameObject().getComponent<Text>();
    EXPECT_FLOAT_EQ(unit->rectTransform().anchorMin().x, 0.61f);
    EXPECT_FLOAT_EQ(unit->rectTransform().anchorMax().x, 0.9f);
    EXPECT_EQ(unit->text(), "KM/H");
    // The gear panel is built even without a gear text and merely switched off, which lets it
    // appear later without rebuilding the box.
    EXPECT_FALSE(box->transform().find("HudRapi_GigiKotak")->gameObject().activeSelf());
    EXPECT_FALSE(asal->getComponent<Image>()->enabled()) << "old background off";
    Transform* lamp = box->transform().find("SenKiri");
    ASSERT_NE(lamp, nullptr) << "the lamp button moved onto the row above the box";
    // The lamp's image is part of a button and stays on, while the plain background image is
    // switched off.
    EXPECT_TRUE(lamp->gameObject().getComponent<Image>()->enabled()) << "buttons keep theirs";
}

TEST_F(HudTest, AGearTextShownOnlyAfterTheBoxIsBuiltStillGetsTheGearLayout) {
    UiScreen::setSize(2000, 1000);
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* asal = sceneSpeedo();
    // A manual bike's gear text: hidden when the box is built, shown by the readout a frame later.
    GameObject* gigi = &RectTransform::create("Text (2)", &asal->transform())->gameObject();
    gigi->addComponent<Text>();
    // Hidden during the Atur() that builds the box, so the box starts out without a gear to show.
    gigi->setActive(false);
    hud->Atur();
    gigi->setActive(true);
    // One frame has to be enough to notice the gear text and change the layout.
    frames(1);
    RectTransform* box = hud->KotakSpeedoRt();
    ASSERT_NE(box, nullptr);
    Text* angka = box->transform().find("Text")->gameObject().getComponent<Text>();
    Text* unit = box->transform().find("Text (1)")->gameObject().getComponent<Text>();
    // The unit keeps the width "KM/H" needs at a readable size beside the gear panel.
    EXPECT_FLOAT_EQ(angka->rectTransform().anchorMax().x, 0.485f);
    // Against the layout without a gear, the number's right edge moves from 0.6 to 0.485 and the
    // unit from 0.61-0.9 to 0.49-0.765. The unit loses little width, 0.29 to 0.275, and the room
    // from 0.765 on is left to the gear panel.
    EXPECT_FLOAT_EQ(unit->rectTransform().anchorMin().x, 0.49f);
    EXPECT_FLOAT_EQ(unit->rectTransform().anchorMax().x, 0.765f);
    EXPECT_TRUE(box->transform().find("HudRapi_GigiKotak")->gameObject().activeSelf());
}

}  // namespace zup::game::test
