#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/common/ActiveList.hpp"
#include "engine/core/WorldSystem.hpp"

namespace engine {

class Animator;
class World;

// Advances every enabled animator on an active object in FramePhase::Animation, in the order they
// were enabled; one enabled during the phase first moves in the next frame.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    void OnPhase(FramePhase phase) override;
    void BetweenFrames() override { animators_.GrowAhead(); }
    void Shutdown() override;

    void Add(Animator& animator) { animators_.Add(animator); }
    void Remove(Animator& animator) { animators_.Remove(animator); }

private:
    World& world_;
    ActiveList<Animator> animators_;
};

}  // namespace engine
