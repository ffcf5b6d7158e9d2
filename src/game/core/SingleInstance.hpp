#pragma once

#include "engine/core/World.hpp"

// Managers are single instances: the first copy claims the static `instance` at creation, a later copy
// destroys its own object, and the holder clears the field when it dies so a fresh world starts clean.
template <class T>
bool ClaimInstance(T*& instance, T& self) {
    if (instance == nullptr) {
        instance = &self;
        return true;
    }
    if (instance != &self) self.gameObject().world().Destroy(self.gameObject());
    return false;
}

template <class T>
void ReleaseInstance(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}
