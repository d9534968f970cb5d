// The lobby's flip-card show: one play per pick, the burns' timing on real
// time, closing and reopening mid-play, the emphasis grow and the texts.
#include "GachaFixture.h"

#include <cmath>

#include "game/live/FlipCard.h"
#include "game/live/FlipCardShowUI.h"
#include "game/live/LobiGacha.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// The fixture steps the show by hand: the clock and the tweens move only when a test runs frames,
// so each moment can be checked exactly.
class FlipCardTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        FrameLoop::setRealClockFollowsFrames(true);
        // Tweens advance after each frame's updates and receive both the scaled and the unscaled
        // step, so one that follows game time stands still at time scale zero.
        tween = FrameLoop::addHook(FrameHook::AfterUpdate,
                                   [] { TweenEngine::shared().update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        show = BangunKartuHoki();
    }
    void TearDown() override {
        // One test stops game time, and a failed assertion could leave it stopped, so the scale is
        // restored here whatever happened. Tweens are killed before the base teardown so that none
        // is left running on this test's cards.
        Time::setTimeScale(1);
        TweenEngine::shared().killAll();
        FrameLoop::removeHook(tween);
        FrameLoop::setRealClockFollowsFrames(false);
        GachaTest::TearDown();
    }
    // Time is rounded to whole 0.02 s frames, with at least one run: 0.42 s becomes 21 frames.
    // Successive calls add up, which is how the tests reach a given moment.
    void jalan(float detik) {
        const int n = std::max(1, int(std::lround(detik / 0.02f)));
        for (int i = 0; i < n; ++i) FrameLoop::runFrames(1, 0.02f);
    }
    void buka() {
        show->tombolBuka->onClick().invoke();
        jalan(1.0f);
    }
    Gacha::FlipCard& kartu(int i) const { return *show->kartu[size_t(i)]; }
    void pilih(int i) { kartu(i).gameObject().getComponent<Button>()->onClick().invoke(); }
    // A card counts here once its object is switched off, the end of its burn. mulaiHangus()
    // counts from the start of the burn, so the difference between the two is the cards still
    // burning.
    int hangus() const {
        int n = 0;
        for (auto& k : show->kartu) n += !k->gameObject().activeSelf();
        return n;
    }
    int mulaiHangus() const {
        int n = 0;
        for (auto& k : show->kartu) n += k->SudahHangus();
        return n;
    }

    Gacha::FlipCardShowUI* show = nullptr;
    int tween = 0;
};

TEST_F(FlipCardTest, EightCardsBurnFromNineTenthsOfASecondAndAreGoneAtTwoPointThree) {
    buka();
    ASSERT_EQ(show->kartu.size(), 8u);
    EXPECT_TRUE(kartu(3).sisiDepan->activeSelf());
    pilih(2);
    jalan(0.42f);
    EXPECT_TRUE(kartu(2).TampilBelakang()) << "the pick has turned";
    EXPECT_FALSE(kartu(2).isiText->text().empty());
    jalan(0.44f);  // 0.86 s
    EXPECT_EQ(mulaiHangus(), 0);
    jalan(0.06f);  // 0.92 s
    EXPECT_EQ(mulaiHangus(), 1);
    EXPECT_TRUE(kartu(0).SudahHangus()) << "slot order, the pick skipped";
    // By 2.26 s all seven unpicked cards have started, but the last is still active, hence seven
    // started and six gone. Eighty milliseconds later it has gone too.
    jalan(1.34f);  // 2.26 s
    EXPECT_EQ(mulaiHangus(), 7);
    EXPECT_EQ(hangus(), 6);
    jalan(0.08f);  // 2.34 s
    EXPECT_EQ(hangus(), 7);
    EXPECT_TRUE(kartu(2).gameObject().activeSelf());
}

TEST_F(FlipCardTest, ASecondTapDuringAPlayDoesNothing) {
    buka();
    pilih(1);
    pilih(5);
    jalan(0.5f);
    EXPECT_TRUE(kartu(1).SudahTerbuka());
    EXPECT_FALSE(kartu(5).SudahTerbuka());
    for (auto& k : show->kartu) EXPECT_TRUE(k->Terkunci());
}

TEST_F(FlipCardTest, ClosingMidPlayDropsPendingBurnsAndReopeningDealsFresh) {
    buka();
    pilih(0);
    jalan(1.0f);
    // The count is taken before closing. The 2 s that follow would carry the play past 2.3 s, when
    // every burn would have finished, so an unchanged count shows that the pending ones were
    // dropped.
    const int mulai = mulaiHangus();
    ASSERT_GE(mulai, 1);
    show->tombolTutup->onClick().invoke();
    jalan(2.0f);
    EXPECT_FALSE(show->panel->activeSelf());
    EXPECT_EQ(mulaiHangus(), mulai) << "no burn started after closing";
    buka();
    EXPECT_EQ(mulaiHangus(), 0);
    EXPECT_EQ(hangus(), 0);
    EXPECT_FALSE(show->RondeJalan());
    for (auto& k : show->kartu) EXPECT_FALSE(k->TampilBelakang());
}

TEST_F(FlipCardTest, WithoutAutoResetTheCardsStayUntilTheResetButton) {
    show->resetOtomatisSaatBuka = false;
    buka();
    pilih(4);
    jalan(3.0f);
    show->tombolTutup->onClick().invoke();
    jalan(0.5f);
    buka();
    EXPECT_EQ(hangus(), 7);
    EXPECT_TRUE(kartu(4).SudahTerbuka());
    // The round is still running after the reopening, so this press must leave it as it is. Only
    // the reset button ends it and brings the seven cards back.
    pilih(4);
    EXPECT_TRUE(show->RondeJalan()) << "no new pick before the reset";
    show->tombolReset->onClick().invoke();
    jalan(1.0f);
    EXPECT_EQ(hangus(), 0);
    EXPECT_FALSE(show->RondeJalan());
    for (auto& k : show->kartu) EXPECT_FLOAT_EQ(k->transform().localScale().x, k->SkalaAwal().x);
}

TEST_F(FlipCardTest, OpeningWhileOpenRestartsTheDealIn) {
    buka();
    show->tombolBuka->onClick().invoke();
    // A single frame is enough to tell a restart from a show left open, whose card would be at
    // full scale and whose panel would be opaque.
    jalan(0.02f);
    EXPECT_LT(kartu(7).transform().localScale().x, 0.1f) << "dealt again from scale 0";
    EXPECT_LT(show->panelGroup->alpha(), 0.5f);
    jalan(1.0f);
    EXPECT_FLOAT_EQ(kartu(7).transform().localScale().x, kartu(7).SkalaAwal().x);
    EXPECT_FLOAT_EQ(show->panelGroup->alpha(), 1.0f);
}

TEST_F(FlipCardTest, EmphasisGrowsThePickFromHalfWayThroughItsFlip) {
    for (auto& k : show->kartu) k->skalaMenonjol = 1.2f;
    buka();
    pilih(3);
    // At 0.18 s the growth has not begun; 0.5 s later it is complete. The scale is compared with
    // the card's own SkalaAwal(), since that need not be 1.
    jalan(0.18f);
    EXPECT_FLOAT_EQ(kartu(3).transform().localScale().x, kartu(3).SkalaAwal().x);
    jalan(0.5f);
    EXPECT_NEAR(kartu(3).transform().localScale().x, 1.2f * kartu(3).SkalaAwal().x, 1e-3);
    for (auto& k : show->kartu) k->skalaMenonjol = 1;
    show->tombolReset->onClick().invoke();
    jalan(1.0f);
    pilih(3);
    jalan(0.8f);
    EXPECT_FLOAT_EQ(kartu(3).transform().localScale().x, kartu(3).SkalaAwal().x) << "the default does not grow";
}

TEST_F(FlipCardTest, TextsGoToTheCardsInOrderAndExtrasOnEitherSideAreLeft) {
    ASSERT_EQ(show->isiKartu.size(), 8u) << "the content file's eight texts";
    show->isiKartu = {"a", "b"};
    // This text is set first so that a list of two can be seen to leave card 5 alone. The list of
    // twelve then covers the opposite case, with four texts more than there are cards.
    kartu(5).SetIsi("lama");
    show->TerapkanIsi();
    EXPECT_EQ(kartu(0).isiText->text(), "a");
    EXPECT_EQ(kartu(1).isiText->text(), "b");
    EXPECT_EQ(kartu(5).isiText->text(), "lama");
    show->isiKartu = std::vector<std::string>(12, "x");
    show->TerapkanIsi();
    EXPECT_EQ(kartu(7).isiText->text(), "x");
    // A top-level array gives an empty list, and a number among the texts is skipped instead of
    // being turned into a string.
    EXPECT_TRUE(BacaKartuHoki("[1,2]").empty());
    EXPECT_EQ(BacaKartuHoki(R"({"kartu":["a",3,"b"]})"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FlipCardTest, AtTimeScaleZeroBurnsLockOnRealTimeButMoveOnGameTime) {
    buka();
    // Game time stops only after the cards are dealt. One second of real time then passes the 0.9
    // s mark, so card 0 is locked while its tween has not moved.
    Time::setTimeScale(0);
    pilih(6);
    jalan(1.0f);
    EXPECT_FLOAT_EQ(kartu(6).transform().localEulerAngles().y, 0.0f) << "the flip waits for game time";
    EXPECT_TRUE(kartu(0).SudahHangus()) << "the delayed call ran on real time";
    EXPECT_FALSE(kartu(0).gameObject().getComponent<CanvasGroup>()->blocksRaycasts()) << "a burning card takes no input";
    EXPECT_FLOAT_EQ(kartu(0).transform().localScale().x, kartu(0).SkalaAwal().x) << "its movement waits";
    Time::setTimeScale(1);
    jalan(2.0f);
    EXPECT_FALSE(kartu(0).gameObject().activeSelf());
}

}  // namespace
}  // namespace zup::game::test
