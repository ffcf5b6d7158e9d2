/*
 * Dresses the first three children of the save's quest group as a chicken, a mushroom and a bat
 * lord that wait for the mage before they fight. One spec per creature feeds a shared builder,
 * which adds the hull, clips, sensor, health bar and two components: TempAni, which waits, and the
 * fighting one, which starts disabled. The Fight button on the HUD panel calls TempAni::Fight to
 * lead from one to the other. Each creature's attack object and the bat lord's bird timeline are
 * set after the shared part. The HUD and the GetBird object are looked up once during the build,
 * so they must exist by then.
 */
#include "scene/FieldEventScene.hpp"

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/timeline/Director.hpp"
#include "engine/timeline/Timeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/bosses/BatLord.hpp"
#include "game/bosses/Chicken.hpp"
#include "game/bosses/MushRoom.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/GetBird.hpp"
#include "scene/BossScene.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

// What each creature fights like. The three are optional side fights, each a little harder than the
// stage boss of the land it stands in.
struct CreatureSpec {
    // Shown as the panel's title and used to build other names, such as "ChickenEvent" and
    // "ChickenSkin", so each creature needs its own.
    const char* name;
    engine::Color skin;
    float fullHp;
    float attackDelay;
    float skillSeconds;
    float senses;      // metres
    float speed;       // none for the mushroom
    float reach;       // the walker stops this close to its target
    int blow;          // the peck or the strike
    float bodyRadius;
    // Besides the hull, this places the text anchor, the health bar and the height of the blow, so
    // a taller body moves them all.
    float bodyHeight;
};

const CreatureSpec kChicken{.name = "Chicken",
                            .skin = {0.95f, 0.9f, 0.75f, 1.0f},
                            .fullHp = 900.0f,
                            .attackDelay = 1.2f,
                            .skillSeconds = 9.0f,
                            .senses = 25.0f,
                            .speed = 4.0f,
                            .reach = 1.8f,
                            .blow = 8,
                            .bodyRadius = 0.6f,
                            .bodyHeight = 1.4f};
// Speed, reach and blow stay at zero because nothing reads them for the mushroom: it gets no
// PathAgent, and its attack object is a muzzle instead of a Blow.
const CreatureSpec kMushroom{.name = "Mushroom",
                             .skin = {0.8f, 0.25f, 0.2f, 1.0f},
                             .fullHp = 1400.0f,
                             .attackDelay = 2.0f,
                             .skillSeconds = 8.0f,
                             .senses = 30.0f,
                             .speed = 0.0f,
                             .reach = 0.0f,
                             .blow = 0,
                             .bodyRadius = 0.9f,
                             .bodyHeight = 2.0f};
const CreatureSpec kBatLord{.name = "BatLord",
                            .skin = {0.3f, 0.15f, 0.35f, 1.0f},
                            .fullHp = 1800.0f,
                            .attackDelay = 1.5f,
                            .skillSeconds = 10.0f,
                            .senses = 30.0f,
                            .speed = 4.5f,
                            .reach = 2.2f,
                            .blow = 12,
                            .bodyRadius = 0.8f,
                            .bodyHeight = 2.4f};

constexpr float kRepeatAttackSeconds = 1.0f;
// Both limits are squared metres, to compare with a squared distance without a root. The wide gap
// keeps the canvas from flickering at the edge: at 15 m the square is 225, which neither opens nor
// closes it.
constexpr float kMeetSqrDistance = 100.0f;    // the canvas opens within 10 m
constexpr float kLeaveSqrDistance = 1000.0f;  // and closes beyond about 31.6 m
constexpr float kBirdShownSeconds = 4.0f;     // the bird's sequence
constexpr float kBirdTimelineSeconds = 4.5f;  // ends after the grant has switched off

// Clip lengths and where their events fall, in seconds.
constexpr float kLoopLength = 1.0f;
constexpr float kBlowLength = 0.9f;
// The hit is open for 0.3 s, from 0.3 to 0.6 s of a 0.9 s clip. Keep the order opens, closes,
// length when retiming, so that both events fall inside the clip.
constexpr float kBlowOpens = 0.3f;
constexpr float kBlowCloses = 0.6f;
constexpr float kShotLength = 0.8f;
constexpr float kShotLeaves = 0.4f;
constexpr float kSkillLength = 1.5f;
constexpr float kSkillCasts = 0.7f;
constexpr float kDeathLength = 1.5f;

const engine::Vector2 kCanvasPlace{640.0f, 560.0f};
const engine::Vector2 kCanvasSize{420.0f, 150.0f};
// Relative to the panel, since the button is its child; kCanvasPlace is relative to the HUD.
const engine::Vector2 kFightPlace{0.0f, -30.0f};
const engine::Vector2 kFightSize{220.0f, 72.0f};

// Idle, a blow that opens and closes its hit, a skill, the death; the chicken also has its waiting pose
// and its run.
std::shared_ptr<const engine::AnimatorController> CreatureController(const char* name, const char* skill,
                                                                     bool chicken, bool shoots) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddTrigger("attack");
    // The caller names this trigger: "cast" for the chicken, "skill" for the other two. The
    // any-state transition to Skill below must use the same name.
    controller->AddTrigger(skill);
    controller->AddTrigger("die");
    if (chicken) {
        controller->AddBool("firstani");
        controller->AddBool("run");
        controller->AddState("Wait", kLoopLength, true);
    }
    controller->AddState("Idle", kLoopLength, true);
    // The bat lord walks as well but has no Run state, so it moves without a clip of its own for
    // that.
    if (chicken) controller->AddState("Run", kLoopLength, true);
    controller->AddState("Attack", shoots ? kShotLength : kBlowLength, false);
    controller->AddState("Skill", kSkillLength, false);
    controller->AddState("Die", kDeathLength, false);
    controller->SetDefaultState("Idle");
    // A shooter has a single moment, when the shot leaves at 0.4 s; a striker needs a pair of
    // events to bound its hit.
    if (shoots) {
        controller->AddEvent("Attack", kShotLeaves, "shoot");
    } else {
        controller->AddEvent("Attack", kBlowOpens, "AttackStart");
        controller->AddEvent("Attack", kBlowCloses, "AttackEnd");
    }
    controller->AddEvent("Skill", kSkillCasts, "Skill");
    // Entered from any state, so a death or a skill can cut in on a blow without a transition from
    // each state. Die has no transition back to Idle, unlike Attack and Skill.
    controller->AddAnyStateTransition("Die", {Condition::Trigger("die")});
    controller->AddAnyStateTransition("Skill", {Condition::Trigger(skill)});
    controller->AddAnyStateTransition("Attack", {Condition::Trigger("attack")});
    controller->AddTransition("Attack", "Idle", {}, 1.0f);
    controller->AddTransition("Skill", "Idle", {}, 1.0f);
    if (chicken) {
        // A flag and not a trigger: the chicken holds Wait for as long as "firstani" is set. Run
        // is entered from Idle only, so a chicken released with "run" already set passes Wait,
        // Idle, Run.
        controller->AddAnyStateTransition("Wait", {Condition::If("firstani")});
        controller->AddTransition("Wait", "Idle", {Condition::IfNot("firstani")});
        controller->AddTransition("Idle", "Run", {Condition::If("run")});
        controller->AddTransition("Run", "Idle", {Condition::IfNot("run")});
    }
    return controller;
}

// The event's panel on the HUD, closed at the start, with its Fight button bound to the creature's wait.
engine::GameObject& EventCanvas(engine::World& world, engine::Transform& hud, TempAni& waiting, const char* name) {
    const std::string panelName = std::string(name) + "Event";
    engine::GameObject& panel = Widget(world, hud, panelName.c_str(), kCanvasPlace, kCanvasSize, true);
    // Under the menu panels, which cover it while they are open.
    panel.transform().SetAsFirstSibling();
    panel.AddComponent<engine::Image>().sprite = "Panel";
    Label(world, panel.transform(), "NameText", {0.0f, 40.0f}, 28).SetText(name);
    // The listener below holds a Ref to the waiting component and tests it at each press, so a
    // press with the Ref empty does nothing.
    engine::Button& fight = ButtonWidget(world, panel.transform(), "FightButton", kFightPlace, kFightSize, "Button");
    Label(world, fight.transform(), "FightText", {0.0f, 0.0f}, 30).SetText("FIGHT");
    fight.onClick.AddListener([event = engine::Ref<TempAni>(&waiting)] {
        if (event) event->Fight();
    });
    panel.SetActive(false);
    return panel;
}

// Adds what the three creatures share and returns the fighting component still disabled. The
// caller must set attackObj, whose type and starting state differ between creatures. The body
// should arrive without children, or the text anchor will not be the first. With a null `hud` the
// creature is built without a panel, and so without a Fight button.
template <class Creature>
Creature& DressCreature(engine::World& world, engine::GameObject& body, const CreatureSpec& spec, TempAni::EnemyType type,
                        const char* skill, engine::Transform* hud) {
    const bool chicken = type == TempAni::EnemyType::Chicken;
    const bool walks = type != TempAni::EnemyType::Mushroom;
    // The first child is the text anchor.
    BossPart(world, body, "TextAnchor", {0.0f, spec.bodyHeight + 0.6f, 0.0f}, true);
    // The centre is half the height, so the capsule stands on the body's origin: the chicken's 1.4
    // m gives a centre at 0.7 and a span from 0 to 1.4. As a trigger it reports touches without
    // pushing anything.
    engine::CapsuleCollider& hull = body.AddComponent<engine::CapsuleCollider>();
    hull.radius = spec.bodyRadius;
    hull.height = spec.bodyHeight;
    hull.center = {0.0f, spec.bodyHeight * 0.5f, 0.0f};
    hull.isTrigger = true;
    // The last argument makes the one creature that does not walk, the mushroom, the one that
    // shoots.
    body.AddComponent<engine::Animator>(CreatureController(spec.name, skill, chicken, !walks));
    if (walks) {
        // Starts disabled so the figure stays in place while it waits. The mushroom has neither
        // this agent nor the DestinationSetter, so code shared by the three must not count on
        // them.
        engine::PathAgent& agent = body.AddComponent<engine::PathAgent>();
        agent.maxSpeed = spec.speed;
        agent.endReachedDistance = spec.reach;
        agent.SetEnabled(false);
        body.AddComponent<engine::DestinationSetter>();
    }
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = spec.senses;
    // The mask is looked up by layer name, which is why BuildFieldEvents registers "Player" before
    // it dresses any creature.
    sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});

    TempAni& waiting = body.AddComponent<TempAni>();
    waiting.enemyType = type;
    waiting.meetSqrDistance = kMeetSqrDistance;
    waiting.leaveSqrDistance = kLeaveSqrDistance;
    if (hud != nullptr) waiting.eventCanvas = EventCanvas(world, *hud, waiting, spec.name);

    Creature& creature = body.AddComponent<Creature>();
    creature.fullHp = spec.fullHp;
    creature.fixedAttackDelay = spec.attackDelay;
    creature.fixedSkillTimer = spec.skillSeconds;
    creature.repeatAttackDelay = kRepeatAttackSeconds;

    engine::GameObject& model = BossPart(world, body, "Body", engine::Vector3(0.0f), true);
    // A material of its own per creature, so a change of colour on one does not show on the
    // others. The creature keeps it as originalMaterial beside the renderer.
    engine::Material& look = world.System<engine::AssetRegistry>().CreateMaterial(std::string(spec.name) + "Skin");
    look.SetColor(spec.skin);
    engine::SkinnedMeshRenderer& renderer = model.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetSharedMaterial(look);
    creature.skinnedMeshRenderer = renderer;
    creature.originalMaterial = look;

    // Sits 0.3 m above the head, under the text anchor at 0.6 m: for the chicken, 1.7 and 2.0 m.
    engine::GameObject& bar = BossPart(world, body, "HpBar", {0.0f, spec.bodyHeight + 0.3f, 0.0f}, true);
    bar.AddComponent<engine::Canvas>().worldSpace = true;
    engine::Image& fill = bar.AddComponent<engine::Image>();
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.color = engine::Color::red;
    creature.hpBar = fill;
    // Off until Fight: the waiting figure neither walks nor strikes.
    creature.SetEnabled(false);
    return creature;
}

// A blow: a trigger box ahead of the body with its hit record.
engine::GameObject& Blow(engine::World& world, engine::GameObject& body, const CreatureSpec& spec, bool shown) {
    // Ahead by 0.7 of the reach, with a box 0.7 m deep on either side. For the chicken that covers
    // 0.56 to 1.96 m, which includes the 1.8 m where it stops; for the bat lord 0.84 to 2.24 m,
    // with a stop at 2.2. Beyond a reach of about 2.33 m the box would end short of the stopping
    // distance and need more depth.
    engine::GameObject& blow = BossPart(world, body, "AttackObj", {0.0f, spec.bodyHeight * 0.5f, spec.reach * 0.7f}, shown);
    blow.SetTag("EnemyAttack");
    engine::BoxCollider& reach = blow.AddComponent<engine::BoxCollider>();
    reach.size = {1.4f, 1.4f, 1.4f};
    reach.isTrigger = true;
    blow.AddComponent<EnemyAttack>().power = spec.blow;
    return blow;
}

// Builds the bird's sequence on a switched-off object, so it waits until that object is switched
// on.
engine::GameObject& BirdTimeline(engine::World& world) {
    auto timeline = std::make_shared<engine::Timeline>("GetBird", kBirdTimelineSeconds);
    timeline->AddActivation("GetBird", 0.0f, kBirdShownSeconds);
    engine::GameObject& object = world.CreateGameObject("GetBirdTimeline");
    engine::Director& director = object.AddComponent<engine::Director>(std::move(timeline));
    director.wrapMode = engine::DirectorWrapMode::None;
    // The end of the track switches the bird grant off, which grants the bird.
    GetBird* grant = world.FindObjectOfType<GetBird>(true);
    // The search includes inactive objects because the grant is created switched off. If there is
    // none yet, the track is bound to nothing and its end grants no bird.
    director.SetBinding("GetBird", grant != nullptr ? &grant->gameObject() : nullptr);
    object.SetActive(false);
    return object;
}

}  // namespace

// Creatures are matched to children by position: 0 the chicken, 1 the mushroom, 2 the bat lord, so
// reordering the group swaps the fights. With no save, no group or fewer than three children it
// returns before touching anything, so a partial set is never built.
void BuildFieldEvents(engine::World& world, CoreObjects& core) {
    engine::Transform* quests = core.save ? core.save->questEnemies.get() : nullptr;
    if (quests == nullptr || quests->childCount() < 3) return;
    engine::LayerMask::AddLayer("Enemy");
    engine::LayerMask::AddLayer("Player");
    UIManager* ui = world.FindObjectOfType<UIManager>(true);
    engine::Transform* hud = ui != nullptr ? &ui->transform() : nullptr;

    Chicken& chicken = DressCreature<Chicken>(world, quests->GetChild(0)->gameObject(), kChicken,
                                              TempAni::EnemyType::Chicken, "cast", hud);
    // The whole object is off here and serves as the chicken's attack object. The bat lord's
    // strike object stays on, and its collider alone is switched off and handed over.
    chicken.attackObj = Blow(world, chicken.gameObject(), kChicken, false);

    MushRoom& mushroom = DressCreature<MushRoom>(world, quests->GetChild(1)->gameObject(), kMushroom,
                                                 TempAni::EnemyType::Mushroom, "skill", hud);
    // Squared metres: about 22.4 m, within the 30 m it senses.
    mushroom.attackSqrDistance = 500.0f;
    mushroom.attackObj = BossPart(world, mushroom.gameObject(), "Muzzle", {0.0f, 1.2f, 1.0f}, true);

    BatLord& batLord = DressCreature<BatLord>(world, quests->GetChild(2)->gameObject(), kBatLord,
                                              TempAni::EnemyType::BatLord, "skill", hud);
    engine::GameObject& strike = Blow(world, batLord.gameObject(), kBatLord, true);
    // Never null, since Blow has just added the box.
    engine::BoxCollider* reach = strike.GetComponent<engine::BoxCollider>();
    reach->SetEnabled(false);
    batLord.attackObj = reach;
    batLord.getbirdTimeline = BirdTimeline(world);
}

}  // namespace scene
