#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

// Handle to a started routine; safe to stop or query after the routine has finished.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a routine
    explicit operator bool() const { return generation != 0; }
    bool IsRunning() const;
};

// A per-frame sequence: a member function returning Routine, started with Component::StartRoutine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t task = 0;  // index of the scheduler task this frame runs in
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Frames come from size-class free lists so starting a routine in steady play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child()` runs the child inside the caller's routine until it returns.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~ChildAwaiter();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Until, Routine };

namespace detail {
void SuspendTask(Routine::Handle at, WaitKind kind, double seconds, bool (*check)(void*), void* context,
                 RoutineHandle other = {});
}

// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const { detail::SuspendTask(at, WaitKind::NextFrame, 0, nullptr, nullptr); }
    void await_resume() const noexcept {}
};

// Game time: stands still while the clock is 0. A wait of 0 or less lasts one frame.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        detail::SuspendTask(at, WaitKind::GameSeconds, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Real time: runs on while the clock is 0.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        detail::SuspendTask(at, WaitKind::RealSeconds, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase; resumes the first frame it holds.
// The predicate must hold nothing that needs destroying: the compiler we build with destroys a co_await
// operand's temporaries twice, so a captured owner (a shared_ptr, a string) would be freed twice. Keep owners
// in the routine's locals and capture plain pointers to them.
template <class Predicate>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "WaitUntil predicates capture plain pointers or values only");
    Predicate predicate;
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle at) {
        detail::SuspendTask(at, WaitKind::Until, 0, &Check, &predicate);
    }
    void await_resume() const noexcept {}

private:
    static bool Check(void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Waits for another started routine to finish (or be stopped).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle at) const {
        detail::SuspendTask(at, WaitKind::Routine, 0, nullptr, nullptr, routine);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
