#pragma once

#include "engine/core/World.hpp"

class SaveManager;

namespace testsupport {

// The utility and a progress record held still (no load, no new game), with the scene's list lengths and
// English texts; a test sets the fields it needs. Call while the world is loading.
SaveManager& AddStillRecord(engine::World& world);

}  // namespace testsupport
