/*
 * Passes this component's enabling and disabling on to linkedObj's visibility.
 */
#include "game/core/scene/LinkGameobjectONOFF.hpp"

#include "game/core/Switches.hpp"

void LinkGameobjectONOFF::OnEnable() {
    ShowObject(linkedObj, true);
}

void LinkGameobjectONOFF::OnDisable() {
    ShowObject(linkedObj, false);
}
