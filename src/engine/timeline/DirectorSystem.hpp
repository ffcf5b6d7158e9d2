#pragma once

#include "engine/timeline/Director.hpp"
#include "engine/common/ActiveList.hpp"
#include "engine/core/WorldSystem.hpp"

namespace engine {

class Director;
class World;

// Advances the playing directors in FramePhase::Animation, in the order they started; one started
// during the phase first moves in the next frame.
class DirectorSystem final : public WorldSystem {
public:
    explicit DirectorSystem(World& world) : world_(world) {}

    void OnPhase(FramePhase phase) override;
    void BetweenFrames() override { directors_.GrowAhead(); }
    void Shutdown() override;

    void Add(Director& director) { directors_.Add(director); }
    void Remove(Director& director) { directors_.Remove(director); }

private:
    World& world_;
    ActiveList<Director> directors_;
};

}  // namespace engine
