/*
 * Adds small behaviours to objects that other builders have made: scene settings, start point
 * markers, the boss arrow, labels and rings for the field events, title clouds and HUD extras.
 * BuildSmallComponents looks up the mage, the intro camera and the HUD in the world and takes the
 * two managers from the core objects. It belongs after those builders, because a missing object is
 * skipped quietly and its extras are not added later.
 */
#include "scene/SmallScene.hpp"

#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/scene/Arrow.hpp"
#include "game/core/scene/CanvasOrdering.hpp"
#include "game/core/scene/DDOL.hpp"
#include "game/core/scene/DOMoveXAndRepeat.hpp"
#include "game/core/scene/DoMoveY.hpp"
#include "game/core/scene/DoScaleWhenShown.hpp"
#include "game/core/scene/FaceCamera.hpp"
#include "game/core/scene/FireWork.hpp"
#include "game/core/scene/LinkGameobjectONOFF.hpp"
#include "game/core/scene/LookCamera.hpp"
#include "game/core/scene/OnOffMainCanvas.hpp"
#include "game/core/scene/SetPhysicsLayersMatrix.hpp"
#include "game/core/scene/ShadowDistance.hpp"
#include "game/core/scene/SpawnPoint.hpp"
#include "game/core/scene/rotate.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

constexpr float kShadowDistance = 2000.0f;
const engine::Vector3 kArrowPlace{0.0f, 0.0f, 1.6f};  // at the mage's feet, ahead of it
constexpr float kArrowHeight = 0.15f;
constexpr float kEventPanelPopSeconds = 0.25f;
constexpr float kRingTurnPerFrame = 1.5f;  // degrees
constexpr float kNameLift = 0.5f;          // above the creature's bar
constexpr float kCloudSpeed = 0.6f;        // pixels per frame
constexpr float kCloudRepeat = -860.0f;
const engine::Vector2 kCloudsPlace{640.0f, 620.0f};
// Matched by position to the children of the quest enemies object, so the order here must follow
// the order there.
constexpr const char* kEventNames[] = {"Chicken", "Mushroom", "Bat Lord"};

void BuildSceneSettings(engine::World& world) {
    engine::GameObject& settings = world.CreateGameObject("SceneSettings");
    settings.AddComponent<SetPhysicsLayersMatrix>();
    settings.AddComponent<ShadowDistance>().shadowDistance = kShadowDistance;
    if (AudioManager* audio = world.FindObjectOfType<AudioManager>(true)) audio->gameObject().AddComponent<DDOL>();
}

void MarkStartPoints(GameManager& registry) {
    // Walks pointers to the registry's own references, so none is copied; a start position that
    // was not set is passed over.
    for (const engine::Ref<engine::Transform>* point :
         {&registry.tutoStartPosition, &registry.humanStartPosition, &registry.elfStartPosition,
          &registry.orcStartPosition, &registry.darkStartPosition}) {
        if (*point) (*point)->gameObject().AddComponent<SpawnPoint>();
    }
}

// The arrow is a child of the mage, so its local place moves and turns with the mage.
void BuildBossArrow(engine::World& world, GameManager& registry, Player& mage) {
    engine::GameObject& arrow = world.CreateGameObject("BossArrow", &mage.transform());
    arrow.transform().SetLocalPosition(kArrowPlace);
    Arrow& pointer = arrow.AddComponent<Arrow>();
    // An unset boss still adds a null entry, so index i in the arrow's list means the same boss as
    // index i in the registry.
    for (const engine::Ref<engine::GameObject>& boss : registry.bosses)
        pointer.bosses.emplace_back(boss ? &boss->transform() : nullptr);
    arrow.AddComponent<DoMoveY>().MovePosition = kArrowHeight;
}

// Each event's name over its creature, its bar turned to the camera, its panel popping in and a ring
// about the creature while the offer shows.
void DressFieldEvents(engine::World& world, const SaveManager& save, const Player& mage) {
    const engine::Transform* quests = save.questEnemies.get();
    if (quests == nullptr) return;
    // Stops at the shorter of the two: with five children and three names, the last two creatures
    // stay undressed.
    for (int i = 0; i < quests->childCount() && i < static_cast<int>(std::size(kEventNames)); ++i) {
        engine::GameObject& creature = quests->GetChild(i)->gameObject();
        const TempAni* event = creature.GetComponent<TempAni>();
        engine::Transform* bar = creature.transform().Find("HpBar");
        // A creature without the event component or the bar is skipped, but the index still
        // advances, so the creatures after it keep their own names.
        if (event == nullptr || bar == nullptr) continue;
        // Needs the mage's main camera, which the camera rig assigns. Without it the bar is left
        // as it is, while the name and the ring are still added.
        if (mage.mainCam) bar->gameObject().AddComponent<LookCamera>().target = mage.mainCam->transform();

        engine::GameObject& name = world.CreateGameObject("NameLabel", &creature.transform());
        // Placed relative to the bar, not the creature's origin, so it suits creatures of any
        // height: a bar at y = 2.0 puts the name at 2.5.
        name.transform().SetLocalPosition(bar->localPosition() + engine::Vector3(0.0f, kNameLift, 0.0f));
        name.AddComponent<engine::Canvas>().worldSpace = true;
        FaceCamera& face = name.AddComponent<FaceCamera>();
        face.label = name.AddComponent<engine::Text>();
        face.SetText(kEventNames[i]);

        engine::GameObject& ring = world.CreateGameObject("FightRing", &creature.transform());
        rotate& turn = ring.AddComponent<rotate>();
        turn.XSpeed = 0.0f;
        // Turns about the vertical axis alone; at 1.5 degrees a frame, a full turn takes 240
        // frames.
        turn.YSpeed = kRingTurnPerFrame;
        turn.ZSpeed = 0.0f;
        // Starts hidden and is handed to the link on the event panel below. A creature whose event
        // has no panel keeps a ring that nothing here will show.
        ring.SetActive(false);
        if (engine::GameObject* panel = event->eventCanvas.get()) {
            panel->AddComponent<DoScaleWhenShown>().duration = kEventPanelPopSeconds;
            panel->AddComponent<LinkGameobjectONOFF>().linkedObj = ring;
        }
    }
}

// Clouds drift across the title and come round again.
void BuildTitleClouds(engine::World& world) {
    IntroCamera* intro = world.FindObjectOfType<IntroCamera>(true);
    // The search takes in inactive objects, so the clouds are built even if the intro is switched
    // off at this point. Without an intro or a title canvas there is nothing to hang them on.
    engine::Transform* canvas = intro != nullptr ? intro->transform().Find("TitleCanvas") : nullptr;
    if (canvas == nullptr) return;
    // A holder without size: it gives the clouds a common origin, and they set their x from it,
    // one at -400 and one at 300.
    engine::GameObject& clouds = Widget(world, *canvas, "Clouds", kCloudsPlace, {0.0f, 0.0f});
    for (const float x : {-400.0f, 300.0f}) {
        engine::GameObject& cloud = Widget(world, clouds.transform(), "Cloud", {x, 0.0f}, {360.0f, 120.0f});
        engine::Image& picture = cloud.AddComponent<engine::Image>();
        picture.sprite = "TitleCloud";
        // The clouds pass over the title, so they must not catch touches meant for what lies under
        // them.
        picture.raycastTarget = false;
        DOMoveXAndRepeat& drift = cloud.AddComponent<DOMoveXAndRepeat>();
        drift.speed = kCloudSpeed;
        drift.repeatPosition = kCloudRepeat;
    }
}

// The waypoint canvas is a separate world-space object, and the HUD's ordering component is given
// a reference to it. The boss-clear text and the death panel are optional, and each is dressed
// only if the HUD has it.
void DressHud(engine::World& world, UIManager& hud) {
    engine::GameObject& waypoints = world.CreateGameObject("WaypointCanvas");
    waypoints.AddComponent<engine::Canvas>().worldSpace = true;
    hud.gameObject().AddComponent<CanvasOrdering>().waypointCanvas = waypoints.GetComponent<engine::Canvas>();
    if (hud.bossClearText) hud.bossClearText->gameObject().AddComponent<FireWork>();
    if (hud.dieInfo) hud.dieInfo->AddComponent<OnOffMainCanvas>().mainCanvas = hud.gameObject();
}

}  // namespace

// Each step depends on its own objects alone: without a registry the field events are still
// dressed, and without a mage the start points are still marked. The scene settings come first and
// need neither.
void BuildSmallComponents(engine::World& world, CoreObjects& core) {
    BuildSceneSettings(world);
    GameManager* registry = core.game.get();
    Player* mage = world.FindObjectOfType<Player>(true);
    if (registry != nullptr) MarkStartPoints(*registry);
    if (registry != nullptr && mage != nullptr) BuildBossArrow(world, *registry, *mage);
    if (core.save && mage != nullptr) DressFieldEvents(world, *core.save, *mage);
    BuildTitleClouds(world);
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) DressHud(world, *hud);
}

}  // namespace scene
