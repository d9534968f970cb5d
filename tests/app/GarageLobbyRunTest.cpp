#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

#include <cctype>
#include <fstream>
#include <set>

using zup::PreferenceStore;
using zup::test::runScript;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

// The pixel at a point given from the top-left corner, as fractions of the picture.
std::array<int, 3> piksel(const std::filesystem::path& png, float x, float y) {
    const auto img = zup::ImageCodec::decode(zup::test::readText(png));
    if (!img) return {-1, -1, -1};
    const uint8_t* p = img->at(int(img->width * x), int(img->height * y));
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(GarageLobbyRun, ABoughtPipeIsSavedPaidAndStillFittedOnTheNextStart) {
    const auto dir = zup::test::freshDir("zup-lobby-beli-");
    int rc = -1;
    const std::string log = runScript("garage-part-buy.txt", dir, {"--screenshot", (dir / "beli.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dibeli")) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dipakai")) << log;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
        EXPECT_TRUE(store.hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
        EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "47500");
    }
    // The action panel (dark) stands below the bike with the fitted pipe; the lobby screen
    // under it has stepped aside while the modification menu is open.
    const auto panel = piksel(dir / "beli.png", 0.40f, 0.60f);
    EXPECT_LT(panel[0], 60) << panel[0] << "," << panel[1] << "," << panel[2];
    EXPECT_LT(panel[1], 60);
    // The next start shows the lobby with the pipe still on the bike.
    const std::string lagi = runScript("garage-lobby-screen.txt", dir, {"--screenshot", (dir / "lobi.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "[Lobby] BEAT di lobi, part modif: ExhaustPipe=EXHAUSTPIPE_RACING")) << lagi;
    EXPECT_FALSE(ada(lagi, "Membatalkan Preview")) << lagi;
    // The showroom look renders the garage's probe once, with its studio panels.
    EXPECT_TRUE(ada(lagi, "[GarasiShowroom] 1 probe dirender ulang (studio 256 LDR): ReflectionProbeGarasi")) << lagi;
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, AClosedPreviewPutsThePipeBackAndPlayRidesFreeFromTheModeChoice) {
    const auto dir = zup::test::freshDir("zup-lobby-batal-");
    int rc = -1;
    const std::string log = runScript("garage-preview-cancel.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t batal = log.find("[SYSTEM] Membatalkan Preview! Balikin visual ExhaustPipe ke standar.");
    ASSERT_NE(batal, std::string::npos) << log;
    EXPECT_NE(log.find("[Scene] loaded SCENEGAMEPLAY", batal), std::string::npos) << log;
    EXPECT_FALSE(ada(log, "EXHAUSTPIPE_RACING dibeli")) << log;
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
    EXPECT_NE(store.getString("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
    EXPECT_FALSE(store.hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
    EXPECT_EQ(store.getString("PLAYER_MONEY"), "50000");
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, TheMenusLanguageRowStepsTheLanguageAndTheBikeListShowsTheCarousel) {
    const auto dir = zup::test::freshDir("zup-lobby-menu-");
    int rc = -1;
    const auto shot = dir / "menu.png";
    const std::string log = runScript("garage-lobby-menu.txt", dir, {"--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("ZUP_BAHASA"), 1);
    // The list panel (dark) covers the middle of the screen; the owned starter's card
    // carries the orange mark of the bike on show.
    const auto tengah = piksel(shot, 0.5f, 0.75f);
    EXPECT_LT(tengah[0], 60);
    EXPECT_LT(tengah[2], 80);
    const auto tanda = piksel(shot, 0.704f, 0.333f);
    EXPECT_GT(tanda[0], 200) << tanda[0] << "," << tanda[1] << "," << tanda[2];
    EXPECT_LT(tanda[2], 80);
    std::filesystem::remove_all(dir);
}

namespace {

// Digits of a shown price ("Rp 15,000" -> 15000); -1 without any.
long long angka(const std::string& teks) {
    std::string d;
    for (char c : teks)
        if (c >= '0' && c <= '9') d += c;
    return d.empty() ? -1 : std::stoll(d);
}

// The keys of the language table that have an English text of their own.
std::set<std::string> kunciBerbahasaInggris() {
    std::set<std::string> out;
    std::ifstream in(std::string(ZUP_TEST_DATA_DIR) + "/../../../content/ZupBahasa.txt");
    for (std::string baris; std::getline(in, baris);) {
        if (baris.empty() || baris[0] == '#') continue;
        const size_t a = baris.find('\t');
        if (a == std::string::npos) continue;
        const size_t b = baris.find('\t', a + 1);
        const std::string id = baris.substr(0, a), en = baris.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
        if (!en.empty() && en != id) out.insert(id);
    }
    return out;
}

}  // namespace

TEST(GarageLobbyRun, ARefusedPurchaseKeepsItsMessageOpenUntilThePlayerClosesIt) {
    const auto dir = zup::test::freshDir("zup-lobby-duit-");
    int rc = -1;
    const auto teks = dir / "teks.txt";
    const std::string log =
        runScript("lobby-buy-short.txt", dir, {"--screenshot", (dir / "duit.png").string(), "--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[PurchasePopup] dibuka: ", "[PurchasePopup] pesan dibuka: "});
    // Two seconds after the refusal the message is still on screen.
    const auto shown = zup::test::shownTexts(teks);
    bool pesan = false;
    for (const auto& t : shown) pesan = pesan || (t.path == "PurchasePopup/Panel/Teks" && t.text == "Duit kurang bos!");
    EXPECT_TRUE(pesan) << zup::test::readText(teks);
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_FALSE(store.hasKey("MOTOR_OWNED_CBR250RR"));
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, TheBikeListHoldsEveryGarageBikeAtItsPriceAndShowsABoughtOneOwned) {
    const auto dir = zup::test::freshDir("zup-lobby-daftar-");
    int rc = -1;
    const auto teks = dir / "teks.txt";
    std::string log = runScript("lobby-bike-list.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    auto shown = zup::test::shownTexts(teks);
    const std::string kartu = "ZupLobbyUI/PanelMotor/Daftar/Motor_";
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR", "RXKING"})
        EXPECT_FALSE(zup::test::shownText(shown, kartu + id + "/Nama").empty()) << id;
    EXPECT_EQ(zup::test::shownText(shown, kartu + "RXKING/Nama"), "RX King");
    const long long harga = angka(zup::test::shownText(shown, kartu + "RXKING/Status"));
    EXPECT_GT(harga, 1);
    PreferenceStore sebelum(dir / "data" / "preferences.dat");
    const long long uang = std::stoll(sebelum.getString("PLAYER_MONEY", "-1"));

    // Bought at the listed price, the list then shows it owned and on show.
    log = runScript("lobby-buy-rxking.txt", dir, {"--ui-texts", teks.string(), "--screenshot", (dir / "rx.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    PreferenceStore sesudah(dir / "data" / "preferences.dat");
    EXPECT_EQ(sesudah.getInt("MOTOR_OWNED_RXKING"), 1);
    EXPECT_EQ(std::stoll(sesudah.getString("PLAYER_MONEY", "-1")), uang - harga);
    shown = zup::test::shownTexts(teks);
    EXPECT_EQ(zup::test::shownText(shown, kartu + "RXKING/Status"), "Lagi dipakai");
    EXPECT_EQ(zup::test::shownText(shown, kartu + "BEAT/Status"), "Punya");
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, PremiumOpensTheShopsPremiumRentalCards) {
    const auto dir = zup::test::freshDir("zup-lobby-premium-");
    int rc = -1;
    const auto teks = dir / "teks.txt";
    const std::string log = runScript("lobby-premium.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Toko] toko dibuka di tab 0"), std::string::npos) << log;
    const auto shown = zup::test::shownTexts(teks);
    EXPECT_FALSE(zup::test::shownText(shown, "Tab0/Teks").empty());
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, AfterSwitchingToEnglishNoTextWithAnEnglishFormStaysIndonesian) {
    const auto dir = zup::test::freshDir("zup-lobby-inggris-");
    const std::set<std::string> kunci = kunciBerbahasaInggris();
    ASSERT_GT(kunci.size(), 20u);
    int rc = -1;
    auto periksa = [&](const std::string& script, const std::string& nama) {
        const auto teks = dir / (nama + ".txt");
        const std::string log = runScript(script, dir, {"--ui-texts", teks.string(), "--screenshot", (dir / (nama + ".png")).string()}, &rc);
        ASSERT_EQ(rc, 0) << log;
        const auto shown = zup::test::shownTexts(teks);
        EXPECT_GT(shown.size(), 10u);
        for (const auto& t : shown) EXPECT_EQ(kunci.count(t.text), 0u) << nama << ": " << t.path << " \"" << t.text << "\"";
    };
    periksa("lobby-english.txt", "lobi");
    PreferenceStore store(dir / "data" / "preferences.dat");
    ASSERT_EQ(store.getInt("ZUP_BAHASA"), 1);
    periksa("lobby-bike-list.txt", "daftar");
    periksa("lobby-premium.txt", "toko");
    std::filesystem::remove_all(dir);
}

namespace {

// What the garage camera last did to the standing rider before the mark's layout check:
// "disembunyikan", "tampil lagi", or empty when it never touched it.
std::string riderSebelumTanda(const std::string& log, const std::string& tanda) {
    const size_t di = log.find("[UiCheck] " + tanda + " ");
    if (di == std::string::npos) return "tanda " + tanda + " tidak ada";
    const size_t sembunyi = log.rfind("[GarageCamera] karakter RiderLobi disembunyikan", di);
    const size_t tampil = log.rfind("[GarageCamera] karakter tampil lagi", di);
    if (sembunyi == std::string::npos && tampil == std::string::npos) return {};
    if (tampil == std::string::npos) return "disembunyikan";
    if (sembunyi == std::string::npos) return "tampil lagi";
    return sembunyi > tampil ? "disembunyikan" : "tampil lagi";
}

}  // namespace

// The garage's rider stands beside the bike for the wardrobe; in the bike views it is hidden,
// from the first lobby frames on and again at once when the speedometer panel gives the view back.
TEST(GarageLobbyRun, TheStandingRiderNeverShowsBesideTheBikeInTheLobbyViews) {
    struct Kasus {
        const char* script;
        std::vector<const char*> tanda;
    };
    const Kasus kasus[] = {{"lobby-figure-start.txt", {"lobi-awal", "lobi-1s", "lobi-2s"}},
                           {"lobby-figure-speedo.txt", {"speedo-buka", "disimpan-awal", "disimpan"}}};
    for (const Kasus& k : kasus) {
        const auto dir = zup::test::freshDir("zup-lobby-rider-");
        int rc = -1;
        const std::string log =
            runScript(k.script, dir, {"--size", "1280x720", "--check-ui", "--mark-shots", (dir / "tanda").string()}, &rc);
        ASSERT_EQ(rc, 0) << log;
        for (const char* t : k.tanda) EXPECT_EQ(riderSebelumTanda(log, t), "disembunyikan") << k.script << " " << t << "\n" << log;
        std::filesystem::remove_all(dir);
    }
}

namespace {

// Every amount shown after "Rp " in the texts, as written ("2,500").
std::vector<std::string> hargaTampil(const std::vector<zup::test::ShownText>& shown) {
    std::vector<std::string> out;
    for (const auto& t : shown)
        for (size_t at = t.text.find("Rp "); at != std::string::npos; at = t.text.find("Rp ", at + 3)) {
            size_t e = at + 3;
            while (e < t.text.size() && (std::isdigit(static_cast<unsigned char>(t.text[e])) || t.text[e] == '.' || t.text[e] == ','))
                ++e;
            while (e > at + 3 && !std::isdigit(static_cast<unsigned char>(t.text[e - 1]))) --e;  // a sentence's own full stop
            if (e > at + 3) out.push_back(t.text.substr(at + 3, e - at - 3));
        }
    return out;
}

// The digits grouped by threes with commas, as the game's culture writes them.
std::string dikelompokkan(const std::string& angka) {
    std::string d;
    for (char c : angka)
        if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    for (int i = int(d.size()) - 3; i > 0; i -= 3) d.insert(size_t(i), ",");
    return d;
}

}  // namespace

// The part list and its panel, the wardrobe and the pillion seats: every price in one grouping.
TEST(GarageLobbyRun, EveryShownPriceGroupsItsThousandsOneWay) {
    struct Kasus {
        const char* script;
        std::vector<std::string> lagi;
    };
    const Kasus kasus[] = {{"prices-parts.txt", {}},
                           {"prices-wardrobe.txt", {}},
                           {"prices-pillion.txt", {"--setting", "bonceng.kursi4=mati"}},
                           {"prices-bodies.txt", {}},
                           {"lobby-bike-list.txt", {}}};
    for (const Kasus& k : kasus) {
        const char* script = k.script;
        const auto dir = zup::test::freshDir("zup-lobby-harga-");
        int rc = -1;
        const auto teks = dir / "teks.txt";
        std::vector<std::string> args = {"--ui-texts", teks.string()};
        args.insert(args.end(), k.lagi.begin(), k.lagi.end());
        const std::string log = runScript(script, dir, args, &rc);
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(log.find("no UI object"), std::string::npos) << script << "\n" << log;
        const auto harga = hargaTampil(zup::test::shownTexts(teks));
        EXPECT_GE(harga.size(), 2u) << script << "\n" << zup::test::readText(teks);
        for (const std::string& h : harga) EXPECT_EQ(h, dikelompokkan(h)) << script << ": Rp " << h;
        std::filesystem::remove_all(dir);
    }
}

// The lobby's own carousel arrows step through the garage's bikes and wrap round, clear of
// the screen's other controls.
TEST(GarageLobbyRun, TheLobbyArrowsSwitchTheBikeOnShowAndWrapRound) {
    const auto dir = zup::test::freshDir("zup-lobby-panah-");
    int rc = -1;
    const std::string log =
        runScript("lobby-arrows.txt", dir, {"--size", "1280x720", "--check-ui", "--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    zup::test::expectInOrder(log, {"[Scene] loaded SCENEBARU", "[Lobby] BEAT di lobi", "[UiCheck] panah ", "[Lobby] JUPITERZ di lobi",
                                   "[UiCheck] berikut ", "[Lobby] BEAT di lobi", "[Lobby] RXKING di lobi", "[UiCheck] putar "});
    for (const char* tanda : {"panah", "berikut", "putar"})
        EXPECT_NE(log.find(std::string("[UiCheck] ") + tanda + " 1280x720: 0 faults"), std::string::npos) << tanda << "\n" << log;
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("LAST_SELECTED_MOTOR_INDEX", -1), 3);
    std::filesystem::remove_all(dir);
}

// In English the menu's account row and a refused setup import read in
// English as a whole; in Indonesian the same refusal reads in Indonesian as a whole.
TEST(GarageLobbyRun, TheAccountRowAndARefusedImportFollowTheLanguage) {
    struct Kasus {
        const char* script;
        const char* jalur;
        const char* teks;
    };
    const Kasus kasus[] = {
        {"lobby-english-menu.txt", "PanelMenu/Daftar/Menu_Akun Google/Label", "Google Account"},
        {"lobby-english-import.txt", "PurchasePopup/Panel/Btn_YA/Teks", "YES"},
        {"lobby-english-import.txt", "PurchasePopup/Panel/Teks", "The setup cannot be used: no file was picked"},
        {"wiring-popup.txt", "PurchasePopup/Panel/Teks", "Setelan tidak bisa dipakai: tidak ada berkas yang dipilih"},
    };
    for (const Kasus& k : kasus) {
        const auto dir = zup::test::freshDir("zup-lobby-bahasa-");
        int rc = -1;
        const auto teks = dir / "teks.txt";
        const std::string log = runScript(k.script, dir, {"--ui-texts", teks.string()}, &rc);
        ASSERT_EQ(rc, 0) << log;
        const auto shown = zup::test::shownTexts(teks);
        bool ada = false;
        for (const auto& t : shown) ada = ada || (t.path.ends_with(k.jalur) && t.text == k.teks);
        EXPECT_TRUE(ada) << k.script << ": " << k.jalur << " \"" << k.teks << "\"\n" << zup::test::readText(teks);
        std::filesystem::remove_all(dir);
    }
}

// Switched to English from the lobby's menu, the lobby's own buttons, the menu's shortcut rows
// and the doors' lines under their titles read in English too.
TEST(GarageLobbyRun, AfterSwitchingToEnglishTheLobbyButtonsMenuRowsAndDoorLinesReadInEnglish) {
    const auto dir = zup::test::freshDir("zup-lobby-inggris-tombol-");
    int rc = -1;
    const auto teks = dir / "teks.txt";
    const std::string log = runScript("lobby-english-menu.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const auto shown = zup::test::shownTexts(teks);
    const std::string menu = "ZupLobbyUI/PanelMenu/Daftar/", bar = "ZupModifUI/ZupModifUI_Kanvas/LobiBar/";
    const std::pair<std::string, const char*> harus[] = {
        {"ZupLobbyUI/BtnMisi/Label", "MISSIONS"},
        {menu + "Menu_IKUTI KAMI/Label", "FOLLOW US"},
        {menu + "Menu_KREDIT/Label", "CREDITS"},
        {menu + "Menu_SPIN KOIN/Label", "COIN SPIN"},
        {menu + "Menu_KARTU HOKI/Label", "LUCKY CARDS"},
        {bar + "BtnBukaMobil/Judul", "CARS"},
        {bar + "BtnBukaModif/Keterangan", "Bike parts & looks"},
        {bar + "BtnBukaToko/Keterangan", "New bikes & diamonds"},
        {bar + "BtnBukaMobil/Keterangan", "Cars, parts & paint"},
        {bar + "BtnDyno/Keterangan", "Power test & engine tune"},
    };
    for (const auto& [jalur, inggris] : harus)
        EXPECT_EQ(zup::test::shownText(shown, jalur), inggris) << jalur << "\n" << zup::test::readText(teks);
    std::filesystem::remove_all(dir);
}

// The lobby's tick marks ("✅ Mesin Sehat", "✅" before the account name) are drawn as the
// emoji, a green square with a white tick, not as a box in the text's colour.
TEST(GarageLobbyRun, TheLobbysTickMarksAreDrawnAsEmoji) {
    const auto dir = zup::test::freshDir("zup-lobby-emoji-");
    int rc = -1;
    const auto shot = dir / "lobi.png";
    const std::string log = runScript("garage-lobby-screen.txt", dir, {"--size", "1280x720", "--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const auto img = zup::ImageCodec::decode(zup::test::readText(shot));
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 1280);
    // Top-left corners (pixels from the top-left of the picture) of the two marks' cells.
    struct Tanda {
        const char* nama;
        int x, y;
    };
    for (const Tanda& t : {Tanda{"Mesin Sehat", 212, 329}, Tanda{"Pemain", 126, 570}}) {
        int putih = 0, hijau = 0;
        for (int y = t.y; y < t.y + 26; ++y)
            for (int x = t.x; x < t.x + 26; ++x) {
                const uint8_t* p = img->at(x, y);
                if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++putih;
                if (p[1] > 150 && p[0] < 120 && p[2] < 120) ++hijau;
            }
        EXPECT_GT(putih, 5) << t.nama;
        EXPECT_GT(hijau, 40) << t.nama;
    }
    std::filesystem::remove_all(dir);
}
