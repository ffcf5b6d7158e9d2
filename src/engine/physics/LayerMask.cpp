/*
 * Forwards the static layer functions to the table held by the current world's PhysicsWorld. Reads
 * go through ReadTable, which falls back to a default table; writes use CurrentTable directly and
 * report failure without a world, so the shared defaults stay unchanged.
 */
#include "engine/physics/LayerMask.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

LayerTable* CurrentTable() {
    World* world = World::Current();
    return world ? &world->System<PhysicsWorld>().layers() : nullptr;
}

const LayerTable& ReadTable() {
    // Built on first use and kept, so later calls without a world share it.
    static const LayerTable defaults;
    const LayerTable* table = CurrentTable();
    return table ? *table : defaults;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return ReadTable().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return ReadTable().LayerToName(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return ReadTable().GetMask(names);
}

bool LayerMask::DefineLayer(int layer, std::string_view name) {
    LayerTable* table = CurrentTable();
    return table != nullptr && table->DefineLayer(layer, name);
}

int LayerMask::AddLayer(std::string_view name) {
    LayerTable* table = CurrentTable();
    return table ? table->AddLayer(name) : -1;
}

}  // namespace engine
