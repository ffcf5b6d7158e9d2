/*
 * A click reaches the listeners only while interactable is set.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

}  // namespace engine
