/*
 * Checks that copying an object tree gives an independent tree whose handles lead to its own
 * parts. A template is built by a registered function, stored without ever waking, and copied with
 * instantiate. Bike and Wheel carry the handles, values and awake counts that show what was
 * copied, what was redirected and when awake ran. The other tests cover inactive originals,
 * components that cannot be copied, singletons and template loads that finish in a later frame.
 */
#include "CoreFixture.h"

using namespace zup;
using namespace zup::test;

namespace {

class Wheel : public Behaviour {
public:
    float radius = 0.3f;
    int awakes = 0;
    void awake() override { ++awakes; }
};

// Holds one handle of each kind that copying has to deal with: to a component, to a Transform, to
// an object outside the tree, and several inside a vector.
class Bike : public Behaviour {
public:
    Ref<Wheel> front;
    Ref<Transform> seat;
    Ref<GameObject> outside;
    std::vector<Ref<Wheel>> wheels;
    Vector3 positionAtAwake;
    void awake() override { positionAtAwake = transform().position(); }
};

void buildBike(GameObject& root) {
    auto* bike = root.addComponent<Bike>();
    GameObject* wheel = GameObject::create("Roda", &root.transform());
    auto* w = wheel->addComponent<Wheel>();
    // Differs from the default of 0.3, so a copy that was merely constructed afresh would be
    // noticed.
    w->radius = 0.35f;
    GameObject* seat = GameObject::create("Jok", &root.transform());
    seat->transform().setLocalPosition({0, 0.8f, -0.2f});
    bike->front = w;
    bike->seat = &seat->transform();
    // The same wheel twice: every element has to be redirected, not just the first.
    bike->wheels = {w, w};
}

}  // namespace

TEST_F(CoreTest, TemplateCopiesAreDeepAndHandlesPointIntoTheCopy) {
    Resources::registerTemplate("MotorPrefabs/Beat", buildBike);
    GameObject* stored = Resources::loadTemplate("MotorPrefabs/Beat");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->isTemplate());
    // The true argument includes inactive objects, which the lookup needs to find parts of a
    // stored template.
    EXPECT_EQ(stored->getComponentInChildren<Wheel>(true)->awakes, 0);  // templates never wake
    EXPECT_EQ(GameObject::find("Beat"), nullptr);

    GameObject* outsider = GameObject::create("outsider");
    // Points from the template to an object outside its tree, so the copy has no counterpart to
    // redirect it to.
    stored->getComponent<Bike>()->outside = outsider;

    GameObject* copy = instantiate(*stored, Vector3{5, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    auto* bike = copy->getComponent<Bike>();
    auto* wheel = copy->getComponentInChildren<Wheel>();
    ASSERT_TRUE(bike && wheel);
    EXPECT_NE(wheel, stored->getComponentInChildren<Wheel>(true));
    EXPECT_EQ(bike->front.get(), wheel);
    EXPECT_EQ(bike->wheels[1].get(), wheel);
    EXPECT_EQ(bike->seat.get(), copy->transform().find("Jok"));
    EXPECT_EQ(bike->outside.get(), outsider);  // handles leaving the tree stay as they are
    EXPECT_FLOAT_EQ(wheel->radius, 0.35f);
    // Starts from the template's 0 and is raised by the copy's own awake alone.
    EXPECT_EQ(wheel->awakes, 1);
    EXPECT_NEAR(bike->positionAtAwake.x, 5.0f, 1e-5f);  // awake sees the final pose
    EXPECT_NEAR(copy->transform().find("Jok")->position().y, 0.8f, 1e-5f);
}

TEST_F(CoreTest, InstantiateUnderParentAndInactiveStaysInactive) {
    GameObject* holder = GameObject::create("holder");
    holder->transform().setPosition({0, 10, 0});
    GameObject* original = GameObject::create("orig");
    // Done before the Wheel is added, so its awake does not run and the count copied below is
    // still 0.
    original->setActive(false);
    original->addComponent<Wheel>();
    original->transform().setLocalPosition({1, 0, 0});
    GameObject* copy = instantiate(*original, &holder->transform());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->getComponent<Wheel>()->awakes, 0);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_NEAR(copy->transform().position().y, 10.0f, 1e-5f);  // local pose kept under the parent
    // The first activation is what brings the held-back awake.
    copy->setActive(true);
    EXPECT_EQ(copy->getComponent<Wheel>()->awakes, 1);

    // Given a component, instantiate copies the whole object it sits on and returns the matching
    // component of the copy.
    auto* twin = instantiate(*copy->getComponent<Wheel>());
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin, copy->getComponent<Wheel>());
    EXPECT_EQ(twin->gameObject().name(), "orig");
}

TEST_F(CoreTest, ComponentsThatCannotBeCopiedAreLeftOutWithAWarning) {
    struct Owner : Behaviour {
        // A unique_ptr member makes the type impossible to copy. Only this component is left out;
        // the Wheel beside it still arrives.
        std::unique_ptr<int> data = std::make_unique<int>(1);
    };
    GameObject* go = GameObject::create("a");
    go->addComponent<Owner>();
    go->addComponent<Wheel>();
    LogCapture capture;
    GameObject* copy = instantiate(*go);
    EXPECT_EQ(copy->getComponent<Owner>(), nullptr);
    EXPECT_NE(copy->getComponent<Wheel>(), nullptr);
    EXPECT_TRUE(capture.contains("cannot be copied"));
}

namespace {
struct Manager : Behaviour {
    static inline Ref<Manager> Instance;
    void awake() override { claimSingleton(Instance, this); }
};
}  // namespace

TEST_F(CoreTest, SingletonSecondCopyDestroysItself) {
    // The static handle is shared by the whole test process, so it is cleared to let the first
    // Manager claim it.
    Manager::Instance.reset();
    auto* first = GameObject::create("first")->addComponent<Manager>();
    Ref<GameObject> second = GameObject::create("second");
    second->addComponent<Manager>();
    // Gives a destruction that waits for the end of the frame time to happen before the handle is
    // read.
    frames(1);
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_FALSE(second);
}

TEST_F(CoreTest, TemplateLoadsCanCompleteOnALaterFrame) {
    int built = 0;
    Resources::registerTemplate("Uji/Motor", [&](GameObject& root) {
        ++built;
        GameObject::create("Roda", &root.transform());
    });
    auto request = Resources::loadTemplateAsync("Uji/Motor");
    auto missing = Resources::loadTemplateAsync("Uji/Tidak");
    EXPECT_FALSE(request->isDone());
    // The request alone does not build anything; the build function runs in a later frame.
    EXPECT_EQ(built, 0);
    FrameLoop::runFrames(2, 0.02f);
    ASSERT_TRUE(request->isDone());
    auto asset = request->as<TemplateAsset>();
    ASSERT_TRUE(asset);
    ASSERT_NE(asset->root(), nullptr);
    EXPECT_EQ(asset->root(), Resources::loadTemplate("Uji/Motor"));  // the stored root, built once
    EXPECT_EQ(built, 1);
    // An unregistered path also finishes, with a null asset, so callers must check the asset and
    // not just isDone().
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}
