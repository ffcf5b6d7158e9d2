#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Where the scene is heard from. Headless: only whether it listens (enabled on an active object); one
// listener at a time is expected to listen.
class AudioListener final : public Behaviour<AudioListener> {
public:
    bool listening() const { return isActiveAndEnabled(); }
};

}  // namespace engine
