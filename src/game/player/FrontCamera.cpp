/*
 * Turns the listener off when this object is enabled and on again when disabled.
 */
#include "game/player/FrontCamera.hpp"

#include "game/core/Switches.hpp"

void FrontCamera::OnEnable() {
    EnableComponent(audioListener, false);
}

void FrontCamera::OnDisable() {
    EnableComponent(audioListener, true);
}
