#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/common/ActiveList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Canvas;
class Component;
class World;

// Routes pointers to widgets, right after Input in the input phase. Each pointer (the mouse or a finger)
// goes at its press to the top-most raycast-target widget under it: the highest canvas sort order, then
// what is drawn later (later in the hierarchy, children after parents). Each kind of handler is taken from
// that widget or its nearest parent that has one, once, at the press: moves and the release go to those
// same handlers wherever the pointer is by then, as long as they are still active and enabled.
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world);

    void OnPhase(FramePhase phase) override;
    void BetweenFrames() override { graphics_.GrowAhead(); }
    void Shutdown() override;

    // A press moved farther than this (screen pixels) from where it began is a drag.
    float dragThreshold = 0.0f;

    // True while the mouse is over a raycast-target widget of a shown screen canvas. Touches never count.
    bool IsPointerOverWidget() const;
    // The top-most raycast-target widget under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;

    // Kept by Graphic and Canvas.
    void AddGraphic(Graphic& graphic);
    void RemoveGraphic(Graphic& graphic);
    std::uint64_t NextCanvasSequence() { return ++canvasSequence_; }

private:
    // What one pressed pointer is bound to.
    struct Press {
        int pointerId = 0;
        bool used = false;
        bool dragging = false;
        Vector2 pressPosition{0.0f};
        Ref<Component> up;
        Ref<Component> click;
        Ref<Component> beginDrag;
        Ref<Component> drag;
        Ref<Component> endDrag;
    };

    void PointerDown(const PointerChange& change);
    void PointerMove(const PointerChange& change);
    void PointerUp(const PointerChange& change);
    Press* FindPress(int pointerId);

    Input& input_;
    ActiveList<Graphic> graphics_;  // every enabled, active graphic
    std::array<Press, Input::kMaxTouches + 1> presses_{};
    std::uint64_t canvasSequence_ = 0;
};

}  // namespace engine
