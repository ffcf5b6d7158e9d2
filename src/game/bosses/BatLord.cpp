/*
 * Gives the bat lord its chase, its blow and its lightning. Update hands the chase to the base
 * with "skill" as an argument, while clip events open and close the blow's collider and call the
 * lightning. Its reward waits one real second, then shows the bird's timeline and switches the
 * boss off.
 */
#include "game/bosses/BatLord.hpp"

#include "engine/core/World.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kStrikes = 6;
constexpr float kStrikeSpread = 12.0f;  // metres around the mage, each way
constexpr float kMarkerHeight = 0.1f;
constexpr float kBirdSeconds = 1.0f;

}  // namespace

void BatLord::VisitRefs(engine::RefVisitor& visit) {
    FieldCreature::VisitRefs(visit);
    visit(attackObj);
    visit(getbirdTimeline);
}

void BatLord::Update() {
    ChaseAndAttack("skill", nullptr);
}

void BatLord::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Handled before the Acting check, so a blow already open still closes when the boss can no
    // longer act.
    if (event.functionName == "AttackEnd") EnableComponent(attackObj, false);
    if (!Acting()) return;
    if (event.functionName == "AttackStart") EnableComponent(attackObj, true);
    if (event.functionName == "Skill") CallLightning();
}

void BatLord::CloseAttack() {
    EnableComponent(attackObj, false);
}

// Markers around the mage; each strikes where it ends.
void BatLord::CallLightning() {
    const Player* mage = Player::instance;
    if (mage == nullptr || ObjectPooler::instance == nullptr) return;
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 p = mage->transform().position();
    for (int i = 0; i < kStrikes; ++i) {
        // Each axis is drawn separately, giving a square: a mage at x = 10 gets markers from x =
        // -2 to 22. The height is fixed, whatever the mage's own.
        const engine::Vector3 at{random.Range(p.x - kStrikeSpread, p.x + kStrikeSpread), kMarkerHeight,
                                 random.Range(p.z - kStrikeSpread, p.z + kStrikeSpread)};
        engine::GameObject* marker = ObjectPooler::instance->GetSpawnFromPool("EnemyTarget", at);
        if (marker == nullptr) continue;
        // The marker is told which effect to use on each spawn.
        if (DisableEvent* strike = marker->GetComponent<DisableEvent>()) strike->effect = "EnemyLightning";
    }
}

// The bird itself is granted, with the event's flag, when its timeline ends.
void BatLord::Reward() {
    AfterRealSeconds(kBirdSeconds, &BatLord::PlayBirdTimeline);
}

void BatLord::PlayBirdTimeline() {
    ShowObject(getbirdTimeline, true);
    gameObject().SetActive(false);
}
