/*
 * Checks the advert settings in this process and the adverts themselves in the running game. The
 * settings tests call the parser, applySetting and pauseFromWindow directly and read results back
 * from the shared simulated network. The app tests start the real binary through ZupRun, then
 * search its log for events in order and, where a headless renderer exists, look at its
 * screenshot. A setting applied in this process doesn't reach that child, so a run that needs one
 * passes it as an argument.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/Display.h"
#include "game/shell/ZupAlamat.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/Window.h"

using namespace zup;

TEST(IklanSettings, SettingsAreRepeatableAndReachTheAdvertNetworkOrTheAddresses) {
    std::string error;
    auto cl = CommandLine::parse({"--setting", "iklan.rewarded=lost", "--setting", "berkas=http://h/x/",
                                  "--setting", "kosong="},
                                 error);
    ASSERT_TRUE(cl) << error;
    ASSERT_EQ(cl->settings.size(), 3u);
    EXPECT_EQ(cl->settings[1], (std::pair<std::string, std::string>{"berkas", "http://h/x/"}));
    // "kosong=" keeps its name with an empty value, while text without "=" or with nothing before
    // it is refused.
    EXPECT_EQ(cl->settings[2].second, "");
    for (const char* bad : {"tanpa", "=nilai"}) EXPECT_FALSE(CommandLine::parse({"--setting", bad}, error)) << bad;

    auto& net = SimulatedAdMediation::shared();
    struct Case {
        const char* name;
        const char* value;
        AdFormat format;
        AdOutcome outcome;
        bool available;
    };
    // The row order matters, because the network keeps its state between rows. "never" clears
    // available and leaves the outcome alone, so its row still expects the LostCallback set by the
    // first row. The last row shows that "watched" makes rewarded adverts available again.
    for (const Case& c : {Case{"iklan.rewarded", "lost", AdFormat::Rewarded, AdOutcome::LostCallback, true},
                          Case{"iklan.interstitial", "skipped", AdFormat::Interstitial, AdOutcome::Skipped, true},
                          Case{"iklan.appopen", "refused", AdFormat::AppOpen, AdOutcome::Refused, true},
                          Case{"iklan.rewarded", "never", AdFormat::Rewarded, AdOutcome::LostCallback, false},
                          Case{"iklan.rewarded", "watched", AdFormat::Rewarded, AdOutcome::Watched, true}}) {
        ASSERT_TRUE(applySetting(c.name, c.value, error)) << error;
        EXPECT_EQ(net.settings(c.format).outcome, c.outcome) << c.name << "=" << c.value;
        EXPECT_EQ(net.settings(c.format).available, c.available) << c.name << "=" << c.value;
    }
    ASSERT_TRUE(applySetting("iklan.rewarded.tampil", "2.5", error));
    EXPECT_DOUBLE_EQ(net.settings(AdFormat::Rewarded).showSeconds, 2.5);
    for (auto [n, v] : {std::pair{"iklan.rewarded", "maybe"}, std::pair{"iklan.video", "watched"},
                        std::pair{"iklan.rewarded.tampil", "-1"}, std::pair{"iklan.rewarded.tampil", "lama"}}) {
        // Cleared before each call, so that a message found afterwards comes from this refusal and
        // not an earlier one.
        error.clear();
        EXPECT_FALSE(applySetting(n, v, error)) << n << "=" << v;
        EXPECT_FALSE(error.empty());
    }
    ASSERT_TRUE(applySetting("redeem", "http://127.0.0.1:1/r", error));
    EXPECT_EQ(game::ZupAlamat::Ambil("redeem"), "http://127.0.0.1:1/r");
    // The address override outlives the call that set it, so it is dropped here for later tests in
    // the same process.
    game::ZupAlamat::reset();
}

TEST(IklanSettings, AMinimisedWindowSendsTheAppToTheBackground) {
    WindowEvent e;
    e.type = WindowEventType::Minimized;
    EXPECT_EQ(pauseFromWindow(e), std::optional<bool>(true));
    e.type = WindowEventType::Restored;
    EXPECT_EQ(pauseFromWindow(e), std::optional<bool>(false));
    // Losing focus gives no value at all, which differs from false: false reports a return,
    // nullopt asks for no change.
    e.type = WindowEventType::FocusLost;
    EXPECT_EQ(pauseFromWindow(e), std::nullopt);
}

namespace {

// Runs the binary and blocks until it ends. Gives its exit code, 127 if it could not be started,
// or -1 if a signal ended it.
int runZup(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZUP_BINARY;
        argv.push_back(bin.data());
        // argv points into these strings, so the copy is complete before the first pointer is
        // taken and must not change until execv.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        execv(bin.c_str(), argv.data());
        // Reached when execv fails. _exit leaves at once, so the child neither goes on running the
        // tests nor flushes buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One finished run: the constructor returns after the game has exited and its log is read. The
// process id in the folder name keeps test processes running side by side apart. The destructor
// deletes the folder, so the screenshot must be read while the object lives.
struct ZupRun {
    std::filesystem::path dir;
    std::string log;
    std::string shot;
    int code = -1;

    ZupRun(const std::string& name, const std::string& script, std::vector<std::string> extra = {}, bool picture = false) {
        dir = std::filesystem::temp_directory_path() / ("zup-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--data-dir", dir.string(), "--log",
                                         (dir / "log.txt").string(), "--script",
                                         std::string(ZUP_TEST_DATA_DIR) + "/" + script};
        if (picture) {
            shot = (dir / "shot.png").string();
            args.insert(args.end(), {"--screenshot", shot});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        code = runZup(args);
        std::ifstream in(dir / "log.txt");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~ZupRun() { std::filesystem::remove_all(dir); }
    // Searching from npos gives npos again, so in a chain of searches one missing line also fails
    // those that start from it.
    size_t find(const std::string& text, size_t from = 0) const { return log.find(text, from); }
};

// A pixel of the picture at (x, y) from the top-left, as RGBA.
std::array<uint8_t, 4> titik(const std::string& png, int x, int y) {
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = ImageCodec::decode(bytes);
    // An unreadable picture or a point past the right or bottom edge gives zeros, which the
    // callers' lower bounds on red reject.
    if (!img || x >= img->width || y >= img->height) return {0, 0, 0, 0};
    const uint8_t* p = img->at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool headlessPictures() { return RenderDevice::createHeadless(16, 16) != nullptr; }

}  // namespace

TEST(IklanApp, ACoinAdvertThenTheGachaTabInterstitialThenAnAppOpenOnReturn) {
    const bool pictures = headlessPictures();
    ZupRun run("iklan", "iklan.txt", {}, pictures);
    ASSERT_EQ(run.code, 0) << run.log;
    const size_t lobi = run.find("[Scene] loaded SCENEBARU");
    const size_t rewarded = run.find("[AturIklan] ▶ Rewarded [rw_koin_umum]", lobi);
    const size_t jejak = run.find("[IklanJejak] ", rewarded);
    // Searched from the advert's start, not from the trace line, so the payout and the trace may
    // come in either order.
    const size_t bayar = run.find("[EconomyManager] +1,500 | Total: 51,500", rewarded);
    const size_t inter = run.find("[AturIklan] ▶ Interstitial [toko_gacha]", bayar);
    const size_t appOpen = run.find("[AturIklan] ▶ AppOpen [app_open]", inter);
    for (size_t at : {lobi, rewarded, jejak, bayar, inter, appOpen}) EXPECT_NE(at, std::string::npos) << run.log;
    EXPECT_EQ(run.find("diblok"), std::string::npos) << "every request came when the rules allow it:\n" << run.log;
    if (pictures) {
        ASSERT_TRUE(std::filesystem::exists(run.shot));
    }
}

TEST(IklanApp, TheGachaTabCarriesTheAdvertIcon) {
    if (!headlessPictures()) GTEST_SKIP() << "no headless OpenGL device on this machine";
    ZupRun run("iklan-ikon", "iklan-ikon.txt", {}, true);
    ASSERT_EQ(run.code, 0) << run.log;
    // The icon's orange disc sits in the GACHA tab's top-right corner (1280 x 720 picture).
    const auto p = titik(run.shot, 704, 114);
    EXPECT_GT(p[0], 200);
    EXPECT_GT(p[1], 140);
    EXPECT_LT(p[2], 80);
    const auto tab = titik(run.shot, 600, 150);
    EXPECT_GT(tab[0], 200);  // the selected tab's own orange
}

TEST(IklanApp, ALostRewardedCloseIsEndedByTheWatchdogWithoutPaying) {
    ZupRun run("iklan-hilang", "iklan-hilang.txt", {"--setting", "iklan.rewarded=lost"});
    ASSERT_EQ(run.code, 0) << run.log;
    const size_t pertama = run.find("[AturIklan] ▶ Rewarded [rw_koin_umum]");
    // The first advert never reports its close, so a second request is refused while it counts as
    // showing. The watchdog must then free the slot for the third request to start.
    const size_t ditolak = run.find("rw_koin_umum diblok: iklan lain sedang tampil", pertama);
    const size_t watchdog =
        run.find("[AturIklan] Watchdog: callback tutup iklan tidak datang (Rewarded rw_koin_umum)", ditolak);
    const size_t kedua = run.find("[AturIklan] ▶ Rewarded [rw_koin_umum]", watchdog);
    for (size_t at : {pertama, ditolak, watchdog, kedua}) EXPECT_NE(at, std::string::npos) << run.log;
    EXPECT_EQ(run.find("[EconomyManager] +"), std::string::npos) << run.log;
    // An unknown outcome ends the program with code 2. The temporary run lasts until the
    // comparison is done, then removes its folder.
    EXPECT_EQ(ZupRun("iklan-salah", "iklan.txt", {"--setting", "iklan.rewarded=mungkin"}).code, 2);
}
