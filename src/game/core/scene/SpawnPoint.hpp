#pragma once

#include "engine/core/Component.hpp"

// A marker for a place in the field; it does nothing.
class SpawnPoint final : public engine::Behaviour<SpawnPoint> {};
