/*
 * Gives the core tests a fresh frame loop and a log of lifecycle calls to compare. Recorder
 * components push one string per call into the fixture's vector, in the order the calls come. They
 * hold a bare pointer to it, so the vector must outlive them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::test {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
    }
    void TearDown() override { FrameLoop::reset(); }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    // Outlives the objects that write to it (they are destroyed in TearDown).
    std::vector<std::string> log;
};

/// Writes "<name>.<event>" for every lifecycle call.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* out, std::string id = "r") : out_(out), id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // With a null vector the event is dropped; otherwise id "r" and "awake" give "r.awake".
    void note(const std::string& what) {
        if (out_) out_->push_back(id_ + "." + what);
    }

private:
    std::vector<std::string>* out_;
    std::string id_;
};

}  // namespace zup::test
