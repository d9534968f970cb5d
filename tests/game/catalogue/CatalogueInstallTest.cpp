/*
 * Runs the installed catalogue through whole scene loads: the saved SELECTED_MOTOR_ID picks the
 * bike, loading SCENEBARU shows it in the lobby and loading SCENEGAMEPLAY makes it the player's
 * motor. The fixture registers both scenes before installCatalogue(), and a test writes its prefs
 * before the load that reads them, then runs two frames before looking. Other tests spawn bikes
 * directly, tap the part menu's category chip against a scripted popup, or copy a bike audio
 * record by itself.
 */
#include "CatalogueFixture.h"

#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/ride/BikeInputProvider.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeli.h"
#include "platform/phone/MainQueue.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/audio/AudioSource.h"

namespace zup::game::test {

class InstallTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        GameplayManager::resetKait();
        SceneManager::registerScene("SCENEBARU", [](Scene) {});
        // A riding scene as the shell builds it: its own placeholder bike name and a start point.
        SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {
            auto* start = GameObject::create("TitikMulai");
            // The riding test compares the spawned bike's x with this 5, which shows that the
            // start point was used and not the origin.
            start->transform().setPosition({5, 0, 2});
            auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
            // No test expects this name: finding JUPITERZ or BEAT as the player's motor proves
            // that the selection took its place.
            gm->motorPrefabNames = {"ZupDummy"};
            gm->defaultStartPoint = &start->transform();
        });
        installCatalogue();
    }
    void TearDown() override {
        GameplayManager::resetKait();
        CatalogueTest::TearDown();
    }
    // Searches by object name on every call, because a scene load builds a new lobby bike and a
    // pointer kept from before would be stale. Gives null when the object or its part manager is
    // absent.
    static MotorModManager* lobi() {
        GameObject* m = GameObject::find("MotorLobi");
        return m ? m->getComponent<MotorModManager>() : nullptr;
    }
};

TEST_F(InstallTest, TheLobbyShowsTheSelectedBike) {
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    ASSERT_NE(lobi(), nullptr);
    EXPECT_EQ(lobi()->motorIDString, "BEAT");  // nothing chosen yet: the first listed bike
    EXPECT_TRUE(GameDatabaseManager::Instance);
    EXPECT_TRUE(lobi()->SlotDari(MotorPartType::Silencer)->currentObject);
    ASSERT_TRUE(ZupModifUI::Instance);  // the menu comes with the lobby, closed
    EXPECT_FALSE(ZupModifUI::Instance->IsOpen());

    prefs().setString("SELECTED_MOTOR_ID", "CBR250RR");
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    ASSERT_NE(lobi(), nullptr);
    EXPECT_EQ(lobi()->motorIDString, "CBR250RR");
    // Counts over the whole scene: the second load must not leave the first lobby bike standing
    // beside the new one.
    EXPECT_EQ(findObjectsOfType<MotorModManager>().size(), 1u);
}

TEST_F(InstallTest, TheRidingSceneSpawnsTheSelectedBikeWithItsSavedParts) {
    prefs().setString("SELECTED_MOTOR_ID", "JUPITERZ");
    // A part key is the bike id, an underscore and the slot type, so this choice counts for
    // JUPITERZ alone.
    prefs().setString("JUPITERZ_Silencer", "SILENCER_CUSTOM");
    SceneManager::loadScene("SCENEGAMEPLAY");
    frames(2);
    ASSERT_TRUE(GameplayManager::Instance);
    GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->tag(), "PlayerMotor");
    auto* mm = motor->getComponent<MotorModManager>();
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->motorIDString, "JUPITERZ");
    EXPECT_EQ(mm->SlotDari(MotorPartType::Silencer)->currentPartID, "SILENCER_CUSTOM");
    EXPECT_NEAR(motor->transform().position().x, 5.0f, 1e-4f);

    // The spawn list a room would carry: one "type:partId" per template slot.
    GameObject* tpl = Resources::loadTemplate("MotorPrefabs/JupiterZ");
    // The template gives the slots, but the silencer entry has to be the saved choice. Gantungan
    // has no saved key and is still listed, as TidakPakai, so the receiver hears about the empty
    // slot too.
    auto data = GameplayManager::Instance->BuildModDataForSpawn(*tpl);
    ASSERT_TRUE(data);
    EXPECT_NE(data->find("Silencer:SILENCER_CUSTOM"), std::string::npos);
    EXPECT_NE(data->find("Gantungan:TidakPakai"), std::string::npos);
}

TEST_F(InstallTest, EverySpawnedCatalogueBikeRidesOnItsOwnInputAndEffects) {
    // Registered before the first load, since the loop checks each spawned bike for its skid mark
    // controller and gear shift sound.
    RideEffectTemplates::registerAll();
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR"}) {
        prefs().setString("SELECTED_MOTOR_ID", id);
        SceneManager::loadScene("SCENEGAMEPLAY");
        frames(2);
        ASSERT_TRUE(GameplayManager::Instance) << id;
        GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
        ASSERT_NE(motor, nullptr) << id;
        auto* c = motor->getComponent<RodalajuBikeController>();
        auto* input = motor->getComponent<BikeInputProvider>();
        ASSERT_NE(c, nullptr) << id;
        ASSERT_NE(input, nullptr) << id;
        EXPECT_EQ(input->controller.get(), c) << id;  // the copy's own controller, not the template's
        EXPECT_TRUE(input->isActiveAndEnabled()) << id;
        EXPECT_EQ(c->bikeId, id);  // the lobby pose and tyre radius keys
        EXPECT_NE(c->skidmarkController(), nullptr) << id;
        ASSERT_TRUE(c->bikeAudio.gearShiftSound) << id;
        EXPECT_TRUE(c->bikeAudio.gearShiftSound->clip()) << id;
    }
    // The lobby's show bike stands still whatever the keys do.
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    GameObject* show = GameObject::find("MotorLobi");
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->getComponent<BikeInputProvider>(), nullptr);
    // Input is switched off and not removed: the component has to be there, only disabled.
    EXPECT_FALSE(show->getComponent<BikeInputProvider>()->enabled());
}

TEST_F(InstallTest, ABikeIsWhatCarriesAPartManagerAndOnlyScootersHaveAStand) {
    ASSERT_TRUE(BikeNetworkSetup::kait().isMotor);
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        GameObject* bike = BikeTemplates::Spawn(e.motorID, {0, 0.5f, 0}, Quaternion::identity());
        ASSERT_NE(bike, nullptr) << e.motorID;
        EXPECT_TRUE(BikeNetworkSetup::kait().isMotor(*bike)) << e.motorID;
        // A manual bike has no stand slot at all, so SlotDari gives null for it; a slot that is
        // merely empty would still count as a stand here.
        const bool stand = bike->getComponent<MotorModManager>()->SlotDari(MotorPartType::Stand) != nullptr;
        EXPECT_EQ(stand, !e.manual) << e.motorID;
    }
    EXPECT_FALSE(BikeNetworkSetup::kait().isMotor(*GameObject::create("Bukan motor")));
}

// Answers the shared popup's requests the way a test tells it to.
class PopupUji : public ZupPopupBeli {
public:
    // Show overwrites the name, price and both answers, so they describe the latest request, while
    // pesan collects the messages in order.
    std::string nama;
    std::int64_t harga = 0;
    std::function<void()> ya, tidak;
    std::vector<std::string> pesan;
    void Show(const std::string& n, std::int64_t h, std::shared_ptr<Sprite>, const std::string&, std::function<void()> y,
              std::function<void()> t) override {
        nama = n;
        harga = h;
        ya = std::move(y);
        tidak = std::move(t);
    }
    void ShowMessage(const std::string&, const std::string& p) override { pesan.push_back(p); }
    // The yes answer doubles as the open flag. Running an answer does not clear it, so the test
    // empties it by hand between steps.
    bool IsOpen() const override { return static_cast<bool>(ya); }
};

TEST_F(InstallTest, UntilTheGarageAChipFitsTheNextPartAndCoinPartsArePaidFirst) {
    ASSERT_TRUE(ZupModifUI::bukaKategori);
    PopupUji* popup = nullptr;
    // Set before GlobalUIManager is created, so that the manager gets this popup and the test can
    // keep a pointer to it.
    GlobalUIManager::BuatPopup = [&](Transform& induk) {
        popup = GameObject::create("PopupUji", &induk)->addComponent<PopupUji>();
        return popup;
    };
    SceneManager::loadScene("SCENEBARU");
    GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    frames(2);
    ASSERT_NE(popup, nullptr);
    auto saved = [&] { return prefs().getString("BEAT_Tangki"); };
    auto fitted = [&] { return lobi()->SlotDari(MotorPartType::Tangki)->currentPartID; };
    std::vector<std::int64_t> paid;
    bool cukup = false;
    // Notes the price of refused attempts as well; cukup alone decides whether the payment goes
    // through.
    CatalogueServices::bayarKoin = [&](std::int64_t h) {
        paid.push_back(h);
        return cukup;
    };
    struct Langkah {
        const char* name;
        std::function<void()> jawab;  // none: the part is free and no popup comes
        std::string fittedAfter, savedAfter;
    };
    // TANGKI_CUSTOM is paid in diamonds, so the chip goes STD <-> RACING.
    const Langkah langkah[] = {
        {"declined", [&] { popup->tidak(); }, "TANGKI_STD", ""},
        {"too little money", [&] { popup->ya(); }, "TANGKI_STD", ""},
        {"paid", [&] { cukup = true; popup->ya(); }, "TANGKI_RACING", "TANGKI_RACING"},
        {"the free stock part", nullptr, "TANGKI_STD", "TANGKI_STD"},
        {"owned now: no second payment", nullptr, "TANGKI_RACING", "TANGKI_RACING"},
    };
    for (const auto& l : langkah) {
        SCOPED_TRACE(l.name);
        // Emptied before the tap, so a popup found below comes from this step and not from the one
        // before.
        popup->ya = nullptr;
        ZupModifUI::bukaKategori(MotorPartType::Tangki);
        if (l.jawab) {
            ASSERT_TRUE(popup->ya);
            EXPECT_EQ(popup->nama, "Tangki Racing");
            EXPECT_EQ(fitted(), "TANGKI_RACING");  // shown while asked
            EXPECT_EQ(saved(), "");                 // but not saved before it is paid
            l.jawab();
        } else {
            EXPECT_FALSE(popup->ya);
        }
        EXPECT_EQ(fitted(), l.fittedAfter);
        EXPECT_EQ(saved(), l.savedAfter);
    }
    // Two requests of 2500: the refused attempt and the successful one. Declining asks for no
    // money, the stock tank is free, and an owned tank is not charged again.
    EXPECT_EQ(paid, (std::vector<std::int64_t>{2500, 2500}));
    MainQueue::shared().pump(0.5);  // the refusal's message follows the popup's close
    EXPECT_EQ(popup->pesan, (std::vector<std::string>{"Duit kurang!"}));
    // The factory captures this test's locals by reference, so it must not outlive them.
    GlobalUIManager::BuatPopup = nullptr;
}

TEST(BikeAudioCopy, ACopiedRecordPlaysItsOwnSources) {
    BikeAudio a;
    a.gearShiftSound = RideEffectTemplates::makeGearShiftSource();
    if (!a.gearShiftSound) GTEST_SKIP() << "no audio engine";
    a.gearShiftSound->setVolume(0.4f);
    // The copy gets a new source with the same clip and volume. With a shared source, a change
    // made for one bike would be heard on the other. Fields that were empty, such as engineSound,
    // stay empty.
    BikeAudio b = a;
    ASSERT_TRUE(b.gearShiftSound);
    EXPECT_NE(b.gearShiftSound, a.gearShiftSound);
    EXPECT_EQ(b.gearShiftSound->clip(), a.gearShiftSound->clip());
    EXPECT_FLOAT_EQ(b.gearShiftSound->volume(), 0.4f);
    EXPECT_FALSE(b.engineSound);
    const auto& same = b;
    // An assignment that dropped its old sources before reading the right-hand side would lose
    // them here, since both sides are one record.
    b = same;  // self-assignment keeps the source
    EXPECT_TRUE(b.gearShiftSound);
}

TEST_F(InstallTest, AnUnknownSelectionFallsBackToTheFirstListedBike) {
    prefs().setString("SELECTED_MOTOR_ID", "TIDAK_ADA");
    SceneManager::loadScene("SCENEGAMEPLAY");
    frames(2);
    ASSERT_TRUE(GameplayManager::Instance && GameplayManager::Instance->playerMotorObject);
    // The first listed bike steps in, so a stale or mistyped selection still gives the player
    // something to ride.
    EXPECT_EQ(GameplayManager::Instance->playerMotorObject->getComponent<MotorModManager>()->motorIDString, "BEAT");
}

}  // namespace zup::game::test
