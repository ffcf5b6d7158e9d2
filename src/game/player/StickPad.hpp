#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectShape.hpp"

// What the on-screen stick and the camera pad share: the deflection a finger gives, the handle and the four
// direction highlights.
namespace StickPad {

// The first frame of a pad on `self`: its own rectangle and its canvas (a message on the error stream when
// there is none), centred pivots and the handle at rest.
void FirstFrame(const engine::Component& self, engine::Ref<engine::RectShape>& baseRect,
                engine::Ref<engine::Canvas>& canvas, engine::RectShape* background, engine::RectShape* handle);
// (pointer − pad centre) / (radius × canvas scale); zero when the pad has no size or the canvas no scale,
// so a degenerate pad gives no input rather than a division by zero.
engine::Vector2 RawDeflection(const engine::PointerEventData& eventData, const engine::RectShape& background,
                              const engine::Canvas& canvas);
// Zero at or below the dead zone, scaled down to magnitude 1 above 1.
engine::Vector2 Bounded(engine::Vector2 input, float deadZone);
// The highlight for an input direction, by its angle clockwise from straight up: 0 up, 1 left, 2 right, 3 down.
int GlowIndexFor(engine::Vector2 direction);
// Every highlight off, then the one at `index` on (none for an index out of range).
void ShowGlow(const std::vector<engine::Ref<engine::GameObject>>& glows, int index);

}  // namespace StickPad
