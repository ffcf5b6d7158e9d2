#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/InplaceFunction.hpp"

namespace Vrel {

// The shared utility: game-time waits, delayed actions that outlive their caller's object, and the daily
// key. Its first frame runs before every other component's.
class Util final : public engine::Behaviour<Util> {
public:
    // Stored in place, never on the heap: enemies ask for delayed calls on every hit. Capture Refs.
    using Action = engine::InplaceFunction<void(), 48>;

    static Util* instance;

    static constexpr int kExecutionOrder = -200;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Awake() override;
    void OnDestroy() override;

    // A game-time wait of `second` seconds. A wait is a plain value, so nothing is kept per duration.
    static engine::WaitSeconds GetWaitForSeconds(float second);
    // Runs `action` once after `delay` seconds of game time, on the utility's own object.
    static void DelayedCall(float delay, Action action);
    // Today's day of the month on the device's calendar, two digits ("05").
    static std::string GetToday();

private:
    engine::Routine DelayedCallRoutine(float delay, Action action);
};

}  // namespace Vrel
