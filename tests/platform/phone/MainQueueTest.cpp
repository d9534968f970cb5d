/*
 * Steps a task queue by hand: each pump(dt) moves the queue's clock on and runs what has come due,
 * which pins down run order, re-posting and the thread that tasks run on.
 */
#include "platform/phone/MainQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace zup;

TEST(MainQueue, RunsDueTasksInTimeThenPostingOrder) {
    MainQueue queue;
    std::string log;
    queue.post([&] { log += "b"; }, 0.2);
    queue.post([&] { log += "a"; }, 0.1);
    queue.post([&] { log += "c"; }, 0.2);
    queue.post([&] { log += "0"; });
    EXPECT_EQ(log, "") << "nothing runs before a pump";
    EXPECT_EQ(queue.pump(0.0), 1);
    EXPECT_EQ(log, "0");
    // The clock stands at 0.15: past "a" at 0.1, short of the two tasks due at 0.2.
    EXPECT_EQ(queue.pump(0.15), 1);
    EXPECT_EQ(queue.pump(1.0), 2);
    EXPECT_EQ(log, "0abc");
    EXPECT_DOUBLE_EQ(queue.now(), 1.15);
    queue.pump(-5.0);
    EXPECT_DOUBLE_EQ(queue.now(), 1.15) << "time never runs backwards";
}

TEST(MainQueue, TasksPostedWhilePumpingWaitForTheNextPump) {
    MainQueue queue;
    int runs = 0;
    // Re-posts itself, so a pump that also ran tasks posted during it would never return.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.pump(0), 1);
    EXPECT_EQ(queue.pump(0), 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(queue.pending(), 1u);
    queue.clear();
    EXPECT_EQ(queue.pump(0), 0);
}

TEST(MainQueue, PostsFromOtherThreadsRunOnThePumpingThread) {
    MainQueue queue;
    std::thread::id ranOn;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the task is queued before the pump.
    worker.join();
    queue.pump(0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
