// The draw by weight, the pity rule and the pool filter.
#include "GachaFixture.h"

#include <fstream>
#include <map>
#include <set>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/ZupPremiumSewa.h"

namespace zup::game::test {
namespace {

// Draws that return nothing are not counted. Reading an id that never came up through the map's
// brackets gives zero, so callers need no check for it.
std::map<std::string, int> hitung(const GachaPool& pool, int kali, GachaAcak& rng) {
    std::map<std::string, int> n;
    for (int i = 0; i < kali; ++i)
        if (auto e = GachaEngine::Roll(pool, &rng)) ++n[e->entryID];
    return n;
}

TEST_F(GachaTest, ADrawFollowsThePositiveWeightsOnly) {
    GachaAcak rng(5);
    auto n = hitung({koin("a", GachaRarity::Common, 1), koin("b", GachaRarity::Common, 3)}, 10'000, rng);
    // Dividing 10,000 draws by 100 gives a percentage. Weights 1 and 3 make shares of 25 and 75,
    // and the margin of two points is more than four standard errors wide.
    EXPECT_NEAR(n["a"] / 100.0, 25.0, 2.0);
    EXPECT_NEAR(n["b"] / 100.0, 75.0, 2.0);

    struct Kasus {
        const char* nama;
        GachaPool pool;
        std::set<std::string> boleh;
    };
    // Empty slots are mixed into two of the pools because a draw must step over them. Weights of
    // zero or less never win while a positive one exists; when there is none, the first non-empty
    // entry is returned.
    const Kasus kasus[] = {
        {"zero and negative weights", {koin("nol", GachaRarity::Common, 0), koin("a", GachaRarity::Common, 2),
                                       koin("minus", GachaRarity::Common, -5), nullptr, koin("b", GachaRarity::Common, 1)},
         {"a", "b"}},
        {"all zero: the first non-empty", {nullptr, koin("pertama", GachaRarity::Common, 0), koin("kedua", GachaRarity::Common, 0)},
         {"pertama"}},
        {"all negative: the first too", {koin("x", GachaRarity::Common, -1), koin("y", GachaRarity::Common, -2)}, {"x"}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        for (const auto& [id, jumlah] : hitung(k.pool, 2'000, rng)) EXPECT_TRUE(k.boleh.count(id)) << id << " x" << jumlah;
    }
    // A pool without a usable entry gives a null result, which callers must be ready for.
    EXPECT_EQ(GachaEngine::Roll({}, &rng), nullptr);
    EXPECT_EQ(GachaEngine::Roll({nullptr}, &rng), nullptr);
}

TEST_F(GachaTest, ThePityRuleForcesTheThresholdPullAmongTheGuaranteedRarities) {
    // The common reward holds 1000 of the total weight of 1003, so a plain draw almost never gives
    // anything else. That makes a forced draw easy to tell from a plain one.
    GachaPool pool = {koin("biasa", GachaRarity::Common, 1000), koin("legenda", GachaRarity::Legendary, 1),
                      koin("mitos", GachaRarity::Mythic, 1), koin("mitos_kecuali", GachaRarity::Mythic, 1),
                      koin("mitos_nol", GachaRarity::Mythic, 0)};
    pool[3]->excludeFromPity = true;
    GachaAcak rng(3);
    // Starts as true so that the first call is seen to clear it: the engine writes the flag on
    // every draw, not only when the rule applies.
    bool pity = true;
    int biasa = 0;
    for (int i = 0; i < 200; ++i) {
        // The counter holds the pulls already made. With 48 behind it this is the 49th pull and
        // still plain; with 49 it is the 50th, which reaches the threshold.
        auto e = GachaEngine::RollWithPity(pool, 48, 50, GachaRarity::Mythic, &rng, pity);
        EXPECT_FALSE(pity);
        biasa += e->entryID == "biasa";
    }
    EXPECT_GT(biasa, 190) << "counter 48 draws plainly";
    for (int i = 0; i < 200; ++i) {
        auto e = GachaEngine::RollWithPity(pool, 49, 50, GachaRarity::Mythic, &rng, pity);
        EXPECT_TRUE(pity);
        EXPECT_EQ(e->entryID, "mitos") << "only a positive, included reward at or above the rarity";
    }
    // Legendary and up, weighted among them.
    int legenda = 0;
    for (int i = 0; i < 2'000; ++i)
        legenda += GachaEngine::RollWithPity(pool, 80, 50, GachaRarity::Legendary, &rng, pity)->entryID == "legenda";
    // Dividing 2,000 draws by 20 gives a percentage. Only "legenda" and "mitos" qualify, each with
    // weight 1, so they share the draws equally; the excluded and the zero-weight entries take no
    // part.
    EXPECT_NEAR(legenda / 20.0, 50.0, 5.0);
    // A threshold of 1 or less forces every pull.
    GachaEngine::RollWithPity(pool, 0, 1, GachaRarity::Mythic, &rng, pity);
    EXPECT_TRUE(pity);
}

TEST_F(GachaTest, AForcedDrawWithoutTheRarityWarnsAndDrawsPlainly) {
    GachaPool pool = {koin("a", GachaRarity::Common, 1), koin("b", GachaRarity::Epic, 1)};
    GachaAcak rng(1);
    bool pity = true;
    EXPECT_NE(GachaEngine::RollWithPity(pool, 49, 50, GachaRarity::Mythic, &rng, pity), nullptr);
    // The threshold was reached, but no guaranteed reward was given, so the flag must say false.
    // The player still receives an ordinary reward.
    EXPECT_FALSE(pity);
    EXPECT_EQ(hitungLog("[GACHA-ENGINE] Pity trigger tapi pool ga ada item rarity Mythic keatas! Fallback ke roll normal."), 1);
}

TEST_F(GachaTest, TheLightBuildGuaranteesItsFeatureOrItsBestCoinsOnTheScale) {
    // The light build is told by its marker resource, read once.
    const auto lite = bindDataRoot("zup-gacha-test-") / "content_lite";
    std::filesystem::create_directories(lite);
    std::ofstream(lite / "ZupLiteInfo.txt") << "lite";
    // The order matters: the remembered answer is cleared, the root is pointed at the folder with
    // the marker, and Aktif() is asked while it is there. The answer then stays true after the
    // real content is put back.
    ZupLite::reset();
    Resources::setContentRoot(lite.string());
    ASSERT_TRUE(ZupLite::Aktif());
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    Resources::reset();
    GachaAcak rng(1);
    bool pity = false;
    // Nothing here reaches Mythic and there is no feature to give, so the guarantee falls to the
    // coins. Two entries tie at 2,000,000 and the earlier one is chosen, although the later has
    // the same weight.
    GachaPool koinSaja = {koin("sejuta", GachaRarity::Rare, 5, 1'000'000), koin("dua_juta", GachaRarity::Epic, 5, 2'000'000),
                          koin("dua_juta_lagi", GachaRarity::Common, 5, 2'000'000)};
    auto e = GachaEngine::RollWithPity(koinSaja, 49, 50, GachaRarity::Mythic, &rng, pity);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(pity);
    EXPECT_EQ(e->entryID, "garansi_lite_koin");
    // The amount is not the chosen entry's 2,000,000. The result is an entry with its own id and a
    // set prize, which takes only its name and rarity from the chosen one.
    EXPECT_EQ(e->coinAmount, 15'000'000);
    EXPECT_TRUE(e->koinSkalaBaru);
    EXPECT_EQ(e->displayName, "dua_juta") << "the first of the largest";
    EXPECT_EQ(e->rarity, GachaRarity::Epic);
    EXPECT_EQ(e->type, GachaRewardType::Coin);

    GachaPool denganFitur = koinSaja;
    // A feature goes before the coins even though it is only Rare, below the requested Mythic, and
    // has the smallest weight in the pool.
    denganFitur.push_back(hadiah("mobil", GachaRewardType::Premium2, GachaRarity::Rare, 1));
    EXPECT_EQ(GachaEngine::RollWithPity(denganFitur, 49, 50, GachaRarity::Mythic, &rng, pity)->entryID, "mobil");
    EXPECT_TRUE(pity);
}

TEST_F(GachaTest, TheFilterLeavesOutWhatThisPlayerCannotWin) {
    GachaPool pool = {koin("koin", GachaRarity::Common, 1),
                      hadiah("mobil", GachaRewardType::CarUnlock, GachaRarity::Mythic, 1, "JipLimited"),
                      hadiah("p3", GachaRewardType::Premium3, GachaRarity::Epic, 1),
                      hadiah("p4", GachaRewardType::Premium4, GachaRarity::Epic, 1),
                      hadiah("p2", GachaRewardType::Premium2, GachaRarity::Epic, 1),
                      hadiah("iklan", GachaRewardType::RemoveAds, GachaRarity::Epic, 1),
                      hadiah("motor", GachaRewardType::MotorUnlock, GachaRarity::Epic, 1, "CBR250RR"),
                      nullptr};
    // The pool is filtered again on each call, so every check sees the ownership stored at that
    // moment. The order of the surviving entries is kept.
    auto ids = [&] {
        std::vector<std::string> v;
        for (const auto& e : GachaEngine::FilterOwnedFlags(pool)) v.push_back(e->entryID);
        return v;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(ids(), (V{"koin", "p3", "p4", "p2", "iklan", "motor"})) << "no car feature: no cars";

    // The rental is enough to let the car in, yet "p2" stays winnable because only lasting
    // ownership removes it.
    ZupPremiumSewa::BeriSewa("premium2", 3);
    EXPECT_EQ(ids(), (V{"koin", "mobil", "p3", "p4", "p2", "iklan", "motor"})) << "a rented feature stays in the pool";

    // Each of these flags takes out one entry: the car, the feature, the advert removal and the
    // motorbike. The coins and the two features without a flag remain.
    prefs().setInt("CAR_OWNED_JipLimited", 1);
    prefs().setInt("OWNED_premium2", 1);
    prefs().setInt("REMOVE_ADS", 1);
    prefs().setInt("MOTOR_OWNED_CBR250RR", 1);
    EXPECT_EQ(ids(), (V{"koin", "p3", "p4"}));

    // The flags are cleared first so that what is missing next is due to the creator's status
    // alone.
    prefs().deleteAll();
    pasangKreator(true);
    ASSERT_TRUE(CreatorManager::IsLocalCreatorStatic());
    EXPECT_EQ(ids(), (V{"koin", "p2", "iklan", "motor"})) << "a creator owns cars, Premium3 and Premium4";
    EXPECT_EQ(pool.size(), 8u) << "the banner's own list is untouched";
}

TEST_F(GachaTest, EndedAndMissingRewardsAreDroppedAndAMissingOneIsReportedOnce) {
    GameDatabaseManager& db = GameDatabaseManager::Pastikan();
    ASSERT_FALSE(db.allDatabases.empty());
    // The catalogue must be loaded and must know this part; otherwise "ada" could not serve as the
    // reward that stays.
    ASSERT_NE(db.GetPartByID("EXHAUSTPIPE_CUSTOM"), nullptr);
    GachaPool pool = {koin("koin", GachaRarity::Common, 1),
                      hadiah("ada", GachaRewardType::PremiumPart, GachaRarity::Epic, 1, "EXHAUSTPIPE_CUSTOM"),
                      hadiah("hilang", GachaRewardType::PremiumPart, GachaRarity::Epic, 1, "KNALPOT_GAIB"),
                      hadiah("motor_hilang", GachaRewardType::MotorUnlock, GachaRarity::Epic, 1, "MOTOR_GAIB"),
                      hadiah("part_motor_hilang", GachaRewardType::PremiumPart, GachaRarity::Epic, 1, "EXHAUSTPIPE_CUSTOM"),
                      hadiah("habis", GachaRewardType::PremiumAvatar, GachaRarity::Epic, 1, "HELM_CUSTOM")};
    // The part itself exists, but the motorbike it belongs to does not, and that alone is enough
    // to drop the reward.
    pool[4]->motorID = "MOTOR_GAIB";
    pool[5]->enableTimeLimit = true;
    // One day before the fixture's date of 30 December 2026, so this reward has ended although its
    // time limit is the only thing against it.
    pool[5]->expirationDate = "2026-12-29";
    layanan();
    saldo(1'000'000);
    banner->rewardPool = pool;
    // Twenty pulls go over the same pool, so a report made on every pull would show up as a count
    // above one.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(layanan().TryPullSingle(banner.get()).success);
    for (auto id : {"hilang", "motor_hilang", "part_motor_hilang"}) EXPECT_EQ(hitungLog(std::string("Hadiah '") + id + "'"), 1) << id;
    EXPECT_EQ(hitungLog("[GACHA-ENGINE] Hadiah 'hilang' (PremiumPart 'KNALPOT_GAIB') nggak ada di game ini → dibuang dari undian."), 1);
    EXPECT_EQ(hitungLog("'habis'"), 0) << "an ended reward leaves silently";
    std::vector<std::string> tersisa;
    for (const auto& e : GachaEngine::FilterOwnedFlags(pool)) tersisa.push_back(e->entryID);
    EXPECT_EQ(tersisa, (std::vector<std::string>{"koin", "ada"}));
}

}  // namespace
}  // namespace zup::game::test
