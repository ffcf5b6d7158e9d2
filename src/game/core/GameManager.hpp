#pragma once

#include <vector>

#include "engine/camera/CameraBrain.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"

class EnemySpawnPoints;
class Fellow;

// The scene registry: what every subsystem needs to reach, and the two shared timed sequences, the
// boss-death sequence and the hit stop.
class GameManager final : public engine::Behaviour<GameManager> {
public:
    static constexpr int kTweenCapacity = 200;
    static constexpr int kSequenceCapacity = 125;

    static GameManager* instance;
    // The ground companions' records; their attack power is the damage of each of their hits.
    engine::Ref<Fellow> archer;
    engine::Ref<Fellow> knight;
    // Skin of the humanoid enemy, by enemy type.
    std::vector<engine::Ref<engine::Material>> enemyMaterials;
    engine::Ref<engine::Material> iceMaterial;
    engine::Ref<engine::Material> commonBeeMaterial;
    engine::Ref<engine::Material> bossBee;
    engine::Ref<engine::Material> yellow;
    engine::Ref<engine::Material> rainbow;
    engine::Ref<engine::Material> dragon;
    // Entry i is the boss of stage i and sits at sibling index i; entry 0 is the tutorial boss.
    std::vector<engine::Ref<engine::GameObject>> bosses;
    engine::Ref<EnemySpawnPoints> spawnPoints;
    engine::Ref<engine::Transform> tutoStartPosition;
    engine::Ref<engine::Transform> humanStartPosition;
    engine::Ref<engine::Transform> elfStartPosition;
    engine::Ref<engine::Transform> orcStartPosition;
    engine::Ref<engine::Transform> darkStartPosition;
    engine::Ref<engine::GameObject> endingDirector;
    engine::Ref<engine::CameraBrain> brain;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The start point of a stage band: 0 tutorial, 1-4 human, 5-9 elf, 10-15 orc, 16 and up dark.
    engine::Transform* StartPositionFor(int phase) const;
    // Entry `phase` of `bosses`, or null when the list has no such entry.
    engine::GameObject* BossOf(int phase) const;

    // A stage boss has fallen: the clock stops for a real second, the banner and the camera punch follow,
    // the mage is revived and the reward roulette opens. Keeps no state: a second call overlaps the first.
    void BossDie(engine::GameObject* vcam);
    // Freezes the game and the mage for `timer` real seconds; a slowed or stopped clock refuses it.
    void HitStop(float timer);
    // Plays the ending sequence (bound in the scene).
    void ShowEnding();

private:
    void ShowBossClear();
};
