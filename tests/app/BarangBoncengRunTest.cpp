// Carried goods in the running game: a cargo box bought from the pillion
// rail rides on the seat, and the parked bike holds its seat open for it.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& s) { return log.find(s) != std::string::npos; }

TEST(BarangBoncengRun, ABoughtBoxRidesOnTheSeatAndTheParkedBikeHoldsItOpen) {
    const auto dir = freshDir("zup-barang-bonceng");
    const auto foto = dir / "barang.png";
    int rc = -1;
    const std::string log = runScript("barang-bonceng.txt", dir, {"--screenshot", foto.string(), "--setting", "ganjeljok.log=1"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[GarageUI] BEAT BoncengBarang: BONCENGBARANG_RACING dipakai", "[Scene] loaded SCENEGAMEPLAY",
                        "[GanjelJok] BEAT: jok diukur", "[GanjelJok] BEAT: kontak peta di",
                        "kontak mesh ya", "[GanjelJok] BEAT: jok dibuka untuk barang",
                        "[GanjelJok] BEAT: jok ditahan barang"});
    EXPECT_FALSE(ada(log, "[GanjelJok] BEAT: jok ditutup lagi")) << log;
    EXPECT_FALSE(ada(log, "timed out")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_BoncengBarang"), "BONCENGBARANG_RACING");
    EXPECT_EQ(store.getString("BEAT_BoncengUtama"), "BoncengBarang");
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_UTAMA_BEAT"));
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

// On the bought box of the run above: the pillion chip's ATUR bar opens the wedged placement,
// its seat tab gets five steps and SIMPAN stores only that record; the parked bike then
// solves the wedge against the seat's map.
TEST(BarangBoncengRun, TheCargoBarSavesTheWedgedSeatOpeningAndTheParkedSeatRestsOnTheBox) {
    const auto dir = freshDir("zup-bonceng-atur");
    int rc = -1;
    const std::string beli = runScript("barang-bonceng.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << beli;
    const auto foto = dir / "ganjel.png";
    const std::string log =
        runScript("bonceng-atur.txt", dir, {"--setting", "ganjeljok.log=1", "--screenshot", foto.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[ZUP_AturBonceng] dibuka BEAT: BEAT_BoncengAtur_BoncengBarang dihapus",
                        "[ZUP_AturBonceng] SIMPAN BEAT_BoncengAtur_BoncengBarang = 0,0,0,1,5,0,0,0, "
                        "BEAT_BoncengAturBiasa_BoncengBarang dihapus, terakhir +5°",
                        "[Scene] loaded SCENEGAMEPLAY", "[GanjelJok] BEAT: jok diukur", "kontak mesh ya",
                        "[GanjelJok] BEAT: jok dibuka untuk barang"});
    EXPECT_FALSE(ada(log, "timed out")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_BoncengAtur_BoncengBarang"), "0,0,0,1,5,0,0,0");
    EXPECT_FALSE(store.hasKey("BEAT_BoncengAturBiasa_BoncengBarang"));
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
