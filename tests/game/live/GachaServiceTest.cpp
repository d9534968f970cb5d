// Pulls: the price, the pity counter, luck tokens, duplicates, the fallback
// reward, the free pull and its cool-down, rentals; the banner and schedule data.
#include "GachaFixture.h"

#include <set>

#include "game/catalogue/GameDatabaseManager.h"

#include "game/economy/ZupPremiumSewa.h"
#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaScheduleManager.h"
#include "platform/text/TextFormat.h"

namespace zup::game::test {
namespace {

// Runs pulls against the real service and checks the result, the wallet, the saved keys and the
// log. A pull tests its input and the balance, charges, draws from the pool with the pity counter,
// and hands the reward to the applier, which writes ownership keys or pays coins. Counters, claim
// times and ownership live in the prefs, so a test sets up a situation by writing a key before it
// pulls. Later tests call the applier, the banner data and the schedule directly.
TEST_F(GachaTest, PullsChargeTheRebasedPriceAndAShortBalanceIsRefused) {
    banner->rewardPool = {koin("k", GachaRarity::Common, 1, 50)};  // pays 1 coin (the rebase's least)
    struct Kasus {
        int32_t jumlah;
        int64_t biaya;
    };
    // Ten pulls have their own price, 9,000 instead of 10,000, while five cost five singles. The
    // balance starts at exactly the price, so what remains is the prizes alone.
    for (auto [jumlah, biaya] : {Kasus{1, 1'000}, Kasus{10, 9'000}, Kasus{5, 5'000}}) {
        SCOPED_TRACE(jumlah);
        saldo(biaya);
        const auto hasil = jumlah == 1 ? std::vector<GachaPullResult>{layanan().TryPullSingle(banner.get())}
                                       : layanan().TryPullMulti(banner.get(), jumlah);
        ASSERT_EQ(hasil.size(), size_t(jumlah));
        for (const auto& h : hasil) EXPECT_TRUE(h.success) << h.errorMessage;
        EXPECT_EQ(ZupWallet::GetKoin(), jumlah) << "an equal balance is enough; each pull paid 1";
        saldo(biaya - 1);
        const auto gagal = jumlah == 1 ? std::vector<GachaPullResult>{layanan().TryPullSingle(banner.get())}
                                       : layanan().TryPullMulti(banner.get(), jumlah);
        // A refused multi-pull returns one failed result that carries the message, not one for
        // each requested pull.
        ASSERT_EQ(gagal.size(), 1u);
        EXPECT_FALSE(gagal[0].success);
        EXPECT_EQ(gagal[0].errorMessage, TextFormat::format("Saldo kurang! Butuh {0:N0} coin", biaya));
        EXPECT_EQ(ZupWallet::GetKoin(), biaya - 1) << "a refusal charges nothing";
    }
    // 1 + 10 + 5: the refused tries are not counted.
    EXPECT_EQ(GachaService::GetTotalPulls(banner.get()), 16);
    // The default of -1 tells a key that was never written from a mark that was set and cleared to
    // 0.
    EXPECT_EQ(prefs().getInt(banner->InProgressKey(), -1), 0);
    EXPECT_EQ(layanan().TryPullSingle(nullptr).errorMessage, "Banner null");
    EXPECT_EQ(layanan().TryPullMulti(banner.get(), 0)[0].errorMessage, "Count harus > 0");
    EXPECT_EQ(layanan().TryPullMulti(nullptr, 3)[0].errorMessage, "Banner null");
}

TEST_F(GachaTest, AHugeCountCannotOverflowThePriceIntoAFreePull) {
    banner->rewardPool = {koin("k", GachaRarity::Common, 1)};
    saldo(1'000'000);
    // 2,147,483,647 pulls at 1,000 don't fit 32 bits: the product would wrap to -1,000, a price
    // any balance covers. The request must fail as a whole, with one result and the balance
    // untouched.
    const auto hasil = layanan().TryPullMulti(banner.get(), INT32_MAX);
    ASSERT_EQ(hasil.size(), 1u);
    EXPECT_FALSE(hasil[0].success);
    EXPECT_EQ(ZupWallet::GetKoin(), 1'000'000);
}

TEST_F(GachaTest, TokensAndThePityCounterFollowEachDraw) {
    token();
    saldo(10'000);
    // At a rate of 0.0001 against 1 the Mythic reward hardly comes up by chance, so winning it
    // below points to the pity rule. The plain draw rests on the fixture's seed.
    banner->rewardPool = {koin("biasa", GachaRarity::Common, 1), koin("mitos", GachaRarity::Mythic, 0.0001f)};
    prefs().setInt(banner->PityKey(), 10);
    // With this seed a plain draw yields the Common reward.
    auto r = layanan().TryPullSingle(banner.get());
    ASSERT_TRUE(r.success);
    ASSERT_EQ(r.entry->entryID, "biasa");
    EXPECT_FALSE(r.wasPityTriggered);
    EXPECT_EQ(TokenManager::Instance->GetTokens(), 3);
    EXPECT_EQ(GachaService::GetPityCount(banner.get()), 11);
    EXPECT_EQ(hitungLog("[GACHA-PITY] NAIK: 10 → 11"), 1);

    // One short of the threshold of 50, so the next draw is the fiftieth and is forced.
    prefs().setInt(banner->PityKey(), 49);
    r = layanan().TryPullSingle(banner.get());
    ASSERT_TRUE(r.success);
    EXPECT_EQ(r.entry->entryID, "mitos");
    EXPECT_TRUE(r.wasPityTriggered);
    // The Common draw gave 3 tokens and the forced Mythic one 53, which makes 56.
    EXPECT_EQ(TokenManager::Instance->GetTokens(), 3 + 53);
    EXPECT_EQ(GachaService::GetPityCount(banner.get()), 0);
    EXPECT_EQ(hitungLog("[GACHA-PITY] RESET ke 0 (dapet rarity Mythic)"), 1);

    // Ten pulls reaching the threshold get the forced reward at that position.
    prefs().setInt(banner->PityKey(), 45);
    saldo(9'000);
    const auto sepuluh = layanan().TryPullMulti(banner.get(), 10);
    ASSERT_EQ(sepuluh.size(), 10u);
    // From 45 the draws count 46, 47, 48, 49 and 50, so index 4 is the forced one. The counter
    // then restarts within the same batch, and the last five draws stay far below the threshold.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sepuluh[size_t(i)].wasPityTriggered, i == 4) << i;
}

TEST_F(GachaTest, ADuplicatePaysTheRarityCoinsAndANewGrantSetsItsKey) {
    banner->rewardPool = {hadiah("part", GachaRewardType::PremiumPart, GachaRarity::Epic, 1, "EXHAUSTPIPE_CUSTOM")};
    // The motor's ID goes into the ownership key between the prefix and the target, so the same
    // part is owned separately for each motor.
    banner->rewardPool[0]->motorID = "BEAT";
    saldo(2'000);
    auto r = layanan().TryPullSingle(banner.get());
    ASSERT_TRUE(r.success);
    EXPECT_TRUE(r.isNewItem);
    EXPECT_EQ(prefs().getInt("OWNED_BEAT_EXHAUSTPIPE_CUSTOM"), 1);
    EXPECT_EQ(ZupWallet::GetKoin(), 1'000);
    r = layanan().TryPullSingle(banner.get());
    EXPECT_FALSE(r.isNewItem);
    EXPECT_EQ(r.coinCompensation, 2'000);
    // The second pull costs 1,000 and pays 2,000 for the duplicate: 1,000 - 1,000 + 2,000. An
    // owned part thus stays in the pool, unlike an owned ad removal.
    EXPECT_EQ(ZupWallet::GetKoin(), 2'000) << "the coins arrive in the balance";
    EXPECT_EQ(hitungLog("[GACHA-APPLIER] BARU"), 1);
    EXPECT_EQ(hitungLog("[GACHA-APPLIER] DUPLIKAT"), 1);
}

TEST_F(GachaTest, EveryGrantKindWritesItsOwnKeys) {
    struct Kasus {
        GachaRewardType tipe;
        std::string target;
        std::vector<std::string> kunci;
    };
    const Kasus kasus[] = {
        {GachaRewardType::PremiumAvatar, "HELM_CUSTOM", {"OWNED_HELM_CUSTOM"}},
        {GachaRewardType::MotorUnlock, "CBR250RR", {"MOTOR_OWNED_CBR250RR"}},
        {GachaRewardType::CarUnlock, "JipLimited", {"CAR_OWNED_JipLimited"}},
        {GachaRewardType::RemoveAds, "", {"REMOVE_ADS", "OWNED_remove_ads"}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(NamaTipe(k.tipe));
        auto e = hadiah("x", k.tipe, GachaRarity::Legendary, 1, k.target);
        // Starts at -1 so that the zero checked below proves Apply wrote it.
        int64_t komp = -1;
        EXPECT_TRUE(GachaRewardApplier::Apply(e.get(), banner.get(), komp));
        EXPECT_EQ(komp, 0);
        for (const auto& kunci : k.kunci) EXPECT_EQ(prefs().getInt(kunci), 1) << kunci;
    }
    // A car is also entered in a list, besides its own key.
    EXPECT_EQ(prefs().getString("CAR_OWNED_LIST"), "JipLimited");
    // An empty target pays nothing and says so, with the car's hint.
    int64_t komp = 0;
    EXPECT_FALSE(GachaRewardApplier::Apply(hadiah("tanpa", GachaRewardType::CarUnlock, GachaRarity::Epic, 1).get(), banner.get(), komp));
    EXPECT_EQ(hitungLog("[GACHA-APPLIER] CarUnlock 'tanpa' targetID kosong! targetID harus nama prefab mobil"), 1);
    EXPECT_FALSE(GachaRewardApplier::Apply(nullptr, banner.get(), komp));
    EXPECT_EQ(hitungLog("[GACHA-APPLIER] Entry null, skip"), 1);
}

TEST_F(GachaTest, AWonRentalIsAddedToARunningOneAndAFeatureOwnedForGoodIsNotPaid) {
    const int64_t kini = clock->unixSeconds();
    ASSERT_TRUE(ZupPremiumSewa::BeriSewa("premium3", 10));
    int64_t komp = 0;
    EXPECT_TRUE(GachaRewardApplier::Apply(hadiah("p3", GachaRewardType::Premium3, GachaRarity::Epic, 1).get(), banner.get(), komp));
    // The ten days already running are kept and the win adds 30, so the end lies 40 days of 86,400
    // s after now, not 30.
    EXPECT_EQ(ZupPremiumSewa::HabisPada("premium3") - kini, 40 * 86'400);
    prefs().setInt("OWNED_premium4", 1);
    EXPECT_FALSE(GachaRewardApplier::Apply(hadiah("p4", GachaRewardType::Premium4, GachaRarity::Epic, 1).get(), banner.get(), komp));
    EXPECT_EQ(hitungLog("[GACHA-APPLIER] Premium4 sudah dimiliki — seharusnya udah di-filter!"), 1);
}

TEST_F(GachaTest, AWhollyOwnedBannerStillChargesAndPaysTheFallbackCoins) {
    token();
    // Marks the sole reward as owned. It is filtered out before the draw, which leaves the pool
    // empty.
    prefs().setInt("REMOVE_ADS", 1);
    banner->rewardPool = {hadiah("iklan", GachaRewardType::RemoveAds, GachaRarity::Epic, 1)};
    prefs().setInt(banner->PityKey(), 7);
    saldo(1'000);
    const auto r = layanan().TryPullSingle(banner.get());
    ASSERT_TRUE(r.success);
    EXPECT_EQ(r.entry->entryID, "fallback_coin");
    EXPECT_EQ(r.entry->displayName, "Bonus Coin (Koleksi Lengkap)");
    EXPECT_EQ(r.entry->rarity, GachaRarity::Mythic);
    EXPECT_TRUE(r.isNewItem);
    EXPECT_EQ(GachaRewardApplier::JumlahKoin(r.entry.get()), 300'000);
    // 1,000 - 1,000 + 300,000: the price is taken even though nothing could be drawn. The fallback
    // is Mythic by rarity but is no draw, so the pity counter keeps its 7 and no tokens are given.
    EXPECT_EQ(ZupWallet::GetKoin(), 300'000);
    EXPECT_EQ(GachaService::GetPityCount(banner.get()), 7);
    EXPECT_EQ(TokenManager::Instance->GetTokens(), 0);
    EXPECT_EQ(hitungLog("[GACHA-SERVICE] Pool kosong setelah filter — fallback ke coin Mythic"), 1);
}

TEST_F(GachaTest, TheFreePullWaitsItsCoolDownAndChargesNothing) {
    banner->enableFreeDailyPull = true;
    banner->rewardPool = {koin("k", GachaRarity::Common, 1, 50)};
    EXPECT_TRUE(GachaService::IsFreeDailyAvailable(banner.get()));
    auto r = layanan().TryPullFreeDaily(banner.get());
    ASSERT_TRUE(r.success);
    EXPECT_TRUE(r.wasFreeDailyPull);
    EXPECT_EQ(ZupWallet::GetKoin(), 1) << "only the prize";
    EXPECT_EQ(prefs().getString(banner->LastFreeClaimKey()), "2026-12-30T03:00:00.0000000Z");

    // 23 h 30 min after the claim leaves 30 minutes of the 24 hours, and the refusal names that
    // time.
    clock->advance(TimeSpan::fromMinutes(23 * 60 + 30));
    r = layanan().TryPullFreeDaily(banner.get());
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorMessage, "Putar gratis tersedia dalam 30m 0d");
    // One second before the end is still too early. The end itself already counts as available,
    // which the next step checks.
    clock->advance(TimeSpan::fromMinutes(30) - TimeSpan::fromSeconds(1));
    EXPECT_FALSE(GachaService::IsFreeDailyAvailable(banner.get()));
    clock->advance(TimeSpan::fromSeconds(1));
    EXPECT_TRUE(GachaService::IsFreeDailyAvailable(banner.get())) << "exactly the cool-down after";
    EXPECT_EQ(GachaService::GetTimeUntilNextFreeDaily(banner.get()), TimeSpan::zero());

    // Like the screen's countdown but without its last word; 49 hours stay hours, and zero seconds
    // are still written below one hour.
    const std::pair<TimeSpan, const char*> durasi[] = {{TimeSpan::fromMinutes(125), "2j 5m"},
                                                       {TimeSpan::fromSeconds(40), "40d"},
                                                       {TimeSpan::fromSeconds(30 * 60), "30m 0d"},
                                                       {TimeSpan::fromHours(49), "49j 0m"}};
    for (auto [d, teks] : durasi) EXPECT_EQ(GachaService::FormatDuration(d), teks);

    // The cool-down is over by now, so this refusal comes from the switch alone.
    banner->enableFreeDailyPull = false;
    EXPECT_EQ(layanan().TryPullFreeDaily(banner.get()).errorMessage, "Banner ini ga ada putar gratis");
    // An unreadable claim counts as none.
    banner->enableFreeDailyPull = true;
    prefs().setString(banner->LastFreeClaimKey(), "kemarin");
    EXPECT_TRUE(GachaService::IsFreeDailyAvailable(banner.get()));
}

TEST_F(GachaTest, APullFromInsideTheFinishedEventIsRefusedAndTheMarkIsCleared) {
    banner->rewardPool = {koin("k", GachaRarity::Common, 1, 50)};
    saldo(5'000);
    std::string dalam;
    auto tok = GachaService::OnPullCompleted.add([&](const GachaBannerData* b) {
        // The event is raised while the pull still counts as running, so a handler that starts
        // another gets a refusal instead of a nested charge. The mark must be cleared after the
        // handlers return, or later pulls would be locked out.
        EXPECT_TRUE(layanan().IsProcessing());
        dalam = layanan().TryPullSingle(b).errorMessage;
    });
    EXPECT_TRUE(layanan().TryPullSingle(banner.get()).success);
    // Removed before the last pull, so that one runs without a nested try. The handler also refers
    // to locals of this test.
    GachaService::OnPullCompleted.remove(tok);
    EXPECT_EQ(dalam, "Tunggu putaran sebelumnya selesai");
    EXPECT_FALSE(layanan().IsProcessing());
    EXPECT_TRUE(layanan().TryPullSingle(banner.get()).success) << "the next pull runs";
}

TEST_F(GachaTest, ASecondServiceRemovesItself) {
    GachaService& satu = layanan();
    GameObject::create(GachaService::NAMA_OBJEK)->addComponent<GachaService>();
    // Gives the second object a frame to start and step aside. Instance must still be the first,
    // and the single log line shows that the second left before its own initialization.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(GachaService::Instance.get(), &satu);
    EXPECT_EQ(hitungLog("[GACHA-SERVICE] Initialized"), 1);
}

// ---- banner and schedule data ----

TEST_F(GachaTest, DuplicateCoinsAndTotalRateOfADefaultBanner) {
    const std::pair<GachaRarity, int64_t> kasus[] = {{GachaRarity::Common, 100},
                                                     {GachaRarity::Rare, 500},
                                                     {GachaRarity::Epic, 2'000},
                                                     {GachaRarity::Legendary, 10'000},
                                                     {GachaRarity::Mythic, 100'000},
                                                     {GachaRarity(9), 0}};
    for (auto [r, koin] : kasus) EXPECT_EQ(banner->GetDuplicateCoinByRarity(r), koin) << int(r);
    // 2 + (-0.5) = 1.5: a null entry is skipped, while a negative rate is summed as it stands.
    banner->rewardPool = {koin("a", GachaRarity::Common, 2), nullptr, koin("b", GachaRarity::Common, -0.5f)};
    EXPECT_FLOAT_EQ(banner->GetTotalRate(), 1.5f);
    // Saved progress hangs on these exact strings. A changed prefix would read as a fresh counter,
    // or as a free pull never claimed.
    EXPECT_EQ(banner->PityKey(), "GACHA_PITY_uji");
    EXPECT_EQ(banner->TotalPullsKey(), "GACHA_TOTAL_PULLS_uji");
    EXPECT_EQ(banner->InProgressKey(), "GACHA_INPROGRESS_uji");
    EXPECT_EQ(banner->LastFreeClaimKey(), "GACHA_FREE_LASTCLAIM_uji");
}

TEST_F(GachaTest, OurBannerLoadsAndEveryRewardNamesSomethingOfThisBuild) {
    const auto& banners = GachaService::Banners();
    ASSERT_EQ(banners.size(), 1u);
    const GachaBannerData& b = *banners[0];
    EXPECT_EQ(b.bannerID, "banner_zup_1");
    EXPECT_EQ(b.costPerPull, 50'000);
    EXPECT_EQ(b.pityThreshold, 50);
    EXPECT_EQ(b.guaranteedRarity, GachaRarity::Mythic);
    EXPECT_TRUE(b.enableFreeDailyPull);
    // Comes before the loop because the target checks look rewards up in the game's catalogue.
    GameDatabaseManager::Pastikan();
    std::set<GachaRewardType> jenis;
    for (const auto& e : b.rewardPool) {
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->entryID);
        EXPECT_NE(e->icon, nullptr);
        EXPECT_GT(e->rate, 0);
        EXPECT_TRUE(GachaEngine::TargetAda(e->type, e->targetID, e->motorID));
        jenis.insert(e->type);
    }
    // Each of these kinds must occur at least once in the pool, so dropping the last reward of a
    // kind fails here.
    for (auto t : {GachaRewardType::Coin, GachaRewardType::PremiumPart, GachaRewardType::PremiumAvatar, GachaRewardType::MotorUnlock,
                   GachaRewardType::CarUnlock, GachaRewardType::RemoveAds, GachaRewardType::Premium2})
        EXPECT_TRUE(jenis.count(t)) << NamaTipe(t);
    std::string error;
    // One unknown type rejects the whole banner instead of skipping the entry, and the error names
    // the field.
    EXPECT_EQ(GachaBannerData::DariJson(R"({"bannerID":"x","rewardPool":[{"type":"Kupon"}]})", error), nullptr);
    EXPECT_NE(error.find("type"), std::string::npos) << error;
    EXPECT_EQ(GachaBannerData::DariJson("[]", error), nullptr);
}

TEST_F(GachaTest, ADownloadedScheduleWithAMarkAndTrailingCommasLoads) {
    GachaScheduleManager m;
    // Starts with a UTF-8 byte order mark and has commas before closing brackets. Strict JSON
    // allows neither, so both must be tolerated on loading.
    const std::string teks = "\xEF\xBB\xBF{\n \"schedules\": [\n  {\"id\": \"r1\", \"endDate\": \"2027-01-05 10:00\",},\n ],\n}\n";
    ASSERT_TRUE(m.Terima(teks));
    ASSERT_TRUE(GachaSchedule::IsLoaded());
    const GachaScheduleEntry* e = GachaSchedule::Get("r1");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->enabled) << "absent means enabled";
    EXPECT_EQ(e->endDate, "2027-01-05 10:00");
    EXPECT_EQ(GachaSchedule::Get(""), nullptr);
    // A text that does not parse keeps what the schedule had.
    EXPECT_FALSE(m.Terima("<html>502</html>"));
    EXPECT_NE(GachaSchedule::Get("r1"), nullptr);
    EXPECT_EQ(hitungLog("[GACHA-SCHEDULE] Parse error: "), 1);
    // The time parameter follows "?" or, when the address already has a query, "&". Its value
    // changes, so rfind(prefix, 0) == 0 compares the beginning alone.
    EXPECT_EQ(GachaScheduleManager::AlamatDenganWaktu("https://h/G.json").rfind("https://h/G.json?t=", 0), 0u);
    EXPECT_EQ(GachaScheduleManager::AlamatDenganWaktu("https://h/G.json?v=2").rfind("https://h/G.json?v=2&t=", 0), 0u);
}

TEST_F(GachaTest, TheScheduleMovesOrEndsARewardsDate) {
    // Local time now: 2026-12-30 10:00 (UTC+7).
    auto pasang = [](const std::string& json) {
        std::string error;
        auto list = GachaScheduleList::DariJson(json, error);
        ASSERT_TRUE(list) << error;
        GachaSchedule::SetData(&*list);
    };
    auto e = hadiah("r1", GachaRewardType::Coin, GachaRarity::Common, 1);
    EXPECT_FALSE(e->HasTimeLimit());
    EXPECT_FALSE(e->IsExpired());
    e->expirationDate = "2026-12-31";
    EXPECT_FALSE(e->HasTimeLimit()) << "the asset's date needs its switch";
    e->enableTimeLimit = true;
    EXPECT_TRUE(e->HasTimeLimit());
    EXPECT_EQ(e->GetEffectiveEndDate(), *DateTime::fromParts(2026, 12, 31, 0, 0, 0, 0, DateKind::Local))
        << "a date alone ends at the start of that day";
    // Midnight of the current day is ten hours past, so the reward has already ended.
    e->expirationDate = "2026-12-30";
    EXPECT_TRUE(e->IsExpired());

    e->enableTimeLimit = false;
    e->expirationDate = "2027-02-01T12:00:00";
    // The asset's own switch is off here, so the time limit comes from the schedule entry. Its
    // date can't be read, and the asset's date then applies despite the switch.
    pasang(R"({"schedules":[{"id":"r1","endDate":"bukan tanggal"}]})");
    EXPECT_TRUE(e->HasTimeLimit()) << "a scheduled reward counts as timed";
    EXPECT_EQ(e->GetEffectiveEndDate(), *DateTime::fromParts(2027, 2, 1, 12, 0, 0, 0, DateKind::Local))
        << "an unreadable date falls back to the asset's";

    // It is 10:00. The first entry alone would have ended the reward at 09:00; the second moves
    // the end to 11:00.
    pasang(R"({"schedules":[{"id":"r1","endDate":"2026-12-30T09:00:00"},{"id":"r1","endDate":"2026-12-30T11:00:00"}]})");
    EXPECT_FALSE(e->IsExpired()) << "the later entry of one id wins";
    pasang(R"({"schedules":[{"id":"r1","endDate":"2026-12-30T02:30:00Z"}]})");
    EXPECT_TRUE(e->IsExpired()) << "a date with a zone is 09:30 local";

    pasang(R"({"schedules":[{"id":"r1","enabled":false}]})");
    auto tanpaTanggal = hadiah("r1", GachaRewardType::Coin, GachaRarity::Common, 1);
    EXPECT_TRUE(tanpaTanggal->IsExpired()) << "a disabled entry ends the reward at once";
    // Replaces the disabled entry. Enabled and with no date on either side, the reward has no end.
    pasang(R"({"schedules":[{"id":"r1","enabled":true}]})");
    EXPECT_FALSE(tanpaTanggal->IsExpired());

    int kabar = 0;
    auto tok = GachaSchedule::OnScheduleUpdated.add([&] { ++kabar; });
    // Valid JSON without the expected list is accepted and clears the schedule, unlike text that
    // fails to parse. The update is still announced, once, so listeners learn that the entries are
    // gone.
    pasang(R"({"lain":1})");
    GachaSchedule::OnScheduleUpdated.remove(tok);
    EXPECT_EQ(kabar, 1);
    EXPECT_EQ(GachaSchedule::Get("r1"), nullptr) << "a list without schedules empties the map";
}

}  // namespace
}  // namespace zup::game::test
