#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/LayerTable.hpp"

namespace engine {

// Layer names of the current world (see LayerTable). Without a world the default names are read and
// nothing can be defined.
class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer at an index; false out of range or when the name is taken by another layer.
    static bool DefineLayer(int layer, std::string_view name);
    // The layer called `name`, given the next free game layer (8 up) when new; -1 when all are taken.
    static int AddLayer(std::string_view name);
};

}  // namespace engine
