#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/math/Math.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "support/StoredGameTest.hpp"

class JesterBoss;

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
    static void HoldMagesShots();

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

// A boss on the skeleton of DefaultBoss at `stage`, known by its base: for tables over many bosses.
class FieldFight : public StageFight {
protected:
    explicit FieldFight(int stage) : stage_(stage) {}
    int StoredStage() const override { return stage_; }
    DefaultBoss& fighter() { return *boss_; }

private:
    engine::Component* Fighter(engine::GameObject& boss) override;

    int stage_ = 0;
    DefaultBoss* boss_ = nullptr;
};

// The boss of one stage by its class, with the mage's own shots held back so every hit is the test's.
template <class Boss, int kStage>
class QuietFight : public StageFight {
protected:
    void SetUp() override {
        StageFight::SetUp();
        HoldMagesShots();
    }
    int StoredStage() const override { return kStage; }
    Boss& boss() { return *boss_; }
    engine::Animator& ani() { return *boss_->ani; }
    // Frost hits until one freezes (four in five do) for `seconds`.
    void FrostHit(int seconds) {
        for (int i = 0; i < 40 && !boss_->frozen; ++i) {
            Hit([seconds](PlayerMagic& m) {
                m.frost = true;
                m.frostTime = seconds;
            });
        }
        ASSERT_TRUE(boss_->frozen);
    }
    // Steps frames until `holds`; false when `seconds` of game time pass first.
    bool Until(const std::function<bool()>& holds, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !holds(); ++i)
            Frames(1);
        return holds();
    }

private:
    engine::Component* Fighter(engine::GameObject& boss) override {
        boss_ = boss.GetComponent<Boss>();
        return boss_;
    }

    Boss* boss_ = nullptr;
};

}  // namespace bosstest
