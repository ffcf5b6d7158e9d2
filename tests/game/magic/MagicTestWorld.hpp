#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"
#include "game/magic/MagicSlot.hpp"

namespace engine {
class Camera;
class CameraBrain;
class Image;
}  // namespace engine

class Database;
class GameManager;
class ObjectPooler;
class Player;
class SaveManager;
class UIManager;

namespace magictest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kElements = 5;

// A small casting world: the record (held still, its fields set by the test), the tables, the pool, a
// ground on "TargetGround" under a camera looking straight down, the mage with its aim marker, circle,
// whirlwinds and cinematic cameras, the banner and the five HUD slots (tier 1 unless a test says else).
class MagicWorld : public ::testing::Test {
protected:
    void SetUp() override;

    void Frames(int count);
    // Whole frames of 1/60 real seconds until at least `seconds` have passed.
    void RealSeconds(float seconds);

    MagicSlot& Slot(MagicSlot::MagicType type) { return *slots[static_cast<int>(type)]; }
    engine::Image& Icon(MagicSlot::MagicType type);
    void SetTier(MagicSlot::MagicType type, int tier);
    void SetAllTiers(int tier);

    // The screen point that shows this ground point, and the cast point a ray through it gives.
    engine::Vector2 ScreenOf(const engine::Vector3& ground) const;
    static engine::Vector3 CastPoint(const engine::Vector3& ground) { return {ground.x, 0.1f, ground.z}; }
    // A screen point whose ray misses the ground (the sky above the horizon cannot be seen looking
    // down, so the ground is simply switched off).
    void HideGround();

    void Press(MagicSlot::MagicType type, const engine::Vector3& ground);
    void Drag(MagicSlot::MagicType type, const engine::Vector3& ground);
    void Release(MagicSlot::MagicType type, const engine::Vector3& ground);
    // Press, one drag and release on the same ground point.
    void Cast(MagicSlot::MagicType type, const engine::Vector3& ground);

    // A pool entry for `tag`; members keep its name.
    engine::GameObject& Prefab(const std::string& tag);
    // The pool entry of a tag of kCastTags, to add what a test needs to it.
    engine::GameObject& PrefabOf(const std::string& tag);
    // Pool members of `tag` that are switched on.
    int Active(const std::string& tag) const;
    // The last member of `tag` handed out and still on, or null.
    engine::GameObject* LastActive(const std::string& tag) const;
    // Hands out a member of `tag` at `position`, as the pool does for every cast.
    engine::GameObject& Take(const std::string& tag, const engine::Vector3& position = engine::Vector3(0.0f));
    // Plays of the effect clip so far.
    int Plays(const char* clip);
    // An object on the "Enemy" layer that the mage's sensor sees.
    engine::GameObject& Enemy(const engine::Vector3& position);

    engine::World world;
    SaveManager* save = nullptr;
    Database* database = nullptr;
    GameManager* game = nullptr;
    ObjectPooler* pool = nullptr;
    Player* mage = nullptr;
    UIManager* ui = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* banner = nullptr;
    MagicSlot* slots[kElements] = {};
    // Every tag a slot or an effect spawns has an entry.
    static const std::vector<std::string> kCastTags;
};

}  // namespace magictest
