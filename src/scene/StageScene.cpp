#include "scene/StageScene.hpp"

#include <cstdio>
#include <string>

#include "engine/core/World.hpp"
#include "game/core/GameManager.hpp"
#include "scene/BeastBossScene.hpp"
#include "scene/BossScene.hpp"
#include "scene/CasterBossScene.hpp"
#include "scene/ChargingBossScene.hpp"
#include "scene/FlyingBossScene.hpp"
#include "scene/GroundBossScene.hpp"
#include "scene/MeleeBossScene.hpp"
#include "scene/StoryBossScene.hpp"

namespace scene {

namespace {

// The tutorial boss, then one boss per stage; the last one is the final boss.
constexpr int kStageBosses = 21;

using BossBuilder = engine::GameObject& (*)(engine::World&, engine::Transform&, const char*);

// Who fights at which stage. A family's bosses keep a line of their own.
const BossBuilder kBossOfStage[kStageBosses] = {
    // the tutorial
    BuildTutoBoss,
    // the Human land
    BuildJesterBoss,
    // the close fighters
    BuildOrcKing, BuildOneEyed, BuildSkeletonKing,
    // the chargers
    BuildWolboLyn, BuildBabarian, BuildOrkBoss,
    // the flyers
    BuildHorn, BuildElfBoss,
    // the casters
    BuildNecromancer, BuildMedusa, BuildWitch, BuildGuardian,
    // the ground bosses
    BuildKingCobra, BuildTreant, BuildGolemBoss,
    // the beasts
    BuildQueenBee, BuildBossWolf, BuildDragon,
    // the end
    BuildLastBoss,
};

engine::Transform& StartPoint(engine::World& world, engine::Transform& parent, const char* name,
                              const engine::Vector3& position) {
    engine::Transform& point = world.CreateGameObject(name, &parent).transform();
    point.SetPosition(position);
    return point;
}

}  // namespace

void BuildStage(engine::World& world, CoreObjects& core) {
    GameManager& registry = *core.game;

    // One start point at the near edge of each territory.
    engine::Transform& points = world.CreateGameObject("StartPoints").transform();
    registry.tutoStartPosition = StartPoint(world, points, "TutoStartPosition", {0.0f, 0.0f, -110.0f});
    registry.humanStartPosition = StartPoint(world, points, "HumanStartPosition", {0.0f, 0.0f, -70.0f});
    registry.elfStartPosition = StartPoint(world, points, "ElfStartPosition", {70.0f, 0.0f, 0.0f});
    registry.orcStartPosition = StartPoint(world, points, "OrcStartPosition", {0.0f, 0.0f, 70.0f});
    registry.darkStartPosition = StartPoint(world, points, "DarkStartPosition", {-70.0f, 0.0f, 0.0f});

    // Boss i sits at sibling index i, so a boss's stage is its place under this parent. The bosses wait
    // switched off until their stage begins.
    engine::Transform& bosses = world.CreateGameObject("Bosses").transform();
    for (int i = 0; i < kStageBosses; ++i) {
        char name[16] = "tutoboss";
        if (i > 0) std::snprintf(name, sizeof(name), "boss%02d", i);
        engine::GameObject& boss = kBossOfStage[i](world, bosses, name);
        boss.SetActive(false);
        registry.bosses.emplace_back(boss);
    }

    registry.endingDirector = world.CreateGameObject("EndingDirector");
    registry.endingDirector->SetActive(false);
}

}  // namespace scene
