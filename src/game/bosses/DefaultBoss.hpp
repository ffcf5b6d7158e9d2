#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "game/bosses/BossSteps.hpp"

class PlayerMagic;
class EnemyAttack;

// What every stage boss shares: hit points and their bar, the body and its looks, the boss's own camera,
// the walker, the sensor and the attack timer, and the steps of a boss's life that each boss class strings
// together in its own frame, contact and clip handlers: the meeting, the gravity pull, the hits of magic,
// the dagger and the companions, the freezes and the death into the boss-death sequence.
//
// A boss lives many lives (one per run that reaches its stage). Every delayed step it starts belongs to
// the life that started it and does nothing once the boss has switched off or begun another.
class DefaultBoss : public engine::Component {
public:
    using MeetingTimes = BossSteps::MeetingTimes;

    // Room for a boss's blow colliders, so its first switch-on in play allocates nothing.
    DefaultBoss() {
        hitColliders_.reserve(kBlowRoom);
        records_.reserve(kBlowRoom);
    }
    DefaultBoss(const DefaultBoss&) = default;
    static constexpr std::size_t kBlowRoom = 32;

    enum class DeathKind { Magic, Dagger };

    bool meetEvent = false;  // the boss meets with its cinematic
    bool isAlive = false;
    bool isAffectBlackHole = false;  // a black hole shows a resist text and deals nothing
    float fullHp = 0.0f;
    float currentHp = 0.0f;
    float speed = 0.0f;  // the walker's top speed, copied at creation
    float fixedAttackDelay = 0.0f;
    float attackTimer = 0.0f;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::Material> originalMaterial;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::GameObject> iceFog;
    engine::Ref<engine::DestinationSetter> aIDestination;
    engine::Ref<engine::PathAgent> pathAgent;
    engine::Ref<engine::AvoidanceAgent> rVO;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Color originalColor;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::FreeLookCamera> freeLookCamera;  // its object is off but for the meeting and the death
    engine::Vector3 originalpos{0.0f};

    // The state of the skeleton every boss class keeps.
    bool meetPlayer = false;
    bool frozen = false;   // frost: the frame does nothing until the thaw
    bool gravity = false;  // held by a gravity magic
    engine::Ref<engine::Transform> gravityTransform;
    engine::Ref<engine::GameObject> nameTextCanvas;
    // Squared distance inside which a boss without its cinematic meets the mage.
    float meetSqrDistance = 0.0f;
    MeetingTimes meeting;
    // The skill state the boss classes share: attacks counted (each class says toward what), a skill that
    // holds the boss still until its end, and up to three skills' periods and countdowns in game seconds.
    // A boss with fewer skills leaves the rest unused.
    int attackCount = 0;
    bool waitUseSkill = false;
    float fixedSkillTimer = 0.0f;
    float skillTimer = 0.0f;
    float fixedSkillTimer2 = 0.0f;
    float skillTimer2 = 0.0f;
    float fixedSkillTimer3 = 0.0f;
    float skillTimer3 = 0.0f;
    // Hit objects switched by activation; the hit colliders under the boss are found at creation. A hit
    // collider inside a hit object keeps its own switch on: the object's switch is its switch.
    std::vector<engine::Ref<engine::GameObject>> hitObjects;

    void Awake() override;
    // The reset of a boss class that declares none of its own.
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    // The contact handler of a boss that declares none of its own: magic, the mage's dagger, a companion.
    void OnTriggerEnter(engine::Collider& other) override;
    // The clips' "AnimationEvent" events go to AnimationEvent with their string.
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    // The clip events the boss handles; none unless it says.
    virtual void AnimationEvent(std::string_view str);

    void RefreshHP();
    // Spawns `str` at the boss's ground point, height 1; an empty tag spawns nothing.
    void DamageEffect(std::string_view str);
    // The magic-hit intake of a boss: no hit stop or knock-back, its own answers to gravity, the black hole
    // and the whirlwind, the freezes, the damage and the flash, and the death when nothing is left. A boss
    // with a guard or an answer of its own wraps it.
    virtual void Damage(PlayerMagic& tempMagic);
    // The gravity release check; only its own delayed calls call it.
    void Gravity();

    std::uint32_t life() const { return life_; }
    // The boss's last skill or attack as the stage log names it ("leaps", "throws an axe"), and how many it
    // has made; read from outside only.
    const char* lastMove() const { return lastMove_; }
    int moves() const { return moves_; }
    // What the boss last did of note, and how many such acts so far: what the stage log tells.
    const char* lastAct() const { return lastAct_; }
    std::uint32_t acts() const { return acts_; }

protected:
    // What the boss writes into the record's dialogue number when it falls.
    int dialogueNumber = -1;
    // How the boss class departs from the common steps.
    bool measuresEveryFrame = false;   // without the cinematic, beyond the meeting square the frame ends
    bool fallsOnTrigger = false;       // both deaths play "Die"; else a magic death rebinds to "Death_b"
    bool companionsMoveBar = false;    // a companion's blow also refreshes the bar

    // A frost freeze has just begun; a frost thaw has just ended (the boss's object is still on).
    virtual void Frosted() {}
    virtual void Thawed() {}

    // The fight's flags, no attacks counted, the blow's wait and every skill's countdown from its period.
    void ResetFightState();
    // That, at full health with the walker on, for a new run; the meeting pose plays while the clock
    // stands. Each boss class adds the state of its own skills.
    void ResetFight();
    // A gravity magic holds the boss: the frame is its pull and nothing else.
    bool Pulled();
    // The chase's halves for a boss whose run is an animator bool: at the goal it halts with the run off; off
    // it, it pursues with the run on, and the blow waits its chase time once it arrives.
    void StandAtGoal(std::string_view runFlag);
    void RunToGoal(std::string_view runFlag);
    void Report(const char* move) {
        lastMove_ = move;
        ++moves_;
    }
    // A random spot around `centre` at whole metres from `spreadMin` to `spreadMax` (both ends) on each
    // ground axis, x drawn first, at `height`.
    engine::Vector3 SpotAround(const engine::Vector3& centre, int spreadMin, int spreadMax, float height);
    // A ground marker at `at` that leaves the blast `effect` where it switches off.
    void DropMarker(const engine::Vector3& at, std::string_view effect);
    // Turns at once to face `point`; a point where the boss stands turns nothing.
    void FaceNow(const engine::Vector3& point);

    void Announce(const char* act) {
        lastAct_ = act;
        ++acts_;
    }

    // Variants of the shared steps that some boss classes take.
    bool meetsAnySensed = false;            // the cinematic starts on any sensed object, not only the mage
    bool resistTextOnEveryBlackHole = false;  // a black hole shows its resist text also where it deals
    bool freezeRollBeforeWindText = false;

    // Runs first when the boss falls, before the sound and the cut to its camera.
    virtual void BeforeFall() {}

    // A new life: timers of the old one find another number.
    void BeginLife();
    // The frame's target: the sensor's nearest, or none.
    void SenseTarget();
    // Meets the mage with the cinematic or by distance; false when the frame ends here.
    bool Meet();
    // The chase runs once the mage is met and the walker has it as its goal.
    bool ReadyToChase() const;
    // The chase's two halves: at the goal the walker stops and the crowd no longer parts around the boss;
    // on the way the walker moves and the crowd parts around it. A boss that runs on an animator bool takes
    // StandAtGoal and RunToGoal, which add the bool and the chase wait; one with a run pose of its own
    // takes HoldAtGoal, which also turns it to its aim by a look-at tween, and Pursue.
    void Halt();
    void HoldAtGoal();
    void Pursue();
    // The gravity pull's frame: toward the holding magic's ground point.
    void PullTowardGravity();
    bool HeldByLiveCast() const;
    // The contact handler's three tests: magic, the mage's dagger, a companion's blow.
    void ContactHit(engine::Collider& other);
    void Die(DeathKind kind);
    // Every hit collider and hit object off: a death or a switch-off cuts a blow before its end event.
    void SwitchOffHitObjects();
    // Where an attack aims: the target, or the mage when the target is gone.
    engine::Vector3 AimPoint() const;

    // Where bosses differ in the shared steps. The defaults are the Jester's.
    // Whether the cinematic starts when the sensor's nearest object is `seen`: the mage only.
    virtual bool MeetsWith(const engine::GameObject& seen) const;
    // The meeting pose, after the animator rebinds.
    virtual void MeetingPose();
    // The pose the fight starts in when the meeting ends, and when the mage comes near without the
    // cinematic (the same unless the boss says otherwise).
    virtual void FightPose();
    virtual void SightPose();
    // How the body falls; the magic death rebinds first.
    virtual void DeathPose(DeathKind kind);
    // What the fall writes into the record's dialogue number.
    virtual int DeathDialogue(DeathKind) const { return dialogueNumber; }

    // Runs `step` after real seconds, unless the boss has switched off or begun another life by then.
    template <class Boss, class... Args>
    void AfterRealSeconds(float seconds, void (Boss::*step)(Args...), Args... args) {
        const engine::Ref<Boss> self(static_cast<Boss*>(this));
        const std::uint32_t lifeNow = life_;
        engine::Tween::DelayedCall(seconds, [self, lifeNow, step, args...] {
            Boss* boss = self.get();
            if (boss == nullptr || !boss->IsLife(lifeNow)) return;
            (boss->*step)(args...);
        }).SetRealTime();
    }
    // Still in that life and switched on.
    bool IsLife(std::uint32_t life) const;

    // The mage's dagger: its damage, text and flash; true when it leaves the boss without hit points.
    bool DaggerHit();
    void CompanionHit(engine::Collider& other);
    // Frost also stops the boss's frame until the thaw; the treasure's freeze only the body and walker.
    void Freeze(float seconds, bool frost);
    void RedFlash();
    void ShowText(std::string_view text, const engine::Color& color) const;
    void SetAgent(bool on);
    void ShowBossCamera(bool on);

private:
    void StartCinematic();
    void ShowName();
    void EndCinematic();
    void HideBossCamera();
    void EndFlash();
    void MeetByDistance();
    void StartChaseOfMage();
    void ThawFrost();
    void ThawTreasure();
    void Thaw(bool frost);
    void EndFreeze();
    engine::Vector3 AnchorPosition() const;
    bool InHitObject(const engine::Transform& part) const;

    std::vector<engine::Ref<engine::Collider>> hitColliders_;
    std::vector<EnemyAttack*> records_;  // kept for the look at the first switch-on
    engine::Ref<PlayerMagic> gravityCast_;  // the cast that holds the boss, in the life it had then
    std::uint32_t gravityCastLife_ = 0;
    std::uint32_t life_ = 0;
    const char* lastMove_ = "";
    int moves_ = 0;
    const char* lastAct_ = nullptr;
    std::uint32_t acts_ = 0;
    bool cinematic_ = false;  // the meeting cinematic holds the mage's pose until its end
};
