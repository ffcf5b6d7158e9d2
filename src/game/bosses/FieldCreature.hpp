#pragma once

#include <string_view>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "game/enemies/EnemySteps.hpp"
#include "game/enemies/IDamageable.hpp"

class PlayerMagic;

// What the three field-event creatures share: set-up, hits like a boss's (but a black hole captures any of
// them, and that wins the event), the freezes, the gravity hold and the death into the event's reward.
// Each creature adds its own frame, clip events and reward.
//
// The fighting component is off while its creature waits; `TempAni` switches it on for the fight.
class FieldCreature : public engine::Component, public IDamageable {
public:
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::DestinationSetter> aIDestination;  // none for the mushroom
    engine::Ref<engine::PathAgent> pathAgent;              // none for the mushroom
    engine::Ref<engine::RangeSensor> rangeSensor;
    float fullHp = 0.0f;
    float fixedAttackDelay = 0.0f;
    float fixedSkillTimer = 0.0f;
    float currentHp = 0.0f;
    float attackTimer = 0.0f;
    float skillTimer = 0.0f;
    bool isAlive = false;  // false until the first fight's first frame, and again from the death on
    bool frozen = false;   // frost: the frame does nothing until the thaw
    bool gravity = false;
    engine::Ref<engine::Transform> gravityTransform;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::Material> originalMaterial;
    engine::Color originalColor;
    engine::Vector3 originalPos{0.0f};
    // Seconds between two blows once the first has come.
    float repeatAttackDelay = 1.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // Full hit points and the starting place, for a living creature only. Called while it waits again.
    void Init();
    void Damage(PlayerMagic& tempMagic) override;
    void DamageEffect(std::string_view str);
    void RefreshHP();
    // The gravity release check; only its own delayed calls call it.
    void Gravity();
    // The reward sequence of the event, on real time from the call.
    void Die();

    // The creature has fallen (or been captured) and its reward is still being handed out.
    bool dying() const { return dying_; }

protected:
    // The reward steps, in real seconds from `Die`.
    virtual void Reward() = 0;
    // Its blow switched off: a death or a reset cuts the clip before its end event.
    virtual void CloseAttack() {}

    // Clip events that strike act only in a fight: a waiting or fallen creature's clip strikes nothing.
    bool Acting() const { return isAlive && isActiveAndEnabled(); }
    // The frame's start: false when the creature does nothing more this frame (fallen, frozen by frost,
    // held by gravity or sensing nothing); otherwise `target` is set.
    bool FrameTarget();
    // The skill's timer; when it runs out the skill is triggered and the frame's attack step is skipped.
    bool SkillDue(const char* trigger);
    // The chase of the chicken and the bat lord: to the target, and a blow once it stands there.
    void ChaseAndAttack(const char* skillTrigger, const char* runBool);
    // The frame's target: the sensor's nearest, or none.
    bool SenseTarget();
    // Where an attack aims: the target, or the mage when the target is gone.
    engine::Vector3 AimPoint() const;
    // Turns about the vertical axis only, toward `point`.
    void Face(const engine::Vector3& point);
    bool HeldByGravity();
    void SetAgent(bool on);
    void MayMove(bool on);

    // Runs `step` on real time after `seconds`, while the creature's component still exists.
    template <class Creature>
    void AfterRealSeconds(float seconds, void (Creature::*step)()) {
        const engine::Ref<Creature> self(static_cast<Creature*>(this));
        engine::Tween::DelayedCall(seconds, [self, step] {
            if (Creature* creature = self.get()) (creature->*step)();
        }).SetRealTime();
    }

    // The steps the three rewards share.
    void PopRideButton();
    void ShowDesc(std::string_view text);
    void Vanish();

private:
    void DaggerHit();
    void CompanionHit(engine::Collider& other);
    void Capture(const PlayerMagic& m);
    void FinishCapture();
    void Freeze(bool frost, float seconds);
    void ThawTreasure();
    void ThawFrost();
    void Thaw();
    void RedFlash(float seconds);
    void EndFlash();
    void Fall();

    EnemySteps::GravityHold hold_;
    bool dying_ = false;
};
