/*
 * Fits out the box and bard objects that already stand under the save record's two parents,
 * pairing them by a land number k that runs from 1. A box gets its lid animation, glow, open
 * button and flying icon; a bard gets an offer panel whose accept button calls the advert method
 * for the same k. The hint cameras are handed to the advert controller, which ties a bard's advert
 * to the view of its box. Parts are joined by references set here, so the HUD and the advert
 * controller must exist first.
 */
#include "scene/TreasureScene.hpp"

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/Poet.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Treasure.hpp"
#include "game/core/scene/DoMoveY.hpp"
#include "game/core/scene/rotate.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/services/AdManager.hpp"
#include "scene/BossScene.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

using Condition = engine::AnimatorCondition;

// Box k in land k, a short walk from that land's start; bard k near the same start, singing of it.
const engine::Vector3 kBoxPlaces[Treasure::kBoxes] = {
    {-22.0f, 0.0f, -84.0f}, {84.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 84.0f}, {-84.0f, 0.0f, -20.0f}};
// Entry k - 1 belongs to bard k, as with the boxes. Each bard stands 40 to 44 m from its box: for
// k = 2 the offsets are 24 and 32, which makes 40.
const engine::Vector3 kBardPlaces[Treasure::kBoxes] = {
    {14.0f, 0.0f, -58.0f}, {60.0f, 0.0f, -12.0f}, {-12.0f, 0.0f, 60.0f}, {-60.0f, 0.0f, 12.0f}};
// A squared distance, 5 * 5 = 25; for a reach of 8 m it would have to be 64.
constexpr float kAppearIconDis = 25.0f;  // the open button shows within 5 m
const engine::Vector3 kKeeperPlace{1.5f, 0.0f, 0.0f};
constexpr float kGlowTurnPerFrame = 2.0f;
const engine::Vector3 kHintCameraOffset{0.0f, 8.0f, -10.0f};
constexpr float kHintCameraSeconds = 4.0f;  // real; then the play camera is live again
// Has to outrank the play camera, or switching a hint camera on would not change the view.
constexpr int kHintCameraPriority = 20;
const engine::Vector3 kOfferCameraOffset{0.0f, 2.5f, -4.0f};
constexpr float kWayPointHeight = 30.0f;  // the map markers float over the field

// Shared by the open button and the flying icon, so the icon sets out from where the player
// pressed.
const engine::Vector2 kOpenButtonPlace{640.0f, 280.0f};
const engine::Vector2 kOfferPlace{640.0f, 300.0f};

// Any state leads to Open on the trigger, and no transition leads back to Closed, so an opened lid
// stays open. Each call makes a new controller, so boxes don't share one.
std::shared_ptr<const engine::AnimatorController> BoxController() {
    auto controller = std::make_shared<engine::AnimatorController>("TreasureBox");
    controller->AddTrigger("Open");
    controller->AddState("Closed", 1.0f, true);
    controller->AddState("Open", 1.0f, false);
    controller->AddAnyStateTransition("Open", {Condition::Trigger("Open")});
    return controller;
}

// One bool drives both directions: the bard strums while it is set and falls back to Idle once it
// is cleared.
std::shared_ptr<const engine::AnimatorController> BardController() {
    auto controller = std::make_shared<engine::AnimatorController>("Bard");
    controller->AddBool("Strumming");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Strum", 1.0f, true);
    controller->AddTransition("Idle", "Strum", {Condition::If("Strumming")});
    controller->AddTransition("Strum", "Idle", {Condition::IfNot("Strumming")});
    return controller;
}

// Reads the box's position once, so the box must already be in its place. Box 1 at (-22, 0, -84)
// puts the camera at (-22, 8, -94), above and behind it, looking at the box.
engine::GameObject& HintCamera(engine::World& world, engine::Transform& box, int k) {
    const std::string name = "TreasureCam" + std::to_string(k);
    engine::GameObject& camera = world.CreateGameObject(name);
    camera.transform().SetPosition(box.position() + kHintCameraOffset);
    engine::VirtualCamera& view = camera.AddComponent<engine::VirtualCamera>();
    view.lookAt = box;
    view.priority = kHintCameraPriority;
    camera.AddComponent<DisableTimer>().timer = kHintCameraSeconds;
    // Off until an advert shows it; left on, it would take the view from the play camera as soon
    // as the scene starts.
    camera.SetActive(false);
    return camera;
}

// Expects k from 1 to kBoxes, since it indexes the places with k - 1. The row may be null, in
// which case the treasure's own icon list is left as it was.
void BuildBox(engine::World& world, engine::GameObject& box, int k, engine::Transform& hud, const FindedTreasure* row) {
    box.transform().SetPosition(kBoxPlaces[k - 1]);
    box.AddComponent<engine::Animator>(BoxController());
    Treasure& treasure = box.AddComponent<Treasure>();
    treasure.treasureIndex = k;
    treasure.appearIconDis = kAppearIconDis;
    engine::GameObject& glow = BossPart(world, box, "Glow", engine::Vector3(0.0f), false);
    rotate& turn = glow.AddComponent<rotate>();
    // With X and Z at zero the glow turns about the vertical axis alone.
    turn.XSpeed = turn.ZSpeed = 0.0f;
    turn.YSpeed = kGlowTurnPerFrame;
    treasure.effect = glow;
    treasure.npc = BossPart(world, box, "Keeper", kKeeperPlace, true);
    if (row != nullptr) treasure.treasueIcon = row->icons;

    const std::string buttonName = "OpenBox" + std::to_string(k);
    engine::Button& open = ButtonWidget(world, hud, buttonName.c_str(), kOpenButtonPlace, {200.0f, 72.0f}, "OpenBox");
    Label(world, open.transform(), "OpenText", {0.0f, 0.0f}, 28).SetText("OPEN");
    // Holds a Ref rather than a plain pointer, so a press after the treasure is gone does nothing.
    open.onClick.AddListener([self = engine::Ref<Treasure>(&treasure)] {
        if (self) self->OnBoxClick();
    });
    // Under the menu panels, which cover it while they are open.
    open.transform().SetAsFirstSibling();
    // Hidden until the player comes near; the treasure gets the object through buttonCanvas to
    // switch it.
    open.gameObject().SetActive(false);
    treasure.buttonCanvas = open.gameObject();

    const std::string flightName = "TreasureFlight" + std::to_string(k);
    // This parent sits at the origin with no size, so the icon below it can use the same HUD
    // coordinates as the button.
    engine::GameObject& flight = Widget(world, hud, flightName.c_str(), {0.0f, 0.0f}, {0.0f, 0.0f}, false);
    engine::GameObject& icon = Widget(world, flight.transform(), "Icon", kOpenButtonPlace, {96.0f, 96.0f});
    icon.transform().SetLocalScale(engine::Vector3(2.0f));
    engine::Image& picture = icon.AddComponent<engine::Image>();
    picture.sprite = "TreasureIcon";
    picture.color = FindedTreasure::ColorOf(k);
    // The picture flies across the HUD and must not catch touches meant for the buttons beneath
    // it.
    picture.raycastTarget = false;
    treasure.icon = icon.transform();
}

// The offer: a close view of the bard and the prompt with its two buttons.
void BuildBard(engine::World& world, engine::GameObject& bard, int k, engine::Transform& hud) {
    bard.transform().SetPosition(kBardPlaces[k - 1]);
    bard.AddComponent<engine::Animator>(BardController());
    Poet& poet = bard.AddComponent<Poet>();
    poet.indexNumber = k;

    const std::string offerName = "PoetOffer" + std::to_string(k);
    engine::GameObject& offer = Widget(world, hud, offerName.c_str(), kOfferPlace, {560.0f, 200.0f}, false);
    offer.transform().SetAsFirstSibling();
    offer.AddComponent<engine::Image>().sprite = "Panel";
    Label(world, offer.transform(), "OfferText", {0.0f, 50.0f}, 26, {520.0f, 60.0f})
        .SetText("Watch an advert to see where the treasure lies?");
    engine::Button& accept = ButtonWidget(world, offer.transform(), "AcceptButton", {-110.0f, -40.0f}, {180.0f, 64.0f}, "Button");
    Label(world, accept.transform(), "AcceptText", {0.0f, 0.0f}, 26).SetText("YES");
    // Chosen once while building and copied into the listener. The default branch serves k = 4,
    // the last value the caller passes.
    void (AdManager::*ask)() = nullptr;
    switch (k) {
        case 1: ask = &AdManager::Poet1; break;
        case 2: ask = &AdManager::Poet2; break;
        case 3: ask = &AdManager::Poet3; break;
        default: ask = &AdManager::Poet4; break;
    }
    // Looks the advert controller up at the press, not now, so accepting without one has no
    // effect.
    accept.onClick.AddListener([ask] {
        if (AdManager::instance != nullptr) (AdManager::instance->*ask)();
    });
    engine::Button& no = ButtonWidget(world, offer.transform(), "NoButton", {110.0f, -40.0f}, {180.0f, 64.0f}, "Button");
    Label(world, no.transform(), "NoText", {0.0f, 0.0f}, 26).SetText("NO");
    no.onClick.AddListener([self = engine::Ref<Poet>(&poet)] {
        if (self) self->No();
    });
    // A child of the offer, so switching the panel on or off takes the close view with it.
    engine::GameObject& view = world.CreateGameObject("PoetCamera", &offer.transform());
    engine::VirtualCamera& camera = view.AddComponent<engine::VirtualCamera>();
    camera.follow = bard.transform();
    camera.followOffset = kOfferCameraOffset;
    camera.lookAt = bard.transform();
    // The whole offer is stored here, not just the camera, because prompt and view have to appear
    // and vanish together.
    poet.poetCam = offer;

    engine::GameObject& marker = BossPart(world, bard, "WayPoint", engine::Vector3(0.0f), false);
    marker.AddComponent<DoMoveY>().MovePosition = kWayPointHeight;
    poet.wayPoint = marker;
}

}  // namespace

void BuildTreasures(engine::World& world, CoreObjects& core) {
    SaveManager* save = core.save.get();
    UIManager* hud = world.FindObjectOfType<UIManager>(true);
    // Without the record, the HUD or either parent nothing is built at all, rather than half a
    // set.
    if (save == nullptr || hud == nullptr || !save->treasures || !save->poets) return;
    const engine::Transform& boxes = save->treasures->transform();
    const engine::Transform& bards = save->poets->transform();
    AdManager* adverts = world.FindObjectOfType<AdManager>(true);
    // Pointers to the controller's own fields, so the loop can fill them by number. They stay null
    // without a controller, and then no hint cameras are created.
    engine::Ref<engine::GameObject>* hintCameras[Treasure::kBoxes] = {};
    if (adverts != nullptr) {
        hintCameras[0] = &adverts->treasureCam1;
        hintCameras[1] = &adverts->treasureCam2;
        hintCameras[2] = &adverts->treasureCam3;
        hintCameras[3] = &adverts->treasureCam4;
    }
    for (int k = 1; k <= Treasure::kBoxes; ++k) {
        // Boxes and bards are counted separately: with three boxes and four bards, k = 4 still
        // builds its bard.
        if (k <= boxes.childCount()) {
            engine::GameObject& box = boxes.GetChild(k - 1)->gameObject();
            BuildBox(world, box, k, hud->transform(), save->findeTreasure.get());
            // Must follow BuildBox, which moves the box to the place the camera is measured from.
            if (hintCameras[k - 1] != nullptr) *hintCameras[k - 1] = HintCamera(world, box.transform(), k);
        }
        if (k <= bards.childCount()) BuildBard(world, bards.GetChild(k - 1)->gameObject(), k, hud->transform());
    }
}

}  // namespace scene
