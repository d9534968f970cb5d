/*
 * Checks how scenes replace or join one another, and the services built around them: startup
 * hooks, quitting, events and resource loading. registerScenes gives each scene name a build
 * function that fills it with Recorder objects writing to the shared log. Scenes have to be
 * registered before FrameLoop::start is given a name. A load asked for from inside an update waits
 * for the end of the frame, while one asked for between frames takes effect before the call
 * returns.
 */
#include "CoreFixture.h"

using namespace zup;
using namespace zup::test;
using Strings = std::vector<std::string>;

namespace {

class Loader : public Behaviour {
public:
    std::string target;
    void update() override {
        if (target.empty()) return;
        SceneManager::loadScene(target);
        // Emptying the name makes the request a one-off. It also writes to the loader after
        // loadScene, which works only because the load does not destroy the loader straight away.
        target.clear();
        stillHere = true;  // the load waits for the end of the frame
    }
    static inline bool stillHere = false;  // read after the scene took the loader away
};

// The build functions keep the log pointer, so the log has to outlive every scene built from them.
void registerScenes(Strings* log) {
    SceneManager::registerScene("SCENEBARU", [log](Scene scene) {
        log->push_back("build " + scene.name());
        GameObject::create("Garage")->addComponent<Recorder>(log, "garage");
    });
    SceneManager::registerScene("SCENEGAMEPLAY", [log](Scene) {
        GameObject::create("Jalan")->addComponent<Recorder>(log, "road");
    });
}

// Has no behaviour of its own. It is a distinct type for installOnSceneLoad to add and for the
// searches by type to find.
class Hud : public Behaviour {};

}  // namespace

TEST_F(CoreTest, SyncLoadReplacesScenesAtTheEndOfTheFrame) {
    registerScenes(&log);
    Strings events;
    // The handler holds events by reference and runs for the first scene too, so it is added
    // before start.
    SceneManager::sceneLoaded().add(
        [&](Scene s, LoadSceneMode m) { events.push_back(s.name() + (m == LoadSceneMode::Single ? " single" : " add")); });
    ASSERT_TRUE(FrameLoop::start("SCENEBARU"));
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEBARU");
    // Objects wake once the whole scene is built.
    EXPECT_EQ(log, (Strings{"build SCENEBARU", "garage.awake", "garage.enable"}));
    GameObject* kept = GameObject::create("Musik");
    // Takes the object out of the scene about to be replaced. Garage and the loader stay in it and
    // go with it.
    dontDestroyOnLoad(kept);
    // Handles rather than plain pointers, since both objects are destroyed during the frame and
    // are tested afterwards.
    Ref<GameObject> garage = GameObject::find("Garage");
    Ref<Loader> loader = GameObject::create("loader")->addComponent<Loader>();
    loader->target = "SCENEGAMEPLAY";
    Loader::stillHere = false;
    frames(1);
    EXPECT_TRUE(Loader::stillHere);
    EXPECT_FALSE(loader);  // went with its scene
    EXPECT_FALSE(garage);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEGAMEPLAY");
    EXPECT_NE(GameObject::find("Jalan"), nullptr);
    EXPECT_EQ(GameObject::find("Musik"), kept);
    EXPECT_EQ(events, (Strings{"SCENEBARU single", "SCENEGAMEPLAY single"}));
    // An unregistered name is refused with false.
    EXPECT_FALSE(SceneManager::loadScene("NOPE"));
}

TEST_F(CoreTest, AsyncLoadHoldsActivationAtNinetyPercent) {
    registerScenes(&log);
    FrameLoop::start("SCENEBARU");
    auto op = SceneManager::loadSceneAsync("SCENEGAMEPLAY");
    // Must be set before any frame runs, or the scene could activate as soon as it is ready.
    op->setAllowSceneActivation(false);
    bool completed = false;
    op->completed.add([&](AsyncOperation&) { completed = true; });
    frames(1);
    // Strictly between 0 and 0.9 after one frame: the progress is spread over several frames
    // instead of jumping to the holding point.
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    // More frames do not carry it past 0.9. It stays not done, with the old scene active, until
    // activation is allowed.
    frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEBARU");
    // Allowing activation does not switch scenes by itself. The next frame does, and it also
    // raises completed and moves progress to 1.
    op->setAllowSceneActivation(true);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEGAMEPLAY");

    // An unregistered name still gives an operation, already done but not succeeded, so code
    // waiting on it cannot wait forever. Callers tell the two outcomes apart with succeeded().
    auto missing = SceneManager::loadSceneAsync("NOPE");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->succeeded());
}

TEST_F(CoreTest, AdditiveScenesAndRunTimeScenes) {
    registerScenes(&log);
    FrameLoop::start("SCENEBARU");
    Scene transition = SceneManager::createScene("ZUP_Transisi");
    EXPECT_TRUE(transition.isLoaded());
    // The name is taken, so the result is an invalid Scene rather than a second one or the
    // existing one.
    EXPECT_FALSE(SceneManager::createScene("ZUP_Transisi").isValid());
    GameObject* cover = GameObject::create("Tirai");
    EXPECT_TRUE(SceneManager::moveGameObjectToScene(cover, transition));
    EXPECT_EQ(cover->scene(), transition);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    auto unload = SceneManager::unloadSceneAsync(transition);
    ASSERT_NE(unload, nullptr);
    Ref<GameObject> coverRef = cover;
    // The unload needs a frame to finish. It takes the cover along because the cover was moved
    // into that scene.
    frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(coverRef);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    SceneManager::loadScene("SCENEGAMEPLAY", LoadSceneMode::Additive);
    // No frame runs in between: the additive load has already added its scene, and the active
    // scene does not change.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEBARU");
}

TEST_F(CoreTest, StartupHooksAndSelfInstallingFeatures) {
    registerScenes(&log);
    Strings order;
    // Both hooks have to be added before start. The first runs early enough to install features
    // for the first scene, and the second already sees that scene as active.
    StartupHooks::addBeforeFirstScene([&] {
        order.push_back("before");
        installOnSceneLoad<Hud>("Hud", [](const std::string& name) { return name == "SCENEGAMEPLAY"; });
    });
    StartupHooks::addAfterFirstScene([&] { order.push_back("after " + SceneManager::activeScene().name()); });
    FrameLoop::start("SCENEBARU");
    EXPECT_EQ(order, (Strings{"before", "after SCENEBARU"}));
    // The filter turned down SCENEBARU, so the feature is not there yet.
    EXPECT_EQ(GameObject::find("Hud (otomatis)"), nullptr);
    SceneManager::loadScene("SCENEGAMEPLAY");
    ASSERT_NE(GameObject::find("Hud (otomatis)"), nullptr);
    EXPECT_NE(GameObject::find("Hud (otomatis)")->getComponent<Hud>(), nullptr);
    // This load matches the filter again, but a Hud already exists and no second one is made.
    SceneManager::loadScene("SCENEGAMEPLAY", LoadSceneMode::Additive);
    EXPECT_EQ(findObjectsOfType<Hud>().size(), 1u);  // never twice
}

TEST_F(CoreTest, AQuitAskedOfAnEarlierRunDoesNotEndTheNextOne) {
    // A benchmark runs the app several times in one process; the first run's quit must not end the next.
    registerScenes(&log);
    ASSERT_TRUE(FrameLoop::start("SCENEBARU"));
    FrameLoop::requestQuit();
    // Shows that the request was really recorded. Otherwise the last check would pass even if
    // requestQuit did nothing.
    EXPECT_TRUE(FrameLoop::quitRequested());
    FrameLoop::shutdown();
    registerScenes(&log);
    ASSERT_TRUE(FrameLoop::start("SCENEBARU"));
    EXPECT_FALSE(FrameLoop::quitRequested());
}

TEST_F(CoreTest, EventsStaySafeWhenHandlersChangeDuringARaise) {
    Event<int> e;
    Strings calls;
    // Declared ahead of the first handler, which captures it by reference. The token is filled in
    // below, before the first raise.
    EventToken second;
    EventToken first = e.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.remove(second);                                                    // removed: not called now
        e.add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // added: next raise
    });
    second = e.add([&](int) { calls.push_back("second"); });
    e(1);
    EXPECT_EQ(calls, (Strings{"first 1"}));
    // Without this the next raise would run the first handler again and add another "late".
    e.remove(first);
    calls.clear();
    e(2);
    EXPECT_EQ(calls, (Strings{"late 2"}));
    {
        ScopedHandler<int> scoped(e, [&](int) { calls.push_back("scoped"); });
        e(3);
    }
    // The scoped handler was removed when its block ended, so only the raise of 3 reached it.
    e(4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "scoped"), 1);
}

TEST_F(CoreTest, ResourcesLoadByPathSyncAndAsync) {
    Resources::setContentRoot(std::string(ZUP_TEST_DATA_DIR) + "/content");
    auto text = Resources::load<TextAsset>("Teks/salam");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "halo dunia");
    EXPECT_EQ(Resources::load<TextAsset>("Teks/salam"), text);  // same object until unloaded
    EXPECT_EQ(Resources::load<TextAsset>("Teks/none"), nullptr);
    EXPECT_EQ(Resources::load<TextAsset>("../core/data/content/Teks/salam"), nullptr);  // never leaves the folder
    EXPECT_EQ(Resources::loadAll<TextAsset>("Teks").size(), 1u);
    auto request = Resources::loadAsync<TextAsset>("Teks/salam");
    // Not done at once even though this asset is already loaded, so callers can rely on the result
    // arriving in a later frame.
    EXPECT_FALSE(request->isDone());
    frames(2);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->as<TextAsset>(), text);
    // The local pointer and the request each keep the asset alive. Both have to let go before
    // unloadUnusedAssets can count it as unused.
    text.reset();
    request.reset();
    EXPECT_EQ(Resources::unloadUnusedAssets(), 1);
    // An asset added in code is found by its path just like one read from a file.
    Resources::add("HudZup/FontZup", std::make_shared<TextAsset>("tema"));
    EXPECT_EQ(Resources::load<TextAsset>("HudZup/FontZup")->text(), "tema");
}

namespace {
class Picky : public Asset {};
}  // namespace

TEST_F(CoreTest, AnUntypedLoadTriesEveryLoaderThatReadsTheFile) {
    Resources::setContentRoot(std::string(ZUP_TEST_DATA_DIR) + "/content");
    // A loader that reads the same extension but refuses this file.
    Resources::registerLoader<Picky>({".txt"}, [](const std::string&) -> std::shared_ptr<Asset> { return nullptr; });
    // Picky's loader also accepts .txt but returns null. The untyped load has to go on to the
    // loader that yields a TextAsset instead of taking that null as the answer.
    auto any = Resources::load<Asset>("Teks/salam");
    ASSERT_NE(any, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(any), nullptr);
    // A typed load does not fall back to another type, although a TextAsset for the same path is
    // already loaded.
    EXPECT_EQ(Resources::load<Picky>("Teks/salam"), nullptr);
}
