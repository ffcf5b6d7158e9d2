/*
 * Moves a shot forward each frame and ends it on landing or at its range; landing is tested first,
 * so a shot that meets both still leaves its effect.
 */
#include "game/bosses/attacks/StraightShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void StraightShot::OnEnable() {
    ++life_;
    flown_ = 0.0f;
}

void StraightShot::Update() {
    const float step = speed * engine::Time::deltaTime();
    transform().Translate({0.0f, 0.0f, step});
    flown_ += step;
    if (transform().position().y < kGroundHeight) {
        Land();
        gameObject().SetActive(false);
    } else if (range > 0.0f && flown_ >= range) {
        gameObject().SetActive(false);
    }
}
