// MOTOR KU on a test scene: the limit, the spot search beside the player,
// taking bikes out and storing them, and the card list.
#include <gtest/gtest.h>

#include "../../support/GameTestRoot.h"
#include "game/bengkel/ZupMotorku.h"
#include "game/bengkel/ZupMotorkuData.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;

namespace {

// A free ride scene on flat ground with no bike in it yet. The tests add the player's bike with
// pasang and, where needed, a walker with pejalan, and then drive the feature through its own
// methods.
class MotorkuPanel : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::startGameTest("zup-motorku-panel");
        FrameLoop::setRealClockFollowsFrames(true);
        PreferenceStore::shared().deleteAll();
        ZupMotorkuData::reset();
        // The feature runs in offline free ride only and removes itself elsewhere, so the mode is
        // set and the room hook emptied before anything starts.
        RaceSessionData::CurrentMode = GameMode::Freeride;
        GameplayManager::kait().diRoom = {};
        game::test::playEmptyScene();
        // Lets the feature load a bike called "Uji" without a real prefab. The template is an
        // empty object, so bikes taken out have no colliders or body of their own.
        Resources::registerTemplate("MotorPrefabs/Uji", [](GameObject& root) { root.setName("Uji"); });
        // The box is 1 m high with its centre at -0.5, so the ground's surface lies at y = 0. The
        // expected spots at y = 0.05 are 5 cm above it.
        kotak("Tanah", {0, -0.5f, 0}, {200, 1, 200});
        auto* g = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        g->spawnSaatMulai = false;
        gm = g;
        langkah(1);
    }
    void TearDown() override {
        // The static instance outlives the scene, so it is cleared before the objects it points to
        // are reset.
        ZupMotorku::Instance = {};
        ZupMotorkuData::reset();
        FrameLoop::reset();
    }
    static GameObject* kotak(const std::string& nama, Vector3 pusat, Vector3 ukuran) {
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(pusat);
        go->addComponent<BoxCollider>()->setSize(ukuran);
        return go;
    }
    static void langkah(int n) { FrameLoop::runFrames(n, 0.02f); }
    /// The player's bike of the scene and the feature on it.
    ZupMotorku& pasang(Vector3 motor = {0, 0, -20}) {
        GameObject* m = GameObject::create("Beat");
        m->transform().setPosition(motor);
        gm->playerMotorObject = m;
        auto* z = GameObject::create(ZupMotorku::NAMA_OBJEK)->addComponent<ZupMotorku>();
        z->Pasang();
        langkah(1);
        return *z;
    }
    static GameObject* pejalan(Vector3 di) {
        GameObject* p = GameObject::create("Pejalan");
        // Keluarin is not handed the walker, so the tag is what marks this object as the player on
        // foot.
        p->setTag("Player");
        p->transform().setPosition(di);
        return p;
    }
    static std::string teks(const std::string& jalur) {
        Transform* t = ZupMotorku::Instance->transform().find("ZupMotorku_UI/PanelMotorku/Bingkai/Isi/" + jalur);
        const Text* x = t ? t->gameObject().getComponentInChildren<Text>(true) : nullptr;
        return x ? x->text() : std::string("<none>");
    }
    GameplayManager* gm = nullptr;
};

}  // namespace

TEST_F(MotorkuPanel, TheLimitFollowsTheGraphicsChoiceOrTheMemory) {
    for (auto [dasar, batas] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 5}, std::pair{3, 5}})
        EXPECT_EQ(ZupMotorku::BatasDariDasar(dasar), batas) << dasar;
    // Pairs on both sides of each step: 3499 MB still gives 2 bikes and 3500 gives 3, so a step's
    // value belongs to the higher limit.
    for (auto [mb, batas] : {std::pair<uint64_t, int>{3499, 2}, {3500, 3}, {5999, 3}, {6000, 5}})
        EXPECT_EQ(ZupMotorku::BatasDariMemori(mb), batas) << mb;
}

TEST_F(MotorkuPanel, TheSpotIsTheFirstFreeSlotBesideTheWalker) {
    ZupMotorku& z = pasang();
    const GameObject* p = pejalan({0, 0, 0});
    struct Kasus {
        const char* apa;
        std::function<void()> siapkan;
        std::optional<Vector3> titik;
    };
    std::vector<GameObject*> buang;
    // Compares one search with the expected spot to within a millimetre. An empty mau means that
    // no spot may be found.
    auto cek = [&](const char* apa, std::optional<Vector3> mau) {
        const auto t = z.CariTitik(*p);
        ASSERT_EQ(t.has_value(), mau.has_value()) << apa;
        if (mau) EXPECT_LT(Vector3::distance(*t, *mau), 1e-3f) << apa;
    };
    cek("open ground", Vector3{3.8f, 0.05f, 0});
    // The wall stands on the first slot. The search stays on the same side and tries 3 m further
    // back before it changes sides.
    buang.push_back(kotak("Tembok", {3.8f, 1, 0}, {1, 2, 1}));
    cek("a wall moves it back", Vector3{3.8f, 0.05f, -3});
    for (GameObject* b : buang) destroyImmediate(b);
    buang.clear();
    // The box's top is at 0.75 + 0.75 = 1.5 m, and it runs from z = -4 to z = 1. It therefore lies
    // under both right-hand slots, z = 0 and z = -3, and the search has to go to the left side.
    buang.push_back(kotak("Tanjakan", {3.8f, 0.75f, -1.5f}, {1.5f, 1.5f, 5}));
    cek("ground 1.5 m up is refused", Vector3{-4.6f, 0.05f, 0});
    for (GameObject* b : buang) destroyImmediate(b);
    // From (4, 0.5) the bike is about 0.54 m from the first slot, which is too close. The slot at
    // z = -3 is about 3.5 m away and passes the 2.9 m rule.
    gm->playerMotorObject->transform().setPosition({4, 0, 0.5f});
    langkah(1);
    cek("a bike within 2.9 m", Vector3{3.8f, 0.05f, -3});
}

TEST_F(MotorkuPanel, NoGroundAroundMeansNoSpotAndAMessage) {
    ZupMotorku& z = pasang({0, 100, -20});
    destroyImmediate(GameObject::find("Tanah"));
    // The island reaches only 1 m from the walker, while the nearest slot is 3.8 m away, so no
    // slot has ground under it.
    kotak("Pulau", {0, -0.5f, 0}, {2, 1, 2});
    pejalan({0, 0, 0});
    ZupMotorkuData::Set({{"UJI", "Uji", "Uji"}});
    z.Keluarin({"UJI", "Uji", "Uji"});
    EXPECT_EQ(z.PesanTerakhir(), "Ga ada tempat kosong di sini. Geser dikit.");
    EXPECT_EQ(z.JumlahDiMap(), 1);
}

TEST_F(MotorkuPanel, TakingOutStopsAtTheLimitAndABikeAlreadyOutOnlyRefreshes) {
    ZupMotorku& z = pasang();
    pejalan({0, 0, 0});
    // The limit depends on the device or its graphics choice, so it is asked for instead of
    // written down. The scene's bike already counts as one: a limit of 3 leaves room for UJI1 and
    // UJI2.
    const int batas = ZupMotorku::BatasMotor();
    for (int i = 1; i < batas; ++i) {
        z.Keluarin({"UJI" + std::to_string(i), "Uji", "Uji"});
        ASSERT_EQ(z.JumlahDiMap(), i + 1) << z.PesanTerakhir();
    }
    // The first field identifies a bike. Asking again for one that is out works on a full map,
    // because it takes up no new place.
    z.Keluarin({"UJI1", "Uji", "Uji"});
    EXPECT_EQ(z.JumlahDiMap(), batas) << "the bike already out stays one";
    // A new id at the limit is refused with a message, and the count stays as it was.
    z.Keluarin({"LAGI", "Uji", "Uji"});
    EXPECT_EQ(z.PesanTerakhir(), "Map udah penuh (" + std::to_string(batas) + "/" + std::to_string(batas) +
                                     "). Simpen satu motor dulu.");
    EXPECT_EQ(z.JumlahDiMap(), batas);
    // Parked bikes stand still and are not the player's.
    for (GameObject* m : z.MotorDiMap())
        if (m != z.MotorDipakai()) EXPECT_EQ(m->tag(), "Untagged");
    z.Keluarin({"HILANG", "Hilang", "TidakAda"});
}

TEST_F(MotorkuPanel, TheCurrentBikeIsNeverStoredAndStoringNearTheWalkerClearsTheMountPrompt) {
    ZupMotorku& z = pasang();
    GameObject* p = pejalan({0, 0, 0});
    auto* r = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    z.Keluarin({"UJI", "Uji", "Uji"});
    ASSERT_EQ(z.JumlahDiMap(), 2);
    // Finds the record of the bike in use and tries to store it. Both bikes must still be out
    // afterwards.
    for (const ZupMotorku::Motor& m : z.Daftar())
        if (m.go.get() == z.MotorDipakai()) z.Simpan(m);
    EXPECT_EQ(z.JumlahDiMap(), 2);
    // The far case comes first and must keep the prompt; the near one must clear it. Each round
    // stores the parked bike, so the second takes it out again before it starts.
    for (float jauh : {10.0f, 0.0f}) {
        if (z.JumlahDiMap() < 2) z.Keluarin({"UJI", "Uji", "Uji"});
        // A copy, so the record stays usable whatever Simpan does to the list.
        const ZupMotorku::Motor parkir = z.Daftar().back();
        p->transform().setPosition(parkir.go->transform().position() + Vector3{jauh, 0, 0});
        // A stand-in for the prompt: any bike in reach.
        r->bikeInRange = GameObject::create("Dekat")->addComponent<BikeInteraction>();
        z.Simpan(parkir);
        EXPECT_EQ(z.JumlahDiMap(), 1);
        EXPECT_EQ(static_cast<bool>(r->bikeInRange), jauh > 5) << jauh;
    }
}

TEST_F(MotorkuPanel, CardsListTheCurrentBikeThenParkedThenGarageBikes) {
    // GARASI stands first in the recorded list, yet UJI has to come before it on the panel because
    // it is parked on the map.
    ZupMotorkuData::Set({{"GARASI", "Garasi", "Uji"}, {"UJI", "Uji", "Uji"}});
    ZupMotorku& z = pasang();
    pejalan({0, 0, 0});
    z.Keluarin({"UJI", "Uji", "Uji"});
    z.BukaPanel(true);
    Transform* konten = z.transform().find("ZupMotorku_UI/PanelMotorku/Bingkai/Isi/Daftar/Konten");
    ASSERT_TRUE(konten);
    std::vector<std::string> urut, aksi;
    for (size_t i = 0; i < konten->childCount(); ++i) {
        const GameObject& k = konten->getChild(i)->gameObject();
        // Only cards on show count, so inactive children of the list are passed over.
        if (!k.activeSelf()) continue;
        urut.push_back(k.name());
        const Transform* a = k.transform().find("Aksi");
        // A card without a visible action button is noted as "-". That is the bike in use, which
        // can be neither stored nor taken out.
        aksi.push_back(a && a->gameObject().activeSelf() ? a->gameObject().getComponentInChildren<Text>()->text() : "-");
    }
    // The scene's bike is not in the recorded list: listed first under its object's name.
    EXPECT_EQ(urut, (std::vector<std::string>{"Kartu_Beat", "Kartu_UJI", "Kartu_GARASI"}));
    EXPECT_EQ(aksi, (std::vector<std::string>{"-", "SIMPAN", "KELUARIN"}));
    // The garage bike is listed but not counted: only Beat and UJI are on the map.
    EXPECT_EQ(teks("Hitung"), "Di map 2/" + std::to_string(ZupMotorku::BatasMotor()));
}

TEST_F(MotorkuPanel, WithoutARecordedListTheSceneBikeIsListedWithTheGarageHint) {
    ZupMotorku& z = pasang();
    // SetUp emptied the recorded list and nothing fills it here, so the panel has just the scene's
    // bike to show.
    z.BukaPanel(true);
    EXPECT_EQ(z.PesanTerakhir(), "Buka garasi dulu biar daftar motor kebaca.");
    EXPECT_TRUE(z.transform().find("ZupMotorku_UI/PanelMotorku/Bingkai/Isi/Daftar/Konten/Kartu_Beat"));
}

TEST_F(MotorkuPanel, OutsideOfflineFreeRideTheFeatureRemovesItself) {
    // The hook now reports an online room. It is set before the feature is created, and Pasang is
    // not called, so the feature decides for itself as its frames run.
    GameplayManager::kait().diRoom = [] { return true; };
    GameObject* m = GameObject::create("Beat");
    gm->playerMotorObject = m;
    auto* z = GameObject::create(ZupMotorku::NAMA_OBJEK)->addComponent<ZupMotorku>();
    EXPECT_FALSE(ZupMotorku::Boleh());
    langkah(4);
    // Looked up by name, since the pointer from above must not be used once the object is gone.
    EXPECT_FALSE(GameObject::find(ZupMotorku::NAMA_OBJEK));
    (void)z;
    GameplayManager::kait().diRoom = {};
}

TEST_F(MotorkuPanel, FromTheSaddleTheBikeMustStandAndTheNewOneGoesAwayFromTheDismountSide) {
    // A dismount point on the left, at -0.8, must send the new bike to x = 3.8, and one on the
    // right to x = -3.8. The rider then does not step off into it.
    for (float sisi : {-0.8f, 0.8f}) {
        ZupMotorku& z = pasang({0, 0, 0});
        GameObject* m = z.MotorDipakai();
        ASSERT_TRUE(m);
        auto* bi = m->addComponent<BikeInteraction>();
        GameObject* turun = GameObject::create("TitikTurun", &m->transform());
        turun->transform().setLocalPosition({sisi, 0, 0});
        bi->dismountPoint = &turun->transform();
        bi->isPlayerRiding = true;
        auto* rb = m->addComponent<RideBody>();
        // At 2 m/s the request is refused, at 1 m/s below it is accepted, so slow rolling counts
        // as standing.
        rb->setVelocity({0, 0, 2});
        z.Keluarin({"UJI", "Uji", "Uji"});
        EXPECT_EQ(z.PesanTerakhir(), "Berhenti dulu buat ngeluarin motor.");
        EXPECT_EQ(z.JumlahDiMap(), 1);
        rb->setVelocity({0, 0, 1});
        z.Keluarin({"UJI", "Uji", "Uji"});
        ASSERT_EQ(z.JumlahDiMap(), 2) << z.PesanTerakhir();
        const Vector3 p = z.Daftar().back().go->transform().position();
        EXPECT_NEAR(p.x, sisi < 0 ? 3.8f : -3.8f, 1e-3f) << sisi;
        // The second side needs a fresh scene, so the fixture is taken down and built again by
        // hand. Everything taken from the old scene, z included, is invalid from here on.
        TearDown();
        SetUp();
    }
}

TEST_F(MotorkuPanel, APressOnTheFrameKeepsThePanelOpenAndTheBackdropClosesIt) {
    ZupMotorku& z = pasang();
    z.BukaPanel(true);
    auto klik = [&](const std::string& jalur) {
        Transform* t = z.transform().find("ZupMotorku_UI/PanelMotorku" + jalur);
        ASSERT_TRUE(t) << jalur;
        PointerEventData e;
        // The click climbs from the pressed object to the nearest ancestor that handles clicks. A
        // press on a label inside the frame must therefore be caught by the frame, or it would
        // reach the backdrop and close the panel.
        ExecuteEvents::executeHierarchy<PointerClickHandler>(&t->gameObject(), e, &PointerClickHandler::onPointerClick);
    };
    klik("/Bingkai/Isi/Batas");
    EXPECT_TRUE(z.PanelTerbuka());
    // The empty path is the panel object itself, which acts as the backdrop.
    klik("");
    EXPECT_FALSE(z.PanelTerbuka());
}
