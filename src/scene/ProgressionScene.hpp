#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

class SaveManager;
class UIManager;

namespace scene {

// The fever button, its banner and the combo banners; the magic cards in the card panel and the rows of the
// magic-upgrade panel.
void BuildProgression(engine::World& world, engine::Transform& hud, UIManager& ui, SaveManager& save);

}  // namespace scene
