/*
 * Runs the banner carousel through its whole path: an address list goes in as JSON text, pictures
 * come from the disk cache or a local server, and the finished sprites turn on a timer or by
 * button. Most tests write pictures into the data folder first, under the names the carousel
 * itself gives, so that no network is needed. That folder outlives a test, so SetUp removes old
 * banner files before each one. Game time moves only when a test runs frames, at 0.02 s each,
 * while real downloads also need real waiting.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include "LiveFixture.h"
#include "game/live/BannerCarousel.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

namespace fs = std::filesystem;

// A picture of one colour, encoded to PNG bytes. The encoder's result is used unchecked, so the
// sizes must be ones it can encode.
std::string png(int w, int h) { return *ImageCodec::encodePng(pixel::Image::filled(w, h, 200, 40, 10)); }

class BannerTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        folder = AppFolders::shared().folderPath(AppFolder::Data);
        fs::create_directories(folder);
        for (const auto& f : Files::listFiles(folder, "banner_*")) fs::remove(f);
    }
    /// A carousel with its panel, picture and buttons; started on the next frame.
    BannerCarousel* Buat(std::vector<std::shared_ptr<Sprite>> lokal = {}) {
        GameObject* go = &RectTransform::create("BannerCarousel")->gameObject();
        // Kept off while the panel, picture, button and built-in banners are filled in, so the
        // carousel cannot start with half of its fields empty.
        go->setActive(false);
        RectTransform* panel = RectTransform::create("PanelBanner", &go->transform());
        auto* c = go->addComponent<BannerCarousel>();
        c->panelRoot = &panel->gameObject();
        c->bannerImage = RectTransform::create("Gambar", &panel->transform())->gameObject().addComponent<Image>();
        c->nextButton = RectTransform::create("BtnNext", &panel->transform())->gameObject().addComponent<Button>();
        c->localBanners = std::move(lokal);
        go->setActive(true);
        FrameLoop::runFrames(1, 0.02f);
        return c;
    }
    static std::shared_ptr<Sprite> Sprite1() { return Sprite::fromTexture(UiTexture::create(4, 2)); }
    // The default of 60 frames is 1.2 s of game time: enough to load cached pictures, and too
    // short for the 3-s wait to turn the banner.
    void Jalankan(BannerCarousel& c, std::string daftar, int frame = 60) {
        c.startRoutine(c.MuatDaftar(std::move(daftar)));
        FrameLoop::runFrames(frame, 0.02f);
    }
    // Addresses are pasted in unescaped, and extra keys go before "urls", so they must end with a
    // comma: Daftar({"a","b"}, "\"interval\":2,") gives {"interval":2,"urls":["a","b"]}.
    static std::string Daftar(const std::vector<std::string>& urls, const std::string& tambahan = "") {
        std::string s = "{" + tambahan + "\"urls\":[";
        for (size_t i = 0; i < urls.size(); ++i) s += (i ? ",\"" : "\"") + urls[i] + "\"";
        return s + "]}";
    }
    void Tulis(const std::string& nama, const std::string& isi) const { ASSERT_TRUE(Files::writeAll(folder / nama, isi)); }
    bool Ada(const std::string& nama) const { return fs::exists(folder / nama); }

    fs::path folder;
};

TEST_F(BannerTest, TheHashIsFnv1aOverUtf16Units) {
    EXPECT_EQ(BannerCarousel::StableHash("abc"), "1A47E90B");
    EXPECT_EQ(BannerCarousel::StableHash(""), "811C9DC5");
    // One unit per character below U+10000, two above: not the UTF-8 bytes.
    EXPECT_NE(BannerCarousel::StableHash("é"), BannerCarousel::StableHash("\xC3\xA9\xC3"));
    // The hash becomes part of a file name and has eight hex digits here too, with a character
    // outside ASCII in the address.
    EXPECT_EQ(BannerCarousel::StableHash("https://a/é").size(), 8u);
}

TEST_F(BannerTest, TwelveAddressesShowTenAndTheCleanUpKeepsAllTwelve) {
    BannerCarousel* c = Buat();
    std::vector<std::string> urls;
    for (int i = 0; i < 12; ++i) {
        urls.push_back("https://banner.example/" + std::to_string(i) + ".png");
        // Each picture is already stored under its cache name, so the list loads without a
        // download.
        Tulis(c->NamaImg(urls.back()), png(8, 4));
    }
    // Neither this name nor the next belongs to an address in the list, so these are the two files
    // the clean-up log counts. The two after them must stay: the first starts with "banner_" but
    // is no picture cache, the second lacks the prefix.
    Tulis("banner_DEADBEEF.img", "lama");
    Tulis("banner_DEADBEEF_k1440.raw", "lama");
    Tulis("banner_config.json", "{}");
    Tulis("bukan_banner.img", "x");
    Jalankan(*c, Daftar(urls));
    EXPECT_EQ(c->Sprites().size(), 10u);
    EXPECT_TRUE(AdaLog("[Banner] ✅ 10 banner remote ready"));
    EXPECT_TRUE(AdaLog("[Banner] cache banner lama dibuang: 2 file"));
    // Addresses 10 and 11 are not shown, yet their files stay. The clean-up goes by the full list,
    // not by the ten sprites.
    for (const auto& u : urls) EXPECT_TRUE(Ada(c->NamaImg(u))) << u;
    EXPECT_FALSE(Ada("banner_DEADBEEF.img"));
    EXPECT_TRUE(Ada("banner_config.json"));
    EXPECT_TRUE(Ada("bukan_banner.img"));
    // Narrow pictures stay at their size and get no small cache.
    EXPECT_EQ(c->Sprites()[0]->texture()->width(), 8);
    EXPECT_TRUE(Files::listFiles(folder, "banner_*.raw").empty());
    EXPECT_TRUE(c->PanelTerbuka());
}

TEST_F(BannerTest, AWidePictureIsShrunkOnceAndADamagedSmallCacheIsRebuilt) {
    BannerCarousel* c = Buat();
    const std::string url = "https://banner.example/lebar.png";
    Tulis(c->NamaImg(url), png(2880, 1000));
    Jalankan(*c, Daftar({url}));
    ASSERT_EQ(c->Sprites().size(), 1u);
    EXPECT_EQ(c->Sprites()[0]->texture()->width(), 1440);
    EXPECT_EQ(c->Sprites()[0]->texture()->height(), 500);
    // The small cache holds bare pixels of three bytes: 1440 x 500 x 3 = 2,160,000, with no
    // header.
    EXPECT_EQ(Files::size(folder / c->NamaRaw(url)), 2'160'000u);
    // The height isn't stored in the file and comes from its length: 2,160,000 / (1440 x 3) = 500
    // rows.
    EXPECT_EQ(c->MuatCacheKecil(folder / c->NamaRaw(url))->height(), 500);

    // A length that is not whole rows of 1440 pixels: deleted, and made again from the ".img".
    Tulis(c->NamaRaw(url), std::string(4321, '\x7f'));
    // One row is 4320 bytes, so 4321 is a single byte too many.
    EXPECT_EQ(c->MuatCacheKecil(folder / c->NamaRaw(url)), nullptr);
    EXPECT_FALSE(Ada(c->NamaRaw(url)));
    // The call above deleted the damaged file. It is written again so that the normal loading path
    // meets it as well.
    Tulis(c->NamaRaw(url), std::string(4321, '\x7f'));
    Jalankan(*c, Daftar({url}));
    EXPECT_EQ(Files::size(folder / c->NamaRaw(url)), 2'160'000u);
    EXPECT_EQ(c->Sprites()[0]->texture()->height(), 500);
}

TEST_F(BannerTest, DownloadsAreCachedAndAPictureOverTheCapIsSkipped) {
    zup::test::LoopbackServer server;
    server.routes().Get("/kecil.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(png(16, 9), "image/png");
    });
    server.routes().Get("/besar.png", [](const httplib::Request&, httplib::Response& res) {
        // One byte over the cap, the smallest size that must be refused. The log cuts sizes to
        // whole megabytes, hence its "3MB > 3MB".
        res.set_content(std::string(BannerCarousel::MAX_IMAGE_BYTES + 1, 'x'), "image/png");
    });
    server.routes().Get("/rusak.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("bukan gambar", "image/png");
    });
    // Refused on its announced length before any byte of it arrives.
    server.routes().Get("/jumbo.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5'000'000, 'x'), "image/png");
    });
    ASSERT_TRUE(server.start());
    BannerCarousel* c = Buat();
    const std::string kecil = server.url("/kecil.png"), besar = server.url("/besar.png"), rusak = server.url("/rusak.png"),
                      jumbo = server.url("/jumbo.png");
    c->startRoutine(c->MuatDaftar(Daftar({besar, kecil, rusak, jumbo})));
    // The downloads take real time: frames alone run far faster.
    for (int i = 0; i < 2000 && c->Sprites().empty(); ++i) {
        FrameLoop::runFrames(1, 0.02f);
        // At 5 ms a round, 2000 rounds give the server at least ten seconds before the test gives
        // up. The loop ends as soon as there is a sprite.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop stops at the first sprite, and the checks below already expect log lines for #2 and
    // #3. So the sprites may only be handed over once the whole list has been worked through.
    ASSERT_EQ(c->Sprites().size(), 1u);
    EXPECT_TRUE(AdaLog("[Banner] #0 SKIP — 3MB > 3MB cap. Kompres dulu sebelum upload!"));
    EXPECT_TRUE(AdaLog("[Banner] #2 download gagal: "));
    EXPECT_TRUE(AdaLog("[Banner] #3 SKIP — 4MB > 3MB cap. Kompres dulu sebelum upload!"));
    // A refused or unreadable picture must leave no file, or the next run would take it for a
    // cached one.
    EXPECT_FALSE(Ada(c->NamaImg(jumbo)));
    EXPECT_FALSE(Ada(c->NamaImg(besar)));
    EXPECT_FALSE(Ada(c->NamaImg(rusak)));
    EXPECT_TRUE(Ada(c->NamaImg(kecil)));
}

TEST_F(BannerTest, TheListsIntervalIsTakenOnlyAboveHalfASecond) {
    struct Kasus {
        const char* tambahan;
        float tunggu;
    };
    // 0.5 itself is refused, as the limit has to be passed. Refused and missing values leave the
    // wait at 3 s.
    const Kasus kasus[] = {{"", 3}, {"\"interval\":0.5,", 3}, {"\"interval\":-4,", 3}, {"\"interval\":2,", 2}};
    for (const Kasus& k : kasus) {
        BannerCarousel* c = Buat();
        Tulis(c->NamaImg("https://b/1.png"), png(4, 4));
        // Five frames are enough because the picture is on disk.
        Jalankan(*c, Daftar({"https://b/1.png"}, k.tambahan), 5);
        EXPECT_FLOAT_EQ(c->Tunggu(), k.tunggu) << k.tambahan;
        destroy(&c->gameObject());
    }
}

TEST_F(BannerTest, BadListsKeepTheBuiltInBanners) {
    BannerCarousel* c = Buat({Sprite1()});
    // In order: no addresses, an array instead of an object, text cut short, an empty address, and
    // an address with no picture on disk. After each one the single built-in banner must still be
    // there.
    for (const char* teks : {"{\"urls\":[]}", "[]", "{\"urls\":", "{\"urls\":[\"\"]}", "{\"urls\":[\"https://b/tidak-ada.png\"]}"}) {
        c->startRoutine(c->MuatDaftar(teks));
        FrameLoop::runFrames(5, 0.02f);
        EXPECT_EQ(c->Sprites().size(), 1u) << teks;
    }
    EXPECT_TRUE(AdaLog("[Banner] JSON valid tapi urls kosong — stay pakai localBanners."));
}

TEST_F(BannerTest, OneBannerStaysAndNoneHidesThePanel) {
    BannerCarousel* kosong = Buat();
    EXPECT_FALSE(kosong->panelRoot->activeSelf());
    // Open must not bring up a panel that has no picture to show.
    kosong->Open();
    EXPECT_FALSE(kosong->panelRoot->activeSelf());

    BannerCarousel* satu = Buat({Sprite1()});
    EXPECT_TRUE(satu->panelRoot->activeSelf());
    // 250 frames are 5 s, well past the 3-s wait, so a lone banner has had its chance to turn.
    FrameLoop::runFrames(250, 0.02f);
    EXPECT_EQ(satu->Index(), 0);
    satu->nextButton->onClick().invoke();
    EXPECT_EQ(satu->Index(), 0);

    BannerCarousel* dua = Buat({Sprite1(), Sprite1()});
    FrameLoop::runFrames(160, 0.02f);  // past the 3-s wait
    // 160 frames are 3.2 s: one turn is due, and a second would need 6 s.
    EXPECT_EQ(dua->Index(), 1);
    dua->Prev();
    EXPECT_EQ(dua->Index(), 0);
    dua->Close();
    EXPECT_FALSE(dua->panelRoot->activeSelf());
    EXPECT_FALSE(dua->PanelTerbuka());
}

}  // namespace
}  // namespace zup::game::test
