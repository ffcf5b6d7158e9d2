/*
 * Builds the tutorial's boss and the final boss from one template, so that they differ in a row of
 * numbers and a few added parts. A StoryTuning row feeds BuildStoryBoss, which makes the body,
 * writes the numbers into the boss component and gives it a fire point and a speech bubble; the
 * two public builders then add an aura and, for the final boss, a camera. Both bodies are driven
 * by the controller made here, which ties states, events and transitions together by name, so a
 * renamed clip has to change in all three places.
 */
#include "scene/StoryBossScene.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/LastBoss.hpp"
#include "game/bosses/TutoBoss.hpp"
#include "scene/BossScene.hpp"
#include "scene/FieldBossBody.hpp"

namespace scene {

namespace {

constexpr float kShotReach = 12.0f;  // the walker stops this far from the mage and the bow shoots
constexpr float kSenses = 35.0f;
// Squared, to be held against a squared distance: 6000 stands for about 77.5 units. Both bosses
// are within it from their own start points, the tutorial's at 18 units along z (325 squared, with
// the height) and the final one at 25 along x (626).
constexpr float kMeetSqrDistance = 6000.0f;
constexpr float kMeetingSeconds = 10.0f;
constexpr float kDialogueFrom = 5.0f;
const engine::Vector3 kFirePoint{0.0f, 1.6f, 1.0f};
const engine::Vector3 kDialoguePlace{0.0f, 4.2f, 0.0f};
const engine::Vector3 kFrontCameraPlace{0.0f, 2.5f, 7.0f};
constexpr int kFrontCameraPriority = 30;  // above every play camera while the ending plays

// What sets one story boss apart from the other.
struct StoryTuning {
    engine::Vector3 place;
    engine::Color skin;
    // The tutorial's boss stands 18 units from its start point, so with a reach of 14 the mage has
    // to come about 4 units closer first.
    float senses;
    float hp;
    float speed;
    float shotDelay;
    float pools;   // seconds between poison pools
    float rings;   // seconds between shot rings
    float marker;  // seconds between ground markers
    // Goes into isAffectBlackHole, the flag by which the two bosses answer a black hole
    // differently.
    bool takesBlackHoleAsACapture;
    const char* line;  // said at the meeting
};

// The tutorial's boss: it cannot fall, and only a black hole ends the tutorial (so the capture must stay on).
const StoryTuning kTuto{.place = {0.0f, 1.0f, -92.0f},
                        .skin = {0.9f, 0.8f, 0.3f, 1.0f},
                        .senses = 14.0f,  // the mage walks up to it from the tutorial's start
                        .hp = 3000.0f,
                        .speed = 2.5f,
                        .shotDelay = 3.0f,
                        .pools = 14.0f,
                        .rings = 24.0f,
                        .marker = 10.0f,
                        .takesBlackHoleAsACapture = true,
                        .line = "Show me what you have learned!"};

// The final boss: a long fight in the Dark land; a black hole meets its resist and deals its damage.
const StoryTuning kLast{.place = {-95.0f, 1.0f, 0.0f},
                        .skin = {0.25f, 0.1f, 0.35f, 1.0f},
                        .senses = kSenses,
                        .hp = 4000.0f,
                        .speed = 3.0f,
                        .shotDelay = 2.0f,
                        .pools = 10.0f,
                        .rings = 18.0f,
                        .marker = 7.0f,
                        .takesBlackHoleAsACapture = false,
                        .line = "So you came this far, little mage."};

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kCastLength = 1.5f;
constexpr float kCastAt = 0.7f;
constexpr float kShotLength = 1.0f;
constexpr float kShotAt = 0.45f;
constexpr float kDeathLength = 2.5f;

// The class is a template parameter because the numbers go straight into members of the concrete
// boss: another class fits here if it has the same member names. The concrete type is returned, so
// a caller can go on to fill members of its own, such as frontCamera.
template <class Boss>
Boss& BuildStoryBoss(engine::World& world, engine::Transform& parent, const char* name, const StoryTuning& tuning) {
    // FlyingBossController makes a new controller on each call, so the two bosses share none.
    Boss& boss = BuildBossObject<Boss>(world, parent, name, tuning.place, FlyingBossController(), tuning.skin,
                                       tuning.senses, kShotReach);
    engine::GameObject& body = boss.gameObject();
    boss.isAffectBlackHole = tuning.takesBlackHoleAsACapture;
    boss.fullHp = tuning.hp;
    boss.speed = tuning.speed;
    boss.fixedAttackDelay = tuning.shotDelay;
    // The three timers differ by number alone: pools, rings, then markers. All are floats, so a
    // swapped pair would still compile and quietly change the fight.
    boss.fixedSkillTimer = tuning.pools;
    boss.fixedSkillTimer2 = tuning.rings;
    boss.fixedSkillTimer3 = tuning.marker;
    boss.meetEvent = true;
    boss.meetSqrDistance = kMeetSqrDistance;
    boss.meetingSeconds = kMeetingSeconds;
    boss.dialogueFrom = kDialogueFrom;
    boss.firePoint = BossPart(world, body, "FirePoint", kFirePoint, true).transform();
    engine::GameObject& bubble = BossPart(world, body, "DialogueCanvas", kDialoguePlace, false);
    // The canvas stands in the world rather than on the screen, so the bubble belongs to a place
    // above the boss.
    bubble.AddComponent<engine::Canvas>().worldSpace = true;
    bubble.AddComponent<engine::RectShape>().size = {320.0f, 80.0f};
    bubble.AddComponent<engine::Text>().SetText(tuning.line);
    boss.dialogueCanvas = bubble;
    return boss;
}

}  // namespace

// An attack, a pose or the death uses one name for both its parameter and its state, which lets
// the loops below pass a single string for the two. Fly Idle is the hub: poses, forward flight and
// attacks lead back to it, while Die has no way out.
std::shared_ptr<const engine::AnimatorController> FlyingBossController() {
    using Condition = engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("FlyingBoss");
    for (const char* flag : {"Fly Idle", "Fly Forward", "Talking", "Clapping"})
        controller->AddBool(flag);
    for (const char* trigger : {"Fly Cast Spell 01", "Fly Cast Spell 02", "Fly Longbow Shoot Attack 01", "Die"})
        controller->AddTrigger(trigger);

    controller->AddState("Fly Idle", kLoopLength, true);
    controller->AddState("Fly Forward", kLoopLength, true);
    controller->AddState("Talking", kLoopLength, true);
    controller->AddState("Clapping", kLoopLength, true);
    controller->AddState("Fly Cast Spell 01", kCastLength, false);
    controller->AddState("Fly Cast Spell 02", kCastLength, false);
    controller->AddState("Fly Longbow Shoot Attack 01", kShotLength, false);
    controller->AddState("Die", kDeathLength, false);
    // The events fall inside their clips: a cast at 0.7 s of 1.5 leaves 0.8 s to recover, and the
    // shot at 0.45 s of 1.0 leaves 0.55 s. The clips do not loop, so an event set past its clip's
    // length would not be reached.
    AddBossEvent(*controller, "Fly Cast Spell 01", kCastAt, "CastSpell01");
    AddBossEvent(*controller, "Fly Cast Spell 02", kCastAt, "CastSpell02");
    AddBossEvent(*controller, "Fly Longbow Shoot Attack 01", kShotAt, "Shoot");

    // Taken from any state, so a death cuts into a cast, a pose or a flight without a transition
    // from each of them.
    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
    // The poses hang on Fly Idle alone. A boss in forward flight must first drop its Fly Forward
    // flag, pass through Fly Idle and only then talk or clap.
    for (const char* pose : {"Talking", "Clapping"}) {
        controller->AddTransition("Fly Idle", pose, {Condition::If(pose)});
        controller->AddTransition(pose, "Fly Idle", {Condition::IfNot(pose)});
    }
    for (const char* from : {"Fly Idle", "Fly Forward"}) {
        for (const char* act : {"Fly Cast Spell 01", "Fly Cast Spell 02", "Fly Longbow Shoot Attack 01"})
            controller->AddTransition(from, act, {Condition::Trigger(act)});
    }
    controller->AddTransition("Fly Idle", "Fly Forward", {Condition::If("Fly Forward")});
    controller->AddTransition("Fly Forward", "Fly Idle", {Condition::IfNot("Fly Forward")});
    // No condition guards the way back, so an attack ends in Fly Idle even if it began in flight;
    // with the Fly Forward flag still set, the transition above then resumes the flight.
    for (const char* act : {"Fly Cast Spell 01", "Fly Cast Spell 02", "Fly Longbow Shoot Attack 01"})
        controller->AddTransition(act, "Fly Idle", {}, 1.0f);
    return controller;
}

engine::GameObject& BuildTutoBoss(engine::World& world, engine::Transform& parent, const char* name) {
    TutoBoss& boss = BuildStoryBoss<TutoBoss>(world, parent, name, kTuto);
    boss.aura.emplace_back(BossEffect(world, boss.gameObject(), "Aura", true));
    return boss.gameObject();
}

engine::GameObject& BuildLastBoss(engine::World& world, engine::Transform& parent, const char* name) {
    LastBoss& boss = BuildStoryBoss<LastBoss>(world, parent, name, kLast);
    engine::GameObject& body = boss.gameObject();
    boss.auras.emplace_back(BossEffect(world, body, "Aura", true));
    engine::GameObject& front = BossPart(world, body, "FrontCamera", kFrontCameraPlace, false);
    // The aim is worked out once, from the body's world position, so it has to come after the body
    // and the camera have their places. It points 1.5 units above the body's origin, not at its
    // feet.
    front.transform().LookAt(body.transform().position() + engine::Vector3(0.0f, 1.5f, 0.0f));
    // At 30 it also beats the cameras of the title, the tutorial's close and the dialogues, which
    // share priority 20.
    front.AddComponent<engine::VirtualCamera>().priority = kFrontCameraPriority;
    front.AddComponent<engine::ImpulseListener>();
    boss.frontCamera = front;
    return body;
}

}  // namespace scene
