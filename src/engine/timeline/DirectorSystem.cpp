/*
 * Hands the world's clock to the director list in the animation phase alone, and empties that list
 * at shutdown.
 */
#include "engine/timeline/DirectorSystem.hpp"

#include "engine/core/World.hpp"
#include "engine/timeline/Director.hpp"

namespace engine {

void DirectorSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) directors_.AdvanceAll(world_.clock());
}

void DirectorSystem::Shutdown() {
    directors_.Clear();
}

}  // namespace engine
