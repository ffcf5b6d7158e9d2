/*
 * Builds the three close-fighting bosses. Each public builder joins a MeleeSpec with an animator
 * controller, has BuildMeleeBody make the boss from them, and then calls Blow to hang a closed hit
 * box in front of it. A swing is timed by events placed on the animation clips, so the state,
 * parameter and event names written here are a contract with the boss classes and must match them
 * letter for letter. The specs and timings are constants shared by all bosses of a kind; per-boss
 * state lives on the objects returned.
 */
#include "scene/MeleeBossScene.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/bosses/OneEyed.hpp"
#include "game/bosses/OrcKing.hpp"
#include "game/bosses/SkeletonKing.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

// What sets one close fighter apart from the next: its look (the walker stops 2.4 m from the mage; the
// mage is met 30 m away with the cinematic), its blow and the squared distance it meets at without it.
struct MeleeSpec {
    FieldBossLook look;
    // Handed to the hit box as its strength when Blow builds it.
    int blow;
    // In square metres: 6000 is a distance of about 77 m, 10000 one of 100 m.
    float meetSqrDistance;
};

// The lightest blow and least health of the three, made up for by the highest speed and shortest
// attack delay. Designated initialisers have to keep the order in which the fields are declared.
const MeleeSpec kOrcKing{
    .look = {.place = {-20.0f, 0.0f, -30.0f}, .skin = {0.3f, 0.5f, 0.2f, 1.0f}, .reach = 2.4f, .hp = 2000.0f,
             .speed = 3.6f, .attackDelay = 1.8f},
    .blow = 14,
    .meetSqrDistance = 6000.0f,
};

// The opposite trade: slowest on its feet and between attacks, with the hardest blow.
const MeleeSpec kOneEyed{
    .look = {.place = {20.0f, 0.0f, -30.0f}, .skin = {0.6f, 0.45f, 0.3f, 1.0f}, .reach = 2.4f, .hp = 2600.0f,
             .speed = 3.2f, .attackDelay = 2.2f},
    .blow = 18,
    .meetSqrDistance = 6000.0f,
};
constexpr float kOneEyedHitStop = 0.1f;

const MeleeSpec kSkeletonKing{
    .look = {.place = {0.0f, 0.0f, -20.0f}, .skin = {0.85f, 0.85f, 0.75f, 1.0f}, .reach = 2.4f, .hp = 3200.0f,
             .speed = 3.4f, .attackDelay = 2.0f},
    .blow = 16,
    .meetSqrDistance = 10000.0f,
};
constexpr float kSkeletonSkillSeconds = 14.0f;
// Stands in for the opening event that the other two bosses have on their swing clips.
constexpr float kSkeletonBlowOpensAfter = 0.1f;
constexpr float kSkeletonRingRadius = 5.0f;

// With a depth of 2 around z = 1.5 the box covers 0.5 to 2.5 in front of the boss, just past the
// 2.4 at which it stops. Moving the box or the reach alone can leave the mage outside the blow.
const engine::Vector3 kBlowCentre{0.0f, 1.2f, 1.5f};
const engine::Vector3 kBlowSize{2.0f, 2.0f, 2.0f};

// Clip lengths and where their events fall, in seconds.
constexpr HumanoidClipLengths kHumanoidClips{.idle = 1.0f, .run = 0.8f, .meet = 2.0f, .blow = 1.1f, .death = 2.0f};
// Opening and closing must both fall inside the 1.1 second blow clip, in this order; the hit area
// is then open for 0.4 seconds.
constexpr float kBlowOpens = 0.4f;
constexpr float kBlowCloses = 0.8f;
constexpr float kSummonLength = 2.2f;
constexpr float kSummonCalls = 1.0f;
// Kept below the 2.2 second clip length so that the ending event is still reached.
constexpr float kSummonEnds = 2.0f;

std::shared_ptr<const engine::AnimatorController> OrcKingController() {
    auto controller = HumanoidBossController("OrcKing", kHumanoidClips, 1, MeetingEntry::FromIdle);
    // The first \"OneHand\" names the state the event sits on, the second the event itself.
    AddBossEvent(*controller, "OneHand", kBlowOpens, "OneHand");
    AddBossEvent(*controller, "OneHand", kBlowCloses, "EndAttack");
    return controller;
}

// The skeleton's blow opens by its own delay; its summoning plays on "Animation_int" 5, its magic death
// on "DeathType_int" 1.
std::shared_ptr<const engine::AnimatorController> SkeletonKingController() {
    auto controller = HumanoidBossController("SkeletonKing", kHumanoidClips, -1, MeetingEntry::FromIdle);
    controller->AddInteger("DeathType_int");
    controller->AddState("Summon", kSummonLength, false);
    AddBossEvent(*controller, "OneHand", kBlowCloses, "EndAttack");
    AddBossEvent(*controller, "Summon", kSummonCalls, "Smoking");
    AddBossEvent(*controller, "Summon", kSummonEnds, "EndSmoking");
    // The death check keeps a dying boss from being pulled out of its death into a summoning,
    // since this transition can start from any state.
    controller->AddAnyStateTransition("Summon", {Condition::IfNot("Death_b"), Condition::Equals("Animation_int", 5)});
    // The state is held for as long as the integer stays at 5; the clip's end alone does not leave
    // it.
    controller->AddTransition("Summon", "Idle", {Condition::NotEqual("Animation_int", 5)});
    return controller;
}

// The giant runs on a bool, shakes its head to meet and swings on a trigger.
std::shared_ptr<const engine::AnimatorController> OneEyedController() {
    auto controller = std::make_shared<engine::AnimatorController>("OneEyed");
    controller->AddBool("Run");
    controller->AddBool("Shake Head");
    controller->AddTrigger("Melee Right Attack 02");
    controller->AddTrigger("Die");

    controller->AddState("Idle", kHumanoidClips.idle, true);
    controller->AddState("Run", kHumanoidClips.run, true);
    // Loops, so the head keeps shaking until the bool is cleared, however long the meeting takes.
    controller->AddState("Shake Head", kHumanoidClips.meet, true);
    controller->AddState("Melee Right Attack 02", kHumanoidClips.blow, false);
    // Does not loop and has no transition leading out, so the giant stays in its death pose.
    controller->AddState("Die", kHumanoidClips.death, false);
    AddBossEvent(*controller, "Melee Right Attack 02", kBlowOpens, "StartAttack");
    AddBossEvent(*controller, "Melee Right Attack 02", kBlowCloses, "EndAttack");

    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    controller->AddTransition("Idle", "Shake Head", {Condition::If("Shake Head")});
    controller->AddTransition("Shake Head", "Idle", {Condition::IfNot("Shake Head")});
    // \"Shake Head\" is left out on purpose of the order of play: a swing can start only from
    // standing or running, never straight from the meeting.
    for (const char* from : {"Idle", "Run"}) {
        controller->AddTransition(from, "Melee Right Attack 02", {Condition::Trigger("Melee Right Attack 02")});
    }
    controller->AddTransition("Idle", "Run", {Condition::If("Run")});
    controller->AddTransition("Run", "Idle", {Condition::IfNot("Run")});
    // No condition, only an exit time of 1.0: the swing plays to its end, then passes through
    // Idle, from where a \"Run\" bool still set leads on to running.
    controller->AddTransition("Melee Right Attack 02", "Idle", {}, 1.0f);
    return controller;
}

// `Boss` needs a `meetSqrDistance` member besides what BuildFieldBoss asks of it. The controller
// is taken by value and moved on, so the boss gets the caller's share.
template <class Boss>
Boss& BuildMeleeBody(engine::World& world, engine::Transform& parent, const char* name, const MeleeSpec& spec,
                     std::shared_ptr<const engine::AnimatorController> clips) {
    Boss& boss = BuildFieldBoss<Boss>(world, parent, name, std::move(clips), spec.look);
    boss.meetSqrDistance = spec.meetSqrDistance;
    return boss;
}

// The blow's hit area in front of the boss, closed until a swing opens it.
engine::GameObject& Blow(engine::World& world, MeleeBoss& boss, const MeleeSpec& spec) {
    engine::BoxCollider& reach =
        BossHitBox(world, boss.gameObject(), "AttackCollider", kBlowCentre, kBlowSize, spec.blow);
    // Disables the collider only; its object stays active, which is enough for the orc and the
    // giant, whose builders ignore the returned object.
    reach.SetEnabled(false);
    boss.attackCollider = reach;
    return reach.gameObject();
}

}  // namespace

engine::GameObject& BuildOrcKing(engine::World& world, engine::Transform& parent, const char* name) {
    OrcKing& boss = BuildMeleeBody<OrcKing>(world, parent, name, kOrcKing, OrcKingController());
    Blow(world, boss, kOrcKing);
    return boss.gameObject();
}

engine::GameObject& BuildOneEyed(engine::World& world, engine::Transform& parent, const char* name) {
    OneEyed& boss = BuildMeleeBody<OneEyed>(world, parent, name, kOneEyed, OneEyedController());
    boss.hitStopSeconds = kOneEyedHitStop;
    Blow(world, boss, kOneEyed);
    return boss.gameObject();
}

// The skeleton's blow is an object it switches on and off itself.
engine::GameObject& BuildSkeletonKing(engine::World& world, engine::Transform& parent, const char* name) {
    SkeletonKing& boss = BuildMeleeBody<SkeletonKing>(world, parent, name, kSkeletonKing, SkeletonKingController());
    boss.fixedSkillTimer = kSkeletonSkillSeconds;
    boss.blowOpensAfter = kSkeletonBlowOpensAfter;
    boss.ringRadius = kSkeletonRingRadius;
    engine::GameObject& blow = Blow(world, boss, kSkeletonKing);
    // The object is switched off on top of its disabled collider, so the blow can land only when
    // both are on.
    blow.SetActive(false);
    boss.hitObjects.emplace_back(blow);
    return boss.gameObject();
}

}  // namespace scene
