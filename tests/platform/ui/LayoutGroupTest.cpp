/*
 * Builds small trees of RectTransforms, runs a layout pass over them and compares the corners and
 * sizes with numbers worked out by hand, for horizontal, vertical and grid groups, LayoutElement
 * values and two fitters. Three tests go through build(), which leaves the container and its
 * children in the fixture for span() to measure; the grid test fills the same fields itself and
 * the others keep local pointers. Settings that affect positions are made first and the pass is
 * run after them, because the corners show what the last pass left behind.
 */
#include "UiFixture.h"

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace zup::test {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    // A 400 x 100 container at the origin (pivot at its centre) with children of
    // the given preferred widths and flexible widths.
    struct Child {
        float minW, prefW, flexW;
    };
    RectTransform* container_ = nullptr;
    std::vector<RectTransform*> children_;

    // The same three numbers go to width and height, so one Child list can feed a horizontal or a
    // vertical group. The sizeDelta of 30 x 30 is what remains visible when the group is told not
    // to control sizes. No pass is run here: the caller changes the returned group's settings
    // first and then rebuilds.
    template <class Group> Group* build(Vector2 size, const std::vector<Child>& kids) {
        container_ = RectTransform::create("Row");
        container_->setSizeDelta(size);
        auto* g = container_->gameObject().addComponent<Group>();
        children_.clear();
        for (size_t i = 0; i < kids.size(); ++i) {
            RectTransform* c = RectTransform::create("C" + std::to_string(i), &container_->transform());
            c->setSizeDelta({30, 30});
            auto* le = c->gameObject().addComponent<LayoutElement>();
            le->setMinWidth(kids[i].minW);
            le->setPreferredWidth(kids[i].prefW);
            le->setFlexibleWidth(kids[i].flexW);
            le->setMinHeight(kids[i].minW);
            le->setPreferredHeight(kids[i].prefW);
            le->setFlexibleHeight(kids[i].flexW);
            children_.push_back(c);
        }
        return g;
    }
    // Left edge and width of child i in the container's space (container rect starts at -size/2).
    Vector2 span(size_t i, int axis = 0) const {
        const auto c = children_[i]->worldCorners();
        // Corner 0 is the bottom left and corner 2 the top right. For axis 1 the first value is
        // the top edge, not the bottom one, since a vertical group fills downwards: a child from
        // 150 to 190 gives {190, 40}.
        return axis == 0 ? Vector2{c[0].x, c[2].x - c[0].x} : Vector2{c[2].y, c[2].y - c[0].y};
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupDistributesWidth) {
    struct Case {
        const char* name;
        bool control, expand;
        float spacing;
        TextAnchor align;
        std::vector<Child> kids;
        std::vector<Vector2> spans;  // (left edge, width); container spans -200..200
    };
    // Padding of 10 on both sides leaves 380 units, from -190 to 190. Preferred 100 + 50 and a gap
    // of 10 use 160, so 220 are over: centring shifts the row by half of that, to -80, and a
    // flexible child adds them to its 50, giving 270. Force expand shares the surplus equally, 110
    // to each of the two children.
    const std::vector<Case> cases = {
        {"preferred fits, no flex, left aligned", true, false, 10, TextAnchor::UpperLeft,
         {{0, 100, 0}, {0, 50, 0}}, {{-190, 100}, {-80, 50}}},
        {"preferred fits, no flex, centred", true, false, 10, TextAnchor::MiddleCenter,
         {{0, 100, 0}, {0, 50, 0}}, {{-80, 100}, {30, 50}}},
        {"flexible child takes the surplus", true, false, 10, TextAnchor::UpperLeft,
         {{0, 100, 0}, {0, 50, 1}}, {{-190, 100}, {-80, 270}}},
        {"force expand shares the surplus", true, true, 0, TextAnchor::UpperLeft,
         {{0, 100, 0}, {0, 60, 0}}, {{-190, 210}, {20, 170}}},
        {"too narrow: between min and preferred", true, false, 0, TextAnchor::UpperLeft,
         {{100, 300, 0}, {100, 300, 0}}, {{-190, 190}, {0, 190}}},
        {"sizes not controlled: children keep 30 and are placed", false, false, 5, TextAnchor::UpperRight,
         {{0, 100, 0}, {0, 50, 0}}, {{125, 30}, {160, 30}}},
    };
    // In the narrow case both children go the same part of the way from min to preferred: (380 -
    // 200) / (600 - 200) = 0.45, and 100 + 0.45 * 200 = 190. In the uncontrolled case the row is
    // 30 + 5 + 30 = 65 wide, so right aligned it starts at 190 - 65 = 125.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = build<HorizontalLayoutGroup>({400, 100}, c.kids);
        g->setPadding({10, 10, 5, 5});
        g->setSpacing(c.spacing);
        g->setChildControlWidth(c.control);
        g->setChildControlHeight(c.control);
        g->setChildForceExpandWidth(c.expand);
        g->setChildForceExpandHeight(false);
        g->setChildAlignment(c.align);
        LayoutRebuilder::forceRebuildLayoutImmediate(*container_);
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_NEAR(span(i).x, c.spans[i].x, 1e-3) << "child " << i;
            EXPECT_NEAR(span(i).y, c.spans[i].y, 1e-3) << "child " << i;
        }
        destroyImmediate(&container_->gameObject());
    }
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopAndReportsItsSize) {
    auto* g = build<VerticalLayoutGroup>({200, 400}, {{0, 40, 0}, {0, 60, 0}, {0, 20, 0}});
    g->setPadding({0, 0, 10, 0});
    g->setSpacing(5);
    g->setChildForceExpandHeight(false);
    // The heights become the preferred 40, 60 and 20 instead of the 30 from build(), although the
    // test sets no control flag: a group controls child sizes unless told otherwise.
    LayoutRebuilder::rebuild(*container_);
    // Tops: 200 - 10, then below each child plus spacing.
    EXPECT_NEAR(span(0, 1).x, 190, 1e-3);
    // A step down is the height of the child above plus the spacing: 40 + 5 = 45 for the second
    // child, and a further 60 + 5 = 65, so 110 together, for the third.
    EXPECT_NEAR(span(1, 1).x, 190 - 45, 1e-3);
    EXPECT_NEAR(span(2, 1).x, 190 - 110, 1e-3);
    EXPECT_NEAR(span(2, 1).y, 20, 1e-3);
    EXPECT_NEAR(LayoutUtility::getPreferredHeight(*container_), 10 + 40 + 60 + 20 + 10, 1e-3);
    // Widths stretch to the column (force expand is on by default across).
    EXPECT_NEAR(span(0).y, 200, 1e-3);
    // Reversed arrangement puts the last child on top.
    g->setReverseArrangement(true);
    LayoutRebuilder::rebuild(*container_);
    EXPECT_NEAR(span(2, 1).x, 190, 1e-3);
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* g = build<HorizontalLayoutGroup>({400, 100}, {{0, 100, 0}, {0, 100, 0}, {0, 100, 0}});
    g->setChildForceExpandWidth(false);
    children_[0]->gameObject().getComponent<LayoutElement>()->setIgnoreLayout(true);
    children_[1]->gameObject().setActive(false);
    // 77 differs from both the 30 of build() and the preferred 100, so finding it again after the
    // pass shows that the group did not write to the ignored child.
    children_[0]->setSizeDelta({77, 30});
    LayoutRebuilder::rebuild(*container_);
    EXPECT_NEAR(span(2).x, -200, 1e-3);
    EXPECT_NEAR(children_[0]->sizeDelta().x, 77, 1e-3);
    EXPECT_NEAR(LayoutUtility::getPreferredWidth(*container_), 100, 1e-3);
}

// The walks keep each object's layout and drawing components between passes: a
// component added, removed or swapped on an object already laid out counts at once.
TEST_F(LayoutGroupTest, ComponentsChangedBetweenPassesCount) {
    Canvas* canvas = makeCanvas("Ui");
    auto* row = RectTransform::create("Row", &canvas->transform());
    row->setSizeDelta({400, 100});
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 2; ++i) {
        auto* c = RectTransform::create("K" + std::to_string(i), &row->transform());
        c->setSizeDelta({30, 30});
        kids.push_back(c);
    }
    // This pass sees the objects with neither group nor graphic, so the later passes fail if they
    // go on using what was kept from it.
    Canvas::forceUpdateCanvases();
    EXPECT_TRUE(canvas->graphics().empty());
    // A group and an image arrive on objects the walks have seen.
    auto* g = row->gameObject().addComponent<HorizontalLayoutGroup>();
    g->setChildForceExpandWidth(false);
    // The children keep their width of 30, so their left edges end up exactly 30 apart; without a
    // group both sit at the same place and the distance is 0.
    g->setChildControlWidth(false);
    g->setChildControlHeight(false);
    auto* img = kids[1]->gameObject().addComponent<Image>();
    Canvas::forceUpdateCanvases();
    EXPECT_NEAR(kids[1]->worldCorners()[0].x - kids[0]->worldCorners()[0].x, 30, 1e-3);
    ASSERT_EQ(canvas->graphics().size(), 1u);
    EXPECT_EQ(canvas->graphics()[0].get(), img);
    // The image goes and a vertical group takes the horizontal one's place.
    destroyImmediate(img);
    destroyImmediate(g);
    auto* v = row->gameObject().addComponent<VerticalLayoutGroup>();
    v->setChildForceExpandHeight(false);
    v->setChildControlHeight(false);
    Canvas::forceUpdateCanvases();
    EXPECT_TRUE(canvas->graphics().empty());
    // Lower left corners are compared: the first child is on top, so its corner is higher by 30,
    // the kept height of one child. Under the horizontal group the two stood level.
    EXPECT_NEAR(kids[0]->worldCorners()[0].y - kids[1]->worldCorners()[0].y, 30, 1e-3);
    destroyImmediate(&canvas->gameObject());
}

// The kept layout and drawing lists follow an object switched off and on, a component
// disabled, a sibling moved and a child taken out of the layout between passes.
TEST_F(LayoutGroupTest, SwitchesAndReordersBetweenPassesCount) {
    Canvas* canvas = makeCanvas("Ui");
    auto* row = RectTransform::create("Row", &canvas->transform());
    row->setSizeDelta({400, 100});
    auto* g = row->gameObject().addComponent<HorizontalLayoutGroup>();
    g->setChildForceExpandWidth(false);
    g->setChildControlWidth(false);
    g->setChildControlHeight(false);
    std::vector<Image*> kids;
    for (int i = 0; i < 3; ++i) {
        Image* img = makeBox(*row, "K" + std::to_string(i), {0, 0}, {30, 30});
        kids.push_back(img);
    }
    const auto left = [&](int i) { return rectOf(*kids[size_t(i)]).worldCorners()[0].x; };
    const auto drawn = [&] {
        std::vector<Graphic*> out;
        for (const auto& r : canvas->graphics()) out.push_back(r.get());
        return out;
    };
    Canvas::forceUpdateCanvases();
    EXPECT_NEAR(left(1) - left(0), 30, 1e-3);
    EXPECT_EQ(drawn(), (std::vector<Graphic*>{kids[0], kids[1], kids[2]}));
    kids[0]->gameObject().setActive(false);
    Canvas::forceUpdateCanvases();
    EXPECT_NEAR(left(2) - left(1), 30, 1e-3);
    EXPECT_NEAR(left(1), rectOf(*row).worldCorners()[0].x, 1e-3) << "the first place went to the next";
    EXPECT_EQ(drawn(), (std::vector<Graphic*>{kids[1], kids[2]}));
    kids[0]->gameObject().setActive(true);
    // Just the image is disabled, so it leaves the drawing list while its object stays active.
    // With the third child moved to the front, the siblings run 2, 0, 1: the drawn list is 2, 0,
    // and child 0 stands one width of 30 to the right of child 2.
    kids[1]->setEnabled(false);
    rectOf(*kids[2]).transform().setSiblingIndex(0);
    Canvas::forceUpdateCanvases();
    EXPECT_EQ(drawn(), (std::vector<Graphic*>{kids[2], kids[0]}));
    EXPECT_NEAR(left(0) - left(2), 30, 1e-3);
    kids[2]->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
    Canvas::forceUpdateCanvases();
    // Read after a pass in which the child was already ignored, so the difference found below
    // comes from setAnchoredPosition and not from leaving the layout.
    const float kept = left(2);
    rectOf(*kids[2]).setAnchoredPosition({150, 0});
    Canvas::forceUpdateCanvases();
    EXPECT_NE(left(2), kept) << "a child out of the layout keeps where it was put";
    EXPECT_NEAR(left(0), rectOf(*row).worldCorners()[0].x, 1e-3);
    // The child's sibling index is still 0, so once it counts again it takes the first place back
    // and the position set by hand is overwritten.
    kids[2]->gameObject().getComponent<LayoutElement>()->setIgnoreLayout(false);
    Canvas::forceUpdateCanvases();
    EXPECT_NEAR(left(2), rectOf(*row).worldCorners()[0].x, 1e-3);
    destroyImmediate(&canvas->gameObject());
}

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 firstTopLeft, lastTopLeft;  // world top-left of the first and the fifth child
    };
    // Container 300 x 300 from -150 to 150; cells 100 x 50, spacing 10 x 10.
    const Case cases[] = {
        {"flexible, row first", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible, 2, {-150, 150}, {-150, 30}},  // 320 > 300: two columns
        {"two columns fixed", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 2, {-150, 150}, {-150, 30}},
        {"column first", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::Flexible, 2, {-150, 150}, {-150, -90}},  // five rows fit
        {"from the lower right", GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 2, {-40, 30}, {-40, 150}},
    };
    // One step is 110 across and 60 down. With two columns the fifth cell opens the third row, at
    // 150 - 2 * 60 = 30. Column first, five rows need 5 * 50 + 4 * 10 = 290 of the 300 units, so
    // the fifth cell stays in the first column at 150 - 4 * 60 = -90; the count of 2 is passed
    // there too, but Flexible does not use it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container_ = RectTransform::create("Grid");
        container_->setSizeDelta({300, 300});
        auto* g = container_->gameObject().addComponent<GridLayoutGroup>();
        g->setCellSize({100, 50});
        g->setSpacing({10, 10});
        // From the lower right the block of cells stays where it was, -150..60 across and 150..-20
        // down; the filling order within it is turned round. The first cell is the bottom right
        // one, at -150 + 110 = -40 and 150 - 120 = 30, and the fifth ends in the top row of the
        // same column.
        g->setStartCorner(c.corner);
        g->setStartAxis(c.axis);
        g->setConstraint(c.constraint);
        g->setConstraintCount(c.count);
        children_.clear();
        for (int i = 0; i < 5; ++i) children_.push_back(RectTransform::create("Cell", &container_->transform()));
        LayoutRebuilder::rebuild(*container_);
        const auto first = children_[0]->worldCorners();
        const auto last = children_[4]->worldCorners();
        EXPECT_NEAR(first[1].x, c.firstTopLeft.x, 1e-3);
        EXPECT_NEAR(first[1].y, c.firstTopLeft.y, 1e-3);
        EXPECT_NEAR(last[1].x, c.lastTopLeft.x, 1e-3);
        EXPECT_NEAR(last[1].y, c.lastTopLeft.y, 1e-3);
        EXPECT_EQ(children_[3]->sizeDelta(), (Vector2{100, 50}));
        destroyImmediate(&container_->gameObject());
    }
}

TEST_F(LayoutGroupTest, LayoutElementPriorityAndLargestValueWin) {
    RectTransform* rt = RectTransform::create("X");
    auto* a = rt->gameObject().addComponent<LayoutElement>();
    auto* b = rt->gameObject().addComponent<LayoutElement>();
    a->setPreferredWidth(50);
    b->setPreferredWidth(80);
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(*rt), 80);  // same priority: the larger
    a->setLayoutPriority(2);
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(*rt), 50);  // higher priority wins
    a->setMinWidth(120);
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(*rt), 120);  // preferred is never below min
    // Disabling a takes away its minimum of 120 along with its priority, which leaves the 80 of b.
    a->setEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(*rt), 80);
    EXPECT_FLOAT_EQ(LayoutUtility::getFlexibleWidth(*rt), 0);
}

TEST_F(LayoutGroupTest, ContentSizeFitterWrapsAGroupAroundItsChildren) {
    Canvas* canvas = makeCanvas("Canvas");
    RectTransform* panel = RectTransform::create("Latar", &canvas->transform());
    panel->setAnchors({0.5f, 1}, {0.5f, 1});
    // With pivot and anchors at the top centre, the panel grows downwards and equally to both
    // sides when the pass gives it a size.
    panel->setPivot({0.5f, 1});
    panel->setAnchoredPosition({0, -150});
    auto* row = panel->gameObject().addComponent<HorizontalLayoutGroup>();
    row->setPadding({36, 36, 12, 12});
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    // The fitter sizes the panel to what the group on the same object reports: 36 + 300 + 36 = 372
    // wide and 12 + 60 + 12 = 84 high.
    auto* fit = panel->gameObject().addComponent<ContentSizeFitter>();
    fit->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* label = RectTransform::create("Teks", &panel->transform());
    auto* le = label->gameObject().addComponent<LayoutElement>();
    le->setPreferredWidth(300);
    le->setPreferredHeight(60);
    Canvas::forceUpdateCanvases();
    EXPECT_EQ(panel->rect().size(), (Vector2{372, 84}));
    const auto c = panel->worldCorners();
    EXPECT_NEAR(c[1].y, 1080 - 150, 1e-3);  // the top stays where the pivot is
    EXPECT_NEAR(c[1].x, 960 - 186, 1e-3);
}

TEST_F(LayoutGroupTest, AspectRatioFitterModes) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vector2 size;
    };
    // The ratio is width over height. From the child's 100 x 80, ratio 2 gives 100 / 2 = 50 high
    // or 80 * 2 = 160 wide. In the 400 x 300 parent a square fits with side 300 and envelops with
    // side 400. Ratio 4 at full height would be 1200 wide, so the width is the limit and the
    // height becomes 400 / 4 = 100.
    const Case cases[] = {
        {AspectRatioFitter::AspectMode::WidthControlsHeight, 2, {100, 50}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, 2, {160, 80}},
        {AspectRatioFitter::AspectMode::FitInParent, 1, {300, 300}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 1, {400, 400}},
        {AspectRatioFitter::AspectMode::FitInParent, 4, {400, 100}},
    };
    RectTransform* parent = RectTransform::create("Parent");
    parent->setSizeDelta({400, 300});
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::create("Child", &parent->transform());
        rt->setSizeDelta({100, 80});
        auto* f = rt->gameObject().addComponent<AspectRatioFitter>();
        f->setAspectRatio(c.ratio);
        f->setAspectMode(c.mode);
        LayoutRebuilder::rebuild(*parent);
        EXPECT_EQ(rt->rect().size(), c.size) << int(c.mode) << " ratio " << c.ratio;
        destroyImmediate(&rt->gameObject());
    }
}

}  // namespace
}  // namespace zup::test
