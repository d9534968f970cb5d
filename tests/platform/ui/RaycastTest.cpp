/*
 * Checks which graphics a screen point hits and in what order, across sort orders, nested
 * canvases, groups, masks, world raycasters, scaled screens and cameras. SetUp puts an EventSystem
 * into the scene, the tests add canvases and boxes, and hitsAt() turns the result of raycastAll
 * into names, front-most first. Many points are offsets from 960, 540, the middle of the screen,
 * where the centred boxes overlap. Table tests destroy their canvas after a case so that its boxes
 * do not show up in the next one. The last test uses no fixture and tears a scene down at process
 * exit.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"

namespace zup::test {
namespace {

class RaycastTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es_ = GameObject::create("EventSystem")->addComponent<EventSystem>();
    }
    std::vector<std::string> hitsAt(Vector2 p) {
        std::vector<std::string> names;
        for (const auto& r : es_->raycastAll(p)) names.push_back(r.gameObject->name());
        return names;
    }
    EventSystem* es_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, HitsComeInSortOrderThenDrawingOrder) {
    Canvas* low = makeCanvas("Low", 0);
    Canvas* high = makeCanvas("High", 10);
    makeBox(*low, "LowBack", {0, 0}, {400, 400});
    makeBox(*low, "LowFront", {0, 0}, {100, 100});
    makeBox(*high, "HighBox", {0, 0}, {200, 200});
    // A nested canvas that overrides sorting draws (and is hit) above both.
    Image* holder = makeBox(*low, "Popup", {0, 0}, {50, 50});
    auto* nested = holder->gameObject().addComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(20);
    holder->gameObject().addComponent<GraphicRaycaster>();
    // Created last but under a lower order: the first root canvas in creation order with the same order.
    Canvas* lowTwin = makeCanvas("LowTwin", 0);
    makeBox(*lowTwin, "TwinBox", {0, 0}, {300, 300});

    // Orders 20 and 10 come first. Low and LowTwin share order 0, and there the canvas created
    // later wins, while inside Low the later sibling wins. Half sizes decide the next two lines:
    // 80 from the centre, Popup (25) and LowFront (50) drop out, and at 190 just LowBack (200) is
    // left.
    EXPECT_EQ(hitsAt({960, 540}), (Names{"Popup", "HighBox", "TwinBox", "LowFront", "LowBack"}));
    EXPECT_EQ(hitsAt({960 + 80, 540}), (Names{"HighBox", "TwinBox", "LowBack"}));
    EXPECT_EQ(hitsAt({960 + 190, 540}), (Names{"LowBack"}));
    EXPECT_TRUE(hitsAt({5, 5}).empty());
    // Without its own order the nested canvas draws in its root's order: as the first
    // sibling it goes under everything of its root.
    rectOf(*holder).transform().setAsFirstSibling();
    nested->setOverrideSorting(false);
    // The nested canvas's order of 20 was not taken back, yet it has no effect once overriding is
    // off.
    EXPECT_EQ(hitsAt({960, 540}), (Names{"HighBox", "TwinBox", "LowFront", "LowBack", "Popup"}));
}

TEST_F(RaycastTest, CanvasGroupsTargetsAndActivityFilterHits) {
    struct Case {
        const char* name;
        bool parentBlocks, childIgnoresParent, childBlocks, target, enabled, active;
        bool hit;
    };
    // A row differs from the plain one in a single switch, except the third, which turns two: the
    // parent does not block, but the child's group ignores its parents, so the box is hit all the
    // same.
    const Case cases[] = {
        {"plain", true, false, true, true, true, true, true},
        {"parent group does not block", false, false, true, true, true, true, false},
        {"child group ignores the parent", false, true, true, true, true, true, true},
        {"child group itself does not block", true, false, false, true, true, true, false},
        {"not a raycast target", true, false, true, false, true, true, false},
        {"graphic disabled", true, false, true, true, false, true, false},
        {"object inactive", true, false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = makeCanvas("Canvas");
        Image* panel = makeBox(*canvas, "Panel", {0, 0}, {400, 400});
        // Panel covers the tested point as well; taking it out as a target leaves Box as the one
        // name the list can hold.
        panel->setRaycastTarget(false);
        panel->gameObject().addComponent<CanvasGroup>()->setBlocksRaycasts(c.parentBlocks);
        Image* box = makeBox(*panel, "Box", {0, 0}, {100, 100});
        auto* group = box->gameObject().addComponent<CanvasGroup>();
        group->setIgnoreParentGroups(c.childIgnoresParent);
        group->setBlocksRaycasts(c.childBlocks);
        box->setRaycastTarget(c.target);
        box->setEnabled(c.enabled);
        box->gameObject().setActive(c.active);
        EXPECT_EQ(hitsAt({960, 540}) == Names{"Box"}, c.hit);
        destroyImmediate(&canvas->gameObject());
    }
}

TEST_F(RaycastTest, MasksClipHitsToTheirRect) {
    struct Case {
        const char* name;
        bool rectMask, enabled;
        Vector2 point;
        bool hit;
    };
    // The viewport reaches 100 from the centre and Content 200, so a point 150 away lies on
    // Content but outside the mask.
    const Case cases[] = {
        {"rect mask, inside", true, true, {960, 540}, true},
        {"rect mask, outside the mask but on the child", true, true, {960 + 150, 540}, false},
        {"stencil mask, outside", false, true, {960 + 150, 540}, false},
        {"disabled mask does not clip", true, false, {960 + 150, 540}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = makeCanvas("Canvas");
        Image* viewport = makeBox(*canvas, "Viewport", {0, 0}, {200, 200});
        viewport->setRaycastTarget(false);
        Behaviour* mask = c.rectMask ? static_cast<Behaviour*>(viewport->gameObject().addComponent<RectMask2D>())
                                     : static_cast<Behaviour*>(viewport->gameObject().addComponent<Mask>());
        mask->setEnabled(c.enabled);
        makeBox(*viewport, "Content", {0, 0}, {400, 100});
        EXPECT_EQ(hitsAt(c.point) == Names{"Content"}, c.hit);
        destroyImmediate(&canvas->gameObject());
    }
}

TEST_F(RaycastTest, WorldHitsSortAfterOverlayAndAreMarked) {
    Canvas* canvas = makeCanvas("Canvas");
    Image* btn = makeBox(*canvas, "Tombol", {0, 0}, {100, 100});
    btn->gameObject().addComponent<Button>();
    Image* label = makeBox(*btn, "Label", {0, 0}, {50, 50});
    GameObject* ground = GameObject::create("Ground");
    auto* world = GameObject::create("Physics")->addComponent<WorldRaycaster>();
    // The query leaves source unset, and the hit still has to arrive marked as World, behind both
    // overlay graphics.
    world->setQuery([&](const PointerEventData&, std::vector<RaycastResult>& out) {
        RaycastResult r;
        r.gameObject = ground;
        r.distance = 3;
        out.push_back(r);
    });
    const auto hits = es_->raycastAll(Vector2{960, 540});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), &label->gameObject());
    EXPECT_TRUE(hits[0].hitsSelectable());  // the button above the label counts
    EXPECT_EQ(hits[1].gameObject.get(), &btn->gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), ground);
    EXPECT_EQ(hits[0].source, RaycastSource::Graphic);
    EXPECT_EQ(hits[2].source, RaycastSource::World);
    EXPECT_FALSE(hits[2].hitsSelectable());
}

TEST_F(RaycastTest, ObjectsMadeWithoutARectTransformGetOne) {
    GameObject* root = GameObject::create("Canvas");
    root->addComponent<Canvas>();
    root->addComponent<GraphicRaycaster>();
    GameObject* box = GameObject::create("Plain", &root->transform());
    box->addComponent<Image>();
    // Image was the one component added to this object, so adding it is what brought the
    // RectTransform.
    ASSERT_NE(box->getComponent<RectTransform>(), nullptr);
    EXPECT_EQ(hitsAt({960 + 40, 540}), (Names{"Plain"}));  // 100 x 100 by default
}

TEST_F(RaycastTest, AlphaTestedImagesIgnoreClearPixels) {
    Canvas* canvas = makeCanvas("Canvas");
    // 2 x 1 texture: left pixel clear, right pixel opaque.
    auto tex = UiTexture::create(2, 1, {0, 0, 0, 0, 255, 255, 255, 255}, "half");
    ASSERT_TRUE(tex);
    Image* img = makeBox(*canvas, "Half", {0, 0}, {200, 100});
    img->setSprite(Sprite::fromTexture(tex));
    img->setAlphaHitTestMinimumThreshold(0.5f);
    // The image spreads two pixels over 200 units, so 50 left of the centre falls in the clear
    // one, whose alpha of 0 is below the threshold of 0.5, and 50 right falls in the opaque one.
    EXPECT_TRUE(hitsAt({960 - 50, 540}).empty());
    EXPECT_EQ(hitsAt({960 + 50, 540}), (Names{"Half"}));
    // A 2 x 2 texture takes 16 bytes; given three, create returns an empty result instead of a
    // texture.
    EXPECT_FALSE(UiTexture::create(2, 2, {1, 2, 3}));  // pixel count must match
}

TEST_F(RaycastTest, ScaledCanvasHitsInScreenPixels) {
    UiScreen::setSize(1280, 720);
    Canvas* canvas = makeCanvas("Canvas");
    auto* scaler = canvas->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    // Match 1 scales by height alone: 720 / 1080 = 2/3. The box then covers x 1080..1280 and y
    // 620..720 on the screen, so x = 1090 hits and x = 1070 misses, and screenPointOf gives the
    // middle, 1180, 670.
    scaler->setMatchWidthOrHeight(1);
    RectTransform* corner = RectTransform::create("Corner", &canvas->transform());
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({300, 150});  // 200 x 100 screen pixels
    corner->gameObject().addComponent<Image>();
    EXPECT_EQ(hitsAt({1280 - 190, 720 - 90}), (Names{"Corner"}));
    EXPECT_TRUE(hitsAt({1280 - 210, 720 - 90}).empty());
    const auto p = EventSystem::screenPointOf("Canvas/Corner");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1280 - 100, 1e-3);
    EXPECT_NEAR(p->y, 720 - 50, 1e-3);
    EXPECT_FALSE(EventSystem::screenPointOf("Canvas/Nothing"));
}

}  // namespace
}  // namespace zup::test

#include "platform/ui/UiCamera.h"

namespace zup::test {
namespace {

// A camera at z = -10 looking along +z with one world unit per pixel.
class FlatCamera final : public UiCamera {
public:
    // The ray keeps the screen x and y and starts at z = -10, so a canvas at z = 40 is hit at a
    // distance of 50.
    Ray screenPointToRay(const Vector2& s) const override { return Ray({s.x, s.y, -10}, Vector3::forward()); }
    // The z returned is the distance in front of the camera; the next method takes the 10 off
    // again, so a point comes back unchanged from the trip both ways.
    Vector3 worldToScreenPoint(const Vector3& w) const override { return {w.x, w.y, w.z + 10}; }
    Vector3 screenToWorldPoint(const Vector3& s) const override { return {s.x, s.y, s.z - 10}; }
    Quaternion rotation() const override { return Quaternion::identity(); }
    float depth() const override { return depth_; }
    float depth_ = 0;
};

TEST_F(RaycastTest, WorldCanvasesAreHitThroughTheirCameraAndNotFromBehind) {
    FlatCamera camera;
    RectTransform* glass = RectTransform::create("Speedo");
    auto* canvas = glass->gameObject().addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setWorldCamera(&camera);
    glass->gameObject().addComponent<GraphicRaycaster>();
    glass->setSizeDelta({200, 100});
    glass->transform().setPosition({500, 300, 40});
    // The needle's centre is 50 to the right of the canvas centre, at world x 550. The half turn
    // about y mirrors it to 450, which is why the later points lie on the other side.
    makeBox(*canvas, "Needle", {50, 0}, {20, 20});
    Canvas::forceUpdateCanvases();

    auto hits = es_->raycastAll(Vector2{550, 300});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Needle");
    EXPECT_NEAR(hits[0].distance, 50, 1e-3);
    EXPECT_NEAR(hits[0].worldPosition.z, 40, 1e-3);
    EXPECT_TRUE(hitsAt({500, 300}).empty());  // the canvas itself has no graphic

    // Turned away from the camera it is not hit, unless reversed graphics count.
    glass->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(hitsAt({450, 300}).empty());
    glass->gameObject().getComponent<GraphicRaycaster>()->setIgnoreReversedGraphics(false);
    EXPECT_EQ(hitsAt({450, 300}), (Names{"Needle"}));
}

TEST_F(RaycastTest, OverlayHitsComeBeforeCameraCanvasesAndCameraDepthOrdersThose) {
    FlatCamera nearCam, farCam;
    nearCam.depth_ = 5;
    auto worldCanvas = [&](const char* name, FlatCamera& cam, float z) {
        RectTransform* rt = RectTransform::create(name);
        auto* c = rt->gameObject().addComponent<Canvas>();
        c->setRenderMode(RenderMode::WorldSpace);
        c->setWorldCamera(&cam);
        rt->gameObject().addComponent<GraphicRaycaster>();
        rt->setSizeDelta({100, 100});
        rt->transform().setPosition({960, 540, z});
        makeBox(*c, std::string(name) + "Box", {0, 0}, {100, 100});
    };
    worldCanvas("Far", farCam, 5);     // nearer in distance, but its camera draws first
    worldCanvas("Near", nearCam, 50);
    // An order of -1 does not put the overlay behind the world canvases. Between those two, camera
    // depth 5 beats depth 0, although NearBox is 60 away from its camera and FarBox 15.
    Canvas* overlay = makeCanvas("Overlay", -1);
    makeBox(*overlay, "OverlayBox", {0, 0}, {100, 100});
    EXPECT_EQ(hitsAt({960, 540}), (Names{"OverlayBox", "NearBox", "FarBox"}));
}

// A scene torn down by an exit handler registered after the world came up but before its first
// raycaster, button and event system did (as a fuzz target's is) still finds their registries
// there to leave: they used to be destroyed first, and the teardown read freed memory.
TEST(UiRegistriesAtExit, ASceneTornDownAtExitLeavesTheRegistriesCleanly) {
    // The threadsafe style starts the test program anew for the child process, so the statics used
    // in the block have not been built by tests that ran earlier. A plain fork would inherit them,
    // and the order being tested would be lost.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers and destructors of static objects run in the reverse order of their
    // registration and construction. The first reset comes before atexit and the scene after it,
    // so an ordinary static first built by the scene would be gone by the time the handler's reset
    // runs. The child process must end with code 0.
    EXPECT_EXIT(
        {
            Log::setConsoleEnabled(false);
            FrameLoop::reset();
            std::atexit([] { FrameLoop::reset(); });
            RectTransform* rt = RectTransform::create("Popup");
            rt->gameObject().addComponent<Canvas>();
            rt->gameObject().addComponent<GraphicRaycaster>();
            RectTransform::create("Tombol", &rt->transform())->gameObject().addComponent<Button>();
            GameObject::create("EventSystem")->addComponent<EventSystem>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zup::test
