// The light traffic: start-up failures, where vehicles enter, how they pick
// their next point, yield to the player's bike and to each other, and leave.
#include <algorithm>
#include <map>

#include "WorldFixture.h"
#include "game/shell/GameplayManager.h"
#include "game/world/LiteTrafficContent.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/LiteTrafficNPC.h"
#include "game/world/LiteTrafficWaypoint.h"
#include "platform/core/Time.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"

namespace zup::game::test {
namespace {

// Common scene for the traffic tests: ground, a camera and the player's bike at the origin, and an
// inactive vehicle template. Points made with titik collect in grup, and manajer copies that group
// into the new manager, so points and the group's name must be set before manajer is called.
class Traffic : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->addComponent<BoxCollider>()->setSize({1000, 1, 1000});
        // The box is 1 m thick, so its centre at -0.5 puts the surface at y = 0, the height the
        // points are placed at.
        tanah->transform().setPosition({0, -0.5f, 0});
        kamera = GameObject::create("Kamera");
        kamera->setTag("MainCamera");
        kamera->addComponent<Camera>();
        pemain = GameObject::create("MotorPemain");
        pemain->setTag("PlayerMotor");
        templat = GameObject::create("Mobil");
        templat->setActive(false);
    }
    void TearDown() override {
        // The switch is static and would carry over into the next test, so it goes back to true
        // here.
        LiteTrafficNPC::HematFisika = true;
        WorldTest::TearDown();
    }

    LiteTrafficWaypoint* titik(const Vector3& p, const std::string& nama = "WP") {
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(p);
        auto* w = go->addComponent<LiteTrafficWaypoint>();
        grup.waypoints.emplace_back(w);
        return w;
    }
    /// A manager over the points made so far; woken, and past its start-up when `siap`.
    LiteTrafficManager* manajer(bool siap = true, int pool = 6) {
        GameObject* go = GameObject::create("LiteTrafficManager");
        // The object stays inactive until its fields are filled, so the manager wakes with its
        // points, template and pool size already in place.
        go->setActive(false);
        auto* m = go->addComponent<LiteTrafficManager>();
        m->waypointGroups = {grup};
        m->npcPrefabs = {templat};
        m->maxActiveNPCs = pool;
        m->spawnInterval = 1000;  // the tests drive the cycles themselves
        go->setActive(true);
        // 4 * 50 + 5 frames of 0.02 s make 4.1 s, just past the 4 s the manager waits before it
        // builds its pool.
        if (siap) FrameLoop::runFrames(4 * 50 + 5, 0.02f);
        return m;
    }
    int kali(const std::string& teks) const {
        int n = 0;
        for (size_t i = log.find(teks); i != std::string::npos; i = log.find(teks, i + 1)) ++n;
        return n;
    }
    // A vehicle without a manager. Tests that need the player or a traffic layer have to set those
    // fields on it themselves.
    LiteTrafficNPC* kendaraan() {
        GameObject* go = GameObject::create("Kendaraan");
        return go->addComponent<LiteTrafficNPC>();
    }

    GameObject *kamera = nullptr, *pemain = nullptr, *templat = nullptr;
    WaypointGroup grup;
};

TEST_F(Traffic, StartUpFailuresLeaveTrafficOffWithTheirErrorOnce) {
    struct Kasus {
        const char* nama;
        int titik;
        bool sambung, templat, pemain;
        const char* galat;
    } kasus[] = {
        {"one point", 1, true, true, true, "GAGAL: Total waypoints aktif < 2!"},
        {"none connected", 3, false, true, true, "GAGAL: Tidak ada waypoint connected!"},
        {"no template", 3, true, false, true, "GAGAL: npcPrefabs kosong!"},
        {"no player", 3, true, true, false, "GAGAL: Player tidak ditemukan!"},
    };
    // Each case starts with an empty log and group, so its points and messages don't mix with
    // those of the case before.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        log.clear();
        grup = {};
        std::vector<LiteTrafficWaypoint*> w;
        for (int i = 0; i < k.titik; ++i) w.push_back(titik({0, 0, 50.0f + 10 * i}));
        if (k.sambung)
            for (int i = 0; i + 1 < k.titik; ++i) w[i]->AddConnection(w[i + 1]);
        pemain->setTag(k.pemain ? "PlayerMotor" : "Untagged");
        LiteTrafficManager* m = manajer(false);
        // No frame has run since the manager woke, so emptying the list here still comes before
        // its start-up looks at it.
        if (!k.templat) m->npcPrefabs.clear();
        // 20 s is far beyond the 4 s wait, which gives a start-up that kept trying the time to log
        // its error again or to report READY.
        FrameLoop::runFrames(20 * 50, 0.02f);
        EXPECT_EQ(kali(k.galat), 1);
        EXPECT_EQ(kali("READY"), 0);
        EXPECT_EQ(m->GetPoolSize(), 0);
        // The manager has to go before the next case, because a second one beside it would remove
        // itself and log nothing.
        destroyImmediate(&m->gameObject());
    }
}

// Start-up is followed by time: after 1 frame it has announced the wait, at 3.02 s it is still
// waiting, and at 5.02 s the pool is there.
TEST_F(Traffic, ReadyBuildsThePoolOnceUnderItsNamedHolder) {
    LiteTrafficWaypoint* a = titik({0, 0, 50});
    a->AddConnection(titik({0, 0, 60}));
    LiteTrafficManager* m = manajer(false, 3);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(kali("Init, tunggu 4 detik..."), 1);
    FrameLoop::runFrames(3 * 50, 0.02f);
    EXPECT_EQ(kali("READY"), 0);  // still waiting its 4 s
    FrameLoop::runFrames(2 * 50, 0.02f);
    // Two points are active, but just the first has an outgoing connection, hence "2 | 1
    // connected".
    EXPECT_EQ(kali("[LiteTrafficManager] Total waypoints aktif: 2 | 1 connected"), 1);
    EXPECT_EQ(kali("[LiteTrafficManager] READY — Pool: 3 | Player: MotorPemain"), 1);
    Transform* wadah = m->transform().find(LiteTrafficManager::NAMA_POOL);
    ASSERT_NE(wadah, nullptr);
    ASSERT_EQ(m->GetPoolSize(), 3);
    // Pool names carry the zero-based index in two digits, so the third vehicle ends in 02.
    EXPECT_EQ(m->npcPool[2]->gameObject().name(), "LiteTrafficNPC_02");
    EXPECT_FALSE(m->npcPool[0]->gameObject().activeSelf());
    EXPECT_EQ(m->npcPool[0]->transform().parent(), wadah);
}

// All candidates stay in the scene while stronger ones are added, so each check shows one source
// winning over those below it. The override field beats even the gameplay bike.
TEST_F(Traffic, TheStartUpSearchPrefersTheGameplayBikeThenMotorThenPlayerMotor) {
    titik({0, 0, 50})->AddConnection(titik({0, 0, 60}));
    GameObject* motor = GameObject::create("TagMotor");
    motor->setTag("Motor");
    LiteTrafficManager* m = manajer();
    EXPECT_EQ(m->PlayerTransform(), motor);  // "Motor" before "PlayerMotor"
    GameObject* gmGo = GameObject::create("GameplayManager");
    auto* gm = gmGo->addComponent<GameplayManager>();
    // With this off, the gameplay manager doesn't bring in a bike of its own beside the one handed
    // to it below.
    gm->spawnSaatMulai = false;
    GameplayManager::Instance = gm;
    GameObject* bike = GameObject::create("BikeGM");
    gm->playerMotorObject = bike;
    EXPECT_EQ(m->cariPemain(), bike);
    m->overridePlayerTransform = kamera;
    EXPECT_EQ(m->cariPemain(), kamera);
    // Instance is static, so it is cleared here; otherwise a later test's search would find this
    // test's bike.
    GameplayManager::Instance = nullptr;
}

TEST_F(Traffic, VehiclesEnterOnlyBetweenFortyAndAHundredMetresInclusive) {
    std::map<float, LiteTrafficWaypoint*> jarak;
    // The floats serve as map keys. Looking them up below works because the same literals are
    // used, which give the same bits.
    for (float d : {39.9f, 40.0f, 70.0f, 100.0f, 100.1f}) {
        LiteTrafficWaypoint* w = titik({-d, 0, 0});  // behind the camera, which looks along +z
        w->AddConnection(titik({-d - 10, 0, 0}));
        jarak[d] = w;
    }
    // The ends of those connections are far out or too near, and never entries.
    for (const auto& w : grup.waypoints)
        if (!w->adaKoneksi()) w->canSpawnHere = false;
    // With a pool of one, each round has a single vehicle whose entry point can be read from
    // activeNPCs[0], and DespawnAll frees it for the next round.
    LiteTrafficManager* m = manajer(true, 1);
    std::map<float, int> masuk;
    // The entry is drawn among the points in range, so many rounds are needed before a point with
    // no hits says anything.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(m->cobaMasuk());
        for (auto [d, w] : jarak)
            if (m->activeNPCs[0]->currentWaypoint == w) ++masuk[d];
        m->DespawnAll();
    }
    EXPECT_EQ(masuk[39.9f], 0);
    EXPECT_EQ(masuk[100.1f], 0);
    EXPECT_GT(masuk[40.0f], 0);
    EXPECT_GT(masuk[70.0f], 0);
    EXPECT_GT(masuk[100.0f], 0);
}

TEST_F(Traffic, EntriesStayOutOfTheCameraConeWhileAnyPointOutsideIsFree) {
    LiteTrafficWaypoint* depan = titik({0, 0, 60});  // straight ahead of the camera
    LiteTrafficWaypoint* samping = titik({60, 0, 0});
    depan->AddConnection(samping);
    samping->AddConnection(depan);
    LiteTrafficManager* m = manajer(true, 1);
    // 0.5736 is the cosine of 55 degrees. The point straight ahead has cosine 1 and lies in the
    // cone; the one to the side has cosine 0 and lies outside.
    EXPECT_NEAR(m->FrontCosine(), 0.5736f, 1e-4f);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(m->cobaMasuk());
        EXPECT_EQ(m->activeNPCs[0]->currentWaypoint, samping);
        m->DespawnAll();
    }
    // Once no point outside the cone can be used, the one in view is taken after all instead of
    // leaving the road empty.
    samping->canSpawnHere = false;
    ASSERT_TRUE(m->cobaMasuk());
    EXPECT_EQ(m->activeNPCs[0]->currentWaypoint, depan);
    m->DespawnAll();
    // With no camera every point counts as outside the cone.
    destroyImmediate(kamera);
    samping->canSpawnHere = true;
    int diDepan = 0;
    for (int i = 0; i < 100; ++i) {
        m->cobaMasuk();
        diDepan += m->activeNPCs[0]->currentWaypoint == depan;
        m->DespawnAll();
    }
    // Both points are now equally open, so each should take a fair share of the 100 rounds; the
    // wide bounds leave room for chance.
    EXPECT_GT(diDepan, 20);
    EXPECT_LT(diDepan, 80);
}

// All four points lie 50 to 80 m from the player, so distance excludes none of them. Each of the
// other three fails for one reason of its own: a leave point, no connection, or occupied.
TEST_F(Traffic, LeavePointsOccupiedAndUnconnectedPointsAreNeverEntries) {
    LiteTrafficWaypoint* a = titik({-50, 0, 0});
    LiteTrafficWaypoint* keluar = titik({-60, 0, 0});
    LiteTrafficWaypoint* buntu = titik({-70, 0, 0});
    LiteTrafficWaypoint* terisi = titik({-80, 0, 0});
    a->AddConnection(keluar);
    keluar->AddConnection(a);
    keluar->destroyOnArrive = true;
    terisi->AddConnection(a);
    LiteTrafficManager* m = manajer(true, 2);
    // No vehicle stands here; the flag is set by hand. DespawnAll must leave it as it is, or this
    // point could be drawn in a later round.
    terisi->isOccupied = true;
    (void)buntu;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(m->cobaMasuk());
        EXPECT_EQ(m->activeNPCs.back()->currentWaypoint, a);
        m->DespawnAll();
    }
    m->cobaMasuk();  // stands on a now
    // The pool of two still has a vehicle to spare, so the refusal comes from the lack of a free
    // point.
    EXPECT_FALSE(m->cobaMasuk());
}

TEST_F(Traffic, TheNextPointPrefersFreeAheadThenFreeThenOccupiedAhead) {
    LiteTrafficNPC* v = kendaraan();  // faces +z
    LiteTrafficWaypoint* w = titik({0, 0, 0});
    LiteTrafficWaypoint* depan = titik({1, 0, 10});
    LiteTrafficWaypoint* miring = titik({8, 0, 8});
    LiteTrafficWaypoint* belakang = titik({0, 0, -10});
    LiteTrafficWaypoint* kiriBelakang = titik({-10, 0, -1});
    struct Kasus {
        const char* nama;
        std::vector<LiteTrafficWaypoint*> terisi;
        LiteTrafficWaypoint* harap;
    } kasus[] = {
        {"free ahead", {}, depan},
        {"next best ahead", {depan}, miring},
        {"free behind", {depan, miring}, kiriBelakang},
        {"all occupied: best ahead", {depan, miring, belakang, kiriBelakang}, depan},
    };
    // The worst candidates are connected first, so a choice that simply took the first free
    // connection would fail.
    for (LiteTrafficWaypoint* c : {belakang, kiriBelakang, miring, depan}) w->AddConnection(c);
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        for (LiteTrafficWaypoint* c : {depan, miring, belakang, kiriBelakang})
            c->isOccupied = std::find(k.terisi.begin(), k.terisi.end(), c) != k.terisi.end();
        EXPECT_EQ(v->pilihBerikut(*w), k.harap);
    }
    // A point without connections gives nullptr, which is how a vehicle learns that it has reached
    // a dead end.
    EXPECT_EQ(v->pilihBerikut(*depan), nullptr);
}

// The cruise speed varies around the point's limit, so each limit is tried many times. A limit of
// 5 must come out as 15 km/h, and the vehicle then enters at 0.3 * 15 / 3.6 = 1.25 m/s.
TEST_F(Traffic, AVehicleEntersRollingAtThirtyPercentAndNeverCruisesBelowFifteen) {
    LiteTrafficWaypoint* a = titik({0, 0, 50});
    a->AddConnection(titik({0, 0, 80}));
    a->speedLimit = 5;
    LiteTrafficNPC* v = kendaraan();
    for (int i = 0; i < 20; ++i) {
        v->Activate(a);
        EXPECT_FLOAT_EQ(v->currentSpeedKmh, 15);
        EXPECT_FLOAT_EQ(v->currentSpeed, 0.3f * 15 / 3.6f);
        v->Deactivate();
    }
    a->speedLimit = 40;
    for (int i = 0; i < 50; ++i) {
        v->Activate(a);
        EXPECT_GE(v->currentSpeedKmh, 30);
        // A limit of 40 allows a cruise speed from 30 to 50 km/h, 10 either side.
        EXPECT_LE(v->currentSpeedKmh, 50);
        EXPECT_FLOAT_EQ(v->currentSpeed, 0.3f * v->currentSpeedKmh / 3.6f);
        EXPECT_TRUE(a->isOccupied);
        v->Deactivate();
    }
}

// The test has two states. A driving vehicle stops for a bike closer than 8 m whose direction has
// a dot above 0.2 with its own; a waiting one keeps waiting for a bike closer than 12 m in any
// direction. The gap between 8 and 12 keeps it from stopping and starting at the edge.
TEST_F(Traffic, ABikeAheadWithinEightMetresStopsTheVehicleUntilTwelve) {
    LiteTrafficWaypoint* a = titik({0, 0, 0});
    a->AddConnection(titik({0, 0, 200}));
    LiteTrafficNPC* v = kendaraan();
    v->Activate(a);
    v->playerTransform = pemain;
    // The factors form unit directions: 0.9798 and 0.2 give a dot of 0.2, which is not yet ahead,
    // while 0.9747 and 0.2236 give one just above it. Both bikes are 7 m away, so the angle alone
    // decides.
    struct Kasus {
        const char* nama;
        Vector3 pos;
        bool menunggu, harap;
    } kasus[] = {
        {"ahead at 7.9", {0, 0, 7.9f}, false, true},
        {"ahead at 8", {0, 0, 8}, false, false},
        {"beside, dot 0.2", {7.0f * 0.9798f, 0, 7.0f * 0.2f}, false, false},
        {"just off beside", {7.0f * 0.9747f, 0, 7.0f * 0.2236f}, false, true},
        {"behind", {0, 0, -3}, false, false},
        {"waiting, at 11.9", {0, 0, 11.9f}, true, true},
        {"waiting, behind at 5", {0, 0, -5}, true, true},
        {"waiting, at 12", {0, 0, 12}, true, false},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        pemain->transform().setPosition(k.pos);
        v->isWaitingForPlayer = k.menunggu;
        EXPECT_EQ(v->tesPemain(), k.harap);
    }
    // Driving: it stands while the bike is ahead and drives on once the bike is far.
    pemain->transform().setPosition({0, 0, 6});
    FrameLoop::runFrames(100, 0.02f);
    EXPECT_TRUE(v->isWaitingForPlayer);
    EXPECT_LT(v->currentSpeed, 0.05f);
    // The bike is placed relative to where the vehicle came to a stop, since it may have rolled on
    // while braking. 11 m is inside the waiting distance and 13 m is outside.
    const float z = v->transform().position().z;
    pemain->transform().setPosition({0, 0, z + 11});
    FrameLoop::runFrames(50, 0.02f);
    EXPECT_TRUE(v->isWaitingForPlayer);
    pemain->transform().setPosition({0, 0, z + 13});
    // The run is kept short because the vehicle is driving at the bike and would stop again once
    // it came within 8 m.
    FrameLoop::runFrames(25, 0.02f);  // half a second: it drives on towards the bike
    EXPECT_FALSE(v->isWaitingForPlayer);
    EXPECT_GT(v->currentSpeed, 1);
    EXPECT_GT(v->transform().position().z, z + 0.2f);
}

// The object's layer says what a vehicle is, and trafficLayer is the mask of what it looks for.
// With mask 0 the rear vehicle sees nothing; with the bit of its own layer it sees the one 4 m
// ahead.
TEST_F(Traffic, VehiclesBrakeForEachOtherOnlyOnTheTrafficLayer) {
    LiteTrafficWaypoint* a = titik({0, 0, 0});
    LiteTrafficWaypoint* b = titik({0, 0, 4});
    LiteTrafficWaypoint* ujung = titik({0, 0, 300});
    a->AddConnection(ujung);
    b->AddConnection(ujung);
    pemain->transform().setPosition({500, 0, 0});
    for (uint32_t lapisan : {0u, 1u << LAPISAN_LALULINTAS}) {
        SCOPED_TRACE(lapisan);
        LiteTrafficNPC* belakang = kendaraan();
        LiteTrafficNPC* depan = kendaraan();
        for (LiteTrafficNPC* v : {belakang, depan}) {
            v->gameObject().setLayer(LAPISAN_LALULINTAS);
            v->trafficLayer = lapisan;
        }
        belakang->Activate(a);
        depan->Activate(b);
        // No frame runs between placing the vehicles and testing, so physics has to be told of the
        // new positions first, or the query would use old ones.
        Physics::syncTransforms();
        EXPECT_EQ(belakang->tesDepan(), lapisan != 0);
        EXPECT_FALSE(depan->tesDepan());  // the one in front sees nothing ahead
        // A vehicle coming the other way is no reason to brake.
        depan->transform().setRotation(Quaternion::euler(0, 180, 0));
        Physics::syncTransforms();
        EXPECT_FALSE(belakang->tesDepan());
        belakang->Deactivate();
        depan->Deactivate();
        // The points are shared by both passes, so their flags are cleared to let the second pair
        // start on free points.
        a->isOccupied = b->isOccupied = false;
    }
}

// The dead end can't be an entry, so the vehicle must enter at a and drive the 15 m to it.
TEST_F(Traffic, ADeadEndTakesTheVehicleOffAndTheNextCycleFreesItForReuse) {
    LiteTrafficWaypoint* a = titik({-50, 0, 0});
    LiteTrafficWaypoint* buntu = titik({-50, 0, 15});
    a->AddConnection(buntu);
    buntu->canSpawnHere = false;
    LiteTrafficManager* m = manajer(true, 1);
    ASSERT_TRUE(m->cobaMasuk());
    LiteTrafficNPC* v = m->activeNPCs[0].get();
    // The interval of 1000 s keeps the manager's own cycle from running in these 10 s, so the
    // vehicle that went off is still counted until siklus is called.
    FrameLoop::runFrames(10 * 50, 0.02f);
    EXPECT_FALSE(v->isActive);
    EXPECT_FALSE(v->gameObject().activeSelf());
    EXPECT_FALSE(a->isOccupied);
    EXPECT_FALSE(buntu->isOccupied);
    EXPECT_EQ(m->GetActiveNPCCount(), 1);  // until the leave pass
    m->siklus();
    EXPECT_EQ(m->GetActiveNPCCount(), 1);  // removed, and entered again in the same cycle
    EXPECT_TRUE(m->activeNPCs[0]->isActive);
    // With one vehicle in the pool, entering again means the same object is used a second time.
    EXPECT_EQ(m->activeNPCs[0].get(), v);
}

TEST_F(Traffic, ALeavePointTakesTheArrivingVehicleOffAndFarVehiclesAreTakenBack) {
    LiteTrafficWaypoint* a = titik({-50, 0, 0});
    LiteTrafficWaypoint* keluar = titik({-50, 0, 15});
    keluar->destroyOnArrive = true;
    a->AddConnection(keluar);
    LiteTrafficManager* m = manajer(true, 1);
    ASSERT_TRUE(m->cobaMasuk());
    LiteTrafficNPC* v = m->activeNPCs[0].get();
    FrameLoop::runFrames(10 * 50, 0.02f);
    EXPECT_FALSE(v->isActive);
    EXPECT_FALSE(keluar->isOccupied);
    // The cycle drops the finished vehicle and lets it enter again at a, which gives the distance
    // check below an active vehicle to work on.
    m->siklus();
    ASSERT_EQ(m->GetActiveNPCCount(), 1);
    pemain->transform().setPosition({200, 0, 0});  // 250 m away: beyond 150
    m->siklus();
    // Nothing replaces the vehicle in the same cycle, because both points are now about 250 m from
    // the player and entries end at 100 m.
    EXPECT_EQ(m->GetActiveNPCCount(), 0);
    EXPECT_FALSE(v->isActive);
}

TEST_F(Traffic, ARaceTakesEveryVehicleOffForGood) {
    for (int i = 0; i < 4; ++i) {
        LiteTrafficWaypoint* w = titik({-50.0f - 10 * i, 0, 0});
        w->AddConnection(titik({-50.0f - 10 * i, 0, 300}));
    }
    LiteTrafficManager* m = manajer(true, 4);
    // The short interval is needed for the check below: 3000 frames make 60 s, time for some 30
    // cycles that could bring vehicles back.
    m->spawnInterval = 2;
    m->cobaMasuk();
    m->cobaMasuk();
    ASSERT_EQ(m->GetActiveNPCCount(), 2);
    m->MatikanUntukBalap();
    EXPECT_EQ(m->GetActiveNPCCount(), 0);
    FrameLoop::runFrames(3000, 0.02f);
    EXPECT_EQ(m->GetActiveNPCCount(), 0);
    for (const auto& v : m->npcPool) EXPECT_FALSE(v->isActive);
    // The manager itself is switched off, which is why clearing the list once is enough.
    EXPECT_FALSE(m->enabled());
}

TEST_F(Traffic, TakingAVehicleOffLeavesTheFlagOfAnotherOnItsTarget) {
    LiteTrafficWaypoint* a = titik({0, 0, 0});
    LiteTrafficWaypoint* b = titik({0, 0, 20});
    a->AddConnection(b);
    b->AddConnection(titik({0, 0, 300}));
    pemain->transform().setPosition({500, 0, 0});
    LiteTrafficNPC* diB = kendaraan();
    diB->Activate(b);
    LiteTrafficNPC* keB = kendaraan();
    keB->Activate(a);
    // b is occupied but is the sole connection of a, so the second vehicle still takes it as its
    // target.
    ASSERT_EQ(keB->targetWaypoint, b);
    // Going off must free the point the vehicle stands on, and its target only if the vehicle
    // itself holds it. Clearing b here would let a further vehicle enter on top of the first.
    keB->Deactivate();
    EXPECT_FALSE(a->isOccupied);
    EXPECT_TRUE(b->isOccupied);  // the other vehicle still stands there
}

TEST_F(Traffic, GroupsSwitchTheirPointsAndUnknownGroupsWarn) {
    grup.groupName = "Kota";
    titik({0, 0, 50})->AddConnection(titik({0, 0, 60}));
    LiteTrafficManager* m = manajer(false);
    // The points are collected by hand, so the test doesn't have to sit through the start-up wait.
    m->rebuildWaypoints();
    ASSERT_EQ(m->allValidWaypoints.size(), 2u);
    // Switching a group takes effect within the call: its points leave the valid list and return
    // to it without a frame in between.
    m->SetGroupActive("Kota", false);
    EXPECT_TRUE(m->allValidWaypoints.empty());
    EXPECT_TRUE(ada("[LiteTrafficManager] Group 'Kota' = False"));
    m->SetGroupActive("Kota", true);
    EXPECT_EQ(m->allValidWaypoints.size(), 2u);
    EXPECT_TRUE(ada("[LiteTrafficManager] Group 'Kota' = True"));
    // Group names are compared with case, so "kota" doesn't match "Kota" and gives the warning.
    m->SetGroupActive("kota", true);
    EXPECT_TRUE(ada("[LiteTrafficManager] Group 'kota' tidak ditemukan."));
}

TEST_F(Traffic, ASecondManagerRemovesItself) {
    LiteTrafficManager* m = manajer(false);
    // Held as a weak reference from the start: the second copy's memory is gone once it removes itself.
    const Ref<LiteTrafficManager> kedua = manajer(false);
    // The second manager's removal is complete after this one frame, and Instance must still point
    // to the first.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(LiteTrafficManager::Instance.get(), m);
    EXPECT_FALSE(kedua);
}

TEST_F(Traffic, TheBandungLayoutGivesAConnectedGraphWithItsLeavePoints) {
    installLiteTraffic();
    GameObject* go = GameObject::create("LiteTrafficManager");
    // The manager stays inactive, so its start-up doesn't run; the graph is built and its points
    // are collected by the direct calls below.
    go->setActive(false);
    auto* m = go->addComponent<LiteTrafficManager>();
    const int n = bangunGrafLalulintas(*m, "Bandung");
    ASSERT_GT(n, 100);
    m->rebuildWaypoints();
    int buntu = 0, keluar = 0;
    for (const auto& w : m->allValidWaypoints) {
        buntu += !w->adaKoneksi();
        keluar += w->destroyOnArrive;
        if (w->destroyOnArrive) {
            EXPECT_FALSE(w->canSpawnHere);
        }
    }
    // Each point the builder reports must also be in the valid list, so none was lost between the
    // two steps.
    EXPECT_EQ(static_cast<int>(m->allValidWaypoints.size()), n);
    EXPECT_EQ(buntu, keluar);  // the only dead ends are the boulevard's two leave points
    EXPECT_EQ(keluar, 2);
    // Each template needs both the vehicle component and the traffic layer; on another layer the
    // vehicles wouldn't be seen by those that look for traffic there.
    for (const char* t : TEMPLAT_LALULINTAS) {
        GameObject* v = Resources::loadTemplate(t);
        ASSERT_NE(v, nullptr) << t;
        EXPECT_NE(v->getComponent<LiteTrafficNPC>(), nullptr);
        EXPECT_EQ(v->layer(), LAPISAN_LALULINTAS);
    }
}

}  // namespace
}  // namespace zup::game::test
