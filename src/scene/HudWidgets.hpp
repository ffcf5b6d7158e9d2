#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class World;
}

namespace scene {

inline constexpr const char* kHudFont = "NanumGothic";

// A widget on a canvas: a rectangle of `size` pixels at `position` under `parent`.
engine::GameObject& Widget(engine::World& world, engine::Transform& parent, const char* name,
                           const engine::Vector2& position, const engine::Vector2& size, bool active = true);
// A centred label in the HUD's font that takes no touches.
engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                    int fontSize, const engine::Vector2& size = {160.0f, 40.0f});
// A button with its own picture and no listener yet.
engine::Button& ButtonWidget(engine::World& world, engine::Transform& parent, const char* name,
                             const engine::Vector2& position, const engine::Vector2& size, const char* sprite);

}  // namespace scene
