/*
 * Gathers frame times and section costs into two spans, one for the whole run and one for the open
 * second, and turns them into percentiles and shares. add() files a frame under the second it
 * starts in and closes the previous row when that second changes. finish() closes the last row,
 * builds the log line and closes the file. The run's figures are kept whether or not a stats file
 * is open.
 */
#include "app/FrameTimeReport.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zup {
namespace {

/// The nearest-rank percentile of sorted times, in milliseconds.
double percentileMs(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) return 0;
    // Ranks count from one: for 10 times, a share of 0.95 gives ceil(9.5) = 10, the last entry,
    // and 0.5 gives rank 5 at index 4. The clamp keeps the index inside the list.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return 1000.0 * sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Figures {
    size_t frames = 0;
    size_t rendered = 0;
    double median = 0, p95 = 0, p99 = 0, worst = 0;
    double renderedMedian = 0, renderedWorst = 0;
    std::array<double, kFrameSectionCount> percent{};
};

// The vectors come by value because they are sorted here; the caller's spans keep their own order.
Figures figuresOf(std::vector<float> seconds, std::vector<float> rendered,
                  const std::array<double, kFrameSectionCount>& sections) {
    Figures f;
    f.frames = seconds.size();
    f.rendered = rendered.size();
    std::sort(seconds.begin(), seconds.end());
    std::sort(rendered.begin(), rendered.end());
    f.median = percentileMs(seconds, 0.5);
    f.p95 = percentileMs(seconds, 0.95);
    f.p99 = percentileMs(seconds, 0.99);
    f.worst = percentileMs(seconds, 1.0);
    f.renderedMedian = percentileMs(rendered, 0.5);
    f.renderedWorst = percentileMs(rendered, 1.0);
    double total = 0;
    for (double s : sections) total += s;
    // Shares are of the sections' sum, not of the frame time: costs of 2, 1, 4 and 1 give 25,
    // 12.5, 50 and 12.5 percent. A zero sum gives zeros.
    for (int i = 0; i < kFrameSectionCount; ++i) f.percent[i] = total > 0 ? 100.0 * sections[i] / total : 0;
    return f;
}

}  // namespace

void FrameTimeReport::Span::clear() {
    seconds.clear();
    renderedSeconds.clear();
    sections = {};
}

FrameTimeReport::~FrameTimeReport() {
    if (stats_) std::fclose(stats_);
}

// The columns must stay in the order of the values writeRow() prints.
const char* FrameTimeReport::csvHeader() {
    return "second,frames,rendered,median_ms,p95_ms,p99_ms,worst_ms,rendered_median_ms,rendered_worst_ms,"
           "update_pct,physics_pct,rendering_pct,ui_pct";
}

bool FrameTimeReport::openStats(const std::string& path) {
    if (stats_) std::fclose(stats_);
    stats_ = std::fopen(path.c_str(), "w");
    if (!stats_) {
        Log::error("[Zup] cannot write the frame statistics to " + path);
        return false;
    }
    std::fprintf(stats_, "%s\n", csvHeader());
    std::fflush(stats_);
    return true;
}

void FrameTimeReport::add(const FrameProfile::Frame& frame, double deltaSeconds) {
    // A frame belongs to the second it starts in.
    // Frame lengths come as floats: their sum drifts a little below whole seconds.
    const int second = static_cast<int>(std::floor(clock_ + 1e-4));
    // A long frame can skip rows: one of 2.5 seconds starting at 0 belongs to second 0, and the
    // next frame opens second 2, so second 1 gets no row.
    if (second != rowSecond_) {
        writeRow();
        rowSecond_ = second;
    }
    clock_ += std::max(0.0, deltaSeconds);
    for (Span* span : {&run_, &second_}) {
        span->seconds.push_back(static_cast<float>(frame.seconds));
        if (frame.rendered) span->renderedSeconds.push_back(static_cast<float>(frame.seconds));
        for (int i = 0; i < kFrameSectionCount; ++i) span->sections[i] += frame.sections[i];
    }
}

// Kept apart from the spans, so these pictures do not shift the percentiles.
void FrameTimeReport::addRenderedOutsideFrames(int64_t count) { outsideRendered_ += std::max<int64_t>(0, count); }

void FrameTimeReport::writeRow() {
    if (!second_.seconds.empty() && stats_) {
        const Figures f = figuresOf(second_.seconds, second_.renderedSeconds, second_.sections);
        std::fprintf(stats_, "%d,%zu,%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%.1f,%.1f,%.1f\n", rowSecond_, f.frames,
                     f.rendered, f.median, f.p95, f.p99, f.worst, f.renderedMedian, f.renderedWorst, f.percent[0],
                     f.percent[1], f.percent[2], f.percent[3]);
        std::fflush(stats_);
    }
    // Cleared even without a stats file, or the open second would grow for the whole run.
    second_.clear();
}

std::string FrameTimeReport::summary(const Span& span) {
    const Figures f = figuresOf(span.seconds, span.renderedSeconds, span.sections);
    return std::to_string(f.frames) + " frames: median " + fixed(f.median, 2) + " ms, 95th " + fixed(f.p95, 2) +
           " ms, 99th " + fixed(f.p99, 2) + " ms, worst " + fixed(f.worst, 2) + " ms; update " +
           fixed(f.percent[0], 0) + "%, physics " + fixed(f.percent[1], 0) + "%, rendering " +
           fixed(f.percent[2], 0) + "%, ui " + fixed(f.percent[3], 0) + "%; ";
}

std::string FrameTimeReport::finish() {
    // The last second has no later frame to close it, so its row is written here, before the file
    // closes.
    writeRow();
    const Figures f = figuresOf(run_.seconds, run_.renderedSeconds, run_.sections);
    std::string line = "[Zup] frame times over " + summary(run_);
    line += std::to_string(f.rendered) + " rendered frames";
    if (f.rendered > 0) {
        line += " (median " + fixed(f.renderedMedian, 2) + " ms, worst " + fixed(f.renderedWorst, 2) + " ms)";
    }
    if (outsideRendered_ > 0) line += " and " + std::to_string(outsideRendered_) + " rendered after the last frame";
    if (stats_) {
        std::fclose(stats_);
        stats_ = nullptr;
    }
    return line;
}

}  // namespace zup
