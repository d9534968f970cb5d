// What one account may store on a real zup-cloud-server: versions kept beside
// one name, names, and bytes; a refused commit stores nothing, and commits
// racing each other cannot pass a limit together.
#include <gtest/gtest.h>

#include <atomic>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"

using namespace zup;
using namespace zup::test;

namespace {

struct Store {
    TempFolder tmp;
    CloudServerProcess process;
    HonestClient client;

    explicit Store(std::vector<std::string> args)
        : process([&] {
              args.insert(args.end(), {"--database", (tmp.path() / "cloud.db").string(), "--account-key", kOperatorKey});
              return args;
          }()) {
        EXPECT_GT(process.port(), 0);
    }
    HttpResponse commit(const std::string& account, const std::string& name, int base, std::string data) {
        return client.post(process.url() + "/v1/commit?name=" + name + "&base=" + std::to_string(base), std::move(data),
                           {{"Authorization", "Bearer " + devProof(account)}});
    }
    HttpResponse open(const std::string& account, const std::string& name) {
        return client.post(process.url() + "/v1/open", R"({"name":")" + name + R"(","strategy":"recent"})",
                           {{"Authorization", "Bearer " + devProof(account)}});
    }
    /// The version an open keeps (0: none).
    std::int64_t kept(const std::string& account, const std::string& name) {
        auto v = JsonValue::parse(open(account, name).body);
        return v && v->find("version") ? v->find("version")->asInt64().value_or(-1) : -1;
    }
};

std::string errorOf(const HttpResponse& r) {
    auto v = JsonValue::parse(r.body);
    return v ? v->stringOr("error") : std::string();
}

}  // namespace

TEST(CloudQuota, VersionsBesideOneNameStopAtTheLimitUntilAnOpenResolvesThem) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int limit;
    };
    const Case cases[] = {
        {"the default", {}, 8},
        {"set lower", {"--max-versions-per-name", "3"}, 3},
    };
    for (const Case& c : cases) {
        Store s(c.args);
        // Devices that never saw the game commit side by side.
        for (int i = 0; i < c.limit; ++i) ASSERT_EQ(s.commit("g1", "zup_save", -1, "v").status, 200) << c.what << i;
        const HttpResponse refused = s.commit("g1", "zup_save", -1, "satu lagi");
        EXPECT_EQ(refused.status, 507) << c.what;
        EXPECT_NE(errorOf(refused).find("--max-versions-per-name"), std::string::npos) << refused.body;
        // A commit on a stored version replaces it and still goes through.
        EXPECT_EQ(s.commit("g1", "zup_save", 1, "ganti").status, 200) << c.what;
        // Another account is not held by it.
        EXPECT_EQ(s.commit("g2", "zup_save", -1, "v").status, 200) << c.what;
        // The open keeps one, and there is room again.
        EXPECT_EQ(s.kept("g1", "zup_save"), c.limit + 1) << c.what;
        EXPECT_EQ(s.commit("g1", "zup_save", -1, "v").status, 200) << c.what;
    }
}

TEST(CloudQuota, NamesAndBytesPerAccountAreRefusedWithNothingStored) {
    Store s({"--max-names-per-account", "2", "--max-account-bytes", "1000"});
    ASSERT_EQ(s.commit("g1", "satu", 0, std::string(300, 'a')).status, 200);
    ASSERT_EQ(s.commit("g1", "dua", 0, std::string(300, 'b')).status, 200);
    const HttpResponse tooMany = s.commit("g1", "tiga", 0, "c");
    EXPECT_EQ(tooMany.status, 507);
    EXPECT_NE(errorOf(tooMany).find("--max-names-per-account"), std::string::npos) << tooMany.body;
    EXPECT_EQ(s.kept("g1", "tiga"), 0) << "nothing stored";

    // 300 + 300 stored: 500 more beside them passes 1000, 650 in place of a 300 does not.
    const HttpResponse tooBig = s.commit("g1", "dua", -1, std::string(500, 'x'));
    EXPECT_EQ(tooBig.status, 507);
    EXPECT_NE(errorOf(tooBig).find("--max-account-bytes"), std::string::npos) << tooBig.body;
    EXPECT_EQ(s.kept("g1", "dua"), 1) << "the refused version is not kept";
    EXPECT_EQ(s.commit("g1", "dua", 1, std::string(650, 'y')).status, 200);
    EXPECT_EQ(s.commit("g1", "satu", 1, std::string(351, 'z')).status, 507);
    // Shrinking always passes.
    EXPECT_EQ(s.commit("g1", "dua", 2, "kecil").status, 200);
    EXPECT_NE(s.process.stop().find("over_limit=3"), std::string::npos);
}

TEST(CloudQuota, RacingCommitsCannotPassTheLimitTogether) {
    Store s({"--max-versions-per-name", "4"});
    std::atomic<int> stored{0}, refused{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 12; ++i)
        writers.emplace_back([&, i] {
            HonestClient own;
            const HttpResponse r =
                own.post(s.process.url() + "/v1/commit?name=zup_save&base=-1", std::string(1000, char('a' + i)),
                         {{"Authorization", "Bearer " + devProof("g1")}});
            (r.status == 200 ? stored : refused)++;
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(refused, 8);
}
