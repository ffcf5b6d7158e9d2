#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Runs its listeners when clicked: pressed and released on it. Its graphic (an Image on the same object
// or a child) is what the pointer hits.
class Button final : public Behaviour<Button>, public IPointerClickHandler {
public:
    bool interactable = true;
    Listeners<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
