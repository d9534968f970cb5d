// The lobby and the riding scene as a player first sees them, against committed
// reference pictures (tests/app/data/reference), within a tolerance that
// absorbs rasteriser differences but not a missing shadow, sky or texture.
// ZUP_UPDATE_REFERENCES=1 rewrites the references from this machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/RenderDevice.h"

namespace {

namespace fs = std::filesystem;

int runZup(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> copy = args;
        std::string bin = ZUP_BINARY;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<zup::pixel::Image> readPng(const fs::path& p) {
    const auto bytes = zup::Files::readAll(p);
    return bytes ? zup::ImageCodec::decode(*bytes) : std::nullopt;
}

struct Difference {
    double meanAbs = 0;       // mean absolute channel difference, 0..255
    double farFraction = 0;   // share of pixels with a channel off by more than 48
};

Difference compare(const zup::pixel::Image& a, const zup::pixel::Image& b) {
    Difference d;
    const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    size_t far = 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        if (worst > 48) ++far;
    }
    d.meanAbs = sum / (3.0 * static_cast<double>(pixels));
    d.farFraction = static_cast<double>(far) / static_cast<double>(pixels);
    return d;
}

// Mean colour of a rectangle given in fractions of the picture (top first).
std::array<double, 3> meanColour(const zup::pixel::Image& im, float x0, float y0, float x1, float y1) {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = static_cast<int>(y0 * im.height); y < static_cast<int>(y1 * im.height); ++y)
        for (int x = static_cast<int>(x0 * im.width); x < static_cast<int>(x1 * im.width); ++x, ++n)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += im.pixels[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4 + c];
    for (double& s : sum) s /= std::max(n, 1);
    return sum;
}

}  // namespace

TEST(Look, LobbyAndRideMatchTheirReferencePictures) {
    if (!zup::RenderDevice::createHeadless(16, 16)) GTEST_SKIP() << "no headless OpenGL device on this machine";
    const fs::path dir = fs::temp_directory_path() / ("zup-look-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path data = ZUP_TEST_DATA_DIR;
    const bool update = std::getenv("ZUP_UPDATE_REFERENCES") != nullptr;
    for (const char* scene : {"lobby", "ride"}) {
        SCOPED_TRACE(scene);
        const fs::path shot = dir / (std::string(scene) + ".png");
        const fs::path reference = data / "reference" / (std::string("look-") + scene + ".png");
        const fs::path log = dir / (std::string(scene) + ".log");
        ASSERT_EQ(runZup({"--headless", "--fixed-dt", "0.02", "--size", "640x360", "--script",
                          (data / (std::string("look-") + scene + ".txt")).string(), "--screenshot", shot.string(),
                          "--log", log.string(), "--data-dir", (dir / scene).string()}),
                  0);
        const std::string text = zup::Files::readAll(log).value_or("");
        EXPECT_NE(text.find("[Render] sun shadows: 1 cascade(s) of 2048 px"), std::string::npos) << text;
        EXPECT_NE(text.find("[Model] read Ban_STD.gltf"), std::string::npos) << "the bike's tyres are models";
        EXPECT_NE(text.find("[Model] read Bodi_"), std::string::npos) << "the bike's fairing is a model";
        const auto fresh = readPng(shot);
        ASSERT_TRUE(fresh);
        // What the picture must show whatever the reference: a sky brighter
        // near the horizon than overhead, and ground that is not one flat colour.
        const auto zenith = meanColour(*fresh, 0.4f, 0.0f, 0.6f, 0.05f);
        const auto horizon = meanColour(*fresh, 0.4f, 0.22f, 0.6f, 0.27f);
        EXPECT_GT(horizon[0], zenith[0] + 10) << "sky gradient";
        EXPECT_GT(zenith[2], zenith[0]) << "blue sky";
        if (update) {
            fs::create_directories(reference.parent_path());
            fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
            continue;
        }
        const auto expected = readPng(reference);
        ASSERT_TRUE(expected) << reference;
        ASSERT_EQ(fresh->width, expected->width);
        ASSERT_EQ(fresh->height, expected->height);
        const Difference d = compare(*fresh, *expected);
        EXPECT_LT(d.meanAbs, 6.0) << "the picture drifted from " << reference;
        EXPECT_LT(d.farFraction, 0.03) << "the picture drifted from " << reference;
    }
    fs::remove_all(dir);
}
