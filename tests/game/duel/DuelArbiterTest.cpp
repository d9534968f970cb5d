// The money and result side: the arbiter's decision from the finish times,
// the server's bound on a reported time, the payout under the gift
// allowance, the refund and the day's stake total.
#include "DuelFixture.h"

#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

TEST_F(DuelRoom, TheArbiterDecidesFromTheFinishTimes) {
    struct Kasus {
        const char* apa;
        double tB, tA;  // seconds after the signal; below 0 never finishes
        bool bMenang;
        float tMenang, tKalah;
    };
    // B challenges A here, so the challenger is not the arbiter.
    const std::vector<Kasus> kasus = {
        {"equal times: the challenger", 8, 8, true, 8, 8},
        {"faster accepter", 9, 7, false, 7, 9},
        {"only one finishes", -1, 7, false, 7, 7},
    };
    for (const Kasus& k : kasus) {
        CatatanDuel cat;
        a.dompet = b.dompet = 100'000;
        duel(b, a, 1000);
        ASSERT_TRUE(a.dm->IsArbiter());
        const double go = a.dm->RaceGoTime();
        bool lapB = false, lapA = false;
        double lapTerakhir = 0;
        ASSERT_TRUE(sampai([&] {
            const double t = jamServer() - go;
            if (!lapB && k.tB >= 0 && t >= k.tB) b.dm->ReportLocalFinish(float(k.tB)), lapB = true, lapTerakhir = t;
            if (!lapA && k.tA >= 0 && t >= k.tA) a.dm->ReportLocalFinish(float(k.tA)), lapA = true, lapTerakhir = t;
            return a.dm->CurrentState() == DS::Ended;
        }, 30)) << k.apa;
        if (k.tB < 0) {
            EXPECT_NEAR(jamServer() - go - lapTerakhir, 4, 0.2) << k.apa;  // the grace
        }
        frames(5);
        ASSERT_FALSE(cat.hasil.empty()) << k.apa;
        EXPECT_EQ(cat.hasil[0].menang, k.bMenang ? b.aktor() : a.aktor()) << k.apa;
        EXPECT_NEAR(cat.hasil[0].tMenang, k.tMenang, 0.05) << k.apa;
        EXPECT_NEAR(cat.hasil[0].tKalah, k.tKalah, 0.05) << k.apa;
        EXPECT_EQ((k.bMenang ? b : a).dompet, 101'000) << k.apa;
        EXPECT_EQ((k.bMenang ? a : b).dompet, 99'000) << k.apa;
        a.dm->FinishDuelAndReset();
        b.dm->FinishDuelAndReset();
        frames(3);
    }
}

TEST_F(DuelRoom, NobodyFinishingWithinTheLimitGivesBothStakesBack) {
    CatatanDuel cat;
    duel(a, b, 1000);
    sampaiSetelahGo(a, 59.5);
    EXPECT_TRUE(a.dm->IsInDuel());
    detik(1);
    frames(5);
    EXPECT_EQ(cat.noContest, (std::vector<std::string>{"Balapan gak kelar (mentok/kejebak).",
                                                        "Balapan gak kelar (mentok/kejebak)."}));
    EXPECT_EQ(a.dompet, 100'000);
    EXPECT_EQ(b.dompet, 100'000);
    EXPECT_EQ(a.betHariIni(), "0");
    EXPECT_EQ(b.betHariIni(), "0");
    EXPECT_EQ(a.rekor->_localWins + a.rekor->_localLosses + b.rekor->_localWins + b.rekor->_localLosses, 0);
}

TEST_F(DuelRoom, AReportedTimeIsBoundByTheServersMeasure) {
    duel(a, b, 0);
    LogCapture log;
    const double go = a.dm->RaceGoTime();
    // The finish call carries the room's time of sending: deliver it as if sent at go + measured.
    auto lapor = [&](Pemain& p, float waktu, double terukur) {
        a.dm->onRpc("RPC_ReportFinish", {I(p.aktor()), NetValue(waktu)},
                    NetMessageInfo{p.aktor(), go + terukur, DuelManager::VIEW_ID});
    };
    sampaiSetelahGo(a, 12.5);
    lapor(b, 1.2f, 10);
    EXPECT_NEAR(a.dm->FinishTimeB(), 9.5, 1e-4);
    lapor(b, 7, 11);  // a second report of the same player
    EXPECT_NEAR(a.dm->FinishTimeB(), 9.5, 1e-4);
    lapor(a, 12, 10);
    EXPECT_NEAR(a.dm->FinishTimeA(), 10, 1e-4);

    a.dm->ResetState();
    b.dm->ResetState();
    frames(3);
    duel(a, b, 0);
    const double go2 = a.dm->RaceGoTime();
    sampaiSetelahGo(a, 2.5);
    a.dm->onRpc("RPC_ReportFinish", {I(b.aktor()), NetValue(1.2f)}, NetMessageInfo{b.aktor(), go2 + 2, DuelManager::VIEW_ID});
    EXPECT_LT(a.dm->FinishTimeB(), 0);
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak lapor finish nick-b 1.50s (< 6.03s, tidak masuk akal)."));
    // Spectators and strangers never store a time; the claimed actor number is not trusted.
    a.dm->onRpc("RPC_ReportFinish", {I(b.aktor()), NetValue(5.0f)}, NetMessageInfo{c.aktor(), go2 + 5, DuelManager::VIEW_ID});
    EXPECT_LT(a.dm->FinishTimeB(), 0);
    c.dm->onRpc("RPC_ReportFinish", {I(b.aktor()), NetValue(5.0f)}, NetMessageInfo{b.aktor(), go2 + 5, DuelManager::VIEW_ID});
    EXPECT_LT(c.dm->FinishTimeB(), 0);
}

TEST_F(DuelRoom, TheWinnersGainIsCutToTheGiftAllowanceUnlessACreatorIsInvolved) {
    struct Kasus {
        bool aKreator, bKreator;
        int64_t dibayar;
        int64_t hangus;  // 0: no notice
    };
    for (const Kasus& k : {Kasus{false, false, 1'300'000, 700'000}, Kasus{true, false, 2'000'000, 0},
                           Kasus{false, true, 2'000'000, 0}}) {
        a.kreator = k.aKreator;
        b.kreator = k.bKreator;
        a.dompet = b.dompet = 5'000'000;
        a.jatah = b.jatah = 300'000;
        a.pesanError.clear();
        a.diterima = 0;
        duel(b, a, 1'000'000);  // A, the arbiter, wins alone after the grace
        sampaiSetelahGo(a, 7);
        a.dm->ReportLocalFinish(7);
        ASSERT_TRUE(sampai([&] { return a.dm->CurrentState() == DS::Ended; }));
        EXPECT_EQ(a.dompet, 4'000'000 + k.dibayar) << k.aKreator << k.bKreator;
        if (k.hangus) {
            ASSERT_EQ(a.pesanError.size(), 1u);
            EXPECT_EQ(a.pesanError[0], "Menang duel! Tapi limit terima coin harian tercapai —\n"
                                       "Rp 700,000 dari hadiah HANGUS (anti transfer coin ilegal).");
            EXPECT_EQ(a.diterima, 300'000);
        } else {
            EXPECT_TRUE(a.pesanError.empty());
        }
        frames(5);
        a.dm->FinishDuelAndReset();
        b.dm->FinishDuelAndReset();
        frames(3);
    }
}

TEST_F(DuelRoom, TheDaysStakeTotalFillsUpAndEmptiesOnARefund) {
    CatatanDuel cat;
    a.dompet = 10'000'000'000;
    for (int i = 0; i < 16; ++i) a.dm->RecordDailyBet(250'000'000);
    EXPECT_EQ(a.dm->GetDailyBet(), 4'000'000'000);
    EXPECT_EQ(a.dm->RemainingDailyBet(), 0);
    EXPECT_FALSE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 250'000'000));
    EXPECT_EQ(cat.batal.back(), "Limit taruhan harian Rp 4,000,000,000 tercapai — sisa hari ini Rp 0.");
    a.kreator = true;
    EXPECT_EQ(a.dm->RemainingDailyBet(), std::numeric_limits<int64_t>::max());
    a.kreator = false;

    // A refund lowers the total; on a new day it starts from 0 and never goes below.
    a.dm->RefundDailyBet(1'000'000'000);
    EXPECT_EQ(a.dm->GetDailyBet(), 3'000'000'000);
    a.prefs->setString(DuelManager::KEY_BET_DATE, "2000-01-01");
    EXPECT_EQ(a.dm->GetDailyBet(), 0);
    a.dm->RefundDailyBet(5'000);
    EXPECT_EQ(a.betHariIni(), "0");
    EXPECT_EQ(a.prefs->getString(DuelManager::KEY_BET_DATE),
              DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant()));
    a.prefs->setString(DuelManager::KEY_BET_TODAY, "bukan angka");
    EXPECT_EQ(a.dm->GetDailyBet(), 0);
}

TEST_F(DuelRoom, UnderTheRebaseTheCapsAreSmaller) {
    EkonomiRebase::FITUR_AKTIF = true;
    siapkan(d);
    EXPECT_EQ(d.dm->maxDuelBetNonCreator, 10'000'000);
    EXPECT_EQ(d.dm->dailyBetLimit, 50'000'000);
    CatatanDuel cat;
    d.dompet = 100'000'000;
    EXPECT_FALSE(d.dm->SendChallenge(d.lihat(a), DuelManager::DuelType::DragRace, 20'000'000));
    EXPECT_EQ(cat.batal.back(), "Taruhan maksimal Rp 10,000,000 per duel.");
}

TEST_F(DuelRoom, AFailedEscrowCancelsTheDuelAndRefundsTheOtherSide) {
    CatatanDuel cat;
    LogCapture log;
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 1000));
    frames(5);
    a.dompet = 10;  // spent elsewhere while waiting
    b.dm->AcceptChallenge();
    frames(10);
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Escrow gagal (Saldo taruhan tidak cukup.) → no-contest."));
    EXPECT_EQ(a.dompet, 10);
    EXPECT_EQ(b.dompet, 100'000);
    EXPECT_EQ(b.betHariIni(), "0");
    EXPECT_EQ(a.dm->CurrentState(), DS::Ended);
    EXPECT_EQ(b.dm->CurrentState(), DS::Ended);
}

// A is the arbiter and lies; B rides honestly. Whatever A declares for itself that B cannot check
// against the times it holds ends as a no-contest on B: its stake back, no loss.
TEST_F(DuelRoom, AnArbitersResultThatTheTimesDoNotBearOutGivesTheStakeBack) {
    struct Kasus {
        const char* apa;
        double kirimDi;       // seconds after the signal the result goes out; below 0 before the signal
        double laporA, laporB;  // finish reports, seconds after the signal; below 0 none
        float tMenangA;       // the winner's time A names for itself
    };
    const std::vector<Kasus> kasus = {
        {"before the signal, 0.3 s after the accept", -5.2, -1, -1, 1},
        {"after the signal, nobody finished", 2, -1, -1, 6},
        {"B finished first", 9.5, 9, 8, 9},
        {"A names a time it never reported", 9.5, 9, -1, 6},
        {"A's own report is below what any bike can do", 4, 3.2, -1, 3.2f},
        {"A's own 5.2 s is below what its bike can do", 5.5, 5.2, -1, 5.2f},
    };
    for (const Kasus& k : kasus) {
        CatatanDuel cat;
        LogCapture log;
        b.dompet = 100'000;
        duel(b, a, 5000);
        ASSERT_TRUE(a.dm->IsArbiter()) << k.apa;
        a.dm->setEnabled(false);  // A's honest routine stays out of it
        const double go = b.dm->RaceGoTime();
        if (k.kirimDi < 0) ASSERT_LT(jamServer(), go) << k.apa;
        bool lapA = false, lapB = false;
        ASSERT_TRUE(sampai([&] {
            const double t = jamServer() - go;
            if (!lapA && k.laporA >= 0 && t >= k.laporA) kirim(a, "RPC_ReportFinish", {I(a.aktor()), NetValue(float(k.laporA))}), lapA = true;
            if (!lapB && k.laporB >= 0 && t >= k.laporB) b.dm->ReportLocalFinish(float(k.laporB)), lapB = true;
            return t >= k.kirimDi;
        }, 20)) << k.apa;
        kirim(a, "RPC_DuelEnded", {I(a.aktor()), I(b.aktor()), NetValue(k.tMenangA), NetValue(k.tMenangA + 1)});
        EXPECT_EQ(b.dm->CurrentState(), DS::Ended) << k.apa;
        EXPECT_EQ(cat.noContest, std::vector<std::string>{"Hasil duel tidak cocok sama waktu finish."}) << k.apa;
        EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Hasil dari nick-a tidak cocok (")) << k.apa;
        EXPECT_EQ(b.dompet, 100'000) << k.apa;
        EXPECT_EQ(b.betHariIni(), "0") << k.apa;
        EXPECT_EQ(b.rekor->_localLosses, 0) << k.apa;
        a.dm->setEnabled(true);
        a.dm->ResetState();
        b.dm->ResetState();
        frames(3);
    }
}

// A liar's finish below what his own bike can do is dropped by the honest arbiter, who then wins on
// its own time: 3.2 s, 5.2 s (just above the floor of a bike no catalogue bike comes near), or any
// time from a rider whose bike this client has none of.
TEST_F(DuelRoom, AFinishFasterThanTheRidersOwnBikeIsDroppedAndTheHonestRiderWins) {
    struct Kasus {
        const char* apa;
        float waktu;
        std::optional<DuelPerformaMotor> motorB;
        const char* baris;
    };
    const std::vector<Kasus> kasus = {
        {"3.2 s on the strongest bike", 3.2f, DuelPerformaMotor{330, 22}, "nick-b 3.20s (< 6.03s, tidak masuk akal)."},
        {"5.2 s on the strongest bike", 5.2f, DuelPerformaMotor{330, 22}, "nick-b 5.20s (< 6.03s, tidak masuk akal)."},
        {"8 s on a scooter", 8, DuelPerformaMotor{120, 11}, "nick-b 8.00s (< 8.53s, tidak masuk akal)."},
        {"8 s with no bike here", 8, std::nullopt, "nick-b 8.00s (motornya tidak ada di sini)."},
    };
    for (const Kasus& k : kasus) {
        LogCapture log;
        a.dompet = 100'000;
        b.motor = k.motorB;
        duel(b, a, 5000);
        ASSERT_TRUE(a.dm->IsArbiter());
        sampaiSetelahGo(a, k.waktu);
        kirim(b, "RPC_ReportFinish", {I(b.aktor()), NetValue(k.waktu)});
        EXPECT_LT(a.dm->FinishTimeB(), 0) << k.apa;
        EXPECT_TRUE(log.contains(std::string("[DuelManager] 🛡️ Tolak lapor finish ") + k.baris)) << k.apa;
        EXPECT_TRUE(a.dm->IsInDuel()) << k.apa;
        sampaiSetelahGo(a, 9);
        a.dm->ReportLocalFinish(9);
        ASSERT_TRUE(sampai([&] { return a.dm->CurrentState() == DS::Ended; })) << k.apa;
        EXPECT_EQ(a.dompet, 105'000) << k.apa;
        for (Pemain* p : {&a, &b}) p->dm->ResetState();
        frames(3);
    }
    EXPECT_EQ(a.rekor->_localWins, 4);
    EXPECT_NEAR((DuelPerformaMotor{185, 30}.WaktuMin(400)), 5.16, 0.01);
}
