#include "app/Autopilot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/CameraRotate.hpp"

namespace app {

namespace {

constexpr int kPadFinger = 3;
constexpr float kFirstPadTurnSeconds = 20.0f;
constexpr float kPadTurnPauseMin = 30.0f;  // real seconds between two turns
constexpr float kPadTurnPauseMax = 60.0f;
constexpr int kPadMoves = 4;       // frames from the centre to the side
constexpr int kPadHoldFrames = 30;
constexpr float kPadReach = 0.8f;  // of the pad's radius

}  // namespace

// Presses the pad's centre, slides to one side, holds it there a moment and lets go.
void Autopilot::TurnCamera(float now) {
    if (padStep_ < 0) {
        // The tutorial is played with the camera as it stands.
        const SaveManager* record = SaveManager::instance;
        if (record == nullptr || record->phase < 1) return;
        if (nextPadTurn_ == 0.0f) nextPadTurn_ = now + kFirstPadTurnSeconds;
        if (now < nextPadTurn_ || engine::Time::timeScale() < 1.0f) return;
        if (!pad_) pad_ = world_.FindObjectOfType<CameraRotate>();
        const CameraRotate* pad = pad_.get();
        if (pad == nullptr || !pad->isActiveAndEnabled() || !pad->background) return;
        padStep_ = 0;
    }
    const CameraRotate* pad = pad_.get();
    const engine::RectShape* base = pad != nullptr ? pad->background.get() : nullptr;
    if (base == nullptr) {
        padStep_ = -1;
        return;
    }
    const engine::Vector2 centre = base->ScreenRect().center();
    const engine::Vector2 side = centre + engine::Vector2(0.5f * base->size.x * kPadReach, 0.0f);
    const int step = padStep_++;
    if (step == 0) {
        input_.InjectPointerDown(kPadFinger, centre);
    } else if (step <= kPadMoves) {
        const float t = static_cast<float>(step) / static_cast<float>(kPadMoves);
        input_.InjectPointerMove(kPadFinger, engine::LerpUnclamped(centre, side, t));
    } else if (step >= kPadMoves + kPadHoldFrames) {
        input_.InjectPointerUp(kPadFinger, side);
        padStep_ = -1;
        nextPadTurn_ = now + world_.random().Range(kPadTurnPauseMin, kPadTurnPauseMax);
    }
}

}  // namespace app
