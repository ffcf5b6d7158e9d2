#include "game/core/GameManager.hpp"

#include "engine/tween/Tween.hpp"
#include "game/core/SingleInstance.hpp"

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    engine::Tween::SetCapacity(200, 125);
    ClaimInstance(instance, *this);
}

void GameManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void GameManager::VisitRefs(engine::RefVisitor& visit) {
    visit.Each(bosses);
    visit(tutoStartPosition);
    visit(humanStartPosition);
    visit(elfStartPosition);
    visit(orcStartPosition);
    visit(darkStartPosition);
    visit(endingDirector);
}

engine::Transform* GameManager::StartPositionFor(int phase) const {
    if (phase <= 0) return tutoStartPosition.get();
    if (phase <= 4) return humanStartPosition.get();
    if (phase <= 9) return elfStartPosition.get();
    if (phase <= 15) return orcStartPosition.get();
    return darkStartPosition.get();
}

engine::GameObject* GameManager::BossOf(int phase) const {
    if (phase < 0 || phase >= static_cast<int>(bosses.size())) return nullptr;
    return bosses[static_cast<std::size_t>(phase)].get();
}
