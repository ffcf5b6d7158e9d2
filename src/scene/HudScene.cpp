#include "scene/HudScene.hpp"

#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"

namespace scene {

namespace {

engine::GameObject& Widget(engine::World& world, engine::Transform& parent, const char* name, bool active) {
    engine::GameObject& widget = world.CreateGameObject(name, &parent);
    widget.SetActive(active);
    return widget;
}

}  // namespace

void BuildHud(engine::World& world, CoreObjects& core) {
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    engine::Transform& hud = canvas.transform();
    UIManager& ui = canvas.AddComponent<UIManager>();

    // The tutorial shows its own hints and hides the economy until it ends.
    ui.buttonTuto = Widget(world, hud, "ButtonTuto", false);
    ui.useMagic = Widget(world, hud, "UseMagic", false);
    ui.disableTuto.emplace_back(Widget(world, hud, "ShopButton", true));
    ui.disableTuto.emplace_back(Widget(world, hud, "UpgradeButton", true));
    ui.disableTuto.emplace_back(Widget(world, hud, "RoulletAmount", true));
    ui.disableTuto.emplace_back(Widget(world, hud, "SettingButton", true));

    // Mount buttons show once the mount is granted; the daily reward once a new day starts.
    ui.rideButton = Widget(world, hud, "RideButton", false);
    ui.flyButton = Widget(world, hud, "FlyButton", false);
    ui.dailyRewardObject = Widget(world, hud, "DailyRewardButton", false);

    core.save->tutoText = Widget(world, hud, "TutoText", false);
    core.save->findeTreasure = Widget(world, hud, "FindedTreasure", true).AddComponent<FindedTreasure>();
}

}  // namespace scene
