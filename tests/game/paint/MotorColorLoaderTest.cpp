// The bike colour loader: own bikes from the saved keys after 0.2 s, remote
// bikes from received values with the repaint patrol, parts made later.
#include "PaintFixture.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/CatMotorInstall.h"
#include "game/paint/MotorColorLoader.h"
#include "game/paint/TerimaCatJaringan.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/log/Log.h"

namespace zup::game::test {
namespace {

// Drives MotorColorLoader on bikes built from cubes and reads the result from each renderer's
// property block. An own bike takes its paint from the saved keys after a delay; a remote one,
// marked by the view lookup, takes it from values handed to the loader directly or through
// TerimaCatJaringan. Time moves only when a test runs frames, so each check belongs to a known
// moment. The lookup and the install hooks are static and have to be put back after use.
struct ViewLain : BikeNetView {
    int viewId() const override { return 7; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class ColourLoader : public PaintTest {
protected:
    void TearDown() override {
        // The lookup captures this fixture and hands out the address of its view, so it must be
        // gone before the fixture is destroyed.
        BikeNetView::setLookup({});
        PaintTest::TearDown();
    }
    /// A bike "BEAT" with two Body panels (one solid), a frame and a loader; started.
    MotorColorLoader* motor(bool remote = false) {
        // Set before the loader exists, so it finds the view from its first frame. The lookup
        // ignores its argument: every object asked about counts as remote.
        if (remote) BikeNetView::setLookup([this](const GameObject&) { return &view; });
        akar = GameObject::create("BEAT(Clone)");
        akar->addComponent<MotorModManager>()->motorIDString = "BEAT";
        bodi = kubus(*akar, "Bodi", PaintType::Body, true);
        bodi2 = kubus(*akar, "Sayap", PaintType::Body);
        rangka = kubus(*akar, "Rangka", PaintType::Rangka);
        auto* l = akar->addComponent<MotorColorLoader>();
        FrameLoop::runFrames(1, 0.02f);
        return l;
    }
    ViewLain view;
    GameObject* akar = nullptr;
    MeshRenderer *bodi = nullptr, *bodi2 = nullptr, *rangka = nullptr;
};

TEST_F(ColourLoader, AnOwnBikeShowsItsSavedColourAfterAFifthOfASecondAndDoffWhereNoFinishIsSaved) {
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    prefs().setString("COLOR_BEAT_Rangka", "red");  // a colour name is no stored paint
    motor();
    // With the frame run in motor() about 0.12 s have passed, short of the 0.2 s delay; the next
    // wait brings it to about 0.26 s.
    seconds(0.1f);
    EXPECT_TRUE(blok(*bodi).isEmpty());
    seconds(0.14f);
    for (MeshRenderer* r : {bodi, bodi2}) {
        EXPECT_TRUE(warnaSama(blok(*r).getColor("_BaseColor"), {1, 0, 0, 1}));
        EXPECT_TRUE(warnaSama(blok(*r).getColor("_Color"), {1, 0, 0, 1}));
    }
    // Only the panel made as solid gets the white base map, which lets the colour show without a
    // picture under it; the other panel keeps its own.
    EXPECT_EQ(blok(*bodi).getTexture("_BaseMap"), Texture2D::whiteTexture());
    EXPECT_FALSE(blok(*bodi2).hasProperty("_BaseMap"));
    EXPECT_FALSE(blok(*rangka).hasProperty("_BaseColor"));
    // The frame is in this loop too: its colour was refused, but the missing finish key still
    // gives it the doff values, 0 and 0.15.
    for (MeshRenderer* r : {bodi, bodi2, rangka}) {
        EXPECT_FLOAT_EQ(blok(*r).getFloat("_Metallic"), 0.0f);
        EXPECT_FLOAT_EQ(blok(*r).getFloat("_Smoothness"), 0.15f);
    }
    // The paint lives in the property block, so the shared material keeps its 0.3 and other users
    // of it do not change.
    EXPECT_EQ(bodi->sharedMaterial()->getFloat("_Metallic"), 0.3f);
}

TEST_F(ColourLoader, APartMadeLaterKeepsItsMaterialsFinishWithoutAKeyAndTakesASavedOne) {
    MotorColorLoader* l = motor();
    // Lets the first load finish, so the part below can only be painted by TerapkanUlangPart.
    seconds(0.3f);
    GameObject* part = GameObject::create("ShockBelakang", &akar->transform());
    MeshRenderer* pegas = kubus(*part, "Pegas", PaintType::ShockBlkg_Per);
    FrameLoop::runFrames(1, 0.02f);
    l->TerapkanUlangPart(part);
    // Unlike the first load, a missing finish key does not mean doff here; the block stays
    // untouched.
    EXPECT_TRUE(blok(*pegas).isEmpty());
    prefs().setInt("FINISH_BEAT_ShockBlkg_Per", 2);
    l->TerapkanUlangPart(part);
    EXPECT_FLOAT_EQ(blok(*pegas).getFloat("_Metallic"), 0.6f);
    EXPECT_FLOAT_EQ(blok(*pegas).getFloat("_Smoothness"), 0.95f);
    EXPECT_FALSE(blok(*pegas).hasProperty("_BaseColor"));
    // Without a loader the same comes from the bike id.
    prefs().setString("COLOR_BEAT_ShockBlkg_Per", "#00FF00");
    // The bike id is passed in to build the keys. The stored colour has no alpha digits and reads
    // as fully opaque.
    MotorColorLoader::CatPartDariSimpanan(part, "BEAT");
    EXPECT_TRUE(warnaSama(blok(*pegas).getColor("_BaseColor"), {0, 1, 0, 1}));
}

TEST_F(ColourLoader, ARemoteBikeShowsOnlyWhatItReceivesAndPatrolsForFiveSecondsAfterEachValue) {
    // A saved colour for the same bike id, there to show that a remote copy ignores this player's
    // own keys.
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    MotorColorLoader* l = motor(true);
    ASSERT_TRUE(l->IsRemote());
    seconds(0.5f);
    EXPECT_TRUE(blok(*bodi).isEmpty());

    // Zone names are case-sensitive: "body" matches no part, so the call reports false.
    EXPECT_FALSE(l->TryApplyColor("body", "#00FF00FF"));
    l->ApplyColorFromNetwork("Body", "#0000FFFF");
    // A finish number above the known ones is not dropped: 9 shows the same 0.6 and 0.95 that a
    // saved 2 gives.
    l->ApplyFinishFromNetwork("Rangka", 9);
    seconds(0.4f);
    l->ApplyColorFromNetwork("Rangka", "#00FF00FF");
    l->ApplyColorFromNetwork("Mesin", "#FFFFFFFF");  // no part carries it: kept
    // Values that arrive while a patrol is running do not start another beside it.
    EXPECT_EQ(l->patrolsStarted(), 1);
    EXPECT_TRUE(warnaSama(blok(*bodi).getColor("_BaseColor"), {0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(blok(*rangka).getFloat("_Metallic"), 0.6f);
    EXPECT_FLOAT_EQ(blok(*rangka).getFloat("_Smoothness"), 0.95f);
    // A zone without a received finish keeps its material's values.
    EXPECT_FALSE(blok(*bodi).hasProperty("_Metallic"));

    // Every pass paints all received values again, until the tenth.
    for (int pass = 0; pass < 10; ++pass) {
        // Wiping the block before each wait proves that the colour comes from a new pass and is
        // not left over from an earlier one.
        bodi->clearPropertyBlock(0);
        seconds(0.5f);
        EXPECT_TRUE(warnaSama(blok(*bodi).getColor("_BaseColor"), {0, 0, 1, 1})) << pass;
    }
    EXPECT_FALSE(l->patrolRunning());
    // With the patrol over, a wiped block stays empty; nothing else repaints the bike.
    bodi->clearPropertyBlock(0);
    seconds(1.0f);
    EXPECT_TRUE(blok(*bodi).isEmpty());

    l->ApplyColorFromNetwork("Body", "#FF00FFFF");
    EXPECT_EQ(l->patrolsStarted(), 2);
    EXPECT_TRUE(l->patrolRunning());
    // Received values also paint parts made later on a remote bike.
    GameObject* part = GameObject::create("Mesin", &akar->transform());
    MeshRenderer* mesin = kubus(*part, "Blok", PaintType::Mesin);
    l->TerapkanUlangPart(part);
    // White was received for Mesin before any part carried that zone. The loader kept it, so the
    // late part gets it without a new message.
    EXPECT_TRUE(warnaSama(blok(*mesin).getColor("_BaseColor"), {1, 1, 1, 1}));
}

TEST_F(ColourLoader, TheRoomsListReachesTheCopyAfterAShortWaitAndFinishesMustBeWholeNumbers) {
    MotorColorLoader* l = motor(true);
    // Entries are split at "||". The wheel entry is no paint, "x" is no whole number and the last
    // entry has no value, so one colour and one finish remain, both for Body.
    TerimaCatJaringan::Proses(*akar, "VelgDepan:VELG_X||COLOR_Body:#00FF00FF||FINISH_Body:2||FINISH_Rangka:x||COLOR_");
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(blok(*bodi).isEmpty());
    seconds(0.5f);
    EXPECT_EQ(l->networkColors.at("Body"), "#00FF00FF");
    EXPECT_EQ(l->networkFinish.size(), 1u);
    EXPECT_TRUE(warnaSama(blok(*bodi).getColor("_BaseColor"), {0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(blok(*bodi).getFloat("_Metallic"), 0.6f);

    // A bike without a loader cannot be painted; after the same wait this is logged instead.
    GameObject* tanpa = GameObject::create("Polos(Clone)");
    LogCapture log;
    TerimaCatJaringan::Proses(*tanpa, "COLOR_Body:#00FF00FF");
    seconds(0.6f);
    EXPECT_TRUE(log.contains("[COLOR-APPLY] MotorColorLoader TIDAK ADA di Polos(Clone)!"));
}

TEST_F(ColourLoader, EveryBikeSetUpAddsTheLoaderAndTheSpawnListCarriesColoursOnly) {
    // Emptied before the install, because installCatMotor registers its loader in these hooks.
    BikeNetworkSetup::kait() = {};
    installCatMotor();
    BikeNetworkSetup::kait().isMotor = [](const GameObject& go) { return go.getComponent<MotorModManager>() != nullptr; };
    LogCapture log;
    GameObject* go = GameObject::create("JUPITERZ(Clone)");
    go->addComponent<MotorModManager>()->motorIDString = "JUPITERZ";
    // The set-up happens inside addComponent: the loader is there on the next line with no frame
    // run, so the hooks and the bike id must be in place already.
    go->addComponent<BikeNetworkSetup>();
    EXPECT_TRUE(go->getComponent<MotorColorLoader>());
    EXPECT_TRUE(log.contains("🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke JUPITERZ(Clone)!"));

    prefs().setString("COLOR_BEAT_Body", "#E53935FF");
    prefs().setInt("FINISH_BEAT_Body", 2);
    prefs().setString("COLOR_BEAT_Rangka", "#0F0");
    prefs().setString("COLOR_JUPITERZ_Jok", "#000000FF");
    // The template's id picks the keys: only BEAT's colours enter the list, not JUPITERZ's. The
    // finish is left out, and "#0F0" travels exactly as stored.
    GameplayManager::kait().idMotorTemplate = [](GameObject&) { return std::optional<std::string>("BEAT"); };
    GameObject* templat = GameObject::create("Beat");
    auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
    const auto daftar = gm->BuildModDataForSpawn(*templat);
    ASSERT_TRUE(daftar);
    EXPECT_EQ(*daftar, "COLOR_Body:#E53935FF||COLOR_Rangka:#0F0");
    BikeNetworkSetup::kait() = {};
}

}  // namespace
}  // namespace zup::game::test
