#include "scene/GameScene.hpp"

#include "engine/core/World.hpp"

namespace scene {

void BuildGameScene(engine::World& world, const SceneOptions& options) {
    (void)options;
    world.BeginLoad();
    world.CreateGameObject("Field");
    world.EndLoad();
}

}  // namespace scene
