/*
 * Builds the panel where stages are shown as a row of cards, along with the buttons that move
 * through it and the HUD button that opens it. The game's boss list sets the number of cards, so
 * it must be filled before BuildCarousel runs. The cards hang under a wide content strip that
 * scrolls sideways, and CarouselView is given the scroll, the centre point, the limits and the
 * card transforms. The buttons act only through references they test at the click.
 */
#include "scene/CarouselScene.hpp"

#include <cstdio>

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ui/CarouselView.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

constexpr float kCardSpacing = 300.0f;  // one card at a time sits near the centre
const engine::Vector2 kCardSize{220.0f, 300.0f};
// A resting card is 220 x 0.8 = 176 wide. The same factor goes to the carousel and to the cards'
// starting scale, so they begin at the size it works with.
constexpr float kCardScale = 0.8f;
const engine::Vector2 kViewSize{900.0f, 420.0f};

}  // namespace

void BuildCarousel(engine::World& world, CoreObjects& core) {
    UIManager* ui = world.FindObjectOfType<UIManager>(true);
    if (ui == nullptr || !core.game) return;
    // Counted once, so bosses added to the list later get no card.
    const int stages = static_cast<int>(core.game->bosses.size());

    engine::GameObject& panel = Widget(world, ui->transform(), "CardCarousel", {640.0f, 360.0f}, {960.0f, 600.0f});
    panel.AddComponent<engine::Image>().sprite = "Panel";
    engine::GameObject& viewport = Widget(world, panel.transform(), "Viewport", {0.0f, 20.0f}, kViewSize);
    engine::ScrollView& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.vertical = false;
    engine::GameObject& content = Widget(world, viewport.transform(), "Content", {0.0f, 0.0f},
                                         {kCardSpacing * static_cast<float>(stages), kViewSize.y});
    scroll.content = content.GetComponent<engine::RectShape>();

    CarouselView& carousel = panel.AddComponent<CarouselView>();
    carousel.scroll = scroll;
    carousel.centerPoint = Widget(world, viewport.transform(), "CenterPoint", {0.0f, 0.0f}, {1.0f, 1.0f}).transform();
    carousel.scale = kCardScale;
    carousel.leftLimit = 0.0f;
    // The position of the last card, as the first stands at 0: five stages give a strip 1500 wide
    // and a right limit of 1200.
    carousel.rightLimit = kCardSpacing * static_cast<float>(stages - 1);
    for (int stage = 0; stage < stages; ++stage) {
        engine::GameObject& card =
            Widget(world, content.transform(), "Card", {kCardSpacing * static_cast<float>(stage), 0.0f}, kCardSize);
        card.AddComponent<engine::Image>().sprite = "StageCard";
        card.transform().SetLocalScale(engine::Vector3(kCardScale));
        // Room enough for the longest title: "Stage " with an int of up to 11 characters and the
        // closing zero takes 18 bytes.
        char title[24];
        // The first entry is the tutorial, so the number on the other cards equals their index in
        // the boss list.
        if (stage == 0) {
            std::snprintf(title, sizeof(title), "Tutorial");
        } else {
            std::snprintf(title, sizeof(title), "Stage %d", stage);
        }
        Label(world, card.transform(), "CardTitle", {0.0f, 110.0f}, 26, {200.0f, 40.0f}).SetText(title);
        // Added in stage order, which keeps an item's index equal to its stage.
        carousel.items.emplace_back(card.transform());
    }

    engine::Button& back = ButtonWidget(world, panel.transform(), "BackButton", {-300.0f, -250.0f}, {160.0f, 60.0f}, "BackButton");
    // Captures a checked reference rather than the carousel itself, so a click after the carousel
    // is gone does nothing.
    back.onClick.AddListener([view = engine::Ref<CarouselView>(carousel)] {
        if (view) view->Back();
    });
    engine::Button& next =
        ButtonWidget(world, panel.transform(), "NextStageButton", {300.0f, -250.0f}, {160.0f, 60.0f}, "NextButton");
    next.onClick.AddListener([view = engine::Ref<CarouselView>(carousel)] {
        if (view) view->NextStage();
    });
    // Hidden once all its parts are in place, so the game starts with the panel closed.
    panel.SetActive(false);

    // Hangs under the HUD and not the panel, because it must be there to press while the panel is
    // hidden.
    engine::Button& opener =
        ButtonWidget(world, ui->transform(), "CarouselButton", {350.0f, 690.0f}, {56.0f, 56.0f}, "CarouselButton");
    opener.onClick.AddListener([shown = engine::Ref<engine::GameObject>(panel)] {
        if (shown) shown->SetActive(true);
    });
    ui->disableTuto.emplace_back(opener.gameObject());
}

}  // namespace scene
