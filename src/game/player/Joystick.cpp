#include "game/player/Joystick.hpp"

#include <cmath>
#include <iostream>

#include "engine/core/Transform.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

Joystick* Joystick::instance = nullptr;

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

float Snap(float value) {
    if (value > 0.0f) return 1.0f;
    if (value < 0.0f) return -1.0f;
    return 0.0f;
}

}  // namespace

void Joystick::Awake() {
    ClaimInstance(instance, *this);
}

void Joystick::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void Joystick::VisitRefs(engine::RefVisitor& visit) {
    visit(background);
    visit(handle);
    visit.Each(positionGlow);
    visit(baseRect);
    visit(canvas);
}

float Joystick::Horizontal() const {
    return snapX ? Snap(input.x) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? Snap(input.y) : input.y;
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
    if (!canvas || !background) return;
    const engine::Vector2 centre = background->ScreenPosition();
    const engine::Vector2 radius = background->size * 0.5f;
    input = (eventData.position - centre) / (radius * canvas->scaleFactor);
    ApplyAxisOptions();
    HandleInput(engine::Magnitude(input), engine::Normalized(input));
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);
    ShowGlow(GlowIndexFor(input));
}

void Joystick::Start() {
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = GetComponent<engine::RectShape>();
    canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) std::cerr << "The Joystick is not placed inside a canvas\n";
    if (background) background->pivot = kCentre;
    if (handle) {
        handle->pivot = kCentre;
        handle->SetAnchoredPosition(engine::Vector2(0.0f));
    }
}

// Taking the stick takes the walk back from auto-move, even when the press itself moves nothing.
void Joystick::OnPointerDown(const engine::PointerEventData& eventData) {
    if (Player::instance != nullptr && Player::instance->autoMove) Player::instance->AutoMoveOff();
    OnDrag(eventData);
}

void Joystick::HandleInput(float magnitude, engine::Vector2 normalised) {
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = engine::Vector2(0.0f);
    }
}

void Joystick::ApplyAxisOptions() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

void Joystick::OnPointerUp(const engine::PointerEventData&) {
    input = engine::Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(engine::Vector2(0.0f));
    ShowGlow(-1);
}

int Joystick::GlowIndexFor(engine::Vector2 direction) {
    float angle = std::atan2(direction.x, direction.y) * engine::kRad2Deg;
    if (direction.x < 0.0f) angle += 360.0f;
    // The bands overlap by a degree; the first match wins.
    if (angle > 45.0f && angle < 135.0f) return kGlowRight;
    if (angle > 134.0f && angle < 225.0f) return kGlowDown;
    if (angle > 224.0f && angle < 315.0f) return kGlowLeft;
    return kGlowUp;
}

// Every highlight off, then the one at `index` on (none for an index out of range).
void Joystick::ShowGlow(int index) {
    for (const engine::Ref<engine::GameObject>& glow : positionGlow) {
        ShowObject(glow, false);
    }
    if (index < 0 || index >= static_cast<int>(positionGlow.size())) return;
    if (const engine::Ref<engine::GameObject>& glow = positionGlow[static_cast<std::size_t>(index)]) {
        glow->SetActive(true);
    }
}
