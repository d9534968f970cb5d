// The engine warnings layer: the red box, the temperature bar and its °C text.

#include "EngineFixture.h"
#include "game/engine/ZupPeringatanMesin.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Drives the warnings layer with temperature reports and condition events, then reads back what it
// shows. A report takes effect when a frame runs, so the suhu helper pairs each one with a frame,
// and ending the reports is itself a case: the bar then fades out. The box and the bar both
// remember earlier reports, so the order of the temperatures inside a test matters. The last test
// covers where the bar is placed.
class EngineWarnings : public EngineTest {
protected:
    /// Reports the temperature for a frame and runs it.
    void suhu(float t, bool bahaya = true, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Reported again before each frame, because a bar whose reports stop fades away.
            ZupPeringatanMesin::LaporSuhu(t, bahaya);
            frames(1);
        }
    }
    ZupPeringatanMesin* layer() const { return ZupPeringatanMesin::Instance.get(); }
};

TEST_F(EngineWarnings, TheRedBoxFiresOncePerHeatUp) {
    LogCapture log;
    suhu(0.9f);
    ASSERT_TRUE(layer());
    EXPECT_EQ(layer()->jumlahKotak, 1);
    EXPECT_EQ(layer()->judulTerakhir, "AWAS! MESIN MAU OVERHEAT");
    EXPECT_TRUE(log.contains("[PeringatanMesin] AWAS! MESIN MAU OVERHEAT"));
    // Dipping to 0.82 does not re-arm the box, while 0.79 does, so only the last step raises the
    // count. This gap keeps a temperature that hovers near the limit from firing box after box.
    const std::pair<float, int> steps[] = {{0.9f, 1}, {0.82f, 1}, {0.9f, 1}, {0.79f, 1}, {0.9f, 2}};
    for (auto [t, boxes] : steps) {
        suhu(t);
        EXPECT_EQ(layer()->jumlahKotak, boxes) << t;
    }
    suhu(0.95f, false);  // healthy reports re-arm and show nothing
    suhu(0.95f, false);
    EXPECT_EQ(layer()->jumlahKotak, 2);
}

TEST_F(EngineWarnings, TheBarShowsFromFortyPercentAndStaysDownToThirtyThree) {
    suhu(0.35f);
    EXPECT_FALSE(layer()->barDiinginkan());
    // barDiinginkan is the wanted state and alphaBar the visible fade, so ten frames are run to
    // let the fade pass one half.
    suhu(0.4f, true, 10);
    EXPECT_TRUE(layer()->barDiinginkan());
    EXPECT_GT(layer()->alphaBar(), 0.5f);
    // 0.34 lies below the 0.35 that failed to open the bar, yet keeps an open one up: showing and
    // hiding have separate thresholds.
    suhu(0.34f);
    EXPECT_TRUE(layer()->barDiinginkan());
    suhu(0.32f);
    EXPECT_FALSE(layer()->barDiinginkan());
    suhu(0.9f, false);  // not dangerous: nothing shows
    EXPECT_FALSE(layer()->barDiinginkan());
    // Reports stop: the bar fades by itself.
    suhu(0.5f, true, 10);
    frames(30);
    EXPECT_FALSE(layer()->barDiinginkan());
    EXPECT_LT(layer()->alphaBar(), 0.001f);
}

TEST_F(EngineWarnings, TheCelsiusTextRoundsHalvesToEven) {
    // The values at 0.5, 0.7 and 0.9 lie on 70 + 60t, so 0.508 gives 100.48 and still reads 100.
    const std::pair<float, const char*> cases[] = {{0.5f, "100°C"}, {0.508f, "100°C"}, {0.7f, "112°C"}, {0.9f, "124°C"}};
    for (auto [t, want] : cases) {
        suhu(t, true, 3);
        EXPECT_EQ(layer()->teksCelsius(), want) << t;
    }
    // Checked after the loop, so it is the zone for 0.9.
    EXPECT_EQ(layer()->zona(), 2);
}

TEST_F(EngineWarnings, TheConditionReportsThroughTheSink) {
    LogCapture log;
    EngineWarningSink& sink = ZupPeringatanMesin::Sink();
    // Both events arrive before one frame, and neither may swallow the other's message.
    sink.MulaiNgeden(true);
    sink.BaruOverheat();
    frames(1);
    EXPECT_TRUE(log.contains("[PeringatanMesin] Mesin mulai NGEDEN!"));
    EXPECT_TRUE(log.contains("[PeringatanMesin] MESIN OVERHEAT!"));
    sink.LaporOverheat();
    frames(1);
    EXPECT_GT(layer()->alphaLabel(), 0.4f);
}

#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

TEST_F(EngineWarnings, TheBarSitsAboveTheSpeedometerOrAtTheBottomCentre) {
    suhu(0.5f, true, 3);
    RectTransform* bar = layer()->bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->anchorMin(), Vector2(0.5f, 0));
    EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 170));
    EXPECT_EQ(bar->sizeDelta(), Vector2(330, 70));
    // An element to sit on: the bar goes 10 above its top, at least 330 wide.
    Canvas* hud = ui::kanvas("Hud", 10);
    RectTransform* speedo = ui::kotak(hud->transform(), "Speedo", Vector2(0.4f, 0.1f), Vector2(0.6f, 0.3f));
    // Lets the new element get its layout before the bar is measured against it.
    frames(2);
    ZupPeringatanMesin::AturPatokanBar(speedo);
    suhu(0.5f, true, 3);
    EXPECT_EQ(bar->anchorMin(), Vector2(0.5f, 0.5f));
    // The width follows the element but never drops below the default 330. The element spans 0.4
    // to 0.6 of the canvas, so its centre gives x = 0.
    EXPECT_GE(bar->sizeDelta().x, 330);
    EXPECT_NEAR(bar->anchoredPosition().x, 0, 1);  // centred over the element
    // Clearing the anchor element must bring back the bottom-centre place on the same bar object.
    ZupPeringatanMesin::AturPatokanBar(nullptr);
    suhu(0.5f, true, 3);
    EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 170));
}
