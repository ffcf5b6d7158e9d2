#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// The game's two kinds of on/off, each safe on a target that was never wired or is already gone:
// showing or hiding an object (with its children), and enabling or disabling one component while its
// object stays as it is.

inline void ShowObject(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

inline void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    ShowObject(object.get(), shown);
}

inline void EnableComponent(engine::Component* component, bool enabled) {
    if (component != nullptr) component->SetEnabled(enabled);
}

template <class T>
void EnableComponent(const engine::Ref<T>& component, bool enabled) {
    EnableComponent(static_cast<engine::Component*>(component.get()), enabled);
}
