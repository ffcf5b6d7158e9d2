#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;
struct Clock;

// Runs every started routine of a world. Each routine is a task that remembers its owner, the frame
// it last suspended in and what it waits for; a task's frames are destroyed when it ends or is stopped.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine, const char* name);
    void Stop(RoutineHandle handle);
    void StopNamed(Component& owner, const char* name);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Frame phase 6: resumes routines whose wait is over; those suspended in this frame wait for the next.
    void Advance();
    void DestroyAll();

    std::size_t activeCount() const { return active_; }
    // Between frames: room for twice the routines held so far, and frames free in every size in use.
    void GrowAhead();

    // Called by the awaiters.
    void Suspend(Routine::Handle at, WaitKind kind, double seconds, bool (*check)(void*), void* context,
                 RoutineHandle other);
    void SetInnermost(std::uint32_t task, std::coroutine_handle<> frame);
    void MarkFinished(std::uint32_t task);

private:
    struct Task {
        std::coroutine_handle<> top;
        std::coroutine_handle<> innermost;
        Component* owner = nullptr;  // the owner stops its tasks before it dies
        const char* name = nullptr;
        std::uint32_t generation = 1;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
        WaitKind wait = WaitKind::NextFrame;
        double remaining = 0.0;
        bool (*check)(void*) = nullptr;
        void* context = nullptr;
        RoutineHandle other;
        std::int64_t suspendFrame = 0;
        std::int32_t prevOfOwner = -1;
        std::int32_t nextOfOwner = -1;
    };

    void Resume(std::uint32_t index);
    void Release(std::uint32_t index);
    bool Ready(Task& task);
    void Link(std::uint32_t index, Component& owner);
    void Unlink(std::uint32_t index);

    const Clock& clock_;
    std::vector<Task> tasks_;
    std::vector<std::uint32_t> free_;
    std::size_t active_ = 0;
};

}  // namespace engine
