/*
 * Registers the holder of story texts as the shared instance until it is destroyed.
 */
#include "game/core/DialogueStorage.hpp"

#include "game/core/SingleInstance.hpp"

DialogueStorage* DialogueStorage::instance = nullptr;

void DialogueStorage::Awake() {
    ClaimInstance(instance, *this);
}

void DialogueStorage::OnDestroy() {
    ReleaseInstance(instance, *this);
}
