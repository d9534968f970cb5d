// Tape wrap and mirror flag in the running game: both fitted from the modification menu, the
// flag kept through a cancelled mirror preview, both on the free-ride bike.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

// Plays scripted sessions that must exit with 0, then checks what they left behind: log lines in
// order, the preferences file under the run's data folder, and a screenshot. The store is opened
// only after the run has ended, so it reads what the finished game saved. The run's folder is
// deleted only when the test has no failure, which keeps the evidence of a failed one.
bool ada(const std::string& log, const std::string& teks) { return log.find(teks) != std::string::npos; }

TEST(DecorRun, TapeAndFlagFittedFromTheMenuRideAlong) {
    const auto dir = freshDir("zup-lakban-bendera");
    const auto naik = dir / "naik.png";
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("lakban-bendera.txt", dir,
                                      {"--screenshot", naik.string(), "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    // The line for the hidden mirror is listed on both sides of the cancelled preview, and the
    // tape line again after SCENEGAMEPLAY, so fitting in the menu alone does not satisfy the list.
    expectInOrder(log, {"[BungkusLakban] BEAT Full Fragile:", "[GarageUI] BEAT BungkusLakban: LAKBAN_LENGKAP",
                        "[BenderaSpion] BEAT spion disembunyikan", "[GarageUI] BEAT BenderaSpion: BENDERA_MERAHPUTIH",
                        "[BenderaSpion] BEAT bendera dilepas: spion SPIONKIRI_RACING",
                        "[SYSTEM] Membatalkan Preview! Balikin visual SpionKiri",
                        "[BenderaSpion] BEAT bendera dikembalikan: BENDERA_MERAHPUTIH",
                        "[BenderaSpion] BEAT spion disembunyikan", "[Scene] loaded SCENEGAMEPLAY",
                        "[BungkusLakban] BEAT Full Fragile:"});
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_BungkusLakban"), "LAKBAN_LENGKAP");
    EXPECT_EQ(store.getString("BEAT_BenderaSpion"), "BENDERA_MERAHPUTIH");
    // Cancelling the preview must also leave no backup key behind, which the two stored parts
    // above would not reveal.
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
    // The search is case-sensitive and this tag has a hyphen, so the expected [BenderaSpion] lines
    // do not trip it.
    EXPECT_FALSE(ada(log, "[BENDERA-SPION]")) << log;
    EXPECT_TRUE(std::filesystem::exists(naik));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(DecorRun, TheTapeEditorStoresItsPanelAndADirectDrag) {
    const auto dir = freshDir("zup-lakban-atur");
    const auto foto = dir / "lakban.png";
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("lakban-atur.txt", dir,
                                      {"--screenshot", foto.string(), "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[GarageUI] BEAT BungkusLakban: LAKBAN_LENGKAP", "[ZupAturLakban] BEAT disimpan dari panel",
                        "[ZupAturLakban] BEAT disimpan dari tarikan"});
    PreferenceStore store(dir / "data" / "preferences.dat");
    const std::string teks = store.getString("LAKBAN_BEAT");
    const auto j = JsonValue::parse(teks);
    // The assertion leaves the test when parsing gives nothing or something other than an object,
    // so j is not dereferenced below in that case.
    ASSERT_TRUE(j && j->isObject()) << teks;
    // The fallback of -1 differs from each expected value, so a missing field fails instead of
    // passing as a match.
    EXPECT_EQ(j->floatOr("jenis", -1), 2);
    EXPECT_EQ(j->floatOr("gaya", -1), 2);
    EXPECT_EQ(j->floatOr("jumlahLilitan", -1), 6);
    const JsonValue* atas = j->find("tarikAtas");
    ASSERT_TRUE(atas && atas->isObject()) << teks;
    const float x = atas->floatOr("x", 0), y = atas->floatOr("y", 0), z = atas->floatOr("z", 0);
    // A missing coordinate counts as 0, so an unmoved point fails. The squared length must exceed
    // 1e-6, an offset of more than 0.001: x = 0.002 alone gives 4e-6 and passes, 0.0005 gives
    // 2.5e-7 and fails.
    EXPECT_GT(x * x + y * y + z * z, 1e-6f) << teks;
    EXPECT_FALSE(ada(log, "timed out")) << log;
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(DecorRun, TheLetteringEditorWritesTwoLinesOnTheCan) {
    const auto dir = freshDir("zup-jerigen");
    const auto foto = dir / "jerigen.png";
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("jerigen.txt", dir,
                                      {"--screenshot", foto.string(), "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[GarageUI] BEAT BoncengBarang: JERIGEN"});
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_BoncengBarang"), "JERIGEN");
    // The whole record is compared as text, so a change of field order or number format, such as
    // 0.350 for 0.35, fails even when the values are equal.
    EXPECT_EQ(store.getString("JERIGEN_BEAT"), "2;1|D01C1C|0|0|0.35|15|WlVQ;1|D01C1C|0|-0.042|0.35|0|SkFZQQ==");
    EXPECT_FALSE(ada(log, "[JerigenTeks]")) << log;
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
