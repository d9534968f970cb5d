// Daily missions in the running game: a fresh install draws today's three in the lobby, the
// lobby records the rideable bikes, and free ride at full throttle completes the top-speed
// mission with its toast in the riding scene; the lobby the same day keeps the same three.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "GameRun.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

// Keeps the stored order, which the callers compare along with the ids. A record without
// "missions" gives an empty list.
std::vector<std::string> idMisi(const zup::JsonValue& rekam) {
    std::vector<std::string> ids;
    const zup::JsonValue* daftar = rekam.find("missions");
    for (size_t i = 0; daftar && i < daftar->size(); ++i) ids.push_back(daftar->at(i).stringOr("missionID"));
    return ids;
}

}  // namespace

TEST(MisiJalanRun, TheTopSpeedMissionCompletesWhileRidingAndTheDayKeepsItsSet) {
    const auto dir = freshDir("zup-misi-jalan-");
    int rc = -1;
    // The ids and order expected further down belong to this misi.benih value; change one and the
    // other must follow.
    const std::string log = runScript(
        "misi-jalan.txt", dir,
        {"--size", "1280x720", "--setting", "misi.benih=86434", "--ui-texts", (dir / "teks.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "[ZupMisi] toast: zup_ngebut_80")) << log;
    // The log gets this line when a wait in the script runs out, so a step that came too late
    // fails here even if the run ends with 0.
    EXPECT_FALSE(ada(log, "[Script] wait for")) << log;
    const std::string teks = readText(dir / "teks.txt");
    // The tab parts an object's path from its text, and [^\n]* stays on one line, so both words
    // must be in the same toast.
    EXPECT_TRUE(std::regex_search(teks, std::regex("ZupMisi/ZupMisi_Toast/Kotak/Teks\t[^\n]*MISI SELESAI![^\n]*Ngebut")))
        << teks;

    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    // The free bike only: the garage's coin bikes are not bought on a fresh install.
    EXPECT_EQ(store.getString("ZUP_MOTORKU_DAFTAR_V1"), "BEAT\tMatic Beat\tBeat\n");
    const std::string simpanan = store.getString("DailyMissions");
    // regex_match has to cover the whole string: an added field, another key order or a fourth
    // mission fails it. Nothing is claimed yet at this point.
    EXPECT_TRUE(std::regex_match(simpanan,
                                 std::regex(R"(\{"missions":\[(\{"missionID":"\w+","progress":\d+,"completed":(true|false),)"
                                            R"("claimed":false\},?){3}\],"lastResetTime":"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d",)"
                                            R"("rerollAdsUsed":0,"rerollAllAdsUsed":0,"rerollAllAdsProgress":0,"urut":\d+\})")))
        << simpanan;
    auto rekam = zup::JsonValue::parse(simpanan);
    ASSERT_TRUE(rekam);
    const auto ids = idMisi(*rekam);
    // An assert, since the checks below go by position: 0 is the distance mission, 1 the top-speed
    // one.
    ASSERT_EQ(ids, (std::vector<std::string>{"zup_jalan_3", "zup_ngebut_80", "zup_bengkel_15"}));
    const zup::JsonValue& misi = *rekam->find("missions");
    EXPECT_EQ(misi.at(1).find("completed")->asBool(), true);
    EXPECT_EQ(*misi.at(1).find("progress")->asInt64(), 80);
    // Distance goes in every 10 m ridden: the progress trails the ride by less than that.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(\[Ride\] ridden ([0-9.]+) m)"))) << log;
    const double meter = std::stod(m[1]);
    const int64_t progres = *misi.at(0).find("progress")->asInt64();
    EXPECT_GT(progres, 30);
    // The half metre leaves room for rounding. A ride of 95.3 m accepts 85 to 95: above 84.8 and
    // no more than 95.8.
    EXPECT_LE(progres, meter + 0.5);
    EXPECT_GT(progres, meter - 10.5);

    // Runs on the same folder and without misi.benih, so the equal ids have to come from the saved
    // record.
    const std::string lagi = runScript("misi-hari-sama.txt", dir, {"--size", "1280x720"}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    // Opened anew to read what the second run saved.
    zup::PreferenceStore sesudah(dir / "data" / "preferences.dat");
    auto rekamLagi = zup::JsonValue::parse(sesudah.getString("DailyMissions"));
    ASSERT_TRUE(rekamLagi);
    EXPECT_EQ(idMisi(*rekamLagi), ids);
}

TEST(MisiJalanRun, TheLobbysPanelPaysTheMissionCompletedWhileRiding) {
    const auto dir = freshDir("zup-misi-klaim-");
    int rc = -1;
    const std::string log = runScript(
        "misi-klaim.txt", dir,
        {"--size", "1280x720", "--setting", "misi.benih=86434", "--ui-texts", (dir / "teks.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    // The total shows that the balance was 50,000 before the reward, so it was paid once.
    EXPECT_TRUE(ada(log, "[EconomyManager] +100,000 | Total: 150,000")) << log;
    const std::string teks = readText(dir / "teks.txt");
    // Misi1 counts from zero, like at(1) in the saved record below.
    EXPECT_TRUE(ada(teks, "DailyMissionUI/PanelMisi/Daftar/Misi1/Diklaim/Label\tDIKLAIM")) << teks;
    EXPECT_TRUE(ada(teks, "DailyMissionUI/PanelMisi/Daftar/Misi1/Progres\t80/80")) << teks;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    auto rekam = zup::JsonValue::parse(store.getString("DailyMissions"));
    ASSERT_TRUE(rekam);
    EXPECT_EQ(rekam->find("missions")->at(1).find("claimed")->asBool(), true);
}
