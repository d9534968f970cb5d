// The repeat button: one fire on the press, then repeats on game time.
#include "HudFixture.h"

#include "game/hud/widgets/RepeatButton.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game::test {

class RepeatButtonTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Time::setTimeScale(1);
        b = GameObject::create("Ulang")->addComponent<RepeatButton>();
        b->onPressed.addListener([this] { kali.push_back(Time::time()); });
        frames(1);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        HudTest::TearDown();
    }
    void tekan() {
        PointerEventData e;
        b->onPointerDown(e);
    }
    void lepas() {
        PointerEventData e;
        b->onPointerUp(e);
    }
    RepeatButton* b = nullptr;
    std::vector<float> kali;
};

TEST_F(RepeatButtonTest, AShortTapFiresOnce) {
    tekan();
    frames(20);  // 0.4 s
    lepas();
    frames(50);
    EXPECT_EQ(kali.size(), 1u);
}

TEST_F(RepeatButtonTest, HeldItRepeatsFromTheDelayAtTheIntervalWithoutCatchingUp) {
    const float awal = Time::time();
    tekan();
    frames(50);  // 1 s at 0.02 s a frame
    lepas();
    frames(10);
    ASSERT_GE(kali.size(), 3u);
    EXPECT_NEAR(kali[1] - awal, 0.5f, 0.021f) << "the first repeat comes after the delay";
    for (size_t i = 2; i < kali.size(); ++i) EXPECT_GE(kali[i] - kali[i - 1], 0.05f - 1e-4f);
    EXPECT_LE(kali.size(), 1u + 9u);

    // A slow frame gives one repeat, not the ones it skipped.
    kali.clear();
    tekan();
    FrameLoop::runFrames(3, 0.3f);  // due at 0.5 s, then six intervals pass in the last frame
    lepas();
    EXPECT_EQ(kali.size(), 3u) << "press, then one repeat a frame";
}

TEST_F(RepeatButtonTest, WhileThePauseHoldsOnlyThePressFires) {
    Time::setTimeScale(0);
    tekan();
    frames(100);
    lepas();
    EXPECT_EQ(kali.size(), 1u);
}

}  // namespace zup::game::test
