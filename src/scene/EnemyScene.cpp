#include "scene/EnemyScene.hpp"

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

namespace scene {

namespace {

using Type = EnemyObject::EnemyType;
using Weapon = EnemyObject::Weapon;
using WeaponType = EnemyObject::WeaponType;
using MeleeType = EnemyObject::MeleeType;

constexpr const char* kEnemyTag = "commonEnemy";
constexpr const char* kAttackTag = "EnemyAttack";
constexpr int kEnemyTypes = 12;
constexpr int kWeapons = 6;  // Club1 .. Bow; None shows nothing

// Beyond the 77.5 m at which a lost enemy gives up, so the give-up can see its target.
constexpr float kSensorRadius = 90.0f;
constexpr float kBodyRadius = 0.5f;
constexpr float kBodyHeight = 1.8f;
constexpr float kAvoidanceRadius = 0.6f;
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
constexpr float kBlowOpens = 0.3f;
constexpr float kBlowCloses = 0.55f;
constexpr float kThrowLength = 1.0f;
constexpr float kThrowRelease = 0.45f;
constexpr float kBowLength = 1.2f;
constexpr float kBowRelease = 0.6f;
constexpr float kBowLowered = 1.0f;
constexpr float kDeathLength = 1.0f;

// A template of the scene: fields in the template's order.
struct Spec {
    const char* name;
    WeaponType weaponType;
    MeleeType meleeType;
    Type enemyType;
    Weapon equippedWeapon;
    int hp;
    int level;
    int gold;
    int power;
    float distanceWithPlayer;
    float moveSpeed;
    float recognizeDistance;  // squared
};

// Human land is the first stage band: weak goblins and a few stronger ones.
const Spec kGoblins[] = {
    {"Goblin", WeaponType::Melee, MeleeType::OneHand, Type::Goblin, Weapon::Club1, 30, 1, 1, 3, 1.5f, 3.0f, 400.0f},
    {"GoblineFemale", WeaponType::Melee, MeleeType::OneHand, Type::GoblineFemale, Weapon::Club2, 30, 1, 1, 3, 1.5f,
     3.3f, 400.0f},
};
const Spec kStrongGoblins[] = {
    {"GoblinWitch", WeaponType::Throw, MeleeType::Stab, Type::GoblinWitch, Weapon::Wand, 40, 2, 1, 5, 9.0f, 2.6f,
     625.0f},
    {"GoblinHunter", WeaponType::Bow, MeleeType::OneHand, Type::GoblinHunter, Weapon::Bow, 40, 2, 1, 4, 11.0f, 2.8f,
     900.0f},
    {"GoblinWarrior", WeaponType::Melee, MeleeType::OneHand, Type::GoblinWarrior, Weapon::Axe, 70, 2, 1, 6, 1.6f, 3.0f,
     400.0f},
};
const Spec kElves[] = {
    {"ElfAssasin", WeaponType::Melee, MeleeType::OneHand, Type::ElfAssasin, Weapon::Dagger, 60, 2, 1, 7, 1.4f, 4.5f,
     625.0f},
    {"Jester", WeaponType::Melee, MeleeType::OneHand, Type::Jester, Weapon::Club2, 70, 2, 1, 8, 1.5f, 3.8f, 500.0f},
    {"ElfHunter", WeaponType::Bow, MeleeType::OneHand, Type::ElfAssasin, Weapon::Bow, 55, 2, 1, 7, 12.0f, 3.5f, 900.0f},
    {"JesterMage", WeaponType::Throw, MeleeType::Stab, Type::Jester, Weapon::Wand, 60, 3, 1, 9, 10.0f, 3.0f, 700.0f},
};
// The first three are the common ones, the last two the strong.
const Spec kOrcs[] = {
    {"OrcWarrior", WeaponType::Melee, MeleeType::OneHand, Type::GoblinWarrior, Weapon::Axe, 110, 3, 1, 10, 1.6f, 3.2f,
     500.0f},
    {"OrcShaman", WeaponType::Throw, MeleeType::Stab, Type::GoblinWitch, Weapon::Wand, 90, 3, 1, 11, 10.0f, 3.0f,
     700.0f},
    {"OrcHunter", WeaponType::Bow, MeleeType::OneHand, Type::GoblinHunter, Weapon::Bow, 90, 3, 1, 10, 12.0f, 3.2f,
     900.0f},
    {"Executioner", WeaponType::Melee, MeleeType::OneHand, Type::Executioner, Weapon::Axe, 180, 4, 1, 15, 1.8f, 2.6f,
     500.0f},
    {"OrcBrute", WeaponType::Melee, MeleeType::OneHand, Type::Executioner, Weapon::Club1, 160, 4, 1, 14, 1.8f, 2.8f,
     500.0f},
};
// Ever rarer down the list.
const Spec kUndead[] = {
    {"Undead", WeaponType::Melee, MeleeType::OneHand, Type::Undead, Weapon::Club1, 140, 3, 1, 13, 1.5f, 3.0f, 500.0f},
    {"UndeadFootman", WeaponType::Melee, MeleeType::OneHand, Type::UndeadFootman, Weapon::Axe, 180, 4, 1, 15, 1.6f,
     3.2f, 500.0f},
    {"UndeadBow", WeaponType::Bow, MeleeType::OneHand, Type::UndeadBow, Weapon::Bow, 150, 4, 1, 14, 13.0f, 3.0f,
     900.0f},
    {"UndeadHeavy", WeaponType::Melee, MeleeType::OneHand, Type::UndeadHeavy, Weapon::Club2, 400, 5, 1, 25, 2.0f, 2.4f,
     500.0f},
};

const char* const kModelNames[kEnemyTypes] = {
    "Goblin",     "GoblineFemale", "GoblinWitch", "GoblinHunter",  "GoblinWarrior", "Executioner",
    "ElfAssasin", "Jester",        "Undead",      "UndeadFootman", "UndeadBow",     "UndeadHeavy",
};
const char* const kWeaponNames[kWeapons] = {"Club1", "Club2", "Wand", "Dagger", "Axe", "Bow"};

template <std::size_t N>
std::vector<Enemy::Template> Templates(const Spec (&specs)[N]) {
    std::vector<Enemy::Template> list;
    for (const Spec& spec : specs) {
        auto asset = std::make_shared<EnemyObject>();
        asset->name = spec.name;
        asset->weaponType = spec.weaponType;
        asset->meleeType = spec.meleeType;
        asset->enemyType = spec.enemyType;
        asset->equippedWeapon = spec.equippedWeapon;
        asset->hp = spec.hp;
        asset->level = spec.level;
        asset->gold = spec.gold;
        asset->power = spec.power;
        asset->distanceWithPlayer = spec.distanceWithPlayer;
        asset->moveSpeed = spec.moveSpeed;
        asset->recognizeDistance = spec.recognizeDistance;
        list.push_back(asset);
    }
    return list;
}

void AddEvent(engine::AnimatorController& controller, std::string_view state, float time, const char* name) {
    controller.AddEvent(state, time, "AnimationEvent", name);
}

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
    pooler.pools.push_back({tag, prefab, 0});
    return prefab;
}

// A shot keeps its entry's switch-off timer and flies straight with its blow.
void BuildShot(engine::World& world, ObjectPooler& pooler, const char* tag, float speed, int power) {
    engine::GameObject& shot = EntryOf(world, pooler, tag);
    shot.SetTag(kAttackTag);
    engine::SphereCollider& trigger = shot.AddComponent<engine::SphereCollider>();
    trigger.radius = kShotRadius;
    trigger.isTrigger = true;
    shot.AddComponent<EnemyProjectile>().speed = speed;
    EnemyAttack& blow = shot.AddComponent<EnemyAttack>();
    blow.power = power;
    blow.disableAfterCrash = true;
}

engine::GameObject& BuildHumanoid(engine::World& world,
                                  const std::shared_ptr<const engine::AnimatorController>& clips) {
    engine::GameObject& body = world.CreatePrefab(kEnemyTag);
    body.SetLayer(engine::LayerMask::AddLayer("Enemy"));
    // The first child is where texts and the dust of a death appear.
    Child(world, body, "TextAnchor", kTextAnchor, true);

    Enemy& enemy = body.AddComponent<Enemy>();
    enemy.ani = body.AddComponent<engine::Animator>(clips);
    engine::CapsuleCollider& hull = body.AddComponent<engine::CapsuleCollider>();
    hull.radius = kBodyRadius;
    hull.height = kBodyHeight;
    hull.center = {0.0f, kBodyHeight * 0.5f, 0.0f};
    hull.isTrigger = true;
    enemy.pathAgent = body.AddComponent<engine::PathAgent>();
    enemy.rVO = body.AddComponent<engine::AvoidanceAgent>();
    enemy.rVO->radius = kAvoidanceRadius;
    enemy.aIDestination = body.AddComponent<engine::DestinationSetter>();
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = kSensorRadius;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});
    enemy.rangeSensor = sensor;
    // With no death clip for a plain kill, the body pops at once.
    enemy.dieImmediately = true;

    for (const char* name : kModelNames) {
        engine::GameObject& model = Child(world, body, name, engine::Vector3(0.0f), false);
        model.AddComponent<engine::SkinnedMeshRenderer>();
        enemy.enemies.emplace_back(model);
    }
    for (const char* name : kWeaponNames) {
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
    reach.SetEnabled(false);
    enemy.attackCol = reach;
    EnemyAttack& record = blow.AddComponent<EnemyAttack>();
    record.disableAfterCrash = false;
    enemy.enemyAttack = record;

    enemy.goblinEnemyObject = Templates(kGoblins);
    enemy.goblinStrongEnemy = Templates(kStrongGoblins);
    enemy.elfEnemy = Templates(kElves);
    enemy.orcEnemy = Templates(kOrcs);
    enemy.undeadEnemy = Templates(kUndead);
    return body;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HumanoidController() {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("Humanoid");
    controller->AddFloat("Speed_f");
    controller->AddInteger("WeaponType_int", -1);
    controller->AddInteger("MeleeType_int", -1);
    controller->AddBool("Shoot_b");
    controller->AddBool("Death_b");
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
    controller->AddAnyStateTransition("OneHand", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 12),
                                                  Condition::Equals("MeleeType_int", 1)});
    controller->AddAnyStateTransition("Throw", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 12),
                                                Condition::Equals("MeleeType_int", 0)});
    controller->AddAnyStateTransition(
        "Bow", {Condition::IfNot("Death_b"), Condition::Equals("WeaponType_int", 11), Condition::If("Shoot_b")});
    controller->AddTransition("Idle", "Run", {Condition::Greater("Speed_f", 0.25f)});
    controller->AddTransition("Run", "Idle", {Condition::Less("Speed_f", 0.25f)});
    for (const char* strike : {"OneHand", "Throw", "Bow"})
        controller->AddTransition(strike, "Idle", {}, 1.0f);
    return controller;
}

void BuildEnemies(engine::World& world, CoreObjects&) {
    // Bodies of the crowd never meet each other: only magic, blades and blows touch them.
    const int enemyLayer = engine::LayerMask::AddLayer("Enemy");
    engine::Physics::IgnoreLayerCollision(enemyLayer, enemyLayer);

    ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true);
    if (pooler == nullptr) return;
    engine::GameObject& humanoid = BuildHumanoid(world, HumanoidController());
    bool replaced = false;
    for (ObjectPooler::Pool& pool : pooler->pools) {
        if (pool.tag == kEnemyTag && !replaced) {
            pool.prefab = humanoid;
            replaced = true;
        }
    }
    if (!replaced) pooler->pools.push_back({kEnemyTag, humanoid, 0});

    BuildShot(world, *pooler, "DarkMissile", kShotSpeed, kMissilePower);
    BuildShot(world, *pooler, "EnemyArrow", kArrowSpeed, kArrowPower);
}

}  // namespace scene
