// A creator on the makers' list is marked for the other players of his room:
// both games read the list from a loopback file host, A makes a room on the
// real room server, B joins it and sees the CREATOR label over A's name tag.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

// Texts of name-tag creator labels that are shown, with their paths.
std::vector<ShownText> labelKreator(const std::vector<ShownText>& teks) {
    std::vector<ShownText> out;
    for (const ShownText& t : teks)
        if (t.text == "CREATOR") out.push_back(t);
    return out;
}

}  // namespace

// Two players in real time against the server: its own ctest entry.
TEST(KreatorRun, DISABLED_BSeesTheCreatorLabelOverAsNameTagAndNoneOverHisOwn) {
    const auto dirA = freshDir("zup-kreator-a"), dirB = freshDir("zup-kreator-b");
    // A's first start makes his player code.
    int rc = -1;
    runScript("kreator-kode.txt", dirA, {}, &rc);
    ASSERT_EQ(rc, 0);
    std::string kodeA;
    {
        zup::PreferenceStore prefs(zup::AppFolders(dirA).folderPath(zup::AppFolder::Data) / "preferences.dat");
        kodeA = prefs.getString("MY_PLAYER_CODE", "");
    }
    ASSERT_EQ(kodeA.size(), 6u);

    LoopbackServer host;
    host.routes().Get("/CREATORLIST", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"creators\":[{\"id\":\"" + kodeA + "\"}]}", "text/plain");
    });
    ASSERT_TRUE(host.start());
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--setting",
                                        "berkas=" + host.url("/"), "--script", dataFile(script), "--data-dir",
                                        dir.string(), "--ui-texts", (dir / "teks.txt").string(), "--screenshot",
                                        (dir / "akhir.png").string()};
    };
    GameProcess a(pemain("kreator-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("kreator-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    for (const std::string* log : {&logA, &logB})
        EXPECT_NE(log->find("[CREATOR] ✅ Whitelist loaded: 1 creator."), std::string::npos) << *log;
    const std::string aktif = "[CREATOR] 🎬 Status Creator AKTIF untuk code " + kodeA + "!";
    expectInOrder(logA, {aktif.c_str(), "[CREATOR] Push prop creatorTier=1", "[Scene] loaded InGameMabar"});
    EXPECT_EQ(logB.find("[CREATOR] Push prop"), std::string::npos) << logB;
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_EQ(log->find("[Script] wait for"), std::string::npos) << *log;
        EXPECT_EQ(log->find("no UI object"), std::string::npos) << *log;
    }

    // On B's screen the one CREATOR label hangs over A's name tag.
    const auto teksB = shownTexts(dirB / "teks.txt");
    const auto label = labelKreator(teksB);
    ASSERT_EQ(label.size(), 1u) << readText(dirB / "teks.txt");
    std::string tagA;
    for (const ShownText& t : teksB)
        if (t.text == "KREATORA") tagA = t.path.substr(0, t.path.rfind('/'));
    ASSERT_FALSE(tagA.empty()) << readText(dirB / "teks.txt");
    EXPECT_EQ(label[0].path.rfind(tagA.substr(0, tagA.rfind('/')), 0), 0u) << label[0].path << " vs " << tagA;
    host.stop();
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
