#pragma once
// Frame times of a run: one summary for the log at the end, and with a stats file a CSV row
// for every second of the run as it passes.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/FrameProfile.h"

namespace zup {

class FrameTimeReport {
public:
    FrameTimeReport() = default;
    ~FrameTimeReport();
    FrameTimeReport(const FrameTimeReport&) = delete;
    FrameTimeReport& operator=(const FrameTimeReport&) = delete;

    /// Writes a CSV row per second to the file from now on; false (logged) when it cannot be made.
    bool openStats(const std::string& path);

    /// One frame: what it cost and how far it moved the clock.
    void add(const FrameProfile::Frame& frame, double deltaSeconds);
    /// Pictures drawn outside the loop's frames (a final screenshot).
    void addRenderedOutsideFrames(int64_t count);

    /// "[Zup] frame times: ..." over the whole run; writes the last partial second to the stats file.
    std::string finish();

    static const char* csvHeader();

private:
    struct Span {
        std::vector<float> seconds;
        std::vector<float> renderedSeconds;
        std::array<double, kFrameSectionCount> sections{};
        void clear();
    };
    void writeRow();
    static std::string summary(const Span& span);

    Span run_;
    Span second_;
    int64_t outsideRendered_ = 0;
    double clock_ = 0;     // seconds into the run
    int rowSecond_ = 0;    // the second the open row covers
    std::FILE* stats_ = nullptr;
};

}  // namespace zup
