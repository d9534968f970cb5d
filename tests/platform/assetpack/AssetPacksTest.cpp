/*
 * Runs pack deliveries from a local store folder into an install folder and checks the reported
 * states, the byte counts and the files on disk. A download advances as a test pumps the queue
 * through run(), so a test can stop at a chosen amount, look at the state and go on. Every state
 * change is also recorded in events. Between them the tests cover a full delivery, a failure with
 * resume, consent for mobile data, refused names, cancel and removal.
 */
#include "platform/assetpack/AssetPacks.h"

#include <gtest/gtest.h>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

// The store holds one pack of 1,000 + 120,000 + 79,000 = 200,000 bytes, which takes ten ticks at
// the rate set below.
struct Fixture {
    test::TempFolder tmp;
    MainQueue queue;
    // Built from tmp and queue, so it must be declared after them. Members are destroyed in
    // reverse order, which keeps both alive as long as packs.
    AssetPacks packs{tmp.path() / "installed", queue};
    std::vector<PackState> events;

    Fixture() {
        Log::setConsoleEnabled(false);
        fsys::path src = tmp.path() / "store" / "zuppart";
        fsys::create_directories(src / "MotorPrefabs");
        Files::writeAll(src / "index.txt", std::string(1000, 'i'));
        Files::writeAll(src / "MotorPrefabs" / "a.bin", std::string(120000, 'a'));
        Files::writeAll(src / "MotorPrefabs" / "b.bin", std::string(79000, 'b'));
        packs.settings().source = tmp.path() / "store";
        packs.settings().bytesPerSecond = 200000;
        packs.settings().tickSeconds = 0.1;  // 20,000 bytes a tick
        // The handler holds a pointer to this fixture, so the fixture must stay where it was built
        // and not be copied or moved.
        packs.addStateHandler([this](const std::string&, const PackState& s) { events.push_back(s); });
    }
    // Simulated time in steps of 0.1 s, with a part step rounded up: run(0.35) pumps four times,
    // run(0.25) three times.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) queue.pump(0.1);
    }
    bool installedMatchesSource() {
        fsys::path in = tmp.path() / "installed" / "zuppart";
        return Files::readAll(in / "index.txt") == std::string(1000, 'i') &&
               Files::readAll(in / "MotorPrefabs" / "a.bin") == std::string(120000, 'a') &&
               Files::readAll(in / "MotorPrefabs" / "b.bin") == std::string(79000, 'b');
    }
};

}  // namespace

TEST(AssetPacks, DeliversWithRisingProgress) {
    Fixture f;
    EXPECT_EQ(f.packs.state("zuppart").status, PackStatus::NotInstalled);
    f.packs.request("zuppart");
    EXPECT_EQ(f.packs.state("zuppart").status, PackStatus::Downloading);
    EXPECT_EQ(f.packs.state("zuppart").totalBytes, 200000u);
    // Far fewer than the ten ticks needed. Until the pack is whole it must have neither a location
    // nor a folder under its final name.
    f.run(0.35);
    EXPECT_FALSE(f.packs.location("zuppart")) << "not whole yet";
    EXPECT_FALSE(Files::exists(f.tmp.path() / "installed" / "zuppart"));
    f.run(2.0);
    ASSERT_EQ(f.packs.state("zuppart").status, PackStatus::Completed);
    EXPECT_EQ(f.packs.location("zuppart"), f.tmp.path() / "installed" / "zuppart");
    EXPECT_TRUE(f.installedMatchesSource());
    EXPECT_FALSE(Files::exists(f.tmp.path() / "installed" / "zuppart.partial"));
    ASSERT_GE(f.events.size(), 5u);
    for (size_t i = 1; i < f.events.size(); ++i) EXPECT_GE(f.events[i].downloadedBytes, f.events[i - 1].downloadedBytes);
    EXPECT_FLOAT_EQ(f.events.back().progress(), 1.0f);

    // A new instance finds it installed.
    AssetPacks again(f.tmp.path() / "installed", f.queue);
    EXPECT_EQ(again.state("zuppart").status, PackStatus::Completed);
    EXPECT_EQ(again.state("zuppart").totalBytes, 200000u);
}

TEST(AssetPacks, FailsHalfWayAndResumes) {
    Fixture f;
    f.packs.settings().failAfterBytes = 110000;  // in the middle of a.bin
    f.packs.request("zuppart");
    f.run(3.0);
    PackState failed = f.packs.state("zuppart");
    ASSERT_EQ(failed.status, PackStatus::Failed);
    EXPECT_EQ(failed.error, "network error");
    EXPECT_EQ(failed.downloadedBytes, 110000u);
    EXPECT_FALSE(f.packs.location("zuppart"));

    f.events.clear();
    // The failure point is still set to 110,000. The resumed download starts at that count and
    // must get past it.
    f.packs.request("zuppart");
    EXPECT_EQ(f.packs.state("zuppart").downloadedBytes, 110000u) << "resumes, not from zero";
    f.run(3.0);
    ASSERT_EQ(f.packs.state("zuppart").status, PackStatus::Completed);
    EXPECT_TRUE(f.installedMatchesSource());
    // Only the missing 90,000 bytes cross: five ticks of 20,000, the last one completing.
    int progressTicks = 0;
    for (const auto& e : f.events)
        if (e.status == PackStatus::Downloading && e.downloadedBytes > 110000) ++progressTicks;
    // The counts go 130,000, 150,000, 170,000 and 190,000, and the last 10,000 bytes arrive with
    // the Completed event. The filter leaves out an event that merely repeats the resume point.
    EXPECT_EQ(progressTicks, 4);
}

TEST(AssetPacks, MobileDataNeedsConsent) {
    for (ConsentReply reply : {ConsentReply::Decline, ConsentReply::NoAnswer, ConsentReply::Accept}) {
        Fixture f;
        f.packs.settings().onMobileData = true;
        f.packs.settings().consentReply = reply;
        f.packs.request("zuppart");
        EXPECT_EQ(f.packs.state("zuppart").status, PackStatus::WaitingForConsent);
        std::optional<bool> answer;
        f.packs.askMobileDataConsent([&](bool a) { answer = a; });
        f.run(3.0);
        if (reply == ConsentReply::NoAnswer) {
            // Tests whether there is an answer, not what it is: an optional holding false would
            // fail here. A refusal does call back, with false, and the pack goes on waiting.
            EXPECT_FALSE(answer);
        } else {
            EXPECT_EQ(answer, reply == ConsentReply::Accept);
        }
        EXPECT_EQ(f.packs.state("zuppart").status,
                  reply == ConsentReply::Accept ? PackStatus::Completed : PackStatus::WaitingForConsent);
    }
}

TEST(AssetPacks, BadRequestsCancelAndRemove) {
    Fixture f;
    // "../store" leads to a folder that exists, so it has to be refused for its form.
    // "zuppart.partial" is the name an unfinished delivery would use.
    for (const char* bad : {"missing", "../store", "", "zuppart.partial"}) {
        f.packs.request(bad);
        EXPECT_EQ(f.packs.state(bad).status, PackStatus::Failed) << bad;
    }
    f.packs.request("zuppart");
    f.run(0.25);
    f.packs.cancel("zuppart");
    auto kept = f.packs.state("zuppart").downloadedBytes;
    EXPECT_EQ(f.packs.state("zuppart").status, PackStatus::Canceled);
    f.run(1.0);
    EXPECT_EQ(f.packs.state("zuppart").downloadedBytes, kept) << "nothing moves after a cancel";
    f.packs.request("zuppart");
    f.run(3.0);
    EXPECT_TRUE(f.installedMatchesSource());
    EXPECT_TRUE(f.packs.remove("zuppart"));
    EXPECT_EQ(f.packs.state("zuppart").status, PackStatus::NotInstalled);
    EXPECT_FALSE(Files::exists(f.tmp.path() / "installed" / "zuppart"));
}
