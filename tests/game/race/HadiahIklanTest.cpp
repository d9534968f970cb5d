// The doubled prize through the rewarded advert: watched twice, paid once; not
// ready or skipped, nothing.
#include "game/economy/EkonomiInstall.h"
#include "game/economy/IklanFixture.h"
#include "game/race/RaceManager.h"

namespace zup::game::test {
namespace {

// Plays the doubled prize from a finished race to the wallet. The set-up gives 1,000 coins and
// lets the player finish first, so each test starts at 16,000 with a prize of 15,000 to double.
// The held advert player keeps the callback of each advert in ditonton, and a test ends the advert
// by calling it with true for watched or false for skipped.
class HadiahIklanTest : public IklanTest {
protected:
    void SetUp() override {
        IklanTest::SetUp();
        // The hooks are shared by all race managers, so they are cleared before the finish and
        // again in the tear-down.
        RaceManager::kait() = {};
        bangunDompet();
        rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
        ZupWallet::SetKoin(1000, true);
        pemain = GameObject::create("Motor");
        rm->OnRacerFinish(*pemain, true);  // first place: 15,000
    }
    void TearDown() override {
        RaceManager::kait() = {};
        IklanTest::TearDown();
    }
    RaceManager* rm = nullptr;
    GameObject* pemain = nullptr;
};

TEST_F(HadiahIklanTest, TheDoubledPrizeIsPaidOnceHoweverOftenTheAdvertIsWatched) {
    PemutarTahan& p = tahan();
    ASSERT_EQ(ZupWallet::GetKoin(), 16000);
    rm->Button_WatchAdDoubleReward();
    ASSERT_EQ(p.ditonton.size(), 1u);
    p.ditonton.back()(true);
    // 16,000 plus the 15,000 prize once more. The second advert does play, but its reward leaves
    // the balance as it is.
    EXPECT_EQ(ZupWallet::GetKoin(), 31000);
    lewat(200);
    rm->Button_WatchAdDoubleReward();
    ASSERT_EQ(p.ditonton.size(), 2u);
    p.ditonton.back()(true);
    EXPECT_EQ(ZupWallet::GetKoin(), 31000);
    EXPECT_EQ(tampil.front(), "Rewarded rw_double_reward");
}

TEST_F(HadiahIklanTest, ASkippedOrUnreadyAdvertPaysNothing) {
    PemutarTahan& p = tahan();
    p.siap = false;
    rm->Button_WatchAdDoubleReward();
    EXPECT_TRUE(p.ditonton.empty());
    p.siap = true;
    rm->Button_WatchAdDoubleReward();
    ASSERT_EQ(p.ditonton.size(), 1u);
    p.ditonton.back()(false);
    EXPECT_EQ(ZupWallet::GetKoin(), 16000);
    // The doubling stays open after a skipped advert, so the player can still earn it.
    EXPECT_FALSE(rm->hasDoubled);
}

}  // namespace
}  // namespace zup::game::test
