// The modification menu's tools in the running garage: one screen at a time, the lobby
// hidden under a tool, one worn mark a list, and no rider in the way of the bike.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"

#include <array>

using zup::test::runScript;
using zup::test::shownText;
using zup::test::shownTexts;

namespace {

// Shown texts whose path holds the piece.
std::vector<zup::test::ShownText> denganJalur(const std::vector<zup::test::ShownText>& semua, const std::string& potongan) {
    std::vector<zup::test::ShownText> out;
    for (const auto& t : semua)
        if (t.path.find(potongan) != std::string::npos) out.push_back(t);
    return out;
}

std::string semuaTeks(const std::vector<zup::test::ShownText>& semua) {
    std::string s;
    for (const auto& t : semua) s += t.path + "\t" + t.text + "\n";
    return s;
}

// The pixel at a point given from the top-left corner, as fractions of the picture.
std::array<int, 3> piksel(const std::filesystem::path& png, float x, float y) {
    const auto img = zup::ImageCodec::decode(zup::test::readText(png));
    if (!img) return {-1, -1, -1};
    const uint8_t* p = img->at(int(img->width * x), int(img->height * y));
    return {p[0], p[1], p[2]};
}

struct Jalan {
    std::string log;
    std::vector<zup::test::ShownText> teks;
    std::filesystem::path gambar;
};

Jalan jalankan(const std::filesystem::path& dir, const std::string& script) {
    int rc = -1;
    Jalan j;
    const auto teks = dir / (script + ".teks");
    j.gambar = dir / (script + ".png");
    j.log = runScript(script, dir, {"--ui-texts", teks.string(), "--screenshot", j.gambar.string()}, &rc);
    EXPECT_EQ(rc, 0) << j.log;
    EXPECT_EQ(j.log.find("no UI object"), std::string::npos) << j.log;
    j.teks = shownTexts(teks);
    return j;
}

}  // namespace

TEST(GarageToolsRun, AToolClosesThePartListAndItsCardAndTheLobbyAndRidersStayOutOfItsWay) {
    const auto dir = zup::test::freshDir("zup-alat-");
    {
        // A previewed body, then the paint shop: the list and the previewed item's card go.
        const Jalan j = jalankan(dir, "garage-tool-paint.txt");
        // The body close-up before it looked through the seated rider's legs.
        EXPECT_NE(j.log.find("[GarageCamera] rider duduk menutupi Cam_ModifBody, disembunyikan"), std::string::npos) << j.log;
        EXPECT_TRUE(denganJalur(j.teks, "GarasiMenu/").empty()) << semuaTeks(j.teks);
        EXPECT_FALSE(shownText(j.teks, "PaintShop/PanelCat/Bar/Harga").empty()) << semuaTeks(j.teks);
        // The standing lobby rider used to show up behind the bike, head over the seat.
        const auto kepala = piksel(j.gambar, 0.449f, 0.167f);
        EXPECT_GT(kepala[0], 120) << kepala[0] << "," << kepala[1] << "," << kepala[2];
    }
    {
        // The placement editor over a tried-on pipe: nothing of the list covers the pipe.
        const Jalan j = jalankan(dir, "garage-tool-fitment.txt");
        EXPECT_TRUE(denganJalur(j.teks, "GarasiMenu/").empty()) << semuaTeks(j.teks);
        EXPECT_FALSE(denganJalur(j.teks, "ZUP_Fitment/").empty()) << semuaTeks(j.teks);
        EXPECT_EQ(j.log.find("Membatalkan Preview"), std::string::npos) << j.log;
    }
    {
        // CEPER hides the menu for its own panel: the lobby's buttons and bike card stay hidden.
        const Jalan j = jalankan(dir, "garage-tool-ceper.txt");
        EXPECT_TRUE(denganJalur(j.teks, "GarasiMenu/").empty()) << semuaTeks(j.teks);
        EXPECT_TRUE(denganJalur(j.teks, "ZupLobbyUI/").empty()) << semuaTeks(j.teks);
        EXPECT_FALSE(denganJalur(j.teks, "ChassisPanel/PanelCeper").empty()) << semuaTeks(j.teks);
    }
    {
        // Left by KEMBALI and the menu closed, the lobby is back.
        const Jalan j = jalankan(dir, "garage-tool-ceper-back.txt");
        EXPECT_EQ(shownText(j.teks, "ZupLobbyUI/BtnMain/Label"), "MAIN") << semuaTeks(j.teks);
        EXPECT_TRUE(denganJalur(j.teks, "ChassisPanel/PanelCeper").empty()) << semuaTeks(j.teks);
    }
    std::filesystem::remove_all(dir);
}

TEST(GarageToolsRun, OnlyTheWornCardOfAListReadsWornAndTheMarkMovesWithTheWearing) {
    const auto dir = zup::test::freshDir("zup-dipakai-");
    auto status = [](const Jalan& j) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& t : denganJalur(j.teks, "GarasiMenu/DaftarItem/Item_"))
            if (t.path.ends_with("/Harga")) out.emplace_back(t.path.substr(t.path.find("Item_") + 5), t.text);
        return out;
    };
    using Baris = std::vector<std::pair<std::string, std::string>>;
    // Every tape is free: only the empty entry a fresh bike wears reads worn.
    EXPECT_EQ(status(jalankan(dir, "garage-worn-marks.txt")),
              (Baris{{"Lakban_TidakPakai/Harga", "DIPAKAI"},
                     {"LAKBAN_LENGKAP/Harga", "OWNED"},
                     {"LAKBAN_LEHERAN/Harga", "OWNED"},
                     {"LAKBAN_BAWAH/Harga", "OWNED"}}));
    // The stock bushing worn from its card: the mark leaves the empty entry for it.
    const Jalan j = jalankan(dir, "garage-worn-bushing.txt");
    const Baris s = status(j);
    ASSERT_GE(s.size(), 2u) << semuaTeks(j.teks);
    EXPECT_EQ(s[0], (std::pair<std::string, std::string>{"Boshing_TidakPakai/Harga", "OWNED"}));
    EXPECT_EQ(s[1], (std::pair<std::string, std::string>{"BOSHING_STD/Harga", "DIPAKAI"}));
    std::filesystem::remove_all(dir);
}
