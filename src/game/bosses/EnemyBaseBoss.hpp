#pragma once

#include <cstdint>
#include <string_view>

#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/ui/Image.hpp"
#include "game/bosses/BossSteps.hpp"
#include "game/enemies/DefaultEnemy.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemySteps.hpp"
#include "game/enemies/IDamageable.hpp"

class PlayerMagic;

// A stage boss on the common enemy's base: the boss's own copies of the boss fields, its reset at every
// switch-on, the meeting, the chase of the nearest sensed object, the hits of magic, the dagger and the
// companions, the freezes, the gravity pull and the death into the boss-death sequence. Each boss adds its
// frame, its blows and its skills.
//
// Every delayed step belongs to the life that started it and does nothing once the boss has switched off or
// begun another; a fallen boss never walks again in the life it fell in.
class EnemyBaseBoss : public DefaultEnemy, public IDamageable {
public:
    using MeetingTimes = BossSteps::MeetingTimes;
    // What a gravity magic does to the boss: it pulls it, or the boss shows the resist text.
    enum class GravityAnswer { Pull, Resist };
    // What a black hole does: with `isAffectBlackHole` a resist text and the hit goes on, or ends there;
    // or it carries the boss off, which is the boss's death.
    enum class BlackHoleAnswer { ResistAndHurt, ResistOnly, CarryOff };

    bool meetEvent = false;          // the boss meets with its cinematic
    bool isAffectBlackHole = false;  // a black hole shows the resist text
    float fullHp = 0.0f;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::Material> originalMaterial;
    engine::Ref<engine::GameObject> iceFog;
    engine::Vector3 originalScale{1.0f};
    bool isAlive = false;
    float attackTimer = 0.0f;
    float attackDelay = 0.0f;
    float moveSpeed = 0.0f;  // each life walks at this times a roll of 0.7 to 1.3
    engine::Ref<engine::DestinationSetter> aIDestination;
    engine::Color originalColor;
    engine::Ref<engine::AvoidanceAgent> rVO;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Ref<engine::GameObject> target;
    engine::Ref<EnemyAttack> enemyAttack;  // the bite or claw: its object is on between the clip's events
    bool frozen = false;
    bool meetPlayer = false;
    bool gravity = false;  // held by a gravity magic
    engine::Ref<engine::FreeLookCamera> freeLookCamera;  // its object is off but for the meeting and the death
    engine::Ref<engine::Transform> gravityTransform;
    engine::Ref<engine::GameObject> nameTextCanvas;
    // Squared distance inside which a boss without its cinematic meets the mage.
    float meetSqrDistance = 0.0f;
    MeetingTimes meeting;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The magic-hit intake of a boss: no hit stop or knock-back, the boss's answers to gravity and the black
    // hole, the wind-resist text, the freezes, the damage, the flash and the death when nothing is left.
    void Damage(PlayerMagic& tempMagic) override;
    void RefreshHP();
    // Spawns `str` at the boss's ground point, height 1; an empty tag spawns nothing.
    void DamageEffect(std::string_view str);
    // The gravity release check; only its own delayed calls call it.
    void Gravity();

    std::uint32_t life() const { return life_; }
    // This life ended in a black hole.
    bool carriedOff() const { return carriedOff_; }

protected:
    GravityAnswer gravityAnswer = GravityAnswer::Pull;
    BlackHoleAnswer blackHoleAnswer = BlackHoleAnswer::ResistAndHurt;
    float startHeight = 0.0f;  // the world height every life starts at
    // How the mage's dagger shows and weighs a critical blow on this boss.
    EnemySteps::CriticalNumber daggerNumber = EnemySteps::CriticalNumber::Grouped;
    EnemySteps::CriticalRange daggerCritical;

    // The reset of every switch-on; a boss adds its own timers and counts.
    virtual void Init();
    // The meeting pose a cinematic shows, on at its start and off at its end.
    virtual void MeetingPose(bool on) { (void)on; }
    // Switches off the boss's own hit objects besides its bite.
    virtual void CloseBlows() {}
    // What the boss leaves where it falls, after the boss-death sequence has begun.
    virtual void Fallen() {}

    // The frame's target: the sensor's nearest, or none.
    void SenseTarget();
    // The gravity pull's frame; false when no gravity magic holds the boss.
    bool PulledThisFrame();
    // Meets the mage with the cinematic or by distance; false when the frame ends here.
    bool Meet();
    // The chase has begun and has a destination.
    bool Chasing() const;
    // The nearest sensed object again, as the chase's destination; false when nothing is sensed.
    bool RetargetNearest();
    float SqrDistanceToTarget() const;
    // At the goal: no avoidance, no walking, facing the target, `walk` off.
    void StandAtGoal(std::string_view walk);
    // Away from it: avoidance, walking, `walk` on and the attack timer back to 1.
    void WalkOn(std::string_view walk);
    void FaceTarget();
    // Where an attack aims: the target, or the mage when the target is gone.
    engine::Vector3 AimPoint() const;
    void SetAgent(bool on);
    // The bite's object on or off; it opens only on a living boss.
    void Bite(bool open);
    // The walker on again after a skill or a hold, unless the boss has fallen meanwhile.
    void ResumeAgent();
    void Die();
    // The bite and every other hit object off, the animator at its own pace.
    void SwitchOffHitObjects();
    void ShowText(std::string_view text, const engine::Color& color) const;

    template <class Boss>
    void AfterRealSeconds(float seconds, void (Boss::*step)()) {
        EnemySteps::AfterRealSeconds(static_cast<Boss&>(*this), seconds, step);
    }

private:
    void StartCinematic();
    void ShowName();
    void EndCinematic();
    void MeetByDistance();
    void HideBossCamera();
    void DaggerHit();
    void Hold(PlayerMagic& m);
    void CarryOff(const PlayerMagic& m);
    void Freeze(float seconds);
    void Thaw();
    void EndFreeze();

    std::uint32_t life_ = 0;
    EnemySteps::GravityHold hold_;
    bool cinematic_ = false;  // the meeting cinematic holds the mage's pose until its end
    bool carriedOff_ = false;
};
