/*
 * Sets up a spin-selling wagon at each stage start that exists and gives it a HUD button that
 * calls the wagon when pressed. Wagon and button are built as a pair: the button holds a Ref to
 * the wagon for the press, and the wagon holds the button to show or hide it. The HUD and the
 * start points must be in place beforehand.
 */
#include "scene/WagonScene.hpp"

#include "engine/core/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/HouseWagon.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

// Squared metres: the button shows within 5 m of the wagon.
constexpr float kWagonReach = 25.0f;
// The button's text spells out the same number, so change both together.
constexpr int kSpinPrice = 500;
// A few steps from where each stage starts, off the way to its boss.
const engine::Vector3 kBesideStart{8.0f, 0.0f, 4.0f};

}  // namespace

// The save record and game manager must exist, as both are dereferenced at once; a missing wagon
// parent or HUD just means no wagons.
void BuildWagons(engine::World& world, CoreObjects& core) {
    SaveManager& save = *core.save;
    const GameManager& registry = *core.game;
    UIManager* ui = world.FindObjectOfType<UIManager>(true);
    if (!save.houseWagons || ui == nullptr) return;
    engine::Transform& wagons = save.houseWagons->transform();
    const struct {
        const char* name;
        const engine::Ref<engine::Transform>& start;
    } sites[] = {{"HouseWagonHuman", registry.humanStartPosition},
                 {"HouseWagonElf", registry.elfStartPosition},
                 {"HouseWagonOrc", registry.orcStartPosition},
                 {"HouseWagonDark", registry.darkStartPosition}};
    for (const auto& site : sites) {
        // A stage without a start point is skipped, and the others still get their wagons.
        if (!site.start) continue;
        engine::GameObject& object = world.CreateGameObject(site.name, &wagons);
        // A start at (0, 0, -60) would put the wagon at (8, 0, -56), about 9 m away and so out of
        // reach at first.
        object.transform().SetPosition(site.start->position() + kBesideStart);
        HouseWagon& wagon = object.AddComponent<HouseWagon>();
        wagon.dis = kWagonReach;
        wagon.price = kSpinPrice;
        // All the wagon buttons share this one spot, which works as long as the wagons stand too
        // far apart for two to be in reach together.
        engine::Button& button =
            ButtonWidget(world, ui->transform(), "WagonButton", {880.0f, 200.0f}, {200.0f, 80.0f}, "WagonButton");
        Label(world, button.transform(), "WagonText", {0.0f, 0.0f}, 24).SetText("SPIN 500");
        button.onClick.AddListener([self = engine::Ref<HouseWagon>(&wagon)] {
            if (self) self->Roullet();
        });
        button.gameObject().SetActive(false);
        wagon.button = button.gameObject();
    }
}

}  // namespace scene
