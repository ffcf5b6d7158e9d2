/*
 * Switches waypointCanvas between two sort orders as this component is enabled and disabled.
 */
#include "game/core/scene/CanvasOrdering.hpp"

void CanvasOrdering::OnEnable() {
    if (waypointCanvas) waypointCanvas->sortOrder = kShownOrder;
}

void CanvasOrdering::OnDisable() {
    if (waypointCanvas) waypointCanvas->sortOrder = kHiddenOrder;
}
