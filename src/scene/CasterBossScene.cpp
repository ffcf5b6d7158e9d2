/*
 * Assembles four ranged bosses, from body and clips to muzzles, lasers and beams. Each builder
 * first makes the common body through BuildFieldBoss, handing it a look and a controller from
 * CasterBossController, then sets the skill numbers and links the parts the boss's own code fires
 * from. The clips tie the pieces together: parameters pick the state, and the cast and spell clips
 * raise "Shoot" and "Magic" part-way through. Parts that hurt carry a trigger box with an
 * EnemyAttack and start switched off, so a newly built boss harms no one until a skill opens them.
 */
#include "scene/CasterBossScene.hpp"

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/LineRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/bosses/Guardian.hpp"
#include "game/bosses/Medusa.hpp"
#include "game/bosses/Necromancer.hpp"
#include "game/bosses/Witch.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

constexpr float kShotReach = 12.0f;  // the walker stops this far from the mage and the boss casts
// Longer than kShotReach by 23 units, which is the ground a boss walks between sensing the mage
// and stopping to cast.
constexpr float kSenses = 35.0f;
constexpr float kSpeed = 3.5f;
// A squared length: 20000 stands for about 141 units, well beyond the 35 of kSenses.
constexpr float kWitchMeetSqrDistance = 20000.0f;
const engine::Vector3 kHand{0.0f, 1.6f, 1.0f};

// What sets one caster apart before its skills: its place, skin, hit points and seconds between casts; each
// casts from the same reach, walks as fast and senses as far.
constexpr FieldBossLook Look(const engine::Vector3& place, const engine::Color& skin, float hp, float attackDelay) {
    // Designated initialisers must follow the order in which FieldBossLook declares its fields, so
    // reordering that struct breaks this line.
    return {.place = place, .skin = skin, .reach = kShotReach, .hp = hp, .speed = kSpeed, .attackDelay = attackDelay,
            .senses = kSenses};
}

// Necromancer: ten slow casts, then the laser; marks the mage every nine seconds, pools every fourteen.
const FieldBossLook kNecromancer = Look({0.0f, 0.0f, 115.0f}, {0.3f, 0.35f, 0.3f, 1.0f}, 2000.0f, 1.5f);
constexpr float kNecromancerMarkers = 9.0f;
constexpr float kNecromancerPools = 14.0f;
constexpr int kNecromancerPoolSpreadMin = -10;
constexpr int kNecromancerPoolSpreadMax = 10;
const engine::Color kNecromancerLine{0.4f, 0.9f, 0.4f, 1.0f};

// Medusa: a missile every 1.2 s, the laser after ten.
const FieldBossLook kMedusa = Look({15.0f, 0.0f, 118.0f}, {0.35f, 0.6f, 0.45f, 1.0f}, 2200.0f, 1.2f);
const engine::Color kMedusaLine{0.7f, 0.3f, 0.9f, 1.0f};

// Witch: staff shots, a volley from three muzzles every eight seconds, cross-fire every twelve.
const FieldBossLook kWitch = Look({-15.0f, 0.0f, 118.0f}, {0.45f, 0.2f, 0.5f, 1.0f}, 2400.0f, 2.0f);
constexpr float kWitchVolley = 8.0f;
constexpr float kWitchCrossFire = 12.0f;
constexpr int kWitchCrossFireSpreadMin = -15;
constexpr int kWitchCrossFireSpreadMax = 15;
// Left, centre and right of the body; the order here also gives the muzzles their numbers in
// BuildWitch.
const engine::Vector3 kWitchMuzzles[] = {{-1.2f, 2.2f, 0.5f}, {0.0f, 2.8f, 0.5f}, {1.2f, 2.2f, 0.5f}};
const engine::Vector3 kStaffTip{0.6f, 2.0f, 1.0f};

// Guardian: an archer's shot every 1.8 s, blue markers every ten seconds, cross-fire every thirteen, the
// aimed beam every fifteen.
const FieldBossLook kGuardian = Look({0.0f, 0.0f, 122.0f}, {0.75f, 0.7f, 0.5f, 1.0f}, 2600.0f, 1.8f);
constexpr float kGuardianMarkers = 10.0f;
constexpr float kGuardianCrossFire = 13.0f;
constexpr float kGuardianAim = 15.0f;
constexpr float kGuardianMarkerSpread = 15.0f;
constexpr float kGuardianCrossFireSpread = 20.0f;
constexpr float kGuardianBeamSeconds = 0.5f;
constexpr float kGuardianAimEndWidth = 0.1f;
constexpr int kGuardianBeamPower = 30;

// The laser and the beam: from the hand straight ahead, past where the boss stands from the mage.
constexpr float kBeamLength = 15.0f;
// The centre lies 0.5 x 15 + 0.5 = 8 ahead, so a box 15 long runs from 0.5 to 15.5 and covers a
// mage standing at the 12-unit reach. Centred 1.2 up and 2.4 tall, it stands from the ground to
// 2.4.
const engine::Vector3 kBeamCentre{0.0f, 1.2f, 0.5f * kBeamLength + 0.5f};
const engine::Vector3 kBeamSize{2.0f, 2.4f, kBeamLength};
constexpr int kLaserPower = 25;

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kCastLength = 1.0f;
// Must stay below kCastLength, or the clip ends before the shot leaves. Medusa's 1.2 s between
// casts is the shortest delay here and still outlasts the 1.0 s clip.
constexpr float kShootAt = 0.45f;
constexpr float kSpellLength = 1.5f;
constexpr float kMagicAt = 0.8f;
constexpr float kDeathLength = 2.5f;

// A hit box ahead of the boss with its blow power, tagged as every enemy's blow.
engine::BoxCollider& Beam(engine::GameObject& object, int power) {
    // The box comes back to the caller because the two uses differ: the laser shuts the collider,
    // while the Guardian's beam leaves it enabled and relies on its object being off.
    object.SetTag("EnemyAttack");
    engine::BoxCollider& reach = object.AddComponent<engine::BoxCollider>();
    reach.center = kBeamCentre;
    reach.size = kBeamSize;
    reach.isTrigger = true;
    object.AddComponent<EnemyAttack>().power = power;
    return reach;
}

// The line from the hand ahead of the boss, off but while it fires.
engine::LineRenderer& Line(engine::World& world, engine::GameObject& body, const char* name, const engine::Color& look) {
    engine::GameObject& object = BossPart(world, body, name, engine::Vector3(0.0f), false);
    engine::LineRenderer& line = object.AddComponent<engine::LineRenderer>();
    // The points are read in the part's own frame, and the part sits at the boss's origin, so the
    // line moves and turns with the boss. Read as world positions they would stay put while the
    // boss walked.
    line.useWorldSpace = false;
    // Runs from (0, 1.6, 1) to (0, 1.6, 16), half a unit further out than the hit box at both
    // ends.
    const engine::Vector3 points[] = {kHand, kHand + engine::Vector3(0.0f, 0.0f, kBeamLength)};
    line.SetPositions(points);
    // Body and part names are joined so that bosses with different names ask for different
    // materials, and the colour set below belongs to this line.
    engine::Material& material = world.System<engine::AssetRegistry>().CreateMaterial(body.name() + name);
    material.SetColor(look);
    line.SetSharedMaterial(material);
    return line;
}

// The laser hurts through its line's collider, which the laser opens.
void Laser(engine::World& world, engine::GameObject& body, CasterBoss& boss, const engine::Color& look) {
    engine::LineRenderer& line = Line(world, body, "Laser", look);
    // The box sits on the line's own object, so a hit needs the object on and the collider enabled
    // as well. Showing the line alone does no harm.
    Beam(line.gameObject(), kLaserPower).SetEnabled(false);
    boss.line = line;
}

}  // namespace

// Builds the state graph shared by the casters; only the way into and out of "Meet" depends on the
// argument. The names of parameters, states and events are matched as strings, so a change to one
// has to be made in the boss code that uses it too.
std::shared_ptr<const engine::AnimatorController> CasterBossController(std::string_view meetingPose) {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("CasterBoss");
    // An empty pose switches the meeting to a number: "Animation_int" at 4 enters "Meet" and
    // another value leaves it. A pose such as "Relax" becomes a bool instead.
    const bool poseByNumber = meetingPose.empty();
    if (poseByNumber) {
        controller->AddInteger("Animation_int");
    } else {
        controller->AddBool(std::string(meetingPose));
    }
    // These names serve twice, as parameter here and as state below, which lets the loops further
    // down use one string for both.
    for (const char* flag : {"Run", "Shake Head", "Longbow Aim 01"})
        controller->AddBool(flag);
    for (const char* trigger : {"Projectile Right Attack 01", "Cast Spell", "Die"})
        controller->AddTrigger(trigger);

    controller->AddState("Idle", kLoopLength, true);
    controller->AddState("Run", kLoopLength, true);
    controller->AddState("Meet", kLoopLength, true);
    controller->AddState("Projectile Right Attack 01", kCastLength, false);
    controller->AddState("Cast Spell", kSpellLength, false);
    controller->AddState("Shake Head", kLoopLength, true);
    controller->AddState("Longbow Aim 01", kLoopLength, true);
    controller->AddState("Die", kDeathLength, false);
    AddBossEvent(*controller, "Projectile Right Attack 01", kShootAt, "Shoot");
    AddBossEvent(*controller, "Cast Spell", kMagicAt, "Magic");

    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    // The two conditions are exact opposites on one parameter, so "Meet" can't be held and left at
    // once.
    const Condition posed = poseByNumber ? Condition::Equals("Animation_int", 4) : Condition::If(std::string(meetingPose));
    const Condition unposed =
        poseByNumber ? Condition::NotEqual("Animation_int", 4) : Condition::IfNot(std::string(meetingPose));
    // Poses and casts begin from "Idle" or "Run" alone. A cast trigger raised during "Meet", the
    // head shake or the longbow aim finds no transition there.
    for (const char* from : {"Idle", "Run"}) {
        controller->AddTransition(from, "Meet", {posed});
        for (const char* held : {"Shake Head", "Longbow Aim 01"})
            controller->AddTransition(from, held, {Condition::If(held)});
        for (const char* act : {"Projectile Right Attack 01", "Cast Spell"})
            controller->AddTransition(from, act, {Condition::Trigger(act)});
    }
    controller->AddTransition("Meet", "Idle", {unposed});
    for (const char* held : {"Shake Head", "Longbow Aim 01"})
        controller->AddTransition(held, "Idle", {Condition::IfNot(held)});
    // No condition, only an exit time of 1.0, so the clip plays to its end and its event has been
    // passed. A boss still meant to run goes through "Idle" and on by the "Run" bool.
    for (const char* act : {"Projectile Right Attack 01", "Cast Spell"})
        controller->AddTransition(act, "Idle", {}, 1.0f);
    controller->AddTransition("Idle", "Run", {Condition::If("Run")});
    controller->AddTransition("Run", "Idle", {Condition::IfNot("Run")});
    return controller;
}

engine::GameObject& BuildNecromancer(engine::World& world, engine::Transform& parent, const char* name) {
    Necromancer& boss =
        BuildFieldBoss<Necromancer>(world, parent, name, CasterBossController("Wave Hand"), kNecromancer);
    engine::GameObject& body = boss.gameObject();
    // The first timer paces the markers and the second the pools, as the constants' names pair
    // them; swapping the two would swap 9 s and 14 s.
    boss.fixedSkillTimer = kNecromancerMarkers;
    boss.fixedSkillTimer2 = kNecromancerPools;
    boss.poolSpreadMin = kNecromancerPoolSpreadMin;
    boss.poolSpreadMax = kNecromancerPoolSpreadMax;
    boss.firePoint = BossPart(world, body, "FirePoint", kHand, true);
    Laser(world, body, boss, kNecromancerLine);
    return body;
}

engine::GameObject& BuildMedusa(engine::World& world, engine::Transform& parent, const char* name) {
    // The empty pose picks the "Animation_int" form of the meeting.
    Medusa& boss = BuildFieldBoss<Medusa>(world, parent, name, CasterBossController({}), kMedusa);
    engine::GameObject& body = boss.gameObject();
    boss.firePoint = BossPart(world, body, "FirePoint", kHand, true);
    boss.spark = BossEffect(world, body, "Spark", true);
    Laser(world, body, boss, kMedusaLine);
    return body;
}

engine::GameObject& BuildWitch(engine::World& world, engine::Transform& parent, const char* name) {
    // The Witch gets no line or beam: its harm comes from what leaves the three muzzles and the
    // staff tip.
    Witch& boss = BuildFieldBoss<Witch>(world, parent, name, CasterBossController("Crossbow Aim"), kWitch);
    engine::GameObject& body = boss.gameObject();
    boss.meetSqrDistance = kWitchMeetSqrDistance;
    boss.fixedSkillTimer = kWitchVolley;
    boss.fixedSkillTimer2 = kWitchCrossFire;
    boss.crossFireSpreadMin = kWitchCrossFireSpreadMin;
    boss.crossFireSpreadMax = kWitchCrossFireSpreadMax;
    int muzzle = 0;
    for (const engine::Vector3& at : kWitchMuzzles) {
        // The string is kept in a local so that c_str() stays valid during the call. Counting up
        // after use gives FirePoint0, FirePoint1 and FirePoint2.
        const std::string point = "FirePoint" + std::to_string(muzzle++);
        boss.firePoints.emplace_back(BossPart(world, body, point.c_str(), at, true).transform());
    }
    boss.staffFirePoint = BossPart(world, body, "StaffFirePoint", kStaffTip, true);
    return body;
}

// Splits what Laser joins: the red aiming line carries no hit box, and the beam that hurts is a
// separate part. The line can therefore warn the mage without touching them.
engine::GameObject& BuildGuardian(engine::World& world, engine::Transform& parent, const char* name) {
    Guardian& boss = BuildFieldBoss<Guardian>(world, parent, name, CasterBossController("Relax"), kGuardian);
    engine::GameObject& body = boss.gameObject();
    boss.fixedSkillTimer = kGuardianMarkers;
    boss.fixedSkillTimer2 = kGuardianCrossFire;
    boss.fixedSkillTimer3 = kGuardianAim;
    boss.markerSpread = kGuardianMarkerSpread;
    boss.crossFireSpread = kGuardianCrossFireSpread;
    boss.beamSeconds = kGuardianBeamSeconds;
    boss.firePoint = BossPart(world, body, "FirePoint", kHand, true);
    boss.flake = BossEffect(world, body, "Flake", true);
    engine::LineRenderer& aim = Line(world, body, "AimLine", engine::Color::red);
    aim.endWidth = kGuardianAimEndWidth;
    boss.line = aim;
    engine::GameObject& beam = BossPart(world, body, "SkillAttack", engine::Vector3(0.0f), false);
    // The collider stays enabled, so switching the "SkillAttack" object on is enough to open the
    // beam and switching it off closes it.
    Beam(beam, kGuardianBeamPower);
    boss.skillAttack = beam;
    return body;
}

}  // namespace scene
