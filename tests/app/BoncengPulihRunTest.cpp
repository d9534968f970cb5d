// A passenger-look edit cut off by a kill: the next start gives the rider his
// own look back before the lobby, and the slot keeps its code.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

// One "key:value" per line. The same text is compared at the end, so restoring the rider must not
// touch the slot.
constexpr const char* kSlot = "Badan:Cewek\nAtasan:ATASAN_RACING\nWarna_Baju:C|E0457B|1";

std::filesystem::path berkas(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// The rider's look (a helmet, the base body, a style key) overwritten by slot 1's, its backup left.
void editTerputus(const std::filesystem::path& dir) {
    zup::PreferenceStore p(berkas(dir));
    p.setString("BONCHAR_1", kSlot);
    // After the slot line, each line is a key, a tab, a flag and the value: "1Cowok" restores
    // Cowok, "0" means the key did not exist, and a bare "1" means it existed but was empty. RUSAK
    // has no tab and the last line no flag; the restore must get past both.
    p.setString("BONCHAR_EDIT_CADANGAN",
                "#slot=1\nEQUIPPED_Helm\t1HELM_RACING\nEQUIPPED_Badan\t1Cowok\nEQUIPPED_Atasan\t0\n"
                "EQUIPPED_Tas\t1\nEQUIPPED_Warna_Baju\t0\nBADAN_SET_AKTIF\t1Cowok\nRUSAK\nEQUIPPED_Kopiah\t");
    p.setString("EQUIPPED_Badan", "Cewek");
    p.setString("BADAN_SET_AKTIF", "Cewek");
    p.setString("EQUIPPED_Atasan", "ATASAN_RACING");
    p.setString("EQUIPPED_Warna_Baju", "C|E0457B|1");
    p.setString("EQUIPPED_Tas", "TAS_STD");
    // With the helmet key gone, the restore has to create it again, not just overwrite a value.
    p.deleteKey("EQUIPPED_Helm");
    ASSERT_TRUE(p.save());
}

}  // namespace

TEST(BoncengPulihRun, ACutOffEditGivesTheRiderHisOwnLookBackBeforeTheLobby) {
    const auto dir = freshDir("zup-bonceng-pulih-");
    editTerputus(dir);
    std::vector<std::string> extra;
    // Without a headless OpenGL device only the screenshot is dropped; the log and preference
    // checks still run.
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "pulih.png").string(), "--size", "960x540"};
    int rc = -1;
    const std::string log = runScript("bonceng-pulih.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    // The order is the point: the restore line has to come before the lobby scene is loaded.
    expectInOrder(log, {"[BoncenganChar] 🛟 Ditemukan edit boncengan yang belum selesai → tampilan rider dipulihkan.",
                        "[Scene] loaded SCENEBARU", "[BoncenganDatabase] dimuat dari Boncengan/BoncenganDatabase",
                        "[BoncenganDiagnostic] Boncengan1 \"Pacar\" prefab=ya"});
    // Opened only after the game has ended, so it reads what the run saved.
    zup::PreferenceStore p(berkas(dir));
    EXPECT_FALSE(p.hasKey("BONCHAR_EDIT_CADANGAN"));
    EXPECT_EQ(p.getString("EQUIPPED_Helm"), "HELM_RACING");
    EXPECT_EQ(p.getString("EQUIPPED_Badan"), "Cowok");
    EXPECT_EQ(p.getString("BADAN_SET_AKTIF"), "Cowok");
    EXPECT_FALSE(p.hasKey("EQUIPPED_Atasan"));
    // The default "x" tells an empty value from a missing key: a deleted key would give "x", the
    // restored empty one gives "".
    EXPECT_EQ(p.getString("EQUIPPED_Tas", "x"), "");
    EXPECT_FALSE(p.hasKey("EQUIPPED_Warna_Baju"));
    EXPECT_EQ(p.getString("BONCHAR_1"), kSlot);
    if (picture) EXPECT_TRUE(std::filesystem::exists(dir / "pulih.png"));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
