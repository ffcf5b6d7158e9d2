#include "scene/ServicesScene.hpp"

#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/GetRankingRealTime.hpp"

namespace scene {

void BuildServices(engine::World& world, CoreObjects& core) {
    world.CreateGameObject("AdManager").AddComponent<AdManager>();

    GetRankingRealTime& ranking = world.CreateGameObject("RankingRealTime").AddComponent<GetRankingRealTime>();
    // A read takes in at most a quarter of all possible ids (the HTTP client caps the bytes alike).
    ranking.limits = platform::RankingLimits{};
    core.save->rankingRealTime = ranking;
}

}  // namespace scene
