/*
 * Runs coroutines as tasks: Start takes over a frame and runs its first step at once, and Advance
 * later resumes tasks whose wait is over. Both go through Resume, which continues the innermost
 * frame. During that step the routine may record a new wait through Suspend, pass control to a
 * child, or reach its end and be marked finished. Resume then releases a finished or stopped task,
 * freeing its slot and destroying its frames. Tasks are reached by index because tasks_ can grow
 * during a step, and frame memory comes from one pool shared by all schedulers.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "engine/common/GrowAhead.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// Size-class free lists for coroutine frames; a frame of a size seen before is reused without allocating.
// A class that runs dry is refilled with as many frames as it has handed out so far (at least eight) in
// one block, so more routines at once than ever before seldom allocate, and never one frame at a time.
// Blocks are kept for the life of the process.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
    static constexpr std::size_t kFirstBlock = 8;
    static constexpr std::size_t kWarmClasses = 32;  // frames up to 2 KiB
    static constexpr std::size_t kBurst = 64;

    void* Allocate(std::size_t size) {
        // Rounds up to whole granules: 130 bytes give (130 + 63) / 64 = 3, a block of 192. Free
        // must get the same size, or the block would join the list of another class.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls >= kClasses) return ::operator new(size);
        if (heads_[cls] == nullptr) Refill(cls);
        FreeBlock* block = heads_[cls];
        heads_[cls] = block->next;
        --free_[cls];
        return block;
    }

    void Free(void* frame, std::size_t size) {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = heads_[cls];
        heads_[cls] = block;
        ++free_[cls];
    }

    // Between frames: a class in use keeps half as many frames free as it made (at least kBurst, for a
    // crowd that starts its routines in one frame); the small classes are filled before their first use.
    void GrowAhead() {
        for (std::size_t cls = 1; cls < kClasses; ++cls) {
            // Fixed before the loop, so the growth of made_ inside Refill does not raise the goal.
            // With 8 made and all 8 free the goal is 64, and the refills bring the free count to
            // 16, 32 and 64.
            const std::size_t wanted = made_[cls] > 0 ? std::max(kBurst, made_[cls] / 2) : cls <= kWarmClasses ? kFirstBlock : 0;
            while (free_[cls] < wanted)
                Refill(cls);
        }
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    // Adds as many blocks as the class already has, so the total goes 8, 16, 32, 64.
    void Refill(std::size_t cls) {
        const std::size_t count = std::max(kFirstBlock, made_[cls]);
        const std::size_t bytes = cls * kGranule;
        auto* memory = static_cast<unsigned char*>(::operator new(count * bytes));
        // Runs from the last block to the first, so the list hands out the lowest address first.
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(memory + i * bytes);
            block->next = heads_[cls];
            heads_[cls] = block;
        }
        made_[cls] += count;
        free_[cls] += count;
    }

    std::array<FreeBlock*, kClasses> heads_{};
    std::array<std::size_t, kClasses> made_{};
    std::array<std::size_t, kClasses> free_{};
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void RoutineScheduler::GrowAhead() {
    Pool().GrowAhead();
    // A crowd may start its routines in one frame.
    constexpr std::size_t kTaskBurst = 128;
    // Released slots stay in tasks_, so its size is the most tasks held at once so far, not the
    // number active now.
    engine::GrowAhead(tasks_, tasks_.size() + kTaskBurst);
    engine::GrowAhead(free_, tasks_.capacity() / 2);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) { Pool().Free(frame, size); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held until now has no other owner, so it goes first. The exchange then empties
        // the other routine, whose destructor would otherwise destroy the same frame again.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Runs when a frame reaches its end. A child makes its parent innermost again and jumps straight
// into it, within the same step. A top frame only marks the task finished and returns to Resume,
// which does the release.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        if (promise.scheduler) promise.scheduler->SetInnermost(promise.task, promise.parent);
        return promise.parent;
    }
    if (promise.scheduler) promise.scheduler->MarkFinished(promise.task);
    return std::noop_coroutine();
}

// Starts the child at once, without going back to the scheduler. The child takes over the parent's
// scheduler and task index, so a wait inside it is recorded on the same task and the next Resume
// continues the child rather than the parent.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& own = child.promise();
    own.scheduler = parent.promise().scheduler;
    own.task = parent.promise().task;
    own.parent = parent;
    if (own.scheduler) own.scheduler->SetInnermost(own.task, child);
    return child;
}

// Runs once the parent moves past the co_await, or when the parent's frame is destroyed during the
// wait, so stopping a task also frees nested children.
Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

bool RoutineHandle::IsRunning() const {
    World* world = World::Current();
    return world != nullptr && world->routines().IsRunning(*this);
}

namespace detail {
void SuspendTask(Routine::Handle at, WaitKind kind, double seconds, bool (*check)(void*), void* context,
                 RoutineHandle other) {
    if (RoutineScheduler* scheduler = at.promise().scheduler) {
        scheduler->Suspend(at, kind, seconds, check, context, other);
    }
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

// The routine runs up to its first wait before this returns, so the handle may already name a
// finished routine. An empty routine gives a handle of generation 0.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const char* name) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& task = tasks_[index];
    // Carried over the reset; starting again at 1 could make old handles to this slot valid again.
    const std::uint32_t generation = task.generation;
    task = Task{};
    task.generation = generation;
    task.used = true;
    task.top = frame;
    task.innermost = frame;
    task.owner = &owner;
    task.name = name;
    task.suspendFrame = clock_.frameCount;
    frame.promise().scheduler = this;
    frame.promise().task = index;
    Link(index, owner);
    ++active_;

    // Built before Resume, because that step may end the routine and raise the generation, or
    // start others and move the tasks, leaving the reference above dangling.
    const RoutineHandle handle{index, generation};
    Resume(index);
    return handle;
}

// Puts the task at the head of its owner's list, which is linked by index with -1 as the end. If
// the head was 3 and the new task is 5, then 5 points on to 3, 3 points back to 5, and the owner
// starts at 5.
void RoutineScheduler::Link(std::uint32_t index, Component& owner) {
    Task& task = tasks_[index];
    task.prevOfOwner = -1;
    task.nextOfOwner = owner.firstRoutine_;
    if (owner.firstRoutine_ >= 0) tasks_[static_cast<std::size_t>(owner.firstRoutine_)].prevOfOwner = static_cast<std::int32_t>(index);
    owner.firstRoutine_ = static_cast<std::int32_t>(index);
}

void RoutineScheduler::Unlink(std::uint32_t index) {
    Task& task = tasks_[index];
    // No previous task means this one is the head, so the owner's own link has to move on.
    if (task.prevOfOwner >= 0) {
        tasks_[static_cast<std::size_t>(task.prevOfOwner)].nextOfOwner = task.nextOfOwner;
    } else if (task.owner) {
        task.owner->firstRoutine_ = task.nextOfOwner;
    }
    if (task.nextOfOwner >= 0) tasks_[static_cast<std::size_t>(task.nextOfOwner)].prevOfOwner = task.prevOfOwner;
    task.prevOfOwner = task.nextOfOwner = -1;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    // While this is set, Stop only marks the task and Advance passes over it, so the frame is not
    // destroyed or resumed again in the middle of its step.
    tasks_[index].running = true;
    std::coroutine_handle<> frame = tasks_[index].innermost;
    frame.resume();
    // The vector may have grown while the routine ran: index again.
    Task& task = tasks_[index];
    task.running = false;
    if (task.finished || task.stopRequested) Release(index);
}

// Empties the slot before destroying the frame, since destructors of the routine's locals may call
// back into the scheduler and must find the task already gone. Unlink comes first because it still
// needs the owner.
void RoutineScheduler::Release(std::uint32_t index) {
    Task& task = tasks_[index];
    if (!task.used) return;
    Unlink(index);
    std::coroutine_handle<> top = task.top;
    task.used = false;
    task.top = {};
    task.innermost = {};
    task.owner = nullptr;
    ++task.generation;
    // Skips 0 when the counter wraps, as a handle of generation 0 counts as empty.
    if (task.generation == 0) task.generation = 1;
    free_.push_back(index);
    --active_;
    // Destroying the top frame destroys any child frame it is awaiting.
    if (top) top.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Task& task = tasks_[handle.index];
    if (task.running) {
        task.stopRequested = true;  // the current step finishes, then the routine is gone
    } else {
        Release(handle.index);
    }
}

void RoutineScheduler::StopNamed(Component& owner, const char* name) {
    if (name == nullptr) return;
    std::int32_t at = owner.firstRoutine_;
    while (at >= 0) {
        // Read before Stop, which may release the task and set its links to -1, ending the walk
        // early.
        const std::int32_t next = tasks_[static_cast<std::size_t>(at)].nextOfOwner;
        const Task& task = tasks_[static_cast<std::size_t>(at)];
        // Compares the text, not the pointer, and goes on after a match, so every task of that
        // name is stopped.
        if (task.name != nullptr && std::strcmp(task.name, name) == 0) {
            Stop({static_cast<std::uint32_t>(at), task.generation});
        }
        at = next;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    std::int32_t at = owner.firstRoutine_;
    while (at >= 0) {
        const std::int32_t next = tasks_[static_cast<std::size_t>(at)].nextOfOwner;
        Stop({static_cast<std::uint32_t>(at), tasks_[static_cast<std::size_t>(at)].generation});
        at = next;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= tasks_.size()) return false;
    const Task& task = tasks_[handle.index];
    // A stop request counts at once, even while the last step is still running. A handle of
    // generation 1 is false once its slot has moved on to 2.
    return task.used && task.generation == handle.generation && !task.stopRequested && !task.finished;
}

void RoutineScheduler::Suspend(Routine::Handle at, WaitKind kind, double seconds, bool (*check)(void*),
                               void* context, RoutineHandle other) {
    Task& task = tasks_[at.promise().task];
    // The waiting frame may be a child several calls deep, and it is the one to continue, not the
    // top.
    task.innermost = at;
    task.wait = kind;
    task.remaining = seconds;
    task.check = check;
    task.context = context;
    task.other = other;
    task.suspendFrame = clock_.frameCount;
}

void RoutineScheduler::SetInnermost(std::uint32_t task, std::coroutine_handle<> frame) {
    tasks_[task].innermost = frame;
}

void RoutineScheduler::MarkFinished(std::uint32_t task) { tasks_[task].finished = true; }

// Takes this frame's time off a timed wait, so it must run at most once per task and frame, as
// Advance does.
bool RoutineScheduler::Ready(Task& task) {
    // Float frame times summed over many frames fall a hair short of round durations.
    constexpr double kSlack = 1e-6;
    switch (task.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            // A wait of 0.1 at steps of 0.02 leaves about 4e-9 after five frames because of float
            // rounding; without the slack it would take a sixth.
            task.remaining -= clock_.deltaTime;
            return task.remaining <= kSlack;
        case WaitKind::RealSeconds:
            task.remaining -= clock_.unscaledDeltaTime;
            return task.remaining <= kSlack;
        case WaitKind::Until:
            return task.check == nullptr || task.check(task.context);
        case WaitKind::Routine:
            // An empty or outdated handle is not running, so the wait ends at the next check.
            return !IsRunning(task.other);
    }
    return true;
}

void RoutineScheduler::Advance() {
    // Taken once, so tasks appended during the walk are not visited.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = tasks_[i];
        if (!task.used || task.running || task.stopRequested || task.finished) continue;
        // Also covers routines started during the walk in a reused slot further on: suspended in
        // frame 10, they are first checked in frame 11.
        if (task.suspendFrame >= clock_.frameCount) continue;  // suspended during this frame
        if (Ready(task)) Resume(static_cast<std::uint32_t>(i));
    }
}

void RoutineScheduler::DestroyAll() {
    // The size is read on each pass, so slots appended by destructors during the walk are released
    // as well.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].used) {
            tasks_[i].running = false;
            Release(static_cast<std::uint32_t>(i));
        }
    }
}

}  // namespace engine
