// Pictures and materials by resource path, from files written by the image codec.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include <unistd.h>

#include "platform/fs/Files.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/render/RenderResources.h"

namespace zup {
namespace {

namespace fs = std::filesystem;

// Writes small pictures and material files into a content folder of its own, then loads them back
// through RenderResources by path without extension. SetUp points the process-wide content root at
// that folder, and TearDown puts the old root back and deletes the folder. One test checks
// decoding, row order and the sharing of textures by path. The other follows a material file into
// floats, ints, colours and a texture reference, then feeds in malformed ones.
class RenderResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same id are deleted next.
        root = fs::temp_directory_path() / ("zup-render-resources-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Livery");
        fs::create_directories(root / "Cat");
        previousRoot = Resources::contentRoot();
        Resources::setContentRoot(root.string());
        Resources::reset();
        RenderResources::install();
    }
    void TearDown() override {
        Resources::reset();
        Resources::setContentRoot(previousRoot);
        fs::remove_all(root);
    }
    // A failed ASSERT here returns from this helper alone, so the calling test carries on with the
    // file absent.
    void write(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(Files::writeAll(root / relative, bytes));
    }
    // 2x2: top row red, green; bottom row blue, white.
    static pixel::Image picture() {
        pixel::Image image = pixel::Image::filled(2, 2, 0, 0, 0);
        const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (int i = 0; i < 4; ++i) {
            // Row 0 is the picture's top: i = 2 gives column 0, row 1, the blue bottom-left pixel.
            std::uint8_t* p = image.at(i % 2, i / 2);
            p[0] = colours[i][0];
            p[1] = colours[i][1];
            p[2] = colours[i][2];
        }
        return image;
    }
    fs::path root;
    std::string previousRoot;
};

TEST_F(RenderResourcesTest, PngAndJpegLoadIntoTexturesBottomRowFirst) {
    write("Livery/Merah.png", *ImageCodec::encodePng(picture()));
    // JPEG is lossy, so the picture is one flat colour and is compared below with a tolerance of
    // 0.05, about 13 steps of 255.
    write("Livery/Foto.jpg", *ImageCodec::encodeJpeg(pixel::Image::filled(16, 8, 200, 40, 40), 95));
    auto png = RenderResources::texture("Livery/Merah");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 2);
    // The name is the last part of the path: "Livery/Merah" gives "Merah".
    EXPECT_EQ(png->name(), "Merah");
    // Texture rows run bottom to top: (0, 0) is the picture's bottom-left pixel.
    EXPECT_EQ(png->getPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(png->getPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(png->getPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(RenderResources::texture("Livery/Merah"), png) << "one texture per path until unloaded";

    auto jpeg = RenderResources::texture("Livery/Foto");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_EQ(jpeg->height(), 8);
    EXPECT_NEAR(jpeg->getPixel(3, 3).r, 200 / 255.0f, 0.05f);

    // The bytes start as a PNG signature does but no image follows, so the file is found and its
    // decoding fails; "Hilang" has no file at all.
    write("Livery/Rusak.png", "\x89PNG but nothing else");
    LogCapture capture;
    EXPECT_FALSE(RenderResources::texture("Livery/Rusak"));
    EXPECT_FALSE(RenderResources::texture("Livery/Hilang"));
    EXPECT_TRUE(capture.contains("[Resources]"));
}

TEST_F(RenderResourcesTest, MaterialsReadTheirValuesAndTexturesByPath) {
    write("Livery/Merah.png", *ImageCodec::encodePng(picture()));
    // _BaseColor gives three numbers and must come back with alpha 1, while _EmissionColor carries
    // its own alpha of 0.5.
    write("Cat/Merah.mat", R"({"shader": "Lit", "floats": {"_Smoothness": 0.25}, "ints": {"_Mode": 2},
        "colors": {"_BaseColor": [1, 0, 0], "_EmissionColor": [0, 0.5, 0, 0.5]},
        "textures": {"_BaseMap": "Livery/Merah"}})");
    auto material = RenderResources::material("Cat/Merah");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "Merah");
    EXPECT_FLOAT_EQ(material->getFloat("_Smoothness"), 0.25f);
    EXPECT_EQ(material->getInt("_Mode"), 2);
    EXPECT_EQ(material->getColor("_BaseColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(material->getColor("_EmissionColor"), Color(0, 0.5f, 0, 0.5f));
    // Compares pointers: the material must hold the same texture object that a direct lookup of
    // the path returns.
    EXPECT_EQ(material->getTexture("_BaseMap"), RenderResources::texture("Livery/Merah"));

    struct Case {
        const char* name;
        const char* json;
    };
    // The last case is 2^32, which does not fit a 32-bit int and must be refused, not wrapped to
    // 0.
    const Case bad[] = {
        {"not json", "{"},
        {"not an object", "[]"},
        {"shader not text", R"({"shader": 3})"},
        {"section not an object", R"({"floats": [1]})"},
        {"colour too short", R"({"colors": {"_BaseColor": [1, 0]}})"},
        {"int out of range", R"({"ints": {"_Mode": 4294967296}})"},
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].name);
        // A path for each case, "Cat/Rusak0" to "Cat/Rusak5", so no result kept for an earlier
        // path can answer for this one.
        const std::string path = "Cat/Rusak" + std::to_string(i);
        write(path + ".mat", bad[i].json);
        // A fresh capture per case, so a "malformed" line from an earlier case cannot satisfy this
        // one.
        LogCapture capture;
        EXPECT_FALSE(RenderResources::material(path));
        EXPECT_TRUE(capture.contains("malformed"));
    }
}

}  // namespace
}  // namespace zup
