#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectShape.hpp"

// The on-screen stick. The movers read `input` directly: each axis -1..1, magnitude at most 1.
class Joystick final : public engine::Behaviour<Joystick>,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };
    // Indexes of `positionGlow`.
    enum Glow { kGlowUp = 0, kGlowLeft = 1, kGlowRight = 2, kGlowDown = 3, kGlowCount = 4 };

    static Joystick* instance;
    float handleRange = 1.0f;  // handle travel as a fraction of the background radius
    float deadZone = 0.0f;     // input magnitude at or below which the input is zero
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectShape> background;
    engine::Ref<engine::RectShape> handle;
    std::vector<engine::Ref<engine::GameObject>> positionGlow;
    engine::Ref<engine::RectShape> baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Vector2 input{0.0f};

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // Axis readers for other uses; with snapping an axis reads -1, 0 or 1.
    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    // Both stored as absolute values.
    void SetHandleRange(float value);
    void SetDeadZone(float value);

    void OnDrag(const engine::PointerEventData& eventData) override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // The highlight for an input direction, by its angle clockwise from straight up.
    static int GlowIndexFor(engine::Vector2 direction);

private:
    void ApplyAxisOptions();
    void ShowGlow(int index);
};
