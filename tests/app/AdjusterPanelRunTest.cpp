// The adjuster bars in the running game, reached as a player does: the rear bushing's bar moves the
// bushing out and stores it, LEPAS ARM and BATAL, the stand's ATUR chip and a tint, the Jupiter Z's
// underbone bar; a rerun of the same data folder shows the stored positions at once.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

}  // namespace

TEST(AdjusterPanelRun, TheThreeBarsPreviewAndStoreWhatThePlayerSets) {
    const auto dir = freshDir("zup-adjuster-run-");
    {
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setString("BEAT_Boshing", "BOSHING_RACING");
        prefs.setString("BEAT_Stand", "Paddock1");
        prefs.setInt("OWNED_BEAT_BOSHING_RACING", 1);
        prefs.setInt("OWNED_BEAT_Paddock1", 1);
        prefs.setInt("MOTOR_OWNED_JUPITERZ", 1);
        ASSERT_TRUE(prefs.save());
    }
    std::filesystem::create_directories(dir / "tanda");
    int rc = -1;
    const std::string log =
        runScript("adjuster-panels.txt", dir, {"--size", "1280x720", "--check-ui", "--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[ZUP_AturBushing] dibuka BEAT Bushing Belakang: BUSHSET_BEAT_B dihapus",
                        "[ZUP_AturBushing] SIMPAN BUSHSET_BEAT_B = 1|0.012|0|0|0|0|0|1|0|0, terakhir +12.0 mm",
                        "[ZUP_AturBushing] dibuka BEAT Bushing Belakang",
                        "[ZUP_AturPaddock] dibuka BEAT",
                        "[ZUP_AturPaddock] SIMPAN PADDOCKSET_BEAT_Paddock1 = ",
                        "[ZUP_AturUnderBone] dibuka JUPITERZ Under Bone",
                        "[ZUP_AturUnderBone] SIMPAN UBSET_JUPITERZ_U = 1|0|0.02|0|0|0|0|1|0, terakhir +20.0 mm"});
    // Each "+" re-fits the bushing at once: the preview reaches the part before SIMPAN.
    EXPECT_TRUE(ada(log, "keluar 0.012 m")) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its control";
    // Each bar's labels stay whole and its controls apart.
    for (const char* m : {"bushing", "keluar", "tanpa-arm", "paddock", "underbone"})
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + m + " 1280x720: 0 faults")) << m << "\n" << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BUSHSET_BEAT_B"), "1|0.012|0|0|0|0|0|1|0|0") << "BATAL after LEPAS ARM stored nothing";
    EXPECT_TRUE(store.getString("PADDOCKSET_BEAT_Paddock1").ends_with("|E53935|1"))
        << store.getString("PADDOCKSET_BEAT_Paddock1");
    EXPECT_EQ(store.getString("UBSET_JUPITERZ_U"), "1|0|0.02|0|0|0|0|1|0");
    for (const char* m : {"bushing", "keluar", "tanpa-arm", "arm-kembali", "paddock", "underbone"})
        EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / (std::string(m) + "-1280x720.png"))) << m;

    // A rerun of the same folder: the underbone bar opens on the stored record, and the BEAT comes
    // up with its stored bushing at once.
    const std::string lagi = runScript("adjuster-ulang.txt", dir, {"--size", "1280x720", "--mark-shots", (dir / "ulang").string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    expectInOrder(lagi, {"[ZUP_AturUnderBone] dibuka JUPITERZ Under Bone: UBSET_JUPITERZ_U = 1|0|0.02|0|0|0|0|1|0",
                         "[Boshing] BEAT BOSHING_RACING: di "});
    EXPECT_TRUE(ada(lagi, ", keluar 0.012 m, skala 1")) << lagi;
    EXPECT_FALSE(ada(lagi, "[InputScript]")) << lagi;
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
