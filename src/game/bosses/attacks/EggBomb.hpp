#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/tween/TweenHandle.hpp"

// An egg that ripens from white to red and bursts when its fuse runs out; it leaves its burst wherever
// it switches off, also when a clear takes it early.
class EggBomb final : public engine::Behaviour<EggBomb> {
public:
    std::string effect;  // a pool tag; empty leaves nothing
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;

    EggBomb() = default;
    // A copy waits for its own switch-on; the original's pending burst stays the original's.
    EggBomb(const EggBomb& other);
    EggBomb& operator=(const EggBomb& other);  // the same

    std::uint32_t life() const { return life_; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(skinnedMeshRenderer); }

private:
    static constexpr float kRipenSeconds = 3.0f;  // game time
    static constexpr float kFuseSeconds = 3.0f;   // real time

    void Ripen();
    void StopRipening();

    std::uint32_t life_ = 0;
    engine::TweenHandle fuse_;
};
