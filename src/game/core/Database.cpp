/*
 * Registers the scene's magic tables as the shared instance until destroyed.
 */
#include "game/core/Database.hpp"

#include "game/core/SingleInstance.hpp"

Database* Database::instance = nullptr;

void Database::Awake() {
    ClaimInstance(instance, *this);
}

void Database::OnDestroy() {
    ReleaseInstance(instance, *this);
}
