/*
 * Shows mainCanvas on disabling; nothing here hides it on enabling.
 */
#include "game/core/scene/OnOffMainCanvas.hpp"

#include "game/core/Switches.hpp"

void OnOffMainCanvas::OnDisable() {
    ShowObject(mainCanvas, true);
}
