/*
 * Builds tweens that drive a widget's colour, alpha, fill amount or text. Each builder returns an
 * empty handle when the widget reference is empty; otherwise it passes Tween a getter and setter,
 * or for text a setter alone, that hold a Ref and look the widget up again at every call, since it
 * can die while the tween runs. Text has no value to interpolate, so it tweens a progress from 0
 * to 1 and WriteStep rebuilds the label from it.
 */
#include "engine/ui/GraphicTween.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

TweenHandle GraphicTween::Color(Ref<Graphic> graphic, const engine::Color& color, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic ? graphic->color : engine::Color::clear; },
        [graphic](const engine::Color& value) {
            if (Graphic* g = graphic.get()) g->color = value;
        },
        color, duration);
}

TweenHandle GraphicTween::Fade(Ref<Graphic> graphic, float alpha, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic ? graphic->color.a : 0.0f; },
        [graphic](float value) {
            if (Graphic* g = graphic.get()) g->color.a = value;
        },
        alpha, duration);
}

namespace {

// The end text, kept in place inside the tween's setter.
struct TweenText {
    // Text() checks the size against kMaxTweenText before copying, so the characters fit here and
    // the length fits in 8 bits.
    std::array<char, GraphicTween::kMaxTweenText> chars{};
    std::uint8_t length = 0;
    ScrambleMode scramble = ScrambleMode::None;
};

// A digit that changes with every step and every position; it draws nothing from the world's random
// stream, so a label never shifts the game's own numbers.
char ScrambledDigit(float progress, std::size_t position) {
    std::uint32_t bits = static_cast<std::uint32_t>(progress * 1000003.0f) * 2654435761u;
    bits ^= static_cast<std::uint32_t>(position + 1) * 40503u;
    bits ^= bits >> 13;
    return static_cast<char>('0' + bits % 10u);
}

void WriteStep(engine::Text& label, const TweenText& end, float progress) {
    // Rounds to the nearest character: with 5 to reveal, progress 0.5 gives 2.5 and shows 3.
    // Progress 1 takes the full length directly, and negative progress counts as 0.
    const std::size_t revealed =
        progress >= 1.0f ? end.length
                         : static_cast<std::size_t>(std::lround(std::fmax(progress, 0.0f) * end.length));
    std::array<char, 128> step{};  // a start text's tail past this is cut while the tween runs
    std::memcpy(step.data(), end.chars.data(), revealed);
    std::size_t length = revealed;
    if (revealed < end.length && end.scramble == ScrambleMode::Numerals) {
        for (; length < end.length; ++length)
            step[length] = ScrambledDigit(progress, length);
    } else if (revealed < end.length) {
        // What the label still shows past the revealed part is the start text's own tail.
        const std::string& now = label.text();
        const std::size_t tail = now.size() > revealed ? std::min(now.size() - revealed, step.size() - revealed) : 0;
        std::memcpy(step.data() + revealed, now.data() + revealed, tail);
        length += tail;
    }
    label.SetText(std::string_view(step.data(), length));
}

}  // namespace

TweenHandle GraphicTween::Text(Ref<engine::Text> label, std::string_view text, float duration,
                               ScrambleMode scramble) {
    if (!label) return {};
    if (text.size() > kMaxTweenText) {
        label->SetText(text);
        return {};
    }
    TweenText end;
    // Copied because the caller's view may not outlive the tween.
    std::memcpy(end.chars.data(), text.data(), text.size());
    end.length = static_cast<std::uint8_t>(text.size());
    end.scramble = scramble;
    return Tween::Number(0.0f, 1.0f, duration,
                         [label, end](float progress) {
                             if (engine::Text* target = label.get()) WriteStep(*target, end, progress);
                         })
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

TweenHandle GraphicTween::Fill(Ref<Image> image, float fillAmount, float duration) {
    if (!image) return {};
    return Tween::To(
        image, [image] { return image ? image->fillAmount() : 0.0f; },
        [image](float value) {
            // Goes through the setter, so Image's own limits on the amount apply at every step.
            if (Image* i = image.get()) i->SetFillAmount(value);
        },
        fillAmount, duration);
}

}  // namespace engine
