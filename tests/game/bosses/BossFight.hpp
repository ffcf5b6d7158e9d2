#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "support/StoredGameTest.hpp"

class JesterBoss;
class PlayerMagic;

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace bosstest {

// The default scene on its stored road at a boss's stage, with the field cleared and the spawner stopped:
// the boss waits at its place, the mage far from it where neither sees the other.
class StageFight : public testsupport::StoredGameTest {
protected:
    void SetUp() override;
    // The boss's own component on its object: every touch reaches it.
    virtual engine::Component* Fighter(engine::GameObject& boss) = 0;

    engine::GameObject& bossObject() { return *bossObject_; }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The mage stands `metres` in front of the boss, on the line toward the stage's start.
    void MageAt(float metres);
    // The meeting by distance, at once: the boss then chases the mage standing `metres` away.
    void MeetWithoutCinematic(float metres);

    // A live hit object tagged "PlayerMagic", set up by `edit`, touching the boss.
    PlayerMagic& Hit(const std::function<void(PlayerMagic&)>& edit);
    void Dagger();
    void CompanionBlow(int job);

    // Floating texts shown so far, oldest first.
    std::vector<std::string> Texts() const;
    // Crowd enemies switched on.
    int Summoned();

private:
    void Touch(engine::GameObject& hitter);

    engine::GameObject* bossObject_ = nullptr;
    engine::Component* fighter_ = nullptr;
};

// The Jester's stage.
class BossFight : public StageFight {
protected:
    JesterBoss& boss() { return *boss_; }

private:
    engine::Component* Fighter(engine::GameObject& boss) override;

    JesterBoss* boss_ = nullptr;
};

}  // namespace bosstest
