// What the store answered survives its process killed at any moment: commits
// racing the kill, and the accounts registered before it.
#include <gtest/gtest.h>

#include <atomic>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"

using namespace zup;
using namespace zup::test;
using namespace std::chrono_literals;

// Each round lets a writer and a registrar run against a server, kills it under them, then starts
// another on the same database and asks for what was answered.
TEST(CloudDurability, EveryAnsweredCommitAndRegistrationSurvivesAKill9) {
    TempFolder tmp;
    // The database outlives the rounds, so save names and ids carry the round number and each
    // writer can start from base 0.
    const std::vector<std::string> args = {"--database", (tmp.path() / "cloud.db").string(), "--account-key",
                                           kOperatorKey};
    for (int round = 0; round < 3; ++round) {
        CloudServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        const std::string name = "save" + std::to_string(round);
        std::atomic<std::int64_t> answered{0};
        std::atomic<int> registered{0};
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            HonestClient client;
            std::int64_t base = 0;
            // Each commit builds on the version last answered. The kill ends the loop through a
            // failed post, and a commit without its answer is never counted.
            while (!stop) {
                const HttpResponse r =
                    client.post(server.url() + "/v1/commit?name=" + name + "&base=" + std::to_string(base),
                                std::string(20000, char('a' + base % 26)), {{"Authorization", "Bearer " + devProof("g1")}});
                auto v = JsonValue::parse(r.body);
                if (r.status != 200 || !v) break;
                base = v->find("version")->asInt64().value_or(0);
                answered = base;
            }
        });
        std::thread registrar([&] {
            // Fifteen stays below the default limit of 20 registrations per address, past which a
            // 429 would end the loop early.
            for (int i = 0; i < 15 && !stop; ++i) {
                const RawAnswer r = rawPost(server.port(), "127.0.0.9", "/v1/account/register",
                                            R"({"account":"r)" + std::to_string(round) + "-" + std::to_string(i) + R"("})");
                if (r.status != 200) break;
                ++registered;
            }
        });
        // Kills after 300, 437 and 574 ms, to land at different points of the work.
        std::this_thread::sleep_for(300ms + round * 137ms);
        // The kill comes before stop, while both threads are still sending.
        server.kill9();
        stop = true;
        writer.join();
        registrar.join();
        // With nothing answered the round would prove nothing. It is checked after the joins,
        // since returning with a running thread would terminate the test program.
        ASSERT_GT(answered, 0);

        CloudServerProcess again(args);
        ASSERT_GT(again.port(), 0);
        HonestClient client;
        auto kept = JsonValue::parse(client.post(again.url() + "/v1/open", R"({"name":")" + name + R"(","strategy":"recent"})",
                                                 {{"Authorization", "Bearer " + devProof("g1")}})
                                         .body);
        ASSERT_TRUE(kept);
        // At least, not equal: the last commit may have been stored and its answer lost in the
        // kill.
        EXPECT_GE(kept->find("version")->asInt64().value_or(-1), answered.load()) << "round " << round;
        // The registrar stops at its first failure, so the answered ids are exactly 0 to
        // registered - 1.
        for (int i = 0; i < registered; ++i)
            EXPECT_EQ(rawPost(again.port(), "127.0.0.10", "/v1/account/register",
                              R"({"account":"r)" + std::to_string(round) + "-" + std::to_string(i) + R"("})")
                          .status,
                      409)
                << "an answered registration was lost";
    }
}
