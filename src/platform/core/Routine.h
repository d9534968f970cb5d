#pragma once
// Routines: C++20 coroutines resumed by the frame loop, written one step per
// line with their waits visible:
//
//   Routine Splash::run() {
//       co_await waitSeconds(0.5f);
//       co_await waitUntil([this] { return loaded_; });
//       co_await fadeOut();          // another routine, run to its end
//   }
//
// A routine belongs to the behaviour that started it and ends with it.
//
// With g++ 12, never write a lambda that captures values with destructors
// (shared_ptr, strings, tasks) inside a co_await expression: the compiler
// destroys those captures twice. waitUntil/waitWhile refuse such lambdas at
// compile time; name the lambda first, or capture this or pointers.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace zup {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it inside the caller until it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Names a started routine; empty when none was started.
struct RoutineHandle {
    uint64_t id = 0;
    /// True while the routine has not ended or been stopped.
    bool isRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    While,
    EndOfFrame,
    PhysicsStep,
    OtherRoutine,
};

namespace detail {
void setWait(Routine::Handle h, WaitKind kind, double value = 0.0, std::function<bool()> condition = {},
             uint64_t other = 0);

struct WaitAwaiter {
    explicit WaitAwaiter(WaitKind k, double v = 0.0, std::function<bool()> c = {}, uint64_t o = 0)
        : kind(k), value(v), condition(std::move(c)), other(o) {}
    WaitKind kind;
    double value = 0.0;
    std::function<bool()> condition;
    uint64_t other = 0;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { setWait(h, kind, value, std::move(condition), other); }
    void await_resume() const {}
};
}  // namespace detail

/// @name Waits
///@{
/// Resumes after the next frame's updates.
inline detail::WaitAwaiter nextFrame() { return detail::WaitAwaiter(WaitKind::NextFrame); }
/// Resumes once this many seconds of scaled time passed (never while time scale is 0).
detail::WaitAwaiter waitSeconds(float seconds);
/// Resumes once this many seconds of real time passed, whatever the time scale.
detail::WaitAwaiter waitRealtime(float seconds);
namespace detail {
// g++ 12 destroys the captured values of a lambda written inside a co_await
// expression twice (a captured shared_ptr is released twice). Conditions
// written in place may therefore only capture what needs no destructor
// (this, pointers, references, numbers); others are named first and passed
// by name.
template <class F>
constexpr bool safeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;
}  // namespace detail

/// Checked after each frame's updates; resumes once the condition holds.
template <class F>
detail::WaitAwaiter waitUntil(F&& condition) {
    static_assert(detail::safeInCoAwait<F>,
                  "capture only this, pointers or references in a condition written inside co_await, "
                  "or name the condition first and pass it by name (g++ 12 destroys such captures twice)");
    return detail::WaitAwaiter(WaitKind::Until, 0.0, std::function<bool()>(std::forward<F>(condition)));
}
/// Checked after each frame's updates; resumes once the condition fails.
template <class F>
detail::WaitAwaiter waitWhile(F&& condition) {
    static_assert(detail::safeInCoAwait<F>,
                  "capture only this, pointers or references in a condition written inside co_await, "
                  "or name the condition first and pass it by name (g++ 12 destroys such captures twice)");
    return detail::WaitAwaiter(WaitKind::While, 0.0, std::function<bool()>(std::forward<F>(condition)));
}
/// Resumes at the end of this frame, after the late updates.
inline detail::WaitAwaiter endOfFrame() { return detail::WaitAwaiter(WaitKind::EndOfFrame); }
/// Resumes after the next physics step.
inline detail::WaitAwaiter nextPhysicsStep() { return detail::WaitAwaiter(WaitKind::PhysicsStep); }
/// Resumes once the other routine ended (at once if it already has).
inline detail::WaitAwaiter waitFor(RoutineHandle other) {
    return detail::WaitAwaiter(WaitKind::OtherRoutine, 0.0, {}, other.id);
}
inline detail::WaitAwaiter operator co_await(RoutineHandle other) { return waitFor(other); }
///@}

/// Resumes routines at the frame loop's points; owned by the loop.
class RoutineScheduler {
public:
    /// Starts a routine owned by a behaviour (or by nobody when owner is null).
    static RoutineHandle start(Behaviour* owner, Routine routine);
    static void stop(RoutineHandle handle);
    static void stopAll(const Behaviour* owner);
    static bool isRunning(RoutineHandle handle);
    static size_t runningCount();

    /// @name Called by the frame loop
    ///@{
    static void resumeAfterPhysicsStep();
    static void resumeAfterUpdate();
    static void resumeAtEndOfFrame();
    /// Ends every routine (scene teardown, tests).
    static void clear();
    ///@}
};

}  // namespace zup
