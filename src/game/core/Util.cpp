#include "game/core/Util.hpp"

#include <cstdio>
#include <utility>

#include "game/core/GameServices.hpp"

namespace Vrel {

Util* Util::instance = nullptr;
std::map<float, engine::WaitSeconds> Util::_second;
std::map<float, engine::WaitRealSeconds> Util::_realtimeSecond;

// Unlike the managers, a later copy keeps its object: only the first one serves.
void Util::Awake() {
    if (instance == nullptr) instance = this;
}

void Util::Start() {
    if (instance != this) return;
    _second.clear();
    _realtimeSecond.clear();
}

void Util::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const engine::WaitSeconds& Util::GetWaitForSeconds(float second) {
    auto found = _second.find(second);
    if (found == _second.end()) found = _second.emplace(second, engine::WaitSeconds{second}).first;
    return found->second;
}

void Util::DelayedCall(float delay, Action action) {
    if (instance == nullptr || !action) return;
    instance->StartRoutine(instance->DelayedCallRoutine(delay, std::move(action)));
}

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
