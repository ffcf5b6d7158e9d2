#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {

// Root of a group of widgets. A screen canvas lays its widgets out in pixels of the 1280x720 reference
// screen: the canvas object's origin is the bottom-left corner, x right, y up, and every widget sits at its
// transform's position relative to the canvas. `scaleFactor` maps reference pixels to the real screen's
// pixels (2 on a 2560x1440 screen). A world-space canvas draws its widgets in the scene (labels above
// units) and takes no pointer events.
class Canvas final : public Behaviour<Canvas> {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    bool worldSpace = false;
    int sortOrder = 0;  // higher draws on top
    float scaleFactor = 1.0f;

    void Awake() override;

    // Enabled, and so is every canvas it is nested in.
    bool shown() const;
    // Order of waking within the world; between unrelated canvases of equal sort order the later is on top.
    std::uint64_t sequence() const { return sequence_; }

    // The nearest canvas on the object or above it; null when there is none.
    static Canvas* Of(const GameObject& object);

private:
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
