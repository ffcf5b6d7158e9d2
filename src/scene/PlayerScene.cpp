#include "scene/PlayerScene.hpp"

#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/RotateXYZ.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Orbit.hpp"
#include "game/player/Player.hpp"
#include "game/player/PlayerDagger.hpp"
#include "game/player/TargetProjectile.hpp"
#include "scene/CompanionScene.hpp"
#include "scene/PoolScene.hpp"

namespace scene {

namespace {

constexpr int kOrbits = 5;         // one per Orbit::AttackType
constexpr int kShurikenRings = 4;  // shurikens circle on four rings
constexpr float kOrbitRadius = 2.5f;
constexpr float kShurikenRingRadius = 1.8f;
constexpr float kShurikenTurnRate = 240.0f;  // degrees per second

const char* const kOrbitNames[kOrbits] = {"BodyAttackOrbit", "HealerOrbit", "BarrierOrbit", "DrainHPOrbit",
                                          "LightRayOrbit"};

// The sensor's radius before the record's range upgrades (the mage sets it from the record at load).
constexpr float kSensorRadius = 12.5f;
// Auto-move walks about as fast as the stick.
constexpr float kAutoMoveSpeed = 6.0f;
constexpr float kAutoMoveStopDistance = 1.0f;
constexpr float kHealEffectSeconds = 1.0f;

// The shot leaves at chest height a little ahead of the mage and lives long enough to cross the sensor's
// largest range.
constexpr engine::Vector3 kFirePoint{0.0f, 1.2f, 0.8f};
constexpr float kProjectileSpeed = 15.0f;
constexpr float kProjectileRadius = 0.35f;
constexpr float kProjectileSeconds = 2.5f;
// Before the record's power upgrades, which the enemy adds for a projectile.
constexpr int kProjectilePower = 10;

// Clip lengths and where their events fall, in seconds.
constexpr float kShootLength = 0.4f;
constexpr float kShootEvent = 0.15f;
constexpr float kPunchLength = 0.6f;
constexpr float kSpellLength = 1.6f;
// Early in the clip: at the cinematic's clock of 0.1 it still falls inside the 1.8 real seconds of close-up.
constexpr float kSpellEvent = 0.15f;
constexpr float kDieLength = 1.5f;

// The mage's events reach Player::AnimationEvent with their name as the text.
void AddMageEvent(engine::AnimatorController& controller, std::string_view state, float time, const char* name) {
    controller.AddEvent(state, time, "AnimationEvent", name);
}

engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPosition) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

void BuildOrbits(engine::World& world, engine::GameObject& mage, Player& player) {
    // The orbiting companions wait switched off until the record says they are owned. The ring stands on
    // the ground: an orbit's bob writes its world height from its local one.
    engine::Transform& ring = Child(world, mage, "Orbits", {0.0f, 0.0f, 0.0f}).transform();
    for (int i = 0; i < kOrbits; ++i) {
        engine::GameObject& orbit = world.CreateGameObject(kOrbitNames[i], &ring);
        orbit.transform().SetLocalPosition({kOrbitRadius, 0.0f, 0.0f});
        orbit.transform().RotateAround(ring.position(), {0.0f, 1.0f, 0.0f}, 72.0f * static_cast<float>(i));
        orbit.SetActive(false);
        BuildOrbit(world, orbit, static_cast<Orbit::AttackType>(i));
        player.orbits.emplace_back(orbit.GetComponent<Orbit>());
    }
    // Each ring carries its shurikens around the mage as the holder turns.
    engine::GameObject& shurikens = world.CreateGameObject("Shuriken", &ring);
    shurikens.AddComponent<RotateXYZ>().y = kShurikenTurnRate;
    for (int i = 0; i < kShurikenRings; ++i) {
        engine::Transform& shurikenRing = world.CreateGameObject("ShurikenRing", &shurikens.transform()).transform();
        const float angle = 90.0f * static_cast<float>(i);
        shurikenRing.SetLocalEulerAngles({0.0f, angle, 0.0f});
        shurikenRing.SetLocalPosition(shurikenRing.localRotation() * engine::Vector3(0.0f, 0.0f, kShurikenRingRadius));
    }
}

// The swing's hit collider, on the dagger model; it opens only while the blade is out.
void BuildDagger(engine::World& world, engine::GameObject& mage, Player& player) {
    engine::GameObject& dagger = Child(world, mage, "Dagger", {0.3f, 1.0f, 0.6f});
    dagger.SetTag("PlayerDagger");
    dagger.AddComponent<PlayerDagger>();
    engine::BoxCollider& blade = dagger.AddComponent<engine::BoxCollider>();
    blade.size = {0.3f, 0.3f, 1.2f};
    blade.isTrigger = true;
    blade.SetEnabled(false);
    dagger.SetActive(false);
    player.daggerObj = dagger;
    player.daggerCol = blade;
}

engine::GameObject& Panel(engine::World& world, engine::GameObject& canvas, const char* name) {
    engine::GameObject& panel = world.CreateGameObject(name, &canvas.transform());
    panel.SetActive(false);
    return panel;
}

// The teleport image is its own button: a touch dashes whichever mage is live when pressed.
void BindTeleport(UIManager& hud) {
    engine::Image* teleport = hud.teleport.get();
    if (teleport == nullptr) return;
    teleport->gameObject().AddComponent<engine::Button>().onClick.AddListener([] {
        if (Player::instance != nullptr) Player::instance->Teleport();
    });
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MageAnimator() {
    using engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("Mage");
    controller->AddBool("Run");
    controller->AddBool("ride");
    controller->AddBool("Victory");
    controller->AddTrigger("CustomShoot");
    controller->AddTrigger("Left Punch Attack");
    controller->AddTrigger("CustomSpell");
    controller->AddTrigger("Die");

    controller->AddState("Idle", 2.0f, true);
    controller->AddState("Run", 0.8f, true);
    controller->AddState("Ride", 1.0f, true);
    controller->AddState("CustomShoot", kShootLength, false);
    controller->AddState("Left Punch Attack", kPunchLength, false);
    controller->AddState("CustomSpell", kSpellLength, false);
    controller->AddState("Die", kDieLength, false);
    controller->AddState("Victory", 2.0f, true);

    AddMageEvent(*controller, "CustomShoot", kShootEvent, "Shoot");
    AddMageEvent(*controller, "Left Punch Attack", 0.05f, "StartDagger");
    AddMageEvent(*controller, "Left Punch Attack", 0.15f, "DaggerOn");
    AddMageEvent(*controller, "Left Punch Attack", 0.35f, "DaggerOff");
    AddMageEvent(*controller, "Left Punch Attack", 0.5f, "EndDagger");
    AddMageEvent(*controller, "CustomSpell", kSpellEvent, "Magic");

    // The poses the mage can strike from; a death cuts through everything.
    for (const char* pose : {"Idle", "Run", "Ride"}) {
        controller->AddTransition(pose, "CustomShoot", {AnimatorCondition::Trigger("CustomShoot")});
        controller->AddTransition(pose, "CustomSpell", {AnimatorCondition::Trigger("CustomSpell")});
    }
    for (const char* pose : {"Idle", "Run"}) {
        controller->AddTransition(pose, "Left Punch Attack", {AnimatorCondition::Trigger("Left Punch Attack")});
        controller->AddTransition(pose, "Ride", {AnimatorCondition::If("ride")});
        controller->AddTransition(pose, "Victory", {AnimatorCondition::If("Victory")});
    }
    controller->AddTransition("Idle", "Run", {AnimatorCondition::If("Run")});
    controller->AddTransition("Run", "Idle", {AnimatorCondition::IfNot("Run")});
    controller->AddTransition("Ride", "Idle", {AnimatorCondition::IfNot("ride")});
    controller->AddTransition("CustomShoot", "Ride", {AnimatorCondition::If("ride")}, 1.0f);
    for (const char* strike : {"CustomShoot", "Left Punch Attack", "CustomSpell"}) {
        controller->AddTransition(strike, "Idle", {}, 1.0f);
    }
    controller->AddAnyStateTransition("Die", {AnimatorCondition::Trigger("Die")});
    return controller;
}

// The shot the mage fires: a small trigger the enemy it touches reads and switches off.
engine::GameObject& BuildProjectile(engine::World& world) {
    engine::GameObject& shot = world.CreatePrefab("projectile");
    shot.SetTag("PlayerMagic");
    shot.AddComponent<TargetProjectile>().speed = kProjectileSpeed;
    engine::SphereCollider& body = shot.AddComponent<engine::SphereCollider>();
    body.radius = kProjectileRadius;
    body.isTrigger = true;
    PlayerMagic& magic = shot.AddComponent<PlayerMagic>();
    magic.isProjectile = true;
    magic.power = kProjectilePower;
    magic.hitEffect = "projectileHit";
    magic.donotHitStop = true;  // it lands several times a second; a stop on each would stutter the fight
    shot.AddComponent<engine::ParticleSystem>();
    shot.AddComponent<DisableTimer>().timer = kProjectileSeconds;
    return shot;
}

Player& BuildMage(engine::World& world) {
    const int playerLayer = engine::LayerMask::AddLayer("Player");
    engine::LayerMask::AddLayer("Enemy");

    engine::GameObject& mage = world.CreateGameObject("Player");
    mage.SetTag("Player");
    mage.SetLayer(playerLayer);
    Player& player = mage.AddComponent<Player>();
    mage.AddComponent<engine::Animator>(MageAnimator());
    engine::CharacterController& body = mage.AddComponent<engine::CharacterController>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    mage.AddComponent<engine::ImpulseSource>();
    engine::RangeSensor& sensor = mage.AddComponent<engine::RangeSensor>();
    sensor.radius = kSensorRadius;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});

    // Auto-move's walker waits switched off until it is asked for.
    engine::PathAgent& agent = mage.AddComponent<engine::PathAgent>();
    agent.maxSpeed = kAutoMoveSpeed;
    agent.endReachedDistance = kAutoMoveStopDistance;
    agent.canMove = false;
    agent.SetEnabled(false);
    engine::DestinationSetter& setter = mage.AddComponent<engine::DestinationSetter>();
    setter.SetEnabled(false);
    player.aI = agent;
    player.setter = setter;

    // The body comes first: its renderer is found as the first child's, and state words rise from it.
    engine::GameObject& skin = Child(world, mage, "Body", {0.0f, 1.0f, 0.0f});
    skin.AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject& hat = Child(world, skin, "Hat", {0.0f, 0.9f, 0.0f});
    player.hatRenderer = hat.AddComponent<engine::MeshRenderer>();

    player.firePoint = Child(world, mage, "FirePoint", kFirePoint).transform();
    Child(world, mage, "ForceField", {0.0f, 1.0f, 0.0f}).SetActive(false);
    BuildDagger(world, mage, player);

    engine::GameObject& heal = Child(world, mage, "HealEffect", {0.0f, 0.0f, 0.0f});
    heal.AddComponent<engine::ParticleSystem>();
    heal.AddComponent<DisableTimer>().timer = kHealEffectSeconds;
    heal.SetActive(false);
    player.healEffect = heal;

    BuildOrbits(world, mage, player);
    return player;
}

void BuildPlayer(engine::World& world, CoreObjects&) {
    BuildMage(world);
}

void FinishPlayer(engine::World& world) {
    Player* mage = world.FindObjectOfType<Player>(true);
    if (mage == nullptr) return;

    // The mage waits for the play camera, and its shakes move that camera.
    if (engine::FreeLookCamera* play = mage->freeLookCamera.get()) {
        mage->followCamera = play->transform();
        play->gameObject().AddComponent<engine::ImpulseListener>();
    }

    if (ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true)) {
        UseTemplate(*pooler, "projectile", BuildProjectile(world));
    }

    // Until the HUD builds them, the two panels the mage opens are plain objects on the canvas.
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) {
        if (!hud->dieInfo) hud->dieInfo = Panel(world, hud->gameObject(), "DieInfo");
        if (!hud->setting) hud->setting = Panel(world, hud->gameObject(), "Setting").transform();
        BindTeleport(*hud);
    }
}

}  // namespace scene
