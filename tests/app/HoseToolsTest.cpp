// The editor's see-through body button and hose tools in the running game: the first opening
// explains the button, three taps cycle its label back, a radiator-hose point ghosts the bike around
// the radiator, the hose row adds and removes a bend and its reset saves the placement file at once.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {
bool ada(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }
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
    const std::string log = runScript("hose-tools.txt", dir, {"--mark-shots", tanda.string()}, &rc);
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
    EXPECT_NE(gambar("tembus"), gambar("batal")) << "the panels in front of the selection turn transparent";
    EXPECT_NE(gambar("transparan"), gambar("selang")) << "the bike ghosts around the radiator";
    EXPECT_NE(gambar("selang"), gambar("tambah")) << "the added bend shows";
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
