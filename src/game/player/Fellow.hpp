#pragma once

#include "engine/core/Component.hpp"

// A ground companion, the knight or the archer. Seam: the fields enemies read; the companion's walking,
// attacks and hit points come with the companions.
class Fellow final : public engine::Behaviour<Fellow> {
public:
    enum class Job { Knight = 0, Archer = 1 };

    Job job = Job::Knight;
    int attackPower = 0;  // damage of each hit, read through the scene registry
};
