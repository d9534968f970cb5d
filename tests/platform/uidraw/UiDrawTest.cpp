/*
 * Builds small interface trees, draws them with UiRenderer on a headless render device, and judges
 * the result by the pixels read back and the counts the renderer reports. The fixture gives the
 * screen and the device the same size, so an overlay's canvas unit is one pixel and expected
 * positions can be worked out by hand. A typical test builds its objects, clears to black, draws,
 * then reads the pixels; world canvases also need a camera and Canvas::forceUpdateCanvases()
 * before the draw. The screenshot test goes through renderUiScreenshot instead and checks the file
 * it leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTestPanel.h"
#include "platform/uidraw/UiRenderer.h"

namespace zup::test {
namespace {

class UiDrawTest : public ::testing::Test {
protected:
    // GTEST_SKIP() returns from here and GoogleTest then leaves the test body out, so the bodies
    // use device_ without a null check.
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        UiScreen::setSize(320, 240);
        device_ = RenderDevice::createHeadless(320, 240);
        if (!device_) GTEST_SKIP() << "no EGL device on this machine";
    }
    // GoogleTest calls this after a skipped SetUp too, when device_ is null, so nothing here may
    // go through the device.
    void TearDown() override {
        FrameLoop::reset();
        UiScreen::reset();
    }
    // Row 0 is the bottom of the picture, so y grows upwards as on the canvas: pixel 20, 20 is
    // index 20 * 320 + 20 = 6420. The width is fixed and nothing is range-checked; x must stay in
    // 0..319 and y in 0..239.
    Color32 pixel(const std::vector<Color32>& px, int x, int y) const { return px[size_t(y) * 320 + size_t(x)]; }
    std::unique_ptr<RenderDevice> device_;
};

TEST_F(UiDrawTest, ImagesDrawInCanvasOrderWithTheirColours) {
    RectTransform* low = RectTransform::create("Low");
    low->gameObject().addComponent<Canvas>()->setSortingOrder(0);
    RectTransform* high = RectTransform::create("High");
    high->gameObject().addComponent<Canvas>()->setSortingOrder(5);
    // Created on the lower canvas after the higher one: still drawn under it.
    RectTransform* blue = RectTransform::create("Blue", &high->transform());
    blue->setSizeDelta({100, 100});
    blue->gameObject().addComponent<Image>()->setColor(Color::blue());
    RectTransform* red = RectTransform::create("Red", &low->transform());
    red->setSizeDelta({200, 200});
    red->gameObject().addComponent<Image>()->setColor(Color::red());
    RectTransform* half = RectTransform::create("Half", &low->transform());
    // Anchors and pivot at 0, 0 put the box in the bottom left corner, 40 pixels each way. The red
    // box starts at x = 60, so the half green blends with the black clear alone.
    half->setAnchors({0, 0}, {0, 0});
    half->setPivot({0, 0});
    half->setSizeDelta({40, 40});
    half->gameObject().addComponent<Image>()->setColor(Color{0, 1, 0, 0.5f});

    device_->clear(nullptr, Color::black());
    UiRenderer renderer;
    EXPECT_EQ(renderer.drawOverlays(*device_), 3);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    // Blue spans x 110..210 and red x 60..260, so 235 lies on the red ring around the blue, and
    // 300, 230 lies beyond both.
    const Color32 centre = pixel(*px, 160, 120), ring = pixel(*px, 160 + 75, 120), corner = pixel(*px, 20, 20),
                  outside = pixel(*px, 300, 230);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(ring.r, 255);
    EXPECT_NEAR(corner.g, 128, 2);  // half green over black
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(UiDrawTest, GraphicsInARowShareABatchThatIsResentOnlyWhenOneChanges) {
    // Ten white-textured images, a text in the middle, then more images: the text's
    // atlas splits the row, and the image drawn after the text still covers it.
    RectTransform* root = RectTransform::create("Canvas");
    root->gameObject().addComponent<Canvas>();
    std::vector<Image*> images;
    // Keeps the images in creation order, which is also their order under the root, so images[3]
    // below is the fourth of the row.
    auto image = [&](const char* name, Vector2 at, Color c) {
        RectTransform* rt = RectTransform::create(name, &root->transform());
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition(at);
        rt->setSizeDelta({20, 20});
        images.push_back(rt->gameObject().addComponent<Image>());
        images.back()->setColor(c);
    };
    for (int i = 0; i < 10; ++i) image("Row", {10.0f + 25.0f * static_cast<float>(i), 10}, Color::red());
    RectTransform* label = RectTransform::create("Label", &root->transform());
    label->setSizeDelta({300, 60});
    Text* text = label->gameObject().addComponent<Text>();
    text->setText("HHHH");
    text->setFontSize(48);
    text->setAlignment(TextAlignment::Center);
    text->setColor(Color::white());
    image("Cover", {150, 110}, Color::blue());  // over the text's middle

    // One renderer serves all three draws: the rebuilt count depends on what it kept from the draw
    // before, and a fresh one would have to build all its batches again.
    UiRenderer renderer;
    device_->clear(nullptr, Color::black());
    EXPECT_EQ(renderer.drawOverlays(*device_), 12);
    // The batches are the row, the text and the cover. Joining the cover to the row would draw it
    // before the text and lose the overlap checked below.
    EXPECT_EQ(renderer.lastStats().batches, 3);
    EXPECT_EQ(renderer.lastStats().rebuilt, 3);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    EXPECT_EQ(pixel(*px, 20, 20).r, 255);
    EXPECT_EQ(pixel(*px, 160, 120).b, 255) << "the later image lies over the text";

    device_->clear(nullptr, Color::black());
    renderer.drawOverlays(*device_);
    EXPECT_EQ(renderer.lastStats().batches, 3);
    EXPECT_EQ(renderer.lastStats().rebuilt, 0) << "nothing changed";
    images[3]->setColor(Color::green());
    device_->clear(nullptr, Color::black());
    renderer.drawOverlays(*device_);
    EXPECT_EQ(renderer.lastStats().rebuilt, 1);
    px = device_->readPixels32(nullptr);
    // The fourth image starts at x = 10 + 3 * 25 = 85; 10 more reaches its middle, pixel 95.
    EXPECT_EQ(pixel(*px, 10 + 75 + 10, 20).g, 255);
}

TEST_F(UiDrawTest, TextDrawsGlyphCoverageInsideItsBounds) {
    RectTransform* root = RectTransform::create("Canvas");
    root->gameObject().addComponent<Canvas>();
    RectTransform* rt = RectTransform::create("Teks", &root->transform());
    rt->setSizeDelta({300, 100});
    Text* t = rt->gameObject().addComponent<Text>();
    t->setText("<b>HH</b>");
    t->setFontSize(80);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    device_->clear(nullptr, Color::black());
    UiRenderer renderer;
    EXPECT_EQ(renderer.drawOverlays(*device_), 1);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    const Rect b = t->textBounds();  // local, around the screen centre
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Pixels under half brightness count as unlit, so a faint smoothed edge just past the
            // bounds does not fail the test.
            if (pixel(*px, x, y).r < 128) continue;
            // The label is centred on the screen, so its local origin is at 160, 120, and the
            // added half takes the pixel's centre: pixel 160, 120 becomes local 0.5, 0.5.
            const float lx = float(x) + 0.5f - 160, ly = float(y) + 0.5f - 120;
            if (b.contains({lx, ly})) ++lit;
            else ++litOutside;
        }
    }
    EXPECT_GT(lit, 800);  // two bold capitals of 80 px cover a good share of their box
    EXPECT_EQ(litOutside, 0);
}

// An emoji keeps its own colours whatever the text's colour: "\u2705" is a green square with a
// white tick, never a box in the text's red.
TEST_F(UiDrawTest, AnEmojiDrawsInItsOwnColours) {
    RectTransform* root = RectTransform::create("Canvas");
    root->gameObject().addComponent<Canvas>();
    RectTransform* rt = RectTransform::create("Teks", &root->transform());
    rt->setSizeDelta({300, 100});
    Text* t = rt->gameObject().addComponent<Text>();
    t->setText("\u2705");
    t->setFontSize(80);
    t->setAlignment(TextAlignment::Center);
    // Full red makes tinting visible: a white pixel multiplied by it would turn red and be counted
    // in merah.
    t->setColor(Color{1, 0, 0, 1});
    device_->clear(nullptr, Color::black());
    UiRenderer renderer;
    EXPECT_EQ(renderer.drawOverlays(*device_), 1);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    int hijau = 0, putih = 0, merah = 0;
    // The three ranges do not overlap and leave gaps between them, so blended edge pixels can fall
    // in none.
    for (const Color32& p : *px) {
        if (p.g > 150 && p.r < 120 && p.b < 120) ++hijau;
        if (p.r > 220 && p.g > 220 && p.b > 220) ++putih;
        if (p.r > 200 && p.g < 60 && p.b < 60) ++merah;
    }
    EXPECT_GT(hijau, 400);
    EXPECT_GT(putih, 100);
    EXPECT_EQ(merah, 0);
}

TEST_F(UiDrawTest, TestPanelScreenshotIsWritten) {
    buildUiTestPanel();
    const std::string path = (std::filesystem::temp_directory_path() / "zup_ui_panel.png").string();
    // A picture left by an earlier run could satisfy the size check below, so it goes first. The
    // result is ignored because there may be no such file.
    std::remove(path.c_str());
    ASSERT_TRUE(renderUiScreenshot(960, 540, path, Color{0.3f, 0.35f, 0.4f, 1}));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace zup::test

#include "platform/ui/Mask.h"

namespace zup::test {
namespace {

TEST_F(UiDrawTest, RectMasksClipWhatTheyHold) {
    RectTransform* root = RectTransform::create("Canvas");
    root->gameObject().addComponent<Canvas>();
    RectTransform* view = RectTransform::create("Viewport", &root->transform());
    view->setSizeDelta({100, 100});
    view->gameObject().addComponent<RectMask2D>();
    RectTransform* content = RectTransform::create("Content", &view->transform());
    // The content spans x 10..310 and y 90..150, the mask x 110..210 and y 70..170. The samples
    // follow from that: 200, 120 is in both, 220, 120 in the content alone, and 160, 160 in the
    // mask alone.
    content->setSizeDelta({300, 60});
    content->gameObject().addComponent<Image>()->setColor(Color::red());
    device_->clear(nullptr, Color::black());
    UiRenderer renderer;
    renderer.drawOverlays(*device_);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    EXPECT_EQ(pixel(*px, 160 + 40, 120).r, 255);   // inside the mask
    EXPECT_EQ(pixel(*px, 160 + 60, 120).r, 0);     // on the content, outside the mask
    EXPECT_EQ(pixel(*px, 160, 120 + 40).r, 0);     // inside the mask, above the content
}

}  // namespace
}  // namespace zup::test

#include "platform/render/CameraData.h"

namespace zup::test {
namespace {

TEST_F(UiDrawTest, WorldCanvasesDrawThroughASceneCameraWithStencilMasksAsRects) {
    RectTransform* glass = RectTransform::create("Speedo");
    glass->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    glass->setSizeDelta({200, 200});
    glass->transform().setPosition({0, 0, 10});
    glass->transform().setLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 2 world units
    RectTransform* window = RectTransform::create("Jendela", &glass->transform());
    window->setSizeDelta({100, 100});
    window->gameObject().addComponent<Image>()->setColor(Color::green());
    window->gameObject().addComponent<Mask>()->setShowMaskGraphic(false);
    RectTransform* fill = RectTransform::create("Isi", &window->transform());
    // At scale 0.01 this is 4 units wide, about 42 pixels to each side of the centre, so unclipped
    // red would reach the sample at 160 + 20.
    fill->setSizeDelta({400, 400});
    fill->gameObject().addComponent<Image>()->setColor(Color::red());

    CameraData camera;
    camera.position = {0, 0, 0};
    camera.fieldOfView = 60;
    camera.clearFlags = ClearFlags::Nothing;
    camera.setScreenSize(320, 240);
    device_->clear(nullptr, Color::black());
    Canvas::forceUpdateCanvases();
    UiRenderer renderer;
    EXPECT_EQ(renderer.drawWorldCanvases(*device_, camera), 1);  // the mask graphic itself is hidden
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    EXPECT_EQ(pixel(*px, 160, 120).r, 255);
    EXPECT_EQ(pixel(*px, 160, 120).g, 0);
    // The window is 1 x 1 unit at 10 units: about 21 pixels across at 240 px for 60 degrees.
    EXPECT_EQ(pixel(*px, 160 + 20, 120).r, 0);
    EXPECT_EQ(pixel(*px, 5, 5).r, 0);
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

// A glass on a bike's handlebar stands at any angle: the mask clips in its own plane.
TEST_F(UiDrawTest, AWorldCanvasTurnedAwayFromTheScreenKeepsItsMaskedContent) {
    RectTransform* glass = RectTransform::create("Speedo");
    glass->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    glass->setSizeDelta({200, 200});
    // Seen along the world's x axis, as a bike riding along x shows its glass to the rider.
    glass->transform().setPosition({10, 0, 0});
    // The yaw matches the camera's, so the glass faces it apart from the 20 degree tilt, which
    // keeps the window from projecting to an exact screen rectangle.
    glass->transform().setLocalEulerAngles({20, 90, 0});
    glass->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* window = RectTransform::create("Jendela", &glass->transform());
    window->setSizeDelta({100, 100});
    window->gameObject().addComponent<Image>()->setColor(Color::green());
    window->gameObject().addComponent<Mask>()->setShowMaskGraphic(true);
    RectTransform* isi = RectTransform::create("Isi", &window->transform());
    isi->setSizeDelta({60, 60});
    isi->gameObject().addComponent<Image>()->setColor(Color::red());
    RectTransform* turned = RectTransform::create("Turned", &window->transform());
    turned->setSizeDelta({10, 200});  // sticks out of the window: kept whole, it overlaps
    // Half the bar's length is 100, past the window's corners at about 71 from the centre, so it
    // crosses the mask's edge at a slant.
    turned->transform().setLocalEulerAngles({0, 0, 45});
    turned->gameObject().addComponent<Image>()->setColor(Color::blue());

    CameraData camera;
    camera.position = {0, 0, 0};
    camera.rotation = Quaternion::euler(0, 90, 0);
    camera.fieldOfView = 60;
    camera.clearFlags = ClearFlags::Nothing;
    camera.setScreenSize(320, 240);
    device_->clear(nullptr, Color::black());
    Canvas::forceUpdateCanvases();
    UiRenderer renderer;
    // The window's own image counts here because its mask graphic is shown; the red content and
    // the blue bar make up the three.
    EXPECT_EQ(renderer.drawWorldCanvases(*device_, camera), 3);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    // The red content still covers the middle beside the blue bar.
    int rot = 0, gruen = 0;
    // This 40 x 40 block holds the whole window, about 21 pixels wide. The red content is about 12
    // pixels each way, near 145 in all before the bar takes its share, so the limit of 60 leaves
    // room for edges. Each comparison adds 0 or 1.
    for (int y = 100; y < 140; ++y)
        for (int x = 140; x < 180; ++x) {
            rot += pixel(*px, x, y).r > 200 && pixel(*px, x, y).b < 50;
            gruen += pixel(*px, x, y).g > 200;
        }
    EXPECT_GT(rot, 60);
    EXPECT_GT(gruen, 20) << "the window shows around its content";
    EXPECT_EQ(pixel(*px, 5, 5).r, 0);
}

}  // namespace
}  // namespace zup::test

#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"

namespace zup::test {
namespace {

// A wall between the camera and two world cards: the ordinary one is hidden behind it,
// the one drawn over the scene shows through (a marker seen across the map).
TEST_F(UiDrawTest, AWorldCanvasDrawnOverTheSceneShowsThroughAWall) {
    CameraData camera;
    camera.position = {0, 0, 0};
    camera.rotation = Quaternion::identity();
    camera.fieldOfView = 60;
    // The wall is drawn first and its colour and depth must last until the canvases are drawn with
    // this same camera.
    camera.clearFlags = ClearFlags::Nothing;
    camera.setScreenSize(320, 240);
    device_->clear(nullptr, Color::black());
    Material wall("Unlit");
    wall.setColor("_Color", Color::white());
    wall.setFloat("_Cull", 0);
    // At distance 5 the view is about 5.8 units high and 7.7 wide, so the wall fills it and stands
    // in front of both cards at distance 10.
    ASSERT_TRUE(device_->drawMesh(*MeshPrimitives::create(PrimitiveType::Quad), Matrix4x4::trs({0, 0, 5}, Quaternion::identity(), {20, 20, 1}),
                                  wall, camera));
    // Each card is its own world canvas, 100 * 0.02 = 2 units square, and differs from the other
    // in side, colour and whether it draws over the scene.
    auto card = [](const char* name, float x, const Color& colour, bool over) {
        RectTransform* rt = RectTransform::create(name);
        auto* c = rt->gameObject().addComponent<Canvas>();
        c->setRenderMode(RenderMode::WorldSpace);
        c->setDrawsOverScene(over);
        rt->setSizeDelta({100, 100});
        rt->transform().setPosition({x, 0, 10});
        rt->transform().setLocalScale({0.02f, 0.02f, 0.02f});
        rt->gameObject().addComponent<Image>()->setColor(colour);
    };
    card("Biasa", -2.5f, Color::red(), false);
    card("DiAtas", 2.5f, Color::green(), true);
    Canvas::forceUpdateCanvases();
    UiRenderer renderer;
    // Both cards count, although the wall hides one of them: the number tells what was submitted,
    // not what can be seen.
    EXPECT_EQ(renderer.drawWorldCanvases(*device_, camera), 2);
    auto px = device_->readPixels32(nullptr);
    ASSERT_TRUE(px);
    // Each card is about 42 px wide around x = 160 -+ 52 on the 320 px screen.
    const Color32 kiri = pixel(*px, 160 - 52, 120), kanan = pixel(*px, 160 + 52, 120);
    // Red is high for the white wall and the red card alike, so the green check is what tells them
    // apart. On the right the low red does the same for the green card against the wall.
    EXPECT_GT(kiri.r, 200);
    EXPECT_GT(kiri.g, 200) << "the ordinary card stays behind the white wall";
    EXPECT_GT(kanan.g, 200);
    EXPECT_LT(kanan.r, 50) << "the card over the scene shows green through the wall";
}

}  // namespace
}  // namespace zup::test
