// Finish lines: the deepening away from the grid, the crossing test, the
// backup test's teleport guard, who a hit belongs to, the director's refusal,
// and a bike body riding through the trigger.
#include "game/race/RaceFixture.h"

namespace zup::game::test {
namespace {

// Checks how a finish line decides that a racer has finished, from the geometry of its box up to
// the race's books. The tests place lines with garis, which also points the shared box at the
// newest line's collider, and measure or hit them directly, through the backup check, or with a
// ridden bike. The hits end in DaftarkanFinish, which finds the racer, asks the hook for leave and
// marks the finish. Tests that need a running race call balap before placing a line.
class FinishLineTest : public RaceTest {
protected:
    /// A line across the road at z 0, facing +z; its box starts `tebal` deep.
    FinishLineTrigger* garis(float tebal = 2, Vector3 pos = {}) {
        GameObject* go = GameObject::create("GarisFinish");
        go->transform().setPosition(pos);
        box = go->addComponent<BoxCollider>();
        box->setSize({16, 4, tebal});
        box->setTrigger(true);
        return go->addComponent<FinishLineTrigger>();
    }
    /// The race running with the player and one older AI, the director off.
    void balap() {
        siap();
        seconds(3.2f);
        ASSERT_TRUE(rm->isRaceActive);
        // The AI riders stand still from here, so no one reaches a line by himself and the
        // finishes counted are those a test causes.
        for (const auto& e : rm->racers)
            if (BikeAI* ai = e->aiScript.get()) ai->setEnabled(false);
    }
    BoxCollider* box = nullptr;
};

TEST_F(FinishLineTest, TheBoxDeepensAwayFromTheStart) {
    struct Kasus {
        float tebal, startZ, pusatZ, jadiTebal;
    } kasus[] = {
        {2, 10, -6.5f, 15},   // start ahead: the near face at +1 stays, the box grows to -14
        {2, -10, 6.5f, 15},   // start behind: grows the other way
        {15, 10, 0, 15},      // deep enough already
        {20, 10, 0, 20},
    };
    scene();
    rm->mainCircuit = nullptr;  // the start point alone decides
    for (const auto& k : kasus) {
        rm->spawnPoints[0]->setPosition({0, 0.5f, k.startZ});
        FinishLineTrigger* f = garis(k.tebal);
        f->TebalkanKeDepan();
        EXPECT_NEAR(box->center().z, k.pusatZ, 1e-4f) << k.tebal << " " << k.startZ;
        EXPECT_NEAR(box->size().z, k.jadiTebal, 1e-4f);
        // Exactly 15 m already counts as deep enough, so the flag is set just for the thin boxes
        // that were really changed.
        EXPECT_EQ(f->sudahDitebalkan(), k.tebal < 15);
        // Removes the line at once, so the next case starts with a single line at the origin.
        destroyImmediate(&f->gameObject());
    }
    EXPECT_TRUE(logged("[FINISH] Trigger finish ditebalkan jadi 15 m ke depan garis (anti tembus motor kencang)."));
    // Once only.
    rm->spawnPoints[0]->setPosition({0, 0.5f, 10});
    FinishLineTrigger* f = garis(2);
    f->TebalkanKeDepan();
    // A second call that grew or shifted the box again would move the centre away from -6.5.
    f->TebalkanKeDepan();
    EXPECT_NEAR(box->center().z, -6.5f, 1e-4f);
    // Without a start point the box stays thin; the backup test still covers it.
    rm->spawnPoints.clear();
    FinishLineTrigger* tanpa = garis(2, {50, 0, 0});
    tanpa->TebalkanKeDepan();
    EXPECT_NEAR(box->size().z, 2, 1e-4f);
    EXPECT_TRUE(logged("[FINISH] Spawn point tidak ada → trigger finish tidak ditebalkan"));
}

TEST_F(FinishLineTest, ACrossingCountsAtTheLineNotInItsDeepenedPart) {
    // The grid 10 m past the line (a loop): the box grows 13 m back towards the arriving riders.
    scene();
    rm->spawnPoints[0]->setPosition({0, 0.5f, 10});
    FinishLineTrigger* f = garis(2);
    f->TebalkanKeDepan();
    ASSERT_NEAR(box->center().z, -6.5f, 1e-4f);
    // The deepened box spans z -14 to +1, yet movement far inside it does not count. A step from
    // -8 to -3.6 is still too early, while one from -3 to -0.5 counts although it stops short of z
    // 0. A step from -13 to 5 runs through the early part and over the line, so it counts.
    struct Kasus {
        float dariZ, keZ;
        bool memotong;
    } kasus[] = {{-13, -8, false}, {-8, -3.6f, false}, {-3, -0.5f, true}, {-0.5f, 0.5f, true}, {0.5f, 3, true},
                 {-13, 5, true}};
    for (const Kasus& k : kasus)
        EXPECT_EQ(f->SegmenMemotong({0, 1, k.dariZ}, {0, 1, k.keZ}), k.memotong) << k.dariZ << " to " << k.keZ;
    // The same rule for a single point: a contact at -4 is too early and one at -3.4 is close
    // enough to the line.
    for (const auto& [z, dihitung] : {std::pair{-12.0f, false}, {-4.0f, false}, {-3.4f, true}, {0.0f, true}})
        EXPECT_EQ(f->DiGaris({0, 0.5f, z}), dihitung) << "a contact at " << z;
    EXPECT_TRUE(garis(2, {50, 0, 0})->DiGaris({50, 0, -12})) << "a line not deepened takes every contact";
}

TEST_F(FinishLineTest, SegmentsCrossingTheBox) {
    scene();
    FinishLineTrigger* f = garis(15);
    // The box is 16 wide, 4 high and 15 deep around the origin, so it spans x -8 to 8, y -2 to 2
    // and z -7.5 to 7.5. The height gets 5 m of slack each way: 2 + 5 = 7, so 6.5 passes and 7.5
    // does not. The sides get no such slack, as x 9 misses. A segment of no length counts when its
    // point lies inside.
    struct Kasus {
        Vector3 a, b;
        bool memotong;
        const char* apa;
    } kasus[] = {
        {{0, 1, 10}, {0, 1, -20}, true, "straight through"},
        {{0, 6.5f, 10}, {0, 6.5f, -20}, true, "over the box within 5 m"},
        {{0, -6.5f, 10}, {0, -6.5f, -20}, true, "under the box within 5 m"},
        {{0, 7.5f, 10}, {0, 7.5f, -20}, false, "more than 5 m over"},
        {{0, 1, 10}, {0, 1, 0}, true, "ends inside"},
        {{0, 1, 0}, {0, 1, 0}, true, "stands inside"},
        {{0, 1, 30}, {0, 1, 12}, false, "short of the box"},
        {{9, 1, 10}, {9, 1, -20}, false, "beside the box"},
        {{-20, 1, 0}, {20, 1, 0}, true, "along the line"},
        {{12, 1, 12}, {-12, 1, -12}, true, "diagonal"},
        {{12, 1, 0}, {20, 1, -20}, false, "diagonal outside"},
    };
    for (const auto& k : kasus) EXPECT_EQ(f->SegmenMemotong(k.a, k.b), k.memotong) << k.apa;
    // After a quarter turn the 15 m depth runs along x and the 16 m width along z, so the segment
    // from z 12 to 10 stays outside the half width of 8.
    f->gameObject().transform().setRotation(Quaternion::euler(0, 90, 0));
    EXPECT_TRUE(f->SegmenMemotong({10, 1, 0}, {-20, 1, 0})) << "the box turns with its line";
    EXPECT_FALSE(f->SegmenMemotong({0, 1, 12}, {0, 1, 10}));
    // A disabled box catches nothing, even on the segment that crossed it just above.
    box->setEnabled(false);
    EXPECT_FALSE(f->SegmenMemotong({10, 1, 0}, {-20, 1, 0}));
}

TEST_F(FinishLineTest, TheBackupTestSkipsTeleportsAndCatchesFastCrossings) {
    balap();
    garis(2, {0, 0, -30});
    RaceManager::RacerInfo& p = entri("Player");
    p.rb = nullptr;  // positions from the transform
    Transform& t = *p.transform;
    // Plays one physics step by hand: it sets where the racer was, moves him and runs the backup
    // check once. Without punyaPosLama set there would be no valid earlier place to draw the
    // segment from.
    auto langkah = [&](Vector3 dari, Vector3 ke) {
        p.posLama = dari;
        p.punyaPosLama = true;
        t.setPosition(ke);
        rm->CekFinishCadangan();
    };
    langkah({0, 0.5f, 20}, {0, 0.5f, -40});  // a 60 m respawn across the line
    EXPECT_FALSE(p.isFinished);
    // The jump is not counted, but its end must still be stored. Otherwise the next step would be
    // measured from before the respawn and look like a jump again.
    EXPECT_EQ(p.posLama.z, -40) << "the new place is kept for the next step";
    // Both ends lie outside the box around z -30, so a test of the end points alone would miss
    // this crossing.
    langkah({0, 0.5f, -20}, {0, 0.5f, -40});  // 20 m in a step: past the thin box
    EXPECT_TRUE(p.isFinished);
    EXPECT_TRUE(logged(">>> VALID: PLAYER FINISH! <<< ("));
    EXPECT_TRUE(logged(", lewat cek cadangan)"));
    EXPECT_TRUE(t.gameObject().getComponent<FinishedTag>());
}

TEST_F(FinishLineTest, HitsCountForTheRacersRoot) {
    balap();
    const int64_t awal = koin();
    GameObject* roda = GameObject::create("RodaBelakang", entri("Enemy 1").transform.get());
    // The hit arrives from a wheel, and the search climbs to the listed racer above it. The finish
    // and its tag therefore land on the root, which lets later hits from other parts be recognised
    // as the same racer.
    FinishLineTrigger::DaftarkanFinish(&roda->transform(), "trigger");
    EXPECT_TRUE(entri("Enemy 1").isFinished);
    EXPECT_TRUE(logged(">>> VALID: ENEMY FINISH! <<< ("));
    EXPECT_TRUE(objek("Enemy 1").getComponent<FinishedTag>());
    EXPECT_FALSE(roda->getComponent<FinishedTag>());
    EXPECT_EQ(koin() - awal, 500);
    // Once finished, further hits of any part are ignored.
    FinishLineTrigger::DaftarkanFinish(&objek("Enemy 1").transform(), "cek cadangan");
    EXPECT_EQ(rm->finishedCount, 1);
    // Neither a null transform nor an object that belongs to no racer may raise the count.
    FinishLineTrigger::DaftarkanFinish(nullptr, "trigger");
    FinishLineTrigger::DaftarkanFinish(&GameObject::create("Tiang")->transform(), "trigger");
    EXPECT_EQ(rm->finishedCount, 1);
}

TEST_F(FinishLineTest, AnUnlistedPlayerBikeRegistersByItsTag) {
    balap();
    // With the list empty the racer can't be looked up, so the owner has to be found by the
    // PlayerMotor tag on a parent of the wheel.
    rm->racers.clear();
    GameObject* motor = instantiate(*Resources::loadTemplate("MotorPrefabs/UjiMotor"), {30, 0.5f, 0}, Quaternion::identity());
    motor->setTag("PlayerMotor");
    GameObject* roda = GameObject::create("Roda", &motor->transform());
    FinishLineTrigger::DaftarkanFinish(&roda->transform(), "trigger");
    EXPECT_TRUE(logged(">>> VALID: PLAYER FINISH! <<< ("));
    EXPECT_TRUE(motor->getComponent<FinishedTag>());
    EXPECT_TRUE(logged("PLAYER FINISH! Menampilkan UI..."));
    // An untagged bike is nobody's.
    GameObject* lain = instantiate(*Resources::loadTemplate("MotorPrefabs/UjiMotor"), {40, 0.5f, 0}, Quaternion::identity());
    FinishLineTrigger::DaftarkanFinish(&lain->transform(), "trigger");
    EXPECT_FALSE(lain->getComponent<FinishedTag>());
}

TEST_F(FinishLineTest, ARefusedFinishCanCountLater) {
    pasangDirektur(false);
    siap();
    bool boleh = false;
    // The hook reads boleh by reference, so changing the local below changes the answer without
    // installing the hook again.
    RaceManager::kait().bolehFinish = [&](GameObject&) { return boleh; };
    FinishLineTrigger::DaftarkanFinish(entri("Player").transform.get(), "trigger");
    EXPECT_TRUE(logged(">>> finish DITOLAK (progres belum cukup): "));
    // A refusal must leave neither the flag nor the tag behind, because a racer marked as finished
    // has his later hits ignored.
    EXPECT_FALSE(entri("Player").isFinished);
    EXPECT_FALSE(objek("Player").getComponent<FinishedTag>());
    boleh = true;
    FinishLineTrigger::DaftarkanFinish(entri("Player").transform.get(), "trigger");
    EXPECT_TRUE(entri("Player").isFinished);
    // One result, first place with 15,000: the refused try used up no place and reported nothing.
    EXPECT_EQ(catat.hasil, (std::vector<std::pair<int, int>>{{1, 15000}}));
}

TEST_F(FinishLineTest, ABikeFinishesAtTheLineWhenTheGridLiesPastIt) {
    pasangDirektur();
    siap();
    for (const auto& t : rm->spawnPoints) t->setPosition(t->position() + Vector3{0, 0, 30});  // a loop's grid
    // The grid now lies past this line, so the box grows towards the rider, from 19..21 to 6..21.
    // Counting the first touch of the box would end the race many metres early, which the lower
    // bound of 17.5 below rules out.
    garis(2, {0, 0, 20});
    seconds(0.5f);
    rm->MulaiBalapV2();
    RodalajuBikeController* c = objek("Player").getComponentInChildren<RodalajuBikeController>();
    ASSERT_TRUE(c);
    c->TeleportTo({0, 0.5f, 0}, Quaternion::identity());
    c->SetPhysicsFrozen(false);
    for (int i = 0; i < 150 && !entri("Player").isFinished; ++i) {
        // The speed is set again each frame so that the bike keeps 12 m/s whatever its controller
        // does. The loop's limit makes a missed finish fail the test and not hang it.
        c->bikeReferences.BikeRb->setVelocity({0, 0, 12});
        frames(1);
    }
    ASSERT_TRUE(entri("Player").isFinished);
    // Its front (about a metre ahead of its centre) reaches the line's plane at z 20.
    const float z = c->bikeReferences.BikeRb->position().z;
    EXPECT_GT(z, 17.5f);
    EXPECT_LT(z, 20.5f);
}

TEST_F(FinishLineTest, ABikeRidingThroughTheTriggerFinishes) {
    pasangDirektur();
    siap();
    // With the backup check on, either way could register the finish, and the log line below would
    // not prove that the trigger works.
    rm->cekFinishCadangan = false;  // the trigger alone
    garis(2, {0, 0, -12});
    seconds(0.5f);
    rm->MulaiBalapV2();
    RodalajuBikeController* c = objek("Player").getComponentInChildren<RodalajuBikeController>();
    ASSERT_TRUE(c);
    // Turned half round, the bike faces -z, the way it is driven to the line at z -12.
    c->TeleportTo({0, 0.5f, 0}, Quaternion::euler(0, 180, 0));
    c->SetPhysicsFrozen(false);
    for (int i = 0; i < 150 && !entri("Player").isFinished; ++i) {
        c->bikeReferences.BikeRb->setVelocity({0, 0, -12});
        frames(1);
    }
    EXPECT_TRUE(entri("Player").isFinished);
    EXPECT_TRUE(logged(", lewat trigger)"));
}

}  // namespace
}  // namespace zup::game::test
