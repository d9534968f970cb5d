// The end of a race: the grace after an AI win (finished in it, run out, paused), refused
// early finishes, the prize table with perfect start, difficulty and the daily limit, the
// test skip, best times and the player's stop.
#include "BalapFixture.h"

#include "game/economy/ZupWallet.h"
#include "game/race/BalapRekor.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"

namespace zup::game::test {
namespace {

// These tests end races in different ways and check the phase, the banner, the wallet and the
// stored records. Some cross the line through the race manager, while others call the director's
// finish, prize and result methods directly with chosen values. The prize call works out the
// amount, its breakdown text and the day's win count, and the result call stores the best time.
// Wallet, difficulty and the test-skip switch are static, so they are reset around each test.
class BalapFinishT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        ZupWallet::ResetStatic();
        BalapDirektur::TesLompat = false;
    }
    void TearDown() override {
        BalapDirektur::TesLompat = false;
        // 1 is the normal difficulty, with a factor of 1, so a test that changes it does not alter
        // the prizes of the next.
        RaceSessionData::Kesulitan = 1;
        BalapTest::TearDown();
    }
    // The text counts only while the banner is active in the hierarchy, so a hidden banner reads
    // the same as a missing one.
    std::string banner() {
        GameObject* go = objekUI("Banner");
        return go && go->activeInHierarchy() ? objekUI("Banner/Teks")->getComponent<Text>()->text() : "";
    }
    GameObject& objek(size_t i) { return d->pembalap[i].T()->gameObject(); }
    static std::string scene() { return SceneManager::activeScene().name(); }
};

TEST_F(BalapFinishT, AnAIWinStartsTheGraceAndThePlayerFinishingInItIsPaidAsSecond) {
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    siapkan(1);
    lintasanLurus();
    keBalap();
    // Prizes are checked as a difference from this balance, whatever the wallet starts with.
    const int64_t awal = ZupWallet::GetKoin();
    // The AI rider races under its list name.
    const std::string nama = d->pembalap[1].nama;
    EXPECT_EQ(rm->racers[1]->name, nama);
    rm->OnRacerFinish(objek(1), false);
    frames(1);
    EXPECT_EQ(d->NamaJuaraLawan, nama);
    EXPECT_EQ(banner(), nama + " sudah finish!  20");
    detik(12);
    // Of the 20 s grace 12 have passed. The seconds left are rounded up, so a little under 8 still
    // reads 8.
    EXPECT_EQ(banner(), nama + " sudah finish!  8");
    rm->OnRacerFinish(objek(0), true);
    frames(2);
    EXPECT_EQ(d->Tahap(), TahapBalap::Hasil);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(ZupWallet::GetKoin() - awal, 7500);
    EXPECT_NE(log.find("hasil: posisi 2, hadiah 7500"), std::string::npos) << log;
    EXPECT_EQ(d->rincianHadiah(), "Posisi 2: 7.500   ·   NORMAL ×1");
    // Longer than the 8 s that were left, so a grace still running after the finish would have
    // ended by now and paid a second prize.
    detik(10);
    EXPECT_EQ(ZupWallet::GetKoin() - awal, 7500) << "no participation prize on top";
    // A second AI winner starts nothing.
    d->LawanFinishDuluan("Lain");
    EXPECT_EQ(d->NamaJuaraLawan, nama);
}

TEST_F(BalapFinishT, WhenTheGraceRunsOutThePlayerGetsTheParticipationPrizeAndPauseHoldsIt) {
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    RaceSessionData::Kesulitan = 2;
    siapkan(1);
    lintasanLurus();
    keBalap();
    const int64_t awal = ZupWallet::GetKoin();
    d->LawanFinishDuluan("");
    frames(1);
    EXPECT_EQ(d->NamaJuaraLawan, "Lawan");
    detik(5);
    d->Jeda();
    const float sisa = d->SisaTenggang;
    // 300 frames would be 6 s of racing, enough to see the grace move if the pause did not hold
    // it.
    frames(300);
    EXPECT_FLOAT_EQ(d->SisaTenggang, sisa) << "paused";
    d->Lanjut();
    // 5 s and 14.5 s make 19.5 s. The half second left is rounded up to 1, and the race goes on
    // until the next second has run out.
    detik(14.5f);
    EXPECT_EQ(banner(), "Lawan sudah finish!  1");
    EXPECT_EQ(d->Tahap(), TahapBalap::Balap);
    detik(1);
    EXPECT_EQ(d->Tahap(), TahapBalap::Hasil);
    EXPECT_EQ(banner(), "");
    // The participation prize of 500 times the hard factor 1.4 is 700. The 99 in the log stands
    // for a player without a place.
    EXPECT_EQ(ZupWallet::GetKoin() - awal, 700);
    EXPECT_EQ(d->rincianHadiah(), "Ikut balap: 500   ·   SULIT ×1,4");
    EXPECT_NE(log.find("hasil: posisi 99, hadiah 700"), std::string::npos);
    EXPECT_EQ(BalapRekor::Rekor(scene()), 0.0f) << "no best time without a finish";
}

TEST_F(BalapFinishT, AFinishLineTouchedBeforeTheCourseIsCoveredIsRefused) {
    siapkan(1);
    // Asked before a path is set, since the next lines give the race one.
    EXPECT_TRUE(d->BolehFinish(&objek(0).transform())) << "no path: every finish counts";
    d->Lintasan = BalapLintasan::DariTitik({{0, 0, 0}, {0, 0, 2000}});
    d->JarakFinish = 2000;
    struct Kasus {
        float progres;
        bool boleh;
    };
    // On this 2000 m course a finish counts from 1925 m on, 75 m short of the end, and 1925 itself
    // is accepted.
    for (const Kasus k : {Kasus{100, false}, Kasus{1924, false}, Kasus{1925, true}, Kasus{2000, true}}) {
        d->pembalap[0].progres = k.progres;
        EXPECT_EQ(d->BolehFinish(&objek(0).transform()), k.boleh) << k.progres;
    }
    // Back to a refused distance, so the wheel below is turned down on its parent's progress,
    // while the ball, which belongs to no racer, passes.
    d->pembalap[0].progres = 100;
    GameObject* roda = GameObject::create("Roda", &objek(0).transform());
    EXPECT_FALSE(d->BolehFinish(&roda->transform())) << "a part of the racer is the racer";
    EXPECT_TRUE(d->BolehFinish(&GameObject::create("Bola")->transform())) << "not a racer";
    EXPECT_TRUE(d->BolehFinish(nullptr));
}

TEST_F(BalapFinishT, ThePrizeFollowsPlaceDifficultyPerfectStartAndTheDailyLimit) {
    siapkan(1);
    struct Kasus {
        int dasar, tempat, kesulitan;
        bool sempurna;
        int menangHariIni;
        int harap;
        const char* rincian;
    };
    // The factors multiply: 15000 × 1.4 × 1.1 is 23100, and the daily limit halves it to 11550.
    // With four earlier wins the prize is still whole; with five it is halved, for second place as
    // well.
    const Kasus kasus[] = {
        {15000, 1, 1, true, 0, 16500, "Posisi 1: 15.000   ·   NORMAL ×1   ·   Start sempurna +10%"},
        {15000, 1, 2, false, 0, 21000, "Posisi 1: 15.000   ·   SULIT ×1,4"},
        {3000, 3, 0, false, 0, 2100, "Posisi 3: 3.000   ·   MUDAH ×0,7"},
        {500, 99, 2, false, 0, 700, "Ikut balap: 500   ·   SULIT ×1,4"},
        {15000, 1, 2, true, 5, 11550,
         "Posisi 1: 15.000   ·   SULIT ×1,4   ·   Start sempurna +10%   ·   Batas harian ×0,5"},
        {15000, 1, 1, false, 4, 15000, "Posisi 1: 15.000   ·   NORMAL ×1"},
        {7500, 2, 1, false, 5, 3750, "Posisi 2: 7.500   ·   NORMAL ×1   ·   Batas harian ×0,5"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.harap);
        // Clears the win count of the case before, so each case starts from exactly the wins it
        // adds itself.
        prefs().deleteAll();
        for (int i = 0; i < k.menangHariIni; ++i) BalapRekor::TambahMenang(scene());
        RaceSessionData::Kesulitan = k.kesulitan;
        d->StartSempurnaDidapat = k.sempurna;
        EXPECT_EQ(d->Hadiah(k.dasar, k.tempat), k.harap);
        EXPECT_EQ(d->rincianHadiah(), k.rincian);
        // Only first place adds a win. In the last case five are stored and the player comes
        // second, so the entry checked after the loop still ends in 5.
        EXPECT_EQ(BalapRekor::MenangHariIni(scene()), k.menangHariIni + (k.tempat == 1 ? 1 : 0));
    }
    EXPECT_EQ(prefs().getString("BALAP_MENANG_" + scene(), ""), BalapRekor::HariIni() + "|5");
    // A half goes to the even neighbour: 16500.5 down to 16500, 16501.5 up to 16502.
    EXPECT_EQ(BalapDirektur::BulatGenap(16500.5), 16500);
    EXPECT_EQ(BalapDirektur::BulatGenap(16501.5), 16502);
    EXPECT_EQ(BalapDirektur::BulatGenap(16500.49), 16500);
}

TEST_F(BalapFinishT, TheFifthWinOfTheDayPaysInFullAndTheNextFinishHalf) {
    siapkan(1);
    RaceSessionData::Kesulitan = 1;
    // The limit looks at the wins stored before the current one: the fifth finds four and pays in
    // full, and the second place after it finds five.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->Hadiah(15000, 1), 15000) << i;
    EXPECT_EQ(d->Hadiah(7500, 2), 3750);
    EXPECT_NE(d->rincianHadiah().find("Batas harian ×0,5"), std::string::npos);
}

TEST_F(BalapFinishT, ATestSkipCountsNoWinStoresNoTimeAndSwitchesItselfOff) {
    siapkan(1);
    // Given by hand, as no race is run here. It is the time that the second, ordinary result must
    // store.
    d->pembalap[0].waktu = 61.5f;
    BalapDirektur::TesLompat = true;
    // Prize and result both run under the switch, so neither the win nor the time is kept. The
    // switch is off after the result, and the same two calls below then count normally.
    d->Hadiah(15000, 1);
    d->TampilHasil(1, 15000);
    EXPECT_EQ(BalapRekor::MenangHariIni(scene()), 0);
    EXPECT_EQ(BalapRekor::Rekor(scene()), 0.0f);
    EXPECT_FALSE(BalapDirektur::TesLompat);
    d->Hadiah(15000, 1);
    d->TampilHasil(1, 15000);
    EXPECT_EQ(BalapRekor::MenangHariIni(scene()), 1);
    EXPECT_FLOAT_EQ(BalapRekor::Rekor(scene()), 61.5f);
    EXPECT_NE(log.find("hasil: posisi 1, hadiah 15000, rekor baru"), std::string::npos) << log;
}

TEST_F(BalapFinishT, ThePlayerStopsWithBrakesOnAndTheResultPhasesFollowOnce) {
    siapkan(1);
    lintasanLurus();
    auto* c = objek(0).addComponent<RodalajuBikeController>();
    // Disabled, so the component does not drive the bike itself; the test only reads the inputs
    // that the stop writes into it.
    c->setEnabled(false);
    d->pembalap[0].bike = c;
    // Placed on a child of the racer, so the stop has to look below the racer's own object to
    // switch the input off.
    auto* in = GameObject::create("Kontrol", &objek(0).transform())->addComponent<BikeInputProvider>();
    keBalap();
    std::vector<TahapBalap> tahap;
    // Added once the race is on, so the list holds only the closing phases. The second
    // PemainSelesai must add nothing to it.
    BalapDirektur::OnTahapBerubah().tambah([&](TahapBalap t) { tahap.push_back(t); });
    d->PemainSelesai();
    d->PemainSelesai();
    EXPECT_EQ(tahap, (std::vector<TahapBalap>{TahapBalap::Finish, TahapBalap::Hasil}));
    EXPECT_FALSE(in->enabled());
    EXPECT_EQ(c->bikeInput.Accelerate, 0.0f);
    EXPECT_EQ(c->bikeInput.Reverse, 1.0f);
    EXPECT_EQ(c->bikeInput.HandBrake, 1.0f);
    // The race is already in its result phase, so a late rival must not start the grace; a
    // negative value means it is not running.
    d->LawanFinishDuluan("Telat");
    EXPECT_LT(d->SisaTenggang, 0.0f) << "no grace after the race";
}

}  // namespace
}  // namespace zup::game::test
