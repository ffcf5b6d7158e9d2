/*
 * Moves the registered animators by the world's clock in the animation phase and drops them all at
 * shutdown.
 */
#include "engine/anim/AnimationSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"

namespace engine {

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) animators_.AdvanceAll(world_.clock());
}

void AnimationSystem::Shutdown() {
    animators_.Clear();
}

}  // namespace engine
