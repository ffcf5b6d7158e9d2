/*
 * Adds the camera parts that need a finished mage: the sound listener on its main camera, the
 * dressing of its front cameras, a follower for the shadow light and the turning pad on the HUD.
 * BuildCameras looks up the Player and the UIManager in the world, so both have to be built before
 * it runs. Without a mage or its main camera it adds nothing, and without a HUD it leaves out only
 * the pad. The listener is made first because the front cameras are given a reference to it.
 */
#include "scene/CameraScene.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/CameraRotate.hpp"
#include "game/player/FollowPlayer.hpp"
#include "game/player/FrontCamera.hpp"
#include "game/player/GenerateImpulse.hpp"
#include "game/player/Player.hpp"
#include "game/player/VcamZoomIn.hpp"

namespace scene {

namespace {

// The pad sits on the right, left of the mount buttons and below the menu buttons, clear of every button.
constexpr engine::Vector2 kPadPosition{900.0f, 300.0f};
// Slightly larger than the drawn base of 160, which leaves a margin of 5 on each side where a
// touch still counts.
constexpr engine::Vector2 kPadArea{170.0f, 170.0f};
constexpr float kPadBaseSize = 160.0f;
constexpr float kPadKnobSize = 72.0f;
constexpr float kPadGlowOffset = 58.0f;
constexpr float kPadDeadZone = 0.1f;
constexpr float kCamRotateSpeed = 2.0f;  // degrees of heading per frame at full deflection

// A front camera opens a little wide and closes in on the mage.
constexpr float kFrontZoomWiden = 12.0f;
constexpr float kFrontZoomSeconds = 0.6f;
constexpr float kFrontShake = 0.4f;
constexpr float kFrontShakeSeconds = 0.2f;

// The light that keeps the mage's shadows in reach wherever it walks.
const engine::Vector3 kShadowLightOffset{0.0f, 40.0f, -20.0f};

// Makes one image of the pad, placed relative to its parent. Only the outer area is built with
// raycastTarget on; the base, knob and glows pass false so they do not catch the touch meant for
// the area beneath them.
engine::RectShape& PadShape(engine::World& world, engine::Transform& parent, const char* name,
                            const engine::Vector2& position, const engine::Vector2& size, const char* sprite,
                            bool raycastTarget) {
    engine::GameObject& object = world.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition({position.x, position.y, 0.0f});
    engine::RectShape& shape = object.AddComponent<engine::RectShape>();
    shape.size = size;
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = raycastTarget;
    return shape;
}

void BuildPad(engine::World& world, engine::Transform& hud, Player& mage) {
    engine::RectShape& area = PadShape(world, hud, "CameraRotate", kPadPosition, kPadArea, "", true);
    // Under every panel: an open menu takes the touches over the pad.
    area.transform().SetAsFirstSibling();
    // Fully transparent, yet still a raycast target: the area takes the touch and the pieces under
    // it do the drawing.
    area.GetComponent<engine::Image>()->color = engine::Color::clear;
    CameraRotate& pad = area.gameObject().AddComponent<CameraRotate>();
    // The pad copies the mage's camera references as they stand now, so the mage's play camera has
    // to be set before this.
    pad.freeLookCamera = mage.freeLookCamera;
    pad.CamRotateSpeed = kCamRotateSpeed;
    pad.deadZone = kPadDeadZone;
    pad.cam = mage.mainCam;
    engine::RectShape& base =
        PadShape(world, area.transform(), "Background", {0.0f, 0.0f}, {kPadBaseSize, kPadBaseSize}, "CameraPad", false);
    pad.background = base;
    // A child of the base at its centre, so the knob's offset is measured from the middle of the
    // pad.
    pad.handle = PadShape(world, base.transform(), "Handle", {0.0f, 0.0f}, {kPadKnobSize, kPadKnobSize},
                          "CameraPadHandle", false);
    // The glows enter positionGlow in this order: plus y, minus x, plus x, minus y. Code that
    // picks one by index depends on it.
    const engine::Vector2 glows[] = {
        {0.0f, kPadGlowOffset}, {-kPadGlowOffset, 0.0f}, {kPadGlowOffset, 0.0f}, {0.0f, -kPadGlowOffset}};
    for (const engine::Vector2& at : glows) {
        engine::RectShape& glow = PadShape(world, base.transform(), "Glow", at, {48.0f, 48.0f}, "CameraPadGlow", false);
        glow.gameObject().SetActive(false);
        pad.positionGlow.emplace_back(glow.gameObject());
    }
}

void DressFrontCameras(Player& mage, engine::AudioListener& listener) {
    for (const engine::Ref<engine::GameObject>& front : mage.frontCamera) {
        engine::GameObject* camera = front.get();
        // A slot in the mage's list may be empty, and the other cameras still get their parts.
        if (camera == nullptr) continue;
        camera->AddComponent<FrontCamera>().audioListener = listener;
        engine::VirtualCamera* view = camera->GetComponent<engine::VirtualCamera>();
        VcamZoomIn& zoom = camera->AddComponent<VcamZoomIn>();
        zoom.virtualCamera = view;
        // The zoom of the field of view is switched on only where a virtual camera was found.
        zoom.fov = view != nullptr;
        zoom.targetFOV = view != nullptr ? view->lens.fieldOfView : 0.0f;
        // The camera's own field of view is the goal, and the start is 12 wider: a lens of 40
        // opens at 52 and closes to 40 over 0.6 s. A change to the lens must come before this,
        // since the value is read once here.
        zoom.startFOV = zoom.targetFOV + kFrontZoomWiden;
        zoom.zoominTime = kFrontZoomSeconds;
        engine::ImpulseSource& shake = camera->AddComponent<engine::ImpulseSource>();
        shake.amplitudeGain = kFrontShake;
        shake.sustainTime = kFrontShakeSeconds;
        // Added after the impulse source, so the source is already on the object when this
        // component arrives.
        camera->AddComponent<GenerateImpulse>();
    }
}

}  // namespace

void BuildCameras(engine::World& world, CoreObjects& core) {
    (void)core;
    Player* mage = world.FindObjectOfType<Player>(true);
    if (mage == nullptr || !mage->mainCam) return;
    engine::AudioListener& listener = mage->mainCam->gameObject().AddComponent<engine::AudioListener>();
    DressFrontCameras(*mage, listener);
    world.CreateGameObject("ShadowLight").AddComponent<FollowPlayer>().distance = kShadowLightOffset;
    // The pad comes last and hangs under the HUD, so it shares the HUD's life and visibility.
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) BuildPad(world, hud->transform(), *mage);
}

}  // namespace scene
