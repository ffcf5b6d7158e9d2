/*
 * Assembles two field bosses from the constants at the top. Each builder makes a controller
 * through Flyer, hands it with the boss's look to BuildFieldBoss, then sets the fields of that
 * boss type and hangs its parts under the body. Both controllers share one state graph and differ
 * only in their name and in the events their clips raise. A clip event is matched by name, so a
 * renamed event has to change on both sides.
 */
#include "scene/FlyingBossScene.hpp"

#include <initializer_list>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/bosses/ElfBoss.hpp"
#include "game/bosses/Horn.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

const engine::Vector3 kFirePoint{0.0f, 1.6f, 1.0f};

// Horn: hovers at the mage; its blows rain lightning, its shot closes each cycle.
const FieldBossLook kHorn{.place = {36.0f, 0.0f, -2.0f}, .skin = {0.6f, 0.25f, 0.2f, 1.0f}, .reach = 2.6f,
                          .hp = 4500.0f, .speed = 4.0f, .attackDelay = 2.0f};
constexpr int kHornBlows = 6;
const Horn::Hover kHornHover{.middle = 1.0f, .swing = 1.0f, .rate = 2.0f};
const Horn::Rain kHornRain{.markers = 8, .every = 0.5f, .spread = 5.0f, .height = 1.0f};

// ElfBoss: close blows on the ground, markers on its timer, and common enemies from its cast.
// Its reach lies within its goal distance, or it would never stand to fight.
const FieldBossLook kElfBoss{.place = {33.0f, 0.0f, 5.0f}, .skin = {0.35f, 0.6f, 0.35f, 1.0f}, .reach = 1.4f,
                             .hp = 5000.0f, .speed = 3.6f, .attackDelay = 1.5f};
// With the reach at 1.4 this leaves a margin of 0.6. Raising the reach past 2.0 without raising
// this breaks the rule above.
constexpr float kElfBossGoal = 2.0f;
constexpr float kElfBossMarkers = 7.0f;
constexpr int kElfBossBlows = 10;
constexpr int kElfBossBlow = 16;
const ElfBoss::Calls kElfBossCalls{.markers = 3, .markerSpreadMin = -8, .markerSpreadMax = 7, .markerHeight = 0.1f,
                                   .summons = 6, .summonEvery = 0.1f, .summonSpreadMin = -10, .summonSpreadMax = 9,
                                   .summonHeight = 0.5f};
const engine::Vector3 kBlowCentre{0.0f, 1.2f, 1.2f};
constexpr float kBlowRadius = 1.0f;
constexpr float kCastShows = 2.0f;  // real seconds the cast's effect shows

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kBlowLength = 1.0f;
// The hit is open from 0.35 to 0.7, that is for 0.35 seconds of a one-second blow. Keep opening,
// closing and clip length in that order, or the closing event falls before the opening or past the
// end of the clip.
constexpr float kBlowOpens = 0.35f;
constexpr float kBlowCloses = 0.7f;
constexpr float kBlowCalls = 0.5f;
constexpr float kShotLength = 1.2f;
constexpr float kShotAt = 0.5f;
constexpr float kDeathLength = 2.0f;

// One string serves as both the trigger and the state it starts, which lets Flyer loop over the
// acts with a single name.
constexpr const char* kBlow = "Fly Melee Right Attack 01";
constexpr const char* kShot = "Fly Longbow Shoot Attack 01";

struct ClipEvent {
    const char* state;
    float time;
    const char* name;
};

// Builds the graph common to both flyers: three looping poses switched by flags, two acts and a
// death started by triggers. The caller supplies only the events, and each must name a state added
// here.
std::shared_ptr<const engine::AnimatorController> Flyer(const char* name, std::initializer_list<ClipEvent> events) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    // Each flag carries the name of the pose it switches on. Fly Idle has a flag too, but no
    // transition below reads it.
    for (const char* flag : {"Fly Idle", "Fly Forward", "Clapping"})
        controller->AddBool(flag);
    for (const char* trigger : {kBlow, kShot, "Die"})
        controller->AddTrigger(trigger);
    controller->AddState("Fly Idle", kLoopLength, true);
    controller->AddState("Fly Forward", kLoopLength, true);
    controller->AddState("Clapping", kLoopLength, true);
    controller->AddState(kBlow, kBlowLength, false);
    controller->AddState(kShot, kShotLength, false);
    controller->AddState("Die", kDeathLength, false);
    for (const ClipEvent& event : events)
        AddBossEvent(*controller, event.state, event.time, event.name);

    // The death can interrupt any state, and no transition leads out of it, so a dead flyer stays
    // in its last pose.
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    controller->AddTransition("Fly Idle", "Clapping", {Condition::If("Clapping")});
    controller->AddTransition("Clapping", "Fly Idle", {Condition::IfNot("Clapping")});
    controller->AddTransition("Fly Idle", "Fly Forward", {Condition::If("Fly Forward")});
    controller->AddTransition("Fly Forward", "Fly Idle", {Condition::IfNot("Fly Forward")});
    // Acts start from the two flying poses and not from Clapping, so a clapping boss has to return
    // to Fly Idle before it can strike or shoot.
    for (const char* from : {"Fly Idle", "Fly Forward"}) {
        for (const char* act : {kBlow, kShot})
            controller->AddTransition(from, act, {Condition::Trigger(act)});
    }
    // No condition guards the way back, so an act ends by the clip's progress alone. It lands in
    // Fly Idle, and a boss whose Fly Forward flag is still set moves on from there.
    for (const char* act : {kBlow, kShot})
        controller->AddTransition(act, "Fly Idle", {}, 1.0f);
    return controller;
}

}  // namespace

// The Horn's blows call its lightning; its shot leaves with the longbow.
std::shared_ptr<const engine::AnimatorController> HornController() {
    // The lightning is called halfway through the one-second blow; the shot leaves at 0.5 of a 1.2
    // second clip, with 0.7 seconds left to recover.
    return Flyer("Horn", {{kBlow, kBlowCalls, "Skill"}, {kShot, kShotAt, "Shoot"}});
}

// The ElfBoss's blow opens and shuts its hit; its longbow attack is the cast.
std::shared_ptr<const engine::AnimatorController> ElfBossController() {
    return Flyer("ElfBoss",
                 {{kBlow, kBlowOpens, "AttackStart"}, {kBlow, kBlowCloses, "AttackEnd"}, {kShot, kShotAt, "CastSpell01"}});
}

// The shared body comes first, because the fire point is hung under it. The Horn gets no hit box
// here: its blow works through the "Skill" event.
engine::GameObject& BuildHorn(engine::World& world, engine::Transform& parent, const char* name) {
    Horn& boss = BuildFieldBoss<Horn>(world, parent, name, HornController(), kHorn);
    engine::GameObject& body = boss.gameObject();
    boss.blowsPerCycle = kHornBlows;
    boss.hover = kHornHover;
    boss.rain = kHornRain;
    boss.firePoint = BossPart(world, body, "FirePoint", kFirePoint, true);
    return body;
}

// Adds to the shared body a blow collider and a cast effect, both switched off until the boss
// needs them.
engine::GameObject& BuildElfBoss(engine::World& world, engine::Transform& parent, const char* name) {
    ElfBoss& boss = BuildFieldBoss<ElfBoss>(world, parent, name, ElfBossController(), kElfBoss);
    engine::GameObject& body = boss.gameObject();
    boss.fixedSkillTimer = kElfBossMarkers;
    boss.blowsPerCycle = kElfBossBlows;
    boss.goalDistance = kElfBossGoal;
    boss.calls = kElfBossCalls;

    // The blow is switched by its object.
    engine::GameObject& blow = BossPart(world, body, "AttackCollider", kBlowCentre, false);
    // The tag and the EnemyAttack component below go together: one marks the object as a hostile
    // hit, the other carries its power of 16.
    blow.SetTag("EnemyAttack");
    engine::SphereCollider& reach = blow.AddComponent<engine::SphereCollider>();
    reach.radius = kBlowRadius;
    // As a trigger the sphere reports overlaps without pushing bodies away.
    reach.isTrigger = true;
    blow.AddComponent<EnemyAttack>().power = kElfBossBlow;
    // The boss keeps two references to the same blow, the collider here and its object in
    // hitObjects.
    boss.attackCollider = reach;
    boss.hitObjects.push_back(blow);

    // The effect starts off and carries its own timer, so whoever switches it on need not switch
    // it off again.
    engine::GameObject& cast = BossEffect(world, body, "CastEffect", false);
    cast.AddComponent<DisableTimer>().timer = kCastShows;
    boss.skillEffect = cast;
    return body;
}

}  // namespace scene
