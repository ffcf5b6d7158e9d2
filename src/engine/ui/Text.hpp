#pragma once

#include <algorithm>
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

    Text() { text_.reserve(kRoom); }
    Text(const Text& other) : Behaviour<Text, Graphic>(other), font(other.font), fontSize(other.fontSize), alignment(other.alignment) {
        text_.reserve(std::max(kRoom, other.text_.size()));
        text_ = other.text_;
    }
    Text& operator=(const Text&) = default;

    const std::string& text() const { return text_; }
    // Copies only when the text differs; the buffer grows only when the new text is longer than any before.
    void SetText(std::string_view value);
    // Room for a text this long, so setting one up to it allocates nothing.
    void Reserve(std::size_t length) { text_.reserve(length); }

private:
    // Room every label has from the start, so the texts of play seldom grow it.
    static constexpr std::size_t kRoom = 128;

    std::string text_;
};

}  // namespace engine
