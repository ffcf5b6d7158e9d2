/*
 * Builds two components by hand in a given world and fills the record's lists with unset entries.
 */
#include "support/StillRecord.hpp"

#include "game/core/SaveManager.hpp"
#include "game/core/Util.hpp"

namespace testsupport {

SaveManager& AddStillRecord(engine::World& world) {
    world.CreateGameObject("Util").AddComponent<Vrel::Util>();
    SaveManager& save = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    save.SetEnabled(false);
    // Valid indexes are 0 to 3 here, 0 to 4 for orbits.
    save.findedTreasurebox.assign(4, false);
    save.orbits.assign(5, false);
    save.orbitLevel.assign(5, 0);
    save.language = SaveManager::Language::English;
    return save;
}

}  // namespace testsupport
