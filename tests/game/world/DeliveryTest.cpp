// The parcel job: its pay, the pickup and drop-off draws, completion and cancel,
// who may trigger a point, the panel's distance text and where the markers sit.
#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/GameplayManager.h"
#include "game/world/DeliveryIndicator.h"
#include "game/world/DeliveryInstall.h"
#include "game/world/DeliveryManager.h"
#include "game/world/DeliveryPoint.h"
#include "game/world/DeliveryUI.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// A view another player owns.
class ViewOrangLain : public BikeNetView {
public:
    int viewId() const override { return 2001; }
    // The view denies being the local player's and names the same foreign player as owner and
    // controller, so the answer doesn't depend on which of these is asked.
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    int ownerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class Delivery : public WorldTest {
protected:
    // The payment function is set after installDelivery, so the recorder is the one in place when
    // a test runs. It returns true to report the coins as paid.
    void SetUp() override {
        WorldTest::SetUp();
        installDelivery();
        DeliveryManager::BayarKoin = [this](int64_t k) {
            dibayar.push_back(k);
            return true;
        };
    }
    // These functions are static and outlive a test, and some hold references to the fixture or to
    // locals of the test body that are already gone here. They are cleared before the base class
    // tears down, so nothing can call them during that.
    void TearDown() override {
        DeliveryManager::BayarKoin = nullptr;
        DeliveryManager::RebaseAktif = nullptr;
        DeliveryManager::BolehJalan = nullptr;
        DeliveryManager::BolehMulai = nullptr;
        BikeNetView::setLookup(nullptr);
        WorldTest::TearDown();
    }

    /// A manager over points at the given positions, with its built panel, past its first frame.
    DeliveryManager* job(const std::vector<Vector3>& posisi) {
        // The points are made before the manager, so they already exist in its first frame. A
        // point's index equals its place in titik, which lets the tests use currentPickupIndex to
        // pick the point from that list.
        for (size_t i = 0; i < posisi.size(); ++i) {
            GameObject* go = GameObject::create("Titik" + std::to_string(i));
            go->transform().setPosition(posisi[i]);
            auto* p = go->addComponent<DeliveryPoint>();
            p->pointIndex = int(i);
            titik.push_back(p);
        }
        GameObject* go = GameObject::create("DeliveryManager");
        auto* m = go->addComponent<DeliveryManager>();
        // The marker templates are set before the first frame runs, so the manager has them from
        // its start.
        m->pickupMarkerPrefab = Resources::loadTemplate(TEMPLATE_PENANDA_AMBIL);
        m->destinationMarkerPrefab = Resources::loadTemplate(TEMPLATE_PENANDA_TUJUAN);
        ui = go->addComponent<DeliveryUI>();
        FrameLoop::runFrames(1, 0.02f);
        return m;
    }
    // Frames of 50 ms with the tweens stepped as the game's loop steps them.
    void tunggu(float detik) {
        // Rounding keeps the frame count right when the division lands just beside a whole number:
        // 2.9 s gives 58 frames and 0.2 s gives 4.
        for (long i = std::lround(detik / 0.05f); i > 0; --i) {
            FrameLoop::runFrames(1, 0.05f);
            TweenEngine::shared().update(0.05f, 0.05f);
        }
    }
    // The tests call Masuk on a point themselves, so a bike left at the origin can still enter a
    // point far away. Its position matters where a distance is read.
    GameObject* motor(const Vector3& pos = {}) {
        GameObject* go = GameObject::create("Motor");
        go->setTag("PlayerMotor");
        go->transform().setPosition(pos);
        return go;
    }

    std::vector<DeliveryPoint*> titik;
    DeliveryUI* ui = nullptr;
    std::vector<int64_t> dibayar;
};

TEST_F(Delivery, PayIsBasePlusPerMetreRoundedHalfToEvenAndCapped) {
    DeliveryManager* m = job({{0, 0, 0}, {10, 0, 0}});
    struct Kasus {
        // Pay is 5000 plus 50 per metre. At 0.01 m that is 5000.5, which rounds to the even 5000,
        // and at 0.03 m it is 5001.5, which rounds to 5002. The cap of 100000 is reached exactly
        // at 1900 m.
        float jarak;
        int upah;
    } kasus[] = {{0, 5000}, {0.01f, 5000}, {0.03f, 5002}, {1000, 55000}, {1899, 99950}, {1900, 100000}, {50000, 100000}};
    for (const auto& k : kasus) EXPECT_EQ(m->CalculateReward(k.jarak), k.upah) << k.jarak;
    // A cap of 0 means no cap: 5000 + 50 × 50000 = 2505000.
    m->maxReward = 0;
    EXPECT_EQ(m->CalculateReward(50000), 2505000);
}

TEST_F(Delivery, TheRebaseRaisesBaseAndCap) {
    DeliveryManager::RebaseAktif = [] { return true; };
    DeliveryManager* m = job({{0, 0, 0}, {10, 0, 0}});
    // The base is now 100000 and the rate is still 50 per metre, so 1000 m pays 150000. The cap of
    // 1000000 is reached at 18000 m.
    EXPECT_EQ(m->CalculateReward(1000), 150000);
    EXPECT_EQ(m->CalculateReward(17999), 999950);
    EXPECT_EQ(m->CalculateReward(18000), 1000000);
    EXPECT_EQ(m->CalculateReward(40000), 1000000);
}

TEST_F(Delivery, FewerThanTwoPointsNeverOfferAParcel) {
    DeliveryManager* m = job({{0, 0, 0}});
    // Ten seconds are well past the 3 s after which two points would have offered a parcel.
    tunggu(10);
    EXPECT_EQ(m->currentPickupIndex, -1);
    EXPECT_TRUE(ada("[DeliveryManager] Butuh minimal 2 delivery points")) << log;
}

// With two points every trip repeats: the next pickup must differ from the last drop-off.
TEST_F(Delivery, ACompletedTripPaysCountsAndTheNextPickupIsNotTheLastDropOff) {
    // The total is stored before the manager exists, so ending at 5 shows that it loads the old
    // count and adds to it.
    PreferenceStore::shared().setInt("DELIVERY_TOTAL_COMPLETED", 4);
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 1000}});
    GameObject* bike = motor();
    // The two waits close in on the first offer: nothing at 2.9 s, a pickup by 3.1 s.
    tunggu(2.9f);
    EXPECT_EQ(m->currentPickupIndex, -1);
    tunggu(0.2f);
    // Either point may be drawn. With two of them the other index is 1 - ambil, so the rest of the
    // test holds for both draws.
    const int ambil = m->currentPickupIndex;
    ASSERT_TRUE(ambil == 0 || ambil == 1);
    ASSERT_TRUE(titik[size_t(ambil)]->isActivePickup);
    EXPECT_FALSE(titik[size_t(1 - ambil)]->isActivePickup);
    ASSERT_NE(m->pickupIndicator.get(), nullptr);
    EXPECT_EQ(m->pickupIndicator->labelText->text(), "AMBIL PAKET");

    // The drop-off point does nothing before the parcel is picked up.
    titik[size_t(1 - ambil)]->Masuk(*bike);
    EXPECT_FALSE(m->isOnDelivery);
    titik[size_t(ambil)]->Masuk(*bike);
    ASSERT_TRUE(m->isOnDelivery);
    EXPECT_EQ(m->currentDropoffIndex, 1 - ambil);
    // The distance runs between the two points, 1000 m, which gives the 5000 + 50 × 1000 = 55000
    // shown and paid below.
    EXPECT_FLOAT_EQ(m->deliveryDistance, 1000);
    EXPECT_TRUE(m->deliveryHUDPanel->activeSelf());
    // The expected text goes through the same formatter, so the check doesn't depend on which
    // thousands separator it uses.
    EXPECT_EQ(m->rewardText->text(), TextFormat::format("Rp {0:N0}", 55000));
    EXPECT_TRUE(titik[size_t(1 - ambil)]->isActiveDropoff);
    EXPECT_EQ(m->activePickupMarker.get(), nullptr);
    ASSERT_NE(m->destinationIndicator.get(), nullptr);
    EXPECT_EQ(m->destinationIndicator->labelText->text(), "TUJUAN");
    // Entering the pickup again during the trip changes nothing.
    titik[size_t(ambil)]->Masuk(*bike);
    EXPECT_EQ(m->currentDropoffIndex, 1 - ambil);

    titik[size_t(1 - ambil)]->Masuk(*bike);
    EXPECT_FALSE(m->isOnDelivery);
    // Comparing the whole list checks the amount and also that it was paid once.
    EXPECT_EQ(dibayar, std::vector<int64_t>{55000});
    EXPECT_EQ(m->totalDeliveriesCompleted, 5);
    EXPECT_EQ(PreferenceStore::shared().getInt("DELIVERY_TOTAL_COMPLETED", 0), 5);
    EXPECT_TRUE(ada(TextFormat::format("[DeliveryManager] Delivery complete! Reward: Rp {0:N0} | Total deliveries: 5", 55000)))
        << log;
    EXPECT_TRUE(m->completionPopup->activeSelf());
    EXPECT_EQ(m->completionRewardText->text(), TextFormat::format("Pengiriman Selesai!\n+Rp {0:N0}", 55000));

    // Through the cooldown no point holds a role: the old pickup starts nothing.
    EXPECT_EQ(m->currentPickupIndex, -1);
    for (DeliveryPoint* p : titik) EXPECT_FALSE(p->isActivePickup || p->isActiveDropoff);
    titik[size_t(ambil)]->Masuk(*bike);
    EXPECT_FALSE(m->isOnDelivery);
    tunggu(3.5f);
    EXPECT_FALSE(m->completionPopup->activeSelf()) << "the popup goes 3 s after it showed";
    EXPECT_EQ(m->currentPickupIndex, -1);
    // By now 5.1 s have passed since the drop-off, while at 3.5 s there was still no pickup. The
    // last drop-off is barred from the draw, so with two points the old pickup is the one choice
    // left.
    tunggu(1.6f);
    EXPECT_EQ(m->currentPickupIndex, ambil);
    EXPECT_EQ(dibayar.size(), 1u);
}

TEST_F(Delivery, TheCancelButtonPaysAndCountsNothingAndClearsTheDropOff) {
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 300}, {300, 0, 0}});
    GameObject* bike = motor();
    tunggu(3.1f);
    const int ambil = m->currentPickupIndex;
    ASSERT_GE(ambil, 0);
    titik[size_t(ambil)]->Masuk(*bike);
    ASSERT_TRUE(m->isOnDelivery);
    ASSERT_NE(ui->cancelButton.get(), nullptr);
    // Going through the button also checks that the panel has connected it to the manager's
    // cancel.
    ui->cancelButton->onClick().invoke();
    EXPECT_FALSE(m->isOnDelivery);
    EXPECT_EQ(m->currentDropoffIndex, -1);
    EXPECT_TRUE(dibayar.empty());
    EXPECT_EQ(m->totalDeliveriesCompleted, 0);
    // The default of -1 comes back, so cancelling wrote no total at all, not even a 0.
    EXPECT_EQ(PreferenceStore::shared().getInt("DELIVERY_TOTAL_COMPLETED", -1), -1);
    EXPECT_TRUE(ada("[DeliveryManager] Delivery cancelled!")) << log;
    // The panel is checked after 0.3 s of frames and tween steps, not straight after the click.
    tunggu(0.3f);
    EXPECT_FALSE(m->deliveryHUDPanel->activeSelf());
    tunggu(5);
    EXPECT_GE(m->currentPickupIndex, 0);
}

// A race on the map calls the trip off and withdraws the parcel; free riding again, a parcel
// is offered after the usual 3 s.
TEST_F(Delivery, DuringARaceNoParcelIsOfferedAndATripInHandIsCalledOff) {
    bool balap = false;
    // The function reads balap by reference, so changing the variable later starts or ends the
    // race for the manager without setting the function again.
    DeliveryManager::BolehJalan = [&] { return !balap; };
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 300}});
    GameObject* bike = motor();
    tunggu(3.1f);
    titik[size_t(m->currentPickupIndex)]->Masuk(*bike);
    ASSERT_TRUE(m->isOnDelivery);
    balap = true;
    // Ten seconds would be enough for a new offer after a cancelled trip, so the empty pickup
    // shows that offers are held back for as long as the race lasts.
    tunggu(10);
    EXPECT_FALSE(m->isOnDelivery);
    EXPECT_EQ(m->currentPickupIndex, -1);
    EXPECT_EQ(m->activePickupMarker.get(), nullptr);
    EXPECT_EQ(m->activeDestinationMarker.get(), nullptr);
    EXPECT_TRUE(dibayar.empty());
    balap = false;
    // The 3 s wait starts afresh when the race ends. The time spent racing doesn't count towards
    // it.
    tunggu(2.9f);
    EXPECT_EQ(m->currentPickupIndex, -1);
    tunggu(0.2f);
    EXPECT_GE(m->currentPickupIndex, 0);
}

// A room race (a duel, a creator race's countdown and run) rides past the offered parcel without
// taking it; the offer stays, and the rider takes it once the race is over.
TEST_F(Delivery, ARoomRaceRidesPastTheOfferedParcelWithoutTakingIt) {
    bool balap = true;
    // BolehMulai stops a parcel from being taken but not from being offered, unlike BolehJalan,
    // which withdraws the offer and ends a trip in hand.
    DeliveryManager::BolehMulai = [&] { return !balap; };
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 300}});
    GameObject* bike = motor();
    tunggu(3.1f);
    const int ambil = m->currentPickupIndex;
    ASSERT_GE(ambil, 0);
    titik[size_t(ambil)]->Masuk(*bike);
    EXPECT_FALSE(m->isOnDelivery);
    EXPECT_EQ(m->currentPickupIndex, ambil);
    EXPECT_NE(m->activePickupMarker.get(), nullptr);
    balap = false;
    // The rider has to enter the point again, as the entry refused during the race isn't
    // remembered.
    titik[size_t(ambil)]->Masuk(*bike);
    EXPECT_TRUE(m->isOnDelivery);
}

// Only the local player's bike or walking character counts; another player's does not.
TEST_F(Delivery, OnlyTheLocalPlayersObjectsTriggerAPoint) {
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 300}});
    tunggu(3.1f);
    DeliveryPoint* ambil = titik[size_t(m->currentPickupIndex)];

    GameObject* lain = GameObject::create("Lain");
    GameObject* tanpaTag = GameObject::create("Kotak");
    GameObject* orangLain = GameObject::create("PemainLain");
    orangLain->setTag("Player");
    GameObject* tangan = GameObject::create("Tangan", &orangLain->transform());
    // The lookup hands out a pointer to this view, so it is static and outlives the test body.
    static ViewOrangLain view;
    // Matching on the root's name makes the hand below the other player resolve to that player's
    // view as well.
    BikeNetView::setLookup([orangLain](const GameObject& go) -> BikeNetView* {
        return go.transform().root().gameObject().name() == orangLain->name() ? &view : nullptr;
    });
    // Two of these carry no tag. The other two belong to a root tagged Player whose view isn't the
    // local player's, so the tag alone is not enough.
    for (GameObject* go : {lain, tanpaTag, orangLain, tangan}) {
        ambil->Masuk(*go);
        EXPECT_FALSE(m->isOnDelivery) << go->name();
    }
    // The walker has no view and its tag sits on the root, not on the foot that enters. It comes
    // last because a successful entry starts the trip and would spoil the checks above.
    GameObject* jalan = GameObject::create("Pejalan");
    jalan->setTag("Player");
    GameObject* kaki = GameObject::create("Kaki", &jalan->transform());
    ambil->Masuk(*kaki);
    EXPECT_TRUE(m->isOnDelivery) << "a collider below the local walker's root counts";
}

TEST_F(Delivery, ThePanelShowsWholeMetresBelowOneKilometreAndKilometresFromThere) {
    // The unit is chosen from the unrounded distance: 999.6 is below 1000, so it stays in metres
    // and rounds to "1000 m", while exactly 1000 becomes kilometres.
    EXPECT_EQ(DeliveryManager::TeksJarak(999.6f), "1000 m");
    EXPECT_EQ(DeliveryManager::TeksJarak(12.4f), "12 m");
    EXPECT_EQ(DeliveryManager::TeksJarak(1000), TextFormat::format("{0:F1} km", 1.0f));
    EXPECT_EQ(DeliveryManager::TeksJarak(2460), TextFormat::format("{0:F1} km", 2.46f));

    GameObject* gm = GameObject::create("GameplayManager");
    auto* g = gm->addComponent<GameplayManager>();
    // This is switched off before the first frame, as the test hands over its own bike through
    // playerMotorObject.
    g->spawnSaatMulai = false;
    DeliveryManager* m = job({{0, 0, 0}, {0, 0, 1500}});
    GameObject* bike = motor();
    g->playerMotorObject = bike;
    tunggu(3.1f);
    // The draw could have offered either point, so the offer is withdrawn and point 0 made the
    // pickup by hand. NotifyDeliveryPoints then passes the role on to the points; without it point
    // 0 would not act as the pickup.
    m->CancelDelivery();
    m->currentPickupIndex = 0;
    m->NotifyDeliveryPoints();
    titik[0]->Masuk(*bike);
    ASSERT_TRUE(m->isOnDelivery);
    tunggu(0.05f);
    EXPECT_EQ(m->distanceText->text(), TextFormat::format("{0:F1} km", 1.5f));
    // The text follows the rider and not the trip's fixed length: 1500 - 500.4 = 999.6 m are left,
    // shown and cached as 1000.
    bike->transform().setPosition({0, 0, 500.4f});
    tunggu(0.05f);
    EXPECT_EQ(m->distanceText->text(), "1000 m");
    EXPECT_EQ(m->cachedDisplayDistance, 1000);
}

class Penanda : public Delivery {
protected:
    void SetUp() override {
        Delivery::SetUp();
        GameObject* kam = GameObject::create("Kamera");
        kam->setTag("MainCamera");
        cam = kam->addComponent<Camera>();
        cam->setScreenSize(1280, 720);
        GameObject* go = GameObject::create("Penanda");
        ind = go->addComponent<DeliveryIndicator>();
        // Without the bobbing the marker's position is exact and can be compared with fixed
        // numbers.
        ind->bobAmplitude = 0;
    }
    Camera* cam = nullptr;
    DeliveryIndicator* ind = nullptr;
};

TEST_F(Penanda, APointBehindTheCameraSitsAtTheMirroredPointInsideThePadding) {
    GameObject* t = GameObject::create("Titik");
    t->transform().setPosition({-30, -5, -40});  // behind and to the left
    ind->SetTarget(&t->transform());
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(ind->IsOnScreen());
    EXPECT_FLOAT_EQ(ind->transform().localScale().x, 0.5f);
    const Vector3 layar = cam->worldToScreenPoint(ind->transform().position());
    // Off screen, the marker is placed 20 units in front of the camera at half scale. The padding
    // is 80 pixels on every side, and the checks allow half a pixel for rounding.
    EXPECT_NEAR(layar.z, 20, 0.01f);
    EXPECT_GE(layar.x, 80 - 0.5f);
    EXPECT_LE(layar.x, 1280 - 80 + 0.5f);
    EXPECT_GE(layar.y, 80 - 0.5f);
    EXPECT_LE(layar.y, 720 - 80 + 0.5f);
    // The projection of a point behind comes out flipped; mirrored, it is back on its own (left) side.
    EXPECT_LT(layar.x, 640);
}

TEST_F(Penanda, OnScreenTheScaleFollowsTheRidersDistance) {
    EXPECT_FLOAT_EQ(ind->SkalaJarak(5, true), 1.2f);
    EXPECT_FLOAT_EQ(ind->SkalaJarak(10, true), 1.2f);
    EXPECT_FLOAT_EQ(ind->SkalaJarak(500, true), 0.3f);
    EXPECT_FLOAT_EQ(ind->SkalaJarak(900, true), 0.3f);
    // The scale falls in a straight line from 1.2 at 10 m to 0.3 at 500 m and is held at those
    // ends. 255 m is the middle, (255 - 10) / 490 = 0.5, which gives 1.2 - 0.45 = 0.75.
    EXPECT_NEAR(ind->SkalaJarak(255, true), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(ind->SkalaJarak(255, false), 1.2f);

    GameObject* gm = GameObject::create("GameplayManager");
    auto* g = gm->addComponent<GameplayManager>();
    g->spawnSaatMulai = false;
    job({{0, 0, 0}, {0, 0, 300}});
    // The bike is 545 m from the target, but the camera at the origin is 50 m from it. A scale
    // taken from the camera's distance would be about 1.13, so 0.3 shows that the rider's distance
    // counts.
    GameObject* bike = motor({0, 0, 595});
    g->playerMotorObject = bike;
    GameObject* t = GameObject::create("Titik");
    t->transform().setPosition({0, 0, 50});
    ind->SetTarget(&t->transform());
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(ind->IsOnScreen());
    EXPECT_FLOAT_EQ(ind->transform().localScale().x, 0.3f);
    // On screen the marker stands 5 units above its target.
    EXPECT_NEAR((ind->transform().position() - Vector3{0, 5, 50}).magnitude(), 0, 1e-4f);
    bike->transform().setPosition({0, 0, 52});
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(ind->transform().localScale().x, 1.2f);
}

}  // namespace
}  // namespace zup::game::test
