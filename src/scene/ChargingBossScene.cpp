/*
 * Assembles three bosses that close in on the mage, with their clips, blows and effects. Each boss
 * has a controller function that lays out its animator graph from the helpers Clips, Pose and Act,
 * and a build function that passes this graph to BuildFieldBoss and then fills in the boss's
 * numbers and parts. Harm takes two forms: a blow is a live part whose collider is shut, and a
 * spin is an effect object that is switched off together with its hit zone. Clips must run first
 * for a controller, since it declares the parameters the other helpers' transitions test.
 */
#include "scene/ChargingBossScene.hpp"

#include <initializer_list>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/bosses/Babarian.hpp"
#include "game/bosses/OrkBoss.hpp"
#include "game/bosses/WolboLyn.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

constexpr float kReach = 2.4f;    // the walker stops this close to the mage
// Position of the blow's part rather than an offset inside its collider. With the 0.7 radius the
// capsule covers from 0.6 to 2.0 ahead of the boss.
const engine::Vector3 kBlowCentre{0.0f, 1.2f, 1.3f};
constexpr float kBlowRadius = 0.7f;
constexpr float kBlowHeight = 2.0f;

// WolboLyn: quick blows, and a leap every few seconds that crosses most of a fight's ground.
const FieldBossLook kWolboLyn{.place = {32.0f, 0.0f, 8.0f}, .skin = {0.45f, 0.45f, 0.5f, 1.0f}, .reach = kReach,
                              .hp = 2600.0f, .speed = 4.0f, .attackDelay = 1.6f};
constexpr float kWolboLynSkillSeconds = 9.0f;
constexpr int kWolboLynBlow = 14;
constexpr int kWolboLynDash = 22;
// The line's 1.0 s and the dash's 0.15 s are also added up in BuildWolboLyn to time the trail, so
// a change here carries over to it.
const WolboLyn::Leap kWolboLynLeap{.rise = 3.0f, .riseSeconds = 1.0f, .lineSeconds = 0.25f, .lineShown = 1.0f,
                                   .dashSeconds = 0.15f};

// Babarian: axes from range, a spin after a mage who comes close.
// It throws from its reach; a mage who walks up is dashed at.
const FieldBossLook kBabarian{.place = {34.0f, 0.0f, -6.0f}, .skin = {0.7f, 0.45f, 0.3f, 1.0f}, .reach = 12.0f,
                              .hp = 3000.0f, .speed = 3.5f, .attackDelay = 2.2f};
constexpr int kBabarianSpin = 10;
// closeSqrDistance is squared, so 100 means 10 units. That lies inside the 12-unit reach: a mage
// at 11 units (121) is still thrown at, while one at 9 (81) counts as close.
const Babarian::SpinDash kBabarianDash{
    .closeSqrDistance = 100.0f, .speed = 15.0f, .seconds = 6.0f, .speedAfter = 10.0f, .turnDegrees = 3000.0f,
    .reach = 1.5f};
const engine::Vector3 kFirePoint{0.4f, 1.8f, 0.8f};

// OrkBoss: spins at the mage, then stands stunned long enough to be punished.
const FieldBossLook kOrkBoss{.place = {30.0f, 0.0f, 2.0f}, .skin = {0.3f, 0.5f, 0.25f, 1.0f}, .reach = kReach,
                             .hp = 3200.0f, .speed = 3.2f, .attackDelay = 1.0f};
constexpr float kOrkBossSpinSeconds = 4.0f;
constexpr float kOrkBossStunSeconds = 3.0f;
constexpr float kOrkBossRecovery = 1.0f;
constexpr float kOrkBossSpinPace = 2.0f;
constexpr int kOrkBossSpin = 12;
constexpr int kPollutionSpreadMin = -10;
constexpr int kPollutionSpreadMax = 9;
constexpr float kPollutionHeight = 0.1f;
// Shared by the effects that carry a hit, so Babarian's spin and OrkBoss's spin reach equally far.
constexpr float kSpinRadius = 2.2f;

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kBlowLength = 1.0f;
// The blow is open from 0.35 to 0.7 s, about a third of the 1.0 s clip. Both times must stay
// inside the clip, and the opening must come first, or the collider isn't shut again.
constexpr float kBlowOpens = 0.35f;
constexpr float kBlowCloses = 0.7f;
constexpr float kThrowLength = 1.2f;
constexpr float kThrowAt = 0.5f;
constexpr float kSpinLength = 3.0f;
// Halfway through the 3.0 s spin clip. That clip loops, so the event comes round again on each
// pass.
constexpr float kSpinRaises = 1.5f;
constexpr float kDeathLength = 2.0f;

// A hit of `power` on the layer of the boss's blows.
EnemyAttack& Hit(engine::GameObject& part, int power) {
    // The tag and the power go together: the tag marks the part as an enemy's blow, and the record
    // says how hard it lands.
    part.SetTag("EnemyAttack");
    EnemyAttack& record = part.AddComponent<EnemyAttack>();
    record.power = power;
    return record;
}

// A capsule in front of the boss that waits shut. Its object is on from the start, so the boss's
// code has only the returned collider to enable and disable.
engine::CapsuleCollider& Blow(engine::World& world, engine::GameObject& body, const char* name, int power) {
    engine::GameObject& part = BossPart(world, body, name, kBlowCentre, true);
    engine::CapsuleCollider& reach = part.AddComponent<engine::CapsuleCollider>();
    reach.radius = kBlowRadius;
    reach.height = kBlowHeight;
    reach.isTrigger = true;
    // Without this the blow would hurt from the moment the boss is built, before a swing has
    // raised its event.
    reach.SetEnabled(false);
    Hit(part, power);
    return reach;
}

// An effect around the boss, off until its skill; with `power`, a hit zone switched with it.
engine::GameObject& Effect(engine::World& world, engine::GameObject& body, const char* name, int power) {
    engine::GameObject& effect = BossEffect(world, body, name, false);
    // A power of 0 makes a purely visual effect, as the leap and the stun use. Otherwise the zone
    // sits on the effect's own object, so what the player sees and what hurts start and stop
    // together.
    if (power > 0) {
        engine::SphereCollider& zone = effect.AddComponent<engine::SphereCollider>();
        zone.radius = kSpinRadius;
        zone.center = {0.0f, 1.0f, 0.0f};
        zone.isTrigger = true;
        Hit(effect, power);
    }
    return effect;
}

// Declares a controller's parameters and gives it the two states they share, "Idle" and "Die". It
// returns a controller that can still be changed, which the callers extend before handing it out
// as const.
std::shared_ptr<engine::AnimatorController> Clips(const char* name, std::initializer_list<const char*> bools,
                                                  std::initializer_list<const char*> triggers) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    for (const char* flag : bools)
        controller->AddBool(flag);
    for (const char* trigger : triggers)
        controller->AddTrigger(trigger);
    controller->AddTrigger("Die");
    controller->AddState("Idle", kLoopLength, true);
    controller->AddState("Die", kDeathLength, false);
    // Death can interrupt whatever is playing, and no transition leads out of "Die".
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    return controller;
}

// A looping pose held while its bool is set, entered from `from`.
void Pose(engine::AnimatorController& controller, const char* flag, std::initializer_list<const char*> from,
          float length = kLoopLength) {
    // The flag is the parameter's name and the state's name at once, and must be among the bools
    // given to Clips.
    controller.AddState(flag, length, true);
    for (const char* state : from)
        controller.AddTransition(state, flag, {Condition::If(flag)});
    // The way out leads to "Idle" even for a pose entered from the run; if "Run" is still set, the
    // boss moves on from there.
    controller.AddTransition(flag, "Idle", {Condition::IfNot(flag)});
}

// A one-shot on its trigger from idle or the run, back to idle at its end.
void Act(engine::AnimatorController& controller, const char* trigger, float length) {
    controller.AddState(trigger, length, false);
    for (const char* from : {"Idle", "Run"})
        controller.AddTransition(from, trigger, {Condition::Trigger(trigger)});
    // With no condition and an exit time of 1.0, the clip is played through, so events placed
    // inside it are reached before the state is left.
    controller.AddTransition(trigger, "Idle", {}, 1.0f);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> WolboLynController() {
    auto controller = Clips("WolboLyn", {"Defend", "Run", "Fly Idle"}, {"Melee Right Attack 01"});
    // "Run" goes in first because the later poses and the attack name it as a state they start
    // from.
    Pose(*controller, "Run", {"Idle"});
    Pose(*controller, "Defend", {"Idle", "Run"});
    Pose(*controller, "Fly Idle", {"Idle", "Run"});
    Act(*controller, "Melee Right Attack 01", kBlowLength);
    // "OneHand" and "EndAttack" bracket the swing, at the times kBlowOpens and kBlowCloses give.
    AddBossEvent(*controller, "Melee Right Attack 01", kBlowOpens, "OneHand");
    AddBossEvent(*controller, "Melee Right Attack 01", kBlowCloses, "EndAttack");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> BabarianController() {
    auto controller = Clips("Babarian", {"Chop Tree", "Run", "Dash"}, {"Right Throw"});
    Pose(*controller, "Run", {"Idle"});
    Pose(*controller, "Chop Tree", {"Idle", "Run"});
    Pose(*controller, "Dash", {"Idle", "Run"});
    Act(*controller, "Right Throw", kThrowLength);
    // Raised 0.5 s into the 1.2 s throw, leaving 0.7 s of follow-through before the return to
    // "Idle".
    AddBossEvent(*controller, "Right Throw", kThrowAt, "Throw");
    return controller;
}

// The list of triggers is empty because the spin and the stun are held by bools; Clips still adds
// "Die".
std::shared_ptr<const engine::AnimatorController> OrkBossController() {
    auto controller = Clips("OrkBoss", {"Wave Hand", "Run", "Spin Attack", "Stunned"}, {});
    controller->AddInteger("Animation_int");
    Pose(*controller, "Run", {"Idle"});
    Pose(*controller, "Wave Hand", {"Idle", "Run"});
    Pose(*controller, "Spin Attack", {"Idle", "Run"}, kSpinLength);
    // Also entered straight from the spin, so the boss can drop into the stun without a moment of
    // "Idle" in between.
    Pose(*controller, "Stunned", {"Idle", "Run", "Spin Attack"});
    AddBossEvent(*controller, "Spin Attack", kSpinRaises, "Magic");
    return controller;
}

engine::GameObject& BuildWolboLyn(engine::World& world, engine::Transform& parent, const char* name) {
    WolboLyn& boss = BuildFieldBoss<WolboLyn>(world, parent, name, WolboLynController(), kWolboLyn);
    engine::GameObject& body = boss.gameObject();
    boss.fixedSkillTimer = kWolboLynSkillSeconds;
    boss.leap = kWolboLynLeap;
    // The blow and the dash use the same capsule shape but separate colliders, since each carries
    // its own power, 14 against 22.
    boss.attackCollider = Blow(world, body, "AttackCollider", kWolboLynBlow);
    boss.skillCollider = Blow(world, body, "SkillCollider", kWolboLynDash);
    boss.skillEffect = Effect(world, body, "LeapEffect", 0);
    // The list takes the reference held at this moment, so skillEffect has to be assigned before
    // this line.
    boss.hitObjects.push_back(boss.skillEffect);
    engine::GameObject& line = BossPart(world, body, "DashLine", engine::Vector3(0.0f), false);
    boss.trail = line.AddComponent<engine::TrailRenderer>();
    // 1.0 + 0.15 = 1.15 s, so the trail drawn ahead of the dash lasts until the dash is over.
    boss.trail->time = kWolboLynLeap.lineShown + kWolboLynLeap.dashSeconds;
    return body;
}

engine::GameObject& BuildBabarian(engine::World& world, engine::Transform& parent, const char* name) {
    Babarian& boss = BuildFieldBoss<Babarian>(world, parent, name, BabarianController(), kBabarian);
    engine::GameObject& body = boss.gameObject();
    boss.dash = kBabarianDash;
    boss.firePoint = BossPart(world, body, "FirePoint", kFirePoint, true);
    // This effect carries the spin's hit of 10 in its own zone, so turning it on starts the harm.
    boss.skillEffect = Effect(world, body, "SpinEffect", kBabarianSpin);
    boss.hitObjects.push_back(boss.skillEffect);
    return body;
}

engine::GameObject& BuildOrkBoss(engine::World& world, engine::Transform& parent, const char* name) {
    OrkBoss& boss = BuildFieldBoss<OrkBoss>(world, parent, name, OrkBossController(), kOrkBoss);
    engine::GameObject& body = boss.gameObject();
    boss.fixedAttackTime = kOrkBossSpinSeconds;
    boss.fixedStunTimer = kOrkBossStunSeconds;
    boss.stunRecovery = kOrkBossRecovery;
    boss.spinAnimatorSpeed = kOrkBossSpinPace;
    boss.pollutionSpreadMin = kPollutionSpreadMin;
    boss.pollutionSpreadMax = kPollutionSpreadMax;
    boss.pollutionHeight = kPollutionHeight;
    boss.skillEffect = Effect(world, body, "SpinEffect", kOrkBossSpin);
    // The stun effect has no power, so it gets no hit zone, and it is left out of hitObjects.
    boss.stunEffect = Effect(world, body, "StunEffect", 0);
    boss.hitObjects.push_back(boss.skillEffect);
    return body;
}

}  // namespace scene
