#pragma once

namespace engine {
class World;
}

class ObjectPooler;

namespace scene {

// The shots, lobs, roots, eggs, blasts and poison pools the bosses and field-event creatures throw at the
// mage: each tag's template with its flight or timing and the hit record where it hurts.
void BuildBossAttacks(engine::World& world, ObjectPooler& pooler);

}  // namespace scene
