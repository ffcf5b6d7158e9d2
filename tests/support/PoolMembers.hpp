#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"

class ObjectPooler;

namespace testsupport {

// How many of the pool's members named `tag` are switched on.
int ActiveMembers(const ObjectPooler& pool, std::string_view tag);
// The last switched-on member named `tag` in the pool's child order, or null.
engine::GameObject* LastActiveMember(const ObjectPooler& pool, std::string_view tag);

}  // namespace testsupport
