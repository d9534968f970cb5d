/*
 * Checks the contract between WorkerPool and the thread that owns it. Work runs on pool threads,
 * while completion callbacks are held until the owner calls pump(), so they may touch plain
 * variables of the test. The task handle links the two sides: it can be waited on or polled, and
 * it carries a result or an error. The last test shows that handles stay usable after their pool
 * is gone.
 */
#include "platform/worker/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/log/Log.h"

using namespace zup;
using namespace std::chrono_literals;

namespace {

// Polls as a frame loop would, pumping each "frame", until done or a time-out.
template <class Task>
bool pumpUntilDone(WorkerPool& pool, const Task& task) {
    // A task that never finishes fails the test after five seconds instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!task.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pool.pump();
        std::this_thread::sleep_for(1ms);
    }
    // The task may finish after the loop's last pump, so one more gives its callback a chance to
    // run.
    pool.pump();
    return true;
}

}  // namespace

TEST(WorkerPool, WorkRunsOffTheMainThreadAndCallbacksOnIt) {
    WorkerPool pool(2);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id callbackThread;
    int seen = 0;
    auto task = pool.run(
        [&] {
            workThread = std::this_thread::get_id();
            return 6 * 7;
        },
        [&](const WorkerTask<int>& done) {
            callbackThread = std::this_thread::get_id();
            seen = *done.result();
        });
    task.wait();
    EXPECT_TRUE(task.isDone());
    EXPECT_FALSE(task.failed());
    EXPECT_EQ(*task.result(), 42);
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(seen, 0) << "callbacks wait for pump()";
    // pump() returns how many callbacks it ran.
    EXPECT_EQ(pool.pump(), 1);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(pool.pump(), 0) << "a callback runs once";
}

TEST(WorkerPool, PollingUntilDoneWithoutBlocking) {
    WorkerPool pool(1);
    // Written by the test thread and read by the worker, so it has to be atomic. It holds the task
    // open, which makes the unfinished state below certain instead of a matter of timing.
    std::atomic<bool> release{false};
    auto task = pool.run([&] {
        while (!release) std::this_thread::sleep_for(1ms);
        return std::string("selesai");
    });
    for (int frame = 0; frame < 5; ++frame) {
        pool.pump();
        EXPECT_FALSE(task.isDone());
        EXPECT_EQ(task.result(), nullptr);
    }
    release = true;
    ASSERT_TRUE(pumpUntilDone(pool, task));
    EXPECT_EQ(*task.result(), "selesai");
}

TEST(WorkerPool, ThrowingWorkFailsItsTaskOnly) {
    Log::setConsoleEnabled(false);
    LogCapture capture;
    WorkerPool pool(1);
    bool callbackSawFailure = false;
    auto bad = pool.run([]() -> int { throw std::runtime_error("berkas rusak"); },
                        [&](const WorkerTask<int>& t) { callbackSawFailure = t.failed(); });
    // With a single worker, this runs on the same thread as the throwing task, which proves that
    // the exception did not end that thread.
    auto good = pool.run([] { return 1; });
    good.wait();
    bad.wait();
    EXPECT_TRUE(bad.isDone());
    EXPECT_TRUE(bad.failed());
    EXPECT_EQ(bad.result(), nullptr);
    EXPECT_EQ(bad.error(), "berkas rusak");
    EXPECT_TRUE(capture.contains("[Worker] task failed: berkas rusak"));
    EXPECT_EQ(*good.result(), 1);
    pool.pump();
    EXPECT_TRUE(callbackSawFailure);
}

TEST(WorkerPool, ManyTasksAcrossThreadsAndVoidWork) {
    WorkerPool pool(4);
    std::atomic<int> sum{0};
    std::vector<WorkerTask<void>> tasks;
    int callbacks = 0;
    for (int i = 1; i <= 200; ++i) {
        // i is copied because the loop changes it while tasks run. sum is atomic as four threads
        // add to it; callbacks can be a plain int because pump() runs them on this thread.
        tasks.push_back(pool.run([&sum, i] { sum += i; }, [&](const WorkerTask<void>&) { ++callbacks; }));
    }
    for (auto& t : tasks) t.wait();
    // 1 + 2 + ... + 200 = 20100, so a lost or repeated task would show.
    EXPECT_EQ(sum.load(), 200 * 201 / 2);
    EXPECT_EQ(pool.pump(), 200);
    EXPECT_EQ(callbacks, 200);
    // There is no value to return, yet a non-null result still marks success, as it does for other
    // types.
    for (auto& t : tasks) EXPECT_NE(t.result(), nullptr);
}

TEST(WorkerPool, DestroyingThePoolCancelsQueuedWork) {
    // The flags and handles live outside the pool's block because jobs still use them while the
    // pool is being destroyed, and the handles are examined afterwards.
    std::atomic<bool> release{false};
    WorkerTask<int> running;
    WorkerTask<int> queued;
    std::atomic<bool> queuedRan{false};
    std::atomic<bool> started{false};
    std::thread releaser;
    {
        WorkerPool pool(1);
        running = pool.run([&] {
            started = true;
            while (!release) std::this_thread::sleep_for(1ms);
            return 1;
        });
        queued = pool.run([&] {
            queuedRan = true;
            return 2;
        });
        while (!started) std::this_thread::sleep_for(1ms);
        // Leaving the block destroys the pool, which waits for the started job. That job spins
        // until release is set, so another thread must set it, or the destructor would never
        // return.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            release = true;
        });
    }
    // Destroying a thread object that is still joinable ends the program.
    releaser.join();
    EXPECT_TRUE(running.isDone());
    ASSERT_NE(running.result(), nullptr) << "started work is finished, not dropped";
    EXPECT_EQ(*running.result(), 1);
    // Whether the queued job started before the pool stopped depends on
    // timing; either way its task must be done, never left pending.
    EXPECT_TRUE(queued.isDone());
    if (!queuedRan) {
        EXPECT_TRUE(queued.failed());
        EXPECT_EQ(queued.error(), "cancelled");
    }
    // A handle that never came from a pool is invalid and counts as failed.
    WorkerTask<int> never;
    EXPECT_FALSE(never.valid());
    EXPECT_TRUE(never.failed());
}
