/*
 * Replaces a label's string, returning early when nothing has changed.
 */
#include "engine/ui/Text.hpp"

namespace engine {

void Text::SetText(std::string_view value) {
    if (text_ == value) return;
    text_.assign(value);
}

}  // namespace engine
