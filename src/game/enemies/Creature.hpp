#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/DefaultEnemy.hpp"
#include "game/enemies/EnemySteps.hpp"
#include "game/enemies/IDamageable.hpp"

class PlayerMagic;

// What the creature enemies (bee, wolf, dragon, bat) share: the hit intake with its kind's differences,
// the freeze and thaw, the holds, the deaths and the counting of lives. Each kind adds its set-up and its
// own frame.
class Creature : public DefaultEnemy, public IDamageable {
public:
    // How a kind takes its hits.
    struct Rules {
        enum class Hold { Pull, Mark, PullAndHurt };  // held and pulled / held in place / pulled and hurt
        enum class FlyAway { OnKill, AtOnce, None };
        bool takesDagger = true;
        Hold hold = Hold::Pull;
        bool captured = true;         // a black hole takes it and a whirlwind lifts it
        int treasureFreezeRoll = -1;  // rolls up to this freeze it with the second treasure; -1: no roll
        FlyAway flyAway = FlyAway::OnKill;
        bool fireWandBonus = true;
        bool paysKill = true;         // a magic kill counts and may heal
        bool companionKills = true;
        std::optional<int> heal = std::nullopt;  // the drain orbit's heal; none: the orbit's level
        bool koreanFreeze = false;    // its freeze text reads the same in every language
        EnemySteps::CriticalNumber critical = EnemySteps::CriticalNumber::Grouped;
    };

    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::GameObject> iceFog;
    engine::Vector3 originalScale{1.0f};
    bool isAlive = false;
    bool inWhirlWind = false;
    engine::Ref<engine::Transform> whirlWind;
    engine::Color originalColor;
    engine::Ref<engine::GameObject> target;
    bool gravity = false;
    engine::Ref<engine::Transform> gravityTransform;

    void OnTriggerEnter(engine::Collider& other) override;
    void VisitRefs(engine::RefVisitor& visit) override;
    void Damage(PlayerMagic& tempMagic) override;
    void FlyAway(const engine::Vector3& originPosition);

    // Counts the creature's lives: a timer from an earlier life finds another number and does nothing.
    std::uint32_t life() const { return life_; }
    // Lives that ended in a death, a capture or a lift.
    int deaths() const { return deaths_; }

protected:
    virtual const Rules& rules() const = 0;
    // The body's own material, worn again after a thaw.
    virtual engine::Material* BodyMaterial() const = 0;
    // Frozen or thawed: what stops and starts besides the animator.
    virtual void HoldStill(bool frozen);
    // Switches its claw, bite or breath off.
    virtual void CloseAttack() = 0;
    // Its local avoidance off, where it has one.
    virtual void StopAvoiding() {}
    // A magic kill's fall, and what follows it when the magic does not knock it away.
    virtual void MagicFall();
    virtual void MagicEnding();
    // Where its rolls come from: the world's, unless the kind keeps its own.
    virtual engine::Random& Rolls();
    // A floating text when a black hole leaves it where it is.
    virtual bool ShowsBlackHoleResist() const { return false; }

    // Every life starts here: a new number, the last life's tweens gone, hit points, look and state fresh.
    void BeginLife(float fullHitPoints, engine::Material* body, float height);
    void StopLiving();
    // The pop: after its wait, unless `dieImmediately`; `PopNow` skips the wait.
    void Pop();
    void PopNow();
    // The hold is the gravity cast that made it, in the life it had then, still on.
    bool HeldByLiveCast() const { return gravityTransform && hold_.Holds(); }
    void Fall();

private:
    void Hold(PlayerMagic& m);
    void Capture(const PlayerMagic& m);
    void Lift(const PlayerMagic& m);
    void Freeze();
    void Thaw();
    void GravityCheck();
    void MagicKill(const PlayerMagic& m);
    void DaggerHit();
    void CompanionHit(engine::Collider& other);
    // At the end of `move`, in the same life: the kill (when `countKill`), the dust (when `dust`) and off.
    void OffAfter(engine::TweenHandle move, bool countKill, bool dust);

    std::uint32_t life_ = 0;
    int deaths_ = 0;
    EnemySteps::GravityHold hold_;
};

// A creature the scene places rather than the pool: it rolls from a stream of its own, so that its rolls
// leave the field's as they are.
class PlacedCreature : public Creature {
public:
    engine::Random rolls;

protected:
    engine::Random& Rolls() override { return rolls; }
};
