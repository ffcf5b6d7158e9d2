#include "scene/MovementScene.hpp"

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/AnimalDamage.hpp"
#include "game/player/Bird.hpp"
#include "game/player/GetBird.hpp"
#include "game/player/Horse.hpp"
#include "game/player/Joystick.hpp"
#include "game/player/Player.hpp"
#include "game/player/ThirdPersonMovement.hpp"

namespace scene {

namespace {

constexpr const char* kPropsLayer = "Props";

// The stick sits bottom left, where a left thumb rests; its root is the touch area around the base.
constexpr engine::Vector2 kStickPosition{190.0f, 170.0f};
constexpr engine::Vector2 kStickArea{340.0f, 300.0f};
constexpr float kBaseSize = 220.0f;
constexpr float kKnobSize = 96.0f;
constexpr float kStickDeadZone = 0.1f;
constexpr float kGlowOffset = 80.0f;

engine::RectShape& Shape(engine::World& world, engine::Transform& parent, const char* name, engine::Vector2 position,
                         engine::Vector2 size) {
    engine::GameObject& object = world.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition({position.x, position.y, 0.0f});
    engine::RectShape& shape = object.AddComponent<engine::RectShape>();
    shape.size = size;
    return shape;
}

engine::Image& Sprite(engine::RectShape& shape, const char* sprite, bool raycastTarget) {
    engine::Image& image = shape.gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = raycastTarget;
    return image;
}

// Ground that dips below height 0 on "Props": the movers will not walk onto it, the bird will not land on
// it and nothing spawns there. Cliffs ring the field; two ponds lie inside it.
constexpr float kFieldHalfSize = 140.0f;
constexpr float kCliffWidth = 20.0f;
constexpr float kBarrierTop = -0.5f;
constexpr float kBarrierDepth = 4.0f;

struct Pond {
    const char* name;
    engine::Vector3 centre;  // on the ground plane
    engine::Vector2 size;    // x and z
};

const Pond kPonds[] = {
    {"PondHuman", {35.0f, 0.0f, -35.0f}, {18.0f, 12.0f}},
    {"PondDark", {-40.0f, 0.0f, 45.0f}, {14.0f, 20.0f}},
};

void Barrier(engine::World& world, engine::Transform& parent, int layer, const char* name, engine::Vector3 centre,
             engine::Vector2 size) {
    engine::GameObject& barrier = world.CreateGameObject(name, &parent);
    barrier.SetLayer(layer);
    barrier.transform().SetPosition({centre.x, kBarrierTop - 0.5f * kBarrierDepth, centre.z});
    barrier.AddComponent<engine::BoxCollider>().size = {size.x, kBarrierDepth, size.y};
}

void BuildProps(engine::World& world) {
    const int layer = world.System<engine::PhysicsWorld>().layers().AddLayer(kPropsLayer);
    engine::Transform& props = world.CreateGameObject("Props").transform();
    const float edge = kFieldHalfSize + 0.5f * kCliffWidth;
    const float span = 2.0f * (kFieldHalfSize + kCliffWidth);
    Barrier(world, props, layer, "CliffNorth", {0.0f, 0.0f, edge}, {span, kCliffWidth});
    Barrier(world, props, layer, "CliffSouth", {0.0f, 0.0f, -edge}, {span, kCliffWidth});
    Barrier(world, props, layer, "CliffEast", {edge, 0.0f, 0.0f}, {kCliffWidth, span});
    Barrier(world, props, layer, "CliffWest", {-edge, 0.0f, 0.0f}, {kCliffWidth, span});
    for (const Pond& pond : kPonds)
        Barrier(world, props, layer, pond.name, pond.centre, pond.size);
}

// The probe looks 2.5 units down from half a unit up: deep enough for the ponds and cliffs.
constexpr float kGroundDepth = 3.0f;
constexpr float kMageSpeed = 6.0f;
constexpr float kHorseSpeed = 10.0f;
constexpr float kBirdSpeed = 12.0f;
constexpr engine::Vector3 kBirdBody{0.0f, 1.6f, 0.0f};  // the saddle bone the rider hangs on

// A mount's animator: its own moving flag between an idle and a moving loop.
std::shared_ptr<const engine::AnimatorController> MountAnimator(const char* name, const char* flag,
                                                                const char* moving) {
    using engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddBool(flag);
    controller->AddState("Idle", 1.5f, true);
    controller->AddState(moving, 0.7f, true);
    controller->AddTransition("Idle", moving, {AnimatorCondition::If(flag)});
    controller->AddTransition(moving, "Idle", {AnimatorCondition::IfNot(flag)});
    return controller;
}

ThirdPersonMovement& AddMover(engine::World& world, engine::GameObject& body, const Player& mage, float speed) {
    ThirdPersonMovement& mover = body.AddComponent<ThirdPersonMovement>();
    mover.controller = body.GetComponent<engine::CharacterController>();
    if (mage.mainCam) mover.cam = mage.mainCam->transform();
    mover.speed = speed;
    mover.groundCheck = world.CreateGameObject("GroundCheck", &body.transform()).transform();
    mover.groundDepth = kGroundDepth;
    return mover;
}

// A mount waits switched off until the mage gets on; enemy attacks that reach its hitbox hit the rider.
engine::GameObject& Mount(engine::World& world, const char* name, int layer, const char* flag, const char* moving) {
    engine::GameObject& mount = world.CreateGameObject(name);
    mount.SetLayer(layer);
    mount.AddComponent<engine::Animator>(MountAnimator(name, flag, moving));
    engine::CharacterController& body = mount.AddComponent<engine::CharacterController>();
    body.radius = 0.7f;
    body.height = 2.0f;
    engine::GameObject& hitBox = world.CreateGameObject(std::string(name) + "HitBox", &mount.transform());
    hitBox.SetLayer(layer);
    engine::CapsuleCollider& hit = hitBox.AddComponent<engine::CapsuleCollider>();
    hit.isTrigger = true;
    hit.radius = 0.8f;
    hit.height = 2.4f;
    hit.center = {0.0f, 1.2f, 0.0f};
    hitBox.AddComponent<AnimalDamage>();
    mount.SetActive(false);
    return mount;
}

void BuildMounts(engine::World& world, Player& mage) {
    const int layer = mage.gameObject().layer();

    AddMover(world, mage.gameObject(), mage, kMageSpeed);
    mage.thirdPersonMovement = mage.gameObject().GetComponent<ThirdPersonMovement>();

    engine::GameObject& horse = Mount(world, "Horse", layer, "run", "Run");
    horse.AddComponent<Horse>();
    AddMover(world, horse, mage, kHorseSpeed).isRide = true;
    mage.horseAni = horse.GetComponent<engine::Animator>();
    // The rider joins the mount's children when it gets on: room made here, so mounting allocates nothing.
    horse.transform().ReserveChildren(horse.transform().childCount() + 1);

    engine::GameObject& bird = Mount(world, "Bird", layer, "fly", "Fly");
    engine::Transform& body = world.CreateGameObject("Body", &bird.transform()).transform();
    body.SetLocalPosition(kBirdBody);
    body.ReserveChildren(1);
    bird.AddComponent<Bird>().body = body;
    AddMover(world, bird, mage, kBirdSpeed).isFly = true;
    mage.birdAni = bird.GetComponent<engine::Animator>();
}

// The mount buttons call the toggles of whichever mage is live when pressed.
void BindMountButtons(UIManager& hud) {
    const struct {
        engine::GameObject* button;
        const char* sprite;
        void (Player::*toggle)();
    } buttons[] = {{hud.rideButton.get(), "RideButton", &Player::Ride},
                   {hud.flyButton.get(), "FlyButton", &Player::Fly}};
    for (const auto& entry : buttons) {
        if (entry.button == nullptr) continue;
        entry.button->AddComponent<engine::Image>().sprite = entry.sprite;
        entry.button->AddComponent<engine::Button>().onClick.AddListener([toggle = entry.toggle] {
            if (Player::instance != nullptr) (Player::instance->*toggle)();
        });
    }
}

void BuildStick(engine::World& world, engine::Transform& canvas) {
    engine::RectShape& area = Shape(world, canvas, "Joystick", kStickPosition, kStickArea);
    // An invisible pad: a press anywhere near the base takes the stick.
    Sprite(area, "", true).color = engine::Color::clear;
    Joystick& stick = area.gameObject().AddComponent<Joystick>();
    stick.deadZone = kStickDeadZone;

    engine::RectShape& base = Shape(world, area.transform(), "Background", {0.0f, 0.0f}, {kBaseSize, kBaseSize});
    Sprite(base, "JoystickBackground", false);
    engine::RectShape& knob = Shape(world, base.transform(), "Handle", {0.0f, 0.0f}, {kKnobSize, kKnobSize});
    Sprite(knob, "JoystickHandle", false);
    stick.background = base;
    stick.handle = knob;

    // In Joystick::Glow order: up, left, right, down.
    const struct {
        const char* name;
        engine::Vector2 position;
    } glows[] = {{"GlowUp", {0.0f, kGlowOffset}},
                 {"GlowLeft", {-kGlowOffset, 0.0f}},
                 {"GlowRight", {kGlowOffset, 0.0f}},
                 {"GlowDown", {0.0f, -kGlowOffset}}};
    for (const auto& glow : glows) {
        engine::RectShape& shape = Shape(world, base.transform(), glow.name, glow.position, {64.0f, 64.0f});
        Sprite(shape, "JoystickGlow", false);
        shape.gameObject().SetActive(false);
        stick.positionGlow.emplace_back(shape.gameObject());
    }
}

}  // namespace

void BuildMovement(engine::World& world, CoreObjects& core) {
    (void)core;
    BuildProps(world);
    if (Player* mage = world.FindObjectOfType<Player>(true)) BuildMounts(world, *mage);
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) {
        BuildStick(world, hud->transform());
        BindMountButtons(*hud);
    }

    // The bat lord's event switches this on and, at its end, off: the switch-off grants the bird.
    engine::GameObject& grant = world.CreateGameObject("GetBird");
    grant.AddComponent<GetBird>();
    grant.SetActive(false);
}

}  // namespace scene
