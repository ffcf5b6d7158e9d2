#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "game/enemies/EnemyObject.hpp"

class Enemy;
class GameManager;
class ObjectPooler;
class Player;
class PlayerMagic;
class SaveManager;

namespace engine {
class Camera;
}

namespace enemytest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The four lands side by side, 50 m wide each, their centres on the x axis.
inline const engine::Vector3 kHuman{0.0f, 0.0f, 0.0f};
inline const engine::Vector3 kElf{100.0f, 0.0f, 0.0f};
inline const engine::Vector3 kOrc{200.0f, 0.0f, 0.0f};
inline const engine::Vector3 kDark{300.0f, 0.0f, 0.0f};
inline const engine::Vector3 kNowhere{1000.0f, 0.0f, 1000.0f};

// A small world around the scene's humanoid enemy: the record held still (the test sets its fields), the
// registry with one skin per enemy type, the pool with the scene's enemy template and plain effects, the
// four lands, and the mage standing at the Human land's centre, seen by the enemies. The enemy's own
// templates are replaced by test templates: every list holds templates told apart by their hit points
// (list index × 100 + entry index + 1000).
class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override;

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // One more life from the pool at `position`.
    Enemy& Spawn(const engine::Vector3& position);
    // Every template of the enemy prefab, and one to change before spawning.
    void EachTemplate(const std::function<void(EnemyObject&)>& edit);
    // A live hit object tagged "PlayerMagic" at `position`, set up by `edit`.
    PlayerMagic& Magic(const engine::Vector3& position, const std::function<void(PlayerMagic&)>& edit = {});
    // Contact of a magic, the dagger or a companion's blow with the enemy's body.
    void Touch(Enemy& enemy, engine::GameObject& hitter);
    engine::GameObject& Dagger();
    engine::GameObject& Blow(int job);

    // Floating texts shown so far, oldest first.
    std::vector<std::string> Texts() const;
    int TextCount(const std::string& text) const;
    engine::Color TextColor(const std::string& text) const;
    // Members of a pool tag that are switched on.
    int Active(const std::string& tag) const;
    int Members(const std::string& tag) const;
    engine::GameObject* LastActive(const std::string& tag) const;
    engine::Color BodyColor(const Enemy& enemy) const;

    engine::World world;
    SaveManager* save = nullptr;
    GameManager* registry = nullptr;
    ObjectPooler* pool = nullptr;
    Player* mage = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* enemyPrefab = nullptr;

private:
    std::vector<std::shared_ptr<EnemyObject>> templates_;
};

}  // namespace enemytest
