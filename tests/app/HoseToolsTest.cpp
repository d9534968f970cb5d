// The editor's see-through body button and hose tools in the running game: the first opening
// explains the button, three taps cycle its label back, a radiator-hose point ghosts the bike around
// the radiator, the hose row adds and removes a bend and its reset saves the placement file at once;
// the silencer behind its heat shield leaves the shield transparent; the header pipe's row switches
// it to whole-pipe mode. In the lobby the header is fitted on BEAT with its neck on BEAT's port.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {
bool ada(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

// Mean brightness (0..255) of a picture's box, rows from the top; -1 without a picture.
double terang(const std::filesystem::path& file, int x0, int y0, int x1, int y1) {
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    double jumlah = 0;
    int n = 0;
    for (int y = y0; y < y1 && y < img->height; ++y)
        for (int x = x0; x < x1 && x < img->width; ++x, ++n) {
            const auto* p = img->at(x, y);
            jumlah += (p[0] + p[1] + p[2]) / 3.0;
        }
    return n ? jumlah / n : -1;
}
}  // namespace

TEST(HoseTools, BodyButtonCyclesAndTheHoseRowEditsAndSavesTheHose) {
    const auto dir = freshDir("zup-hose-tools-");
    const auto prefsPath = zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
    {
        zup::PreferenceStore prefs(prefsPath);
        prefs.setInt("MOTOR_OWNED_CBR250RR", 1);
        ASSERT_TRUE(prefs.save());
    }
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("hose-tools.txt", dir, {"--mark-shots", tanda.string(), "--ui-texts",
                                                              (dir / "ui.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every scripted tap found its target\n" << log;
    EXPECT_FALSE(ada(log, "[FitmentTembusBody]")) << log;
    EXPECT_FALSE(ada(log, "[SelangLentur]")) << log;
    // The reset writes the file at once, before the editor closes; closing writes it again, all default.
    expectInOrder(log, {"\xF0\x9F\x92\xBE [FitmentManager] Saved 'CBR250RR' \xE2\x80\x94 7 part dimodif (path: ",
                        "\xF0\x9F\x92\xBE [FitmentManager] Saved 'CBR250RR' \xE2\x80\x94 0 part dimodif"});
    zup::PreferenceStore prefs(prefsPath);
    EXPECT_EQ(prefs.getInt("ZUP_FITMENT_BODY_INFO", 0), 1);
    EXPECT_EQ(prefs.getInt("ZUP_FITMENT_BODY", -1), 1) << "three taps lead back to transparent";
    auto gambar = [&](const char* t) { return readText(tanda / (std::string(t) + "-1280x720.png")); };
    // Each tap relabels the button (SEMBUNYI, TAMPIL, TRANSPARAN).
    EXPECT_NE(gambar("buka"), gambar("sembunyi"));
    EXPECT_NE(gambar("sembunyi"), gambar("tampil"));
    EXPECT_NE(gambar("tampil"), gambar("transparan"));
    EXPECT_NE(gambar("tembus"), gambar("batal")) << "no selection restores the body";
    // The selected silencer behind its dark heat shield: the shield is see-through in TRANSPARAN and
    // drawn as it is in TAMPIL, the same view otherwise.
    const double tembus = terang(tanda / "tembus-1280x720.png", 640, 340, 720, 390);
    const double asli = terang(tanda / "asli-1280x720.png", 640, 340, 720, 390);
    EXPECT_GT(tembus, asli + 15) << "the heat shield in front of the selected silencer turns transparent";
    EXPECT_NE(gambar("transparan"), gambar("selang")) << "the bike ghosts around the radiator";
    EXPECT_NE(gambar("selang"), gambar("tambah")) << "the added bend shows";
    EXPECT_NE(gambar("pipa"), gambar("utuh")) << "whole-pipe mode hides the header's handles";
    EXPECT_EQ(prefs.getInt("ZUP_PIPA_MODE_UTUH", 0), 1) << "1 PIPA reaches the disk with the store's save";
    // Opened again in whole-pipe mode, a tap on the header picks the whole pipe: only the pipe row shows.
    const std::string ui = readText(dir / "ui.txt");
    EXPECT_TRUE(ada(ui, "Header CBR250RR \xC2\xB7 1 PIPA")) << ui;
    EXPECT_TRUE(ada(ui, "ZUP_PipaMode/BtnPipaUtuh")) << ui;
    EXPECT_FALSE(ada(ui, "ZUP_SelangLentur/BtnTambahLekuk")) << ui;
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(HoseTools, TheSportBikesHeaderFittedOnBeatSitsWithItsNeckOnBeatsPort) {
    const auto dir = freshDir("zup-header-beat-");
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("header-beat.txt", dir, {"--mark-shots", tanda.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every scripted tap found its target\n" << log;
    EXPECT_FALSE(ada(log, "[SelangLentur]")) << log;
    EXPECT_FALSE(ada(log, "[KnalpotJalur]")) << log;
    // BEAT's port is (0, 0.02, 0.12) in its exhaust mount's space (KnalpotJalur.json); the header's
    // neck, read back from its base point, lands there, unbent.
    expectInOrder(log, {"[PipaLentur] HEADER_CBR250RR dipasang di lubang knalpot Beat: leher (0.000, 0.020, 0.120)",
                        "[GarageUI] BEAT ExhaustPipe: HEADER_CBR250RR dipakai"});
    EXPECT_TRUE(ada(log, ", tidak ditekuk")) << "automatic bending is off\n" << log;
    zup::PreferenceStore store(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_ExhaustPipe"), "HEADER_CBR250RR");
    auto gambar = [&](const char* t) { return readText(tanda / (std::string(t) + "-1280x720.png")); };
    EXPECT_FALSE(gambar("stok").empty());
    EXPECT_NE(gambar("stok"), gambar("dicoba")) << "the header shows on BEAT";
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
