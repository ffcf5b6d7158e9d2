#pragma once

#include "engine/core/Component.hpp"

// Marks its object to outlive a change of scene. The game has one scene, so the mark is all it does.
class DDOL final : public engine::Behaviour<DDOL> {
public:
    void Awake() override { survivesSceneChange_ = true; }
    bool survivesSceneChange() const { return survivesSceneChange_; }

private:
    bool survivesSceneChange_ = false;
};
