// The race manager: which flow runs, the older AI line-up, places and prizes,
// the loss without a director, the older standings, the doubled prize's guard,
// and the quick restart, rematch and replay guards.
#include "game/race/RaceFixture.h"

#include "platform/audio/AudioEngine.h"

namespace zup::game::test {
namespace {

// With the director's own AI switched on, set-up leaves just the player in the list, and the race
// waits for MulaiBalapV2 instead of counting down by itself.
TEST_F(RaceTest, OfflineDefaultsHandTheRaceToTheDirector) {
    pasangDirektur();
    siap();
    EXPECT_TRUE(rm->PakaiV2());
    EXPECT_TRUE(rm->AIBaruAktif());
    EXPECT_EQ(catat.pasang, 1);
    ASSERT_EQ(rm->racers.size(), 1u) << "no older AI beside the director's own";
    EXPECT_EQ(rm->racers[0]->name, "Player");
    EXPECT_EQ(rm->racers[0]->transform->gameObject().tag(), "PlayerMotor");
    // Together with the 0.3 s of siap this is 4.3 s, past the point where the older three-second
    // count would have said GO.
    seconds(4);
    EXPECT_EQ(rm->countdownText->text(), "") << "the older countdown never runs";
    EXPECT_FALSE(rm->isRaceActive);
    EXPECT_TRUE(rm->templateDibuang());
    EXPECT_TRUE(rm->enemyPrefabs.empty());
    EXPECT_TRUE(logged("[RaceManager] ⚡ Free Ride: template AI dibuang + aset dilepas"));
    EXPECT_FALSE(gas->activeSelf());
    // The director's go signal: it activates the race, brings the riding buttons back and
    // unfreezes the player's bike.
    rm->MulaiBalapV2();
    EXPECT_TRUE(rm->isRaceActive);
    EXPECT_TRUE(gas->activeSelf());
    EXPECT_FALSE(rm->racers[0]->rb->isKinematic());
}

// The director hooks are in place and would take the race offline; being in a room overrides them,
// so pasang is not called and the older line-up and countdown run.
TEST_F(RaceTest, InARoomTheOlderFlowRunsWithoutADirector) {
    pasangDirektur();
    GameplayManager::kait().diRoom = [] { return true; };
    scene();
    EXPECT_FALSE(rm->PakaiV2());
    seconds(0.3f);
    EXPECT_EQ(catat.pasang, 0);
    EXPECT_EQ(rm->racers.size(), 2u);
    EXPECT_EQ(rm->countdownText->text(), "3");
    EXPECT_TRUE(rm->racers[1]->rb->isKinematic());
    EXPECT_FALSE(rm->racers[1]->aiScript->enabled()) << "the older AI waits for GO";
    // Set-up ends about 0.2 s after the start and the count takes 3 s, so GO falls near 3.2 s.
    // This step stops at 3.2 s, just short of it, and the next one reaches 3.4 s.
    seconds(2.9f);
    EXPECT_FALSE(rm->isRaceActive);
    seconds(0.2f);
    EXPECT_EQ(rm->countdownText->text(), "GO!");
    EXPECT_TRUE(rm->isRaceActive);
    EXPECT_TRUE(entri("Enemy 1").aiScript->enabled());
    EXPECT_FALSE(entri("Enemy 1").rb->isKinematic());
    // GO! stays up for about a second before the text is emptied.
    seconds(1.1f);
    EXPECT_EQ(rm->countdownText->text(), "");
}

TEST_F(RaceTest, TheOlderAIStandsOnItsGridPoints) {
    // Point 0 belongs to the player, so the AI take points 1 and up, at x = 3 * index. The number
    // of AI is the smaller of what the mode asks for and the points left over: Race1v4 with two
    // points gets one rider, at x = 3.
    struct Kasus {
        GameMode mode;
        int titik;
        std::vector<float> x;  // grid point of each older AI
    } kasus[] = {{GameMode::Race1v1, 5, {3}}, {GameMode::Race1v4, 5, {3, 6, 9, 12}}, {GameMode::Race1v4, 2, {3}}};
    bool pertama = true;
    for (const auto& k : kasus) {
        // Each case needs a new scene and clean statics, so the whole fixture is taken down and
        // set up again. The first case uses the set-up the test framework already ran.
        if (!pertama) TearDown(), SetUp();
        pertama = false;
        RaceSessionData::CurrentMode = k.mode;
        siap(k.titik);
        ASSERT_EQ(rm->racers.size(), k.x.size() + 1) << k.titik;
        for (size_t i = 0; i < k.x.size(); ++i) {
            const auto& e = *rm->racers[i + 1];
            EXPECT_EQ(e.name, "Enemy " + std::to_string(i + 1));
            EXPECT_TRUE(e.aiScript);
            EXPECT_NEAR(e.transform->position().x, k.x[i], 0.3f);
        }
    }
}

TEST_F(RaceTest, TheOlderCountHoldsABikeSomethingElseUnfreezes) {
    siap();
    RideBody* pemain = entri("Player").rb.get();
    ASSERT_TRUE(pemain);
    ASSERT_TRUE(pemain->isKinematic());
    // Taken before the bike is released, so the later distance check also catches a bike that
    // dropped or rolled during the frame it was free.
    const Vector3 titik = pemain->position();
    pemain->setKinematic(false);  // the rider mounting the bike a few frames after its spawn
    frames(1);
    EXPECT_TRUE(pemain->isKinematic()) << "held again before the next physics step";
    // The clock stands at about 2.8 s here, still inside the count; the next half second carries
    // it past GO at about 3.2 s.
    seconds(2.5f);
    EXPECT_TRUE(pemain->isKinematic());
    EXPECT_LT((pemain->position() - titik).magnitude(), 0.05f) << "still on its grid point";
    seconds(0.5f);
    ASSERT_TRUE(rm->isRaceActive);
    EXPECT_FALSE(pemain->isKinematic()) << "free from GO";
}

TEST_F(RaceTest, TheOlderAIKeepsItsGridLaneOffTheStart) {
    // The grid stands across the road; riders all aiming at the circuit's line would close on
    // the player beside them and wedge the field on the first straight.
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    siap(5);
    ASSERT_EQ(rm->racers.size(), 5u);
    seconds(3.2f);
    ASSERT_TRUE(rm->isRaceActive);
    // Up the first side (before the corner at z = 60) each stays on its grid point's line.
    for (int step = 0; step < 12; ++step) {
        // Twelve samples a quarter second apart cover 3 s of riding, so a rider that swerves and
        // comes back is likely to be caught as well.
        seconds(0.25f);
        for (int n = 1; n <= 4; ++n) {
            const Vector3 p = entri("Enemy " + std::to_string(n)).transform->position();
            // Lanes are 3 m apart, so a drift under 1.2 m keeps each rider nearer its own line
            // than its neighbour's. Samples from z = 40 on are skipped, which leaves room for
            // riders to start bending towards the corner.
            if (p.z < 40) EXPECT_NEAR(p.x, 3.0f * float(n), 1.2f) << "Enemy " << n << " left its lane at z " << p.z;
        }
    }
    // Riders that never moved would pass the lane check, so they must also have got more than 10 m
    // up the road.
    for (int n = 1; n <= 4; ++n) EXPECT_GT(entri("Enemy " + std::to_string(n)).transform->position().z, 10.0f) << n;
}

TEST_F(RaceTest, PlacesPayTheirBasePrizeThroughTheDirector) {
    // The player third behind two older AI riders, with a director: it pays the director's amount.
    pasangDirektur(false);
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    // Set after pasangDirektur, which installs a pass-through hook. Doubling the base and adding
    // the place makes the result show both arguments: third place gives 3000 * 2 + 3 = 6003.
    RaceManager::kait().hadiah = [](int base, int place) { return base * 2 + place; };
    siap();
    // HitungHadiah gives the base prize, without the director's hook. From fourth place on it
    // stays at 500, and the place 99 used for a loss gets the same.
    const int tabel[] = {15000, 7500, 3000, 500, 500, 500};
    for (int place = 1; place <= 5; ++place) EXPECT_EQ(rm->HitungHadiah(place), tabel[place - 1]) << place;
    EXPECT_EQ(rm->HitungHadiah(99), 500);
    const int64_t awal = koin();
    rm->OnRacerFinish(objek("Enemy 1"), false);
    // The second AI is recorded as a finisher, but just the first one ahead of the player is
    // announced to the director.
    rm->OnRacerFinish(objek("Enemy 2"), false);
    EXPECT_EQ(catat.lawanDuluan, std::vector<std::string>{"Enemy 1"});
    EXPECT_EQ(koin(), awal) << "a director's AI win starts its grace, it pays nothing yet";
    rm->OnRacerFinish(objek("Player"), true);
    EXPECT_EQ(koin() - awal, 2 * 3000 + 3);
    EXPECT_EQ(rm->lastEarnedReward, 6003);
    EXPECT_EQ(catat.hasil, (std::vector<std::pair<int, int>>{{3, 6003}}));
    EXPECT_EQ(catat.pemainSelesai, 1);
    EXPECT_EQ(catat.dicatat, (std::vector<std::string>{"Enemy 1", "Enemy 2", "Player"}));
    EXPECT_EQ(entri("Player").currentRank, 3);
    // A second report of the same finish changes nothing.
    rm->OnRacerFinish(objek("Player"), true);
    EXPECT_EQ(rm->finishedCount, 3);
    EXPECT_EQ(koin() - awal, 6003);
}

TEST_F(RaceTest, WithoutADirectorAnAIWinPaysTheParticipationPrizeAtOnce) {
    // The older finish panel takes the riding controls away: the photo card sits where they were.
    GameObject* kemudi = GameObject::create("KemudiUji");
    // Stands in for the on-screen riding controls; the manager asks this hook which objects to
    // hide when the older panel opens.
    RaceManager::kait().kontrolBerkendara = [kemudi] { return std::vector<GameObject*>{kemudi}; };
    siap();
    const int64_t awal = koin();
    // With no director there is no grace period: the first AI over the line settles the race, pays
    // 500 and sets sudahBayar, which blocks any later payment.
    rm->OnRacerFinish(objek("Enemy 1"), false);
    EXPECT_EQ(koin() - awal, 500);
    EXPECT_TRUE(rm->sudahBayar);
    EXPECT_TRUE(rm->finishPanel->activeSelf());
    EXPECT_FALSE(kemudi->activeSelf());
    EXPECT_EQ(rm->finishRankText->text(), "KALAH!\n<size=40>LAWAN FINISH DULUAN</size>");
    EXPECT_EQ(rm->rewardText->text(), "HADIAH: Rp 500");
    EXPECT_TRUE(logged("MUSUH JUARA 1! Player Kalah. Menampilkan UI Lose..."));
    int selesai = 0;
    RaceManager::kait().balapSelesai = [&](int place) { selesai = place; };
    // The player can still cross the line after the loss. The finish is counted as place 2 and
    // reported through balapSelesai, while sudahBayar keeps the wallet as it is.
    rm->OnRacerFinish(objek("Player"), true);
    EXPECT_EQ(selesai, 2) << "the missions still hear of the finish";
    EXPECT_EQ(koin() - awal, 500) << "but nothing more is paid";
    EXPECT_TRUE(logged("[RACE] Player Finish di Posisi 2"));
}

TEST_F(RaceTest, APlayerWinWithoutADirectorShowsTheOlderPanel) {
    siap();
    const int64_t awal = koin();
    rm->OnRacerFinish(objek("Player"), true);
    // No hadiah hook is set here, so the first-place base prize reaches the wallet unchanged.
    EXPECT_EQ(koin() - awal, 15000);
    EXPECT_EQ(rm->finishRankText->text(), "MENANG!\n<size=40>JUARA 1</size>");
    EXPECT_EQ(rm->rewardText->text(), "HADIAH: Rp 15,000");
    EXPECT_FALSE(gas->activeSelf());
}

TEST_F(RaceTest, TheDoubledPrizeIsPaidOnce) {
    siap();
    const int64_t awal = koin();
    rm->OnRacerFinish(objek("Player"), true);
    rm->ApplyDoubleReward();
    // The first call adds the prize once more, 15000 + 15000 = 30000, and sets hasDoubled; that
    // flag makes this second call do nothing.
    rm->ApplyDoubleReward();
    EXPECT_EQ(koin() - awal, 30000);
    EXPECT_TRUE(rm->hasDoubled);
    EXPECT_FALSE(rm->doubleRewardButton->activeSelf());
    EXPECT_EQ(rm->rewardText->text(), "HADIAH: Rp 30,000");
    const Color hijau = rm->rewardText->color();
    EXPECT_EQ(hijau.r, 0);
    EXPECT_EQ(hijau.g, 1);
    // A quick restart offers it again, for the next race's prize.
    rm->ResetUlangV2();
    EXPECT_TRUE(rm->doubleRewardButton->activeSelf());
    EXPECT_FALSE(rm->hasDoubled || rm->sudahBayar || rm->isRaceActive);
    EXPECT_EQ(rm->finishedCount, 0);
    EXPECT_FALSE(entri("Player").isFinished);
    EXPECT_EQ(entri("Player").currentRank, 0);
}

TEST_F(RaceTest, OlderStandingsRankByWaypointThenDistance) {
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    siap();
    seconds(3.2f);
    ASSERT_TRUE(rm->isRaceActive);
    ASSERT_EQ(rm->racers.size(), 5u);
    // The AI riders stop where they are; the player rides 40 m short of the second node.
    for (const auto& e : rm->racers)
        if (BikeAI* ai = e->aiScript.get()) ai->setEnabled(false);
    // Node 3 puts Enemy 1 ahead on waypoints alone, whatever its distance to the next node.
    entri("Enemy 1").aiScript->currentNode = 3;
    entri("Player").transform->setPosition({0, 0.5f, 20});
    // The player was moved by hand, so its stored progress no longer fits. Clearing the flag makes
    // the next calculation start from the new position: between node 0 at z = 0 and node 1 at z =
    // 60, a z of 20 gives index 1 with 40 m to go.
    entri("Player").progressInit = false;
    rm->CalculatePositions();
    EXPECT_EQ(entri("Player").waypointIndex, 1);
    EXPECT_NEAR(entri("Player").distToNext, 40, 0.6f);
    EXPECT_EQ(entri("Enemy 1").currentRank, 1);
    EXPECT_EQ(entri("Player").currentRank, 2);
    EXPECT_EQ(rm->positionText->text(), "Posisi 2/5");
    // A finished racer keeps its place ahead of any further unfinished one.
    rm->OnRacerFinish(objek("Enemy 4"), false);
    rm->CalculatePositions();
    EXPECT_EQ(entri("Enemy 4").currentRank, 1);
    EXPECT_EQ(rm->racers[0]->name, "Enemy 4");
    EXPECT_EQ(rm->positionText->text(), "Posisi 3/5");
    EXPECT_EQ(RaceManager::GetRankSuffix(4), "th");
    // Eleven ends in 1 but takes "th", so the suffix cannot come from the last digit alone.
    EXPECT_EQ(RaceManager::GetRankSuffix(11), "th");
}

TEST_F(RaceTest, AFinishDuringAReplayChangesNothing) {
    pasangDirektur();
    siap();
    bool main = true;
    // The hook reads the local variable by reference, so flipping main below ends the replay
    // without installing a new hook.
    RaceManager::kait().sedangMain = [&] { return main; };
    const int64_t awal = koin();
    rm->OnRacerFinish(objek("Player"), true);
    EXPECT_EQ(rm->finishedCount, 0);
    EXPECT_FALSE(entri("Player").isFinished);
    EXPECT_EQ(koin(), awal);
    main = false;
    // The ignored report left no trace on the racer, so the same call now counts as its first
    // finish.
    rm->OnRacerFinish(objek("Player"), true);
    EXPECT_EQ(rm->finishedCount, 1);
}

TEST_F(RaceTest, TheGraceOverPaysTheLossOnce) {
    pasangDirektur();
    siap();
    const int64_t awal = koin();
    // The player did not finish, so the result carries place 99 and the participation prize of
    // 500. The repeated call must neither pay nor show the result again.
    rm->TenggangHabisV2();
    rm->TenggangHabisV2();
    EXPECT_EQ(koin() - awal, 500);
    EXPECT_EQ(catat.hasil, (std::vector<std::pair<int, int>>{{99, 500}}));
    EXPECT_EQ(catat.pemainSelesai, 1);
}

TEST_F(RaceTest, RacersAreFoundFromAnyPartOfTheirBike) {
    siap();
    Transform& akar = *entri("Player").transform;
    // A child of the bike's root, like the part a trigger may report; CariRacer has to get from it
    // up to the racer's own transform.
    GameObject* roda = GameObject::create("Roda", &akar);
    EXPECT_EQ(rm->CariRacer(&roda->transform()), &entri("Player"));
    EXPECT_EQ(rm->CariRacer(&akar), &entri("Player"));
    // A null transform and an object outside any bike both give null, so callers must check the
    // result before using it.
    EXPECT_EQ(rm->CariRacer(nullptr), nullptr);
    EXPECT_EQ(rm->CariRacer(&GameObject::create("Lain")->transform()), nullptr);
}

TEST_F(RaceTest, RematchRestoresTimeAndSoundAndSkipsTheNextIntro) {
    pasangDirektur();
    siap();
    // The state a paused game leaves behind: a reload with time at 0 or the listener paused would
    // carry both into the next race.
    Time::setTimeScale(0);
    AudioEngine::shared().listener().setPaused(true);
    rm->Button_Rematch();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioEngine::shared().listener().paused());
    EXPECT_EQ(catat.lewatiIntro, 1);
}

TEST_F(RaceTest, FreeRideSpawnsAtTheDefaultStartWithoutARacerEntry) {
    RaceSessionData::CurrentMode = GameMode::Freeride;
    siap();
    EXPECT_TRUE(rm->racers.empty());
    GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
    // Free ride takes its bike from the gameplay manager, since no racer entry is made that could
    // lead to it.
    ASSERT_TRUE(motor);
    EXPECT_NEAR(motor->transform().position().z, 0, 0.1f);
    EXPECT_TRUE(gas->activeSelf());
    // Opened by hand to show that the guard acts on each frame and does not merely hide the panel
    // once at set-up.
    rm->finishPanel->setActive(true);
    frames(1);
    EXPECT_FALSE(rm->finishPanel->activeSelf()) << "the panel guard keeps race pieces hidden in free ride";
}

TEST_F(RaceTest, FreeRideWithoutADefaultStartUsesTheFirstGridPoint) {
    RaceSessionData::CurrentMode = GameMode::Freeride;
    scene();
    // Possible because scene() has run no frame yet. The first grid point is then moved to x = 7,
    // away from the old start at x = 0, so the bike's position tells which of the two was used.
    GameplayManager::Instance->defaultStartPoint = nullptr;
    rm->spawnPoints[0]->setPosition({7, 0.5f, 7});
    seconds(0.3f);
    EXPECT_TRUE(logged("🗿 DEFAULT START POINT KOSONG! Set di GameplayManager inspector!"));
    GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
    ASSERT_TRUE(motor);
    EXPECT_NEAR(motor->transform().position().x, 7, 0.1f);
}

}  // namespace
}  // namespace zup::game::test

namespace zup::game::test {
namespace {

TEST_F(RaceTest, SceneCopiesOfAITemplatesAreDroppedOneAFrame) {
    RaceSessionData::CurrentMode = GameMode::Freeride;
    // No templates are loaded by scene(), so the list holds just the three entries set below: two
    // scene objects and one asset template.
    scene(5, false);
    GameObject* a = GameObject::create("LawanA");
    GameObject* b = GameObject::create("LawanB");
    GameObject* templat = Resources::loadTemplate("Uji/Lawan");
    rm->enemyPrefabs = {a, b, templat};
    // A Ref turns false once its object is destroyed, which the raw pointers a and b cannot show.
    Ref<GameObject> ra = a, rb = b;
    frames(2);  // start, then the drop's first frame
    EXPECT_TRUE(rm->enemyPrefabs.empty());
    // True when exactly one of the two is gone, whichever it is, so the test does not depend on
    // the order of the drop.
    EXPECT_TRUE(!ra != !rb) << "one destruction a frame";
    frames(6);
    EXPECT_FALSE(ra || rb);
    EXPECT_TRUE(Resources::loadTemplate("Uji/Lawan")) << "an asset template is not the scene's to destroy";
    EXPECT_TRUE(logged("[RaceManager] ⚡ Free Ride: template AI dibuang + aset dilepas"));
}

TEST_F(RaceTest, WithoutACountdownTextGoComesAtOnce) {
    scene();
    // Cleared before the first frame. After 0.3 s the set-up is done but a three-second count
    // would be far from over, so an active race means the count was skipped.
    rm->countdownText = nullptr;
    seconds(0.3f);
    EXPECT_TRUE(rm->isRaceActive);
    EXPECT_TRUE(entri("Enemy 1").aiScript->enabled());
}

TEST_F(RaceTest, LeavingDestroysOnlyOwnNetworkedObjectsAndLoadsTheLobby) {
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    // Leaving waits in real time. Tying the real clock to the frames lets the test pass that half
    // second by running frames.
    FrameLoop::setRealClockFollowsFrames(true);
    siap();
    std::vector<std::string> dihancurkan;
    // Records each object handed over and claims the player's bike as its own. It destroys nothing
    // itself, so the player can still be looked up by name below.
    RaceManager::kait().hancurkanJaringan = [&](GameObject& go) {
        dihancurkan.push_back(go.name());
        return go.tag() == "PlayerMotor";
    };
    Time::setTimeScale(0);
    rm->Button_BackToMenu();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(logged("💀 [DESTROY] Menghancurkan player sendiri..."));
    EXPECT_TRUE(logged("🗑️ Motor " + objek("Player").name() + " di-destroy"));
    EXPECT_EQ(SceneManager::activeScene().name(), "Uji") << "half a second of real time first";
    seconds(0.6f);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEBARU");
    // The AI rider in the scene was not handed to the network hook; the player's bike was, once.
    EXPECT_EQ(dihancurkan.size(), 1u);
    FrameLoop::setRealClockFollowsFrames(false);
}

}  // namespace
}  // namespace zup::game::test
