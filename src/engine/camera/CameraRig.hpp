#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// One shake on its way out: holds for `sustain`, then fades over `decay`.
struct CameraImpulse {
    Vector3 velocity{0.0f};
    float frequency = 1.0f;
    float sustain = 0.0f;
    float decay = 0.0f;
    float elapsed = 0.0f;
    float phase = 0.0f;
    bool realTime = false;

    float Envelope() const;
    Vector3 Displacement() const;
    bool Finished() const { return elapsed >= sustain + decay; }
};

// The camera module of a world: keeps the cameras, the live virtual cameras in the order they were switched
// on, the brains and the shakes, and after LateUpdate places the virtual cameras and runs the brains.
class CameraRig final : public WorldSystem {
public:
    static constexpr int kMaxImpulses = 16;

    explicit CameraRig(World& world);

    void OnPhase(FramePhase phase) override;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;

    void Activate(VirtualCamera& camera);
    void Deactivate(VirtualCamera& camera);
    bool IsLive(const VirtualCamera& camera) const;
    // Highest priority; among equals the most recently switched on. Null when none is live.
    VirtualCamera* LiveCamera() const;

    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

    // When full, the shake nearest its end makes room.
    void AddImpulse(const CameraImpulse& impulse);
    int impulseCount() const { return impulseCount_; }
    // The summed shake of this frame, before any listener's gain.
    Vector3 impulseOffset() const { return impulseOffset_; }

private:
    void AdvanceImpulses();

    World& world_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> live_;  // oldest first
    std::vector<Ref<CameraBrain>> brains_;
    std::array<CameraImpulse, kMaxImpulses> impulses_{};
    int impulseCount_ = 0;
    std::uint32_t impulseSerial_ = 0;
    Vector3 impulseOffset_{0.0f};
};

}  // namespace engine
