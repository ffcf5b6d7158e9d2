/*
 * Turns pointer drags into `input`, which other code reads as the walk direction. A press acts as
 * the first drag, each drag recomputes the input, the handle and the glow together, and a release
 * zeroes all three.
 */
#include "game/player/Joystick.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"
#include "game/player/StickPad.hpp"

Joystick* Joystick::instance = nullptr;

namespace {

// Any nonzero value becomes a full step: 0.05 reads as 1, -0.3 as -1.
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

// Snapping applies to these readers only; `input` itself keeps its analog value.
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
    const engine::Vector2 radius = background->size * 0.5f;
    input = StickPad::RawDeflection(eventData, *background, *canvas);
    // The locked axis is cleared before bounding, so it cannot count toward the magnitude. With
    // Horizontal, a raw (0.6, 3) becomes (0.6, 0) first.
    ApplyAxisOptions();
    input = StickPad::Bounded(input, deadZone);
    // With a background 200 wide, an x of 0.5 and a range of 1, the handle sits 50 right of its
    // anchor.
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);
    ShowGlow(GlowIndexFor(input));
}

void Joystick::Start() {
    // Passes the stored settings through their own setters, so a negative value becomes positive
    // before the first drag.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    StickPad::FirstFrame(*this, baseRect, canvas, background.get(), handle.get());
}

// Taking the stick takes the walk back from auto-move, even when the press itself moves nothing.
void Joystick::OnPointerDown(const engine::PointerEventData& eventData) {
    if (Player::instance != nullptr && Player::instance->autoMove) Player::instance->AutoMoveOff();
    OnDrag(eventData);
}

void Joystick::ApplyAxisOptions() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

void Joystick::OnPointerUp(const engine::PointerEventData&) {
    input = engine::Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(engine::Vector2(0.0f));
    // Glow indexes start at 0, so -1 selects none of them.
    ShowGlow(-1);
}

int Joystick::GlowIndexFor(engine::Vector2 direction) {
    return StickPad::GlowIndexFor(direction);
}

void Joystick::ShowGlow(int index) {
    StickPad::ShowGlow(positionGlow, index);
}
