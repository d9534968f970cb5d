// Emoji reactions in the running game: offline from the walking drawer's EMOJI panel over the own
// head, and in a room of the real room server over A's character on B's screen.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

TEST(EmojiRun, OffTheBikeEmojiTwoRisesOverTheHeadAndTheButtonsRestForTheCooldown) {
    const auto dir = freshDir("zup-emoji-");
    std::filesystem::create_directories(dir / "shots");
    int rc = -1;
    const std::string log = runScript("emoji.txt", dir,
                                      {"--screenshot", (dir / "emoji.png").string(), "--mark-shots", (dir / "shots").string(),
                                       "--check-ui"},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[Scene] loaded SCENEGAMEPLAY", "[EmojiHUD] panel dibuka", "[EkspresiWajah] Eks_Ketawa dari emoji 2",
                        "[Emoji] tampil 2 (emoji_2_laugh) di atas LocalPlayer_SinglePlayer",
                        "[EmojiHUD] emoji 2 dikirim, jeda 2.5 s", "[EmojiHUD] panel dibuka",
                        "[EmojiHUD] jeda habis, tombol emoji aktif lagi", "[Emoji] tampil 3 (emoji_3_love)"});
    // The tap during the rest sent nothing: emoji 3 went out once, after it.
    const size_t habis = log.find("[EmojiHUD] jeda habis");
    EXPECT_EQ(log.find("[EmojiHUD] emoji 3 dikirim"), log.find("[EmojiHUD] emoji 3 dikirim", habis)) << log;
    EXPECT_EQ(log.find("[Emoji] kirim"), std::string::npos) << "offline nothing goes out";
    EXPECT_EQ(log.find("[Script] tap"), std::string::npos) << log;
    // The open walking drawer and the camera's mode line stay apart.
    for (const char* mark : {"panel", "emoji", "jeda"})
        EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " 1280x720: 0 faults"), std::string::npos) << mark << "\n" << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "emoji-1280x720.png"));
}

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(EmojiRun, DISABLED_AnEmojiOfOnePlayerRisesOverHisCharacterOnTheOthersScreen) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-emoji-a"), dirB = freshDir("zup-emoji-b");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "shots");
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string(), "--mark-shots", (dir / "shots").string(),
                                        "--screenshot", (dir / "akhir.png").string()};
    };
    GameProcess a(pemain("mabar-emoji-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("mabar-emoji-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Emoji] tampil 2 (emoji_2_laugh)", "[Emoji] kirim 2"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Emoji] terima 2 dari EMOJIA", "[EkspresiWajah] Eks_Ketawa dari emoji 2",
                         "[Emoji] tampil 2 (emoji_2_laugh)"});
    EXPECT_EQ(logB.find("[Emoji] kirim"), std::string::npos);
    EXPECT_EQ(logB.find("[Script] wait for"), std::string::npos) << logB;
    EXPECT_EQ(logA.find("[Script] tap"), std::string::npos) << logA;
    EXPECT_TRUE(std::filesystem::exists(dirB / "shots" / "emoji-1280x720.png"));
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
