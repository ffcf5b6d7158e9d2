#include "scene/HudWidgets.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"

namespace scene {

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
    label.raycastTarget = false;
    return label;
}

engine::Button& ButtonWidget(engine::World& world, engine::Transform& parent, const char* name,
                             const engine::Vector2& position, const engine::Vector2& size, const char* sprite) {
    engine::GameObject& widget = Widget(world, parent, name, position, size);
    widget.AddComponent<engine::Image>().sprite = sprite;
    return widget.AddComponent<engine::Button>();
}

}  // namespace scene
