// The schedule download against a loopback file host: a good file loads once a
// run with its cache-defeating query; a hostile host (an oversized body, a
// failure status, a text that is not a schedule) changes nothing.
#include "GachaFixture.h"

#include <chrono>
#include <thread>

#include "game/live/GachaScheduleManager.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

class JadwalTest : public GachaTest {
protected:
    GachaScheduleManager* unduh(const std::string& url) {
        if (GachaScheduleManager* lama = GachaScheduleManager::Instance().get()) destroyImmediate(&lama->gameObject());
        GameObject* go = GameObject::create("GachaScheduleManager");
        go->setActive(false);
        auto* m = go->addComponent<GachaScheduleManager>();
        m->jsonUrl = url;
        go->setActive(true);
        // Downloads take real time: frames alone run far faster.
        FrameLoop::runFrames(1, 0.02f);
        for (int i = 0; i < 1000 && m->IsFetching(); ++i) {
            FrameLoop::runFrames(1, 0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(m->IsFetching());
        return m;
    }
};

TEST_F(JadwalTest, AGoodFileLoadsAndAHostileHostChangesNothing) {
    zup::test::LoopbackServer server;
    std::string query;
    server.routes().Get("/GACHASCHEDULE.json", [&](const httplib::Request& req, httplib::Response& res) {
        query = req.get_param_value("t");
        res.set_content("\xEF\xBB\xBF{\"schedules\":[{\"id\":\"r1\",\"enabled\":false,},]}", "application/json");
    });
    server.routes().Get("/besar.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"schedules\":[" + std::string(300 * 1024, ' ') + "]}", "application/json");
    });
    server.routes().Get("/gagal.json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{\"schedules\":[]}", "application/json");
    });
    server.routes().Get("/sampah.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{{{{\"schedules\":[{\"id\":", "text/plain");
    });
    ASSERT_TRUE(server.start());

    unduh(server.url("/GACHASCHEDULE.json"));
    ASSERT_NE(GachaSchedule::Get("r1"), nullptr);
    EXPECT_FALSE(GachaSchedule::Get("r1")->enabled);
    EXPECT_FALSE(query.empty());
    EXPECT_EQ(query, std::to_string(std::stoll(query))) << "local ticks as a decimal number";

    for (const char* jalur : {"/besar.json", "/gagal.json", "/sampah.json"}) {
        SCOPED_TRACE(jalur);
        unduh(server.url(jalur));
        ASSERT_NE(GachaSchedule::Get("r1"), nullptr) << "the schedule keeps what it had";
    }
    EXPECT_EQ(hitungLog("[GACHA-SCHEDULE] Gagal download: "), 2);
    EXPECT_EQ(hitungLog("[GACHA-SCHEDULE] Parse error: "), 1);
    // No address: nothing is asked for.
    unduh("");
    EXPECT_EQ(hitungLog("[GACHA-SCHEDULE] jsonUrl kosong, skip download."), 1);
}

}  // namespace
}  // namespace zup::game::test
