/*
 * Drives a TokenManager through additions, spends, a failing cloud sync and a second instance,
 * then checks the label that follows its balance. Balances are set through ZupWallet and read back
 * through the manager, while events, syncs and log lines are gathered by hooks that the fixture
 * installs. The manager, its event and its Instance are shared static state, so setup and teardown
 * clear them around each test.
 */
#include "EconomyFixture.h"
#include "game/economy/TokenDisplay.h"
#include "game/economy/TokenGiftManager.h"
#include "game/economy/TokenManager.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace zup::game::test {
namespace {

class TokenTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The sink goes in before the manager is created, because one test looks for the line
        // logged at its initialization.
        sink = Log::addSink([this](const LogLine& l) { log.push_back(l.text); });
        // The event is static, so handlers from an earlier test would otherwise still be called
        // here.
        TokenManager::OnTokenChanged.clear();
        EkonomiKait::kait().cloudAda = [] { return true; };
        EkonomiKait::kait().cloudSimpanSekarang = [this] { ++syncs; };
        EkonomiKait::OnTokenChanged.add([this] { ++economyEvents; });
        TokenManager::OnTokenChanged.add([this] { ++events; });
        manager = GameObject::create("TokenManager")->addComponent<TokenManager>();
    }
    void TearDown() override {
        // The sink and the event handlers capture this fixture, so they have to go before it is
        // destroyed.
        Log::removeSink(sink);
        TokenManager::OnTokenChanged.clear();
        TokenManager::Instance = nullptr;
        EconomyTest::TearDown();
    }
    // Searches for a substring in everything logged since SetUp, so a match shows that the line
    // appeared at some point, not that it came last.
    bool logged(const std::string& text) const {
        for (const std::string& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    TokenManager* manager = nullptr;
    std::vector<std::string> log;
    int sink = -1, syncs = 0, events = 0, economyEvents = 0;
};

TEST_F(TokenTest, AdditionsSaturateAndOnlyRealOnesRaiseTheEvent) {
    struct Case {
        int32_t saldo, amount, after;
        bool sync, changed;
    };
    // Zero and negative amounts leave 10 as it was, even with sync requested. In the last case
    // 2,147,483,600 + 100 would pass the int32 limit by 53, so the balance stops at 2,147,483,647.
    for (const Case c : {Case{10, 0, 10, true, false}, Case{10, -5, 10, true, false}, Case{10, 5, 15, false, true},
                         Case{2'147'483'600, 100, 2'147'483'647, true, true}}) {
        ZupWallet::SetDiamond(c.saldo);
        // Counters are zeroed after the balance is set, so only the effects of AddTokens are
        // counted.
        events = economyEvents = syncs = 0;
        manager->AddTokens(c.amount, c.sync);
        EXPECT_EQ(manager->GetTokens(), c.after) << c.amount;
        EXPECT_EQ(events, c.changed ? 1 : 0) << c.amount;
        EXPECT_EQ(economyEvents, events) << c.amount;
        EXPECT_EQ(syncs, c.changed && c.sync ? 1 : 0) << c.amount;
    }
    // The log names the requested 100, although only 47 fitted below the limit.
    EXPECT_TRUE(logged("[TOKEN] +100 → total 2,147,483,647"));
    // The balance went to the wallet's diamond key.
    EXPECT_EQ(prefs().getInt(TokenManager::TOKEN_KEY, 0), 2'147'483'647);
}

TEST_F(TokenTest, SpendingTheWholeBalanceWorksAndOneMoreChangesNothing) {
    ZupWallet::SetDiamond(120);
    // Spending 0 succeeds but raises no event and asks for no sync.
    EXPECT_TRUE(manager->TrySpendTokens(0));
    EXPECT_EQ(events + syncs, 0);
    EXPECT_TRUE(manager->TrySpendTokens(120));
    EXPECT_EQ(manager->GetTokens(), 0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(syncs, 1);  // a spend always syncs
    EXPECT_TRUE(logged("[TOKEN] -120 → total 0"));
    ZupWallet::SetDiamond(7);
    // A refused spend leaves both counters at 1, the value from the successful spend of 120.
    EXPECT_FALSE(manager->TrySpendTokens(8));
    EXPECT_EQ(manager->GetTokens(), 7);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(logged("[TOKEN] Saldo kurang! Punya 7, butuh 8"));
}

TEST_F(TokenTest, AFailingCloudSyncNeverReachesTheCaller) {
    // Both calls below ask for a sync and meet this exception, yet the balance still goes 5 - 5 +
    // 3 = 3.
    EkonomiKait::kait().cloudSimpanSekarang = [] { throw std::runtime_error("offline"); };
    ZupWallet::SetDiamond(5);
    EXPECT_TRUE(manager->TrySpendTokens(5));
    EXPECT_NO_THROW(manager->AddTokens(3, true));
    EXPECT_EQ(manager->GetTokens(), 3);
}

TEST_F(TokenTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    EXPECT_TRUE(logged("[TOKEN] Initialized — Saldo: 0 token"));
    GameObject* kedua = GameObject::create("TokenManager");
    kedua->addComponent<TokenManager>();
    // The duplicate is counted only after a frame, which gives its destruction time to take
    // effect.
    frames(1);
    EXPECT_EQ(TokenManager::Instance.get(), manager);
    EXPECT_EQ(findObjectsOfType<TokenManager>(true).size(), 1u);
    destroy(&manager->gameObject());
    frames(1);
    EXPECT_EQ(TokenManager::Instance.get(), nullptr);
}

TEST_F(TokenTest, TheLabelFlashesUpAndDownButNotOnAnUnchangedBalance) {
    ZupWallet::SetDiamond(120);
    GameObject* go = GameObject::create("Saldo");
    Text* teks = go->addComponent<Text>();
    // A colour picked by the test shows that the flash returns to the text's own colour and not to
    // a fixed default.
    const Color asli{0.2f, 0.3f, 0.9f, 1};
    teks->setColor(asli);
    auto* label = go->addComponent<TokenDisplay>();
    frames(1);
    EXPECT_EQ(teks->text(), "🎫 120");
    EXPECT_EQ(teks->color(), asli);  // the first refreshes never flash

    struct Case {
        int32_t saldo;
        Color flash;
    };
    // Starting from 120, the steps add 30, spend 60, and finally raise the event by hand with the
    // balance still at 90, which must not flash.
    for (const Case c : {Case{150, label->flashAddColor}, Case{90, label->flashSpendColor}, Case{90, asli}}) {
        if (c.saldo > manager->GetTokens()) manager->AddTokens(c.saldo - manager->GetTokens(), false);
        else if (c.saldo < manager->GetTokens()) manager->TrySpendTokens(manager->GetTokens() - c.saldo);
        else TokenManager::OnTokenChanged.raise();
        // The text is already new when the event returns; the colour is checked one frame later.
        EXPECT_EQ(teks->text(), "🎫 " + std::to_string(c.saldo));
        frames(1);
        EXPECT_EQ(teks->color(), c.flash) << c.saldo;
        frames(25);  // 0.5 s of game time: past the flash
        EXPECT_EQ(teks->color(), asli) << c.saldo;
    }
    // Disabled, it no longer follows the balance.
    label->setEnabled(false);
    // The balance becomes 91 while the label keeps 90.
    manager->AddTokens(1, false);
    EXPECT_EQ(teks->text(), "🎫 90");
}

TEST_F(TokenTest, WithoutAManagerTheLabelReadsTheWalletAndTheGiftManagerSwitchesOff) {
    destroy(&manager->gameObject());
    frames(1);
    ZupWallet::SetDiamond(1234);
    GameObject* go = GameObject::create("Saldo");
    go->addComponent<Text>();
    auto* label = go->addComponent<TokenDisplay>();
    label->format = "{0:N0}";
    // Refresh is called directly, so the text is checked without running a frame.
    label->Refresh(true);
    EXPECT_EQ(go->getComponent<Text>()->text(), "1,234");
    auto* hadiah = GameObject::create("TokenGift")->addComponent<TokenGiftManager>();
    EXPECT_FALSE(hadiah->enabled());
}

}  // namespace
}  // namespace zup::game::test
