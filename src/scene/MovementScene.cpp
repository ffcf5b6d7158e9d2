#include "scene/MovementScene.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/GetBird.hpp"
#include "game/player/Joystick.hpp"

namespace scene {

namespace {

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
    if (UIManager* hud = world.FindObjectOfType<UIManager>(true)) BuildStick(world, hud->transform());

    // The bat lord's event switches this on and, at its end, off: the switch-off grants the bird.
    engine::GameObject& grant = world.CreateGameObject("GetBird");
    grant.AddComponent<GetBird>();
    grant.SetActive(false);
}

}  // namespace scene
