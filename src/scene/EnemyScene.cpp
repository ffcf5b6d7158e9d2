/*
 * Builds the prefabs of the common enemies and hands them to the object pool. One humanoid body
 * serves every land: it carries all looks and weapons as hidden children, plus the stat tables,
 * size classes and attack timings from which an enemy is made up. BuildEnemies is the way in; it
 * needs an ObjectPooler in the world, puts the body under its tag there, then fits out the two
 * shots and asks for the bee and wolf. HumanoidController ties animator parameters to clips, and
 * the clips' timed events mark when a blow opens or a shot leaves.
 */
#include "scene/EnemyScene.hpp"

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemyObject.hpp"
#include "game/enemies/EnemyProjectile.hpp"
#include "scene/CreatureScene.hpp"

namespace scene {

namespace {

using Type = EnemyObject::EnemyType;
using Weapon = EnemyObject::Weapon;
using WeaponType = EnemyObject::WeaponType;
using MeleeType = EnemyObject::MeleeType;

// Names the prefab and is also the pool tag BuildEnemies looks for, so a pool entry set up
// elsewhere has to use exactly this spelling.
constexpr const char* kEnemyTag = "commonEnemy";
constexpr const char* kAttackTag = "EnemyAttack";
// Fixes the size of kModelNames. A name too many fails to compile, but a name too few compiles and
// leaves a null pointer at the end, which would then be passed on as a child's name.
constexpr int kEnemyTypes = 12;
constexpr int kWeapons = 6;  // Club1 .. Bow; None shows nothing

// Beyond the 77.5 m at which a lost enemy gives up, so the give-up can see its target.
constexpr float kSensorRadius = 90.0f;
constexpr float kBodyRadius = 0.5f;
constexpr float kBodyHeight = 1.8f;
// Slightly wider than the 0.5 hull: two agents at their avoidance limit stand 1.2 apart, which
// leaves 0.2 between their hulls.
constexpr float kAvoidanceRadius = 0.6f;
// 0.4 above the top of the 1.8 high hull, so texts clear the head.
const engine::Vector3 kTextAnchor{0.0f, 2.2f, 0.0f};
const engine::Vector3 kHand{0.35f, 1.1f, 0.4f};
const engine::Vector3 kBlowCentre{0.0f, 1.0f, 0.9f};
const engine::Vector3 kBlowSize{1.2f, 1.2f, 1.2f};

constexpr float kShotSpeed = 14.0f;
constexpr float kArrowSpeed = 22.0f;
constexpr int kMissilePower = 6;
constexpr int kArrowPower = 5;
constexpr float kShotRadius = 0.3f;

// Clip lengths and where their events fall, in seconds.
constexpr float kRunLength = 0.8f;
constexpr float kIdleLength = 1.0f;
constexpr float kBlowLength = 0.8f;
// The blow is open for 0.25 s of the 0.8 s swing. Opening has to come before closing, and both
// have to lie within the clip, or the end event would not follow the start.
constexpr float kBlowOpens = 0.3f;
constexpr float kBlowCloses = 0.55f;
constexpr float kThrowLength = 1.0f;
constexpr float kThrowRelease = 0.45f;
constexpr float kBowLength = 1.2f;
constexpr float kBowRelease = 0.6f;
// Falls 0.4 s after the arrow leaves and 0.2 s before the clip ends, so the end event is still
// raised before the animator goes back to Idle.
constexpr float kBowLowered = 1.0f;
constexpr float kDeathLength = 1.0f;

// Human land is the first stage band: weak goblins and a few stronger ones.
const EnemyObject kGoblins[] = {
    {.name = "Goblin",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::Goblin,
     .equippedWeapon = Weapon::Club1,
     .hp = 30,
     .level = 1,
     .gold = 1,
     .power = 3,
     .distanceWithPlayer = 1.5f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 400.0f},
    {.name = "GoblineFemale",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::GoblineFemale,
     .equippedWeapon = Weapon::Club2,
     .hp = 30,
     .level = 1,
     .gold = 1,
     .power = 3,
     .distanceWithPlayer = 1.5f,
     .moveSpeed = 3.3f,
     .recognizeDistance = 400.0f},
};
// The ranged rows pair their weapon type with a matching weapon and a long distanceWithPlayer: 9
// for the wand and 11 for the bow, against 1.6 for the axe. Change these fields together. The
// designators must also stay in the order in which EnemyObject declares its fields, as C++
// requires.
const EnemyObject kStrongGoblins[] = {
    {.name = "GoblinWitch",
     .weaponType = WeaponType::Throw,
     .meleeType = MeleeType::Stab,
     .enemyType = Type::GoblinWitch,
     .equippedWeapon = Weapon::Wand,
     .hp = 40,
     .level = 2,
     .gold = 1,
     .power = 5,
     .distanceWithPlayer = 9.0f,
     .moveSpeed = 2.6f,
     .recognizeDistance = 625.0f},
    {.name = "GoblinHunter",
     .weaponType = WeaponType::Bow,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::GoblinHunter,
     .equippedWeapon = Weapon::Bow,
     .hp = 40,
     .level = 2,
     .gold = 1,
     .power = 4,
     .distanceWithPlayer = 11.0f,
     .moveSpeed = 2.8f,
     .recognizeDistance = 900.0f},
    {.name = "GoblinWarrior",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::GoblinWarrior,
     .equippedWeapon = Weapon::Axe,
     .hp = 70,
     .level = 2,
     .gold = 1,
     .power = 6,
     .distanceWithPlayer = 1.6f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 400.0f},
};
// Row names are unique but enemyType is not: ElfHunter shares ElfAssasin and JesterMage shares
// Jester, and the orcs below borrow goblin types in the same way. Code that must tell two rows
// apart cannot go by enemyType alone.
const EnemyObject kElves[] = {
    {.name = "ElfAssasin",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::ElfAssasin,
     .equippedWeapon = Weapon::Dagger,
     .hp = 60,
     .level = 2,
     .gold = 1,
     .power = 7,
     .distanceWithPlayer = 1.4f,
     .moveSpeed = 4.5f,
     .recognizeDistance = 625.0f},
    {.name = "Jester",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::Jester,
     .equippedWeapon = Weapon::Club2,
     .hp = 70,
     .level = 2,
     .gold = 1,
     .power = 8,
     .distanceWithPlayer = 1.5f,
     .moveSpeed = 3.8f,
     .recognizeDistance = 500.0f},
    {.name = "ElfHunter",
     .weaponType = WeaponType::Bow,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::ElfAssasin,
     .equippedWeapon = Weapon::Bow,
     .hp = 55,
     .level = 2,
     .gold = 1,
     .power = 7,
     .distanceWithPlayer = 12.0f,
     .moveSpeed = 3.5f,
     .recognizeDistance = 900.0f},
    {.name = "JesterMage",
     .weaponType = WeaponType::Throw,
     .meleeType = MeleeType::Stab,
     .enemyType = Type::Jester,
     .equippedWeapon = Weapon::Wand,
     .hp = 60,
     .level = 3,
     .gold = 1,
     .power = 9,
     .distanceWithPlayer = 10.0f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 700.0f},
};
// The first three are the common ones, the last two the strong.
const EnemyObject kOrcs[] = {
    {.name = "OrcWarrior",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::GoblinWarrior,
     .equippedWeapon = Weapon::Axe,
     .hp = 110,
     .level = 3,
     .gold = 1,
     .power = 10,
     .distanceWithPlayer = 1.6f,
     .moveSpeed = 3.2f,
     .recognizeDistance = 500.0f},
    {.name = "OrcShaman",
     .weaponType = WeaponType::Throw,
     .meleeType = MeleeType::Stab,
     .enemyType = Type::GoblinWitch,
     .equippedWeapon = Weapon::Wand,
     .hp = 90,
     .level = 3,
     .gold = 1,
     .power = 11,
     .distanceWithPlayer = 10.0f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 700.0f},
    {.name = "OrcHunter",
     .weaponType = WeaponType::Bow,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::GoblinHunter,
     .equippedWeapon = Weapon::Bow,
     .hp = 90,
     .level = 3,
     .gold = 1,
     .power = 10,
     .distanceWithPlayer = 12.0f,
     .moveSpeed = 3.2f,
     .recognizeDistance = 900.0f},
    {.name = "Executioner",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::Executioner,
     .equippedWeapon = Weapon::Axe,
     .hp = 180,
     .level = 4,
     .gold = 1,
     .power = 15,
     .distanceWithPlayer = 1.8f,
     .moveSpeed = 2.6f,
     .recognizeDistance = 500.0f},
    {.name = "OrcBrute",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::Executioner,
     .equippedWeapon = Weapon::Club1,
     .hp = 160,
     .level = 4,
     .gold = 1,
     .power = 14,
     .distanceWithPlayer = 1.8f,
     .moveSpeed = 2.8f,
     .recognizeDistance = 500.0f},
};
// Ever rarer down the list.
const EnemyObject kUndead[] = {
    {.name = "Undead",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::Undead,
     .equippedWeapon = Weapon::Club1,
     .hp = 140,
     .level = 3,
     .gold = 1,
     .power = 13,
     .distanceWithPlayer = 1.5f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 500.0f},
    {.name = "UndeadFootman",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::UndeadFootman,
     .equippedWeapon = Weapon::Axe,
     .hp = 180,
     .level = 4,
     .gold = 1,
     .power = 15,
     .distanceWithPlayer = 1.6f,
     .moveSpeed = 3.2f,
     .recognizeDistance = 500.0f},
    {.name = "UndeadBow",
     .weaponType = WeaponType::Bow,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::UndeadBow,
     .equippedWeapon = Weapon::Bow,
     .hp = 150,
     .level = 4,
     .gold = 1,
     .power = 14,
     .distanceWithPlayer = 13.0f,
     .moveSpeed = 3.0f,
     .recognizeDistance = 900.0f},
    {.name = "UndeadHeavy",
     .weaponType = WeaponType::Melee,
     .meleeType = MeleeType::OneHand,
     .enemyType = Type::UndeadHeavy,
     .equippedWeapon = Weapon::Club2,
     .hp = 400,
     .level = 5,
     .gold = 1,
     .power = 25,
     .distanceWithPlayer = 2.0f,
     .moveSpeed = 2.4f,
     .recognizeDistance = 500.0f},
};

// Four in five are small; one in seven is full size and hits a fifth harder; one in twenty is a big one whose
// blow grows with its drawn size.
const Enemy::SizeClass kSizeClasses[] = {
    {.lastRoll = 79, .minScale = 0.8f, .maxScale = 0.8f, .blowFactor = 1.0f, .hpFactor = 1.0f},
    {.lastRoll = 94, .minScale = 1.0f, .maxScale = 1.0f, .blowFactor = 1.2f, .hpFactor = 1.5f},
    {.lastRoll = 99, .minScale = 1.2f, .maxScale = 1.5f, .blowByScale = true, .hpFactor = 2.0f},
};
// Every kind waits a second before its first blow; shots come slower than swings.
const Enemy::AttackCadence kAttackCadences[] = {
    {.weaponType = WeaponType::Melee, .firstAttack = 1.0f, .attackDelay = 1.0f},
    {.weaponType = WeaponType::Throw, .firstAttack = 1.0f, .attackDelay = 3.0f},
    {.weaponType = WeaponType::Bow, .firstAttack = 1.0f, .attackDelay = 2.0f},
};

// Order matters: BuildHumanoid fills enemy.enemies from this list, so index 0 is Goblin and index
// 5 is Executioner. Inserting a name in the middle shifts every index after it.
const char* const kModelNames[kEnemyTypes] = {
    "Goblin",     "GoblineFemale", "GoblinWitch", "GoblinHunter",  "GoblinWarrior", "Executioner",
    "ElfAssasin", "Jester",        "Undead",      "UndeadFootman", "UndeadBow",     "UndeadHeavy",
};
// Fills enemy.weapons in this order, from Club1 at index 0 to Bow at index 5. There is no child
// for None, so it must not be used as an index here.
const char* const kWeaponNames[kWeapons] = {"Club1", "Club2", "Wand", "Dagger", "Axe", "Bow"};

// Taking the array by reference lets the compiler deduce its length, so a row added to a table is
// picked up without a count to maintain. Each row is copied into a shared read-only record of its
// own, in table order.
template <std::size_t N>
std::vector<Enemy::Template> Templates(const EnemyObject (&assets)[N]) {
    std::vector<Enemy::Template> list;
    for (const EnemyObject& asset : assets)
        list.push_back(std::make_shared<const EnemyObject>(asset));
    return list;
}

// Every clip event calls the same handler, "AnimationEvent", and passes `name` as its argument.
// The handler tells events apart by that string alone, so a name changed here has to change there
// too.
void AddEvent(engine::AnimatorController& controller, std::string_view state, float time, const char* name) {
    controller.AddEvent(state, time, "AnimationEvent", name);
}

// The position is set after parenting and in the parent's space, so the part follows the body as
// it moves, turns and scales.
engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPosition, bool active) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    child.SetActive(active);
    return child;
}

// The pool's entry for `tag`; a new one when the pool has none.
engine::GameObject& EntryOf(engine::World& world, ObjectPooler& pooler, const char* tag) {
    for (ObjectPooler::Pool& pool : pooler.pools) {
        if (pool.tag == tag && pool.prefab) return *pool.prefab;
    }
    engine::GameObject& prefab = world.CreatePrefab(tag);
    // Growing the vector may move its entries, so callers get a reference to the prefab itself and
    // not to the pool entry.
    pooler.pools.push_back({tag, prefab, 0});
    return prefab;
}

// A shot keeps its entry's switch-off timer and flies straight with its blow.
void BuildShot(engine::World& world, ObjectPooler& pooler, const char* tag, float speed, int power) {
    // Works on the entry's own prefab in place and adds components without looking for existing
    // ones, so call it once per tag.
    engine::GameObject& shot = EntryOf(world, pooler, tag);
    shot.SetTag(kAttackTag);
    engine::SphereCollider& trigger = shot.AddComponent<engine::SphereCollider>();
    trigger.radius = kShotRadius;
    // A trigger reports what it overlaps without pushing it, so a shot does not shove its target.
    trigger.isTrigger = true;
    shot.AddComponent<EnemyProjectile>().speed = speed;
    EnemyAttack& blow = shot.AddComponent<EnemyAttack>();
    blow.power = power;
    // Set for shots but cleared for the melee blow in BuildHumanoid, whose collider is opened and
    // closed by clip events instead.
    blow.disableAfterCrash = true;
}

// Assembles the body all humanoid enemies share and stores in Enemy a reference to each part as it
// is made. Nothing is chosen here: looks, weapons and fog start hidden, and the blow starts
// closed. The caller has to put the result in the pool.
engine::GameObject& BuildHumanoid(engine::World& world,
                                  const std::shared_ptr<const engine::AnimatorController>& clips) {
    engine::GameObject& body = world.CreatePrefab(kEnemyTag);
    // BuildEnemies asks for the same layer by the same name. The two spellings must agree, or the
    // rule that enemies ignore each other would not cover this body.
    body.SetLayer(engine::LayerMask::AddLayer("Enemy"));
    // The first child is where texts and the dust of a death appear.
    Child(world, body, "TextAnchor", kTextAnchor, true);

    Enemy& enemy = body.AddComponent<Enemy>();
    enemy.ani = body.AddComponent<engine::Animator>(clips);
    engine::CapsuleCollider& hull = body.AddComponent<engine::CapsuleCollider>();
    hull.radius = kBodyRadius;
    hull.height = kBodyHeight;
    // Half the height, 0.9, puts the capsule's foot at the body's origin and its top at 1.8.
    hull.center = {0.0f, kBodyHeight * 0.5f, 0.0f};
    hull.isTrigger = true;
    enemy.pathAgent = body.AddComponent<engine::PathAgent>();
    enemy.rVO = body.AddComponent<engine::AvoidanceAgent>();
    enemy.rVO->radius = kAvoidanceRadius;
    enemy.aIDestination = body.AddComponent<engine::DestinationSetter>();
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = kSensorRadius;
    // Limits the sensor to the Player layer, so the crowd around an enemy never fills its
    // detections.
    sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});
    enemy.rangeSensor = sensor;
    // With no death clip for a plain kill, the body pops at once.
    enemy.dieImmediately = true;

    // All twelve looks are created switched off, so a body shows no model until one of
    // enemy.enemies is switched on.
    for (const char* name : kModelNames) {
        engine::GameObject& model = Child(world, body, name, engine::Vector3(0.0f), false);
        model.AddComponent<engine::SkinnedMeshRenderer>();
        enemy.enemies.emplace_back(model);
    }
    for (const char* name : kWeaponNames) {
        // Weapons hang on the body, not on a model, so the one offset kHand serves every look.
        enemy.weapons.emplace_back(Child(world, body, name, kHand, false));
    }

    engine::GameObject& fog = Child(world, body, "IceFog", engine::Vector3(0.0f), false);
    fog.AddComponent<engine::ParticleSystem>();
    enemy.iceFog = fog;

    // The blow opens and closes with the swing's events.
    engine::GameObject& blow = Child(world, body, "AttackCollider", kBlowCentre, true);
    blow.SetTag(kAttackTag);
    engine::BoxCollider& reach = blow.AddComponent<engine::BoxCollider>();
    reach.size = kBlowSize;
    reach.isTrigger = true;
    // The object stays active while its collider is off. Left enabled, the box would hurt on
    // contact from the moment the body appears, before any swing.
    reach.SetEnabled(false);
    enemy.attackCol = reach;
    EnemyAttack& record = blow.AddComponent<EnemyAttack>();
    record.disableAfterCrash = false;
    enemy.enemyAttack = record;

    // One list per group, kept apart so that strong goblins can be drawn separately from common
    // ones. The orcs share a single list, where position marks the strong.
    enemy.goblinEnemyObject = Templates(kGoblins);
    enemy.goblinStrongEnemy = Templates(kStrongGoblins);
    enemy.elfEnemy = Templates(kElves);
    enemy.orcEnemy = Templates(kOrcs);
    enemy.undeadEnemy = Templates(kUndead);
    // Rows must stay in rising order of lastRoll, the last roll each covers. With rolls from 0 to
    // 99, the first takes 0 to 79 (80 in 100), the second 80 to 94 (15) and the third 95 to 99
    // (5).
    enemy.sizeClasses.assign(std::begin(kSizeClasses), std::end(kSizeClasses));
    // Has one row for each weapon type the stat tables use. A table row with a new weapon type
    // needs a cadence here as well.
    enemy.attackCadences.assign(std::begin(kAttackCadences), std::end(kAttackCadences));
    return body;
}

}  // namespace

// Builds the state machine from parameters, states, events and transitions, which refer to each
// other only by string. A misspelt name is not caught by the compiler.
std::shared_ptr<const engine::AnimatorController> HumanoidController() {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("Humanoid");
    controller->AddFloat("Speed_f");
    // Both type parameters rest at -1 because 0 is a real choice: MeleeType_int 0 selects Throw.
    // At -1, WeaponType_int matches neither 11 nor 12, so no strike starts.
    controller->AddInteger("WeaponType_int", -1);
    controller->AddInteger("MeleeType_int", -1);
    controller->AddBool("Shoot_b");
    controller->AddBool("Death_b");
    // Starts at 0, which matches neither death state. Death_b alone therefore plays no death clip;
    // the type has to be 1 or 2 as well.
    controller->AddInteger("DeathType_int");

    controller->AddState("Idle", kIdleLength, true);
    controller->AddState("Run", kRunLength, true);
    controller->AddState("OneHand", kBlowLength, false);
    controller->AddState("Throw", kThrowLength, false);
    controller->AddState("Bow", kBowLength, false);
    controller->AddState("Death_1", kDeathLength, false);
    controller->AddState("Death_2", kDeathLength, false);
    AddEvent(*controller, "OneHand", kBlowOpens, "OneHand");
    AddEvent(*controller, "OneHand", kBlowCloses, "EndAttack");
    AddEvent(*controller, "Throw", kThrowRelease, "Shoot");
    AddEvent(*controller, "Bow", kBowRelease, "ShootArrow");
    AddEvent(*controller, "Bow", kBowLowered, "EndShootArrow");

    // A death holds to the end; the strikes come next and play out before the walk takes over again.
    controller->AddAnyStateTransition("Death_1", {Condition::If("Death_b"), Condition::Equals("DeathType_int", 1)});
    controller->AddAnyStateTransition("Death_2", {Condition::If("Death_b"), Condition::Equals("DeathType_int", 2)});
    // Weapon 12 covers two strikes, and the melee type picks between them: 1 swings, 0 throws.
    // Requiring Death_b to be false keeps a strike from pulling a dying body out of its death
    // clip.
    controller->AddAnyStateTransition("OneHand", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 12),
                                                  Condition::Equals("MeleeType_int", 1)});
    controller->AddAnyStateTransition("Throw", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 12),
                                                Condition::Equals("MeleeType_int", 0)});
    // Weapon 11 is not enough by itself: Shoot_b must be set too, so an archer can have the bow
    // type selected without drawing.
    controller->AddAnyStateTransition(
        "Bow", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 11), Condition::If("Shoot_b")});
    // At exactly 0.25 neither this condition nor the reverse one holds, so the current state stays
    // and the two cannot flip back and forth.
    controller->AddTransition("Idle", "Run", {Condition::Greater("Speed_f", 0.25f)});
    controller->AddTransition("Run", "Idle", {Condition::Less("Speed_f", 0.25f)});
    // With no condition, a strike leaves only when its clip has run to the end, then passes
    // through Idle before Run can start. If its parameters still hold by then, the any-state
    // transition can start it again, so whoever sets them must also reset them. The death states
    // have no way out.
    for (const char* strike : {"OneHand", "Throw", "Bow"})
        controller->AddTransition(strike, "Idle", {}, 1.0f);
    return controller;
}

// Call this once the pool exists and the materials the bee and wolf need are in place. It takes
// nothing from CoreObjects.
void BuildEnemies(engine::World& world, CoreObjects&) {
    // Bodies of the crowd never meet each other: only magic, blades and blows touch them.
    const int enemyLayer = engine::LayerMask::AddLayer("Enemy");
    engine::Physics::IgnoreLayerCollision(enemyLayer, enemyLayer);

    ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true);
    // Without a pool there is nowhere to register prefabs, so nothing is built; the layer rule
    // above is already in force.
    if (pooler == nullptr) return;
    engine::GameObject& humanoid = BuildHumanoid(world, HumanoidController());
    bool replaced = false;
    for (ObjectPooler::Pool& pool : pooler->pools) {
        if (pool.tag == kEnemyTag && !replaced) {
            // Only the prefab is swapped, so the entry keeps its tag and its other settings. The
            // flag limits this to the first entry with the tag.
            pool.prefab = humanoid;
            replaced = true;
        }
    }
    // Appended after the loop because growing the vector inside it could invalidate the iteration.
    if (!replaced) pooler->pools.push_back({kEnemyTag, humanoid, 0});

    // Each shot reuses the pool entry of its tag if there is one, so these calls have to follow
    // whatever sets up those entries; otherwise a bare new prefab is made.
    BuildShot(world, *pooler, "DarkMissile", kShotSpeed, kMissilePower);
    BuildShot(world, *pooler, "EnemyArrow", kArrowSpeed, kArrowPower);
    BuildPooledCreatures(world);
}

}  // namespace scene
