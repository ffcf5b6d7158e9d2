#pragma once

#include "engine/tween/TweenHandle.hpp"

// A timed step an effect is waiting on (a delayed call or a tween). Pool members are copied while busy,
// so a copy starts with nothing pending: killing it can never cancel the original's step.
class PendingTween {
public:
    PendingTween() = default;
    PendingTween(const PendingTween&) {}
    // Like the copy, nothing pending; what this one waited on is left alone, as by a copy.
    PendingTween& operator=(const PendingTween&) {
        handle_ = {};
        return *this;
    }

    // Replaces (and kills) what was pending before.
    void Set(engine::TweenHandle handle) {
        Kill();
        handle_ = handle;
    }
    void Kill() {
        handle_.Kill();
        handle_ = {};
    }
    bool IsActive() const { return handle_.IsActive(); }

private:
    engine::TweenHandle handle_;
};
