#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ui/UIManager.hpp"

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
// A label written in Korean that shows its English or Japanese form to those players.
engine::Text& TranslatedLabel(engine::World& world, engine::Transform& parent, const char* name, const char* korean,
                              const char* english, const char* japanese, const engine::Vector2& position = {0.0f, 0.0f},
                              int fontSize = 20, const engine::Vector2& size = {300.0f, 50.0f});
// A button with its own picture and no listener yet.
engine::Button& ButtonWidget(engine::World& world, engine::Transform& parent, const char* name,
                             const engine::Vector2& position, const engine::Vector2& size, const char* sprite);

// A button with its own picture; a touch on it runs `operation` on whichever HUD controller is live.
engine::Button& Press(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                      const engine::Vector2& size, const char* sprite, void (UIManager::*operation)());
// A menu panel, closed at the start, with a close button in its corner that switches it off or runs
// `close`. Pausing panels hold the game while they are open.
engine::Transform& MenuPanel(engine::World& world, engine::Transform& hud, const char* name, bool pauses,
                             void (UIManager::*close)() = nullptr);

}  // namespace scene
