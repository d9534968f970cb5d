// The race creator tool: who may use it (creators, or five hours of play), the HUD button that
// follows that within half a second, the ghost that neither counts nor takes the live timer's
// place, set down on its lowest mesh point, one start, finish and timer per player, and on the
// room logic the placed objects shared with another client who can never remove them.
#include "RuangKlien.h"

#include "game/duel/RaceCreatorContent.h"
#include "game/duel/RaceCreatorHUD.h"
#include "game/duel/RaceCreatorManager.h"
#include "game/duel/RaceTimer.h"
#include "game/duel/StrukturMesh.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/online/CreatorManager.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using Kind = RaceCreatorManager::PlaceKind;

void jamMain(float jam) { PreferenceStore::shared().setFloat(PlayerStatsTracker::KUNCI_TOTAL, jam * 3600); }

// Counts by exact name over the whole process, skipping the registered templates. In the room
// tests both clients' copies live in one scene, so an object placed once counts as two.
int jumlahBernama(const std::string& nama) {
    int n = 0;
    for (GameObject* go : GameObject::allObjects(false))
        if (!go->isTemplate() && go->name() == nama) ++n;
    return n;
}

// A flat ground whose top is at y = 0.
void tanah() {
    GameObject* g = GameObject::create("Tanah");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({200, 1, 200});
    // A frame and a transform sync bring the new collider to its final pose in physics before a
    // test asks for the ground.
    FrameLoop::runFrames(1, 0.02f);
    Physics::syncTransforms();
}

// One tool with no room, for a player with just enough hours, over flat ground. Tests that need a
// refusal lower the hours themselves.
class RaceCreatorOffline : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-race-creator");
        playEmptyScene("UjiKreator");
        RaceCreatorContent::DaftarkanTemplat();
        // A piece whose mesh reaches 0.3 m below its pivot.
        Resources::registerTemplate("UjiTurun", [](GameObject& akar) {
            // The box is 1 m high and centred 0.2 m above the pivot, so it spans -0.3 to 0.7.
            struktur::balok(akar.transform(), "Isi", {0, 0.2f, 0}, {1, 1, 1}, struktur::bahan(Color::white()));
        });
        // The hooks are shared by the whole process, so TearDown must put the empty set back or
        // this answer would leak into later tests.
        GameplayManager::kait().diRoom = [] { return false; };
        jamMain(5);
        tanah();
        m = GameObject::create("Alat")->addComponent<RaceCreatorManager>();
        FrameLoop::runFrames(1, 0.02f);
    }
    void TearDown() override {
        GameplayManager::kait() = {};
        FrameLoop::reset();
    }
    RaceCreatorManager* m = nullptr;
};

// The limit is inclusive: 4.9 hours are refused and exactly 5.0 are accepted. With the argument 2
// the hours decide; with 0 the tool opens even at no play time.
TEST(RaceCreatorEligible, FiveHoursOfPlayOrACreatorOpenTheTool) {
    startGameTest("zup-race-creator-eligible");
    playEmptyScene("UjiKreatorBoleh");
    for (auto [jam, boleh] : {std::pair{0.0f, false}, {4.9f, false}, {5.0f, true}, {60.0f, true}}) {
        jamMain(jam);
        EXPECT_EQ(RaceCreatorManager::LocalEligible(2), boleh) << jam;
    }
    jamMain(0);
    EXPECT_TRUE(RaceCreatorManager::LocalEligible(0));
    FrameLoop::reset();
}

TEST(RaceCreatorHUDTest, TheButtonFollowsEligibilityWithinHalfASecondAndLosingItClosesThePanel) {
    startGameTest("zup-race-creator-hud");
    playEmptyScene("UjiKreatorHud");
    jamMain(4.9f);
    RaceCreatorHUD::BangunDiMap();
    FrameLoop::runFrames(2, 0.02f);
    auto* hud = findObjectOfType<RaceCreatorHUD>();
    ASSERT_NE(hud, nullptr);
    GameObject* tombol = hud->creatorButton.get();
    GameObject* panel = hud->content.get();
    ASSERT_TRUE(tombol && panel);
    EXPECT_FALSE(tombol->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // Opening straight through the method must be refused too, not only by hiding the button.
    hud->OpenPanel();
    EXPECT_FALSE(panel->activeSelf());

    jamMain(5);
    // 26 frames of 0.02 s make 0.52 s, just past the half second the HUD may take to notice a
    // change.
    FrameLoop::runFrames(26, 0.02f);
    EXPECT_TRUE(tombol->activeSelf());
    hud->TogglePanel();
    EXPECT_TRUE(panel->activeSelf());
    hud->TogglePanel();
    EXPECT_FALSE(panel->activeSelf());
    // The panel has to be open before the hours drop, otherwise the last check would pass without
    // anything being closed.
    hud->OpenPanel();
    EXPECT_TRUE(panel->activeSelf());

    jamMain(1);
    FrameLoop::runFrames(26, 0.02f);
    EXPECT_FALSE(tombol->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    FrameLoop::reset();
}

TEST_F(RaceCreatorOffline, RefusedStartsLeaveTheToolIdle) {
    LogCapture log;
    jamMain(4.9f);
    m->BeginPlaceFinishLine();
    EXPECT_TRUE(log.contains("Belum boleh — harus CREATOR atau rank Silver+ (main 5 jam+). Spawn ditolak."));
    // Eligibility comes back first, so the next two calls get past that check and fail for their
    // own reasons: an empty name, then a missing prefab.
    jamMain(5);
    m->BeginPlaceDecor("");
    EXPECT_TRUE(log.contains("Nama prefab KOSONG"));
    // The trailing slashes are trimmed before the name is joined, which is why the message shows
    // 'Balap/FinishRace' with a single slash.
    m->resourcesFolder = "Balap//";
    m->BeginPlaceFinishLine();
    EXPECT_TRUE(log.contains("Prefab 'Balap/FinishRace' ga ketemu di Resources!"));
    EXPECT_FALSE(m->Placing());
    EXPECT_EQ(m->Ghost(), nullptr);
    EXPECT_EQ(jumlahBernama("FinishRace"), 0);
}

TEST_F(RaceCreatorOffline, ASecondPlacementDropsTheFirstGhostAndEachKindIsPlacedOnce) {
    m->BeginPlaceStartLight();
    GameObject* pertama = m->Ghost();
    ASSERT_NE(pertama, nullptr);
    // Begun without cancelling the start light. The frame after it lets the dropped ghost really
    // leave the scene before objects are counted.
    m->BeginPlaceFinishLine();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_NE(m->Ghost(), pertama);
    m->ConfirmPlacement();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(jumlahBernama("StartRace"), 0);
    EXPECT_EQ(jumlahBernama("FinishRace"), 1);
    EXPECT_FALSE(m->Placing());
    // A second finish line replaces the first.
    m->BeginPlaceFinishLine();
    m->ConfirmPlacement();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(jumlahBernama("FinishRace"), 1);
    EXPECT_EQ(m->Placed(Kind::Finish)->name(), "FinishRace");

    // Deleting decorations nobody placed does nothing; deleting all removes the local objects.
    m->DeleteAllDecor();
    // The finish line is not a decoration, so it must survive.
    EXPECT_EQ(jumlahBernama("FinishRace"), 1);
    // Unlike the finish line, decorations add up: two cones of the same name both stay in the
    // list.
    m->BeginPlaceDecor(RaceCreatorContent::ConeBalap);
    m->ConfirmPlacement();
    m->BeginPlaceDecor(RaceCreatorContent::ConeBalap);
    m->ConfirmPlacement();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(m->Decor().size(), 2u);
    m->DeleteAll();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(jumlahBernama("FinishRace"), 0);
    EXPECT_EQ(jumlahBernama("ConeBalap"), 0);
    EXPECT_TRUE(m->Decor().empty());
}

TEST_F(RaceCreatorOffline, TheGhostNeitherCountsNorTakesTheLiveTimersPlace) {
    m->BeginPlaceTimer();
    m->ConfirmPlacement();
    FrameLoop::runFrames(2, 0.02f);
    RaceTimer* hidup = RaceTimer::Instance.get();
    ASSERT_NE(hidup, nullptr);
    // The ghost is built from the same template as the live board and so carries a RaceTimer of
    // its own, which must not become the shared Instance.
    m->BeginPlaceTimer();
    FrameLoop::runFrames(2, 0.02f);
    GameObject* ghost = m->Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(RaceTimer::Instance.get(), hidup);
    // Passing true includes inactive children, so a timer or collider hidden deeper in the ghost
    // is checked as well.
    for (RaceTimer* t : ghost->getComponentsInChildren<RaceTimer>(true)) EXPECT_FALSE(t->enabled());
    for (ColliderComponent* c : ghost->getComponentsInChildren<ColliderComponent>(true)) EXPECT_FALSE(c->enabled());
    m->CancelPlacement();
    FrameLoop::runFrames(1, 0.02f);
    // Destroying the ghost must not clear the Instance that belongs to the placed board.
    EXPECT_EQ(RaceTimer::Instance.get(), hidup);
    EXPECT_EQ(jumlahBernama("RaceTimerHUD"), 1);
}

TEST_F(RaceCreatorOffline, AMeshBelowItsPivotIsRaisedToRestOnTheGroundAndTurnsBySteps) {
    m->BeginPlaceDecor("UjiTurun");
    GameObject* g = m->Ghost();
    ASSERT_NE(g, nullptr);
    // The lowest mesh point is 0.3 m under the pivot, so the pivot ends at 0.3 with no offset and
    // at 0.55 with 0.25.
    for (float offset : {0.0f, 0.25f}) {
        m->placeYOffset = offset;
        m->SetGhostOnGround({3, 0, 4});
        EXPECT_NEAR(g->transform().position().y, 0.3f + offset, 1e-3) << offset;
        EXPECT_NEAR(g->transform().position().x, 3, 1e-4);
    }
    // Each turn is 15 degrees: two to the right give 30, one back to the left leaves 15.
    m->RotateRight();
    m->RotateRight();
    EXPECT_NEAR(g->transform().rotation().eulerAngles().y, 30, 1e-2);
    m->RotateLeft();
    EXPECT_NEAR(g->transform().rotation().eulerAngles().y, 15, 1e-2);
    // The placed piece stands where its ghost stood.
    m->ConfirmPlacement();
    FrameLoop::runFrames(1, 0.02f);
    ASSERT_EQ(m->Decor().size(), 1u);
    // 0.3 of lift plus the 0.25 offset left over from the last pass of the loop.
    EXPECT_NEAR(m->Decor()[0]->transform().position().y, 0.55f, 1e-3);
}

// Two clients share one process, one scene and one set of hooks. Each has its own tool, and
// sebagai must point the hooks at a player before that player's tool acts.
class RaceCreatorRoom : public RuangKlien {
protected:
    void SetUp() override {
        startGameTest("zup-race-creator-room");
        siapkanRuang();
        RaceCreatorContent::DaftarkanTemplat();
        playEmptyScene("UjiKreatorRoom");
        jamMain(5);
        for (const char* u : {"a", "b"}) masuk(u, "kreator");
        GameplayManager::kait().diRoom = [] { return true; };
        for (int i = 0; i < 2; ++i) alat[i] = GameObject::create("Alat")->addComponent<RaceCreatorManager>();
        langkah(0.1f);
    }
    void TearDown() override {
        // Cleared before the room closes, because buatJaringan holds a plain pointer to a player's
        // factory.
        GameplayManager::kait() = {};
        tutupRuang();
    }
    // Player i's tool places through player i's client.
    void sebagai(size_t i) {
        ZupNetObjectFactory* f = pemain_[i].pabrik.get();
        GameplayManager::kait().buatJaringan = [f](const std::string& p, const Vector3& pos, const Quaternion& rot,
                                                   const std::vector<std::string>& d) { return f->buatJaringan(p, pos, rot, d); };
    }
    // Runs a whole placement as player i, then gives the room 0.2 s to carry the spawn to the
    // other client.
    void pasang(size_t i, Kind kind) {
        sebagai(i);
        switch (kind) {
        case Kind::Start: alat[i]->BeginPlaceStartLight(); break;
        case Kind::Finish: alat[i]->BeginPlaceFinishLine(); break;
        case Kind::Timer: alat[i]->BeginPlaceTimer(); break;
        case Kind::Decor: alat[i]->BeginPlaceDecor(RaceCreatorContent::SpandukBalap); break;
        }
        alat[i]->ConfirmPlacement();
        langkah(0.2f);
    }
    RaceCreatorManager* alat[2] = {};
};

TEST_F(RaceCreatorRoom, PlacedObjectsReachTheRoomOncePerKindAndOnlyTheirOwnerRemovesThem) {
    pasang(0, Kind::Finish);
    // The repeat must replace A's first finish line in the room too. If both stayed, the count
    // below would be 4, two lines on two clients.
    pasang(0, Kind::Finish);
    pasang(0, Kind::Decor);
    pasang(1, Kind::Start);
    // One finish line of A's on both clients, A's banner and B's start light everywhere.
    EXPECT_EQ(jumlahBernama("FinishRace"), 2);
    EXPECT_EQ(jumlahBernama("SpandukBalap"), 2);
    EXPECT_EQ(jumlahBernama("StartRace"), 2);
    const BikeNetView* v = BikeNetView::of(*alat[0]->Placed(Kind::Finish));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ownerActor(), aktor(0));

    // B's delete buttons know only B's own start light.
    sebagai(1);
    alat[1]->DeleteAll();
    langkah(0.2f);
    EXPECT_EQ(jumlahBernama("FinishRace"), 2);
    EXPECT_EQ(jumlahBernama("SpandukBalap"), 2);
    // Zero means the start light went from A's client as well, not just from B's.
    EXPECT_EQ(jumlahBernama("StartRace"), 0);

    sebagai(0);
    // Removes one kind only, so A's banner stays on both clients.
    alat[0]->DeleteFinishLine();
    langkah(0.2f);
    EXPECT_EQ(jumlahBernama("FinishRace"), 0);
    EXPECT_EQ(jumlahBernama("SpandukBalap"), 2);
}

}  // namespace
}  // namespace zup::game::test
