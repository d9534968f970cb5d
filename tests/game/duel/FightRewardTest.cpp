// What a knock-out pays and costs. The killer's side on two clients of one loopback room: the
// daily count under the rebase, none without it, the daily receive allowance, and no pay for a
// knock-out the client had no hand in. The victim's side and the newcomer shield on one client's
// fighters: the poor victim's toast and lobby, the KO panel's choice, a revive that ends the wait,
// and who counts as a newcomer for how long.
#include "PetarungUji.h"
#include "RuangKlien.h"

#include "game/duel/FightKOPanel.h"
#include "game/duel/FightReward.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/GiftManager.h"
#include "game/online/CreatorManager.h"
#include "game/online/PlayerCodeManager.h"
#include "game/economy/ZupKodeSamar.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"

namespace zup::game::test {
namespace {

// Setup registers the fighter under this key and each client spawns by it, so both must use the
// same string.
constexpr const char* kTemplat = "UjiPetarungHadiah";

// Two clients, A at index 0 and B at index 1, share one room and each spawns a fighter, so a
// fighter exists once per client. koOlehA lets A's own fighter punch A's copy of B until B's owner
// reports the knock-out, then measures the change in the one wallet. The tests differ only in what
// they set beforehand: the day, the stored count, the allowance or the creator code.
class HadiahKO : public RuangKlien {
protected:
    void SetUp() override {
        startGameTest("zup-hadiah-ko");
        PreferenceStore::shared().deleteAll();
        // These are static and outlive a test; hits or fighters left from an earlier one would
        // change who counts as the killer.
        PenjagaRPC::reset();
        FightHealth::ResetShared();
        FightController::ResetShared();
        EkonomiRebase::FITUR_AKTIF = true;
        hari_ = "2027-01-01";
        // The day is read through the hook at each call, so a test turns the date by assigning
        // hari_.
        FightReward::kait().hariIni = [this] { return hari_; };
        siapkanRuang();
        Resources::registerTemplate(kTemplat, [](GameObject& root) {
            root.addComponent<FightHealth>();
            root.addComponent<FightReward>()->enableNewbieShield = false;
            root.addComponent<FightController>();
        });
        FightController::RoomSaatIni = [this]() -> const NetRoom* { return pemain_.empty() ? nullptr : pemain_[0].klien->room(); };
        playEmptyScene("UjiHadiahKO");
        GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        gift_ = GameObject::create("Gift")->addComponent<GiftManager>();
        RoomOptions o;
        o.customProperties = {{"Rusuh", NetValue(true)}};
        for (const char* u : {"a", "b"}) masuk(u, "rusuh", o);
        for (size_t i = 0; i < 2; ++i) {
            pemain_[i].klien->instantiate(kTemplat, Vector3(float(i) * 1.0f, 0, 0), Quaternion::identity());
            // The step lets the spawn reach the other client before the next one follows.
            langkah(0.1f);
        }
        langkah(0.2f);
        // These are the copies the tests work with: A's own fighter, B as A sees him, and B on his
        // own client.
        ASSERT_TRUE(salinan(0, 0) && salinan(0, 1) && salinan(1, 1));
        // The victim's client gets up at once, so that nobody leaves for the lobby.
        salinan(1, 1)->getComponent<FightReward>()->useBuiltInPrompt = false;
    }
    void TearDown() override {
        // The hooks hold this fixture, and this one also reads pemain_, so they go before the room
        // is closed.
        FightController::RoomSaatIni = nullptr;
        FightReward::kait() = {};
        EkonomiRebase::FITUR_AKTIF = true;
        tutupRuang();
        PreferenceStore::shared().deleteAll();
    }
    // The copy of player j's fighter that lives on client i, or null if there is none. salinan(0,
    // 1) is B as A sees him, salinan(1, 1) is B on his own client, and only the latter decides B's
    // health.
    FightHealth* salinan(size_t i, size_t j) {
        for (FightHealth* f : FightHealth::Semua()) {
            const BikeNetView* v = BikeNetView::of(f->gameObject());
            if (v && v->netClient() == pemain_[i].klien.get() && v->ownerActor() == aktor(j)) return f;
        }
        return nullptr;
    }
    /// A knocks B out with punches and B gets up again; what A's wallet gained.
    int64_t koOlehA() {
        const int64_t awal = EconomyManager::Instance->GetMoney();
        // At 9 a hit, eleven hits take 99 of 100 HP and the twelfth knocks him out, so twelve
        // rounds are enough. The loop watches the owner's copy and gives each hit 0.2 s to travel.
        for (int i = 0; i < 12 && !salinan(1, 1)->IsKO; ++i) {
            salinan(0, 0)->DealHitTo(salinan(0, 1), 0, 9);
            langkah(0.2f);
        }
        EXPECT_TRUE(salinan(0, 1)->IsKO);
        // The gain is taken before the revive, so only the knock-out itself can have moved the
        // wallet.
        const int64_t dapat = EconomyManager::Instance->GetMoney() - awal;
        salinan(1, 1)->Revive(Vector3{1, 0, 0});
        langkah(2.3f);  // past the owner's invulnerability after the revive
        return dapat;
    }
    // The claim is stored as the day and the count with a bar between them, or empty before the
    // first reward.
    static std::string klaim() { return PreferenceStore::shared().getString(FightReward::KEY_KO_CLAIM, ""); }

    std::string hari_;
    GiftManager* gift_ = nullptr;
};

TEST_F(HadiahKO, UnderTheRebaseTheTwentyFirstRewardOfADayPaysNothingAndTheNextDayCountsAgain) {
    // The amount stands on the victim's component as the killer's client sees him, so this is the
    // copy to read or change.
    const int64_t hadiah = salinan(0, 1)->getComponent<FightReward>()->rewardPerKO;
    EXPECT_EQ(hadiah, 500'000);
    // Starting at 19 makes the next reward the twentieth, the last that pays. The one after it
    // pays 0 and leaves the count at 20, not 21.
    PreferenceStore::shared().setString(FightReward::KEY_KO_CLAIM, "2027-01-01|19");
    EXPECT_EQ(koOlehA(), hadiah);
    EXPECT_EQ(klaim(), "2027-01-01|20");
    LogCapture log;
    EXPECT_EQ(koOlehA(), 0);
    EXPECT_EQ(klaim(), "2027-01-01|20");
    EXPECT_TRUE(log.contains("🥊 KO menang! Hadiah KO hari ini sudah habis (20x). Besok lagi ya."));
    hari_ = "2027-01-02";
    // The store still holds the old day with 20, but a claim from another day counts as 0. The
    // next paid knock-out then writes the new day with 1.
    EXPECT_EQ(FightReward::KoHariIni(), 0);
    EXPECT_EQ(koOlehA(), hadiah);
    EXPECT_EQ(klaim(), "2027-01-02|1");

    // Without the rebase only the receive limit counts: no daily count at all.
    EkonomiRebase::FITUR_AKTIF = false;
    // The count is set to its limit on purpose: if it still applied, this knock-out would pay
    // nothing.
    PreferenceStore::shared().setString(FightReward::KEY_KO_CLAIM, "2027-01-02|20");
    EXPECT_EQ(koOlehA(), hadiah);
    EXPECT_EQ(klaim(), "2027-01-02|20");
}

TEST_F(HadiahKO, TheDailyReceiveAllowanceCutsTheRewardAndTheRestIsLost) {
    // With the rebase off the daily count stays out of the way and only the allowance can cut the
    // reward.
    EkonomiRebase::FITUR_AKTIF = false;
    salinan(0, 1)->getComponent<FightReward>()->rewardPerKO = 10'000'000;
    // The limit is set 3,000,000 above what was already received today. Of a reward of 10,000,000
    // the killer gets 3,000,000, and 7,000,000 are lost.
    gift_->dailyCoinLimit = GiftManager::GetDailyCoin() + 3'000'000;
    LogCapture log;
    EXPECT_EQ(koOlehA(), 3'000'000);
    EXPECT_TRUE(log.contains(TextFormat::format("🥊 KO menang! Limit terima coin harian tercapai — Rp {0:N0} HANGUS (anti-farm).",
                                                int64_t(7'000'000))));
    EXPECT_TRUE(log.contains(TextFormat::format("🥊 KO menang! +Rp {0:N0}", int64_t(3'000'000))));
    EXPECT_EQ(gift_->RemainingDailyReceive(), 0);
    EXPECT_EQ(koOlehA(), 0) << "nothing left today";
}

TEST_F(HadiahKO, ACreatorKillerGetsTheWholeRewardAndNeitherTheCountNorTheReceiveRecordMoves) {
    PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "ZUPKREATOR1");
    // A creator is recognised by the stored code matching a stored fingerprint of it, so both are
    // written before the manager exists.
    PreferenceStore::shared().setString(CreatorManager::CACHE_KEY, ZupKodeSamar::SidikCreator("ZUPKREATOR1"));
    GameObject::create("CreatorManager")->addComponent<CreatorManager>()->unduhOtomatis = false;
    ASSERT_TRUE(CreatorManager::IsLocalCreatorStatic());
    // Both limits are used up beforehand, the count at 20 and the allowance at 0, so any other
    // killer would get nothing here.
    PreferenceStore::shared().setString(FightReward::KEY_KO_CLAIM, "2027-01-01|20");
    gift_->dailyCoinLimit = GiftManager::GetDailyCoin();
    const int64_t diterima = GiftManager::GetDailyCoin();
    EXPECT_EQ(koOlehA(), salinan(0, 1)->getComponent<FightReward>()->rewardPerKO);
    EXPECT_EQ(klaim(), "2027-01-01|20");
    EXPECT_EQ(GiftManager::GetDailyCoin(), diterima);
}

TEST_F(HadiahKO, AKnockOutNamingThisClientWithoutItsOwnRecentHitPaysNothing) {
    // A hit long ago, then B's owner announces a knock-out by A.
    salinan(0, 0)->DealHitTo(salinan(0, 1), 0, 9);
    // Sixteen seconds make A's only hit too old to count as recent.
    langkah(16);
    LogCapture log;
    const int64_t awal = EconomyManager::Instance->GetMoney();
    // B's client owns the victim and names A as the killer. A's side accepts the knock-out, as
    // IsKO shows, but pays only by its own memory of having hit him.
    pemain_[1].klien->rpc(salinan(1, 1)->ViewId(), "RPC_KO", RpcTarget::All, {NetValue(int32_t(aktor(0)))});
    langkah(0.2f);
    EXPECT_TRUE(salinan(0, 1)->IsKO);
    EXPECT_EQ(EconomyManager::Instance->GetMoney(), awal);
    EXPECT_TRUE(log.contains("[FightReward] 🛡️ KO atas nama gw tapi gw ga mukul korban barusan — reward TIDAK dikasih."));
}

/// The victim's own client, and the newcomer's.
class Korban : public PetarungUji {
protected:
    void SetUp() override {
        siapkan("zup-korban");
        // The hooks only record: scene loads go into a list and room exits into a counter, so the
        // test can see the way to the lobby without leaving the scene.
        FightReward::kait().muatScene = [this](const std::string& s) { lobby_.push_back(s); };
        FightReward::kait().keluarRoom = [this] { ++keluar_; };
        // This clock stands still while jalan moves frame time. It decides who is a newcomer; the
        // minute of protection runs on frame time.
        FightReward::kait().sekarangUnix = [this] { return sekarang_; };
        eco_ = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
    }
    void TearDown() override {
        FightReward::kait() = {};
        PetarungUji::TearDown();
    }
    FightHealth& petarung(int pemilik, bool tameng = false) {
        GameObject& go = badan(1000 + int(views_.size()), pemilik, {0, 0, 0}, 0);
        auto* h = go.addComponent<FightHealth>();
        go.addComponent<FightReward>()->enableNewbieShield = tameng;
        go.addComponent<FightController>();
        jalan(kDt);
        return *h;
    }
    // Delivers the knock-out as the owner's own message with kLawan as killer, so it fits only
    // fighters that belong to kSaya.
    void ko(FightHealth& h) { h.RPC_KO({NetValue(int32_t(kLawan))}, NetMessageInfo{kSaya, 0, h.ViewId()}); }
    /// The owner's revive comes back to its own copy, as the room sends it to everyone.
    void kembalikan(FightHealth& h) {
        std::vector<PetarungView::Kirim> kirim;
        // The outbox is emptied before anything is handled, so a message sent in reply cannot
        // disturb the loop and none is delivered twice. Messages other than the revive are
        // dropped.
        std::swap(kirim, view(h).terkirim);
        for (const auto& k : kirim)
            if (k.method == "RPC_Revive") h.Terima(k.method, k.args, NetMessageInfo{kSaya, 0, h.ViewId()});
    }
    FightKOPanel& panel() {
        GameObject* go = GameObject::create("FightKOPanel");
        // The visible part is a child, so hiding it leaves the object with the component active.
        GameObject* isi = GameObject::create("Panel", &go->transform());
        auto* p = go->addComponent<FightKOPanel>();
        p->panel = isi;
        p->btnRespawn = GameObject::create("BtnRespawn", &isi->transform())->addComponent<Button>();
        p->awake();
        return *p;
    }

    EconomyManager* eco_ = nullptr;
    std::vector<std::string> lobby_;
    int keluar_ = 0;
    int64_t sekarang_ = 1'800'000'000;
};

TEST_F(Korban, TooPoorToGetUpTheLobbyToastComesAfterTenSecondsAndTheLobbyFiveLater) {
    FightHealth& h = petarung(kSaya);
    const int64_t biaya = h.getComponent<FightReward>()->reviveCost;
    // One short of the price, the closest case that must still be refused.
    eco_->SetMoney(biaya - 1);
    LogCapture log;
    ko(h);
    EXPECT_TRUE(log.contains("[FightReward] 💀 KO oleh aktor 2, uang kurang"));
    // Time since the knock-out: nothing at 9.9 s, the toast by 10.1 s, still no lobby at 14.9 s,
    // and the lobby by 15.2 s.
    jalan(9.9f);
    EXPECT_FALSE(log.contains("❌ Uang ga cukup — lobby dalam 5 detik..."));
    jalan(0.2f);
    EXPECT_TRUE(log.contains("❌ Uang ga cukup — lobby dalam 5 detik..."));
    jalan(4.8f);
    EXPECT_TRUE(lobby_.empty());
    jalan(0.3f);
    EXPECT_EQ(lobby_, std::vector<std::string>{"SCENEBARU"});
    EXPECT_EQ(keluar_, 1);
    EXPECT_EQ(eco_->GetMoney(), biaya - 1);
}

TEST_F(Korban, WithAPanelTheVictimChoosesAndTheRespawnButtonWorksOnlyWhenHeCanPay) {
    FightKOPanel& p = panel();
    struct Kasus {
        const char* nama;
        int64_t lebih;  ///< money beyond the revive cost
        bool bisa;
    } kasus[] = {{"can pay", 0, true}, {"one short", -1, false}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        FightHealth& h = petarung(kSaya);
        const int64_t biaya = h.getComponent<FightReward>()->reviveCost;
        eco_->SetMoney(biaya + k.lebih);
        ko(h);
        jalan(10.1f);
        ASSERT_TRUE(p.tampil());
        EXPECT_EQ(p.btnRespawn->interactable(), k.bisa);
        // This reaches 20 s, well past the 15 s at which the lobby comes when there is no panel.
        jalan(10);
        EXPECT_TRUE(h.IsKO) << "no automatic revive";
        EXPECT_TRUE(lobby_.empty()) << "no automatic lobby";
        if (k.bisa) {
            p.OnRespawnClicked();
            // The button only sends the revive; the fighter gets up when the message comes back to
            // him.
            kembalikan(h);
            jalan(0.1f);
            EXPECT_FALSE(h.IsKO);
            EXPECT_EQ(h.currentHP, 100);
            EXPECT_EQ(eco_->GetMoney(), 0);
        } else {
            p.OnLobbyClicked();
            // The list is not cleared between cases, so the case that ends in the lobby has to
            // come last.
            EXPECT_EQ(lobby_, std::vector<std::string>{"SCENEBARU"});
        }
        // The next case needs its own local fighter, so this one goes and a frame passes before it
        // is made.
        destroy(&h.gameObject());
        jalan(kDt);
    }
}

TEST_F(Korban, AReviveDuringTheTenSecondsEndsTheWaitWithoutAChoice) {
    FightKOPanel& p = panel();
    FightHealth& h = petarung(kSaya);
    // An empty purse means the panel would be the outcome if the wait ran on.
    eco_->SetMoney(0);
    ko(h);
    jalan(5);
    h.Revive(Vector3{2, 0, 2});
    kembalikan(h);
    jalan(0.1f);
    EXPECT_FALSE(h.getComponent<FightReward>()->knockdownJalan());
    // Seventeen seconds after the knock-out both the choice at 10 s and the lobby at 15 s would
    // have come.
    jalan(12);
    EXPECT_FALSE(p.tampil());
    EXPECT_TRUE(lobby_.empty());
}

TEST_F(Korban, ANewcomerIsUntouchableForAMinuteOrUntilHeAttacks) {
    struct Kasus {
        const char* nama;
        std::optional<std::string> pertama;  ///< the stored first-seen time
        // The border lies between two and four days. A stored value that cannot be read as a
        // number counts as known already, so it gives no shield.
        bool baru;
    } kasus[] = {
        {"never seen", std::nullopt, true},
        {"two days ago", std::to_string(sekarang_ - 2 * 86400), true},
        {"four days ago", std::to_string(sekarang_ - 4 * 86400), false},
        {"not a number", std::string("kemarin"), false},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        // Each case starts without the key, since the first one makes the fighter write it. It
        // must be in place before the fighter is made, because the shield is decided then.
        PreferenceStore::shared().deleteKey(FightReward::KEY_FIRST_SEEN);
        if (k.pertama) PreferenceStore::shared().setString(FightReward::KEY_FIRST_SEEN, *k.pertama);
        FightHealth& h = petarung(kSaya, true);
        EXPECT_EQ(h.IsInvincible, k.baru);
        if (!k.pertama) EXPECT_EQ(PreferenceStore::shared().getString(FightReward::KEY_FIRST_SEEN, ""), std::to_string(sekarang_));
        destroy(&h.gameObject());
        jalan(kDt);
    }

    // Walking keeps the shield 60 s; the first punch ends it at once.
    PreferenceStore::shared().deleteKey(FightReward::KEY_FIRST_SEEN);
    FightHealth& jalanSaja = petarung(kSaya, true);
    jalan(59);
    EXPECT_TRUE(jalanSaja.IsInvincible);
    // Together 60.2 s, just past the minute.
    jalan(1.2f);
    EXPECT_FALSE(jalanSaja.IsInvincible);
    destroy(&jalanSaja.gameObject());
    jalan(kDt);
    // The previous fighter stored the first-seen time and the clock has not moved, so this one is
    // still a newcomer and gets a fresh shield.
    FightHealth& penyerang = petarung(kSaya, true);
    ASSERT_TRUE(penyerang.IsInvincible);
    penyerang.getComponent<FightController>()->InputPunch();
    // No frame runs after the punch, so the shield has to fall within the input call itself.
    EXPECT_FALSE(penyerang.IsInvincible);
}

}  // namespace
}  // namespace zup::game::test
