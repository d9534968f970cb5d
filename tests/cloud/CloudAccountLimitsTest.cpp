// The store's account calls against a sender that registers ids by the
// thousand or guesses link codes: past the limit of its address it gets 429
// and nothing is stored, while other addresses go on as before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"

using namespace zup;
using namespace zup::test;

namespace {

struct Store {
    TempFolder tmp;
    std::unique_ptr<CloudServerProcess> process;

    explicit Store(std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--database", database()});
        process = std::make_unique<CloudServerProcess>(args);
        EXPECT_GT(process->port(), 0);
    }
    std::string database() const { return (tmp.path() / "cloud.db").string(); }
    RawAnswer call(const std::string& from, const std::string& path, const std::string& body,
                   const std::vector<std::string>& headers = {}) {
        return rawPost(process->port(), from, path, body, headers);
    }
    RawAnswer registerId(const std::string& from, const std::string& id) {
        return call(from, "/v1/account/register", R"({"account":")" + id + R"("})");
    }
    RawAnswer join(const std::string& from, const std::string& code) {
        return call(from, "/v1/account/join", R"({"code":")" + code + R"("})");
    }
    /// Rows of one table, read from the database file beside the running server.
    std::int64_t rows(const char* table) {
        sqlite3* db = nullptr;
        std::int64_t n = -1;
        if (sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            const std::string sql = std::string("SELECT count(*) FROM ") + table;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
                n = sqlite3_column_int64(q, 0);
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return n;
    }
    /// A registered account's link code, asked for with its own proof.
    std::string linkCode(const std::string& id) {
        const RawAnswer reg = registerId("127.0.0.1", id);
        auto credential = JsonValue::parse(reg.body);
        if (reg.status != 200 || !credential) return {};
        const RawAnswer ticket = call("127.0.0.1", "/v1/account/proof", reg.body);
        auto proof = JsonValue::parse(ticket.body);
        if (!proof) return {};
        const RawAnswer link = call("127.0.0.1", "/v1/account/link", "{}",
                                    {"Authorization: Bearer " + proof->stringOr("proof")});
        auto code = JsonValue::parse(link.body);
        return code ? code->stringOr("code") : std::string();
    }
};

std::string errorOf(const RawAnswer& r) {
    auto v = JsonValue::parse(r.body);
    return v ? v->stringOr("error") : std::string();
}

}  // namespace

TEST(CloudAccountLimits, RegistrationsPastTheLimitOfAnAddressAreRefusedAndStoreNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int limit;
    };
    const Case cases[] = {
        {"the default", {}, 20},
        {"set lower", {"--max-registrations-per-address", "3"}, 3},
    };
    for (const Case& c : cases) {
        Store store(c.args);
        for (int i = 0; i < c.limit; ++i)
            ASSERT_EQ(store.registerId("127.0.0.20", "bot" + std::to_string(i)).status, 200) << c.what << " " << i;
        for (int i = c.limit; i < c.limit + 5; ++i) {
            const RawAnswer refused = store.registerId("127.0.0.20", "bot" + std::to_string(i));
            EXPECT_EQ(refused.status, 429) << c.what;
            EXPECT_NE(errorOf(refused).find("--max-registrations-per-address"), std::string::npos) << refused.body;
        }
        // A taken id counts too: asking is what is limited.
        EXPECT_EQ(store.registerId("127.0.0.20", "bot0").status, 429) << c.what;
        EXPECT_EQ(store.rows("cloud_accounts"), c.limit) << c.what;
        EXPECT_EQ(store.rows("cloud_devices"), c.limit) << c.what;
        // The refused ids were never taken, and another address registers as before.
        EXPECT_EQ(store.registerId("127.0.0.21", "bot" + std::to_string(c.limit)).status, 200) << c.what;
        EXPECT_EQ(store.registerId("127.0.0.21", "bot0").status, 409) << c.what;
    }
}

TEST(CloudAccountLimits, LinkCodeGuessesPastTheLimitAreRefusedEvenTheRightOne) {
    Store store({"--max-failed-joins-per-address", "4"});
    const std::string code = store.linkCode("g1");
    ASSERT_EQ(code.size(), 9u) << code;
    ASSERT_EQ(store.rows("cloud_devices"), 1);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(store.join("127.0.0.30", "ZZZZ-ZZZ" + std::to_string(i + 2)).status, 401);
    const RawAnswer refused = store.join("127.0.0.30", "ZZZZ-ZZZ9");
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(errorOf(refused).find("--max-failed-joins-per-address"), std::string::npos) << refused.body;
    // Past the limit not even the right code is tried: a guesser cannot tell when it hit.
    EXPECT_EQ(store.join("127.0.0.30", code).status, 429);
    EXPECT_EQ(store.rows("cloud_devices"), 1);
    EXPECT_EQ(store.rows("cloud_link_codes"), 1) << "the code is still good";

    // The phone the code was meant for, elsewhere, joins; a join that takes does not count.
    EXPECT_EQ(store.join("127.0.0.31", store.linkCode("g2")).status, 200);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.join("127.0.0.31", "ZZZZ-ZZZ" + std::to_string(i + 2)).status, 401);
    EXPECT_EQ(store.join("127.0.0.31", code).status, 200);
    EXPECT_EQ(store.rows("cloud_devices"), 4);
}

TEST(CloudAccountLimits, GuessesRacingFromManyConnectionsStillStopAtTheLimit) {
    Store store({"--max-failed-joins-per-address", "10", "--max-registrations-per-address", "10"});
    std::atomic<int> wrong{0}, limited{0}, registered{0}, other{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 16; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 8; ++i) {
                const int status = (i % 2 ? store.join("127.0.0.40", "QQQQ-QQQ" + std::to_string(t % 8 + 2))
                                          : store.registerId("127.0.0.40", "r" + std::to_string(t * 8 + i)))
                                       .status;
                (status == 401 ? wrong : status == 429 ? limited : status == 200 ? registered : other)++;
            }
        });
    for (auto& s : senders) s.join();
    EXPECT_EQ(wrong, 10);
    EXPECT_EQ(registered, 10);
    EXPECT_EQ(limited, 128 - 20);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(store.rows("cloud_accounts"), 10);
}

TEST(CloudAccountLimits, ACrowdOfAddressesThatFillsTheTableLocksNoNewcomerOut) {
    Store store;
    ASSERT_EQ(store.registerId("127.0.0.1", "taken").status, 200);
    // With it, 65,536 addresses, as many allowances as are kept, each asked once: the rest for a
    // taken id, so 409, nothing stored, and one of each allowance spent.
    constexpr int kAddresses = 65535;
    std::atomic<int> next{0}, taken{0};
    std::vector<std::thread> senders;
    const auto t0 = std::chrono::steady_clock::now();
    for (int t = 0; t < 8; ++t)
        senders.emplace_back([&] {
            for (int i = next++; i < kAddresses; i = next++)
                taken += store.registerId("127.1." + std::to_string(i / 256) + "." + std::to_string(i % 256), "taken")
                             .status == 409;
        });
    for (auto& s : senders) s.join();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(taken, kAddresses) << "in " << took << " s";
    // A new player, from an address of his own.
    EXPECT_EQ(store.registerId("127.2.0.1", "newcomer").status, 200);
    EXPECT_EQ(store.rows("cloud_accounts"), 2);
}
