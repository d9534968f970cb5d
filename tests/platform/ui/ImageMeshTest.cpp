/*
 * Checks the geometry that images build, by filling a UiMesh directly and inspecting its vertices,
 * with no rendering involved. Sprites come from a small texture with known borders, and the
 * expected edges follow from the rect's size, the sprite's density and the fill settings. The
 * edges helper reduces a mesh to its distinct coordinates along one axis, so most checks don't
 * depend on vertex order.
 */
#include "UiFixture.h"

#include "platform/ui/RawImage.h"

namespace zup::test {
namespace {

class ImageMeshTest : public UiTest {
protected:
    // A 40 x 20 texture with 10-pixel borders left and right and 5 top and bottom.
    std::shared_ptr<Sprite> sprite(float ppu = 100) {
        return Sprite::fromTexture(UiTexture::create(40, 20, {}, "kotak"), ppu, {10, 5, 10, 5});
    }
    // Distinct x and y edges of the mesh's vertices, sorted.
    static std::vector<float> edges(const UiMesh& m, int axis) {
        // Neighbouring quads repeat the coordinates they share, so values closer than 1e-4 count
        // as one and the first is kept. Sorting makes the result comparable with a plain list.
        std::vector<float> out;
        for (const auto& v : m.vertices) {
            const float e = axis == 0 ? v.position.x : v.position.y;
            bool seen = false;
            for (float o : out) seen = seen || std::fabs(o - e) < 1e-4f;
            if (!seen) out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ImageMeshTest, SlicedBordersScaleWithDensityAndShrinkInSmallRects) {
    struct Case {
        const char* name;
        Vector2 size;
        float ppu, multiplier;
        std::vector<float> xs, ys;
    };
    // Rect centred at the origin. Canvas reference density is 100 pixels per unit.
    const Case cases[] = {
        {"borders at native size", {200, 100}, 100, 1, {-100, -90, 90, 100}, {-50, -45, 45, 50}},
        {"multiplier 2 halves the borders", {200, 100}, 100, 2, {-100, -95, 95, 100}, {-50, -47.5f, 47.5f, 50}},
        {"sprite density 50 doubles them", {200, 100}, 50, 1, {-100, -80, 80, 100}, {-50, -40, 40, 50}},
        {"rect narrower than the borders", {10, 100}, 100, 1, {-5, 0, 5}, {-50, -45, 45, 50}},
    };
    Canvas* canvas = makeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* img = makeBox(*canvas, "Img", {0, 0}, c.size);
        img->setSprite(sprite(c.ppu));
        img->setType(ImageType::Sliced);
        img->setPixelsPerUnitMultiplier(c.multiplier);
        UiMesh m;
        img->populateMesh(m);
        EXPECT_EQ(edges(m, 0), c.xs);
        EXPECT_EQ(edges(m, 1), c.ys);
        destroyImmediate(&img->gameObject());
    }
    // Without the centre the middle quad goes.
    Image* img = makeBox(*canvas, "Img", {0, 0}, {200, 100});
    img->setSprite(sprite());
    img->setType(ImageType::Sliced);
    img->setFillCenter(false);
    UiMesh m;
    img->populateMesh(m);
    // Nine quads less the middle one, each with four vertices of its own.
    EXPECT_EQ(m.vertices.size(), 8u * 4);
}

TEST_F(ImageMeshTest, FilledAndAspectPreservingImages) {
    Canvas* canvas = makeCanvas("Canvas");
    Image* img = makeBox(*canvas, "Bar", {0, 0}, {200, 100});
    img->setSprite(sprite());
    img->setType(ImageType::Filled);
    img->setFillMethod(FillMethod::Horizontal);
    img->setFillAmount(0.25f);
    UiMesh m;
    img->populateMesh(m);
    // A quarter of the 200 units is 50. The texture is cut at the same share, hence the 0.25
    // below, instead of being squeezed into the bar.
    EXPECT_EQ(edges(m, 0), (std::vector<float>{-100, -50}));
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-6);
    img->setFillOrigin(1);  // from the right
    // The mesh is reused, so populateMesh must replace the old vertices; if it added to them, the
    // edges of the left fill would show up too.
    img->populateMesh(m);
    EXPECT_EQ(edges(m, 0), (std::vector<float>{50, 100}));
    img->setFillAmount(2);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);

    // A radial fill covers the share of the rect it is asked for.
    img->setFillMethod(FillMethod::Radial360);
    img->setFillAmount(0.5f);
    img->populateMesh(m);
    // Adds up the triangle areas, each half the cross product of two sides. The absolute value
    // makes the winding order irrelevant, and the sum doesn't depend on where the fill starts.
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 200 * 100 * 0.5f, 1);

    // Preserve aspect fits the 2:1 sprite into a square, centred on the pivot.
    Image* icon = makeBox(*canvas, "Icon", {0, 0}, {100, 100});
    icon->setSprite(sprite());
    icon->setPreserveAspect(true);
    icon->populateMesh(m);
    // The 40 x 20 sprite grows by 2.5 to 100 x 50, so it fills the width and leaves 25 above and
    // below.
    EXPECT_EQ(edges(m, 1), (std::vector<float>{-25, 25}));
    EXPECT_EQ(edges(m, 0), (std::vector<float>{-50, 50}));
    icon->setNativeSize();
    EXPECT_EQ(rectOf(*icon).sizeDelta(), (Vector2{40, 20}));
    EXPECT_FLOAT_EQ(icon->preferredWidth(), 40);
}

TEST_F(ImageMeshTest, RawImagesShowTheirUvRect) {
    Canvas* canvas = makeCanvas("Canvas");
    RectTransform* rt = RectTransform::create("Foto", &canvas->transform());
    auto* raw = rt->gameObject().addComponent<RawImage>();
    raw->setTexture(UiTexture::create(64, 32));
    raw->setUvRect({0.5f, 0, 0.5f, 1});
    raw->setNativeSize();
    // Half of the 64 pixel width and the full height of 32 are shown, so the native size is 32 x
    // 32.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{32, 32}));
    UiMesh m;
    raw->populateMesh(m);
    EXPECT_NEAR(m.vertices[0].uv.x, 0.5f, 1e-6);
    EXPECT_NEAR(m.vertices[2].uv.x, 1.0f, 1e-6);
    // Starting at 4 and 8 wide, the rect would end at 12 in an 8 pixel texture, so no sprite is
    // returned.
    EXPECT_FALSE(Sprite::create(UiTexture::create(8, 8), {4, 4, 8, 8}));  // outside its texture
}

}  // namespace
}  // namespace zup::test
