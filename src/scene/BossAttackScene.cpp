/*
 * Makes the pool templates for what bosses shoot, lob, drop or leave burning, and files them with
 * the object pooler under the tags they are asked for by. BuildBossAttacks is the way in and calls
 * one small builder per kind of attack. Most kinds pass through Shot, which makes a prefab with a
 * trigger sphere, a hit record and particles, files it, and hands it back so the caller can add
 * the flight or the timer. The root, the egg and the cross of fire need another shape, so they
 * build their own prefab and file it at the end. The figures sit in the constants above the
 * builders, and nothing is kept here between calls.
 */
#include "scene/BossAttackScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/bosses/attacks/CobraSpit.hpp"
#include "game/bosses/attacks/EggBomb.hpp"
#include "game/bosses/attacks/LassBossAttack.hpp"
#include "game/bosses/attacks/NukeTrajectory.hpp"
#include "game/bosses/attacks/RootGreen.hpp"
#include "game/bosses/attacks/Trajectory3D.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemyProjectile.hpp"
#include "game/magic/ChangePSColor.hpp"
#include "scene/PoolScene.hpp"

namespace scene {

namespace {

// The same tag BossHitBox gives a boss's blow, so thrown attacks and close blows are told by one
// name; changing it here alone would split them.
constexpr const char* kAttackTag = "EnemyAttack";

// How a hit record hurts the one it touches.
struct Hurt {
    // The defaults describe a harmless record, so the constants below name only what differs.
    // Designated initialisers must follow this order of fields.
    int power = 0;
    // Set on the shots that fly, left off on the roots, blasts, poison and fire, which stay until
    // something else ends them.
    bool disableAfterCrash = false;
    bool stunAttack = false;
    // Set for the two areas a mage can linger in, the root and the poison pool, whose power is
    // kept low to match.
    bool continuousAttack = false;
    bool shakeCamera = false;
};

// Straight boss shots: a shot turned upward never lands, so it goes out after its range.
constexpr float kBossShotSpeed = 12.0f;
constexpr float kBossShotRange = 70.0f;
constexpr float kSpitSpeed = 14.0f;
constexpr float kSpitRange = 60.0f;
constexpr float kShotRadius = 0.4f;
constexpr Hurt kBossShot{.power = 8, .disableAfterCrash = true};
constexpr Hurt kSpit{.power = 7, .disableAfterCrash = true};

// Shots that fly level at their thrower's height and end on their own timer.
constexpr float kAxeSpeed = 16.0f;
// Reach follows from speed times time: with speed in units per second, an axe covers 16 x 3 = 48
// units and a horn shot 15 x 3 = 45. Changing either figure changes the reach.
constexpr float kAxeSeconds = 3.0f;
constexpr float kAxeRadius = 0.6f;
constexpr Hurt kAxe{.power = 10, .disableAfterCrash = true, .shakeCamera = true};
constexpr float kHornShotSpeed = 15.0f;
constexpr float kHornShotSeconds = 3.0f;
constexpr Hurt kHornShot{.power = 8, .disableAfterCrash = true};

// Lobs: the seeds fall close around the mage and poison the ground, the dragon's balls land wider and burst.
constexpr float kLobGravity = 9.8f;
constexpr float kLobRadius = 0.5f;
constexpr Hurt kSeed{.power = 6, .disableAfterCrash = true};
constexpr Hurt kDragonBall{.power = 10, .disableAfterCrash = true};

// Roots stand a while where they grew; standing in them keeps hurting. The hit area reaches the ground
// from the root's low start to its full height.
const engine::Vector3 kRootSize{1.2f, 5.0f, 1.2f};
// With a height of 5 and the centre at -0.5, the box runs from -3 to 2 about the root's own
// origin. Moving the centre up without lengthening the box would lift its lower end as well.
const engine::Vector3 kRootCenter{0.0f, -0.5f, 0.0f};
constexpr Hurt kRoot{.power = 5, .continuousAttack = true};

// The egg bursts pink.
constexpr const char* kEggBurst = "NukePink";

// Blasts: a landing, a marker going out, a stamp on the ground.
struct BlastSpec {
    // Serves as both the prefab's name and its key in the pool.
    const char* tag;
    float radius;
    float seconds;
    Hurt hurt;
};

// BuildBossAttacks walks this table, so a new blast needs a row here and no other code. The
// NukePink row has to keep its tag, since the egg names it as its burst.
const BlastSpec kBlasts[] = {
    {"NukePink", 2.5f, 1.0f, {.power = 10, .shakeCamera = true}},
    {"NukeBlue", 2.5f, 1.0f, {.power = 10, .shakeCamera = true}},
    {"StunExplosion", 2.5f, 1.0f, {.power = 5, .stunAttack = true}},
    {"HornSkill", 3.0f, 1.0f, {.power = 12, .shakeCamera = true}},
    {"EnemyLightning", 2.0f, 1.0f, {.power = 12, .shakeCamera = true}},
    {"StunShockWave", 4.0f, 1.0f, {.power = 8, .stunAttack = true, .shakeCamera = true}},
};

// The poison pool hurts a little for as long as the mage stands in it.
constexpr float kPollutionRadius = 2.0f;
constexpr float kPollutionSeconds = 4.0f;
constexpr Hurt kPollution{.power = 2, .continuousAttack = true};

// The cross of fire: two crossed flames along the ground.
const engine::Vector3 kCrossArm{9.0f, 1.5f, 1.5f};
constexpr float kCrossSeconds = 1.5f;
constexpr Hurt kCrossFire{.power = 12, .shakeCamera = true};

// Adds a fresh record at each call, so an object should pass through here once. The tag goes on
// the same object as the record; for the cross that is the arm, not its parent.
void HurtBy(engine::GameObject& object, const Hurt& hurt) {
    object.SetTag(kAttackTag);
    EnemyAttack& record = object.AddComponent<EnemyAttack>();
    record.power = hurt.power;
    record.disableAfterCrash = hurt.disableAfterCrash;
    record.stunAttack = hurt.stunAttack;
    record.continuousAttack = hurt.continuousAttack;
    record.shakeCamera = hurt.shakeCamera;
}

void Sphere(engine::GameObject& object, float radius) {
    engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.radius = radius;
    trigger.isTrigger = true;
}

// The centre is an offset from the object's own origin. The root shifts its box downward, while
// the arms of the cross leave theirs in the middle.
void Box(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center = {}) {
    engine::BoxCollider& trigger = object.AddComponent<engine::BoxCollider>();
    trigger.size = size;
    trigger.center = center;
    trigger.isTrigger = true;
}

// A template with a round hit area and its hit record, in the pool under `tag`.
engine::GameObject& Shot(engine::World& world, ObjectPooler& pooler, const char* tag, float radius,
                         const Hurt& hurt) {
    // The tag doubles as the prefab's name, which makes a template easy to match to its pool
    // entry.
    engine::GameObject& shot = world.CreatePrefab(tag);
    Sphere(shot, radius);
    HurtBy(shot, hurt);
    shot.AddComponent<engine::ParticleSystem>();
    // The template is filed before the caller adds its flight or timer, so filing must keep hold
    // of this object and not clone it on the spot; a clone taken here would lack those parts.
    UseTemplate(pooler, tag, shot);
    return shot;
}

// Fits a flight type with public speed and range fields. The radius is no parameter: both straight
// shots use kShotRadius.
template <class Flight>
void StraightFlight(engine::World& world, ObjectPooler& pooler, const char* tag, float speed, float range,
                  const Hurt& hurt) {
    Flight& flight = Shot(world, pooler, tag, kShotRadius, hurt).template AddComponent<Flight>();
    flight.speed = speed;
    flight.range = range;
}

void LevelShot(engine::World& world, ObjectPooler& pooler, const char* tag, float speed, float seconds,
               float radius, const Hurt& hurt) {
    engine::GameObject& shot = Shot(world, pooler, tag, radius, hurt);
    shot.AddComponent<EnemyProjectile>().speed = speed;
    shot.AddComponent<DisableTimer>().timer = seconds;
}

// Only gravity is set, so the two lobs share their fall and their radius; they differ by the
// flight type and the hit record passed in.
template <class Flight>
void LobShot(engine::World& world, ObjectPooler& pooler, const char* tag, const Hurt& hurt) {
    Shot(world, pooler, tag, kLobRadius, hurt).template AddComponent<Flight>().gravity = kLobGravity;
}

// Built without Shot because it needs a tall box in place of a sphere and gets no particle system.
// No timer is added either, and RootGreen keeps its own default settings.
void Root(engine::World& world, ObjectPooler& pooler) {
    engine::GameObject& root = world.CreatePrefab("RootGreen");
    Box(root, kRootSize, kRootCenter);
    HurtBy(root, kRoot);
    root.AddComponent<RootGreen>();
    UseTemplate(pooler, "RootGreen", root);
}

// The egg itself has no hit area and no hit record. The harm is in the burst it names: the
// NukePink blast, radius 2.5 and power 10.
void Egg(engine::World& world, ObjectPooler& pooler) {
    engine::GameObject& egg = world.CreatePrefab("eggBomb");
    EggBomb& bomb = egg.AddComponent<EggBomb>();
    bomb.effect = kEggBurst;
    bomb.skinnedMeshRenderer = egg.AddComponent<engine::SkinnedMeshRenderer>();
    UseTemplate(pooler, "eggBomb", egg);
}

void Blast(engine::World& world, ObjectPooler& pooler, const BlastSpec& spec) {
    Shot(world, pooler, spec.tag, spec.radius, spec.hurt).AddComponent<DisableTimer>().timer = spec.seconds;
}

void PollutionGround(engine::World& world, ObjectPooler& pooler) {
    engine::GameObject& pool = Shot(world, pooler, "PollutionGround", kPollutionRadius, kPollution);
    // The lookup is dereferenced unchecked, which holds because Shot has just added a particle
    // system to this same object.
    pool.AddComponent<ChangePSColor>().ps.push_back(*pool.GetComponent<engine::ParticleSystem>());
    pool.AddComponent<DisableTimer>().timer = kPollutionSeconds;
}

void CrossFire(engine::World& world, ObjectPooler& pooler) {
    engine::GameObject& cross = world.CreatePrefab("CrossFire");
    cross.AddComponent<engine::ParticleSystem>();
    // The timer sits on the parent, so a single count of 1.5 s covers both flames.
    cross.AddComponent<DisableTimer>().timer = kCrossSeconds;
    // The box is 9 long on its own x axis. Yaw 0 leaves it along x and yaw 90 turns it along z,
    // which makes the cross; each arm carries its own trigger and power-12 record.
    for (float yaw : {0.0f, 90.0f}) {
        engine::GameObject& arm = world.CreateGameObject("Flame", &cross.transform());
        arm.transform().SetLocalRotation(engine::Euler(0.0f, yaw, 0.0f));
        Box(arm, kCrossArm);
        HurtBy(arm, kCrossFire);
    }
    // Filed last, when both arms already hang under the prefab.
    UseTemplate(pooler, "CrossFire", cross);
}

}  // namespace

void BuildBossAttacks(engine::World& world, ObjectPooler& pooler) {
    StraightFlight<LassBossAttack>(world, pooler, "LastBossAttack", kBossShotSpeed, kBossShotRange, kBossShot);
    StraightFlight<CobraSpit>(world, pooler, "CobraSpit", kSpitSpeed, kSpitRange, kSpit);
    LobShot<Trajectory3D>(world, pooler, "TreantSeed", kSeed);
    LobShot<NukeTrajectory>(world, pooler, "DragonBall", kDragonBall);
    LevelShot(world, pooler, "Axe", kAxeSpeed, kAxeSeconds, kAxeRadius, kAxe);
    // The tag is a lookup key, so its spelling must stay the same as where the shot is asked for.
    LevelShot(world, pooler, "HornProjedtile", kHornShotSpeed, kHornShotSeconds, kShotRadius, kHornShot);
    Root(world, pooler);
    Egg(world, pooler);
    for (const BlastSpec& spec : kBlasts)
        Blast(world, pooler, spec);
    PollutionGround(world, pooler);
    CrossFire(world, pooler);
}

}  // namespace scene
