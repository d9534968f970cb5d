/*
 * Splits a frame's time among sections with one running mark: each switch charges the time since
 * the mark to the current section, then moves the mark. beginFrame() resets the mark and totals,
 * so it must precede the frame's switches; endFrame() closes the last stretch and publishes the
 * totals for lastFrame().
 */
#include "platform/core/FrameProfile.h"

#include <chrono>

namespace zup {
namespace {

using Clock = std::chrono::steady_clock;

struct ProfileState {
    Clock::time_point frameStart;
    Clock::time_point mark;
    FrameSection current = FrameSection::Update;
    FrameProfile::Frame running;
    FrameProfile::Frame last;
    int64_t rendered = 0;
};

ProfileState& profile() {
    static ProfileState s;
    return s;
}

/// Closes the running stretch of time into the current section and starts the next one.
FrameSection switchTo(FrameSection next) {
    ProfileState& s = profile();
    const Clock::time_point now = Clock::now();
    s.running.sections[static_cast<int>(s.current)] += std::chrono::duration<double>(now - s.mark).count();
    s.mark = now;
    const FrameSection before = s.current;
    s.current = next;
    return before;
}

}  // namespace

FrameProfile::Scope::Scope(FrameSection section) : previous_(switchTo(section)) {}
FrameProfile::Scope::~Scope() { switchTo(previous_); }

FrameSection FrameProfile::enter(FrameSection section) { return switchTo(section); }

void FrameProfile::beginFrame() {
    ProfileState& s = profile();
    s.frameStart = Clock::now();
    s.mark = s.frameStart;
    s.current = FrameSection::Update;
    s.running = {};
}

void FrameProfile::endFrame() {
    ProfileState& s = profile();
    switchTo(FrameSection::Update);
    // switchTo() has just moved the mark to now, so the whole frame ends at the same instant as
    // its last section.
    s.running.seconds = std::chrono::duration<double>(s.mark - s.frameStart).count();
    s.last = s.running;
}

void FrameProfile::markRendered() {
    ProfileState& s = profile();
    s.running.rendered = true;
    // Kept outside the running frame, which beginFrame() wipes, so pictures drawn between frames
    // still count.
    ++s.rendered;
}

const FrameProfile::Frame& FrameProfile::lastFrame() { return profile().last; }
int64_t FrameProfile::renderedCount() { return profile().rendered; }

}  // namespace zup
