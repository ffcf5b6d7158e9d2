#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.hpp"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label. Labels are rewritten every frame by timers and counters, so setting the same text again costs
// a comparison and nothing else.
class Text final : public Behaviour<Text, Graphic> {
public:
    std::string font;  // font asset name
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    // Copies only when the text differs; the buffer grows only when the new text is longer than any before.
    void SetText(std::string_view value);

private:
    std::string text_;
};

}  // namespace engine
