/*
 * Assembles three ground bosses, each from its own block of constants and a table of clips.
 * Controller turns a clip table into an animation graph, BuildBody sets what the bosses share from
 * a Tuning, and each public builder then adds its skill timers, amounts and hit boxes. Clip events
 * mark the moments of a strike, while the hit boxes start switched off. To retune a boss, change
 * its constants; a new attack needs a row in its table and a matching event on the boss.
 */
#include "scene/GroundBossScene.hpp"

#include <memory>
#include <span>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/bosses/GolemBoss.hpp"
#include "game/bosses/GroundBoss.hpp"
#include "game/bosses/KingCobra.hpp"
#include "game/bosses/Treant.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

// A clip started by a trigger from standing or walking, with up to three events.
struct ClipEvent {
    // Seconds from the start of the clip, to be kept within the clip's length.
    float time = 0.0f;
    // Null marks an unused slot. A row with fewer than three events leaves the rest at this
    // default, and Controller skips them.
    const char* name = nullptr;
};
// The trigger and the state it starts may have different names: "Bite Attack" starts the state
// "Bite".
struct Clip {
    const char* trigger;
    const char* state;
    float length;
    ClipEvent events[3];
};

constexpr float kLoopLength = 1.0f;
constexpr float kDeathLength = 2.0f;
constexpr float kSenses = 30.0f;              // the mage is met this close with the cinematic
// This is kSenses squared, 30 times 30. The two have to change together, or the boss would sense
// the mage at one distance and engage at another.
constexpr float kEngageSqrDistance = 900.0f;  // it fights what it senses
// Squared distances at which a boss without its cinematic meets the mage.
constexpr float kNearMeeting = 6000.0f;
// As plain distances, 6000 is about 77.5 and 10000 is 100, so both meetings lie well beyond the
// senses of 30.
constexpr float kFarMeeting = 10000.0f;

// The cobra: it stands off and spits, bites what comes close, and calls lightning every ten seconds.
const engine::Vector3 kCobraPlace{-8.0f, 0.0f, 32.0f};
const engine::Color kCobraSkin{0.35f, 0.6f, 0.15f, 1.0f};
constexpr float kCobraHp = 5000.0f;
constexpr float kCobraSpeed = 3.8f;
constexpr float kCobraAttackDelay = 1.8f;
constexpr float kCobraReach = 8.0f;
// The square root of 30 is about 5.5, short of the reach of 8. That leaves a band from 5.5 to 8
// where the mage is within reach but too far for the bite.
constexpr float kCobraBiteSqrDistance = 30.0f;
constexpr float kCobraSkillSeconds = 10.0f;
constexpr int kCobraLightning = 6;
constexpr float kCobraLightningSpread = 12.0f;
constexpr int kCobraBite = 30;
const engine::Vector3 kCobraFirePoint{0.0f, 1.6f, 1.2f};
const engine::Vector3 kCobraBiteCentre{0.0f, 1.0f, 2.5f};
// A depth of 5 centred at 2.5 covers z from 0 to 5, just inside the bite distance of about 5.5.
const engine::Vector3 kCobraBiteSize{2.5f, 2.0f, 5.0f};
// The bite is open between its two events, from 0.35 to 0.65 seconds. The other two clips have a
// single event, the moment the attack is released.
const Clip kCobraClips[] = {
    {"Bite Attack", "Bite", 1.0f, {{0.35f, "Attack"}, {0.65f, "EndAttack"}}},
    {"Spit Poison Attack", "Spit", 1.0f, {{0.45f, "Spit"}}},
    {"Cast Spell", "Cast Spell", 1.5f, {{0.7f, "Lightning"}}},
};

// The treant: slow and hard, it bites, raises roots around its target and throws seeds.
const engine::Vector3 kTreantPlace{8.0f, 0.0f, 32.0f};
const engine::Color kTreantSkin{0.4f, 0.3f, 0.15f, 1.0f};
constexpr float kTreantHp = 6000.0f;
constexpr float kTreantSpeed = 3.0f;
constexpr float kTreantAttackDelay = 2.2f;
constexpr float kTreantReach = 3.0f;
constexpr float kTreantRootSeconds = 9.0f;
constexpr float kTreantSeedSeconds = 14.0f;
constexpr int kTreantRoots = 12;
constexpr float kTreantRootSpread = 10.0f;
constexpr int kTreantSeeds = 10;
constexpr int kTreantBite = 35;
const engine::Vector3 kTreantFirePoint{0.0f, 3.0f, 0.5f};
const engine::Vector3 kTreantBiteCentre{0.0f, 1.2f, 1.6f};
// Centred at 1.6 with a depth of 2.4, the box covers z from 0.4 to 2.8, a little short of the
// reach of 3.
const engine::Vector3 kTreantBiteSize{2.4f, 2.4f, 2.4f};
const Clip kTreantClips[] = {
    {"Bite Attack", "Bite", 1.0f, {{0.4f, "Attack"}, {0.7f, "EndAttack"}}},
    {"Cast Spell", "Cast Spell", 1.5f, {{0.7f, "Skill"}}},
    {"Root Attack", "Root Attack", 1.5f, {{0.7f, "RootAttack"}}},
};

// The golem: punch, punch, double punch; a rain of markers; and the ground hit that slows the world.
const engine::Vector3 kGolemPlace{-32.0f, 0.0f, 0.0f};
const engine::Color kGolemSkin{0.45f, 0.45f, 0.5f, 1.0f};
constexpr float kGolemHp = 7000.0f;
constexpr float kGolemSpeed = 3.2f;
constexpr float kGolemAttackDelay = 1.2f;
constexpr float kGolemReach = 3.0f;
constexpr float kGolemRainSeconds = 11.0f;
constexpr float kGolemGroundSeconds = 16.0f;
constexpr int kGolemMarkers = 12;
constexpr float kGolemMarkerSpread = 15.0f;
constexpr float kGolemSlowClock = 0.1f;
constexpr float kGolemSlowSeconds = 0.15f;
constexpr int kGolemFist = 40;
const engine::Vector3 kGolemFirePoint{0.0f, 0.2f, 1.5f};
const engine::Vector3 kRightFistCentre{0.6f, 1.4f, 1.6f};
const engine::Vector3 kLeftFistCentre{-0.6f, 1.4f, 1.6f};
const engine::Vector3 kFistSize{1.4f, 1.4f, 2.0f};
// The double punch fills all three event slots: right fist at 0.4, left at 0.7, and one EndAttack
// at 1.1 for both. A fourth event would need a larger array in Clip.
const Clip kGolemClips[] = {
    {"Punch Attack", "Punch", 1.0f, {{0.4f, "RightAttack"}, {0.75f, "EndAttack"}}},
    {"Double Punch Attack", "Double Punch", 1.4f, {{0.4f, "RightAttack"}, {0.7f, "LeftAttack"}, {1.1f, "EndAttack"}}},
    {"Cast Spell", "Cast Spell", 1.5f, {{0.7f, "Skill"}}},
    {"Hit Ground Attack", "Hit Ground", 1.6f, {{0.8f, "HitGround"}}},
};

// Standing, walking on `walk`, the clips and the death. A clip starts only from standing or walking, so
// nothing leaves the death.
std::shared_ptr<const engine::AnimatorController> Controller(const char* name, const char* walk,
                                                             std::span<const Clip> clips) {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>(name);
    // The flag's name is passed in because the bosses differ: the cobra uses "Slither Forward",
    // the other two "Walk Forward". The state is named "Walk" for all of them.
    controller->AddBool(walk);
    controller->AddTrigger("Die");
    controller->AddState("Idle", kLoopLength, true);
    controller->AddState("Walk", kLoopLength, true);
    controller->AddState("Die", kDeathLength, false);
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    // Each row adds its own trigger, state, events, two ways in and one way out, so a table can
    // grow without changes here. State names must differ within a table.
    for (const Clip& clip : clips) {
        controller->AddTrigger(clip.trigger);
        controller->AddState(clip.state, clip.length, false);
        for (const ClipEvent& event : clip.events) {
            if (event.name != nullptr) AddBossEvent(*controller, clip.state, event.time, event.name);
        }
        for (const char* from : {"Idle", "Walk"})
            controller->AddTransition(from, clip.state, {Condition::Trigger(clip.trigger)});
        // There is no condition, so the clip returns by its own progress. A boss still walking
        // passes through Idle first and then takes the walk transition below.
        controller->AddTransition(clip.state, "Idle", {}, 1.0f);
    }
    controller->AddTransition("Idle", "Walk", {Condition::If(walk)});
    controller->AddTransition("Walk", "Idle", {Condition::IfNot(walk)});
    return controller;
}

// The values BuildBody copies into a boss. The builders fill it by position, and five floats stand
// in a row, so two swapped values would still compile. The place, skin and fire point are held by
// reference and must outlive the Tuning, as the constants above do.
struct Tuning {
    const engine::Vector3& place;
    const engine::Color& skin;
    float hp;
    float speed;
    float attackDelay;
    float reach;
    float meetSqrDistance;
    const engine::Vector3& firePoint;
};

// Works for any boss type that has the fields set below; the caller gets the typed boss back to
// set the rest.
template <class Boss>
Boss& BuildBody(engine::World& world, engine::Transform& parent, const char* name,
                std::shared_ptr<const engine::AnimatorController> controller, const Tuning& tuning) {
    // The controller is moved into the call and must not be used after it.
    Boss& boss = BuildBossObject<Boss>(world, parent, name, tuning.place, std::move(controller), tuning.skin, kSenses,
                                       tuning.reach);
    engine::GameObject& body = boss.gameObject();
    boss.ani = body.GetComponent<engine::Animator>();
    boss.meetEvent = true;
    boss.fullHp = tuning.hp;
    boss.moveSpeed = tuning.speed;
    boss.attackDelay = tuning.attackDelay;
    // All three bosses engage at the same squared distance, while the meeting distance comes from
    // the Tuning.
    boss.moveStartDistance = kEngageSqrDistance;
    boss.meetSqrDistance = tuning.meetSqrDistance;
    boss.firePoint = BossPart(world, body, "FirePoint", tuning.firePoint, true).transform();
    return boss;
}

}  // namespace

// Builds the shared body, then the timers and amounts for the lightning, then the bite.
engine::GameObject& BuildKingCobra(engine::World& world, engine::Transform& parent, const char* name) {
    const Tuning tuning{kCobraPlace,       kCobraSkin,  kCobraHp,     kCobraSpeed,
                        kCobraAttackDelay, kCobraReach, kNearMeeting, kCobraFirePoint};
    KingCobra& boss =
        BuildBody<KingCobra>(world, parent, name, Controller("KingCobra", "Slither Forward", kCobraClips), tuning);
    boss.fixedSkillTimer = kCobraSkillSeconds;
    boss.biteSqrDistance = kCobraBiteSqrDistance;
    boss.lightningMarkers = kCobraLightning;
    boss.lightningSpread = kCobraLightningSpread;
    engine::GameObject& bite =
        BossHitBox(world, boss.gameObject(), "Bite", kCobraBiteCentre, kCobraBiteSize, kCobraBite).gameObject();
    // The whole bite object is switched off here, so the boss starts without a live hit box. The
    // component can still be reached through the object below.
    bite.SetActive(false);
    // The dereference relies on BossHitBox having put an EnemyAttack on the object.
    boss.enemyAttack = *bite.GetComponent<EnemyAttack>();
    return boss.gameObject();
}

// Follows the cobra's pattern with two skill timers in place of one.
engine::GameObject& BuildTreant(engine::World& world, engine::Transform& parent, const char* name) {
    const Tuning tuning{kTreantPlace,       kTreantSkin,  kTreantHp,   kTreantSpeed,
                        kTreantAttackDelay, kTreantReach, kFarMeeting, kTreantFirePoint};
    Treant& boss = BuildBody<Treant>(world, parent, name, Controller("Treant", "Walk Forward", kTreantClips), tuning);
    // The roots and the seeds run on separate timers, 9 and 14 seconds, so neither waits for the
    // other's interval.
    boss.fixedSkillTimer = kTreantRootSeconds;
    boss.fixedSkillTimer2 = kTreantSeedSeconds;
    boss.roots = kTreantRoots;
    boss.rootSpread = kTreantRootSpread;
    boss.seeds = kTreantSeeds;
    engine::GameObject& bite =
        BossHitBox(world, boss.gameObject(), "Bite", kTreantBiteCentre, kTreantBiteSize, kTreantBite).gameObject();
    bite.SetActive(false);
    boss.enemyAttack = *bite.GetComponent<EnemyAttack>();
    return boss.gameObject();
}

// Differs from the other two in its hits: it has two fists, and the boss holds their colliders
// rather than an attack component.
engine::GameObject& BuildGolemBoss(engine::World& world, engine::Transform& parent, const char* name) {
    const Tuning tuning{kGolemPlace,       kGolemSkin,  kGolemHp,     kGolemSpeed,
                        kGolemAttackDelay, kGolemReach, kNearMeeting, kGolemFirePoint};
    GolemBoss& boss =
        BuildBody<GolemBoss>(world, parent, name, Controller("GolemBoss", "Walk Forward", kGolemClips), tuning);
    boss.fixedSkillTimer = kGolemRainSeconds;
    boss.fixedSkillTimer2 = kGolemGroundSeconds;
    boss.markers = kGolemMarkers;
    boss.markerSpread = kGolemMarkerSpread;
    boss.slowClock = kGolemSlowClock;
    boss.slowSeconds = kGolemSlowSeconds;
    // Pairs each centre with the address of the boss field that receives the collider, so both
    // fists share one body of code. The pointers stay valid because the boss outlives the loop.
    for (auto [centre, fist] :
         {std::pair{&kRightFistCentre, &boss.rightFist}, std::pair{&kLeftFistCentre, &boss.leftFist}}) {
        engine::BoxCollider& reach = BossHitBox(world, boss.gameObject(), "Fist", *centre, kFistSize, kGolemFist);
        // Only the collider is disabled and the object stays on, unlike the bites above. Both
        // objects are called "Fist", so tell them apart by the boss fields, not by name.
        reach.SetEnabled(false);
        *fist = reach;
    }
    return boss.gameObject();
}

}  // namespace scene
