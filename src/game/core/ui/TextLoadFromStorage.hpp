#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

// A Korean player's label reads its line from the dialogue storage on its first frame; other languages keep
// the scene's text. A line the storage does not have keeps it too.
class TextLoadFromStorage final : public engine::Behaviour<TextLoadFromStorage> {
public:
    bool isUI = false;  // the interface lines, else the story lines
    int indexNumber = 0;
    engine::Ref<engine::Text> textLabel;

    void Start() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(textLabel); }
};
