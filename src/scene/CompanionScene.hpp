#pragma once

#include "game/player/Fellow.hpp"
#include "game/player/Orbit.hpp"
#include "scene/CoreScene.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ObjectPooler;
class UIManager;

namespace scene {

// The template of a knight or an archer, cloned by each purchase: body and hat, path agent, sensor,
// animator with its strike events, and the blow it strikes with.
engine::GameObject& BuildFellow(engine::World& world, Fellow::Job job);

// One of the mage's orbit objects: its kind, period, sensor, glow and (for the body attack) its hit.
void BuildOrbit(engine::World& world, engine::GameObject& orbit, Orbit::AttackType type);

// The pool templates of the circling shuriken, the small flying companion, its shot and the light ray.
void BuildCompanionTemplates(engine::World& world, ObjectPooler& pooler);

// The shop's companion buttons and its orbit strength labels.
void BuildCompanionShop(engine::World& world, UIManager& ui);

// Everything above in the default scene; needs the record, the registry, the pool and the HUD.
void BuildCompanions(engine::World& world, CoreObjects& core);

}  // namespace scene
