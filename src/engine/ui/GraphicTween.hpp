#pragma once

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class Graphic;
class Image;

// Tween builders for widgets, on top of Tween::To: colour, alpha and fill. Each lands exactly on its end
// value, runs in game time unless SetRealTime() is called, and ends silently when its widget dies.
class GraphicTween {
public:
    static TweenHandle Color(Ref<Graphic> graphic, const engine::Color& color, float duration);
    // Only the alpha channel moves; a colour tween running alongside keeps the rest.
    static TweenHandle Fade(Ref<Graphic> graphic, float alpha, float duration);
    // Filled images: a cooldown dial or a bar.
    static TweenHandle Fill(Ref<Image> image, float fillAmount, float duration);
};

}  // namespace engine
