/*
 * Assembles the three beast bosses, each from an animator controller and a body with its attacks
 * and effects. BeastController lays down the states they share, and AddSkill and the clip events
 * add what is special to each. BuildBeast then makes the boss and fills the fields common to the
 * three classes, and the public builder sets the rest. States, parameters and events are tied
 * together by plain strings, so renaming one means changing every place that uses it, including
 * the code that sets the parameters.
 */
#include "scene/BeastBossScene.hpp"

#include <initializer_list>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "game/bosses/BossWolf.hpp"
#include "game/bosses/Dragon.hpp"
#include "game/bosses/QueenBee.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "scene/BossScene.hpp"
#include "scene/CreatureScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

// What the three share in the scene.
constexpr float kSenses = 30.0f;  // the mage is met this close with the cinematic, beyond its shots
constexpr float kEffectSeconds = 1.5f;  // the howl's, the spell's and the landing's effects end themselves
const engine::Vector3 kBitePlace{0.0f, 1.0f, 1.6f};
const engine::Vector3 kBiteSize{2.0f, 2.0f, 2.0f};

// A beast's values.
struct BeastSpec {
    engine::Vector3 place;
    engine::Color skin;
    float fullHp;
    float moveSpeed;
    float attackDelay;
    float reach;  // the walker stops this close to its target
    // A square: 2500 stands for 50 units. BuildBeast leaves it to each builder, because the
    // queen's field for it has a different name from that of the other two.
    float chaseSqrDistance;
    // Also a square: 10000 is 100 units, and the dragon's 6000 is about 77.
    float meetSqrDistance;  // without the cinematic
    int bite;
};

// The queen floats over the eastern Dark land and calls bees while it chases.
const BeastSpec kQueen{.place = {-100.0f, 1.0f, 20.0f},
                       .skin = {0.95f, 0.75f, 0.1f, 1.0f},
                       .fullHp = 4000.0f,
                       .moveSpeed = 4.0f,
                       .attackDelay = 2.0f,
                       .reach = 2.5f,
                       .chaseSqrDistance = 2500.0f,
                       .meetSqrDistance = 10000.0f,
                       .bite = 10};
// Goes into `fixedSkillTimer`, the same field that takes the wolf's 8 seconds and the dragon's 12.
constexpr float kQueenSummonSeconds = 1.0f;

// The wolf runs the western Dark land and leaps after eight seconds of chasing.
const BeastSpec kWolf{.place = {-100.0f, 0.0f, -20.0f},
                      .skin = {0.45f, 0.45f, 0.5f, 1.0f},
                      .fullHp = 4500.0f,
                      .moveSpeed = 5.0f,
                      .attackDelay = 1.8f,
                      .reach = 2.5f,
                      .chaseSqrDistance = 2500.0f,
                      .meetSqrDistance = 10000.0f,
                      .bite = 14};
constexpr float kWolfLeapWait = 8.0f;
const engine::Vector3 kTrailHome{0.0f, 0.3f, 0.0f};

// The dragon waits deep in the Dark land.
const BeastSpec kDragon{.place = {-105.0f, 0.0f, 0.0f},
                        .skin = {0.6f, 0.1f, 0.1f, 1.0f},
                        .fullHp = 5000.0f,
                        .moveSpeed = 3.5f,
                        .attackDelay = 2.2f,
                        .reach = 3.5f,
                        .chaseSqrDistance = 2500.0f,
                        .meetSqrDistance = 6000.0f,
                        .bite = 16};
constexpr float kDragonSpellSeconds = 12.0f;
// The breath has a timer field of its own, apart from the spell's.
constexpr float kDragonBreathSeconds = 18.0f;
constexpr int kBreathPower = 18;
const engine::Vector3 kFirePoint{0.0f, 2.0f, 2.5f};
const engine::Vector3 kBreathPlace{0.0f, 1.0f, 5.0f};
const engine::Vector3 kBreathSize{3.0f, 2.5f, 7.0f};

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kStrikeLength = 0.8f;
constexpr float kStrikeOpens = 0.3f;
// The strike is open from 0.3 to 0.55, a quarter of a second. The closing event must fall before
// the clip ends at 0.8, or the state would be left with the attack still open.
constexpr float kStrikeCloses = 0.55f;
constexpr float kSkillLength = 1.5f;
// The skill takes effect 0.9 seconds into its clip, which leaves 0.6 seconds to play out before
// idle.
constexpr float kSkillAt = 0.9f;
constexpr float kBreathLength = 1.2f;  // played at a quarter of its speed
// These are clip times. At the quarter speed noted above, the fire starts after 0.8 real seconds
// and ends after 4.4, in a clip that lasts 4.8.
constexpr float kFireStarts = 0.2f;
constexpr float kFireEnds = 1.1f;
constexpr float kDeathLength = 2.0f;

// The clips every beast has: idle, its move, its strike and its death; `extra` loops held by their bools.
std::shared_ptr<engine::AnimatorController> BeastController(const char* name, const char* moveBool,
                                                            const char* strikeTrigger,
                                                            std::initializer_list<const char*> poses) {
    // The move, the strike and each pose use one string both as the state's name and as the
    // parameter that starts it, so a caller passes a single name for both.
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddBool(moveBool);
    controller->AddTrigger(strikeTrigger);
    controller->AddTrigger("Die");
    controller->AddState("Idle", kLoopLength, true);
    controller->AddState(moveBool, kLoopLength, true);
    controller->AddState(strikeTrigger, kStrikeLength, false);
    controller->AddState("Die", kDeathLength, false);
    controller->AddEvent(strikeTrigger, kStrikeOpens, "Attack");
    controller->AddEvent(strikeTrigger, kStrikeCloses, "EndAttack");
    // Death can break into a strike, a skill or a pose, and no transition is added that leads from
    // it back to idle.
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    // A skill's clip plays to its end event: only the idle and the move give way to a strike.
    for (const char* from : {"Idle", moveBool})
        controller->AddTransition(from, strikeTrigger, {Condition::Trigger(strikeTrigger)});
    controller->AddTransition("Idle", moveBool, {Condition::If(moveBool)});
    controller->AddTransition(moveBool, "Idle", {Condition::IfNot(moveBool)});
    // No condition is given, only the 1.0 that stands for the end of the clip, so a strike runs
    // its full 0.8 seconds and both of its events come before idle.
    controller->AddTransition(strikeTrigger, "Idle", {}, 1.0f);
    for (const char* pose : poses) {
        controller->AddBool(pose);
        controller->AddState(pose, kLoopLength, true);
        // Poses start from idle or the move and end in idle. A strike therefore cannot begin
        // straight from a pose: the pose's bool has to drop first, which leads through idle.
        for (const char* from : {"Idle", moveBool})
            controller->AddTransition(from, pose, {Condition::If(pose)});
        controller->AddTransition(pose, "Idle", {Condition::IfNot(pose)});
    }
    return controller;
}

// A skill started by its trigger from any living state, which ends in idle once its clip is over.
void AddSkill(engine::AnimatorController& controller, const char* trigger, float length) {
    // Unlike a strike, a skill starts from any state, so it can cut short a strike, a pose or
    // another skill. The code that sets the trigger has to choose the moment.
    controller.AddTrigger(trigger);
    controller.AddState(trigger, length, false);
    controller.AddAnyStateTransition(trigger, {Condition::Trigger(trigger)});
    controller.AddTransition(trigger, "Idle", {}, 1.0f);
}

// A child off until the code shows it, which switches itself off again.
engine::GameObject& Effect(engine::World& world, engine::GameObject& body, const char* name) {
    engine::GameObject& effect = BossEffect(world, body, name, false);
    // The timer belongs to the effect's own object, so each effect runs out separately from the
    // body and from the other effects.
    effect.AddComponent<DisableTimer>().timer = kEffectSeconds;
    return effect;
}

// Works for any boss class that has the fields set here. Fields that differ between the classes,
// such as the chase distance and the skill timers, are left to the caller, which must set them on
// the boss returned.
template <class Boss>
Boss& BuildBeast(engine::World& world, engine::Transform& parent, const char* name, const BeastSpec& spec,
                 std::shared_ptr<const engine::AnimatorController> clips) {
    Boss& boss =
        BuildBossObject<Boss>(world, parent, name, spec.place, std::move(clips), spec.skin, kSenses, spec.reach);
    engine::GameObject& body = boss.gameObject();
    // This one is squared, while `kSenses` and `reach` passed above are plain distances; mixing
    // them up would turn 30 units into about 5.5.
    boss.meetSqrDistance = spec.meetSqrDistance;
    boss.meetEvent = true;
    boss.fullHp = spec.fullHp;
    boss.moveSpeed = spec.moveSpeed;
    boss.attackDelay = spec.attackDelay;
    // The place and size of the bite are the same for all three beasts; only its power differs, at
    // 10, 14 and 16.
    boss.enemyAttack = Strike(world, body, "Bite", kBitePlace, kBiteSize, spec.bite);
    return boss;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> QueenBeeController() {
    auto controller = BeastController("QueenBee", "Fly Forward", "Claw Attack", {"Defend"});
    // Makes the state that the event on the next line is attached to, so it has to come first.
    AddSkill(*controller, "Cast Spell", kSkillLength);
    controller->AddEvent("Cast Spell", kSkillAt, "Skill");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> BossWolfController() {
    // No transition joins the two poses, so going from "Resting" to "Look Around" takes dropping
    // the first bool, passing through idle and then entering the second.
    auto controller = BeastController("BossWolf", "Run Forward", "Bite Attack", {"Resting", "Look Around"});
    AddSkill(*controller, "Howl", kSkillLength);
    controller->AddEvent("Howl", kSkillAt, "Skill");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> DragonBossController() {
    auto controller = BeastController("DragonBoss", "Walk Forward", "Bite Attack", {});
    AddSkill(*controller, "Cast Spell", kSkillLength);
    controller->AddEvent("Cast Spell", kSkillAt, "Skill");
    // Both skills start from any state, so the breath can interrupt the spell and the spell the
    // breath.
    AddSkill(*controller, "Fire Breath Attack", kBreathLength);
    controller->AddEvent("Fire Breath Attack", kFireStarts, "FireStart");
    // The end event at 1.1 must stay inside the clip's 1.2 seconds, because the state returns to
    // idle when the clip is over.
    controller->AddEvent("Fire Breath Attack", kFireEnds, "FireEnd");
    return controller;
}

engine::GameObject& BuildQueenBee(engine::World& world, engine::Transform& parent, const char* name) {
    QueenBee& queen = BuildBeast<QueenBee>(world, parent, name, kQueen, QueenBeeController());
    engine::GameObject& body = queen.gameObject();
    // The field takes the squared distance as it is, so 2500 here means a chase range of 50 units.
    queen.moveDistance = kQueen.chaseSqrDistance;
    queen.fixedSkillTimer = kQueenSummonSeconds;
    queen.skillEffect = Effect(world, body, "SkillEffect");
    return body;
}

engine::GameObject& BuildBossWolf(engine::World& world, engine::Transform& parent, const char* name) {
    BossWolf& wolf = BuildBeast<BossWolf>(world, parent, name, kWolf, BossWolfController());
    engine::GameObject& body = wolf.gameObject();
    wolf.moveStartDistance = kWolf.chaseSqrDistance;
    wolf.fixedSkillTimer = kWolfLeapWait;
    wolf.skillEffect = Effect(world, body, "SkillEffect");
    wolf.jumpAttackEffect = Effect(world, body, "JumpAttackEffect");
    // The trail gets no DisableTimer, unlike the two effects above, so nothing set up here
    // switches it off by itself.
    wolf.trail = BossPart(world, body, "Trail", kTrailHome, false).AddComponent<engine::TrailRenderer>();
    return body;
}

engine::GameObject& BuildDragon(engine::World& world, engine::Transform& parent, const char* name) {
    Dragon& dragon = BuildBeast<Dragon>(world, parent, name, kDragon, DragonBossController());
    engine::GameObject& body = dragon.gameObject();
    // Set for the dragon alone; the queen and the wolf keep their class's default.
    dragon.isAffectBlackHole = true;
    dragon.moveStartDistance = kDragon.chaseSqrDistance;
    dragon.fixedSkillTimer = kDragonSpellSeconds;
    dragon.fixedSkillTimer2 = kDragonBreathSeconds;
    // The boss holds the transform of a child, placed 2 units up and 2.5 ahead, so the point
    // follows the body as it moves and turns.
    dragon.firePoint = BossPart(world, body, "FirePoint", kFirePoint, true).transform();
    // Here the boss keeps the game object of the strike, while `enemyAttack` takes what Strike
    // returns directly. The breath is a second strike beside the bite, with a longer box and a
    // power of 18 against 16.
    dragon.breathAttack = Strike(world, body, "Breath", kBreathPlace, kBreathSize, kBreathPower).gameObject();
    return body;
}

}  // namespace scene
