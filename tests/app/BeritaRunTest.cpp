// The makers' news file and banners in the running game: a minimum version above the
// build's gates the lobby behind the update popup while two banners load and are cached;
// with the file host down the banners come from the cache and no popup shows.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

namespace fs = std::filesystem;

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

// Each picture is one flat colour, so size and shade are all that tell the two banners apart.
std::string png(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    return *zup::ImageCodec::encodePng(zup::pixel::Image::filled(w, h, r, g, b));
}

// Looks at the folder itself, not below it, and needs both ends of the name to match:
// banner_config.json shares the prefix but counts for neither ".img" nor ".raw". A missing folder
// throws from the iterator.
size_t jumlah(const fs::path& folder, const std::string& akhiran) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string nama = e.path().filename().string();
        n += nama.starts_with("banner_") && nama.ends_with(akhiran) ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(BeritaRun, TheUpdateGateHoldsTheLobbyAndTheBannersComeBackFromTheCacheOffline) {
    // Held by pointer so the test can take the host down halfway, between the two runs.
    auto server = std::make_unique<LoopbackServer>();
    const std::string lebar = png(2880, 1000, 220, 60, 20), kecil = png(900, 400, 20, 90, 200);
    server->routes().Get("/berkas/NEWSZUP", [](const httplib::Request& req, httplib::Response& res) {
        // The cache-defeating query is always there.
        if (!req.has_param("t")) {
            res.status = 400;
            return;
        }
        // showPopup is false on purpose: the popup expected below can then come only from
        // minVersion 999.0 lying above the build's own version.
        res.set_content(R"({"latestVersion":"999.1","title":"Zup 999 sudah rilis","message":"Wajib update dulu ya.",)"
                        R"("showPopup":false,"updateLink":"https://toko.example/zup","minVersion":"999.0"})",
                        "application/json");
    });
    server->routes().Get("/gambar/lebar.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(lebar, "image/png");
    });
    server->routes().Get("/gambar/kecil.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(kecil, "image/png");
    });
    ASSERT_TRUE(server->start());
    // Built after the start because the list carries the running server's own addresses; its route
    // is therefore added last, with a copy of the text that is later compared with the cache.
    const std::string daftar =
        R"({"interval":4,"urls":[")" + server->url("/gambar/lebar.png") + R"(",")" + server->url("/gambar/kecil.png") + R"("]})";
    server->routes().Get("/berkas/BANNERZUP", [daftar](const httplib::Request&, httplib::Response& res) {
        res.set_content(daftar, "application/json");
    });
    const std::string berkas = "berkas=" + server->url("/berkas/");
    const auto dir = freshDir("zup-berita-banner-");
    int rc = -1;
    const std::string log = runScript("berita-banner.txt", dir,
                                      {"--size", "1280x720", "--setting", berkas, "--check-ui", "--ui-texts", (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    // A wait line in the log fails the test even when the game exits with 0.
    EXPECT_FALSE(ada(log, "[Script] wait for")) << log;
    expectInOrder(log, {"🎆 [NEWS] POPUP BERHASIL NONGOL BOZ!", "[NEWS] buka link update: https://toko.example/zup",
                        "[Banner] ✅ 2 banner remote ready"});
    EXPECT_TRUE(ada(log, "[UiCheck] berita 1280x720: 0 faults")) << log;
    const std::string teks = readText(dir / "teks.txt");
    // The dump has the object's path, a tab, then its text; this one button serves for updating or
    // closing, so its label shows which case was chosen.
    EXPECT_TRUE(ada(teks, "NewsManager/PanelBerita/BtnUpdateAtauTutup/Label\tUPDATE SEKARANG")) << teks;
    EXPECT_TRUE(ada(teks, "NewsManager/PanelBerita/Judul\tZup 999 sudah rilis")) << teks;
    const fs::path data = dir / "data";
    // The cached list must equal the served text byte for byte.
    EXPECT_EQ(readText(data / "banner_config.json"), daftar);
    EXPECT_EQ(jumlah(data, ".img"), 2u);
    EXPECT_EQ(jumlah(data, ".raw"), 1u);

    // The second run keeps the same folder and the same host setting, so the address now leads
    // nowhere and the banners can come only from what the first run stored. Resetting any earlier
    // would leave nothing cached.
    server.reset();
    const std::string shot = (dir / "banner.png").string();
    const std::string lagi = runScript("banner-cache.txt", dir,
                                       {"--size", "1280x720", "--setting", berkas, "--check-ui", "--screenshot", shot}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_FALSE(ada(lagi, "[Script] wait for")) << lagi;
    expectInOrder(lagi, {"[Banner] Offline — pakai JSON cache session sebelumnya.", "[Banner] ✅ 2 banner remote ready"});
    EXPECT_TRUE(ada(lagi, "❌ [NEWS] GAGAL KONEK BANG!")) << lagi;
    // The shorter text also matches the first run's popup line, so the minimum version seen then
    // must not gate an offline start.
    EXPECT_FALSE(ada(lagi, "[NEWS] POPUP")) << lagi;
    EXPECT_TRUE(ada(lagi, "[UiCheck] banner 1280x720: 0 faults")) << lagi;
    EXPECT_TRUE(fs::exists(shot));
}
