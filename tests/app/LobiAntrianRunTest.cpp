// The lobby's popups that open by themselves take turns on a fresh install: the daily
// login panel, the news and the banners stand one at a time, at three screen sizes,
// and the layout check finds nothing on top of anything.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

// A picture of one flat colour, already encoded, so the routes can serve it without any file.
std::string png(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    return *zup::ImageCodec::encodePng(zup::pixel::Image::filled(w, h, r, g, b));
}

}  // namespace

TEST(LobiAntrianRun, TheDailyPanelTheNewsAndTheBannersOpenOneAtATime) {
    auto server = std::make_unique<LoopbackServer>();
    const std::string merah = png(900, 400, 220, 60, 20), biru = png(900, 400, 20, 90, 200);
    // Atomic because the server answers requests on its own threads. Three runs fetching two
    // banners each bring it to 6.
    std::atomic<int> gambarDiambil{0};
    server->routes().Get("/gambar/merah.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(merah, "image/png");
        ++gambarDiambil;
    });
    server->routes().Get("/gambar/biru.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(biru, "image/png");
        ++gambarDiambil;
    });
    // The news answers once every run's banners are in, so it is always the last to ask for its turn.
    server->routes().Get("/berkas/NEWSZUP", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 200 x 50 ms = 10 s for the six pictures, then answers anyway, so a run
        // that never fetches its banners cannot hang the others.
        for (int i = 0; i < 200 && gambarDiambil < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A picture counted here has only been handed to the server; the pause gives the games
        // time to receive it and queue the banner panel.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(R"({"latestVersion":"0.0.1","title":"Event baru!","message":"Balap malam minggu ini.","showPopup":true})",
                        "application/json");
    });
    ASSERT_TRUE(server->start());
    // The list holds full addresses, so it is put together once the server is up.
    const std::string daftar =
        R"({"interval":4,"urls":[")" + server->url("/gambar/merah.png") + R"(",")" + server->url("/gambar/biru.png") + R"("]})";
    // Added after the start but before the first game is launched, so no request can come too
    // early for it.
    server->routes().Get("/berkas/BANNERZUP", [daftar](const httplib::Request&, httplib::Response& res) {
        res.set_content(daftar, "application/json");
    });
    const std::string berkas = "berkas=" + server->url("/berkas/");
    const std::vector<std::string> sizes = {"1280x720", "1920x1080", "2400x1080"};
    std::vector<std::future<std::string>> runs;
    // The runs must overlap. One after another, the first would bring the count only to 2, and its
    // news would sit out the full 10 s.
    for (const std::string& size : sizes)
        runs.push_back(std::async(std::launch::async, [&, size] {
            // Each run has its own folder and so its own fresh install, with no daily login or
            // news already seen.
            const auto dir = freshDir("zup-lobi-antrian-" + size + "-");
            int rc = -1;
            std::string log = runScript("lobi-antrian.txt", dir,
                                        {"--size", size, "--setting", berkas, "--setting", "harian.otomatis=nyala", "--check-text",
                                         "--mark-shots", (dir / "tanda").string()},
                                        &rc);
            // The status travels inside the log, since the thread returns only that text; the loop
            // below searches for it.
            if (rc != 0) log += "\nexit status " + std::to_string(rc);
            if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
            return log;
        }));
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Blocks until that run is over, so results are judged in the order of sizes, whichever
        // finishes first.
        const std::string log = runs[i].get();
        SCOPED_TRACE(sizes[i]);
        EXPECT_FALSE(ada(log, "exit status")) << log;
        EXPECT_FALSE(ada(log, "[InputScript]")) << log;
        EXPECT_FALSE(ada(log, "[Script] wait for")) << log;
        // Turns do not follow arrival: the banners queue before the news, yet the news goes first
        // once the daily panel closes.
        expectInOrder(log, {"[Lobi] giliran PanelHarian", "[Lobi] PanelBanner menunggu giliran di belakang PanelHarian",
                            "[Lobi] PanelBerita menunggu giliran di belakang PanelHarian", "[Lobi] giliran PanelBerita",
                            "[Lobi] giliran PanelBanner"});
        // One layout check for each panel while it stands, and a last one for the lobby.
        for (const char* mark : {"antre-harian", "antre-berita", "antre-banner", "antre-lobi"})
            EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + mark + " " + sizes[i] + ": 0 faults")) << mark << "\n" << log;
    }
}
