/*
 * Checks the arithmetic of nested transforms and the searches through the object tree. The pose
 * tests set local or world values on a parent and child and compare what is read back on the other
 * side, which must agree whichever one moves. The search tests fix which lookups pass over
 * inactive objects and which still see them. Expected vectors are compared axis by axis with a
 * small tolerance, since rotations go through floating-point quaternions.
 */
#include "CoreFixture.h"

using namespace zup;
using namespace zup::test;

namespace {
void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CoreTest, WorldPoseComposesThroughParents) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setRotation(Quaternion::euler(0, 90, 0));  // +z turns to +x
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = GameObject::create("child", &parent->transform());
    child->transform().setLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3), giving
    // (3, 2, 3). Scale comes before rotation, and rotation before translation.
    expectNear(child->transform().position(), {3, 2, 3});
    expectNear(child->transform().forward(), {1, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    expectNear(parent->transform().inverseTransformPoint(child->transform().position()), {0, 0, 1});
    // Moving the parent moves the cached child pose too.
    parent->transform().setPosition({0, 0, 0});
    expectNear(child->transform().position(), {2, 0, 0});
    // Setting a world position writes the local one through the parent.
    child->transform().setPosition({0, 4, 0});
    // With the parent at the origin, the world height of 4 is divided by its scale of 2. The turn
    // about y leaves the y axis alone.
    expectNear(child->transform().localPosition(), {0, 2, 0});
}

TEST_F(CoreTest, LossyScaleFollowsTheObjectsOwnAxes) {
    struct Case {
        Vector3 parentScale, childEuler, childScale, lossy;
    };
    const Case cases[] = {
        {{2, 1, 1}, {0, 0, 90}, {1, 1, 1}, {1, 2, 1}},          // turned a quarter under a stretched parent
        {{-1, 1, 1}, {0, 30, 0}, {1, 2, 1}, {-0.5f, 2, 0.5f}},  // yawed under a mirrored parent
        {{2, 3, 4}, {0, 0, 0}, {1, 2, 3}, {2, 6, 12}},           // unturned: the plain product
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::create("parent");
        parent->transform().setLocalScale(c.parentScale);
        GameObject* child = GameObject::create("child", &parent->transform());
        child->transform().setLocalEulerAngles(c.childEuler);
        child->transform().setLocalScale(c.childScale);
        expectNear(child->transform().lossyScale(), c.lossy);
        // Takes the child with it, so each case starts from a fresh pair.
        destroyImmediate(parent);
    }
    // Keeping the world pose keeps the scale along the object's axes.
    GameObject* parent = GameObject::create("parent");
    parent->transform().setLocalScale({2, 1, 1});
    GameObject* child = GameObject::create("child");
    child->transform().setEulerAngles({0, 0, 90});
    child->transform().setParent(&parent->transform(), true);
    expectNear(child->transform().lossyScale(), {1, 1, 1});
    // The child's y axis runs along the parent's x, which stretches by 2, so a local y of 0.5
    // keeps the world scale at 1.
    expectNear(child->transform().localScale(), {1, 0.5f, 1});
}

TEST_F(CoreTest, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject* a = GameObject::create("a");
    a->transform().setPosition({10, 0, 0});
    a->transform().setEulerAngles({0, 45, 0});
    GameObject* b = GameObject::create("b");
    b->transform().setPosition({1, 1, 1});
    b->transform().setParent(&a->transform(), true);
    expectNear(b->transform().position(), {1, 1, 1});
    b->transform().setParent(nullptr, false);
    // With no parent, world and local position are the same thing, whatever value the local one
    // kept.
    expectNear(b->transform().position(), b->transform().localPosition());
    EXPECT_FALSE(a->transform().setParent(&a->transform()));
    // b is now under a, so putting a under b in the next step would close a loop and is refused.
    b->transform().setParent(&a->transform());
    EXPECT_FALSE(a->transform().setParent(&b->transform()));  // no cycles
}

TEST_F(CoreTest, EulerAnglesReadBackInZeroTo360) {
    GameObject* go = GameObject::create("a");
    go->transform().setEulerAngles({-30, -90, 10});
    const Vector3 e = go->transform().eulerAngles();
    // -30 + 360 = 330 and -90 + 360 = 270, while 10 is already in range. The tolerance is wider
    // because the angles make a round trip through a quaternion.
    expectNear(e, {330, 270, 10}, 1e-3f);
}

TEST_F(CoreTest, FindByNameAndPathAndSiblingOrder) {
    GameObject* canvas = GameObject::create("Canvas");
    GameObject* buttons = GameObject::create("Mobile Input Buttons RDL Pro", &canvas->transform());
    GameObject* gas = GameObject::create("Gas", &buttons->transform());
    GameObject* rem = GameObject::create("Rem", &buttons->transform());
    EXPECT_EQ(GameObject::find("Canvas/Mobile Input Buttons RDL Pro"), buttons);
    EXPECT_EQ(GameObject::find("Gas"), gas);
    // A path given to Transform::find starts below the transform itself, while the one for
    // GameObject::find above begins with the root's name.
    EXPECT_EQ(canvas->transform().find("Mobile Input Buttons RDL Pro/Rem"), &rem->transform());
    EXPECT_EQ(canvas->transform().findDeep("Rem"), &rem->transform());
    EXPECT_EQ(GameObject::find("Canvas/Nope"), nullptr);
    // Only the parent is switched off. Gas keeps its own active flag but is no longer active in
    // the hierarchy, which is what GameObject::find goes by.
    buttons->setActive(false);
    EXPECT_EQ(GameObject::find("Gas"), nullptr);  // find sees active objects only
    EXPECT_EQ(canvas->transform().find("Mobile Input Buttons RDL Pro/Gas"), &gas->transform());
    buttons->setActive(true);

    EXPECT_EQ(rem->transform().getSiblingIndex(), 1);
    rem->transform().setAsFirstSibling();
    EXPECT_EQ(buttons->transform().getChild(0), &rem->transform());
    // Moving Rem to the front pushes Gas from index 0 to 1.
    EXPECT_EQ(gas->transform().getSiblingIndex(), 1);
}

TEST_F(CoreTest, FindingByTagTypeAndInParentsOrChildren) {
    struct Marker : Behaviour {};
    GameObject* bike = GameObject::create("bike");
    bike->setTag("PlayerMotor");
    GameObject* wheel = GameObject::create("wheel", &bike->transform());
    auto* marker = wheel->addComponent<Marker>();
    EXPECT_EQ(GameObject::findWithTag("PlayerMotor"), bike);
    EXPECT_EQ(bike->getComponentInChildren<Marker>(), marker);
    // The search upwards begins at the component's own object, so the wheel's Transform is found
    // before the bike's.
    EXPECT_EQ(marker->getComponentInParent<Transform>(), &wheel->transform());
    EXPECT_EQ(findObjectOfType<Marker>(), marker);
    wheel->setActive(false);
    EXPECT_EQ(bike->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(bike->getComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(findObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(findObjectsOfType<Marker>(true).size(), 1u);

    // Up the hierarchy, inactive levels are passed over and the active ones above still count.
    auto* top = bike->addComponent<Marker>();
    GameObject* spoke = GameObject::create("spoke", &wheel->transform());
    auto* own = spoke->addComponent<Marker>();
    // The wheel is inactive, so the spoke below it is too. The markers on both are passed over,
    // and the bike's is the first that counts.
    EXPECT_EQ(spoke->getComponentInParent<Marker>(), top);
    EXPECT_EQ(spoke->getComponentInParent<Marker>(true), own);
    EXPECT_EQ(spoke->getComponentsInParent<Marker>(), std::vector<Marker*>{top});
    // With inactive levels included there is one marker on each level: spoke, wheel and bike.
    EXPECT_EQ(spoke->getComponentsInParent<Marker>(true).size(), 3u);
    wheel->setActive(true);
    spoke->setActive(false);
    EXPECT_EQ(spoke->getComponentInParent<Marker>(), marker) << "the wheel's, the first active level";
}

TEST_F(CoreTest, LayersByName) {
    EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(LayerMask::setLayerName(9, "Motor"));
    // Some layers cannot be renamed: 3 is refused while 9 is accepted.
    EXPECT_FALSE(LayerMask::setLayerName(3, "Nope"));
    // An unknown name adds no bit and does not spoil the rest, so the mask is 1 + 512 = 513.
    EXPECT_EQ(LayerMask::getMask({"Default", "Motor", "Unknown"}), (1u << 0) | (1u << 9));
    EXPECT_EQ(LayerMask::allBut(2) & (1u << 2), 0u);
    GameObject* go = GameObject::create("a");
    // 40 lies outside the 32 bits of a layer mask, and the object's layer still reads 0
    // afterwards.
    go->setLayer(40);
    EXPECT_EQ(go->layer(), 0);
}
