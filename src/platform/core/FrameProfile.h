#pragma once
// Where a frame's time goes: the loop and the facilities mark which section they run in;
// the time between marks is added to the section that was running.

#include <array>
#include <cstdint>

namespace zup {

enum class FrameSection { Update, Physics, Rendering, Ui };
constexpr int kFrameSectionCount = 4;

class FrameProfile {
public:
    struct Frame {
        double seconds = 0;                                // the whole frame
        std::array<double, kFrameSectionCount> sections{};  // share of it in each section
        bool rendered = false;                             // a picture was drawn in the frame
    };

    /// Runs its lifetime in a section, then returns to the one before.
    class Scope {
    public:
        explicit Scope(FrameSection section);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameSection previous_;
    };

    /// Switches to a section; returns the one that was running.
    static FrameSection enter(FrameSection section);
    static void beginFrame();
    static void endFrame();
    /// The frame drew a picture (also counted between frames: a final screenshot).
    static void markRendered();
    static const Frame& lastFrame();
    /// Pictures drawn since start-up.
    static int64_t renderedCount();
};

}  // namespace zup
