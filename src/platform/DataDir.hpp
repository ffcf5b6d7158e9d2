#pragma once

#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/spellfield, else $HOME/.local/share/spellfield. DataDirLock makes it when missing.
std::filesystem::path DefaultDataDir();

}  // namespace platform
