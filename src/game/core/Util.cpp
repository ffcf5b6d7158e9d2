/*
 * Keeps one shared instance whose object runs the delayed actions as coroutines, so a call made
 * while there is no instance is dropped.
 */
#include "game/core/Util.hpp"

#include <cstdio>
#include <utility>

#include "game/core/GameServices.hpp"

namespace Vrel {

Util* Util::instance = nullptr;

// Unlike the managers, a later copy keeps its object: only the first one serves.
void Util::Awake() {
    if (instance == nullptr) instance = this;
}

void Util::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::WaitSeconds Util::GetWaitForSeconds(float second) { return engine::WaitSeconds{second}; }

void Util::DelayedCall(float delay, Action action) {
    if (instance == nullptr || !action) return;
    instance->StartRoutine(instance->DelayedCallRoutine(delay, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame across the wait.
engine::Routine Util::DelayedCallRoutine(float delay, Action action) {
    co_await GetWaitForSeconds(delay);
    action();
}

std::string Util::GetToday() {
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", GameServices::CurrentDayOfMonth());
    return text;
}

}  // namespace Vrel
