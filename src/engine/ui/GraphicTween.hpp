#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class Graphic;
class Image;
class Text;

// What the not yet revealed part of a text tween shows.
enum class ScrambleMode : std::uint8_t {
    None,      // the start text's own characters
    Numerals,  // random digits, one per character still to come
};

// Tween builders for widgets, on top of Tween::To: colour, alpha and fill. Each lands exactly on its end
// value, runs in game time unless SetRealTime() is called, and ends silently when its widget dies.
class GraphicTween {
public:
    static TweenHandle Color(Ref<Graphic> graphic, const engine::Color& color, float duration);
    // Only the alpha channel moves; a colour tween running alongside keeps the rest.
    static TweenHandle Fade(Ref<Graphic> graphic, float alpha, float duration);
    // Filled images: a cooldown dial or a bar.
    static TweenHandle Fill(Ref<Image> image, float fillAmount, float duration);
    // Reveals `text` from its first character on; the rest shows the start text or scrambles. The end
    // text lives inside the tween, so one of more than kMaxTweenText characters is written at once.
    static constexpr std::size_t kMaxTweenText = 30;
    static TweenHandle Text(Ref<engine::Text> label, std::string_view text, float duration,
                            ScrambleMode scramble = ScrambleMode::None);
};

}  // namespace engine
