/*
 * Runs a frame with nested section scopes and checks that time goes to the innermost open section,
 * so that the sections add up to the whole frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/FrameProfile.h"

using namespace zup;

TEST(FrameProfile, NestedSectionsSplitTheFrameWithoutCountingTwice) {
    // The count carries over from earlier frames in the process, so only the difference is
    // checked.
    const int64_t drawnBefore = FrameProfile::renderedCount();
    FrameProfile::beginFrame();
    {
        FrameProfile::Scope physics(FrameSection::Physics);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        {
            FrameProfile::Scope rendering(FrameSection::Rendering);
            FrameProfile::markRendered();
            {
                FrameProfile::Scope ui(FrameSection::Ui);
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    FrameProfile::endFrame();

    const FrameProfile::Frame& f = FrameProfile::lastFrame();
    EXPECT_TRUE(f.rendered);
    EXPECT_EQ(FrameProfile::renderedCount(), drawnBefore + 1);
    const auto at = [&](FrameSection s) { return f.sections[static_cast<int>(s)]; };
    // sleep_for never sleeps less than asked, so 3 ms is a firm lower bound; a busy machine can
    // make it longer.
    EXPECT_GE(at(FrameSection::Physics), 0.003);
    EXPECT_GE(at(FrameSection::Ui), 0.003);
    EXPECT_GE(at(FrameSection::Update), 0.003);  // back in the loop's own section after the scopes
    EXPECT_LT(at(FrameSection::Rendering), at(FrameSection::Ui));  // the ui inside it is not the renderer's
    double sum = 0;
    for (double s : f.sections) sum += s;
    EXPECT_NEAR(sum, f.seconds, 1e-9);

    // A frame without markRendered must not keep the flag of the one before.
    FrameProfile::beginFrame();
    FrameProfile::endFrame();
    EXPECT_FALSE(FrameProfile::lastFrame().rendered);
}
