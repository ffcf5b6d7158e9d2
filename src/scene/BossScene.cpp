/*
 * Builds the parts, clip graph and fight figures of a field boss, with the Jester as the boss made
 * here. A body is prepared first, gets its boss component next and is dressed last, because
 * dressing writes references to the new parts into that component. Dress does this for both boss
 * bases, and BossPart makes its child objects. The clips are driven by parameters:
 * HumanoidBossController lays out the common states, and JesterBossController adds the smoke and
 * the timed events. BuildJesterBoss joins the two halves, then sets the summoning figures and the
 * hit box for the blow.
 */
#include "scene/BossScene.hpp"

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/FreeLookCamera.hpp"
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
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"
#include "game/bosses/JesterBoss.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemyObject.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

// Every boss with the cinematic meets as the mage's camera shows it: the view sinks for 5 s, the name
// shows in the last two seconds, and play goes on after 6.
constexpr DefaultBoss::MeetingTimes kMeeting{5.0f, 4.1f, 6.0f};
// A squared distance: the root of 6000 is about 77.5, well past the Jester's own senses of 30.
constexpr float kMeetSqrDistance = 6000.0f;

// The Jester of the first stage: a slow first fight that a new mage wins in well under a minute. The walker
// stops 2.2 m from the mage; it meets the mage 30 m away with the cinematic, beyond the mage's shots.
const FieldBossLook kJester{.place = {0.0f, 0.0f, -30.0f}, .skin = {0.55f, 0.2f, 0.6f, 1.0f}, .reach = 2.2f,
                            .hp = 1500.0f, .speed = 3.5f, .attackDelay = 2.0f, .senses = 30.0f};
constexpr float kJesterSkillSeconds = 12.0f;
constexpr int kJesterBlow = 12;
// Goes to the boss's jesterHp, while kJesterEnemyHp fills the summoned creature's own record. Both
// are 20, and a change to one does not carry over to the other.
constexpr float kSummonedJesterHp = 20.0f;
constexpr int kSummonSpreadMin = -5;
constexpr int kSummonSpreadMax = 4;
// What a summoned jester fights like; its body and blow stay those of the land's model it replaced.
constexpr int kJesterEnemyHp = 20;
constexpr int kJesterEnemyPower = 4;
constexpr float kJesterEnemyReach = 1.5f;
constexpr float kJesterEnemySpeed = 3.6f;
// The root of 500 is about 22.4, the plain distance this stands for.
constexpr float kJesterEnemyRecognize = 500.0f;  // squared

constexpr float kBodyRadius = 0.8f;
constexpr float kBodyHeight = 2.6f;
// A little wider than the hull's 0.8, so walkers start to give way 0.1 before the hulls would
// meet.
constexpr float kAvoidanceRadius = 0.9f;
const engine::Vector3 kTextAnchor{0.0f, 3.2f, 0.0f};
const engine::Vector3 kBarPlace{0.0f, 3.6f, 0.0f};
// With a size of 1.6 the box reaches from 0.4 to 2.0 in front of the boss and from 0.4 to 2.0 in
// height, so it starts inside the hull and leaves no gap before it.
const engine::Vector3 kBlowCentre{0.0f, 1.2f, 1.2f};
const engine::Vector3 kBlowSize{1.6f, 1.6f, 1.6f};
constexpr float kBossCameraFieldOfView = 40.0f;
const engine::CameraOrbit kBossCameraTop{9.0f, 6.0f};
const engine::CameraOrbit kBossCameraMiddle{4.0f, 7.0f};
const engine::CameraOrbit kBossCameraBottom{1.0f, 6.0f};

// Clip lengths and where their events fall, in seconds.
constexpr HumanoidClipLengths kJesterClips{.idle = 1.0f, .run = 0.8f, .meet = 2.0f, .blow = 1.0f, .death = 2.0f};
// The blow is open for 0.35 s of a 1 s clip. Both times must stay inside the clip's length and in
// this order, or the box would not open and close within one swing.
constexpr float kBlowOpens = 0.35f;
constexpr float kBlowCloses = 0.7f;
constexpr float kSmokeLength = 2.0f;
constexpr float kSmokeSummons = 0.8f;
// Falls 0.2 s before the smoke clip runs out and 1 s after the summons.
constexpr float kSmokeEnds = 1.8f;
// Meeting and smoke are two values of the one parameter "Animation_int", so the boss can ask for
// only one of them at a time. They must stay different.
constexpr int kJesterMeetingPose = 4;
constexpr int kJesterSmokePose = 5;

// Returned as shared and const: the boss can keep the record and hand it on, but not change it
// through this pointer.
std::shared_ptr<const EnemyObject> SummonedJester() {
    auto jester = std::make_shared<EnemyObject>();
    jester->name = "SummonedJester";
    jester->weaponType = EnemyObject::WeaponType::Melee;
    jester->meleeType = EnemyObject::MeleeType::OneHand;
    jester->enemyType = EnemyObject::EnemyType::Jester;
    jester->equippedWeapon = EnemyObject::Weapon::None;
    jester->hp = kJesterEnemyHp;
    jester->level = 1;
    jester->gold = 1;
    jester->power = kJesterEnemyPower;
    jester->distanceWithPlayer = kJesterEnemyReach;
    jester->moveSpeed = kJesterEnemySpeed;
    jester->recognizeDistance = kJesterEnemyRecognize;
    return jester;
}

}  // namespace

engine::GameObject& BossPart(engine::World& world, engine::GameObject& parent, const char* name,
                             const engine::Vector3& localPosition, bool active) {
    // The parent is given at creation, so the position set next is an offset from that parent and
    // the part moves along with the boss.
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    child.SetActive(active);
    return child;
}

engine::GameObject& BossEffect(engine::World& world, engine::GameObject& body, const char* name, bool active) {
    engine::GameObject& effect = BossPart(world, body, name, engine::Vector3(0.0f), active);
    effect.AddComponent<engine::ParticleSystem>();
    return effect;
}

// Returns the collider and not the child object, so a boss can open and close the blow by the
// collider alone while the tagged child stays switched on.
engine::BoxCollider& BossHitBox(engine::World& world, engine::GameObject& body, const char* name,
                                const engine::Vector3& centre, const engine::Vector3& size, int power) {
    engine::GameObject& blow = BossPart(world, body, name, centre, true);
    blow.SetTag("EnemyAttack");
    engine::BoxCollider& reach = blow.AddComponent<engine::BoxCollider>();
    reach.size = size;
    reach.isTrigger = true;
    blow.AddComponent<EnemyAttack>().power = power;
    return reach;
}

namespace {

// The boss's parts, whichever base it stands on.
template <class Boss>
void Dress(engine::World& world, engine::GameObject& body, Boss& boss, const engine::Color& skin, float senses,
           float reach) {
    // The two boss bases are dressed by the same lines, which works as long as both keep the
    // member names written to below, such as hpBar, iceFog and meeting.
    engine::CapsuleCollider& hull = body.AddComponent<engine::CapsuleCollider>();
    hull.radius = kBodyRadius;
    hull.height = kBodyHeight;
    // The centre is half the height, 1.3, so the capsule stands from 0 to 2.6 with the body's
    // origin at its feet.
    hull.center = {0.0f, kBodyHeight * 0.5f, 0.0f};
    hull.isTrigger = true;
    body.AddComponent<engine::PathAgent>().endReachedDistance = reach;
    body.AddComponent<engine::AvoidanceAgent>().radius = kAvoidanceRadius;
    body.AddComponent<engine::DestinationSetter>();
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = senses;
    // The bosses are built before the mage, so its layer may not be named yet.
    engine::LayerMask::AddLayer("Player");
    sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});

    engine::GameObject& model = BossPart(world, body, "Body", engine::Vector3(0.0f), true);
    // Named after the body, so bosses with different names ask for different materials and can be
    // tinted apart.
    engine::Material& look = world.System<engine::AssetRegistry>().CreateMaterial(body.name() + "Skin");
    look.SetColor(skin);
    engine::SkinnedMeshRenderer& renderer = model.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetSharedMaterial(look);
    boss.skinnedMeshRenderer = renderer;

    engine::GameObject& bar = BossPart(world, body, "HpBar", kBarPlace, true);
    // In world space the bar hangs over the boss's head; the name banner below is not given this
    // setting.
    bar.AddComponent<engine::Canvas>().worldSpace = true;
    engine::Image& fill = bar.AddComponent<engine::Image>();
    // A horizontal fill lets the bar shrink by its filled share while its shape keeps its size.
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.color = engine::Color::red;
    boss.hpBar = fill;

    // Starts hidden. The boss gets the whole object rather than the text, so it can show and hide
    // the banner as one.
    engine::GameObject& name = BossPart(world, body, "NameText", engine::Vector3(0.0f), false);
    name.AddComponent<engine::Canvas>().sortOrder = 1;
    name.AddComponent<engine::RectShape>().size = {640.0f, 120.0f};
    name.AddComponent<engine::Text>().SetText(body.name());
    boss.nameTextCanvas = name;

    boss.iceFog = BossEffect(world, body, "IceFog", false);

    // Starts switched off, so building a boss does not bring its camera into play. It follows and
    // looks at the body it is a child of.
    engine::GameObject& view = BossPart(world, body, "BossCamera", engine::Vector3(0.0f), false);
    engine::FreeLookCamera& camera = view.AddComponent<engine::FreeLookCamera>();
    camera.follow = body.transform();
    camera.lookAt = body.transform();
    camera.lens.fieldOfView = kBossCameraFieldOfView;
    camera.topRig = kBossCameraTop;
    camera.middleRig = kBossCameraMiddle;
    camera.bottomRig = kBossCameraBottom;
    boss.freeLookCamera = camera;

    // Written for both bases with the same values, so a boss that needs another meeting must set
    // its own after dressing.
    boss.meeting = kMeeting;
    boss.meetSqrDistance = kMeetSqrDistance;
}

}  // namespace

void PrepareBossBody(engine::World& world, engine::GameObject& body) {
    // AddLayer's result is used at once as the layer, so no earlier set-up of the "Enemy" name is
    // needed here.
    body.SetLayer(engine::LayerMask::AddLayer("Enemy"));
    BossPart(world, body, "TextAnchor", kTextAnchor, true);
}

// The two overloads differ only in the boss's base. They keep the template inside this file, so
// the header can make do with forward declarations of both bases.
void DressBossBody(engine::World& world, engine::GameObject& body, DefaultBoss& boss, const engine::Color& skin,
                   float senses, float reach) {
    Dress(world, body, boss, skin, senses, reach);
}

void DressBossBody(engine::World& world, engine::GameObject& body, EnemyBaseBoss& boss, const engine::Color& skin,
                   float senses, float reach) {
    Dress(world, body, boss, skin, senses, reach);
}

void AddBossEvent(engine::AnimatorController& controller, std::string_view state, float time, const char* name) {
    controller.AddEvent(state, time, "AnimationEvent", name);
}

std::shared_ptr<engine::AnimatorController> HumanoidBossController(const char* name, const HumanoidClipLengths& lengths,
                                                                   int meetingPose, MeetingEntry entry) {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddInteger("Animation_int");
    // At -1 neither of these can match the swing's 12 and 1, so no blow starts until the boss sets
    // both.
    controller->AddInteger("WeaponType_int", -1);
    controller->AddInteger("MeleeType_int", -1);
    controller->AddFloat("Speed_f");
    controller->AddBool("Death_b");
    controller->AddTrigger("Die");

    // Idle, run and meeting loop because they last as long as the boss needs; the blow and the
    // death play once.
    controller->AddState("Idle", lengths.idle, true);
    controller->AddState("Run", lengths.run, true);
    controller->AddState("Meet", lengths.meet, true);
    controller->AddState("OneHand", lengths.blow, false);
    // No transition leads out of this state, so what enters it stays.
    controller->AddState("Death", lengths.death, false);

    // A death holds to the end.
    controller->AddAnyStateTransition("Death", {Condition::If("Death_b")});
    controller->AddAnyStateTransition("Death", {Condition::Trigger("Die")});
    const bool fromIdle = entry == MeetingEntry::FromIdle;
    if (fromIdle) {
        controller->AddTransition("Idle", "Meet", {Condition::Equals("Animation_int", meetingPose)});
    } else {
        // "Any state" takes in Death as well. Without the Death_b test, a boss killed while the
        // pose is still set would be drawn out of its death and back into the meeting.
        controller->AddAnyStateTransition("Meet", {Condition::IfNot("Death_b"),
                                                   Condition::Equals("Animation_int", meetingPose)});
    }
    const std::vector<Condition> swing{Condition::Equals("WeaponType_int", 12), Condition::Equals("MeleeType_int", 1)};
    for (const char* from : {"Idle", "Run"})
        controller->AddTransition(from, "OneHand", swing);
    // Only the fighters that meet from idle may break the pose with a blow or a run. For the
    // Jester the pose has to be cleared first.
    if (fromIdle) controller->AddTransition("Meet", "OneHand", swing);
    // Speed 0.6 starts the run and 0.4 ends it, while exactly 0.5 meets neither test and leaves
    // the state as it is.
    controller->AddTransition("Idle", "Run", {Condition::Greater("Speed_f", 0.5f)});
    if (fromIdle) controller->AddTransition("Meet", "Run", {Condition::Greater("Speed_f", 0.5f)});
    controller->AddTransition("Run", "Idle", {Condition::Less("Speed_f", 0.5f)});
    // No parameter is tested, so the swing ends by time alone. If the weapon and melee values
    // still stand at 12 and 1 back in Idle, the next blow follows, so the boss must reset them to
    // stop.
    controller->AddTransition("OneHand", "Idle", {}, 1.0f);
    controller->AddTransition("Meet", "Idle", {Condition::NotEqual("Animation_int", meetingPose)});
    return controller;
}

// The smoke, like the meeting pose, comes before any blow or step.
std::shared_ptr<const engine::AnimatorController> JesterBossController() {
    using Condition = engine::AnimatorCondition;
    // Held as a non-const pointer while the smoke and events are added; callers receive it as
    // const.
    std::shared_ptr<engine::AnimatorController> controller =
        HumanoidBossController("JesterBoss", kJesterClips, kJesterMeetingPose, MeetingEntry::FromAnyState);
    controller->AddState("Smoke", kSmokeLength, false);
    // The first "OneHand" is the state and the last is the event's name. They match by choice, and
    // renaming one does not rename the other.
    AddBossEvent(*controller, "OneHand", kBlowOpens, "OneHand");
    AddBossEvent(*controller, "OneHand", kBlowCloses, "EndAttack");
    AddBossEvent(*controller, "Smoke", kSmokeSummons, "Smoking");
    AddBossEvent(*controller, "Smoke", kSmokeEnds, "EndSmoking");
    controller->AddAnyStateTransition(
        "Smoke", {Condition::IfNot("Death_b"), Condition::Equals("Animation_int", kJesterSmokePose)});
    // The clip does not loop and has no timed way out, so the state holds until the parameter
    // changes. Going from 5 straight to 4 enters the meeting pose through its own transition.
    controller->AddTransition("Smoke", "Idle", {Condition::NotEqual("Animation_int", kJesterSmokePose)});
    return controller;
}

engine::GameObject& BuildJesterBoss(engine::World& world, engine::Transform& parent, const char* name) {
    // The common body, component and controller are made in this call; what follows sets only what
    // belongs to the Jester.
    JesterBoss& boss = BuildFieldBoss<JesterBoss>(world, parent, name, JesterBossController(), kJester);
    boss.fixedSkillTimer = kJesterSkillSeconds;
    boss.jester = SummonedJester();
    boss.jesterHp = kSummonedJesterHp;
    boss.summonSpreadMin = kSummonSpreadMin;
    boss.summonSpreadMax = kSummonSpreadMax;

    // The blow opens and closes with the swing's events.
    engine::BoxCollider& reach =
        BossHitBox(world, boss.gameObject(), "AttackCollider", kBlowCentre, kBlowSize, kJesterBlow);
    // BossHitBox hands the box back open. Left that way, the boss would hurt at a touch before its
    // first swing.
    reach.SetEnabled(false);
    boss.attackCollider = reach;
    return boss.gameObject();
}

}  // namespace scene
