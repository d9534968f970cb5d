// A routine waits on a request while the frame loop pumps the client.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LoopbackServer.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Routine.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"

using namespace zup;

namespace {

// The url is taken by value so the coroutine frame owns it. The client and steps are held by
// reference and must outlive the routine.
Routine fetch(HttpClient& client, std::string url, std::vector<std::string>& steps) {
    steps.push_back("sent");
    HttpTask task = client.get(std::move(url));
    // Capturing the task by reference works because it lives in the coroutine frame, which stays
    // in place while the routine is suspended.
    co_await waitUntil([&task] { return task.isDone(); });
    steps.push_back("done " + std::to_string(task.response().status) + " " + task.response().body);
}

}  // namespace

TEST(HttpRoutine, RoutineResumesAfterTheFramePumpsTheResponse) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    test::LoopbackServer server;
    server.routes().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    ASSERT_TRUE(server.start());
    HttpClient client;
    // The hook refers to a local client, so it must not run once this test has returned.
    FrameLoop::addHook(FrameHook::FrameStart, [&client] { client.pump(); });
    std::vector<std::string> steps;
    RoutineScheduler::start(nullptr, fetch(client, server.url("/ping"), steps));
    // Stops at the second step, or after 1000 frames of at least 2 ms, so a lost response fails
    // the comparison below instead of hanging.
    for (int frame = 0; frame < 1000 && steps.size() < 2; ++frame) {
        FrameLoop::runFrames(1, 0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"sent", "done 200 pong"}));
    FrameLoop::reset();
}
