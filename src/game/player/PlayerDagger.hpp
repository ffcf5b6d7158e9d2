#pragma once

#include "engine/core/Component.hpp"

// Marks the mage's dagger collider (tag "PlayerDagger"); enemies tell a dagger hit by that tag.
class PlayerDagger final : public engine::Behaviour<PlayerDagger> {};
