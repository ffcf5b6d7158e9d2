#pragma once

#include "engine/core/Component.hpp"
#include "game/player/Fellow.hpp"

// Marks a companion's hit collider (tag "FellowAttack"): the enemy it touches takes that companion's power.
class FellowAttack final : public engine::Behaviour<FellowAttack> {
public:
    Fellow::Job job = Fellow::Job::Knight;
};
