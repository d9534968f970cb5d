// Pixels out of the headless device: lighting, overrides, targets, read-back.

#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "DeviceFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/LineRendererData.h"
#include "platform/render/ParticleSystemData.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Screenshot.h"

namespace zup::test {
namespace {

// The side is even, so no pixel centre lies on the camera's axis: pixel 32 has its centre at 32.5,
// half a pixel off. Some tolerances below leave room for that.
constexpr int Size = 64;

// The defaults give a plain 8-bit colour target with depth and one sample. A depth of 0 asks for
// no depth buffer, which is enough for targets that are only blitted into or cleared.
std::shared_ptr<RenderTexture> target(RenderTextureFormat f = RenderTextureFormat::RGBA8, int depth = 24,
                                      int samples = 1, int w = Size, int h = Size) {
    RenderTextureDescriptor d;
    d.width = w;
    d.height = h;
    d.format = f;
    d.depthBits = depth;
    d.msaaSamples = samples;
    return std::make_shared<RenderTexture>(d);
}

// Black ambient means that whatever brightness a test reads comes from the lights it adds. The
// caller fills in cameras, renderers and lights.
SceneFrame darkFrame() {
    SceneFrame f;
    f.environment.ambientLight = Color::black();
    return f;
}

class LitCubeTest : public DeviceTest {
protected:
    // A red lit cube at the origin seen face-on from -z; returns the centre and a corner pixel.
    std::pair<Color32, Color32> renderCube(const LightData& light, SceneFrame frame = darkFrame(),
                                           std::shared_ptr<RenderTexture> rt = target()) {
        // Smoothness 0 on a pure red material leaves a diffuse term in the red channel, so a test
        // can compare red with 255 * light and expect 0 in green and blue.
        auto m = material("Lit", Color::red());
        m->setFloat("_Smoothness", 0);
        MeshRendererData cube = rendererOf(MeshPrimitives::cube(), m);
        CameraData cam = cameraInto(rt);
        // The frame keeps addresses of locals of this function. That holds because the frame is a
        // parameter taken by value and ends with them; it must not be handed back to the caller.
        frame.cameras = {&cam};
        frame.renderers = {&cube};
        frame.lights = {&light};
        device->renderFrame(frame);
        auto px = device->readPixels32(rt.get());
        EXPECT_TRUE(px.has_value());
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded by
        // the EXPECT above and a default pair is returned instead of reading an empty optional.
        if (!px) return {};
        return {at(*px, rt->width(), rt->width() / 2, rt->height() / 2), at(*px, rt->width(), 1, 1)};
    }
};

TEST_F(LitCubeTest, DirectionalLightFollowsLambertOnTheFacingSide) {
    // Expected red = round(255 * cos(angle between the light and the face normal)).
    struct Case {
        float yaw;
        int red;
    };
    // The face looks towards -z and yaw 0 sends the light along +z, head on. At 45 degrees 255 *
    // 0.707 = 180, at 60 degrees 127.5 rounds to 128, and at 150 degrees the cosine is negative
    // and must clamp to 0.
    const Case cases[] = {{0, 255}, {45, 180}, {60, 128}, {90, 0}, {150, 0}};
    for (const Case& c : cases) {
        LightData sun;
        sun.rotation = Quaternion::euler(0, c.yaw, 0);
        const auto [centre, corner] = renderCube(sun);
        EXPECT_NEAR(centre.r, c.red, 1) << "yaw " << c.yaw;
        EXPECT_EQ(centre.g, 0) << "yaw " << c.yaw;
        EXPECT_EQ(centre.b, 0) << "yaw " << c.yaw;
        EXPECT_EQ(corner, (Color32{0, 0, 255, 255})) << "background at yaw " << c.yaw;
    }
}

TEST_F(LitCubeTest, AmbientPointAndSpotLights) {
    // A light of intensity 0 fills the frame's light slot and adds nothing, so the two ambient
    // checks read the ambient term alone: 0.25 * 255 = 64 and 0.5 * 255 = 128.
    LightData off;
    off.intensity = 0;
    SceneFrame flat = darkFrame();
    flat.environment.ambientLight = Color{0.25f, 0.25f, 0.25f, 1};
    EXPECT_NEAR(renderCube(off, flat).first.r, 64, 1) << "flat ambient 0.25";

    SceneFrame tri = darkFrame();
    tri.environment.ambientMode = AmbientMode::Trilight;
    tri.environment.ambientSkyColor = Color::white();
    tri.environment.ambientEquatorColor = Color{0.5f, 0.5f, 0.5f, 1};
    tri.environment.ambientGroundColor = Color::black();
    EXPECT_NEAR(renderCube(off, tri).first.r, 128, 1) << "a side face takes the equator colour";

    // 1 unit in front of the face with range 10: (1 - (1/10)^2)^2 = 0.9801 -> 250.
    LightData point;
    point.type = LightType::Point;
    point.position = Vector3{0, 0, -1.5f};
    point.range = 10;
    EXPECT_NEAR(renderCube(point).first.r, 250, 1);
    // The face is still 1 unit away, now just past the range, and the light must end there with
    // exactly 0, not with a faint rest.
    point.range = 0.9f;
    EXPECT_EQ(renderCube(point).first.r, 0) << "out of range";

    // Copies the point light together with its shortened range of 0.9, so the range has to be set
    // again or the spot would not reach the face at all.
    LightData spot = point;
    spot.type = LightType::Spot;
    spot.range = 10;
    spot.spotAngle = 60;
    EXPECT_NEAR(renderCube(spot).first.r, 250, 1) << "aimed at the face (+z)";
    spot.rotation = Quaternion::euler(0, 180, 0);
    EXPECT_EQ(renderCube(spot).first.r, 0) << "aimed away";
}

// A spot wider than a half turn, behind which the cube lies: the rim of its cone still
// reaches the face's edges, so the draw keeps it.
TEST_F(DeviceTest, ASpotWiderThanAHalfTurnLightsBehindItself) {
    auto rt = target();
    auto m = material("Lit", Color::red());
    m->setFloat("_Smoothness", 0);
    MeshRendererData cube = rendererOf(MeshPrimitives::cube(), m);
    CameraData cam = cameraInto(rt);
    LightData spot;
    spot.type = LightType::Spot;
    spot.position = {0, 0, -2};
    spot.rotation = Quaternion::euler(0, 180, 0);  // facing away from the cube
    spot.range = 10;
    // The half angle is 170 degrees. The middle of the near face lies 180 degrees off the axis,
    // outside the cone, but the middle of its edge, 0.5 aside at a distance of 1.5, lies 180 -
    // atan(0.5 / 1.5) = 161.6 degrees off it, inside.
    spot.spotAngle = 340;
    spot.intensity = 4;
    SceneFrame f = darkFrame();
    f.cameras = {&cam};
    f.renderers = {&cube};
    f.lights = {&spot};
    device->renderFrame(f);
    // If the read-back fails the vector is empty, the count stays 0 and the last check fails, with
    // no empty optional dereferenced.
    const auto px = device->readPixels32(rt.get()).value_or(std::vector<Color32>{});
    int lit = 0;
    // Counts lit pixels anywhere in the picture, because the centre pixel the other tests read
    // stays dark here. The blue background has no red and does not add to the count.
    for (const Color32& c : px) lit += c.r > 8;
    EXPECT_GT(lit, 10);
}

// Two cubes of one mesh and material, each with a lamp only it is in reach of: each draw
// shades its own lamp (not the other's, not both), and a cube within reach of more lamps
// than a draw takes keeps the strongest.
TEST_F(DeviceTest, EachDrawShadesTheLocalLightsThatReachIt) {
    auto rt = target();
    auto m = material("Lit", Color::white());
    m->setFloat("_Smoothness", 0);
    MeshRendererData left = rendererOf(MeshPrimitives::cube(), m, Matrix4x4::translate(Vector3{-0.75f, 0, 0}));
    MeshRendererData right = rendererOf(MeshPrimitives::cube(), m, Matrix4x4::translate(Vector3{0.75f, 0, 0}));
    CameraData cam = cameraInto(rt);
    // Lamps stand at z = -1, half a unit before the cubes' near faces at z = -0.5, with a range of
    // 1. From x = -0.75 the nearest edge of the right cube is 1 aside and 0.5 deep, 1.118 away, so
    // the red lamp misses it.
    auto lamp = [](float x, const Color& c, float intensity) {
        LightData l;
        l.type = LightType::Point;
        l.position = Vector3{x, 0, -1.0f};
        l.range = 1.0f;
        l.color = c;
        l.intensity = intensity;
        return l;
    };
    // 0.5 units in front of each face with range 1: (1 - 0.25)^2 = 0.5625 -> 143.
    const LightData red = lamp(-0.75f, Color::red(), 1), green = lamp(0.75f, Color::green(), 1);
    std::vector<LightData> faint;
    // All five are pushed before their addresses are taken below; growing the vector afterwards
    // could move its elements and leave those pointers dangling. Blue keeps their small share out
    // of the red channel the test reads.
    for (int i = 0; i < 5; ++i) faint.push_back(lamp(-0.75f + 0.05f * static_cast<float>(i), Color::blue(), 0.02f));
    auto shot = [&](std::vector<const LightData*> lights) {
        SceneFrame f = darkFrame();
        f.cameras = {&cam};
        f.renderers = {&left, &right};
        f.lights = std::move(lights);
        device->renderFrame(f);
        auto px = device->readPixels32(rt.get());
        EXPECT_TRUE(px.has_value());
        // Both returns must have the same type, since the lambda's return type is deduced from
        // them.
        if (!px) return std::pair<Color32, Color32>{};
        // Columns 15 and 48 mirror each other: their centres, 15.5 and 48.5, are both 16.5 from
        // the middle line at 32, so the two cubes are read at matching places.
        return std::pair{at(*px, Size, 15, Size / 2), at(*px, Size, 48, Size / 2)};
    };
    const auto [l, r] = shot({&red, &green});
    EXPECT_NEAR(l.r, 143, 2);
    EXPECT_EQ(l.g, 0) << "the left cube is out of the green lamp's reach";
    EXPECT_NEAR(r.g, 143, 2);
    EXPECT_EQ(r.r, 0) << "the right cube is out of the red lamp's reach";

    // The red lamp comes last on purpose: a draw that filled its places in list order would take
    // the faint ones first and could lose it.
    std::vector<const LightData*> many{&faint[0], &faint[1], &faint[2], &faint[3], &faint[4], &red};
    const auto [crowded, alone] = shot(many);
    EXPECT_NEAR(crowded.r, 143, 2) << "the strongest lamp in reach is kept";
    EXPECT_EQ(alone, (Color32{0, 0, 0, 255})) << "no lamp reaches the right cube";
}

// One wide wall in a single draw, a red lamp before its left end and a green spot before
// its right: each pixel takes the lights that reach it and only those, however its
// neighbours are lit.
TEST_F(DeviceTest, OneDrawLitByAPointAndASpotShadesEachPixelByTheLightsReachingIt) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 128, 32);
    auto wall = std::make_shared<Mesh>();
    // The corners run up the left side and then to the right, which is clockwise seen from -z,
    // where the camera stands. Turned the other way the wall would be culled and the background
    // read instead.
    wall->setVertices({{-3, -1, 0}, {-3, 1, 0}, {3, 1, 0}, {3, -1, 0}});
    wall->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    wall->setTriangles({0, 1, 2, 0, 2, 3});
    auto m = material("Lit", Color::white());
    m->setFloat("_Smoothness", 0);
    MeshRendererData r = rendererOf(wall, m);
    CameraData cam = cameraInto(rt, 3);
    LightData red, green;
    red.type = LightType::Point;
    red.position = Vector3{-2, 0, -0.5f};
    red.range = 1;
    red.color = Color::red();
    // Green is a spot with the default rotation, which points along +z, straight at the wall.
    green.type = LightType::Spot;
    green.position = Vector3{2, 0, -1};
    green.range = 2;
    green.spotAngle = 40;
    green.color = Color::green();
    SceneFrame f = darkFrame();
    f.cameras = {&cam};
    f.renderers = {&r};
    f.lights = {&red, &green};
    device->renderFrame(f);
    auto px = device->readPixels32(rt.get());
    ASSERT_TRUE(px.has_value());
    // Finds the pixel by projecting the wall point through the camera, so the expected places
    // follow the camera's set-up and are not fixed columns. The cast cuts down to the pixel that
    // contains the point.
    auto pixelAt = [&](float x) {
        const Vector3 p = cam.worldToScreenPoint({x, 0, 0});
        return at(*px, rt->width(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Half a unit before the wall with range 1, one unit with range 2: (1 - 0.25)^2 = 0.5625 -> 143.
    const Color32 left = pixelAt(-2), right = pixelAt(2), middle = pixelAt(0);
    EXPECT_NEAR(left.r, 143, 2);
    EXPECT_EQ(left.g, 0);
    EXPECT_NEAR(right.g, 143, 2);
    EXPECT_EQ(right.r, 0);
    // At x = 0 the red lamp is more than 2 away with a range of 1, and the spot is sqrt(2 * 2 + 1)
    // = 2.24 away with a range of 2.
    EXPECT_EQ(middle, (Color32{0, 0, 0, 255})) << "between the two nothing reaches";
    // Here the cone alone decides: the point is 1.17 from the lamp, well within its range of 2,
    // but atan(0.6 / 1) = 31 degrees off the axis, past the half angle of 20.
    EXPECT_EQ(pixelAt(2.6f).g, 0) << "outside the spot's cone";
}

// The same wall under one lamp at a time, the draw's only local light: it is shaded
// straight through, so where the lamp does not reach (past its range, outside its cone)
// must still come out unlit.
TEST_F(DeviceTest, ALampAloneOnADrawLightsOnlyThePixelsItReaches) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 128, 32);
    auto wall = std::make_shared<Mesh>();
    wall->setVertices({{-3, -1, 0}, {-3, 1, 0}, {3, 1, 0}, {3, -1, 0}});
    wall->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    wall->setTriangles({0, 1, 2, 0, 2, 3});
    auto m = material("Lit", Color::white());
    m->setFloat("_Smoothness", 0);
    MeshRendererData r = rendererOf(wall, m);
    CameraData cam = cameraInto(rt, 3);
    struct Case {
        const char* name;
        LightType type;
        float x;       // the lamp stands half a unit before the wall here
        float unlitX;  // a point of the wall it does not reach
    };
    // Each unlit point fails for one reason. The point lamps' spots are 1.5 along the wall from a
    // lamp of range 1; the spot's is 0.6 aside, within range but outside the cone.
    for (const Case& c : {Case{"point", LightType::Point, -2, -0.5f}, Case{"point, far end", LightType::Point, 2, 0.5f},
                          Case{"spot", LightType::Spot, 2, 2.6f}}) {
        LightData lamp;
        lamp.type = c.type;
        lamp.position = Vector3{c.x, 0, -0.5f};
        lamp.range = 1;
        lamp.spotAngle = 40;
        // Distance and range both double, so their ratio stays 0.5 and one expected value serves
        // all three cases.
        if (c.type == LightType::Spot) {
            lamp.position.z = -1;
            lamp.range = 2;
        }
        SceneFrame f = darkFrame();
        f.cameras = {&cam};
        f.renderers = {&r};
        f.lights = {&lamp};
        device->renderFrame(f);
        auto px = device->readPixels32(rt.get());
        ASSERT_TRUE(px.has_value());
        auto pixelAt = [&](float x) {
            const Vector3 p = cam.worldToScreenPoint({x, 0, 0});
            return at(*px, rt->width(), static_cast<int>(p.x), static_cast<int>(p.y));
        };
        // Half a unit before the wall with range 1, one unit with range 2: (1 - 0.25)^2 = 0.5625 -> 143.
        EXPECT_NEAR(pixelAt(c.x).r, 143, 2) << c.name;
        EXPECT_EQ(pixelAt(c.unlitX), (Color32{0, 0, 0, 255})) << c.name << ": beyond its reach";
        // The other end is 4 units along the wall from the lamp. It must be black and not blue:
        // the wall is still drawn there, just unlit.
        EXPECT_EQ(pixelAt(-c.x), (Color32{0, 0, 0, 255})) << c.name << ": the wall's other end";
    }
}

// A pair of lamps on one draw, as a room's two roof lamps: where both reach, a pixel takes
// the sum of both; where one reaches, that one only; past both, nothing.
TEST_F(DeviceTest, TwoLampsOnADrawAddUpWhereBothReach) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 128, 32);
    auto wall = std::make_shared<Mesh>();
    wall->setVertices({{-3, -1, 0}, {-3, 1, 0}, {3, 1, 0}, {3, -1, 0}});
    wall->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    wall->setTriangles({0, 1, 2, 0, 2, 3});
    auto m = material("Lit", Color::white());
    m->setFloat("_Smoothness", 0);
    MeshRendererData r = rendererOf(wall, m);
    CameraData cam = cameraInto(rt, 3);
    // A lamp half a unit before the wall with range 1.5 reaches sqrt(2.25 - 0.25) = 1.41 along it.
    // Red thus covers x from -1.91 to 0.91 and green from -0.91 to 1.91, and both reach the
    // stretch from -0.91 to 0.91.
    auto lamp = [](float x, const Color& c) {
        LightData l;
        l.type = LightType::Point;
        l.position = Vector3{x, 0, -0.5f};
        l.range = 1.5f;
        l.color = c;
        return l;
    };
    const LightData red = lamp(-0.5f, Color::red()), green = lamp(0.5f, Color::green());
    SceneFrame f = darkFrame();
    f.cameras = {&cam};
    f.renderers = {&r};
    f.lights = {&red, &green};
    device->renderFrame(f);
    auto px = device->readPixels32(rt.get());
    ASSERT_TRUE(px.has_value());
    auto pixelAt = [&](float x) {
        const Vector3 p = cam.worldToScreenPoint({x, 0, 0});
        return at(*px, rt->width(), static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // At x = 0 each lamp is sqrt(0.5) away at 45 degrees: (1 - 0.5 / 2.25)^2 * cos 45 = 0.428 -> 109;
    // the pixel's centre sits a little off 0, where one lamp gains about what the other loses.
    const Color32 middle = pixelAt(0);
    EXPECT_NEAR(middle.r + middle.g, 218, 6) << "both lamps light the middle";
    // The sum alone would also pass with one lamp counted twice, so each channel has to carry its
    // own share.
    EXPECT_GT(middle.r, 80);
    EXPECT_GT(middle.g, 80);
    const Color32 left = pixelAt(-1.6f);
    // Red is sqrt(1.1 * 1.1 + 0.25) = 1.21 away here and close to its limit: the falloff and the
    // slant leave about 0.05, or 13 of 255, so the check asks just for more than nothing. Green is
    // 2.16 away.
    EXPECT_GT(left.r, 0);
    EXPECT_EQ(left.g, 0) << "only the red lamp reaches the left";
    // Past green's last lit point at 1.91. Black again means that the wall was drawn and got no
    // light.
    EXPECT_EQ(pixelAt(2.4f), (Color32{0, 0, 0, 255})) << "neither reaches the far right";
}

TEST_F(LitCubeTest, TargetLayoutsAndQualityPathsShowTheSameFace) {
    LightData sun;
    struct Case {
        const char* name;
        std::shared_ptr<RenderTexture> rt;
        float renderScale;
        int qualityMsaa;
    };
    // The targets are made once and handed on as shared pointers. The case without depth can still
    // show the right face, because a single convex cube with its back faces culled has nothing
    // that needs sorting.
    const Case cases[] = {
        {"plain", target(), 1, 1},
        {"msaa target", target(RenderTextureFormat::RGBA8, 24, 4), 1, 1},
        {"quality msaa", target(), 1, 4},
        {"half render scale", target(), 0.5f, 1},
        {"no depth buffer", target(RenderTextureFormat::RGBA8, 0), 1, 1},
        {"half float", target(RenderTextureFormat::RGBAHalf), 1, 1},
    };
    for (const Case& c : cases) {
        SceneFrame f = darkFrame();
        // Scale and samples are set on the frame, not on the target: the device has to render at
        // another size or sample count and still deliver into the same plain target.
        f.quality.renderScale = c.renderScale;
        f.quality.msaaSamples = c.qualityMsaa;
        const auto [centre, corner] = renderCube(sun, f, c.rt);
        // Both pixels lie away from the cube's outline, so resolving samples or scaling up from
        // half size blends equal colours, and the values can be compared exactly.
        EXPECT_EQ(centre, (Color32{255, 0, 0, 255})) << c.name;
        EXPECT_EQ(corner, (Color32{0, 0, 255, 255})) << c.name;
    }
}

TEST_F(DeviceTest, FrontFacesAreClockwiseSeenFromTheCamera) {
    auto rt = target();
    MeshRendererData quad = rendererOf(MeshPrimitives::quad(), material("Lit", Color::white()));
    LightData sun;
    for (float side : {-3.0f, 3.0f}) {
        CameraData cam = cameraInto(rt);
        cam.position = Vector3{0, 0, side};
        cam.rotation = Quaternion::lookRotation(Vector3{0, 0, -side});
        // The sun turns with the camera, so the side being looked at is lit head on from either
        // end. A back side that was wrongly drawn would therefore show up and not hide as unlit.
        sun.rotation = cam.rotation;
        SceneFrame f = darkFrame();
        f.cameras = {&cam};
        f.renderers = {&quad};
        f.lights = {&sun};
        device->renderFrame(f);
        const Color32 c = at(*device->readPixels32(rt.get()), Size, Size / 2, Size / 2);
        if (side < 0)
            EXPECT_EQ(c, (Color32{255, 255, 255, 255})) << "the quad faces -z";
        else
            EXPECT_EQ(c, (Color32{0, 0, 255, 255})) << "its back is culled";
    }
}

// Parts made from one template carry copies of one material and equal overrides: copies
// with equal values go out as one instanced run, and a copy or override that differs in any
// value keeps its own look.
TEST_F(DeviceTest, CopiesWithEqualValuesDrawAsOneRunAndDifferentOnesKeepTheirLook) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 96, 48);
    auto mesh = MeshPrimitives::cube();
    const float xs[4] = {-3, -1, 1, 3};
    std::vector<MeshRendererData> cubes;
    // Four separate calls to material(), so the renderers do not share one object; a run can only
    // form by comparing values.
    for (float x : xs)
        cubes.push_back(rendererOf(mesh, material("Unlit", Color::white()), Matrix4x4::translate({x, 0, 0})));
    CameraData cam = cameraInto(rt, 8);
    SceneFrame f;
    f.cameras = {&cam};
    // The addresses are taken after the vector is complete, as another push could move the cubes.
    // Later changes to the cubes are seen through these same pointers.
    for (const auto& c : cubes) f.renderers.push_back(&c);
    auto colours = [&] {
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        std::vector<Color32> out;
        for (float x : xs) {
            // Aims at the near face at z = -0.5. The middle of an outer cube would project to a
            // slightly different column, because the camera looks at it from the side.
            const Vector3 p = cam.worldToScreenPoint({x, 0, -0.5f});
            out.push_back(at(px, rt->width(), static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        return out;
    };
    const Color32 white{255, 255, 255, 255}, green{0, 255, 0, 255}, red{255, 0, 0, 255};
    EXPECT_EQ(colours(), (std::vector<Color32>{white, white, white, white}));
    EXPECT_EQ(device->stats().drawCalls, 1) << "four copies of equal values";

    // Changes the last copy alone after a frame in which it was part of the run, so a grouping
    // remembered from that frame would give the wrong colour or count.
    cubes[3].sharedMaterials()[0]->setColor(Color::red());
    EXPECT_EQ(colours(), (std::vector<Color32>{white, white, white, red}));
    EXPECT_EQ(device->stats().drawCalls, 2);

    for (int i = 0; i < 3; ++i) {
        MaterialPropertyBlock b;
        b.setColor("_BaseColor", i == 0 ? Color::green() : Color::red());
        // The third cube and the copy at the end look alike now, red by an override and red by its
        // material, but they still go out as separate draws: 1 green + 1 for the two equal
        // overrides + 1 = 3.
        cubes[static_cast<size_t>(i)].setPropertyBlock(b);
    }
    EXPECT_EQ(colours(), (std::vector<Color32>{green, red, red, red}));
    EXPECT_EQ(device->stats().drawCalls, 3) << "green override, equal red overrides, the red copy";
}

TEST_F(DeviceTest, TrianglesParkedOnOneCornerAreNeverDrawn) {
    auto rt = target();
    // A quad facing the camera, then unused slots parked as a ring buffer of quads parks them.
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    const std::vector<uint32_t> quad = {0, 1, 2, 0, 2, 3};
    std::vector<uint32_t> parked = quad;
    // Four more triangles without area, each repeating an index: all three the same in 0 0 0, the
    // first two in 1 1 2, the first and the last in 3 2 3 and 0 2 0. Testing just one pair of
    // corners would let some through.
    parked.insert(parked.end(), {0, 0, 0, 1, 1, 2, 3, 2, 3, 0, 2, 0});
    mesh->setTriangles(parked);
    MeshRendererData r = rendererOf(mesh, material("Unlit", Color::white()));
    CameraData cam = cameraInto(rt);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&r};
    device->renderFrame(f);
    auto px = device->readPixels32(rt.get());
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(at(*px, Size, Size / 2, Size / 2), (Color32{255, 255, 255, 255}));
    // Six triangles were set and four dropped. The count has to come from what is left, as the
    // picture would look the same with the empty ones sent along.
    EXPECT_EQ(device->stats().triangles, 2) << "only the quad's two triangles reach the rasteriser";

    // The mesh has been drawn before, so this also shows that a new index list replaces what the
    // device used for the last frame. With no triangle left, the draw itself has to go.
    mesh->setTriangles({0, 0, 0, 1, 1, 2});
    device->renderFrame(f);
    px = device->readPixels32(rt.get());
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(at(*px, Size, Size / 2, Size / 2), (Color32{0, 0, 255, 255})) << "nothing left to draw";
    EXPECT_EQ(device->stats().drawCalls, 0);
}

TEST_F(DeviceTest, PropertyBlockRecoloursOneRendererOnly) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 96, 48);
    auto shared = material("Unlit", Color::white());
    // Both renderers share one mesh and one material, so a colour can differ between them only
    // through a property block.
    auto mesh = MeshPrimitives::cube();
    MeshRendererData left = rendererOf(mesh, shared, Matrix4x4::translate({-1, 0, 0}));
    MeshRendererData right = rendererOf(mesh, shared, Matrix4x4::translate({1, 0, 0}));
    CameraData cam = cameraInto(rt, 4);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&left, &right};

    // Draws afresh on every call and reads one pixel on each near face, so each check below sees
    // the blocks as they stand at that moment.
    auto colours = [&] {
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        const Vector3 l = cam.worldToScreenPoint({-1, 0, -0.5f}), r = cam.worldToScreenPoint({1, 0, -0.5f});
        return std::pair{at(px, rt->width(), static_cast<int>(l.x), static_cast<int>(l.y)),
                         at(px, rt->width(), static_cast<int>(r.x), static_cast<int>(r.y))};
    };
    const Color32 white{255, 255, 255, 255}, green{0, 255, 0, 255}, red{255, 0, 0, 255};

    MaterialPropertyBlock block;
    block.setColor("_BaseColor", Color::green());
    left.setPropertyBlock(block);
    EXPECT_EQ(colours(), std::pair(green, white));
    EXPECT_EQ(shared->color(), Color::white()) << "the shared material is untouched";

    // The legacy alias in a block still overrides the material's _BaseColor.
    MaterialPropertyBlock legacy;
    legacy.setColor("_Color", Color::red());
    right.setPropertyBlock(legacy);
    EXPECT_EQ(colours(), std::pair(green, red));

    // A slot block beats the renderer-wide one; clearing it restores the renderer's.
    MaterialPropertyBlock slot;
    slot.setColor("_BaseColor", Color::red());
    // The left renderer now carries two blocks, green for all of it and red for slot 0. Clearing
    // slot 0 further down must remove just the red and bring the green back.
    left.setPropertyBlock(slot, 0);
    EXPECT_EQ(colours().first, red);
    left.clearPropertyBlock(0);
    EXPECT_EQ(colours().first, green);
}

TEST_F(DeviceTest, ProjectedPointLandsOnTheDrawnPixel) {
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, 80, 60);
    CameraData cam = cameraInto(rt);
    // Moved off the axis, pitched and yawed, on a target that is wider than high: a swapped sign,
    // a flipped row or a wrong aspect would each move the projected point away from the drawn one.
    cam.position = Vector3{0.3f, 0.2f, -4};
    cam.rotation = Quaternion::euler(5, -10, 0);
    const Vector3 spot{-0.6f, 0.5f, 1.5f};
    // The cube is small so that its drawn pixels mark one place; a large one would still be hit by
    // a projection that is off by several pixels.
    MeshRendererData dot = rendererOf(MeshPrimitives::cube(), material("Unlit", Color::green()),
                                  Matrix4x4::trs(spot, Quaternion::identity(), Vector3{0.05f, 0.05f, 0.05f}));
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&dot};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    const Vector3 s = cam.worldToScreenPoint(spot);
    // A positive z means that the point is in front of the camera. Behind it the x and y would
    // name a pixel that says nothing about the drawing.
    ASSERT_GT(s.z, 0);
    EXPECT_EQ(at(px, 80, static_cast<int>(s.x), static_cast<int>(s.y)), (Color32{0, 255, 0, 255}));
}

TEST_F(DeviceTest, FogModesBlendByDistance) {
    // A white quad 10 units away on black fog; expected = round(255 * f):
    // linear 0..20 -> 0.5; exp 0.1 -> e^-1; exp2 0.05 -> e^-0.25. The middle of a
    // quad 2 km wide, whose corners lie deep in the fog, is fogged by its own distance.
    struct Case {
        FogMode mode;
        float density;
        int expected;
        // Stays 1 for the cases that leave it out. At 2000 a corner is about 1414 away, where next
        // to nothing of the quad's own colour is left; blending the fog from corner to corner
        // would turn the middle black as well.
        float size = 1;
    };
    const Case cases[] = {{FogMode::Linear, 0, 128},
                          {FogMode::Exponential, 0.1f, 94},
                          {FogMode::ExponentialSquared, 0.05f, 199},
                          {FogMode::Linear, 0, 128, 2000},
                          {FogMode::Exponential, 0.1f, 94, 2000}};
    auto rt = target();
    for (const Case& c : cases) {
        MeshRendererData quad = rendererOf(MeshPrimitives::quad(), material("Unlit", Color::white()),
                                           Matrix4x4::scale({c.size, c.size, 1}));
        CameraData cam = cameraInto(rt, 10);
        // White on black fog makes the red channel equal to 255 * f, the share of the quad's
        // colour that is left. Linear gives (20 - 10) / 20 = 0.5, and the squared mode e^-((0.05 *
        // 10)^2) = 0.779, or 199.
        SceneFrame f;
        f.environment.fog = true;
        f.environment.fogMode = c.mode;
        f.environment.fogColor = Color::black();
        f.environment.fogDensity = c.density;
        f.environment.fogStartDistance = 0;
        f.environment.fogEndDistance = 20;
        f.cameras = {&cam};
        f.renderers = {&quad};
        device->renderFrame(f);
        EXPECT_NEAR(at(*device->readPixels32(rt.get()), Size, Size / 2, Size / 2).r, c.expected, 2)
            << static_cast<int>(c.mode) << " size " << c.size;
    }
}

TEST_F(DeviceTest, PostProcessingVolumesGradeTheCamera) {
    auto rt = target();
    // At 20 units a side the wall fills the view, corners included. That matters for the vignette:
    // the blue background has red 0 and would pass the check for dark corners without any
    // vignette.
    MeshRendererData wall = rendererOf(MeshPrimitives::quad(), material("Unlit", Color{0.25f, 0.25f, 0.25f, 1}),
                                   Matrix4x4::scale({20, 20, 1}));
    auto render = [&](const VolumeProfile& profile, bool post) {
        // The volume, its profile copy and the camera are local to the call. The frame points at
        // them, which is enough because the pixels are read back before the lambda returns.
        Volume v;
        v.profile = std::make_shared<VolumeProfile>(profile);
        CameraData cam = cameraInto(rt);
        cam.renderPostProcessing = post;
        SceneFrame f;
        f.cameras = {&cam};
        f.renderers = {&wall};
        f.volumes = {&v};
        device->renderFrame(f);
        return *device->readPixels32(rt.get());
    };
    VolumeProfile brighter;
    // The settings of a profile are optional: emplace() adds the group, and override() gives the
    // one value that should count.
    brighter.colorAdjustments.emplace().postExposure.override(1.0f);
    EXPECT_NEAR(at(render(brighter, true), Size, 32, 32).r, 128, 1) << "one stop doubles 0.25";
    EXPECT_NEAR(at(render(brighter, false), Size, 32, 32).r, 64, 1) << "cameras without post ignore volumes";

    VolumeProfile dark;
    dark.vignette.emplace().intensity.override(1.0f);
    const auto px = render(dark, true);
    EXPECT_NEAR(at(px, Size, 32, 32).r, 64, 2) << "the centre keeps its colour";
    EXPECT_LT(at(px, Size, 0, 0).r, 32) << "the corners darken";

    // Contrast pivots on mid grey: 0.25 at +50 goes to 0.125.
    VolumeProfile contrast;
    contrast.colorAdjustments.emplace().contrast.override(50.0f);
    // (0.25 - 0.5) * 1.5 + 0.5 = 0.125, which is 32 of 255.
    EXPECT_NEAR(at(render(contrast, true), Size, 32, 32).r, 32, 1);

    // An off-centre vignette darkens by its distance from its own centre: half a picture
    // away at intensity 0.5 leaves 0.75 of the colour (smoothness 0.2: a power of one).
    VolumeProfile aside;
    // A reference into the profile, so the two overrides below must be made before render() copies
    // it.
    Vignette& v = aside.vignette.emplace();
    v.intensity.override(0.5f);
    v.center.override(Vector2{0.25f, 0.5f});
    const auto off = render(aside, true);
    // Columns 16 and 48 are 32 of 64 apart, half the picture. The first lies at the vignette's
    // centre, and the second keeps 0.75 * 64 = 48.
    EXPECT_NEAR(at(off, Size, Size / 4, 32).r, 64, 1) << "its centre keeps the colour";
    EXPECT_NEAR(at(off, Size, Size * 3 / 4, 32).r, 48, 2);
}

TEST_F(DeviceTest, HalfFloatAccumulationOfIdenticalFramesEqualsTheFrame) {
    LightData sun;
    sun.rotation = Quaternion::euler(20, 35, 0);
    auto frameRt = target();
    auto m = material("Lit", Color{0.8f, 0.45f, 0.2f, 1});
    MeshRendererData cube = rendererOf(MeshPrimitives::sphere(), m);
    CameraData cam = cameraInto(frameRt, 2.2f);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&cube};
    f.lights = {&sun};
    device->renderFrame(f);
    const auto frame = *device->readPixels32(frameRt.get());

    auto acc = target(RenderTextureFormat::RGBAHalf, 0);
    Material average("Hidden/BlitAverage");
    for (int i = 0; i < 8; ++i) {
        // The weights 1, 1/2, 1/3 up to 1/8 are those of a running mean, acc + (frame - acc) *
        // weight. The first is 1 and replaces whatever the target held, so it need not be cleared.
        average.setFloat("_Weight", 1.0f / static_cast<float>(i + 1));
        ASSERT_TRUE(device->blit(frameRt.get(), acc.get(), &average));
    }
    // Equality is exact because the steps of a half float below 1 are at most 1/2048, much finer
    // than the 1/255 of the read-back, so small rounding in the mean disappears again.
    EXPECT_EQ(*device->readPixels32(acc.get()), frame);

    // Different frames give their mean: 0.2 and 0.6 -> 0.4 (to half precision).
    auto a = target(RenderTextureFormat::RGBAHalf, 0), b = target(RenderTextureFormat::RGBAHalf, 0);
    device->clear(a.get(), Color{0.2f, 0.2f, 0.2f, 1});
    device->clear(b.get(), Color{0.6f, 0.6f, 0.6f, 1});
    // Weight 1 throws away the eight frames gathered above. The next blit then gives 0.2 + (0.6 -
    // 0.2) * 0.5 = 0.4.
    average.setFloat("_Weight", 1.0f);
    device->blit(a.get(), acc.get(), &average);
    average.setFloat("_Weight", 0.5f);
    device->blit(b.get(), acc.get(), &average);
    EXPECT_NEAR((*device->readPixels(acc.get()))[0].r, 0.4f, 1e-3f);
}

TEST_F(DeviceTest, ReadBackOfAKnownPatternIsExact) {
    // Odd sizes catch row-alignment faults; rows run bottom first.
    const int w = 37, h = 23;
    auto tex = std::make_shared<Texture2D>(w, h, false);
    // Point filtering keeps texels from blending with their neighbours, without which the copy
    // could not be compared for equality.
    tex->setFilterMode(FilterMode::Point);
    std::vector<Color32> pattern;
    // All four channels vary, alpha included, so a swapped channel, row or column shows. The blue
    // term can pass 255, for example 55 * 5 = 275, and the cast to an unsigned byte wraps it to
    // 19.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pattern.push_back(Color32{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                                      static_cast<uint8_t>((x ^ y) * 5), static_cast<uint8_t>(255 - x - y)});
    ASSERT_TRUE(tex->setPixels32(pattern));
    tex->apply();
    auto rt = target(RenderTextureFormat::RGBA8, 0, 1, w, h);
    ASSERT_TRUE(device->blit(tex.get(), rt.get()));
    EXPECT_EQ(*device->readPixels32(rt.get()), pattern);
    // Target to target: the same pattern whether copied through the framebuffers (same size
    // and format), out of a multisampled target, or drawn (another size).
    auto same = target(RenderTextureFormat::RGBA8, 0, 1, w, h);
    // These copies read from targets, not from the texture, so an error in an earlier step would
    // carry on. That is why rt itself is checked against the pattern first.
    ASSERT_TRUE(device->blit(rt.get(), same.get()));
    EXPECT_EQ(*device->readPixels32(same.get()), pattern);
    auto msaa = target(RenderTextureFormat::RGBA8, 0, 4, w, h);
    ASSERT_TRUE(device->blit(tex.get(), msaa.get()));
    auto fromMsaa = target(RenderTextureFormat::RGBA8, 0, 1, w, h);
    ASSERT_TRUE(device->blit(msaa.get(), fromMsaa.get()));
    EXPECT_EQ(*device->readPixels32(fromMsaa.get()), pattern);
    auto wide = target(RenderTextureFormat::RGBA8, 0, 1, w * 2, h);
    // Needed for the stretched copy: the new width is twice the old, and with a blending filter a
    // column would mix two texels.
    rt->setFilterMode(FilterMode::Point);
    ASSERT_TRUE(device->blit(rt.get(), wide.get()));
    const auto stretched = *device->readPixels32(wide.get());
    // Column 20 of the doubled picture has its centre at 20.5 / 2 = 10.25 in the source, inside
    // column 10. The height is the same, so row 5 stays row 5.
    EXPECT_EQ(stretched[static_cast<size_t>(5 * w * 2 + 20)], pattern[static_cast<size_t>(5 * w + 10)]);

    auto first = device->requestReadback(rt.get());
    auto second = device->requestReadback(rt.get(), ReadbackFormat::RGBAFloat);
    std::vector<int> order;
    // Attached after the request was made, which works because a request stays pending and reports
    // its end later. The callbacks write into a local list, so they have to run before the test
    // ends.
    first->onComplete = [&](const ReadbackRequest&) { order.push_back(1); };
    second->onComplete = [&](const ReadbackRequest&) { order.push_back(2); };
    device->waitForReadbacks();
    ASSERT_TRUE(first->done());
    EXPECT_FALSE(first->hasError());
    EXPECT_EQ(first->pixels32(), pattern);
    ASSERT_EQ(second->pixels().size(), pattern.size());
    // Index 5 is row 0, column 5, whose red is 5 * 7 = 35; as a float it comes back as 35 / 255.
    // The size check above guards this access.
    EXPECT_FLOAT_EQ(second->pixels()[5].r, 35.0f / 255.0f);
    // The callbacks come in the order of the requests, although the two ask for different formats.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(device->pendingReadbacks(), 0);

    // Single-channel float keeps full precision.
    auto single = target(RenderTextureFormat::RFloat, 0, 1, 4, 4);
    device->clear(single.get(), Color{0.123456f, 0.5f, 0.5f, 1});
    // Compared for exact equality: a half float has steps of about 0.00006 near this value and
    // would come back changed.
    EXPECT_EQ((*device->readPixels(single.get()))[3].r, 0.123456f);
}

TEST_F(DeviceTest, ScreenshotPngRunsTopToBottom) {
    const int w = device->screenWidth(), h = device->screenHeight();
    auto tex = std::make_shared<Texture2D>(2, 2, false);
    tex->setFilterMode(FilterMode::Point);
    // Device rows count from the bottom, while a PNG starts at the top. Two colours, one for each
    // row, show whether the writer turned the picture over.
    tex->setPixel(0, 0, Color::red());    // bottom left
    tex->setPixel(1, 0, Color::red());
    tex->setPixel(0, 1, Color::green());  // top row
    tex->setPixel(1, 1, Color::green());
    tex->apply();
    // A null destination stands for the device's own screen, which is what saveScreenshot() writes
    // out. The small texture is stretched over the whole of it.
    ASSERT_TRUE(device->blit(tex.get(), nullptr));
    const std::string path = (std::filesystem::temp_directory_path() / "zup_render_shot.png").string();
    ASSERT_TRUE(device->saveScreenshot(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Must stand between the two read calls: the first fills in the size and the file's own
    // format, and the format set here decides both PNG_IMAGE_SIZE and how the second one writes
    // the pixels.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(static_cast<int>(image.width), w);
    EXPECT_EQ(static_cast<int>(image.height), h);
    // Byte 1 is the green channel of the first pixel. Four bytes from the end begins the last
    // pixel, and its first byte is red.
    EXPECT_EQ(rgba[1], 255) << "first PNG row is the top (green)";
    EXPECT_EQ(rgba[rgba.size() - 4], 255) << "last PNG row is the bottom (red)";
    std::remove(path.c_str());

    // A path that cannot be opened is reported by the return value.
    EXPECT_FALSE(device->saveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(DeviceTest, OneCallScreenshotOfAFrame) {
    MeshRendererData cube = rendererOf(MeshPrimitives::cube(), material("Unlit", Color::red()));
    // No target of its own; the size comes from the 40 by 30 given to renderScreenshot().
    CameraData cam = cameraInto(nullptr);
    SceneFrame f;
    f.renderers = {&cube};
    const std::string path = (std::filesystem::temp_directory_path() / "zup_render_frame.png").string();
    // The two calls that must fail come before the good one: a frame without a camera, then a
    // width of 0.
    EXPECT_FALSE(renderScreenshot(f, 40, 30, path)) << "no camera";
    f.cameras = {&cam};
    EXPECT_FALSE(renderScreenshot(f, 0, 30, path));
    ASSERT_TRUE(renderScreenshot(f, 40, 30, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 30u);
    // Row 15, column 20 of a picture 40 wide: (15 * 40 + 20) * 4 = 2480, the first byte of the
    // middle pixel. Its blue, two bytes on, must be 0 to tell the cube from the background.
    const size_t centre = (15 * 40 + 20) * 4;
    EXPECT_EQ(rgba[centre], 255);
    EXPECT_EQ(rgba[centre + 2], 0);
    EXPECT_EQ(rgba[2], 255) << "corner shows the blue background";
    std::remove(path.c_str());
}

TEST_F(DeviceTest, DepthTargetsHoldDepth) {
    auto depth = target(RenderTextureFormat::Depth);
    MeshRendererData cube = rendererOf(MeshPrimitives::cube(), material("Unlit", Color::white()));
    CameraData cam = cameraInto(depth);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&cube};
    device->renderFrame(f);
    // A depth target is read through the float path, and the depth arrives in r. Nearer is
    // smaller: the cube gives less than 1, and the untouched corner keeps exactly 1, the far end.
    const auto px = *device->readPixels(depth.get());
    EXPECT_LT(px[Size / 2 * Size + Size / 2].r, 1.0f);
    EXPECT_EQ(px[0].r, 1.0f);
}

TEST_F(DeviceTest, ParticlesAndLinesDrawAsCameraFacingGeometry) {
    auto rt = target();
    CameraData cam = cameraInto(rt);
    cam.rotation = Quaternion::euler(0, 0, 30);  // rolled: billboards must still face it

    ParticleSystemData ps;
    // Without speed or an emitting shape the three particles lie on top of each other at the
    // origin, so the middle pixel must be theirs.
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 0.5f;
    ps.main.startColor = MinMaxGradient(Color::green());
    ps.shape.enabled = false;
    ps.emit(3);
    LineRendererData line;
    line.positions = {{-2, -1, 0}, {2, -1, 0}};
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = Color::red();

    SceneFrame f;
    f.cameras = {&cam};
    f.particleSystems = {&ps};
    f.lines = {&line};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    EXPECT_EQ(at(px, Size, Size / 2, Size / 2), (Color32{0, 255, 0, 255}));
    // The line does not pass through the middle of the picture and the camera is rolled, so the
    // point to read is found by projecting a place on the line.
    const Vector3 onLine = cam.worldToScreenPoint({0.5f, -1, 0});
    EXPECT_EQ(at(px, Size, static_cast<int>(onLine.x), static_cast<int>(onLine.y)), (Color32{255, 0, 0, 255}));
}

TEST_F(DeviceTest, CameraEventsProbesAndBadInput) {
    auto rt = target();
    CameraData cam = cameraInto(rt);
    std::vector<std::string> events;
    // Hooks are kept under the returned ids, which are needed to take them off again. They write
    // into a local list, so they must be removed before it goes away.
    const int begin = device->addBeginCameraHook([&](CameraData&) { events.push_back("begin"); });
    const int end = device->addEndCameraHook([&](CameraData&) { events.push_back("end"); });
    cam.onEndRender = [&](CameraData&) { events.push_back("camera end"); };
    SceneFrame f;
    // The frame is empty; a camera with nothing to draw still counts as rendered and still runs
    // its hooks.
    ASSERT_TRUE(device->renderCamera(f, cam));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "camera end"}));
    device->removeHook(begin);
    device->removeHook(end);
    events.clear();
    device->renderCamera(f, cam);
    // The camera's own callback is not a device hook, so it stays when both hooks are gone.
    EXPECT_EQ(events, (std::vector<std::string>{"camera end"}));

    ReflectionProbe probe;
    probe.resolution = 16;
    // Asked of the device directly, a probe is finished as soon as the call returns, unlike the
    // component, which can spread its faces over frames.
    const int id = device->renderProbe(probe, f);
    EXPECT_TRUE(device->isProbeFinished(id));
    EXPECT_FALSE(device->isProbeFinished(id + 100));

    EXPECT_FALSE(device->blit(rt.get(), rt.get())) << "feedback loop refused";

    // Vertices shrunk under existing indices: the sub-mesh is skipped, nothing crashes.
    LogCapture log;
    // LogCapture has to exist before the frame is drawn, as the message checked below is written
    // during renderFrame().
    auto mesh = MeshPrimitives::cube();
    // The three vertices are copied into a new vector before setVertices() runs, so the mesh is
    // not read while it is being replaced. The old indices stay and now point past the end.
    mesh->setVertices(std::vector<Vector3>(mesh->deviceData().vertices.begin(),
                                           mesh->deviceData().vertices.begin() + 3));
    MeshRendererData broken = rendererOf(mesh, material("Unlit", Color::white()));
    f.cameras = {&cam};
    f.renderers = {&broken};
    device->renderFrame(f);
    EXPECT_TRUE(log.contains("past its vertices"));
    // Blue in the middle shows that the broken mesh left no pixels and that the rest of the frame
    // still ran.
    EXPECT_EQ(at(*device->readPixels32(rt.get()), Size, Size / 2, Size / 2), (Color32{0, 0, 255, 255}));
}

TEST_F(DeviceTest, FormatQueries) {
    for (RenderTextureFormat f : {RenderTextureFormat::RGBA8, RenderTextureFormat::RGBAHalf,
                                  RenderTextureFormat::RFloat, RenderTextureFormat::RHalf, RenderTextureFormat::Depth})
        EXPECT_TRUE(device->supportsRenderTextureFormat(f)) << static_cast<int>(f);
    EXPECT_GE(device->maxTextureSize(), 4096);
}

// Linux lists one entry in this directory for each thread of the process, so the count includes
// threads that libraries started by themselves.
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The software driver runs threads of its own; left running to exit they race
// the leak checker. Releasing the last device stops them, and the next device
// starts afresh.
TEST(HeadlessDeviceLifetime, ReleasingTheLastDeviceStopsTheDriversThreads) {
    Log::setConsoleEnabled(false);
    const size_t before = threadCount();
    // The second round is the one that shows a device can be made again after everything was
    // stopped.
    for (int round = 0; round < 2; ++round) {
        {
            // The inner braces end the device's life before the count after them. Any further
            // owner of this pointer kept past the brace would keep the device, and with it the
            // driver's threads, running.
            auto device = RenderDevice::createHeadless(8, 8);
            if (!device) GTEST_SKIP() << "no EGL device on this machine";
            // Clearing and reading back puts the driver to work, so the count is taken after real
            // use and not just after creation.
            device->clear(nullptr, Color::red());
            auto px = device->readPixels32(nullptr);
            ASSERT_TRUE(px);
            EXPECT_EQ((*px)[0], (Color32{255, 0, 0, 255})) << "round " << round;
        }
        EXPECT_EQ(threadCount(), before) << "round " << round;
    }
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

// A floor far larger than its lamps' reach, drawn whole and in pieces by where the lamps reach:
// the same picture, and away from the lamps pieces that shade none of them.
TEST_F(DeviceTest, ALargeFloorDrawnInPiecesByItsLampsLooksTheSame) {
    constexpr int W = 160, H = 120;
    auto rt = target(RenderTextureFormat::RGBA8, 24, 1, W, H);
    auto m = material("Lit", Color{0.8f, 0.75f, 0.7f, 1});
    m->setFloat("_Smoothness", 0.6f);
    // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0. It runs 10 units
    // each way from the origin, against lamp ranges of 1.5 to 3.
    MeshRendererData floor = rendererOf(MeshPrimitives::cube(), m,
                                        Matrix4x4::trs({0, -0.05f, 0}, Quaternion::identity(), {20, 0.1f, 20}));
    CameraData cam = cameraInto(rt);
    auto lamp = [](LightType type, Vector3 at, Vector3 facing, float range, float angle, Color c) {
        LightData l;
        l.type = type;
        l.position = at;
        l.rotation = Quaternion::lookRotation(facing);
        l.range = range;
        l.spotAngle = angle;
        l.intensity = 2;
        l.color = c;
        return l;
    };
    // Facing straight down would be parallel to the up direction that lookRotation() builds on and
    // leave the turn undefined; the 0.001 in z avoids that. The cone of 70 degrees from a height
    // of 1.2 lights a circle of radius 1.2 * tan 35 = 0.84.
    const LightData down = lamp(LightType::Spot, {-1, 1.2f, 1}, {0, -1, 0.001f}, 2.5f, 70, Color::white());
    const LightData slant = lamp(LightType::Spot, {1.5f, 0.8f, 0.5f}, {-0.5f, -1, 1}, 3, 50, Color{1, 0.6f, 0.3f, 1});
    const LightData point = lamp(LightType::Point, {0.5f, 0.4f, 3}, {0, 0, 1}, 1.5f, 30, Color{0.3f, 0.5f, 1, 1});
    struct Case {
        const char* name;
        Vector3 eye, look;
        std::vector<const LightData*> lights;
    };
    // The cases go from one lamp to three. In the last the eye stands over the middle of the
    // floor, so half the slab lies behind it and pieces have to be cut or dropped at the camera
    // without leaving gaps.
    for (const Case& c : {Case{"a spot from above", {0, 3, -4}, {0, -3, 5}, {&down}},
                          Case{"a slanted spot", {0, 3, -4}, {0, -3, 5}, {&slant}},
                          Case{"two spots and a point", {0, 3, -4}, {0, -3, 5}, {&down, &slant, &point}},
                          Case{"the floor behind the eye", {0, 0.6f, 0}, {0, -0.4f, 1}, {&down, &slant, &point}}}) {
        cam.position = c.eye;
        cam.rotation = Quaternion::lookRotation(c.look);
        // Draws the same scene either whole or in pieces; the switch belongs to the device, and
        // everything else is rebuilt alike, so a difference can come only from the cutting.
        auto shot = [&](bool pieces) {
            device->setLightPieces(pieces);
            SceneFrame f = darkFrame();
            f.environment.ambientLight = Color{0.05f, 0.05f, 0.05f, 1};
            f.cameras = {&cam};
            f.renderers = {&floor};
            f.lights = c.lights;
            device->renderFrame(f);
            return device->readPixels32(rt.get()).value_or(std::vector<Color32>{});
        };
        const auto whole = shot(false);
        // Read before the second shot, because the statistics describe the latest frame. Those of
        // the cut frame are copied for the same reason.
        EXPECT_EQ(device->stats().lightPieces, 0) << c.name;
        const auto cut = shot(true);
        const RenderStats s = device->stats();
        device->setLightPieces(true);
        ASSERT_EQ(whole.size(), static_cast<size_t>(W * H)) << c.name;
        ASSERT_EQ(cut.size(), whole.size()) << c.name;
        EXPECT_GT(s.lightPieces, 1) << c.name;
        EXPECT_GT(s.lightPiecesDroppingLights, 0) << c.name << ": far pieces leave the lamps out";
        // The red limit of 60 lies well above the ambient alone, which gives about 0.05 * 0.8 *
        // 255 = 10. Together with the bounds below this makes sure that the compared pictures hold
        // both lit and dark floor; two black ones would match as well.
        int lit = 0, worst = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            lit += whole[i].r > 60;
            worst = std::max({worst, std::abs(whole[i].r - cut[i].r), std::abs(whole[i].g - cut[i].g),
                              std::abs(whole[i].b - cut[i].b)});
        }
        EXPECT_GT(lit, 50) << c.name << ": the lamps light part of the floor";
        EXPECT_LT(lit, W * H / 2) << c.name << ": and leave much of it dark";
        // A step of 1 in a channel is allowed for rounding, as a pixel may be interpolated within
        // another triangle once the floor is cut. A lamp missing from a piece would differ by far
        // more.
        EXPECT_LE(worst, 1) << c.name;
    }
}

// Draws their lamps reach all over, or no larger than the lamps' reach, stay one draw.
TEST_F(DeviceTest, DrawsTheirLampsReachAllOverStayWhole) {
    auto rt = target();
    auto m = material("Lit", Color::white());
    MeshRendererData cube = rendererOf(MeshPrimitives::cube(), m);
    MeshRendererData floor = rendererOf(MeshPrimitives::cube(), m,
                                        Matrix4x4::trs({0, -1, 0}, Quaternion::identity(), {6, 0.1f, 6}));
    CameraData cam = cameraInto(rt);
    LightData wide;
    wide.type = LightType::Point;
    wide.position = {0, 1, -1};
    // From (0, 1, -1) the farthest corner of the floor is about 5.4 away, so a range of 30 covers
    // both draws and there is no unlit part worth cutting off.
    wide.range = 30;
    SceneFrame f = darkFrame();
    f.cameras = {&cam};
    f.renderers = {&cube, &floor};
    f.lights = {&wide};
    device->renderFrame(f);
    // Kept before the next frame replaces the statistics. The second frame, with cutting switched
    // off, gives the number of draws to match.
    const int drawn = device->stats().drawCalls;
    EXPECT_EQ(device->stats().lightPieces, 0);
    device->setLightPieces(false);
    device->renderFrame(f);
    device->setLightPieces(true);
    EXPECT_EQ(device->stats().drawCalls, drawn);
}

}  // namespace
}  // namespace zup::test
