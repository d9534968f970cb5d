/*
 * Runs coroutines as tasks that the frame loop resumes at three points: after a physics step,
 * after the updates and at the end of the frame. Starting a routine runs it at once up to its
 * first wait, where setWait notes in its task what it waits for; later passes test that note and
 * resume the innermost coroutine. A task ends when its outermost coroutine finishes, an error
 * escapes, it is stopped or its owner is gone. Its frame is destroyed first, and its entry leaves
 * the list only outside a pass.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup {

struct RoutineTask {
    uint64_t id = 0;
    Routine::Handle top;
    // The coroutine to resume next. It equals top until a routine awaits another, then names the
    // innermost one.
    std::coroutine_handle<> leaf;
    Ref<Behaviour> owner;
    bool hasOwner = false;
    WaitKind kind = WaitKind::None;
    double value = 0.0;
    std::function<bool()> condition;
    uint64_t other = 0;
    int waitFrame = 0;
    uint64_t waitPass = 0;
    bool running = false;
    bool stopped = false;
    bool failed = false;
};

namespace {

struct SchedulerState {
    // Held by pointer because byId and the promises keep a task's address while this vector grows.
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::unordered_map<uint64_t, RoutineTask*> byId;
    std::unordered_map<const Behaviour*, int> perOwner;
    // Starts at 1, so id 0 can stand for an empty handle.
    uint64_t nextId = 1;
    uint64_t pass = 1;
    int passDepth = 0;
};

SchedulerState& sched() {
    static SchedulerState s;
    return s;
}

bool finished(const RoutineTask& t) { return t.stopped || t.failed || !t.top || t.top.done(); }

void forget(RoutineTask& t) {
    SchedulerState& s = sched();
    s.byId.erase(t.id);
    if (t.hasOwner) {
        const Behaviour* key = t.owner.get();
        auto it = s.perOwner.find(key);
        if (it != s.perOwner.end() && --it->second <= 0) s.perOwner.erase(it);
    }
    if (t.top) {
        // Children being awaited go too: their Routine objects live inside the awaiting frame and
        // destroy their own frames.
        t.top.destroy();
        t.top = {};
    }
}

// Ends a task whose body is not on the stack right now.
void endTask(RoutineTask& t) {
    if (!t.top) return;
    forget(t);
}

void compact() {
    SchedulerState& s = sched();
    // resumePass walks the list by index up to a fixed count, so erasing during a pass would shift
    // or drop entries under it.
    if (s.passDepth > 0) return;
    std::erase_if(s.tasks, [](const std::unique_ptr<RoutineTask>& t) { return !t || !t->top; });
}

void resumeTask(RoutineTask& t) {
    // Clear the old wait before resuming, because the body records its next one through setWait
    // during the call.
    t.kind = WaitKind::None;
    t.condition = nullptr;
    t.running = true;
    t.leaf.resume();
    t.running = false;
    if (finished(t)) endTask(t);
}

// hasOwner tells a routine started without an owner, which may run on, from one whose owner
// reference has become null.
bool ownerGone(const RoutineTask& t) {
    if (!t.hasOwner) return false;
    const Behaviour* b = t.owner.get();
    return b == nullptr;
}

bool ready(RoutineTask& t) {
    const int frame = Time::frameCount();
    switch (t.kind) {
        case WaitKind::NextFrame: return t.waitFrame < frame;
        // A microsecond of slack so float frame steps reach the target they add up to.
        case WaitKind::ScaledSeconds: return t.waitFrame < frame && Time::timeAsDouble() + 1e-6 >= t.value;
        case WaitKind::RealSeconds:
            return t.waitFrame < frame && Time::realtimeSinceStartupAsDouble() + 1e-6 >= t.value;
        case WaitKind::Until: return t.waitFrame < frame && t.condition && t.condition();
        case WaitKind::While: return t.waitFrame < frame && !(t.condition && t.condition());
        // A waiter placed after its target in the list can resume in the same pass in which the
        // target ends; one placed before it waits for the next pass.
        case WaitKind::OtherRoutine: return !RoutineScheduler::isRunning(RoutineHandle{t.other});
        default: return false;
    }
}

template <class Pred>
void resumePass(Pred matches) {
    SchedulerState& s = sched();
    const uint64_t pass = ++s.pass;
    ++s.passDepth;
    const size_t count = s.tasks.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* t = s.tasks[i].get();
        if (!t || !t->top || t->running || t->waitPass == pass) continue;
        // Checked before the predicate, so a wait condition that captured the owner is not called
        // once the owner is gone.
        if (ownerGone(*t)) {
            endTask(*t);
            continue;
        }
        if (!matches(*t)) continue;
        resumeTask(*t);
    }
    --s.passDepth;
    compact();
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrown only to reach the exception's type and message; it goes no further than this
        // function.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("[Routine] routine stopped by an error: " + what);
    if (task) task->failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight back to its parent. After an error, or at the
    // outermost routine, control returns to resumeTask instead, which ends the whole task, so a
    // parent never catches its child's exception.
    if (p.parent && !(p.task && p.task->failed)) {
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& p = child.promise();
    // The child shares the parent's task, so its waits are recorded there and later passes resume
    // the child, not the parent.
    p.task = parent.promise().task;
    p.parent = parent;
    if (p.task) p.task->leaf = child;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::isRunning() const { return RoutineScheduler::isRunning(*this); }

namespace detail {
void setWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()> condition, uint64_t other) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->kind = kind;
    t->value = value;
    t->condition = std::move(condition);
    t->other = other;
    t->waitFrame = Time::frameCount();
    t->waitPass = sched().pass;
}
}  // namespace detail

// The deadline is fixed when the wait is created: 0.5 seconds asked at time 2.0 stores 2.5. ready
// also requires a later frame, so 0 seconds still waits for the next one.
detail::WaitAwaiter waitSeconds(float seconds) {
    return detail::WaitAwaiter(WaitKind::ScaledSeconds, Time::timeAsDouble() + static_cast<double>(seconds));
}

detail::WaitAwaiter waitRealtime(float seconds) {
    return detail::WaitAwaiter(WaitKind::RealSeconds,
                               Time::realtimeSinceStartupAsDouble() + static_cast<double>(seconds));
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    SchedulerState& s = sched();
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = s.nextId++;
    t->top = routine.release();
    t->leaf = t->top;
    t->top.promise().task = t;
    if (owner) {
        t->owner = owner;
        t->hasOwner = true;
        ++s.perOwner[owner];
    }
    s.byId[t->id] = t;
    s.tasks.push_back(std::move(task));
    // Copied before the first run, because the task may end there and compact then frees it.
    const RoutineHandle handle{t->id};
    resumeTask(*t);  // runs to its first wait, as the engine does
    compact();
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    SchedulerState& s = sched();
    auto it = s.byId.find(handle.id);
    if (it == s.byId.end()) return;
    RoutineTask* t = it->second;
    if (t->running) {
        // A frame can't be destroyed while its body is executing, so resumeTask ends it once
        // control comes back.
        t->stopped = true;  // ends when it next waits
        return;
    }
    endTask(*t);
    compact();
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
    SchedulerState& s = sched();
    // Returns early for owners with no counted routine, and for null, which start never counts.
    if (!s.perOwner.contains(owner)) return;
    for (auto& t : s.tasks) {
        if (!t || !t->top || !t->hasOwner || t->owner.get() != owner) continue;
        if (t->running) {
            t->stopped = true;
        } else {
            endTask(*t);
        }
    }
    compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) {
    auto& byId = sched().byId;
    auto it = byId.find(handle.id);
    // A routine stopped from within its own body counts as ended at once, though runningCount
    // includes it until its frame is destroyed.
    return it != byId.end() && !it->second->stopped && !it->second->failed;
}

size_t RoutineScheduler::runningCount() { return sched().byId.size(); }

void RoutineScheduler::resumeAfterPhysicsStep() {
    resumePass([](const RoutineTask& t) { return t.kind == WaitKind::PhysicsStep; });
}

void RoutineScheduler::resumeAfterUpdate() {
    resumePass([](RoutineTask& t) { return ready(t); });
}

void RoutineScheduler::resumeAtEndOfFrame() {
    resumePass([](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::clear() {
    SchedulerState& s = sched();
    for (auto& t : s.tasks) {
        // Running routines are passed over, since their frames are still in use on the stack.
        if (t && t->top && !t->running) endTask(*t);
    }
    compact();
}

}  // namespace zup
