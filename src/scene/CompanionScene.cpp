/*
 * Builds the mage's helpers and the shop that sells them: two ground companions, the orbits, the
 * flying companion, and the shurikens, shots and light rays. BuildCompanions is the main path: it
 * makes the two ground companions as prefabs, hands them to the save manager and the game manager,
 * then gives the pooled templates to the pooler and the widgets to the HUD. BuildOrbit stands
 * apart and dresses an object its caller already has. Tables of constants drive much of the work,
 * and kOrbits is read both for the orbits themselves and for their rows in the shop.
 */
#include "scene/CompanionScene.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/CompanionButton.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyProjectile.hpp"
#include "game/magic/LightRay.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/OrbitInfo.hpp"
#include "game/player/Tinkerbell.hpp"
#include "scene/PoolScene.hpp"

namespace scene {

namespace {

using Job = Fellow::Job;
using AttackType = Orbit::AttackType;

// ---- Ground companions ----

struct FellowSpec {
    const char* name;
    float attackRange;  // squared
    float attackDelay;
    float hp;
    int power;
    float speed;
    // A plain radius, unlike attackRange, which is compared squared.
    float sensorRadius;
};

// The reach is both the agent's stopping distance and a squared distance, so only a reach of at most 1
// lets a companion that stops walk close enough to strike. The archer's circle reaches past its feet.
constexpr FellowSpec kKnight{"Knight", 1.0f, 1.2f, 300.0f, 20, 5.0f, 10.0f};
// With a reach of 2 the agent would halt 2 units away, a squared distance of 4, which is more than
// 2, so no strike would start. At 1 the two readings agree.
constexpr FellowSpec kArcher{"Archer", 1.0f, 1.6f, 200.0f, 12, 4.5f, 12.0f};
constexpr float kCircleRadius = 3.0f;
// Hired companions are copies kept ready between frames.
constexpr int kSpareFellows = 1;
// How long the archer's circle stays out once switched on; a DisableTimer counts it.
constexpr float kCircleSeconds = 0.4f;
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;

// Clip lengths and where their events fall, in seconds.
constexpr float kSwingLength = 0.8f;
// The blade is open from 0.25 to 0.55 s, which leaves 0.25 s of the 0.8 s swing after it shuts.
constexpr float kSwingOpen = 0.25f;
constexpr float kSwingClose = 0.55f;
constexpr float kShotLength = 0.9f;
constexpr float kShotEvent = 0.5f;
constexpr float kFallLength = 1.5f;

// Builds the clips for either job. The graph is the same for both; only the strike's name, its
// length and its events differ.
std::shared_ptr<const engine::AnimatorController> FellowAnimator(Job job) {
    using engine::AnimatorCondition;
    // One name is used for the trigger, the state and the clip that carries the events, so the
    // three can't drift apart.
    const char* strike = job == Job::Knight ? "Melee Right Attack 02" : "Longbow Shoot Attack 01";
    auto controller = std::make_shared<engine::AnimatorController>(job == Job::Knight ? "Knight" : "Archer");
    controller->AddBool("Run");
    controller->AddBool("Lay Ground");
    controller->AddTrigger(strike);
    controller->AddTrigger("Die");
    controller->AddState("Idle", 2.0f, true);
    controller->AddState("Run", 0.8f, true);
    controller->AddState("Lay Ground", 2.0f, true);
    controller->AddState(strike, job == Job::Knight ? kSwingLength : kShotLength, false);
    controller->AddState("Die", kFallLength, false);
    if (job == Job::Knight) {
        // The events go to one handler, "AniEvent", and the text after it tells them apart. The
        // knight needs a pair to open and shut the blade, the archer a single moment.
        controller->AddEvent(strike, kSwingOpen, "AniEvent", "StartAttack");
        controller->AddEvent(strike, kSwingClose, "AniEvent", "EndAttack");
    } else {
        controller->AddEvent(strike, kShotEvent, "AniEvent", "Shoot");
    }
    controller->AddTransition("Idle", "Run", {AnimatorCondition::If("Run")});
    controller->AddTransition("Run", "Idle", {AnimatorCondition::IfNot("Run")});
    // Lying down starts from "Idle" only, so a running companion has to stop first.
    controller->AddTransition("Idle", "Lay Ground", {AnimatorCondition::If("Lay Ground")});
    controller->AddTransition("Lay Ground", "Idle", {AnimatorCondition::IfNot("Lay Ground")});
    // A strike can start from lying down too, without standing up through "Idle".
    for (const char* pose : {"Idle", "Run", "Lay Ground"})
        controller->AddTransition(pose, strike, {AnimatorCondition::Trigger(strike)});
    // Leaves when the clip has played out, whatever the parameters say, so the event that shuts
    // the blade is reached unless death cuts in.
    controller->AddTransition(strike, "Idle", {}, 1.0f);
    controller->AddAnyStateTransition("Die", {AnimatorCondition::Trigger("Die")});
    return controller;
}

// The position is relative to the parent, so it is set after the child has been attached.
engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPosition) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The hit a companion strikes with: a trigger tagged "FellowAttack" that the enemy reads.
engine::GameObject& Blow(engine::World& world, engine::GameObject& fellow, const char* name, Job job,
                         const engine::Vector3& localPosition) {
    engine::GameObject& blow = Child(world, fellow, name, localPosition);
    blow.SetTag("FellowAttack");
    // The hit carries the job and no power; the power stays on the Fellow, which the game manager
    // keeps a link to.
    blow.AddComponent<FellowAttack>().job = job;
    return blow;
}

// ---- Flying companion, shurikens, shots ----

constexpr float kFairySpeed = 90.0f;  // degrees per second around the mage
constexpr float kFairyAttackDelay = 1.5f;
constexpr float kFairySensorRadius = 12.0f;
constexpr float kFairyShotLength = 0.5f;
constexpr float kFairyShotEvent = 0.2f;
constexpr float kFairyShotSpeed = 14.0f;
// At speed 14 a shot covers 14 x 1.2 = 16.8 units before it is switched off, enough to cross the
// 12-unit sensor radius.
constexpr float kFairyShotSeconds = 1.2f;
constexpr int kFairyShotPower = 15;
constexpr float kShotRadius = 0.3f;

constexpr int kShurikenPower = 10;
constexpr float kShurikenRadius = 0.4f;

constexpr int kLightRayPower = 60;
constexpr float kLightRayRadius = 1.5f;
constexpr float kLightRaySeconds = 1.0f;

// ---- Orbits ----

struct OrbitSpec {
    float period;  // before the level's shortening
    bool strikes;  // the body attack hits with itself
};

// Indexed by Orbit::AttackType. The healer's period is its own second; the drain acts through kills.
constexpr OrbitSpec kOrbits[] = {{11.0f, true}, {1.0f, false}, {10.0f, false}, {1.0f, false}, {30.0f, false}};
// The lowest period an orbit may be shortened to. The two entries of 1.0 in kOrbits already stand
// on it.
constexpr float kOrbitFloorSeconds = 1.0f;
constexpr float kOrbitSensorRadius = 12.0f;
constexpr float kOrbitHitRadius = 0.6f;
constexpr int kOrbitHitPower = 40;
constexpr float kOrbitHeight = 1.5f;  // the bob's middle, above the ground

// ---- Shop ----

struct ShopSpec {
    CompanionButton::Companion companion;
    const char* name;
    int price;
    // Offset within the shop panel. The buttons stand 140 apart and are 110 wide, so there is a
    // gap of 30 between them.
    float x;
};

const ShopSpec kShop[] = {
    {CompanionButton::Companion::Knight, "KnightButton", 200, -300.0f},
    {CompanionButton::Companion::Archer, "ArcherButton", 200, -160.0f},
    {CompanionButton::Companion::Tinkerbell, "TinkerbellButton", 300, -20.0f},
};
constexpr float kShopButtonY = 60.0f;  // clear of the stick's area, which sits above the panels
constexpr float kShopButtonSize = 110.0f;
constexpr float kInfoX = 260.0f;
constexpr float kInfoTop = 160.0f;
constexpr float kInfoStep = 60.0f;

// Makes the common base of what the mage's magic hits with: a trigger sphere, its power and a
// particle effect. The `tag` argument names the prefab; the object's own tag is "PlayerMagic" for
// each.
engine::GameObject& PlayerMagicObject(engine::World& world, const char* tag, int power, float radius) {
    engine::GameObject& prefab = world.CreatePrefab(tag);
    prefab.SetTag("PlayerMagic");
    engine::SphereCollider& body = prefab.AddComponent<engine::SphereCollider>();
    body.radius = radius;
    body.isTrigger = true;
    // Goes on after the sphere, because PlayerMagic opens the collider when it is created.
    prefab.AddComponent<PlayerMagic>().power = power;
    prefab.AddComponent<engine::ParticleSystem>();
    return prefab;
}

}  // namespace

// Makes one ground companion as a prefab to be copied later. The shared part comes first, then the
// job decides between a sword with a collider that opens and shuts and a circle whose whole object
// is switched.
engine::GameObject& BuildFellow(engine::World& world, Job job) {
    const FellowSpec& spec = job == Job::Knight ? kKnight : kArcher;
    engine::GameObject& fellow = world.CreatePrefab(spec.name);
    // Companions share the mage's layer, so a mask that names "Player" covers them as well.
    fellow.SetLayer(engine::LayerMask::AddLayer("Player"));
    Fellow& self = fellow.AddComponent<Fellow>();
    self.job = job;
    self.attackRange = spec.attackRange;
    self.fixedAttackDealy = spec.attackDelay;
    // Both start from the same number, so a fresh copy begins at full health.
    self.fullHp = self.currentHp = spec.hp;
    self.attackPower = spec.power;
    fellow.AddComponent<engine::Animator>(FellowAnimator(job));
    engine::PathAgent& agent = fellow.AddComponent<engine::PathAgent>();
    agent.maxSpeed = spec.speed;
    fellow.AddComponent<engine::DestinationSetter>();
    engine::RangeSensor& sensor = fellow.AddComponent<engine::RangeSensor>();
    sensor.radius = spec.sensorRadius;
    // Limits the sensor to the "Enemy" layer, so the mage and other companions aren't picked up as
    // targets.
    sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});
    engine::CapsuleCollider& body = fellow.AddComponent<engine::CapsuleCollider>();
    body.radius = kBodyRadius;
    body.height = kBodyHeight;

    // The body comes first: state words rise from it.
    engine::GameObject& skin = Child(world, fellow, "Body", {0.0f, 1.0f, 0.0f});
    self.skinnedMeshRenderer = skin.AddComponent<engine::SkinnedMeshRenderer>();
    // The hat hangs from the body, so its 0.9 is added to the body's 1.0 and it sits 1.9 above the
    // feet.
    self.hatRenderer = Child(world, skin, "Hat", {0.0f, 0.9f, 0.0f}).AddComponent<engine::MeshRenderer>();

    if (job == Job::Knight) {
        engine::GameObject& sword = Blow(world, fellow, "Sword", job, {0.0f, 1.0f, 1.0f});
        engine::CapsuleCollider& blade = sword.AddComponent<engine::CapsuleCollider>();
        blade.radius = 0.5f;
        blade.height = 1.6f;
        // Laid along the forward axis, so the blade points ahead of the knight instead of standing
        // upright.
        blade.direction = engine::CapsuleCollider::kAxisZ;
        blade.isTrigger = true;
        // Shut until the swing opens it; otherwise walking into an enemy would count as a blow.
        blade.SetEnabled(false);
        self.swordCollider = blade;
    } else {
        engine::GameObject& circle = Blow(world, fellow, "MagicCircle", job, {0.0f, 0.5f, 0.0f});
        engine::SphereCollider& area = circle.AddComponent<engine::SphereCollider>();
        area.radius = kCircleRadius;
        area.isTrigger = true;
        circle.AddComponent<engine::ParticleSystem>();
        // The circle switches itself off after kCircleSeconds, which is why the archer's clip
        // needs no closing event.
        circle.AddComponent<DisableTimer>().timer = kCircleSeconds;
        // The area's collider stays enabled, so the object's own switch decides whether the circle
        // hits.
        circle.SetActive(false);
        self.magicCircle = circle;
        engine::GameObject& sleep = Child(world, fellow, "Sleep", {0.0f, 2.0f, 0.0f});
        sleep.AddComponent<engine::ParticleSystem>();
        sleep.SetActive(false);
        self.sleep = sleep;
    }
    return fellow;
}

// Turns an object the caller owns into an orbit of the given kind. It keeps the x and z the caller
// chose and replaces the height.
void BuildOrbit(engine::World& world, engine::GameObject& orbit, AttackType type) {
    // The enum value is the row number and isn't checked, so a new AttackType needs its own row at
    // the matching place in kOrbits.
    const OrbitSpec& spec = kOrbits[static_cast<int>(type)];
    engine::Vector3 at = orbit.transform().localPosition();
    at.y = kOrbitHeight;
    orbit.transform().SetLocalPosition(at);
    // The glow is the first child: it shows during a dash.
    engine::GameObject& glow = world.CreateGameObject("Particle", &orbit.transform());
    glow.AddComponent<engine::ParticleSystem>();
    glow.SetActive(false);
    engine::RangeSensor& sensor = orbit.AddComponent<engine::RangeSensor>();
    sensor.radius = kOrbitSensorRadius;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});
    // True for the first row only. The other kinds get no collider and no "PlayerMagic" tag, so
    // touching an enemy does nothing by itself.
    if (spec.strikes) {
        orbit.SetTag("PlayerMagic");
        engine::SphereCollider& hit = orbit.AddComponent<engine::SphereCollider>();
        hit.radius = kOrbitHitRadius;
        hit.isTrigger = true;
        PlayerMagic& magic = orbit.AddComponent<PlayerMagic>();
        magic.power = kOrbitHitPower;
        magic.dontdisableAfterCrash = true;  // the dash goes on through the crowd
        magic.donotHitStop = true;
        magic.hitEffect = "projectileHit";
        hit.SetEnabled(false);  // PlayerMagic opens it at creation; the dash opens it
    }
    // Joins once the glow, the sensor and the hit are in place, so they are already there from the
    // orbit's first moment.
    Orbit& self = orbit.AddComponent<Orbit>();
    self.attackType = type;
    self.fixedAttackTimer = spec.period;
    self.minAttackTimer = kOrbitFloorSeconds;
}

// Makes the prefabs that come from the pool and registers each under the name it is asked for by.
// The four differ mainly in how they end: a shuriken has no timer, a shot and a ray have one, and
// the flying companion stays.
void BuildCompanionTemplates(engine::World& world, ObjectPooler& pooler) {
    // A shuriken is a blade that stays out: it cuts every enemy it passes on its ring.
    engine::GameObject& shuriken = PlayerMagicObject(world, "Shuriken", kShurikenPower, kShurikenRadius);
    // Can be dereferenced without a check because PlayerMagicObject has just added the component.
    PlayerMagic& blade = *shuriken.GetComponent<PlayerMagic>();
    blade.dontdisableAfterCrash = true;
    blade.donotHitStop = true;
    blade.hitEffect = "projectileFlash";
    UseTemplate(pooler, "Shuriken", shuriken);

    engine::GameObject& fairy = world.CreatePrefab("Tinkerbell");
    auto controller = std::make_shared<engine::AnimatorController>("Tinkerbell");
    controller->AddBool("Fly Idle");
    controller->AddBool("Fly Forward");
    controller->AddTrigger("CustomShoot");
    controller->AddState("Fly", 1.0f, true);
    controller->AddState("CustomShoot", kFairyShotLength, false);
    // The shot leaves 0.2 s into the 0.5 s clip. Here the event names its handler directly,
    // without the "AniEvent" text the ground companions use.
    controller->AddEvent("CustomShoot", kFairyShotEvent, "Shoot");
    controller->AddTransition("Fly", "CustomShoot", {engine::AnimatorCondition::Trigger("CustomShoot")});
    controller->AddTransition("CustomShoot", "Fly", {}, 1.0f);
    fairy.AddComponent<engine::Animator>(controller);
    engine::RangeSensor& sensor = fairy.AddComponent<engine::RangeSensor>();
    sensor.radius = kFairySensorRadius;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});
    Tinkerbell& self = fairy.AddComponent<Tinkerbell>();
    // A full circle takes 360 / 90 = 4 s, in which a delay of 1.5 s leaves room for two shots.
    self.speed = kFairySpeed;
    self.attackDelay = kFairyAttackDelay;
    self.firePoint = Child(world, fairy, "FirePoint", {0.0f, 0.0f, 0.3f}).transform();
    UseTemplate(pooler, "Tinkerbell", fairy);

    engine::GameObject& shot = PlayerMagicObject(world, "TinkerbellAttack", kFairyShotPower, kShotRadius);
    PlayerMagic& spark = *shot.GetComponent<PlayerMagic>();
    // Unlike the shuriken, the shot leaves dontdisableAfterCrash at its default and sets only the
    // hit stop.
    spark.donotHitStop = true;
    spark.hitEffect = "projectileHit";
    shot.AddComponent<EnemyProjectile>().speed = kFairyShotSpeed;  // straight along its heading
    shot.AddComponent<DisableTimer>().timer = kFairyShotSeconds;
    UseTemplate(pooler, "TinkerbellAttack", shot);

    engine::GameObject& ray = PlayerMagicObject(world, "LightRay", kLightRayPower, kLightRayRadius);
    // The ray isn't used up by the first enemy it touches; its 1 s timer ends it instead.
    ray.GetComponent<PlayerMagic>()->dontdisableAfterCrash = true;
    ray.AddComponent<LightRay>();
    ray.AddComponent<DisableTimer>().timer = kLightRaySeconds;
    UseTemplate(pooler, "LightRay", ray);
}

// Fills the shop panel with one hire button per entry of kShop and one line of text per orbit
// kind.
void BuildCompanionShop(engine::World& world, UIManager& ui) {
    engine::Transform* shop = ui.shop.get();
    // A HUD without a shop panel is accepted, and nothing is built.
    if (shop == nullptr) return;
    for (const ShopSpec& spec : kShop) {
        engine::GameObject& widget = world.CreateGameObject(spec.name, shop);
        widget.transform().SetLocalPosition({spec.x, kShopButtonY, 0.0f});
        widget.AddComponent<engine::RectShape>().size = {kShopButtonSize, kShopButtonSize};
        // The entry's name serves as both the widget's name and its sprite, so a renamed button
        // needs a sprite of that name.
        widget.AddComponent<engine::Image>().sprite = spec.name;
        CompanionButton& hire = widget.AddComponent<CompanionButton>();
        hire.companion = spec.companion;
        hire.price = spec.price;
        // The listener outlives this loop, so it holds a Ref and tests it at each click; if the
        // button component is gone, the click does nothing.
        widget.AddComponent<engine::Button>().onClick.AddListener([button = engine::Ref<CompanionButton>(hire)] {
            if (button) button->Buy();
        });
    }
    for (int i = 0; i < static_cast<int>(std::size(kOrbits)); ++i) {
        engine::GameObject& widget = world.CreateGameObject("OrbitInfo", shop);
        // Rows run downwards by 60: the five stand at 160, 100, 40, -20 and -80.
        widget.transform().SetLocalPosition({kInfoX, kInfoTop - kInfoStep * static_cast<float>(i), 0.0f});
        widget.AddComponent<engine::RectShape>().size = {300.0f, 48.0f};
        engine::Text& label = widget.AddComponent<engine::Text>();
        label.font = "NanumGothic";
        label.fontSize = 24;
        // The text is for reading only and must not catch clicks meant for what lies beneath it.
        label.raycastTarget = false;
        OrbitInfo& info = widget.AddComponent<OrbitInfo>();
        // The row number becomes the type directly, so OrbitInfo::Type has to list its kinds in
        // the same order as kOrbits.
        info.type = static_cast<OrbitInfo::Type>(i);
        info.orbitLevel = label;
        // The cast drops fractions: a floor of 1.0 shows as 1, but 1.5 would also show as 1.
        info.minCooldown = static_cast<int>(kOrbitFloorSeconds);
    }
}

// Runs after the managers, the pooler and the HUD exist, since it looks them up once. Whichever is
// absent is passed over and the rest is still done.
void BuildCompanions(engine::World& world, CoreObjects& core) {
    engine::GameObject& knight = BuildFellow(world, Job::Knight);
    engine::GameObject& archer = BuildFellow(world, Job::Archer);
    // One copy of each is kept ready, so hiring doesn't have to build a companion on the spot.
    world.KeepSpares(knight, kSpareFellows);
    world.KeepSpares(archer, kSpareFellows);
    if (SaveManager* record = core.save.get()) {
        record->knightObj = knight;
        record->archerObj = archer;
    }
    // Enemies read a companion's power through the registry.
    if (GameManager* registry = core.game.get()) {
        // The game manager gets the Fellow components, while the save manager above gets the whole
        // objects. Both point at the prefabs, not at a hired copy.
        registry->knight = knight.GetComponent<Fellow>();
        registry->archer = archer.GetComponent<Fellow>();
    }
    // The templates and the shop depend on different objects, so one can be built without the
    // other.
    if (ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true)) BuildCompanionTemplates(world, *pooler);
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) BuildCompanionShop(world, *hud);
}

}  // namespace scene
