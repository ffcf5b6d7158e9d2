#pragma once

#include "engine/core/Component.hpp"

// Marks the horse. The ride toggle seats the rider itself.
class Horse final : public engine::Behaviour<Horse> {};
