#pragma once

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/player/Orbit.hpp"

// The single mage. Not built yet: movement, attacks, hits, mounts and the range sensor; what is here is
// what the progress record reads and writes.
class Player final : public engine::Behaviour<Player> {
public:
    static Player* instance;
    float fullHp = 0.0f;
    float currentHp = 0.0f;
    // Seam: the cameras and the animator that the registry's sequences and the floating texts use;
    // the mage's own step takes them at its first frame.
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::FreeLookCamera> freeLookCamera;
    // Indexed by `Orbit::AttackType`.
    std::vector<engine::Ref<Orbit>> orbits;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // Detection radius = `SaveManager::attackRange` + 12.5.
    void RefreshAttackRange();
    // Seam: full health and back on its feet; the boss-death sequence calls it.
    void Revival();
};
