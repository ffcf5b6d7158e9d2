#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/GameObject.hpp"

// What the front-ends read of a stage boss, whichever base it stands on.
struct BossStatus {
    bool isAlive = false;
    bool meetPlayer = false;
    int groundHits = 0;  // ground hits that slowed the clock
    bool carriedOff = false;  // its fall was a black hole's
    // What the boss last did of note, and how many such acts so far; none for a boss that tells none.
    std::uint32_t acts = 0;
    const char* lastAct = nullptr;

    // The boss's state, or none when the object carries no boss.
    static std::optional<BossStatus> Of(const engine::GameObject& boss);
};
