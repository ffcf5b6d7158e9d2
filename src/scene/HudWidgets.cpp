/*
 * Builds the pieces a HUD is put together from, each helper resting on a simpler one: Widget makes
 * an object with a rectangle, Label and ButtonWidget put a text or a pictured button on it, and
 * Press and MenuPanel decide what a touch does. Nothing is kept here between calls; the caller
 * gets a reference to what was made and the object hangs under the parent it named. Press looks
 * the HUD controller up at the moment of the touch, so a button can be built before that
 * controller is live.
 */
#include "scene/HudWidgets.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/ui/MultiLanguage.hpp"
#include "game/core/ui/PauseEnable.hpp"

namespace scene {

// The position is local to `parent`, with the depth fixed at 0. The active state is set before the
// caller adds its own components to the returned object.
engine::GameObject& Widget(engine::World& world, engine::Transform& parent, const char* name,
                           const engine::Vector2& position, const engine::Vector2& size, bool active) {
    engine::GameObject& widget = world.CreateGameObject(name, &parent);
    widget.transform().SetLocalPosition({position.x, position.y, 0.0f});
    widget.AddComponent<engine::RectShape>().size = size;
    widget.SetActive(active);
    return widget;
}

engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                    int fontSize, const engine::Vector2& size) {
    engine::Text& label = Widget(world, parent, name, position, size).AddComponent<engine::Text>();
    label.font = kHudFont;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Keeps the text from catching a touch meant for a button it lies on.
    label.raycastTarget = false;
    return label;
}

engine::Text& TranslatedLabel(engine::World& world, engine::Transform& parent, const char* name, const char* korean,
                              const char* english, const char* japanese, const engine::Vector2& position, int fontSize,
                              const engine::Vector2& size) {
    engine::Text& label = Label(world, parent, name, position, fontSize, size);
    label.SetText(korean);
    MultiLanguage& forms = label.gameObject().AddComponent<MultiLanguage>();
    forms.eng = english;
    forms.jap = japanese;
    return label;
}

engine::Button& ButtonWidget(engine::World& world, engine::Transform& parent, const char* name,
                             const engine::Vector2& position, const engine::Vector2& size, const char* sprite) {
    engine::GameObject& widget = Widget(world, parent, name, position, size);
    widget.AddComponent<engine::Image>().sprite = sprite;
    return widget.AddComponent<engine::Button>();
}

// A button with its own picture; a touch on it runs `operation` on whichever HUD controller is live.
engine::Button& Press(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                      const engine::Vector2& size, const char* sprite, void (UIManager::*operation)()) {
    engine::Button& button = ButtonWidget(world, parent, name, position, size, sprite);
    // A null `operation` leaves the button without a listener; MenuPanel relies on this to add its
    // own when it is given no `close`.
    if (operation != nullptr) {
        button.onClick.AddListener([operation] {
            if (UIManager::instance != nullptr) (UIManager::instance->*operation)();
        });
    }
    return button;
}

// A menu panel, closed at the start, with a close button in its corner that switches it off or runs
// `close`. Pausing panels hold the game while they are open.
engine::Transform& MenuPanel(engine::World& world, engine::Transform& hud, const char* name, bool pauses,
                             void (UIManager::*close)()) {
    engine::GameObject& panel = Widget(world, hud, name, {640.0f, 360.0f}, {900.0f, 560.0f}, true);
    panel.AddComponent<engine::Image>().sprite = "Panel";
    if (pauses) panel.AddComponent<PauseEnable>();
    engine::Button& button =
        Press(world, panel.transform(), "CloseButton", {420.0f, 250.0f}, {64.0f, 64.0f}, "CloseButton", close);
    if (close == nullptr) {
        // The listener outlives this call, so it holds a Ref and tests it before use instead of
        // keeping a bare reference to the panel.
        button.onClick.AddListener([target = engine::Ref<engine::GameObject>(panel)] {
            if (target) target->SetActive(false);
        });
    }
    // Comes last: the panel is made active and closed only once its picture, its pause and its
    // close button are attached.
    panel.SetActive(false);
    return panel.transform();
}

}  // namespace scene
