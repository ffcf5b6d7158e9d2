#include "scene/StoryBossScene.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/LastBoss.hpp"
#include "game/bosses/TutoBoss.hpp"
#include "scene/BossScene.hpp"

namespace scene {

namespace {

constexpr float kShotReach = 12.0f;  // the walker stops this far from the mage and the bow shoots
constexpr float kSenses = 35.0f;
constexpr float kTutoSenses = 14.0f;  // the mage walks up to it from the tutorial's start
constexpr float kMeetSqrDistance = 6000.0f;
constexpr float kMeetingSeconds = 10.0f;
constexpr float kDialogueFrom = 5.0f;
const engine::Vector3 kFirePoint{0.0f, 1.6f, 1.0f};
const engine::Vector3 kDialoguePlace{0.0f, 4.2f, 0.0f};
const engine::Vector3 kFrontCameraPlace{0.0f, 2.5f, 7.0f};
constexpr int kFrontCameraPriority = 30;  // above every play camera while the ending plays

// The tutorial's boss: it cannot fall, and only a black hole ends the tutorial.
const engine::Vector3 kTutoPlace{0.0f, 1.0f, -92.0f};
constexpr float kTutoHp = 3000.0f;
constexpr float kTutoSpeed = 2.5f;
constexpr float kTutoShotDelay = 3.0f;
constexpr float kTutoPools = 14.0f;
constexpr float kTutoRings = 24.0f;
constexpr float kTutoMarker = 10.0f;
const engine::Color kTutoSkin{0.9f, 0.8f, 0.3f, 1.0f};

// The final boss: a long fight in the Dark land.
const engine::Vector3 kLastPlace{-95.0f, 1.0f, 0.0f};
constexpr float kLastHp = 4000.0f;
constexpr float kLastSpeed = 3.0f;
constexpr float kLastShotDelay = 2.0f;
constexpr float kLastPools = 10.0f;
constexpr float kLastRings = 18.0f;
constexpr float kLastMarker = 7.0f;
const engine::Color kLastSkin{0.25f, 0.1f, 0.35f, 1.0f};

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kCastLength = 1.5f;
constexpr float kCastAt = 0.7f;
constexpr float kShotLength = 1.0f;
constexpr float kShotAt = 0.45f;
constexpr float kDeathLength = 2.5f;

engine::GameObject& Aura(engine::World& world, engine::GameObject& body) {
    engine::GameObject& aura = BossPart(world, body, "Aura", engine::Vector3(0.0f), true);
    aura.AddComponent<engine::ParticleSystem>();
    return aura;
}

template <class Boss>
Boss& BuildStoryBoss(engine::World& world, engine::GameObject& body, const engine::Color& skin, float senses) {
    body.AddComponent<engine::Animator>(FlyingBossController());
    PrepareBossBody(world, body);
    Boss& boss = body.AddComponent<Boss>();
    DressBossBody(world, body, boss, skin, senses, kShotReach);
    boss.meetEvent = true;
    boss.meetSqrDistance = kMeetSqrDistance;
    boss.meetingSeconds = kMeetingSeconds;
    boss.dialogueFrom = kDialogueFrom;
    boss.firePoint = BossPart(world, body, "FirePoint", kFirePoint, true).transform();
    engine::GameObject& bubble = BossPart(world, body, "DialogueCanvas", kDialoguePlace, false);
    bubble.AddComponent<engine::Canvas>().worldSpace = true;
    bubble.AddComponent<engine::RectShape>().size = {320.0f, 80.0f};
    boss.dialogueCanvas = bubble;
    return boss;
}

void Say(engine::GameObject& bubble, const char* text) {
    bubble.AddComponent<engine::Text>().SetText(text);
}

}  // namespace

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
    controller->AddEvent("Fly Cast Spell 01", kCastAt, "AnimationEvent", "CastSpell01");
    controller->AddEvent("Fly Cast Spell 02", kCastAt, "AnimationEvent", "CastSpell02");
    controller->AddEvent("Fly Longbow Shoot Attack 01", kShotAt, "AnimationEvent", "Shoot");

    controller->AddAnyStateTransition("Die", {Condition::Trigger("Die")});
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
    for (const char* act : {"Fly Cast Spell 01", "Fly Cast Spell 02", "Fly Longbow Shoot Attack 01"})
        controller->AddTransition(act, "Fly Idle", {}, 1.0f);
    return controller;
}

engine::GameObject& BuildTutoBoss(engine::World& world, engine::Transform& parent, const char* name) {
    engine::GameObject& body = world.CreateGameObject(name, &parent);
    body.transform().SetPosition(kTutoPlace);
    TutoBoss& boss = BuildStoryBoss<TutoBoss>(world, body, kTutoSkin, kTutoSenses);
    // Set, or nothing could end the tutorial.
    boss.isAffectBlackHole = true;
    boss.fullHp = kTutoHp;
    boss.speed = kTutoSpeed;
    boss.fixedAttackDelay = kTutoShotDelay;
    boss.fixedSkillTimer = kTutoPools;
    boss.fixedSkillTimer2 = kTutoRings;
    boss.fixedSkillTimer3 = kTutoMarker;
    boss.aura.emplace_back(Aura(world, body));
    Say(*boss.dialogueCanvas, "Show me what you have learned!");
    return body;
}

engine::GameObject& BuildLastBoss(engine::World& world, engine::Transform& parent, const char* name) {
    engine::GameObject& body = world.CreateGameObject(name, &parent);
    body.transform().SetPosition(kLastPlace);
    LastBoss& boss = BuildStoryBoss<LastBoss>(world, body, kLastSkin, kSenses);
    // Clear: a black hole meets its resist and deals its damage.
    boss.isAffectBlackHole = false;
    boss.fullHp = kLastHp;
    boss.speed = kLastSpeed;
    boss.fixedAttackDelay = kLastShotDelay;
    boss.fixedSkillTimer = kLastPools;
    boss.fixedSkillTimer2 = kLastRings;
    boss.fixedSkillTimer3 = kLastMarker;
    boss.auras.emplace_back(Aura(world, body));
    Say(*boss.dialogueCanvas, "So you came this far, little mage.");

    engine::GameObject& front = BossPart(world, body, "FrontCamera", kFrontCameraPlace, false);
    front.transform().LookAt(body.transform().position() + engine::Vector3(0.0f, 1.5f, 0.0f));
    front.AddComponent<engine::VirtualCamera>().priority = kFrontCameraPriority;
    front.AddComponent<engine::ImpulseListener>();
    boss.frontCamera = front;
    return body;
}

}  // namespace scene
