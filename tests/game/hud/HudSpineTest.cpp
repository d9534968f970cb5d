// The HUD's spine: installation rules, slot geometry, the kit's label rule,
// the take-over's restyling and keepers, the speedometer bar and the chat box.
#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/ride/BikeInputProvider.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {

// Walks through the refusals first, so that the later count of one cannot come from an earlier
// load. Additive loads and names differing in case install nothing.
TEST_F(HudTest, InstallsOnceOnASingleLoadOfAGameplaySceneOnly) {
    SceneManager::loadScene("SCENEGAMEPLAY", LoadSceneMode::Additive);
    frames(2);
    EXPECT_EQ(huds(), 0) << "an additive load";
    hudIn("SceneGameplay");
    EXPECT_EQ(huds(), 0) << "another case";
    hudIn("SCENEBARU");
    EXPECT_EQ(huds(), 0);
    H* hud = hudIn("InGameMabarSirkuit");
    // The start-up check runs again on a scene that already has its HUD; it must find that one and
    // not add a second.
    H::CekAwal();  // the second look at the first scene
    frames(2);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(huds(), 1);
    EXPECT_EQ(hud->gameObject().name(), "ZupHudRapi (otomatis)");
    EXPECT_EQ(hud->gameObject().scene().name(), "InGameMabarSirkuit");
    ASSERT_NE(hud->kanvasDepan(), nullptr);
    // Orders 2 and -1 leave room between them: a canvas at the default order 0 is drawn over the
    // back canvas and under the front one.
    EXPECT_EQ(hud->kanvasDepan()->getComponent<Canvas>()->sortingOrder(), 2);
    EXPECT_EQ(hud->kanvasBelakang()->getComponent<Canvas>()->sortingOrder(), -1);
    EXPECT_FALSE(hud->btnLainnya()->activeSelf());
    EXPECT_FALSE(hud->bgLaci()->activeSelf());
    hudIn("SCENEBARU");
    EXPECT_EQ(H::Instance(), nullptr) << "the HUD dies with its scene";
    // With the feature switched off a gameplay scene gets no HUD, and the static area query then
    // reports failure to its callers.
    H::FITUR_AKTIF = false;
    EXPECT_EQ(hudIn("SCENEGAMEPLAY"), nullptr);
    Rect area;
    Vector2 size;
    float gap = 1;
    EXPECT_FALSE(H::PetakAtasTengah(area, size, gap));
}

// Counts passes through jumlahAtur. The tolerance of one is needed because the second may start
// anywhere within a half-second interval.
TEST_F(HudTest, LaysOutTwiceASecondAndAtOnceOnARotation) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    const int before = hud->jumlahAtur();
    frames(50);  // one second
    EXPECT_NEAR(hud->jumlahAtur() - before, 2, 1);
    const int turned = hud->jumlahAtur();
    // The count must rise by exactly one on the next frame, so a turned screen is never left in
    // the old layout until the periodic pass.
    UiScreen::setSize(1080, 2400);
    frames(1);
    EXPECT_EQ(hud->jumlahAtur(), turned + 1);
    EXPECT_FLOAT_EQ(hud->LayarAman().height, 2400);
    // A request marks the layout as due and the frame carries it out, so callers may ask as often
    // as they like.
    H::Segarkan();
    H::Segarkan();
    frames(1);
    EXPECT_EQ(hud->jumlahAtur(), turned + 2) << "two requests in a frame give one pass";
}

// On a 1080 high screen the sizes are fractions of the height: the top-right point is 0.075 * 1080
// = 81 in from both edges, giving 2319 and 999.
TEST_F(HudTest, SlotsAndFitmentAreasOnAWideScreen) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->setAman({0, 0, 2400, 1080});
    const Vector2 tr = hud->KananAtas(0.075f, 0.075f);
    EXPECT_NEAR(tr.x, 2319, 1e-3);
    EXPECT_NEAR(tr.y, 999, 1e-3);
    const Vector2 slot = hud->TitikSlotKiri(2);
    EXPECT_NEAR(slot.x, 79.92, 1e-3);
    EXPECT_NEAR(slot.y, 586.44, 1e-2);
    // A button is 0.175 * 1080 = 189 wide. The pad holds three of them and two gaps: 3 * 189 + 2 *
    // 12.96 = 592.92.
    const auto p = H::UkuranFitment({0, 0, 2400, 1080});
    EXPECT_NEAR(p.bw, 189, 1e-3);
    EXPECT_NEAR(p.padW, 592.92, 1e-2);
    // Narrower screens shrink the buttons to fit: 4:3 gives about 140.8, and on a square screen
    // the factor is 0.6, giving 113.4.
    EXPECT_NEAR(H::UkuranFitment({0, 0, 1440, 1080}).bw, 140.8, 0.1);
    EXPECT_NEAR(H::UkuranFitment({0, 0, 1080, 1080}).bw, 0.175 * 1080 * 0.6, 1e-3);

    Rect area;
    Vector2 size;
    float gap = 0;
    // The area is centred, (2400 - 592.92) / 2 = 903.54, and its top is 434.16 + 613.44 = 1047.6,
    // which is 0.97 of the height.
    ASSERT_TRUE(H::PetakAtasTengah(area, size, gap));
    EXPECT_NEAR(area.x, 903.54, 1e-2);
    EXPECT_NEAR(area.y, 434.16, 1e-2);
    EXPECT_NEAR(area.width, 592.92, 1e-2);
    EXPECT_NEAR(area.height, 613.44, 1e-2);
    EXPECT_NEAR(size.x, 189, 1e-3);
    EXPECT_NEAR(size.y, 108, 1e-3);
    EXPECT_NEAR(gap, 12.96, 1e-3);
    // Shares the top edge with the centre area, 455.76 + 591.84 = 1047.6, but its buttons are
    // lower: 0.085 * 1080 = 91.8 against 108.
    ASSERT_TRUE(H::PetakKananAtas(area, size, gap));
    EXPECT_NEAR(area.x, 1774.68, 1e-2);
    EXPECT_NEAR(area.y, 455.76, 1e-2);
    EXPECT_NEAR(area.height, 591.84, 1e-2);
    EXPECT_NEAR(size.y, 91.8, 1e-3);

    // Portrait has no such area. The variables still hold the landscape results, so this also
    // checks that a failed call clears them.
    UiScreen::setSize(1080, 2400);
    EXPECT_FALSE(H::PetakAtasTengah(area, size, gap));
    EXPECT_EQ(area.width, 0);
    EXPECT_EQ(gap, 0);
}

// The overlap limit lies between 5 % and 7 % of the box's width. The safe area has no such
// tolerance: a box one pixel outside is refused, as is one ending at 2350 + 100 = 2450.
TEST_F(HudTest, AFreeSpotToleratesSmallOverlapsOnly) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->setAman({0, 0, 2400, 1080});
    // Replaces the whole obstacle list, so the results depend on this one box and not on the
    // scene's controls.
    hud->kotakLain() = {Rect{600, 100, 100, 100}};
    struct Case {
        Rect r;
        bool free;
    };
    const Case cases[] = {
        {{505, 100, 100, 100}, true},    // 5 % of its width over the obstacle
        {{507, 100, 100, 100}, false},   // 7 %
        {{500, 100, 100, 100}, true},    // touching edges
        {{-1, 100, 100, 100}, false},    // out of the safe area
        {{2350, 100, 100, 100}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(hud->Kosong(c.r), c.free) << c.r.x;
}

TEST_F(HudTest, LabelsAreTidiedIntoOneOrTwoLines) {
    // Capitals inside a name split it into words and tags are dropped. With three or more words
    // the first line takes the larger half: 3 gives 2 + 1, 5 gives 3 + 2. Two words share a line
    // when short, as the 8 characters of PILIH OK do, while the 11 of RESET MOTOR are split.
    const std::pair<const char*, const char*> cases[] = {
        {"BtnOpenFriends", "BTN OPEN\nFRIENDS"},
        {"Reset Motor", "RESET\nMOTOR"},
        {"Pilih Ok", "PILIH OK"},
        {"<b>Save</b>", "SAVE"},
        {"a b c d e", "A B C\nD E"},
        {"a b c d", "A B\nC D"},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(H::RapiLabel(in), out) << in;
}

// The border of 24 keeps the rounded corners unstretched when the box is sliced. Pixel (0, 0) lies
// in the cut-away corner, while (32, 0) is past the border on the straight edge and so fully
// opaque.
TEST_F(HudTest, GeneratedSpritesHaveSoftEdgesAndTheBoxSlices) {
    auto box = H::SprBulatSudut();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->border().x, 24);
    EXPECT_EQ(box->texture()->pixel(0, 0).a, 0);
    EXPECT_EQ(box->texture()->pixel(32, 0).a, 255);
    EXPECT_EQ(H::SprBulat()->texture()->width(), 128);
    // Compares pointers: the second call must return the same sprite and not draw another texture.
    EXPECT_EQ(H::SprBulat(), H::SprBulat()) << "made once";
}

// The HUD restyles its buttons on every pass, so a repeat has to reuse the children and the keeper
// from the first time. Otherwise both would pile up twice a second.
TEST_F(HudTest, RestylingTwiceBuildsOneLookAndOneKeeper) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* b = control("Tombol");
    // Taken before the first restyle, because passes on the scene may already have added keepers.
    const size_t keepers = hud->jaga().size();
    hud->BuletTeks(&b->transform(), "GAS", "", true);
    hud->BuletTeks(&b->transform(), "GAS", "", true);
    int garis = 0, teks = 0;
    for (size_t i = 0; i < b->transform().childCount(); ++i) {
        const std::string& n = b->transform().getChild(i)->gameObject().name();
        garis += n == "HudRapi_Garis";
        teks += n == "HudRapi_Teks";
    }
    EXPECT_EQ(garis, 1);
    EXPECT_EQ(teks, 1);
    EXPECT_EQ(hud->jaga().size(), keepers + 1);
    // The original label is disabled, not destroyed, so code that still holds it can go on writing
    // to it.
    EXPECT_FALSE(b->transform().find("Label")->gameObject().getComponent<Text>()->enabled()) << "old label off";
    EXPECT_EQ(b->transform().find("HudRapi_Teks")->gameObject().getComponent<Text>()->text(), "GAS");
}

// The take-over switches off a button's old graphics, yet this child's image is what receives
// touches beside the arrow. It has to stay enabled and a raycast target whether it was there
// before the restyle or added later.
TEST_F(HudTest, TheSteeringTouchAreaSurvivesRestylingInEitherOrder) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    for (bool bikeFirst : {true, false}) {
        GameObject* arrow = control(bikeFirst ? "Steer Left" : "Steer Right");
        auto* button = arrow->addComponent<UiButton_RDL_Pro>();
        if (bikeFirst) BikeInputProvider::PerluasSentuh(button);
        hud->BuletTeks(&arrow->transform(), "", "ic_kiri", false);
        if (!bikeFirst) BikeInputProvider::PerluasSentuh(button);
        // Lets the keeper run once as well, since it could switch the image off after the restyle
        // had spared it.
        frames(1);
        Transform* area = arrow->transform().find("AreaSentuhBelok");
        ASSERT_NE(area, nullptr) << bikeFirst;
        Image* img = area->gameObject().getComponent<Image>();
        ASSERT_NE(img, nullptr);
        EXPECT_TRUE(img->enabled()) << (bikeFirst ? "bike first" : "HUD first");
        EXPECT_TRUE(img->raycastTarget());
    }
}

// Puts the old sprite back ten times, once a second. Each return is undone, but the warnings are
// limited by time, so ten repairs inside one ten-second span log a single line.
TEST_F(HudTest, AKeeperRepairsEveryFrameAndWarnsOnceInTenSeconds) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* b = control("Tombol Lama");
    hud->BuletTeks(&b->transform(), "REM", "", false);
    Image* img = b->getComponent<Image>();
    // The sprite the HUD has just chosen, and so the one the keeper must bring back.
    const auto kept = img->sprite();
    auto old = Sprite::fromTexture(UiTexture::create(4, 4));
    LogCapture log;
    for (int i = 0; i < 10; ++i) {
        img->setSprite(old);
        frames(50);  // one second each
        EXPECT_EQ(img->sprite(), kept) << i;
    }
    int warnings = 0;
    for (const auto& l : log.lines())
        warnings += l.text.find("Tampilan lama dicegah muncul di tombol") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(HudTest, TheSpeedometerBarTurnsHotThenRed) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* box = control("KotakSpeedo");
    GameObject* fill = control("Isi");
    // A reference to the HUD's own record: filling it by hand gives the bar its parts without
    // building the real speedometer.
    auto& sp = hud->speedo();
    sp.grup = box->addComponent<CanvasGroup>();
    sp.asal = box;
    sp.isiBar = &RectTransform::of(*fill);
    sp.barIsi = fill->getComponent<Image>();
    float value = 0;
    H::layanan().isiBarSpeedo = [&] { return value; };
    // 0.70 still counts as safe and 0.71 is hot, so the first limit is exclusive at 0.70. The
    // second limit lies above 0.71 and below or at 0.86.
    const std::pair<float, Color> cases[] = {{0.70f, sp.warnaAman}, {0.71f, sp.warnaPanas}, {0.86f, sp.warnaMerah}};
    for (const auto& [v, colour] : cases) {
        value = v;
        frames(1);
        EXPECT_TRUE(fill->getComponent<Image>()->color() == colour) << v;
        // The fill is sized by its right anchor, so 0.70 covers 70 % of the parent at whatever
        // size the bar has.
        EXPECT_FLOAT_EQ(RectTransform::of(*fill).anchorMax().x, v);
    }
}

TEST_F(HudTest, TheChatOpenTapShowsTheInputLineOnTheNextFrame) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    H::Obrolan chat;
    chat.id = 7;
    chat.aktif = true;
    GameObject* open = control("BtnOpenChat");
    open->addComponent<Button>();
    GameObject* send = control("BtnSend");
    send->addComponent<Button>();
    GameObject* input = control("ChatInput");
    input->addComponent<InputField>();
    chat.btnOpenChat = open;
    chat.btnSend = send;
    chat.chatInput = input;
    // Hands the HUD a pointer to the local record, so the test owns it and it must outlive the
    // frames run below.
    H::chatManager() = [&] { return &chat; };
    // 30 frames are 0.6 s, long enough to include one periodic pass that takes the chat box over.
    frames(30);
    ASSERT_NE(input->getComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(input->getComponent<CanvasGroup>()->alpha(), 0) << "hidden until typing";
    open->getComponent<Button>()->press();
    // A single frame: the tap must take effect straight away and not wait for the periodic pass.
    frames(1);
    EXPECT_TRUE(hud->chatNgetik());
    EXPECT_FLOAT_EQ(input->getComponent<CanvasGroup>()->alpha(), 1);
    send->getComponent<Button>()->press();
    frames(1);
    // Sending ends typing, which hides the input line again through its alpha.
    EXPECT_FLOAT_EQ(input->getComponent<CanvasGroup>()->alpha(), 0);
    EXPECT_EQ(open->transform().find("HudRapi_Teks")->gameObject().getComponent<Text>()->text(), "CHAT");
}

}  // namespace zup::game::test
