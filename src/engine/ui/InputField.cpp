/*
 * Stores the typed text, refreshes the linked label even when the text is unchanged, and hands it
 * to the end-edit listeners.
 */
#include "engine/ui/InputField.hpp"

namespace engine {

void InputField::SetText(std::string_view value) {
    if (text_ != value) text_.assign(value);
    if (Text* shown = textComponent.get()) shown->SetText(text_);
}

void InputField::EndEdit() {
    if (!isActiveAndEnabled()) return;
    onEndEdit.Invoke(text_);
}

}  // namespace engine
