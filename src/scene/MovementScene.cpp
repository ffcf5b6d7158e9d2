#include "scene/MovementScene.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/GetBird.hpp"
#include "game/player/Joystick.hpp"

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
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) BuildStick(world, hud->transform());

    // The bat lord's event switches this on and, at its end, off: the switch-off grants the bird.
    engine::GameObject& grant = world.CreateGameObject("GetBird");
    grant.AddComponent<GetBird>();
    grant.SetActive(false);
}

}  // namespace scene
