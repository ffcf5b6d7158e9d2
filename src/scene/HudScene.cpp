#include "scene/HudScene.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"

namespace scene {

namespace {

constexpr const char* kHudFont = "NanumGothic";
constexpr const char* kJapanFont = "NotoSansJP";
constexpr int kTreasureBoxes = 4;

engine::GameObject& Widget(engine::World& world, engine::Transform& parent, const char* name,
                           const engine::Vector2& position, const engine::Vector2& size, bool active) {
    engine::GameObject& widget = world.CreateGameObject(name, &parent);
    widget.transform().SetLocalPosition({position.x, position.y, 0.0f});
    widget.AddComponent<engine::RectShape>().size = size;
    widget.SetActive(active);
    return widget;
}

engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                    int fontSize) {
    engine::Text& label = Widget(world, parent, name, position, {160.0f, 40.0f}, true).AddComponent<engine::Text>();
    label.font = kHudFont;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

engine::Image& Picture(engine::World& world, engine::Transform& parent, const char* name,
                       const engine::Vector2& position, const engine::Vector2& size, const char* sprite) {
    engine::Image& image = Widget(world, parent, name, position, size, true).AddComponent<engine::Image>();
    image.sprite = sprite;
    return image;
}

engine::Image& Bar(engine::World& world, engine::Transform& parent, const char* name, const engine::Color& color) {
    engine::Image& bar = Picture(world, parent, name, {210.0f, 690.0f}, {320.0f, 24.0f}, "HpBar");
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = color;
    bar.raycastTarget = false;
    return bar;
}

}  // namespace

void BuildHud(engine::World& world, CoreObjects& core) {
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& hud = canvasObject.transform();
    UIManager& ui = canvasObject.AddComponent<UIManager>();

    // The trailing bar is drawn first, under the live one.
    ui.hpBar2 = Bar(world, hud, "HpBar2", engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    ui.hpBar = Bar(world, hud, "HpBar", engine::Color::red);
    ui.hpText = Label(world, hud, "HpText", {210.0f, 690.0f}, 18);
    ui.goldText = Label(world, hud, "GoldText", {1140.0f, 690.0f}, 22);
    // The kill label sits in a holder of its own: a fever kill pulses the holder, not the whole HUD.
    engine::GameObject& killCount = Widget(world, hud, "KillCount", {640.0f, 690.0f}, {160.0f, 40.0f}, true);
    ui.killCountText = Label(world, killCount.transform(), "KillCountText", {0.0f, 0.0f}, 26);
    ui.descText = Label(world, hud, "DescText", {640.0f, 480.0f}, 24);

    // The tutorial shows its own hints and hides the economy until it ends.
    ui.buttonTuto = Widget(world, hud, "ButtonTuto", {640.0f, 120.0f}, {240.0f, 80.0f}, false);
    ui.useMagic = Widget(world, hud, "UseMagic", {640.0f, 200.0f}, {400.0f, 60.0f}, false);
    engine::GameObject& roulletAmount = Widget(world, hud, "RoulletAmount", {1200.0f, 600.0f}, {80.0f, 80.0f}, true);
    ui.roulletAmountText = Label(world, roulletAmount.transform(), "RoulletAmountText", {0.0f, 0.0f}, 20);
    ui.disableTuto.emplace_back(Widget(world, hud, "ShopButton", {1200.0f, 520.0f}, {80.0f, 80.0f}, true));
    ui.disableTuto.emplace_back(Widget(world, hud, "UpgradeButton", {1200.0f, 440.0f}, {80.0f, 80.0f}, true));
    ui.disableTuto.emplace_back(roulletAmount);
    ui.disableTuto.emplace_back(Widget(world, hud, "SettingButton", {1240.0f, 690.0f}, {56.0f, 56.0f}, true));

    engine::GameObject& autoMove = Widget(world, hud, "AutoMoveButton", {80.0f, 440.0f}, {96.0f, 96.0f}, true);
    ui.autoMoveText = Label(world, autoMove.transform(), "AutoMoveText", {0.0f, -30.0f}, 16);
    engine::GameObject& fever = Widget(world, hud, "FeverButton", {80.0f, 560.0f}, {96.0f, 96.0f}, true);
    ui.feverAdText = Label(world, fever.transform(), "FeverAdText", {0.0f, -30.0f}, 16);
    ui.feverAdText->SetText("AD");

    // Mount buttons show once the mount is granted; the daily reward once a new day starts; the teleport
    // once its daily reward is claimed.
    ui.rideButton = Widget(world, hud, "RideButton", {1060.0f, 120.0f}, {96.0f, 96.0f}, false);
    ui.flyButton = Widget(world, hud, "FlyButton", {1060.0f, 230.0f}, {96.0f, 96.0f}, false);
    ui.dailyRewardObject = Widget(world, hud, "DailyRewardButton", {80.0f, 320.0f}, {96.0f, 96.0f}, false);
    engine::Image& teleport = Picture(world, hud, "Teleport", {1180.0f, 300.0f}, {96.0f, 96.0f}, "Teleport");
    teleport.type = engine::ImageType::Filled;
    teleport.SetFillAmount(0.0f);
    teleport.gameObject().SetActive(false);
    ui.teleport = teleport;

    // The magic cards: hidden until the kill counter reaches its threshold.
    ui.selectMagic = Widget(world, hud, "SelectMagic", {640.0f, 360.0f}, {900.0f, 420.0f}, false).transform();

    SaveManager& save = *core.save;
    save.tutoText = Widget(world, hud, "TutoText", {640.0f, 560.0f}, {600.0f, 60.0f}, false);
    save.japanFont = kJapanFont;

    engine::GameObject& row = Widget(world, hud, "FindedTreasure", {640.0f, 620.0f}, {240.0f, 48.0f}, true);
    FindedTreasure& found = row.AddComponent<FindedTreasure>();
    const char* const icons[kTreasureBoxes] = {"TreasureIcon1", "TreasureIcon2", "TreasureIcon3", "TreasureIcon4"};
    for (int i = 0; i < kTreasureBoxes; ++i) {
        const float x = -90.0f + 60.0f * static_cast<float>(i);
        found.icons.emplace_back(Picture(world, row.transform(), icons[i], {x, 0.0f}, {48.0f, 48.0f}, "TreasureIcon"));
    }
    save.findeTreasure = found;
}

}  // namespace scene
