/*
 * Runs a GameplayManager in a small scene and checks which bike it spawns, which hooks it calls on
 * the way, and what spawn text it builds. The fixture registers bike templates under
 * MotorPrefabs/, points the static hook set from kait() at the IdMotor component, and turns off
 * the spawn at start so that a test decides when SpawnPlayerMotor runs. Hooks and data
 * contributors are static, so resetKait runs both before and after a test, or one test's lambdas
 * would reach the next. Bike choice comes from the preference KUNCI_MOTOR, which the base fixture
 * has wiped.
 */
#include "ShellFixture.h"
#include "game/shell/GameplayManager.h"

namespace zup::game::test {
namespace {

// Stands in for the bike's part manager: carries the bike id.
class IdMotor : public Component {
public:
    explicit IdMotor(std::string i = {}) : id(std::move(i)) {}
    IdMotor(const IdMotor&) = default;
    std::string id;
};

class GameplayManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Static hooks have to be emptied before the manager is created and new ones are set
        // below.
        GameplayManager::resetKait();
        for (auto [name, id] : {std::pair{"Beat", "beat"}, std::pair{"Vario", "vario"}}) {
            // The id is captured by value, because the template builder runs later, when the loop
            // variable is gone.
            Resources::registerTemplate(std::string("MotorPrefabs/") + name, [id](GameObject& root) {
                root.addComponent<IdMotor>(id);
            });
        }
        // A bike without an IdMotor, so the id hook below gives nullopt for it.
        Resources::registerTemplate("MotorPrefabs/TanpaId", [](GameObject&) {});
        playScene("SCENEGAMEPLAY");
        start = GameObject::create("Start");
        start->transform().setPosition(Vector3(1, 2, 3));
        gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        // Set before any frame runs, so that the manager does not add a bike of its own to the one
        // a test asks for.
        gm->spawnSaatMulai = false;
        // Names and ids are parallel lists: entry i of one belongs to entry i of the other.
        // "Hilang" comes first on purpose, since it has no template and forces the search to go on
        // to "Beat".
        gm->motorPrefabNames = {"Hilang", "Beat", "Vario"};
        gm->motorIDLazy = {"hilang", "beat", "vario"};
        GameplayManager::kait().idMotorTemplate = [](GameObject& t) -> std::optional<std::string> {
            if (auto* id = t.getComponent<IdMotor>()) return id->id;
            return std::nullopt;
        };
    }
    void TearDown() override {
        GameplayManager::resetKait();
        ShellTest::TearDown();
    }
    GameObject* start = nullptr;
    GameplayManager* gm = nullptr;
};

TEST_F(GameplayManagerTest, SpawnsTheSelectedBikeOrTheFirstLoadableOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"vario", "vario"},  // by the bike id beside the template name
        {"", "beat"},        // nothing selected: first loadable ("Hilang" has no template)
        {"tidakada", "beat"},
        {"Vario", "vario"},  // a template name works too
    };
    for (auto [selected, expected] : cases) {
        SCOPED_TRACE(selected);
        PreferenceStore::shared().setString(GameplayManager::KUNCI_MOTOR, selected);
        GameObject* bike = gm->SpawnPlayerMotor(&start->transform());
        ASSERT_TRUE(bike);
        EXPECT_EQ(bike->getComponent<IdMotor>()->id, expected);
        EXPECT_EQ(bike->tag(), "PlayerMotor");
        EXPECT_EQ(gm->playerMotorObject.get(), bike);
        EXPECT_EQ(bike->transform().position(), Vector3(1, 2, 3));
        EXPECT_FALSE(bike->isTemplate());
        // Removes this round's bike, so that the next round's checks cannot be met by an old one.
        destroyImmediate(bike);
    }
}

TEST_F(GameplayManagerTest, SpawnRunsCameraAndRegisteredStepsAndSetsEngineVolume) {
    std::vector<std::string> calls;
    auto& k = GameplayManager::kait();
    bool cameraReady = false;
    // The camera counts as missing until buatKamera has run, which lets the second spawn below
    // take the other path.
    k.kameraSiap = [&] { return cameraReady; };
    k.buatKamera = [&] { calls.push_back("buatKamera"); cameraReady = true; };
    k.arahkanKamera = [&](GameObject& m) { calls.push_back("arahkan:" + m.getComponent<IdMotor>()->id); };
    // Steps in setelahSpawn run in the order they were added, and the second one shows that the
    // tag is already set by then.
    k.setelahSpawn.push_back([&](GameObject&, const std::string& id) { calls.push_back("mesin:" + id); });
    k.setelahSpawn.push_back([&](GameObject& m, const std::string&) { calls.push_back("lalin:" + m.tag()); });
    float volume = -1;
    k.aturVolumeMesin = [&](GameObject&, float v) { volume = v; };
    PreferenceStore::shared().setFloat("VOL_Engine", 0.5f);
    PreferenceStore::shared().setFloat("VOL_Master", 0.8f);

    ASSERT_TRUE(gm->SpawnPlayerMotor(&start->transform()));
    EXPECT_EQ(calls, (std::vector<std::string>{"buatKamera", "arahkan:beat", "mesin:beat", "lalin:PlayerMotor"}));
    // Engine volume is the product of both settings: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(volume, 0.4f);

    calls.clear();
    ASSERT_TRUE(gm->SpawnPlayerMotor(&start->transform()));
    EXPECT_EQ(calls.front(), "arahkan:beat") << "a ready camera is not made again";
}

TEST_F(GameplayManagerTest, SpawnFailuresAreLoggedAndGiveNone) {
    LogCapture log;
    EXPECT_EQ(gm->SpawnPlayerMotor(nullptr), nullptr);
    EXPECT_TRUE(log.contains("SPAWN LOCATION NULL! Gabisa spawn motor!"));
    gm->motorPrefabNames = {"Hilang"};
    EXPECT_EQ(gm->SpawnPlayerMotor(&start->transform()), nullptr);
    // A failed spawn leaves no bike behind in the manager's reference either.
    EXPECT_EQ(gm->playerMotorObject.get(), nullptr);
    EXPECT_TRUE(log.contains("[Gameplay]"));
    log.clear();
    gm->motorPrefabNames = {"Beat"};
    // No camera hooks are set here. The spawn still succeeds and the two missing camera parts end
    // up only in the log.
    ASSERT_TRUE(gm->SpawnPlayerMotor(&start->transform()));
    EXPECT_TRUE(log.contains("FreeOrbitCamera")) << "no camera to point";
    EXPECT_TRUE(log.contains("template kamera")) << "no camera template";
}

TEST_F(GameplayManagerTest, SpawnDataJoinsContributorsInOrder) {
    // Added first but with order 400, so its entry has to come after both contributors of order
    // 100. Those two share an order and keep the sequence in which they were added.
    GameplayManager::DaftarDataModif(400, "warna", [](const MotorSpawnInfo& i, std::vector<std::string>& e) {
        e.push_back("COLOR_Body:#FF0000FF");
        e.push_back("");  // empty entries are left out
    });
    GameplayManager::DaftarDataModif(100, "part", [](const MotorSpawnInfo& i, std::vector<std::string>& e) {
        e.push_back("Knalpot:knalpot_" + i.motorId);
    });
    GameplayManager::DaftarDataModif(100, "part kedua", [](const MotorSpawnInfo&, std::vector<std::string>& e) {
        e.push_back("Spion:spion1");
    });
    LogCapture log;
    GameObject* beat = Resources::loadTemplate("MotorPrefabs/Beat");
    EXPECT_EQ(gm->BuildModDataForSpawn(*beat), "Knalpot:knalpot_beat||Spion:spion1||COLOR_Body:#FF0000FF");
    // The length covers the separators: 20 + 12 + 20 characters of entries plus two "||" make 56.
    // The empty entry is not counted among the 3.
    EXPECT_TRUE(log.contains("[SPAWN-DATA] 3 data modif disiapkan untuk beat (56 chars)"));
    // Without a bike id there is no text at all, even though three contributors are registered.
    EXPECT_EQ(gm->BuildModDataForSpawn(*Resources::loadTemplate("MotorPrefabs/TanpaId")), std::nullopt);
}

TEST_F(GameplayManagerTest, SpawnDataIsNoneWhenEmpty) {
    GameObject* beat = Resources::loadTemplate("MotorPrefabs/Beat");
    EXPECT_EQ(gm->BuildModDataForSpawn(*beat), std::nullopt);
    // With the hook gone the id is unknown, so the contributor added next must not lead to a text.
    GameplayManager::kait().idMotorTemplate = nullptr;
    GameplayManager::DaftarDataModif(1, "x", [](const MotorSpawnInfo&, std::vector<std::string>& e) { e.push_back("a:b"); });
    EXPECT_EQ(gm->BuildModDataForSpawn(*beat), std::nullopt) << "no bike id";
}

TEST_F(GameplayManagerTest, InARoomTheBikeIsNetworkedWithItsSpawnData) {
    GameplayManager::DaftarDataModif(100, "part", [](const MotorSpawnInfo&, std::vector<std::string>& e) { e.push_back("Jok:jok2"); });
    std::string path;
    std::vector<std::string> data;
    auto& k = GameplayManager::kait();
    k.diRoom = [] { return true; };
    k.buatJaringan = [&](const std::string& p, const Vector3& pos, const Quaternion&, const std::vector<std::string>& d) {
        path = p;
        data = d;
        GameObject* go = GameObject::create("Jaringan");
        go->transform().setPosition(pos);
        return go;
    };
    GameObject* bike = gm->SpawnPlayerMotor(&start->transform());
    ASSERT_TRUE(bike);
    EXPECT_EQ(path, "MotorPrefabs/Beat");
    // The whole joined text travels as one element of the instantiation data, not one element per
    // entry.
    EXPECT_EQ(data, (std::vector<std::string>{"Jok:jok2"}));
    EXPECT_EQ(bike->tag(), "PlayerMotor");

    // Drops the contributor along with the hooks. The reference k is used again afterwards, which
    // relies on the reset clearing the same object in place.
    GameplayManager::resetKait();
    k.diRoom = [] { return true; };
    k.buatJaringan = [&](const std::string&, const Vector3&, const Quaternion&, const std::vector<std::string>& d) {
        data = d;
        return GameObject::create("Jaringan");
    };
    ASSERT_TRUE(gm->SpawnPlayerMotor(&start->transform()));
    EXPECT_TRUE(data.empty()) << "no spawn text: no instantiation data";
}

TEST_F(GameplayManagerTest, OneManagerPerRidingScene) {
    EXPECT_EQ(GameplayManager::Instance.get(), gm);
    GameObject::create("Kedua")->addComponent<GameplayManager>();
    // The surplus manager needs a frame to disappear before the count is taken.
    frames(1);
    EXPECT_EQ(findObjectsOfType<GameplayManager>().size(), 1u);
    // The manager belongs to its scene: loading another one takes it away and Instance reads as
    // null.
    playScene("SCENEBARU");
    EXPECT_EQ(GameplayManager::Instance.get(), nullptr);
}

}  // namespace
}  // namespace zup::game::test
