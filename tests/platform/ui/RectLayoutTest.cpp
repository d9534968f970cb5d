/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size into a rect and a
 * position, and back again when an object is moved or reparented. Further tests cover rotated
 * boxes, the root canvas, whose rect follows from the screen size and the scaler, the safe area,
 * and the lookup of children by index. A bare parent starts at the origin with a centred pivot, so
 * half its size gives its edges. Results there are read right after the setters, while the canvas
 * tests call Canvas::forceUpdateCanvases first.
 */
#include "UiFixture.h"

namespace zup::test {
namespace {

class RectLayoutTest : public UiTest {};

// Child of a 400 x 300 parent whose pivot is its centre (local rect -200..200, -150..150).
TEST_F(RectLayoutTest, AnchorsPivotAndSizesGiveTheRectAndPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;           // local rect
        Vector2 localPos;    // Transform local position in the parent
    };
    // The size is the span between the anchors plus sizeDelta, the rect starts at minus pivot
    // times size, and the position is the pivot's share of the anchor span plus the anchored
    // offset. For the insets row: 400 - 20 = 380 wide, starting at -190, with x = 0 + 5. For the
    // band, pivot y 1 puts the rect from -60 to 0, and y = 150 - 10 = 140.
    const Case cases[] = {
        {"centred fixed box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"bottom-left corner box", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -130}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {80, 40}, {-80, -40, 80, 40}, {195, 145}},
        {"stretch both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, {-190, -145, 380, 290}, {5, 0}},
        {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {-200, -60, 400, 60}, {0, 140}},
        {"anchors at 25%..75% x, pivot left", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 30}, {0, -15, 200, 30}, {-100, 0}},
    };
    RectTransform* parent = RectTransform::create("Parent");
    parent->setSizeDelta({400, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::create("Child", &parent->transform());
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setAnchoredPosition(c.anchored);
        rt->setSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_FLOAT_EQ(rt->transform().localPosition().x, c.localPos.x);
        EXPECT_FLOAT_EQ(rt->transform().localPosition().y, c.localPos.y);
        destroyImmediate(&rt->gameObject());
    }
}

TEST_F(RectLayoutTest, OffsetsAndEdgeInsetsRoundTrip) {
    RectTransform* parent = RectTransform::create("Parent");
    parent->setSizeDelta({400, 300});
    RectTransform* rt = RectTransform::create("Child", &parent->transform());
    rt->setAnchors({0, 0}, {1, 1});
    // An off-centre pivot gives the offsets uneven shares: sizeDelta is (-40, -60) and the
    // anchored position (10 - 40 * 0.2, 20 - 60 * 0.7) = (2, -22), from which both offsets must
    // come back unchanged.
    rt->setPivot({0.2f, 0.7f});
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(rt->rect().size(), (Vector2{360, 240}));
    const auto world = rt->worldCorners();  // parent at the origin: its rect is -200..200
    EXPECT_FLOAT_EQ(world[0].x, -190);
    EXPECT_FLOAT_EQ(world[0].y, -130);
    EXPECT_FLOAT_EQ(world[2].x, 170);
    EXPECT_FLOAT_EQ(world[2].y, 110);

    // The top edge goes to 150 - 15 = 135 and the bottom to 135 - 50 = 85, although the rect was
    // stretched over the parent's height until now.
    rt->setInsetAndSizeFromParentEdge(RectEdge::Top, 15, 50);
    const auto c = rt->worldCorners();
    EXPECT_FLOAT_EQ(c[1].y, 150 - 15);
    EXPECT_FLOAT_EQ(c[0].y, 150 - 65);
}

TEST_F(RectLayoutTest, ChildrenFollowParentSizeAndDirectMovesReadBack) {
    RectTransform* parent = RectTransform::create("Parent");
    parent->setSizeDelta({400, 300});
    RectTransform* rt = RectTransform::create("Child", &parent->transform());
    rt->setAnchors({1, 1}, {1, 1});
    rt->setAnchoredPosition({-10, -10});
    parent->setSizeDelta({800, 300});
    // The anchor is the parent's top right corner, whose x moved from 200 to 400, so the child
    // follows to 400 - 10 while its anchored position stays the same.
    EXPECT_FLOAT_EQ(rt->transform().localPosition().x, 390);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-10, -10}));

    // Setting the world position, as layout helpers do, moves the anchored position.
    rt->transform().setPosition({100, 50, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{100 - 400, 50 - 150}));
    parent->setSizeDelta({1000, 300});
    // The anchored x is now 100 - 400 = -300 and the corner moves on to 500, which gives 200.
    EXPECT_FLOAT_EQ(rt->transform().position().x, 100 + 100);  // kept relative to the moved corner
}

TEST_F(RectLayoutTest, RotatedAndScaledRectsHitAndConvertScreenPoints) {
    Canvas* canvas = makeCanvas("Canvas");
    RectTransform* rt = RectTransform::create("Box", &canvas->transform());
    rt->setSizeDelta({200, 20});
    rt->transform().setLocalEulerAngles({0, 0, 90});  // now 20 wide, 200 high, centred on the screen
    Canvas::forceUpdateCanvases();
    EXPECT_TRUE(rt->containsScreenPoint({960, 540 + 90}, nullptr));
    EXPECT_FALSE(rt->containsScreenPoint({960 + 50, 540}, nullptr));
    Vector2 local;
    // After the quarter turn the box's own x axis points up the screen, so a point 50 above the
    // centre reads as local (50, 0).
    ASSERT_TRUE(rt->screenPointToLocalPoint({960, 540 + 50}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(RectLayoutTest, ScalerSizesTheRootCanvasFromTheScreen) {
    struct Case {
        int w, h;
        Vector2 reference;
        float match;
        ScreenMatchMode mode;
        float scale;  // python3: 2 ** ((1-m)*log2(w/rw) + m*log2(h/rh)) for MatchWidthOrHeight
    };
    // 2400 x 1080 against 1920 x 1080 has the ratios 1.25 and 1. Match 0 uses the width ratio
    // alone and match 1 the height ratio; match 0.5 takes the geometric mean, sqrt(1.25) = 1.118.
    // Expand picks the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {2400, 1080, {1920, 1080}, 1, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1280, 720, {1920, 1080}, 1, ScreenMatchMode::MatchWidthOrHeight, 0.6666667f},
        {1080, 2400, {1080, 1920}, 0, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {2400, 1080, {1920, 1080}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.1180340f},
        {2400, 1080, {1920, 1080}, 0, ScreenMatchMode::Expand, 1.0f},
        {2400, 1080, {1920, 1080}, 0, ScreenMatchMode::Shrink, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        UiScreen::setSize(c.w, c.h);
        Canvas* canvas = makeCanvas("Canvas");
        auto* scaler = canvas->gameObject().addComponent<CanvasScaler>();
        scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution(c.reference);
        scaler->setMatchWidthOrHeight(c.match);
        scaler->setScreenMatchMode(c.mode);
        Canvas::forceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        const Rect r = rectOf(*canvas).rect();
        // The rect is in canvas units, the screen size divided by the scale: 1280 / 0.6667 = 1920.
        EXPECT_NEAR(r.width * c.scale, float(c.w), 0.01);
        EXPECT_NEAR(r.height * c.scale, float(c.h), 0.01);
        // The canvas covers the screen exactly in world (pixel) space.
        const auto corners = rectOf(*canvas).worldCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.01);
        EXPECT_NEAR(corners[2].y, float(c.h), 0.01);
        destroyImmediate(&canvas->gameObject());
    }
}

TEST_F(RectLayoutTest, OverlayCanvasUnderAMovedParentStillCoversTheScreen) {
    GameObject* rig = GameObject::create("CameraRig");
    rig->transform().setPosition({5, 7, 9});
    rig->transform().setLocalScale({2, 2, 2});
    RectTransform* rt = RectTransform::create("Canvas", &rig->transform());
    rt->gameObject().addComponent<Canvas>();
    Canvas::forceUpdateCanvases();
    // The rig's offset and its scale of 2 must not reach the canvas: its corners stay at 0, 0 and
    // 1920, 1080.
    const auto corners = rt->worldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(corners[2].x, 1920, 1e-2);
    EXPECT_NEAR(corners[2].y, 1080, 1e-2);
}

TEST_F(RectLayoutTest, SafeAreaIsClippedToTheScreen) {
    UiScreen::setSize(2400, 1080);
    UiScreen::setSafeArea({100, -5, 2400, 1080});
    const Rect s = UiScreen::safeArea();
    // The right edge, 100 + 2400 = 2500, is cut to 2400, which leaves a width of 2300.
    EXPECT_EQ(s, (Rect{100, 0, 2300, 1075}));  // y from -5 is cut at 0, the top stays at 1075
    // A width of zero is refused with false, and the former size stays in force.
    EXPECT_FALSE(UiScreen::setSize(0, 100));
    EXPECT_EQ(UiScreen::width(), 2400);
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

TEST_F(RectLayoutTest, ReparentingKeepsLocalValuesOrTheWorldPose) {
    RectTransform* a = RectTransform::create("A");
    a->setSizeDelta({400, 300});
    RectTransform* b = RectTransform::create("B");
    b->setSizeDelta({800, 600});
    b->transform().setPosition({1000, 0, 0});
    RectTransform* child = RectTransform::create("Child", &a->transform());
    child->setAnchors({1, 1}, {1, 1});
    child->setAnchoredPosition({-10, -10});

    // Local values kept: the same corner offset in the new parent, at once.
    child->transform().setParent(&b->transform(), false);
    child->setAnchoredPosition({-10, -10});
    EXPECT_NEAR(child->transform().position().x, 1000 + 400 - 10, 1e-3);
    EXPECT_NEAR(child->transform().position().y, 300 - 10, 1e-3);

    // World pose kept: the anchored position is read against the new parent.
    child->transform().setParent(&a->transform(), true);
    // The child stood at 1390 and A's right edge is at 200, so the offset becomes 1190, far
    // outside the new parent.
    EXPECT_NEAR(child->anchoredPosition().x, 1390 - 200, 1e-3);
    a->setSizeDelta({400, 300});
    EXPECT_NEAR(child->transform().position().x, 1390, 1e-3);
}

TEST_F(RectLayoutTest, KeptChildHandlesFollowDestructionReorderingAndLateRects) {
    RectTransform* parent = RectTransform::create("Parent");
    RectTransform* a = RectTransform::create("A", &parent->transform());
    RectTransform* b = RectTransform::create("B", &parent->transform());
    GameObject* plain = GameObject::create("Plain", &parent->transform());
    EXPECT_EQ(parent->childRect(0), a);
    EXPECT_EQ(parent->childRect(1), b);
    // A child without a RectTransform keeps its index and reads null, so a null does not mark the
    // end of the children.
    EXPECT_EQ(parent->childRect(2), nullptr);
    EXPECT_EQ(parent->childRect(3), nullptr) << "past the last child";

    b->transform().setSiblingIndex(0);
    EXPECT_EQ(parent->childRect(0), b);
    EXPECT_EQ(parent->childRect(1), a);
    RectTransform* late = plain->addComponent<RectTransform>();
    EXPECT_EQ(parent->childRect(2), late) << "a rect added after the first look is found";

    // A destroyed rect reads none through the kept handle; its object's new one is found.
    destroyImmediate(a);
    EXPECT_EQ(parent->childRect(1), nullptr);
    RectTransform* again = &RectTransform::of(parent->transform().getChild(1)->gameObject());
    EXPECT_EQ(parent->childRect(1), again);
    // This time the whole object goes, so the children after it move one index down.
    destroyImmediate(&b->gameObject());
    EXPECT_EQ(parent->childRect(0), again);
    EXPECT_EQ(parent->childRect(1), late);
}

}  // namespace
}  // namespace zup::test
