/*
 * Creates the named groups of field objects and stores each in SaveManager, through which later
 * code reaches them. The core save must already be set, since it is dereferenced at once.
 */
#include "scene/FieldScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"

namespace scene {

namespace {

constexpr int kBards = 4;
constexpr int kTreasureBoxes = 4;

// Numbers the children from 1, so "Poet" with a count of 4 gives Poet1 to Poet4.
engine::GameObject& Group(engine::World& world, const char* name, const char* child, int count) {
    engine::GameObject& group = world.CreateGameObject(name);
    for (int i = 1; i <= count; ++i)
        world.CreateGameObject(child + std::to_string(i), &group.transform());
    return group;
}

}  // namespace

void BuildField(engine::World& world, CoreObjects& core) {
    SaveManager& save = *core.save;

    // Child 0 grants the horse and child 2 the bird.
    engine::Transform& quests = world.CreateGameObject("QuestEnemies").transform();
    // The order of these three calls fixes the child indexes 0, 1 and 2, so a new event belongs
    // after them.
    world.CreateGameObject("Chicken", &quests).transform().SetPosition({25.0f, 0.0f, -60.0f});
    world.CreateGameObject("Mushroom", &quests).transform().SetPosition({60.0f, 0.0f, 25.0f});
    world.CreateGameObject("BatLord", &quests).transform().SetPosition({-60.0f, 0.0f, 25.0f});
    save.questEnemies = quests;

    save.houseWagons = world.CreateGameObject("HouseWagons");

    // Bards and boxes appear once the tutorial is over.
    engine::GameObject& poets = Group(world, "Poets", "Poet", kBards);
    // Only the group is switched off, so one call on it later brings back the whole set.
    poets.SetActive(false);
    save.poets = poets;
    engine::GameObject& treasures = Group(world, "Treasures", "Treasure", kTreasureBoxes);
    treasures.SetActive(false);
    save.treasures = treasures;
}

}  // namespace scene
