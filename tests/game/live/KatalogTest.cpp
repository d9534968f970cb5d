/*
 * Checks the mission catalogue: its rows, which kinds may be offered, and where a mission without
 * an icon of its own gets one. Katalog builds the definitions on its first call, taking icons from
 * the missions passed in, and hands out the same objects afterwards. ZupMisi::reset is what allows
 * a new build, so the reset in LiveTest's SetUp gives each test its own catalogue.
 */
#include "LiveFixture.h"
#include "game/mount/TuntunMotor.h"
#include "game/race/BalapDirektur.h"
#include "game/race/ZupBalapSeru.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {
namespace {

using KatalogTest = LiveTest;
using T = MissionType;

TEST_F(KatalogTest, TheCatalogueHoldsTheGamesFortyEightMissions) {
    const auto k = ZupMisi::Katalog({});
    ASSERT_EQ(k.size(), 48u);
    struct Row {
        const char* id;
        T tipe;
        int target, koin;
        MissionRarity langka;
    };
    // A sample across the table: first, last and every kind's own texts.
    const Row rows[] = {{"zup_menang_1", T::Race_Win, 1, 250000, MissionRarity::Common},
                        {"zup_menang_3", T::Race_Win, 3, 800000, MissionRarity::Epic},
                        {"zup_ngebut_80", T::TopSpeed_Reach, 80, 100000, MissionRarity::Common},
                        {"zup_jalan_3", T::Distance_Travel, 3000, 150000, MissionRarity::Common},
                        {"zup_koin_500", T::Collect_Coin, 500000, 150000, MissionRarity::Common},
                        {"zup_sulit_1", T::Menang_Sulit, 1, 600000, MissionRarity::Epic},
                        {"zup_fotofinish", T::Foto_Finish, 1, 150000, MissionRarity::Common},
                        {"zup_fotohd_2", T::Foto_HD, 2, 200000, MissionRarity::Common}};
    for (const Row& r : rows) {
        auto it = std::find_if(k.begin(), k.end(), [&](const auto& d) { return d->missionID == r.id; });
        // Ends the test on a missing id, because the next line dereferences the iterator.
        ASSERT_NE(it, k.end()) << r.id;
        const DailyMissionData& d = **it;
        EXPECT_EQ(d.missionType, r.tipe) << r.id;
        EXPECT_EQ(d.targetValue, r.target) << r.id;
        EXPECT_EQ(d.rarity, r.langka) << r.id;
        ASSERT_EQ(d.rewards.size(), 1u);
        EXPECT_EQ(d.rewards[0].rewardType, RewardType::Coin);
        EXPECT_EQ(d.rewards[0].amount, r.koin) << r.id;
    }
    EXPECT_EQ(k.front()->missionID, "zup_menang_1");
    EXPECT_EQ(k.back()->missionID, "zup_fotohd_2");
    // Fixed positions are used here, so inserting a row ahead of these breaks the checks even if
    // the texts are unchanged. The {0} takes a number, and {0:N0} writes it with grouped
    // thousands, so 3000 reads as 3,000 in English.
    EXPECT_EQ(k[12]->missionName, "Ngebut");
    EXPECT_EQ(k[12]->missionDescription, "Tembus kecepatan {0} km/j");
    EXPECT_EQ(k[17]->missionDescription, "Jalan sejauh {0:N0} meter");
    // No row of the two kinds nothing offers, nor of the legendary rarity; ids unique.
    std::set<std::string> ids;
    for (const auto& d : k) {
        ids.insert(d->missionID);
        EXPECT_NE(d->missionType, T::Modif_Motor);
        EXPECT_NE(d->missionType, T::Login_Streak);
        EXPECT_NE(d->rarity, MissionRarity::Legendary);
        EXPECT_FALSE(d->missionName.empty()) << d->missionID;
    }
    // The set drops duplicates, so 48 entries from 48 rows means no id occurs twice.
    EXPECT_EQ(ids.size(), 48u);
    // Built once: the definitions are shared by every list.
    EXPECT_EQ(ZupMisi::Katalog({}).front(), k.front());
}

TEST_F(KatalogTest, BisaFollowsTheSwitchesAndTheBikeList) {
    EXPECT_FALSE(ZupMisi::Bisa(T::Modif_Motor));
    EXPECT_FALSE(ZupMisi::Bisa(T::Login_Streak));
    EXPECT_TRUE(ZupMisi::Bisa(T::TopSpeed_Reach));
    // Each Muat replaces the bike list. With one bike the mission cannot be offered; with two it
    // can.
    ZupMotorkuData::Muat("a\tA\tTa\n");
    EXPECT_FALSE(ZupMisi::Bisa(T::Motorku_Keluarin));
    ZupMotorkuData::Muat("a\tA\tTa\nb\tB\tTb\n");
    EXPECT_TRUE(ZupMisi::Bisa(T::Motorku_Keluarin));

    struct Switch {
        bool* saklar;
        T tipe;
    };
    // Start_Sempurna is listed twice because it hangs on two switches. Each is turned off alone,
    // which shows that either one is enough to withdraw the mission.
    for (Switch s : {Switch{&BalapDirektur::FITUR_AKTIF, T::Menang_Sulit}, Switch{&BalapDirektur::FITUR_AKTIF, T::Start_Sempurna},
                     Switch{&BalapDirektur::pakaiStartSempurna, T::Start_Sempurna},
                     Switch{&TuntunMotor::FITUR_AKTIF, T::Tuntun_Motor}}) {
        // The switches are static, so the old value is kept and put back after each round. The
        // checks are EXPECT and not ASSERT, so a failure does not skip that step.
        const bool asal = *s.saklar;
        *s.saklar = true;
        EXPECT_TRUE(ZupMisi::Bisa(s.tipe)) << int(s.tipe);
        *s.saklar = false;
        EXPECT_FALSE(ZupMisi::Bisa(s.tipe)) << int(s.tipe);
        *s.saklar = asal;
    }
    // The finish photo is offered only while the race extras and their photo are on.
    EXPECT_TRUE(ZupMisi::Bisa(T::Foto_Finish));
    ZupBalapSeru::FOTO_AKTIF = false;
    EXPECT_FALSE(ZupMisi::Bisa(T::Foto_Finish));
    ZupBalapSeru::FOTO_AKTIF = true;
}

TEST_F(KatalogTest, APhotoMissionBorrowsTheAvatarIconThenTheFirstOne) {
    // Makes a mission with just a kind and a newly created sprite, so comparing pointers tells
    // whose icon was borrowed.
    auto ikon = [](T t) {
        auto d = std::make_shared<DailyMissionData>();
        d->missionType = t;
        d->missionIcon = Sprite::create(UiTexture::create(4, 4), {0, 0, 4, 4});
        return d;
    };
    // The id must be in the catalogue: the search result is dereferenced without a test for the
    // end.
    auto cari = [](const std::vector<std::shared_ptr<DailyMissionData>>& k, const char* id) {
        return (*std::find_if(k.begin(), k.end(), [&](const auto& d) { return d->missionID == id; }))->missionIcon;
    };
    auto pertama = ikon(T::Watch_Ad);
    auto k = ZupMisi::Katalog({pertama});
    EXPECT_EQ(cari(k, "zup_fotohd_1"), pertama->missionIcon);  // no avatar icon: the first learned
    EXPECT_EQ(cari(k, "zup_iklan_2"), pertama->missionIcon);

    // Without this the next Katalog call would return the definitions already built with the first
    // icon.
    ZupMisi::reset();
    auto avatar = ikon(T::Customize_Avatar);
    // The avatar mission is passed second on purpose: its icon must win over the one that comes
    // first.
    k = ZupMisi::Katalog({ikon(T::Watch_Ad), avatar});
    EXPECT_EQ(cari(k, "zup_fotohd_1"), avatar->missionIcon);
    EXPECT_EQ(cari(k, "zup_gaya_2"), avatar->missionIcon);
    EXPECT_EQ(ZupMisi::IkonDari(T::Motorku_Keluarin), T::Visit_Garage);
    EXPECT_EQ(ZupMisi::IkonDari(T::Bengkel_Pasang), T::Modif_Part);
    // A kind that borrows from no other is its own source.
    EXPECT_EQ(ZupMisi::IkonDari(T::Wheelie_Count), T::Wheelie_Count);
}

}  // namespace
}  // namespace zup::game::test
