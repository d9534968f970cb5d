// The duel handshake between three players' games in one room: who may
// challenge whom, the start both agree on, forged calls from a third player,
// and players leaving.
#include "DuelFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Reads the flag from the observer's own copy of the player, so it shows what has travelled
// through the room. An unknown player, a missing property and a value that isn't a bool all count
// as not in a duel.
bool inDuelDi(const Pemain& pengamat, const Pemain& siapa) {
    const NetPlayer* p = pengamat.lihat(siapa);
    if (!p) return false;
    const auto it = p->customProperties.find(DuelStatsTracker::PK_IN_DUEL);
    return it != p->customProperties.end() && it->second.asBool().value_or(false);
}

}  // namespace

TEST_F(DuelRoom, AStakedDuelRunsToItsResultAsEveryoneSeesIt) {
    CatatanDuel cat;
    duel(a, b, 1000);
    frames(5);
    EXPECT_TRUE(inDuelDi(c, a));
    EXPECT_TRUE(inDuelDi(c, b));
    // The stake leaves both wallets at the start: 100,000 - 1,000 = 99,000.
    EXPECT_EQ(a.dompet, 99'000);
    EXPECT_EQ(b.dompet, 99'000);
    EXPECT_EQ(a.betHariIni(), "1000");
    EXPECT_EQ(b.betHariIni(), "1000");
    // The arbiter is not simply the challenger: A, with actor number 1, is arbiter here and also
    // when it accepts a challenge from C, as a later test shows.
    EXPECT_TRUE(a.dm->IsArbiter());
    EXPECT_FALSE(b.dm->IsArbiter());
    EXPECT_EQ(cat.mulai, 3);  // both participants and the spectator

    // The finishes are reported in race order, B at 10 s and A at 11 s, each once the clock has
    // got there.
    sampaiSetelahGo(b, 10);
    b.dm->ReportLocalFinish(10);
    sampaiSetelahGo(a, 11);
    a.dm->ReportLocalFinish(11);
    ASSERT_TRUE(sampai([&] { return a.dm->CurrentState() == DS::Ended && b.dm->CurrentState() == DS::Ended; }));
    frames(5);
    // The winner receives both stakes, 99,000 + 2,000 = 101,000. The loser gets nothing back, and
    // its stake was already taken at the start.
    EXPECT_EQ(b.dompet, 101'000);
    EXPECT_EQ(a.dompet, 99'000);
    EXPECT_EQ(c.rekor->GetFormattedRecord(c.lihat(b)), "1W/0L");
    EXPECT_EQ(c.rekor->GetFormattedRecord(c.lihat(a)), "0W/1L");
    EXPECT_FALSE(inDuelDi(c, a));
    EXPECT_FALSE(inDuelDi(c, b));
    EXPECT_EQ(c.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(c.dompet, 100'000);
    // One result event per game, the spectator's included, though C's state, wallet and record
    // stay untouched.
    ASSERT_EQ(cat.hasil.size(), 3u);
    EXPECT_EQ(cat.hasil[0].menang, b.aktor());
    EXPECT_NEAR(cat.hasil[0].tMenang, 10, 0.05);
    EXPECT_NEAR(cat.hasil[0].tKalah, 11, 0.05);

    // Ended participants stay busy for a new challenger until they are idle again.
    cat.jawaban.clear();
    ASSERT_TRUE(c.dm->SendChallenge(c.lihat(a), DuelManager::DuelType::DragRace, 0));
    frames(5);
    ASSERT_EQ(cat.jawaban.size(), 1u);
    EXPECT_EQ(cat.jawaban[0], std::make_pair(false, std::string("Sedang sibuk")));
    // Nothing calls ResetState here; the managers have to return from Ended to Idle by themselves
    // within this time.
    detik(20);
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(b.dm->CurrentState(), DS::Idle);
}

TEST_F(DuelRoom, ForgedCallsFromAThirdPlayerChangeNothing) {
    duel(a, b, 1000);
    sampaiSetelahGo(a, 1);
    LogCapture log;
    // A challenge to B claiming to come from A.
    kirim(c, "RPC_ReceiveChallenge", {I(a.aktor()), I(0), L(500)}, b.aktor());
    // Starts: C as the challenger of B, and C starting A against B.
    kirim(c, "RPC_StartDuel", {I(c.aktor()), I(b.aktor()), I(0), L(1000), NetValue(jamServer() + 5.5)});
    // The pair, duel type and stake match the running duel, so the sender is what gives this call
    // away.
    kirim(c, "RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), L(1000), NetValue(jamServer() + 5.5)});
    // A result and a no-contest from someone who is not the arbiter, after the signal.
    kirim(c, "RPC_DuelEnded", {I(c.aktor()), I(a.aktor()), NetValue(5.0f), NetValue(6.0f)});
    // This one names the right pair, so it passes the participant check that stops the call before
    // it and is refused because C is not the arbiter.
    kirim(c, "RPC_DuelEnded", {I(b.aktor()), I(a.aktor()), NetValue(5.0f), NetValue(6.0f)});
    kirim(c, "RPC_DuelNoContest", {I(a.aktor()), I(b.aktor()), NetValue(std::string("palsu"))});
    // B does take part in the duel, but that is not enough: ending it is left to the arbiter, A.
    kirim(b, "RPC_DuelNoContest", {I(a.aktor()), I(b.aktor()), NetValue(std::string("kabur"))});
    kirim(b, "RPC_DuelEnded", {I(b.aktor()), I(a.aktor()), NetValue(5.0f), NetValue(6.0f)});

    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak challenge palsu dari nick-c (actor 1 ≠ 3)."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak StartDuel palsu dari nick-c (A=3, B=2)."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak StartDuel palsu dari nick-c (A=1, B=2)."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak DuelEnded: bukan peserta."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak DuelEnded dari nick-c (bukan arbiter)."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak NoContest dari nick-c."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak NoContest dari nick-b."));
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak DuelEnded dari nick-b (bukan arbiter)."));
    // Wallets at 99,000 show that no stake was taken twice, paid out or refunded, and the zero sum
    // that no win or loss was recorded.
    for (Pemain* p : {&a, &b}) {
        EXPECT_EQ(p->dm->CurrentState(), DS::InDuel) << p->nama;
        EXPECT_EQ(p->dompet, 99'000) << p->nama;
        EXPECT_EQ(p->rekor->_localWins + p->rekor->_localLosses, 0) << p->nama;
    }
    EXPECT_EQ(c.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(c.dompet, 100'000);
}

TEST_F(DuelRoom, RefusedChallengesAreCountedIntoOneLineEveryFewSeconds) {
    LogCapture log;
    // 32 refused challenges from C within a second: forged senders, wrong shapes, another duel type.
    for (int i = 0; i < 32; ++i) {
        // By remainder: 11 calls name A as sender, 11 have too few arguments and 10 carry duel
        // type 4, together 32. The first, i = 0, names A, so that is the line that gets logged.
        NetArray args = i % 3 == 0   ? NetArray{I(a.aktor()), I(0), L(500)}
                        : i % 3 == 1 ? NetArray{I(c.aktor())}
                                     : NetArray{I(c.aktor()), I(4), L(500)};
        // Sent without running frames in between, so that the whole batch arrives close together
        // and falls into one logging window.
        c.klien->rpcToPlayer(DuelManager::VIEW_ID, "RPC_ReceiveChallenge", b.aktor(), args);
    }
    frames(10);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak challenge palsu dari nick-c (actor 1 ≠ 3)."));
    // Moves past the logging window. The next refusal is written out again and brings the count of
    // those kept silent, 32 - 1 = 31.
    detik(5.5f);
    kirim(c, "RPC_ReceiveChallenge", {I(a.aktor()), I(0), L(500)}, b.aktor());
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Tolak challenge palsu dari nick-c (actor 1 ≠ 3), 31 lagi dibuang sebelumnya."));
    EXPECT_EQ(b.dm->CurrentState(), DS::Idle);
}

TEST_F(DuelRoom, CallsOfTheWrongShapeAreDropped) {
    // A real challenge has to be pending, otherwise the calls below could be dropped for the state
    // alone and their shape would go untested.
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 100));
    frames(5);
    ASSERT_EQ(b.dm->CurrentState(), DS::DecidingChallenge);
    CatatanDuel cat;
    const double go = jamServer() + 5.5;
    // No arguments, too few, the right number with wrong types, and a number where the flag
    // belongs, followed by a very long text.
    const std::vector<NetArray> rusak = {
        {},
        {I(b.aktor())},
        {NetValue(std::string("x")), NetValue(true), NetValue(std::string("y"))},
        {I(b.aktor()), I(5), NetValue(std::string(100000, 'z'))},  // wrong type for the flag
    };
    for (const NetArray& args : rusak) kirim(b, "RPC_RespondChallenge", args, a.aktor());
    // A start with the stake as text, a wrong duel type, a non-finite go time, extra arguments.
    kirim(b, "RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), NetValue(std::string("100")), NetValue(go)});
    // Each of these starts differs from a valid one in a single point: here the duel type, in the
    // next call a sixth argument.
    kirim(b, "RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(9), L(100), NetValue(go)});
    kirim(b, "RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), L(100), NetValue(go), I(1)});
    // A still waiting shows that no malformed answer was taken as a refusal, and no start event
    // was raised in any game, the spectator's included.
    EXPECT_EQ(a.dm->CurrentState(), DS::WaitingTargetResponse);
    EXPECT_EQ(cat.mulai, 0);
    // Only a refusal of the exact shape counts; its reason is cleaned and cut.
    kirim(b, "RPC_RespondChallenge", {I(b.aktor()), NetValue(false), NetValue(std::string(500, 'q') + "\n<b>")}, a.aktor());
    ASSERT_EQ(cat.jawaban.size(), 1u);
    // The reason went out with 500 + 4 = 504 characters, so this fails if it is passed on uncut.
    EXPECT_LE(cat.jawaban[0].second.size(), 120u);
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
}

TEST_F(DuelRoom, ChallengesThatAreRefusedBeforeAnythingIsSent) {
    CatatanDuel cat;
    a.dompet = 5'000;
    struct Kasus {
        const char* apa;
        // A function, because the target is looked up when the case runs. The cap case also uses
        // it to raise A's balance just before the challenge is sent.
        std::function<const NetPlayer*()> target;
        int64_t taruhan;
        const char* alasan;  // nullptr: no event
    };
    // 6,000 is more than the 5,000 A holds. For the cap, 400,000,001 is one too many while a
    // balance of 500,000,000 covers it, so the balance can't be the reason. The first two targets
    // are refused without an event.
    const std::vector<Kasus> kasus = {
        {"none", [] { return nullptr; }, 0, nullptr},
        {"self", [&] { return a.klien->localPlayer(); }, 0, nullptr},
        {"above the balance", [&] { return a.lihat(b); }, 6'000, "Saldo lo ga cukup buat taruhan segitu"},
        {"above the cap", [&] { a.dompet = 500'000'000; return a.lihat(b); }, 400'000'001,
         "Taruhan maksimal Rp 400,000,000 per duel."},
    };
    for (const Kasus& k : kasus) {
        cat.batal.clear();
        EXPECT_FALSE(a.dm->SendChallenge(k.target(), DuelManager::DuelType::DragRace, k.taruhan)) << k.apa;
        EXPECT_EQ(a.dm->CurrentState(), DS::Idle) << k.apa;
        if (k.alasan) EXPECT_EQ(cat.batal, std::vector<std::string>{k.alasan}) << k.apa;
        else EXPECT_TRUE(cat.batal.empty()) << k.apa;
    }
    frames(5);
    EXPECT_EQ(b.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(cat.diterima, 0);

    // Not idle: a pending challenge allows no second one.
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 0));
    EXPECT_FALSE(a.dm->SendChallenge(a.lihat(c), DuelManager::DuelType::DragRace, 0));
    frames(5);
    EXPECT_EQ(c.dm->CurrentState(), DS::Idle);

    // Outside a room.
    a.klien->leaveRoom();
    frames(10);
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
    // Built by hand with B's number and name, so that the call isn't refused merely for a null
    // target.
    NetPlayer orang;
    orang.actorNumber = 2;
    orang.nickname = "nick-b";
    EXPECT_FALSE(a.dm->SendChallenge(&orang, DuelManager::DuelType::DragRace, 0));
}

TEST_F(DuelRoom, BusyTargetsAnswerAndDuellingOnesAreRefusedByName) {
    CatatanDuel cat;
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 0));
    frames(5);
    ASSERT_TRUE(c.dm->SendChallenge(c.lihat(b), DuelManager::DuelType::DragRace, 0));
    frames(5);
    ASSERT_EQ(cat.jawaban.size(), 1u);
    // B turns C away by itself while still deciding on A's challenge, which stays open.
    EXPECT_EQ(cat.jawaban[0], std::make_pair(false, std::string("Sedang sibuk")));
    EXPECT_EQ(c.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(b.dm->CurrentState(), DS::DecidingChallenge);

    b.dm->AcceptChallenge();
    // Waits until C sees B's flag as well. C refuses on its own side from that copy, so without
    // the wait its challenge could still go out.
    ASSERT_TRUE(sampai([&] { return a.dm->IsInDuel() && c.rekor->IsPlayerInDuel(c.lihat(b)); }));
    cat.batal.clear();
    EXPECT_FALSE(c.dm->SendChallenge(c.lihat(b), DuelManager::DuelType::DragRace, 0));
    EXPECT_EQ(cat.batal, std::vector<std::string>{"nick-b sedang duel"});
}

TEST_F(DuelRoom, PlainDuelsAndCreatorsSkipTheMoneyChecks) {
    // A negative stake is a plain duel: no balance, no cap, no stake taken.
    a.dompet = 0;
    // The -50 becomes a stake of 0, which is why an empty wallet is enough and the day total is
    // not even written.
    duel(a, b, -50);
    EXPECT_EQ(a.dm->CurrentBet(), 0);
    EXPECT_EQ(a.dompet, 0);
    EXPECT_EQ(a.betHariIni(), "");
    a.dm->ResetState();
    b.dm->ResetState();
    frames(5);

    // A creator on either side lifts the cap but not the balance check.
    struct Kasus {
        bool aKreator, bKreator;
        int64_t dompetA;
        bool lolos;
    };
    // The stake is 500,000,000 against a cap of 400,000,000. One creator on either side is enough
    // to lift it. In the third case the balance would do, so the cap refuses; in the fourth the
    // cap is lifted but 400,000,000 doesn't cover the stake.
    for (const Kasus& k : {Kasus{true, false, 600'000'000, true}, Kasus{false, true, 600'000'000, true},
                           Kasus{false, false, 600'000'000, false}, Kasus{true, true, 400'000'000, false}}) {
        a.kreator = k.aKreator;
        b.kreator = k.bKreator;
        a.dompet = k.dompetA;
        b.dompet = 600'000'000;
        EXPECT_EQ(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 500'000'000), k.lolos)
            << k.aKreator << k.bKreator;
        // A is reset first, then the frames deliver whatever was sent, and B is reset last.
        // Resetting B before the delivery would leave it deciding when the next case begins.
        a.dm->ResetState();
        frames(5);
        b.dm->ResetState();
    }
    a.kreator = true;
    b.kreator = false;
    a.dompet = 600'000'000;
    duel(a, b, 500'000'000);
    EXPECT_EQ(a.dompet, 100'000'000);
    EXPECT_EQ(b.dompet, 100'000'000);
    EXPECT_EQ(a.betHariIni(), "");  // a creator's day total stays
    EXPECT_EQ(b.betHariIni(), "500000000");
}

TEST_F(DuelRoom, StartSignalsTooFarAheadOrBehindAreMovedToNowPlusTheBuffer) {
    // The limits are 10.5 s ahead and 3 s behind. 10.6 and -3.1 lie just outside and become now +
    // 5.5, while 10.4 lies inside and is kept.
    for (double geser : {10.6, -3.1, 10.4}) {
        ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 0));
        frames(5);
        ASSERT_EQ(b.dm->CurrentState(), DS::DecidingChallenge);
        // Both managers are called directly with this one value and no frame passes in between, so
        // the two go times can be checked to a microsecond.
        const double now = jamServer();
        // As B's accept sends it: B's own copy at once, A's through the room.
        b.dm->onRpc("RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), L(0), NetValue(now + geser)},
                    NetMessageInfo{b.aktor(), now, DuelManager::VIEW_ID});
        a.dm->onRpc("RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), L(0), NetValue(now + geser)},
                    NetMessageInfo{b.aktor(), now, DuelManager::VIEW_ID});
        const double harap = geser > 10.5 || geser < -3 ? now + 5.5 : now + geser;
        EXPECT_NEAR(a.dm->RaceGoTime(), harap, 1e-6) << geser;
        EXPECT_NEAR(b.dm->RaceGoTime(), harap, 1e-6) << geser;
        EXPECT_TRUE(a.dm->IsInDuel() && b.dm->IsInDuel());
        a.dm->ResetState();
        b.dm->ResetState();
        frames(5);
    }
}

TEST_F(DuelRoom, AStartWithAnotherStakeCancelsBothSidesAndTakesNothing) {
    CatatanDuel cat;
    LogCapture log;
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 1000));
    frames(5);
    ASSERT_EQ(b.dm->CurrentState(), DS::DecidingChallenge);
    // The challenge was for 1,000 and the start says 2,000. Neither side may begin a duel on a
    // stake that was not agreed.
    kirim(b, "RPC_StartDuel", {I(a.aktor()), I(b.aktor()), I(0), L(2000), NetValue(jamServer() + 5.5)});
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(b.dm->CurrentState(), DS::Idle);
    EXPECT_EQ(a.dompet, 100'000);
    EXPECT_EQ(b.dompet, 100'000);
    // An empty total rather than "0" shows that nothing was booked at all; a stake that is taken
    // and refunded leaves "0".
    EXPECT_EQ(b.betHariIni(), "");
    EXPECT_EQ(cat.mulai, 1);  // only the spectator saw a start
    EXPECT_TRUE(log.contains("Taruhan tidak cocok"));
}

TEST_F(DuelRoom, ALateStartReachesATimedOutChallengerAndTheAccepterRunsAlone) {
    struct Kasus {
        Pemain *penantang, *penerima;
        float tunggu;
        const char* alasan;
    };
    // B accepts A's challenge (B is no arbiter); A accepts C's (A is).
    for (const Kasus& k : {Kasus{&a, &b, 74, "Duel batal (wasit tidak merespon)."},
                           Kasus{&c, &a, 60, "Balapan gak kelar (mentok/kejebak)."}}) {
        // Recorded afresh for each case, so the exact event lists below hold that case alone.
        CatatanDuel cat;
        LogCapture log;
        // With 1 s the challenger gives up during the 1.2 s below, while the receiver is still
        // able to accept.
        k.penantang->dm->challengeTimeout = 1;
        ASSERT_TRUE(k.penantang->dm->SendChallenge(k.penantang->lihat(*k.penerima), DuelManager::DuelType::DragRace, 500));
        detik(1.2f);
        EXPECT_EQ(k.penantang->dm->CurrentState(), DS::Idle);
        EXPECT_EQ(cat.batal, std::vector<std::string>{"Timeout — target ga respond"});
        k.penerima->dm->AcceptChallenge();
        frames(5);
        EXPECT_TRUE(log.contains("[DuelManager] 🛡️ Abaikan StartDuel (bukan tantangan aktif, state=Idle)."));
        EXPECT_EQ(k.penantang->dompet, 100'000);
        ASSERT_TRUE(k.penerima->dm->IsInDuel());
        // The accepter can't know that the challenger has given up, so it starts and pays: 100,000
        // - 500 = 99,500.
        EXPECT_EQ(k.penerima->dompet, 99'500);
        // Checks both sides of the limit: one second before it the duel still runs, 0.2 s after it
        // the duel is over. The arbiter gives up 60 s after the signal; the other side allows 14 s
        // more before it stops waiting for the arbiter.
        sampaiSetelahGo(*k.penerima, k.tunggu - 1);
        EXPECT_TRUE(k.penerima->dm->IsInDuel());
        detik(1.2f);
        EXPECT_EQ(k.penerima->dm->CurrentState(), DS::Ended);
        EXPECT_EQ(cat.noContest, std::vector<std::string>{k.alasan});
        // A no-contest returns the stake and also takes it off the day total again.
        EXPECT_EQ(k.penerima->dompet, 100'000);
        EXPECT_EQ(k.penerima->betHariIni(), "0");
        k.penerima->dm->ResetState();
        k.penantang->dm->challengeTimeout = 15;
        frames(5);
    }
}

TEST_F(DuelRoom, TheOneWhoStaysWinsWhenTheOpponentLeaves) {
    // One second after the start, before the signal: times 0 and 0.
    CatatanDuel cat;
    duel(a, b, 1000);
    // Leaving this early means nobody has a race time yet, but the duel has begun and the stakes
    // are paid, so it ends with a winner and not as a no-contest.
    detik(1);
    a.klien->leaveRoom();
    ASSERT_TRUE(sampai([&] { return b.dm->CurrentState() == DS::Ended; }));
    ASSERT_FALSE(cat.hasil.empty());
    EXPECT_EQ(cat.hasil.back().menang, b.aktor());
    EXPECT_EQ(cat.hasil.back().tMenang, 0);
    EXPECT_EQ(cat.hasil.back().tKalah, 0);
    EXPECT_EQ(b.dompet, 101'000);
    EXPECT_EQ(a.dompet, 99'000);  // the leaver's stake stays spent
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
}

TEST_F(DuelRoom, TheArbiterLeavingAfterTheSignalPaysTheOneWhoStays) {
    duel(a, b, 1000);
    // Past the signal the result would come from the arbiter, and the arbiter is the one leaving.
    // B has to settle the duel alone, with the payout and the win.
    sampaiSetelahGo(a, 2);
    a.klien->leaveRoom();
    ASSERT_TRUE(sampai([&] { return b.dm->CurrentState() == DS::Ended; }));
    EXPECT_EQ(b.dompet, 101'000);
    EXPECT_EQ(b.rekor->GetFormattedRecord(b.klien->localPlayer()), "1W/0L");
    EXPECT_EQ(a.dompet, 99'000);
}

TEST_F(DuelRoom, PendingChallengesEndWhenTheOtherPlayerLeaves) {
    CatatanDuel cat;
    ASSERT_TRUE(a.dm->SendChallenge(a.lihat(b), DuelManager::DuelType::DragRace, 0));
    frames(5);
    b.klien->leaveRoom();
    frames(10);
    EXPECT_EQ(a.dm->CurrentState(), DS::Idle);
    // The single entry shows that the challenge ended because B left, not by running into its
    // timeout.
    EXPECT_EQ(cat.batal, std::vector<std::string>{"Player keluar room"});
}

TEST_F(DuelRoom, ASecondManagerOfTheGameDestroysItself) {
    // The fixture's managers stand for other players' games: the game's own one comes first here.
    DuelManager::Instance = {};
    auto* satu = GameObject::create("DuelManager")->addComponent<DuelManager>();
    ASSERT_TRUE(satu);
    // Held as a Ref, which turns null when the component is destroyed; a raw pointer would be left
    // dangling and could not be tested.
    Ref<DuelManager> dua = GameObject::create("DuelManager 2")->addComponent<DuelManager>();
    frames(1);
    EXPECT_FALSE(dua);
    EXPECT_EQ(DuelManager::Instance.get(), satu);
    // This manager was made outside the fixture's players, so the test removes it itself.
    destroyImmediate(&satu->gameObject());
}
