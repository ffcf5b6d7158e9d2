#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

// A text box. There is no keyboard here: the front-end (or a test) writes what was typed with SetText and
// ends the edit with EndEdit, as the phone's keyboard would on its done key.
class InputField final : public Behaviour<InputField> {
public:
    Ref<Text> textComponent;  // shows the text, when set
    Listeners<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    // Runs onEndEdit with the text; nothing while the field is inactive or disabled.
    void EndEdit();

    void VisitRefs(RefVisitor& visit) override { visit(textComponent); }

private:
    std::string text_;
};

}  // namespace engine
