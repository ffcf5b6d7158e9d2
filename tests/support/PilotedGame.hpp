#pragma once

#include <functional>
#include <sstream>

#include "app/Autopilot.hpp"
#include "support/GameTestWorld.hpp"

namespace testsupport {

// A stored road played by the autopilot: `edit` makes the record, the default scene starts on it, and the
// stage log goes to `out`. Header only: the suites that play link the app.
struct PilotedGame {
    explicit PilotedGame(const std::function<void(SaveManager&)>& edit, const char* language = "ko")
        : game((StoreRecord(dir, edit), dir), FixedCalendar(2025, 5, 5), language), pilot(game.world(), out) {}

    engine::World& world() { return game.world(); }

    TempDataDir dir;
    SceneWorld game;
    std::ostringstream out;
    app::Autopilot pilot;
};

}  // namespace testsupport
