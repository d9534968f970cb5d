/*
 * Feeds synthetic frames with known timings to the frame time report and compares its closing line
 * and its per-second CSV rows with figures worked out by hand. The helpers build the frames and
 * split the CSV text, and the stats file has to be opened before frames are added so that rows are
 * written. The last two tests cover a run without frames and a stats path that cannot be opened,
 * first on the report itself, then on the whole game.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

#include <sstream>
#include <vector>

#include "app/FrameTimeReport.h"

using namespace zup;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// Frame i of 1..n takes i ms, a tenth of it in each of physics and ui, a fifth rendering.
FrameProfile::Frame frameOf(int i) {
    FrameProfile::Frame f;
    f.seconds = i / 1000.0;
    f.sections = {f.seconds * 0.6, f.seconds * 0.1, f.seconds * 0.2, f.seconds * 0.1};
    f.rendered = i % 10 == 0;
    return f;
}

}  // namespace

TEST(FrameTimeReport, SummarisesTheRunAndWritesARowPerSecond) {
    const auto dir = test::freshDir("zup-frame-times-");
    const std::string csv = (dir / "stats.csv").string();
    FrameTimeReport report;
    ASSERT_TRUE(report.openStats(csv));
    // 100 frames of 20 ms clock: two seconds of 50 frames each.
    for (int i = 1; i <= 100; ++i) report.add(frameOf(i), 0.02);
    // Counts only towards the tail of the closing line: the CSV rows still add up to 5 + 5
    // rendered frames.
    report.addRenderedOutsideFrames(1);
    const std::string line = report.finish();
    EXPECT_EQ(line,
              "[Zup] frame times over 100 frames: median 50.00 ms, 95th 95.00 ms, 99th 99.00 ms, worst 100.00 ms; "
              "update 60%, physics 10%, rendering 20%, ui 10%; 10 rendered frames (median 50.00 ms, worst 100.00 ms) "
              "and 1 rendered after the last frame");

    const auto rows = lines(test::readText(csv));
    ASSERT_EQ(rows.size(), 3u) << test::readText(csv);
    EXPECT_EQ(rows[0], FrameTimeReport::csvHeader());
    // Second 0 holds frames 1 to 50: the 95th percentile is rank 47.5 rounded up, so 48 ms, and
    // the rendered frames 10, 20, 30, 40, 50 have median 30.
    EXPECT_EQ(rows[1], "0,50,5,25.000,48.000,50.000,50.000,30.000,50.000,60.0,10.0,20.0,10.0");
    EXPECT_EQ(rows[2], "1,50,5,75.000,98.000,100.000,100.000,80.000,100.000,60.0,10.0,20.0,10.0");
    std::filesystem::remove_all(dir);
}

TEST(FrameTimeReport, AnEmptyRunAndAnUnwritableFileAreReportedNotCrashed) {
    FrameTimeReport report;
    EXPECT_FALSE(report.openStats("/nonexistent-folder/stats.csv"));
    EXPECT_EQ(report.finish(),
              "[Zup] frame times over 0 frames: median 0.00 ms, 95th 0.00 ms, 99th 0.00 ms, worst 0.00 ms; "
              "update 0%, physics 0%, rendering 0%, ui 0%; 0 rendered frames");
}

TEST(FrameTimeReport, AStatsFileTheGameCannotWriteStopsTheRun) {
    EXPECT_EQ(test::runGame({"--headless", "--frames", "2", "--stats", "/nonexistent-folder/stats.csv"}), 2);
}
