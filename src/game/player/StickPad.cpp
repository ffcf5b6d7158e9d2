/*
 * Turns a pointer position into a stick vector and a highlight. RawDeflection measures the pointer
 * from the pad's centre in units of its radius, Bounded applies the dead zone and the unit limit,
 * and GlowIndexFor picks the index that ShowGlow expects. The functions keep no state between
 * calls.
 */
#include "game/player/StickPad.hpp"

#include <cmath>
#include <iostream>

#include "game/core/Switches.hpp"

namespace StickPad {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

}  // namespace

void FirstFrame(const engine::Component& self, engine::Ref<engine::RectShape>& baseRect,
                engine::Ref<engine::Canvas>& canvas, engine::RectShape* background, engine::RectShape* handle) {
    baseRect = self.GetComponent<engine::RectShape>();
    canvas = self.GetComponentInParent<engine::Canvas>();
    if (!canvas) std::cerr << "The Joystick is not placed inside a canvas\n";
    if (background != nullptr) background->pivot = kCentre;
    if (handle != nullptr) {
        handle->pivot = kCentre;
        handle->SetAnchoredPosition(engine::Vector2(0.0f));
    }
}

engine::Vector2 RawDeflection(const engine::PointerEventData& eventData, const engine::RectShape& background,
                              const engine::Canvas& canvas) {
    const engine::Vector2 radius = background.size * 0.5f;
    const engine::Vector2 reach = radius * canvas.scaleFactor;
    // Written as a negated test so that a NaN size or scale also ends here.
    if (!(reach.x > 0.0f) || !(reach.y > 0.0f)) return engine::Vector2(0.0f);
    // A pad 200 wide at scale 2 has a reach of 200, so a pointer 100 right of centre gives x =
    // 0.5.
    return (eventData.position - background.ScreenPosition()) / reach;
}

engine::Vector2 Bounded(engine::Vector2 input, float deadZone) {
    const float magnitude = engine::Magnitude(input);
    // Nothing is rescaled past the dead zone: with 0.2, a magnitude of 0.2 gives zero but 0.21
    // stays 0.21.
    if (magnitude <= deadZone) return engine::Vector2(0.0f);
    if (magnitude > 1.0f) return engine::Normalized(input);
    return input;
}

int GlowIndexFor(engine::Vector2 direction) {
    // With x as the first argument, zero is straight up and angles grow clockwise: (1, 0) gives 90
    // and index 2, while (-1, 0) gives -90, turned into 270 below, and index 1.
    float angle = std::atan2(direction.x, direction.y) * engine::kRad2Deg;
    if (direction.x < 0.0f) angle += 360.0f;
    // The bands overlap by a degree; the first match wins.
    if (angle > 45.0f && angle < 135.0f) return 2;
    if (angle > 134.0f && angle < 225.0f) return 3;
    if (angle > 224.0f && angle < 315.0f) return 1;
    // Takes both sides of straight up, and the zero vector, whose angle is 0.
    return 0;
}

void ShowGlow(const std::vector<engine::Ref<engine::GameObject>>& glows, int index) {
    for (const engine::Ref<engine::GameObject>& glow : glows)
        ShowObject(glow, false);
    if (index < 0 || index >= static_cast<int>(glows.size())) return;
    ShowObject(glows[static_cast<std::size_t>(index)], true);
}

}  // namespace StickPad
