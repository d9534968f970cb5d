// The daily login reward in the running game: on a fresh install the panel opens by
// itself and pays day 1, and the day's top-speed mission is then claimed from the lobby;
// with adverts skipped neither a reroll nor the doubled claim makes progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "support/LoopbackServer.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

// Gives the device's local day, moved by geser days of 86400 seconds, in the form the saved
// DAILY_LAST_LOGIN is compared with: for 5 March 2024, geser -1 gives 2024-03-04. Local time
// matters here, since the UTC day differs from it for part of each day.
std::string hariIni(int geser = 0) {
    const std::time_t t = std::time(nullptr) + std::time_t(geser) * 86400;
    std::tm lokal{};
    localtime_r(&t, &lokal);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &lokal);
    return buf;
}

// An HTTP "Date" that many days from now.
std::string tanggalHttp(int hari) {
    // Built in UTC because the header ends in GMT. The day and month names come from fixed tables
    // indexed by tm_wday (0 is Sunday) and tm_mon (0 is January), so the locale cannot change
    // them.
    const std::time_t t = std::time(nullptr) + std::time_t(hari) * 86400;
    std::tm utc{};
    gmtime_r(&t, &utc);
    static const char* const namaHari[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const namaBulan[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", namaHari[utc.tm_wday], utc.tm_mday,
                  namaBulan[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buf;
}

}  // namespace

// A file host on a plain outside address ("0.0.0.0" still reaches this machine) dating every
// answer 400 days ahead: the claim goes by the device's day, so yesterday's run goes on to
// day 2, today is what is recorded, and tomorrow will pay again.
TEST(LobiHarianRun, AFileHostsDateFarAheadLeavesTheClaimOnTheDevicesDay) {
    LoopbackServer host;
    host.routes().Get(R"(/berkas/(.*))", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", tanggalHttp(400));
        res.set_content("{}", "application/json");
    });
    // One request per connection: the host closes it after the answer, so no idle connection holds
    // a server thread.
    host.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(host.start());
    const std::string asal = host.url("");
    const std::string polos = "http://0.0.0.0" + asal.substr(asal.rfind(':')) + "/berkas/";
    const auto dir = freshDir("zup-harian-jauh-");
    {
        // The saved state must be on disk before the run starts. The block ends this store first,
        // so the one opened after the run reads what the game wrote.
        zup::PreferenceStore p(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        p.setString("DAILY_LAST_LOGIN", hariIni(-1));
        p.setInt("DAILY_STREAK", 1);
        ASSERT_TRUE(p.save());
    }
    int rc = -1;
    const std::string log =
        runScript("harian-jauh.txt", dir, {"--setting", "berkas=" + polos, "--setting", "harian.otomatis=nyala"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    // Day 2 follows only from yesterday's date together with a streak of 1.
    EXPECT_TRUE(ada(log, "🎁 [DAILY] Sukses Klaim Hari ke-2! Dapet: 7500 Koin.")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("DAILY_STREAK", 0), 2);
    EXPECT_EQ(store.getString("DAILY_LAST_LOGIN"), hariIni());
    auto rekam = zup::JsonValue::parse(store.getString("DailyMissions"));
    ASSERT_TRUE(rekam);
    // The first ten characters of the timestamp are its date. A missing string becomes an empty
    // one and fails the comparison.
    EXPECT_EQ(rekam->find("lastResetTime")->asString().value_or("").substr(0, 10), hariIni());
    std::filesystem::remove_all(dir);
}

TEST(LobiHarianRun, TheLoginPanelPaysDayOneAndTheLobbyPaysTheMissionCompletedWhileRiding) {
    const auto dir = freshDir("zup-lobi-harian-");
    int rc = -1;
    const std::string log =
        runScript("misi-lobi.txt", dir,
                  {"--size", "1280x720", "--setting", "misi.benih=86434", "--setting", "harian.otomatis=nyala",
                   "--check-ui", "--ui-texts", (dir / "teks.txt").string()},
                  &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    EXPECT_FALSE(ada(log, "[Script] wait for")) << log;
    // The totals pin the whole balance: 55,000 after the 5,000 login reward means 50,000 before
    // it, and 55,000 + 100,000 = 155,000 leaves no room for another payment or expense between the
    // two.
    expectInOrder(log, {"[EconomyManager] +5,000 | Total: 55,000", "🎁 [DAILY] Sukses Klaim Hari ke-1! Dapet: 5000 Koin.",
                        "[ZupMisi] toast: zup_ngebut_80", "[EconomyManager] +100,000 | Total: 155,000"});
    for (const char* mark : {"harian-diambil", "misi-terbuka", "diklaim"})
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + mark + " 1280x720: 0 faults")) << mark << "\n" << log;
    const std::string teks = readText(dir / "teks.txt");
    // A tab separates the element's path from its text in the dump.
    EXPECT_TRUE(ada(teks, "DailyMissionUI/PanelMisi/Daftar/Misi1/Diklaim/Label\tDIKLAIM")) << teks;

    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("DAILY_STREAK", 0), 1);
    EXPECT_EQ(store.getString("DAILY_LAST_LOGIN"), hariIni());
    auto rekam = zup::JsonValue::parse(store.getString("DailyMissions"));
    ASSERT_TRUE(rekam);
    // Index 1 is the second saved mission; the claim has to be in the preferences as well as on
    // the screen.
    EXPECT_EQ(rekam->find("missions")->at(1).find("claimed")->asBool(), true);
}

// Both runs share one folder and one misi.benih, so the second starts from the preferences the
// first left. Only the second sets harian.otomatis, and the daily reward must still be unclaimed
// at its end.
TEST(LobiHarianRun, SkippedAdvertsLeaveTheMissionsAndTheDoublingCountAsTheyWere) {
    const auto dir = freshDir("zup-lobi-ganti-");
    int rc = -1;
    // The same day's missions drawn first, so the run after compares with them.
    runScript("misi-hari-sama.txt", dir, {"--size", "1280x720", "--setting", "misi.benih=86434"}, &rc);
    ASSERT_EQ(rc, 0);
    const std::string sebelum = zup::PreferenceStore(dir / "data" / "preferences.dat").getString("DailyMissions");
    // Without this, two empty records would compare equal below and prove nothing.
    ASSERT_FALSE(sebelum.empty());

    const std::string log = runScript("misi-ganti-gagal.txt", dir,
                                      {"--size", "1280x720", "--setting", "misi.benih=86434", "--setting",
                                       "harian.otomatis=nyala", "--setting", "iklan.rewarded=skipped", "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    EXPECT_TRUE(ada(log, "📺 [DAILY] OTW Nonton Iklan ke-1 buat Double Reward...")) << log;
    EXPECT_TRUE(ada(log, "❌ [DAILY] Iklan di-skip! Progress batal nambah.")) << log;
    // The text stops before the day number, so a claim of any day fails the test.
    EXPECT_FALSE(ada(log, "[DAILY] Sukses Klaim")) << log;
    EXPECT_TRUE(ada(log, "[Misi] Iklan gagal, coba lagi.")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // The whole saved text is compared, so a swapped mission, changed progress or a new reset time
    // would each show.
    EXPECT_EQ(store.getString("DailyMissions"), sebelum);
    // The default of 0 lets a streak that was never written pass too.
    EXPECT_EQ(store.getInt("DAILY_STREAK", 0), 0);
    EXPECT_EQ(store.getString("DAILY_LAST_LOGIN"), "");
}
