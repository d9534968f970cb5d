#include <cmath>

#include "GarageFixture.h"
#include "platform/device/Device.h"
#include "platform/physics/components/Physics.h"
#include "game/economy/EkonomiRebase.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeliBawaan.h"

namespace zup::game::test {

TEST_F(GarageTest, StartOpensTheRightBikeForEachKindOfPhone) {
    // The starter bike sits second in this carousel so "opened at it" is visible.
    const std::vector<std::string> carousel = {"JupiterZ", "Beat", "Cbr250rr"};
    struct Case {
        const char* nama;
        std::function<void(PreferenceStore&)> siapkan;
        int index;
        std::string motor;
    };
    const Case cases[] = {
        {"fresh install", [](PreferenceStore&) {}, 1, "BEAT"},
        {"owns only the free bike", [](PreferenceStore& p) { p.setInt("MOTOR_OWNED_BEAT", 1); }, 1, "BEAT"},
        {"selected bike without index", [](PreferenceStore& p) { p.setString("SELECTED_MOTOR_ID", "CBR250RR"); }, 0,
         "JUPITERZ"},
        {"stored index", [](PreferenceStore& p) { p.setInt("LAST_SELECTED_MOTOR_INDEX", 2); }, 2, "CBR250RR"},
        {"index past the carousel", [](PreferenceStore& p) { p.setInt("LAST_SELECTED_MOTOR_INDEX", 7); }, 0, "JUPITERZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nama);
        prefs().deleteAll();
        c.siapkan(prefs());
        GarageManager* g = garasi(carousel);
        EXPECT_EQ(g->currentIndex, c.index);
        EXPECT_EQ(idOnShow(*g), c.motor);
        EXPECT_EQ(prefs().getInt("MOTOR_OWNED_BEAT"), 1);
        EXPECT_EQ(prefs().getInt("LAST_SELECTED_MOTOR_INDEX"), c.index);
        destroy(&g->gameObject());
        frames(2);
    }
    EXPECT_NE(log_.find("[Garage] 🆓 Motor gratis 'BEAT' dikasih → MOTOR_OWNED_BEAT=1"), std::string::npos);
    EXPECT_NE(log_.find("[Garage] 🆕 Akun baru → garasi dibuka di 'BEAT' (index 1)."), std::string::npos);
}

TEST_F(GarageTest, CarouselLookupsAndOwnership) {
    GarageManager* g = garasi({"Beat", "RDL_TANPATEMPLAT", "JupiterZ"});
    EXPECT_EQ(g->IndexMotorByID("JUPITERZ"), 2);
    EXPECT_EQ(g->IndexMotorByID("TANPATEMPLAT"), 1);  // unlisted bikes are found under "RDL_" + id
    EXPECT_EQ(g->IndexMotorByID(""), -1);
    EXPECT_EQ(g->IndexMotorByID("CBR250RR"), -1);
    // A bike of price 0 is owned with no key written.
    EXPECT_TRUE(MotorOwnership::IsOwnedPermanent(g->currentActiveMotor.get()));
    EXPECT_FALSE(prefs().hasKey("MOTOR_OWNED_BEAT") && prefs().getInt("MOTOR_OWNED_BEAT") != 1);
    EXPECT_FALSE(MotorOwnership::IsOwnedPermanent(nullptr));
    // A template that is missing leaves no bike on show.
    g->ShowMotor(1);
    EXPECT_EQ(g->currentActiveMotor.get(), nullptr);
    EXPECT_NE(log_.find("[Garage] ⚡ LAZY GAGAL: "), std::string::npos);
}

TEST_F(GarageTest, SwitchingSkipsToTheLastAskedBikeAndWraps) {
    GarageManager* g = garasi();
    int shown = 0;
    GarageManager::kait().generateCategoryButtons = [&] { ++shown; };
    // Three quick taps during the background load end three places on (wrapping to 0).
    g->NextMotor();
    g->NextMotor();
    g->NextMotor();
    EXPECT_TRUE(g->LagiGantiMotor());
    EXPECT_EQ(idOnShow(*g), "BEAT");  // the old bike stays on show meanwhile
    tungguGanti(*g);
    EXPECT_EQ(g->currentIndex, 0);
    EXPECT_EQ(shown, 1);
    g->PrevMotor();
    tungguGanti(*g);
    EXPECT_EQ(idOnShow(*g), "CBR250RR");
    g->NextMotor();
    tungguGanti(*g);
    EXPECT_EQ(idOnShow(*g), "BEAT");
    // Out of range does nothing; the index on show reloads at once.
    const int before = shown;
    g->ShowMotorAt(-1);
    g->ShowMotorAt(3);
    EXPECT_EQ(shown, before);
    g->ShowMotorAt(0);
    EXPECT_EQ(shown, before + 1);
    EXPECT_FALSE(g->LagiGantiMotor());
    // Only the bike on show is left in the scene.
    frames(2);
    int bikes = 0;
    for (MotorModManager* m : findObjectsOfType<MotorModManager>(true)) bikes += m != nullptr;
    EXPECT_EQ(bikes, 1);
}

TEST_F(GarageTest, DisablingDuringABackgroundSwitchKeepsTheOldBike) {
    GarageManager* g = garasi();
    g->NextMotor();
    g->setEnabled(false);
    frames(10);
    EXPECT_FALSE(g->LagiGantiMotor());
    EXPECT_EQ(idOnShow(*g), "BEAT");
}

TEST_F(GarageTest, EveryFourthShownBikeAsksForACleanUpAfterASecondAndAHalf) {
    GarageManager* g = garasi();  // the first show counts
    int bersih = 0;
    GarageManager::kait().bersihMemori = [&](const std::string& alasan, bool mendesak) {
        EXPECT_EQ(alasan, "ganti motor");
        EXPECT_FALSE(mendesak);
        ++bersih;
    };
    for (int i = 0; i < 3; ++i) g->ShowMotorAt(g->currentIndex);  // shows 2..4
    frames(70);  // 1.4 s
    EXPECT_EQ(bersih, 0);
    frames(10);
    EXPECT_EQ(bersih, 1);
    for (int i = 0; i < 4; ++i) g->ShowMotorAt(g->currentIndex);  // the 8th
    frames(80);
    EXPECT_EQ(bersih, 2);
    // The platform's low-memory warning asks at once, urgently.
    GarageManager::kait().bersihMemori = [&](const std::string& alasan, bool mendesak) {
        EXPECT_EQ(alasan, "memori HP hampir habis");
        EXPECT_TRUE(mendesak);
        ++bersih;
    };
    Device::raiseLowMemory();
    EXPECT_EQ(bersih, 3);
}

TEST_F(GarageTest, ALockedLimitedBikeIsNotSold) {
    prefs().setInt("LAST_SELECTED_MOTOR_INDEX", 1);
    GarageManager* g = garasi();
    EconomyManager* e = dompet(50'000);
    GarageKait& k = GarageManager::kait();
    k.limitedTerkunci = [](const std::string& id) { return id == "JUPITERZ"; };
    k.limitedSisaWaktu = [](const std::string&) { return std::chrono::seconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5); };
    g->BuyCurrentMotor();
    EXPECT_NE(log_.find("[Garage] Motor masih limited! Unlock dalam 2d 3h 4m"), std::string::npos);
    EXPECT_EQ(e->GetMoney(), 50'000);
    EXPECT_FALSE(prefs().hasKey("MOTOR_OWNED_JUPITERZ"));
}

TEST_F(GarageTest, BuyingChargesTheShownPriceAndRecordsTheBike) {
    prefs().setInt("LAST_SELECTED_MOTOR_INDEX", 1);
    GarageManager* g = garasi();
    ASSERT_EQ(idOnShow(*g), "JUPITERZ");
    EXPECT_FALSE(prefs().hasKey("SELECTED_MOTOR_ID"));  // a bike for sale is not selected
    const int64_t harga = EkonomiRebase::HargaInt(g->currentActiveMotor->motorPrice);
    // One coin short fails without a key; the exact price buys.
    EconomyManager* e = dompet(harga - 1);
    g->ProcessBuyingMotor("JUPITERZ", "Bebek Jupiter Z", harga);
    EXPECT_EQ(e->GetMoney(), harga - 1);
    EXPECT_FALSE(prefs().hasKey("MOTOR_OWNED_JUPITERZ"));
    e->SetMoney(harga);
    g->ProcessBuyingMotor("JUPITERZ", "Bebek Jupiter Z", harga);
    EXPECT_EQ(e->GetMoney(), 0);
    EXPECT_EQ(prefs().getInt("MOTOR_OWNED_JUPITERZ"), 1);
    EXPECT_EQ(prefs().getString("SELECTED_MOTOR_ID"), "JUPITERZ");
    EXPECT_NE(log_.find("🏍️ TRACKING MODIF MOTOR: Beli Bebek Jupiter Z"), std::string::npos);
}

TEST_F(GarageTest, AcceptingAfterASwitchBuysTheBikeTheConfirmationShowed) {
    GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    prefs().setInt("LAST_SELECTED_MOTOR_INDEX", 1);
    GarageManager* g = garasi();
    EconomyManager* e = dompet(500'000);
    const int64_t harga = EkonomiRebase::HargaInt(g->currentActiveMotor->motorPrice);
    g->BuyCurrentMotor();
    auto* popup = findObjectOfType<ZupPopupBeliBawaan>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    // A background switch ends while the confirmation is open.
    g->NextMotor();
    tungguGanti(*g);
    ASSERT_EQ(idOnShow(*g), "CBR250RR");
    popup->Konfirmasi();
    EXPECT_EQ(prefs().getInt("MOTOR_OWNED_JUPITERZ"), 1);
    EXPECT_FALSE(prefs().hasKey("MOTOR_OWNED_CBR250RR"));
    EXPECT_EQ(e->GetMoney(), 500'000 - harga);
    // The display follows the bike on show, still for sale.
    EXPECT_TRUE(g->buyPanel.get() == nullptr || g->buyPanel->activeSelf());
}

TEST_F(GarageTest, TestRideWritesTheSelectionEvenForABikeNotOwned) {
    prefs().setInt("LAST_SELECTED_MOTOR_INDEX", 2);
    GarageManager* g = garasi();
    g->GoToTestRide();
    EXPECT_EQ(prefs().getString("SELECTED_MOTOR_ID"), "CBR250RR");
}

TEST_F(GarageTest, TheShownBikeSettlesOntoTheFloorAtRest) {
    GarageManager* g = garasi();
    g->lobbyAntiBanTembus = false;  // the settle alone; lifting out of the floor is tested below
    frames(15);  // past the 0.2 s start delay
    ASSERT_FALSE(g->SettleDue());
    EXPECT_FALSE(std::isnan(g->LastSnap()));
    EXPECT_LT(std::fabs(g->LastSnap()), 0.0005f);
    const float y = g->currentMotorObject->transform().position().y;
    // A second settle finds nothing left to correct (the wheel placement it re-runs is smoothed,
    // so the body may still drift by millimetres).
    g->SettleUlangCeper(true);
    EXPECT_LT(std::fabs(g->LastSnap()), 0.0005f);
    EXPECT_NEAR(g->currentMotorObject->transform().position().y, y, 0.005f);
    // Shown 10 cm too high, it comes back down to the same rest height.
    Transform& t = g->currentMotorObject->transform();
    t.setPosition(t.position() + Vector3{0, 0.1f, 0});
    g->SettleUlangCeper(true);
    EXPECT_NEAR(t.position().y, y, 0.005f);
    EXPECT_FALSE(g->SettleAborted());
}

TEST_F(GarageTest, TyresInsideTheFloorAreMeasuredAndLiftedAtMostThirtyCentimetres) {
    GarageManager* g = garasi();
    frames(15);
    Transform& t = g->currentMotorObject->transform();
    // The lower tyre's gap to the floor (negative: inside it).
    const float gap0 = std::min(g->CelahBan(true), g->CelahBan(false));
    const float y = t.position().y;
    // 1 cm in is lifted 1 cm; 40 cm in only 30 cm.
    for (float turun : {0.01f, 0.40f}) {
        t.setPosition(Vector3{t.position().x, y - turun, t.position().z});
        Physics::syncTransforms();
        EXPECT_NEAR(std::max(g->TireClipDepth(true), g->TireClipDepth(false)), std::max(0.0f, turun - gap0), 0.001f);
        g->LiftLobbyTireClip();
        EXPECT_NEAR(g->TireLift(), std::min(turun - gap0, 0.3f), 0.001f);
        EXPECT_NEAR(t.position().y, y - turun + g->TireLift(), 0.0005f);
    }
}

TEST_F(GarageTest, AFloorTheBikeCannotSeeGivesNoCorrection) {
    GarageManager* g = garasi();
    // Only layer 0 is drivable: the floor of this test is there, so move the bike off it.
    g->currentMotorObject->transform().setPosition(Vector3{100, 0, 100});
    frames(15);
    EXPECT_TRUE(std::isnan(g->LastSnap()));
    g->lobbyLookDebugLog = true;
    EXPECT_NE(g->LogLobbyLookDiag().find("SKIP (lantai ga kebaca raycast motor)"), std::string::npos);
    EXPECT_NE(g->LogLobbyLookDiag().find("GA ADA collider (selain motor) dalam 5m"), std::string::npos);
}

TEST_F(GarageTest, PhotoPosesNeedTheStandHub) {
    GarageManager* g = garasi();
    frames(15);
    EXPECT_FALSE(g->AturPoseFoto(0));  // no stand hub yet
    GarageKait& k = GarageManager::kait();
    int panggil = 0;
    bool samping = false, tengah = false, paddock = false;
    k.ada = [](GameObject&) { return true; };
    k.punyaPaddockGarasi = [](GameObject&) { return false; };
    k.poseFotoGarasi = [&](GameObject&, bool s, bool t, bool p) {
        ++panggil;
        samping = s;
        tengah = t;
        paddock = p;
    };
    EXPECT_FALSE(g->AturPoseFoto(2));  // no garage paddock
    EXPECT_TRUE(g->AturPoseFoto(0));
    EXPECT_EQ(panggil, 1);
    EXPECT_TRUE(samping);
    EXPECT_TRUE(g->AturPoseFoto(0));  // already chosen: nothing changes
    EXPECT_EQ(panggil, 1);
    frames(3);
    EXPECT_TRUE(g->AturPoseFoto(-1));
    frames(2);
    EXPECT_FALSE(samping || tengah || paddock);
    EXPECT_EQ(g->PoseFoto, -1);
}

TEST_F(GarageTest, APaddockWithoutFitDataSaysSo) {
    GarageManager* g = garasi();
    g->lobbyAntiBanTembus = false;
    frames(15);
    GameObject* stand = GameObject::create("Paddock", &g->currentMotorObject->transform());
    GarageKait& k = GarageManager::kait();
    k.ada = [](GameObject&) { return true; };
    k.paddockNaik = [](GameObject&) { return true; };
    k.standModel = [stand](GameObject&) { return stand; };
    frames(2);
    EXPECT_TRUE(g->PaddockMode());
    EXPECT_EQ(g->PaddockInfo(), "standModel ga punya renderer");
    // With fit data the stand's foot goes to the floor.
    k.kakiPaddockY = [](GameObject&) { return 0.25f; };
    const float y = g->currentMotorObject->transform().position().y;
    g->currentMotorObject->transform().setPosition(g->currentMotorObject->transform().position() + Vector3{0, 0, 0.001f});
    frames(2);
    EXPECT_NEAR(g->currentMotorObject->transform().position().y, y - 0.25f, 0.01f);
    EXPECT_EQ(g->PaddockInfo().rfind("kaki paddock 25.00cm dari lantai", 0), 0u) << g->PaddockInfo();
}

}  // namespace zup::game::test
