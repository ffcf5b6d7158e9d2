/*
 * Builds the complete game scene by running the part builders in one fixed order. BuildCore comes
 * first, because the CoreObjects it returns is passed on to most later builders, which share it by
 * reference. The order is a dependency list: a builder may use only what earlier calls have
 * created.
 */
#include "scene/GameScene.hpp"

#include "engine/core/World.hpp"
#include "scene/CameraScene.hpp"
#include "scene/CarouselScene.hpp"
#include "scene/CompanionScene.hpp"
#include "scene/CoreScene.hpp"
#include "scene/CreatureScene.hpp"
#include "scene/EnemyScene.hpp"
#include "scene/FieldEventScene.hpp"
#include "scene/FieldScene.hpp"
#include "scene/HudScene.hpp"
#include "scene/MagicScene.hpp"
#include "scene/MenuScene.hpp"
#include "scene/MovementScene.hpp"
#include "scene/PlayerScene.hpp"
#include "scene/PoolScene.hpp"
#include "scene/RegistryScene.hpp"
#include "scene/ServicesScene.hpp"
#include "scene/SmallScene.hpp"
#include "scene/SpawnerScene.hpp"
#include "scene/StageScene.hpp"
#include "scene/StoryScene.hpp"
#include "scene/StoryTextScene.hpp"
#include "scene/TreasureScene.hpp"
#include "scene/WagonScene.hpp"

namespace scene {

void BuildGameScene(engine::World& world, const SceneOptions& options) {
    // Every builder runs between BeginLoad and EndLoad, so a new one belongs inside this pair.
    world.BeginLoad();
    CoreObjects core = BuildCore(world, options);
    BuildPool(world);
    BuildStage(world, core);
    BuildPlayer(world, core);
    BuildRegistry(world, core);
    // BuildField and BuildHud both dereference the save in core, so it has to be filled in by this
    // point.
    BuildField(world, core);
    BuildHud(world, core);
    BuildWagons(world, core);
    BuildMenus(world, core);
    BuildCompanions(world, core);
    BuildMagic(world, core);
    BuildMovement(world, core);
    // Stays below BuildHud, since the events put their Fight button on the HUD.
    BuildFieldEvents(world, core);
    BuildCameras(world, core);
    BuildTerritories(world);
    BuildEnemies(world, core);
    BuildPlacedCreatures(world, core);
    BuildStory(world, core);
    BuildStoryTexts(world, core);
    BuildCarousel(world, core);
    BuildServices(world, core);
    BuildTreasures(world, core);
    BuildSmallComponents(world, core);
    FinishPlayer(world);
    world.EndLoad();
}

}  // namespace scene
