#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// The scene registry. Not built yet: the companions' records, materials, the spawner, the camera brain,
// the boss-death sequence and the hit stop; what is here is what the progress record reads.
class GameManager final : public engine::Behaviour<GameManager> {
public:
    static GameManager* instance;
    // Entry i is the boss of stage i; entry 0 is the tutorial boss.
    std::vector<engine::Ref<engine::GameObject>> bosses;
    engine::Ref<engine::Transform> tutoStartPosition;
    engine::Ref<engine::Transform> humanStartPosition;
    engine::Ref<engine::Transform> elfStartPosition;
    engine::Ref<engine::Transform> orcStartPosition;
    engine::Ref<engine::Transform> darkStartPosition;
    engine::Ref<engine::GameObject> endingDirector;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The start point of a stage band: 0 tutorial, 1-4 human, 5-9 elf, 10-15 orc, 16 and up dark.
    engine::Transform* StartPositionFor(int phase) const;
    // Entry `phase` of `bosses`, or null when the list has no such entry.
    engine::GameObject* BossOf(int phase) const;
};
