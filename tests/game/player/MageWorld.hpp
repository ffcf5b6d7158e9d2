#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/World.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

class EnemyAttack;
class ObjectPooler;
class Player;
class SaveManager;
class UIManager;

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace testsupport {

// What an enemy blow carries, for building attack objects in one line.
struct Blow {
    int power = 10;
    bool stunAttack = false;
    bool frost = false;
    bool continuousAttack = false;
    bool shakeCamera = false;
    bool disableAfterCrash = false;
    bool touches = true;  // false: on the "Enemy" layer, which the mage's body ignores
};

// The mage built by the scene, alone on an open field with what it talks to: a record whose values the
// test sets (a new game never runs), the pool with plain effect templates and the mage's own shot, the HUD
// with its teleport button, and the play camera. One frame has run, so the mage's first frame is done.
class MageWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // An object on the "Enemy" layer that the mage's sensor sees.
    engine::GameObject& Enemy(const engine::Vector3& position, const char* tag = "Untagged");
    // An attack object: a 2 m trigger box tagged "EnemyAttack" carrying `blow`.
    EnemyAttack& Attack(const engine::Vector3& position, const Blow& blow);

    engine::Color BodyColor() const;
    engine::Color HatColor() const;
    // Floating texts shown so far, and the words of the newest one.
    int TextCount() const;
    std::string LastText() const;
    engine::Color LastTextColor() const;
    int MemberCount(std::string_view tag) const;
    // The newest member of a tag handed out, or null.
    engine::GameObject* LastMember(std::string_view tag) const;
    int ShakeCount();

    engine::World world;
    SaveManager* record = nullptr;
    ObjectPooler* pooler = nullptr;
    UIManager* hud = nullptr;
    engine::Image* teleport = nullptr;
    Player* mage = nullptr;
};

}  // namespace testsupport
