#pragma once

#include "engine/core/Component.hpp"

// An enemy shot flies straight along its own forward; its hit record and its pool decide its end.
class EnemyProjectile final : public engine::Behaviour<EnemyProjectile> {
public:
    float speed = 0.0f;  // units per second of game time

    void Update() override;
};
