#pragma once

#include "engine/core/Ref.hpp"
#include "scene/GameScene.hpp"

class AudioManager;
class Database;
class DialogueStorage;
class GameManager;
class SaveManager;

namespace Vrel {
class Util;
}

namespace scene {

// The managers every area wires its objects into.
struct CoreObjects {
    engine::Ref<Vrel::Util> util;
    engine::Ref<SaveManager> save;
    engine::Ref<AudioManager> audio;
    engine::Ref<GameManager> game;
    engine::Ref<Database> database;
    engine::Ref<DialogueStorage> dialogues;
};

// Opens the platform services and creates the managers, first of all objects and in the order the game
// relies on (the record before any text, the sound before the pool).
CoreObjects BuildCore(engine::World& world, const SceneOptions& options);

}  // namespace scene
