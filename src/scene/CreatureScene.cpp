/*
 * Builds the enemies in two groups: bees and wolves as prefabs handed to the object pool by tag,
 * and one dragon and one bat placed straight in the world. BuildChaser turns a ChaserSpec into a
 * complete chaser, while the dragon and the bat are put together by hand from the shared helpers
 * they need. The controllers carry timed events for the hit objects, which Strike leaves switched
 * off. The pool must exist before BuildPooledCreatures runs, and the GameManager's materials must
 * be set before either builder, because they are read once, during the build.
 */
#include "scene/CreatureScene.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/enemies/CommonBee.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/OneEyedBat.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

constexpr const char* kAttackTag = "EnemyAttack";
// Beyond the 77.5 m at which a lost creature goes back to the pool, so the cut-off can see its target.
constexpr float kSensorRadius = 90.0f;
// Shared by the chasers and the bat whatever their hull; the bee's body radius is 0.4 and the
// wolf's 0.5.
constexpr float kAvoidanceRadius = 0.6f;

// A chasing creature's values.
struct ChaserSpec {
    // Names the prefab and its controller, and is the key Replace looks up, so it must equal the
    // tag of the pool entry it is meant to fill.
    const char* tag;
    // These are animator parameter names, apart from the state names: the bool "Fly Forward" leads
    // to the state "Move", and the trigger "Claw Attack" to the state "Claw".
    const char* moveBool;
    const char* attackTrigger;
    const char* attackState;
    int fullHp;
    float moveSpeed;
    float attackDelay;
    // Squared metres, so 900 means 30 m, well inside the sensor's 90 m.
    float engageSqrDistance;
    int power;
    // Also sets the stopping distance (radius + 1) and the side of the strike box (radius x 2.5),
    // so a change here alters the fight as well as the hull.
    float bodyRadius;
    float bodyHeight;
    engine::Vector3 textAnchor;
    engine::Vector3 reach;  // where the claw or jaws close, ahead of the body
};

const ChaserSpec kBee{.tag = "Bee",
                      .moveBool = "Fly Forward",
                      .attackTrigger = "Claw Attack",
                      .attackState = "Claw",
                      .fullHp = 45,
                      .moveSpeed = 5.0f,
                      .attackDelay = 1.2f,
                      .engageSqrDistance = 900.0f,
                      .power = 6,
                      .bodyRadius = 0.4f,
                      .bodyHeight = 0.8f,
                      .textAnchor = {0.0f, 1.4f, 0.0f},
                      .reach = {0.0f, 0.2f, 0.8f}};
const ChaserSpec kWolf{.tag = "CommonWolf",
                       .moveBool = "Run Forward",
                       .attackTrigger = "Bite Attack",
                       .attackState = "Bite",
                       .fullHp = 80,
                       .moveSpeed = 6.0f,
                       .attackDelay = 1.0f,
                       .engageSqrDistance = 900.0f,
                       .power = 9,
                       .bodyRadius = 0.5f,
                       .bodyHeight = 1.0f,
                       .textAnchor = {0.0f, 1.6f, 0.0f},
                       .reach = {0.0f, 0.6f, 1.0f}};

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 0.8f;
// The strike can hit for 0.25 s, from 0.3 to 0.55. Both events must fall inside the clip, and the
// clip is shorter than either chaser's attack delay (1.2 s and 1.0 s).
constexpr float kStrikeLength = 0.8f;
constexpr float kStrikeOpens = 0.3f;
constexpr float kStrikeCloses = 0.55f;
constexpr float kDeathLength = 1.0f;
// The four events must keep their order within the 2 s clip: 0.05, 0.5, 1.6, 1.9. The fire itself
// lasts 1.1 s.
constexpr float kBreathLength = 2.0f;
constexpr float kBreathStarts = 0.05f;
constexpr float kFireOpens = 0.5f;
constexpr float kFireCloses = 1.6f;
constexpr float kBreathEnds = 1.9f;

// The dragon.
constexpr int kDragonHp = 1500;
constexpr float kDragonSpeed = 9.0f;
constexpr float kDragonBreathDelay = 3.0f;
constexpr float kDragonChaseSqr = 2500.0f;  // 50 m
constexpr float kDragonBreathSqr = 400.0f;  // 20 m
constexpr int kBreathPower = 15;
// Seeds the dragon's own generator, apart from the world's, which BuildCore seeds from the scene
// options; its rolls therefore start alike whatever seed the scene is given.
constexpr std::uint64_t kDragonRolls = 0xd4a6;
const engine::Vector3 kDragonStart{30.0f, 30.0f, 40.0f};
const engine::Vector3 kBreathReach{0.0f, -2.0f, 8.0f};
const engine::Vector3 kBreathSize{3.0f, 6.0f, 14.0f};

// The bat hovers near the Human land's start point, where the early game
// meets it.
constexpr float kBatHp = 120.0f;
constexpr std::uint64_t kBatRolls = 0xba7;
const engine::Vector3 kBatStart{-5.0f, 0.0f, -60.0f};

engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPosition, bool active) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    // Switched before the caller adds components, so those of a hit object or a fog are added to
    // an object that is already off.
    child.SetActive(active);
    return child;
}

// One graph serves both chasers, with the names taken from the spec. Death and attack start from
// any state, so neither has to wait for Idle or Move. "Die" has no transition of its own, so only
// an any-state trigger can lead out of it.
std::shared_ptr<const engine::AnimatorController> ChaserController(const ChaserSpec& spec) {
    auto controller = std::make_shared<engine::AnimatorController>(spec.tag);
    controller->AddBool(spec.moveBool);
    controller->AddTrigger(spec.attackTrigger);
    controller->AddTrigger("Die");
    controller->AddState("Idle", kLoopLength, true);
    controller->AddState("Move", kLoopLength, true);
    controller->AddState(spec.attackState, kStrikeLength, false);
    controller->AddState("Die", kDeathLength, false);
    // Both kinds use the same two event names, so a new chaser kind must answer to "Attack" and
    // "EndAttack" as well.
    controller->AddEvent(spec.attackState, kStrikeOpens, "Attack");
    controller->AddEvent(spec.attackState, kStrikeCloses, "EndAttack");
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    controller->AddAnyStateTransition(spec.attackState, {Condition::Trigger(spec.attackTrigger)});
    controller->AddTransition("Idle", "Move", {Condition::If(spec.moveBool)});
    controller->AddTransition("Move", "Idle", {Condition::IfNot(spec.moveBool)});
    // No condition is needed to leave the strike. It goes back to Idle, and if the move bool is
    // still set, the Idle transition passes straight on to Move.
    controller->AddTransition(spec.attackState, "Idle", {}, 1.0f);
    return controller;
}

// Unlike the chasers, the dragon has two deaths, each with its own trigger and state, and four
// breath events instead of two.
std::shared_ptr<const engine::AnimatorController> DragonController() {
    auto controller = std::make_shared<engine::AnimatorController>("Dragon");
    controller->AddBool("Fly Idle");
    controller->AddBool("Fly Forward");
    controller->AddTrigger("Fly Fire Breath Attack High");
    controller->AddTrigger("Fly Die");
    controller->AddTrigger("Die");
    controller->AddState("Fly Idle", kLoopLength, true);
    controller->AddState("Fly Forward", kLoopLength, true);
    controller->AddState("Breath", kBreathLength, false);
    controller->AddState("Fly Die", kDeathLength, false);
    controller->AddState("Die", kDeathLength, false);
    controller->AddEvent("Breath", kBreathStarts, "StartBreath");
    controller->AddEvent("Breath", kFireOpens, "Fire");
    controller->AddEvent("Breath", kFireCloses, "EndFire");
    controller->AddEvent("Breath", kBreathEnds, "EndBreath");
    controller->AddAnyStateTransition("Fly Die", {Condition::Trigger("Fly Die")});
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    controller->AddAnyStateTransition("Breath", {Condition::Trigger("Fly Fire Breath Attack High")});
    controller->AddTransition("Fly Idle", "Fly Forward", {Condition::If("Fly Forward")});
    controller->AddTransition("Fly Forward", "Fly Idle", {Condition::IfNot("Fly Forward")});
    // A breath ends in forward flight; if the "Fly Forward" bool is off by then, the transition
    // above brings the dragon to "Fly Idle".
    controller->AddTransition("Breath", "Fly Forward", {}, 1.0f);
    return controller;
}

// There is no movement state, so the bat shows the same hover loop whether it travels or stays.
std::shared_ptr<const engine::AnimatorController> BatController() {
    auto controller = std::make_shared<engine::AnimatorController>("OneEyedBat");
    controller->AddTrigger("Die");
    controller->AddState("Hover", kLoopLength, true);
    controller->AddState("Die", kDeathLength, false);
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    return controller;
}

// A creature's body: on the enemy layer, its hull a trigger, its first child where texts and dust appear,
// then its skin and its frost fog.
engine::GameObject& Body(engine::World& world, engine::GameObject& body, Creature& creature, float radius,
                         float height, const engine::Vector3& anchor, engine::Material* skin) {
    body.SetLayer(engine::LayerMask::AddLayer("Enemy"));
    // Must stay the first Child call on a body. The chasers and the dragon add their hit object
    // after Body returns, which keeps the anchor at the front.
    Child(world, body, "TextAnchor", anchor, true);
    engine::CapsuleCollider& hull = body.AddComponent<engine::CapsuleCollider>();
    hull.radius = radius;
    hull.height = height;
    // Lifts the capsule by half its height so that it stands on the body's origin: the bee's 0.8 m
    // hull is centred at 0.4. Centred on the origin, half of it would lie below.
    hull.center = {0.0f, height * 0.5f, 0.0f};
    hull.isTrigger = true;
    engine::SkinnedMeshRenderer& mesh = Child(world, body, "Body", engine::Vector3(0.0f), true)
                                            .AddComponent<engine::SkinnedMeshRenderer>();
    // The skin may be null, when there is no GameManager or its material is not set; it is passed
    // on unchecked.
    mesh.SetSharedMaterial(skin);
    creature.skinnedMeshRenderer = mesh;
    engine::GameObject& fog = Child(world, body, "IceFog", engine::Vector3(0.0f), false);
    fog.AddComponent<engine::ParticleSystem>();
    creature.iceFog = fog;
    return body;
}

engine::RangeSensor& Sensor(engine::GameObject& body) {
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = kSensorRadius;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});
    return sensor;
}

// Kind must offer the fields filled below. The distance at which it engages is left to the caller,
// because the two kinds name that field differently.
template <class Kind>
engine::GameObject& BuildChaser(engine::World& world, const ChaserSpec& spec, engine::Material* skin) {
    engine::GameObject& body = world.CreatePrefab(spec.tag);
    Kind& creature = body.AddComponent<Kind>();
    Body(world, body, creature, spec.bodyRadius, spec.bodyHeight, spec.textAnchor, skin);
    creature.ani = body.AddComponent<engine::Animator>(ChaserController(spec));
    creature.pathAgent = body.AddComponent<engine::PathAgent>();
    // Gives 1.4 for the bee and 1.5 for the wolf. Change it together with the spec's reach, or the
    // creature may halt where its strike falls short.
    creature.pathAgent->endReachedDistance = spec.bodyRadius + 1.0f;
    creature.rVO = body.AddComponent<engine::AvoidanceAgent>();
    creature.rVO->radius = kAvoidanceRadius;
    creature.aIDestination = body.AddComponent<engine::DestinationSetter>();
    creature.rangeSensor = Sensor(body);
    // The hit box is a cube: 1.0 on a side for the bee, 1.25 for the wolf. Its object is called
    // "Claw" for the wolf too.
    creature.enemyAttack =
        Strike(world, body, "Claw", spec.reach, engine::Vector3(spec.bodyRadius * 2.5f), spec.power);
    creature.fullHp = spec.fullHp;
    creature.moveSpeed = spec.moveSpeed;
    creature.attackDelay = spec.attackDelay;
    return body;
}

// Changes the prefab of the first entry with this tag and leaves its other values alone; a later
// duplicate is not touched. With no such entry, one is appended with the number 0.
void Replace(ObjectPooler& pooler, const char* tag, engine::GameObject& prefab) {
    for (ObjectPooler::Pool& pool : pooler.pools) {
        if (pool.tag == tag) {
            pool.prefab = prefab;
            return;
        }
    }
    pooler.pools.push_back({tag, prefab, 0});
}

}  // namespace

// A hit object off until its clip's event: a trigger box with its hit record.
EnemyAttack& Strike(engine::World& world, engine::GameObject& body, const char* name, const engine::Vector3& at,
                    const engine::Vector3& size, int power) {
    engine::GameObject& strike = Child(world, body, name, at, false);
    strike.SetTag(kAttackTag);
    engine::BoxCollider& reach = strike.AddComponent<engine::BoxCollider>();
    reach.size = size;
    reach.isTrigger = true;
    EnemyAttack& record = strike.AddComponent<EnemyAttack>();
    record.power = power;
    return record;
}

// Without a pool this returns before creating anything, and gives no error.
void BuildPooledCreatures(engine::World& world) {
    ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true);
    if (pooler == nullptr) return;
    const GameManager* registry = world.FindObjectOfType<GameManager>(true);
    // Bee and wolf share this one material.
    engine::Material* beeSkin = registry != nullptr ? registry->commonBeeMaterial.get() : nullptr;

    engine::GameObject& bee = BuildChaser<CommonBee>(world, kBee, beeSkin);
    bee.GetComponent<CommonBee>()->moveDistance = kBee.engageSqrDistance;
    Replace(*pooler, kBee.tag, bee);
    engine::GameObject& wolf = BuildChaser<CommonWolf>(world, kWolf, beeSkin);
    wolf.GetComponent<CommonWolf>()->moveStartDistance = kWolf.engageSqrDistance;
    Replace(*pooler, kWolf.tag, wolf);
}

// Needs no pool, and looks up the GameManager itself instead of taking it from the core objects.
void BuildPlacedCreatures(engine::World& world, CoreObjects&) {
    const GameManager* registry = world.FindObjectOfType<GameManager>(true);

    engine::GameObject& dragonBody = world.CreateGameObject("CommonDragon");
    dragonBody.transform().SetPosition(kDragonStart);
    CommonDragon& dragon = dragonBody.AddComponent<CommonDragon>();
    Body(world, dragonBody, dragon, 2.0f, 4.0f, {0.0f, 5.0f, 0.0f}, registry != nullptr ? registry->dragon.get() : nullptr);
    dragon.ani = dragonBody.AddComponent<engine::Animator>(DragonController());
    // The dragon keeps the transform of its hit object, where a chaser keeps the EnemyAttack
    // record; the power is already stored in that record by Strike.
    dragon.breath = Strike(world, dragonBody, "Breath", kBreathReach, kBreathSize, kBreathPower).transform();
    dragon.fullHp = kDragonHp;
    dragon.moveSpeed = kDragonSpeed;
    dragon.attackDelay = kDragonBreathDelay;
    // The chase range (50 m) must stay above the breath range (20 m) to leave the dragon a stretch
    // in which to close in.
    dragon.moveDistance = kDragonChaseSqr;
    dragon.attackDis = kDragonBreathSqr;
    dragon.rolls.SetSeed(kDragonRolls);

    engine::GameObject& batBody = world.CreateGameObject("OneEyedBat");
    batBody.transform().SetPosition(kBatStart);
    OneEyedBat& bat = batBody.AddComponent<OneEyedBat>();
    // The bat's skin is made here through the asset registry, so unlike the other creatures' it
    // does not depend on the GameManager.
    engine::Material& batSkin = world.System<engine::AssetRegistry>().CreateMaterial("OneEyedBat");
    Body(world, batBody, bat, 0.6f, 1.2f, {0.0f, 1.8f, 0.0f}, &batSkin);
    bat.ani = batBody.AddComponent<engine::Animator>(BatController());
    bat.pathAgent = batBody.AddComponent<engine::PathAgent>();
    bat.rVO = batBody.AddComponent<engine::AvoidanceAgent>();
    bat.rVO->radius = kAvoidanceRadius;
    bat.aIDestination = batBody.AddComponent<engine::DestinationSetter>();
    // The bat gets a sensor but no hit object, and its speed, attack delay and stopping distance
    // keep their defaults.
    bat.rangeSensor = Sensor(batBody);
    bat.fullHp = kBatHp;
    // Set for the bat alone; the other creatures built here keep the default.
    bat.isAffectBlackHole = true;
    bat.rolls.SetSeed(kBatRolls);
}

}  // namespace scene
