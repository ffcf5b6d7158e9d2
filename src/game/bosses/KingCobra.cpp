/*
 * Picks a bite or a spit by the squared distance it is given and fires only the animator trigger;
 * the hit itself comes later, when the clip's event reaches AnimationEvent. Such an event also
 * drops the lightning markers.
 */
#include "game/bosses/KingCobra.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kLightningHeight = 0.1f;

}  // namespace

KingCobra::KingCobra() {
    walk = "Slither Forward";
    gravityAnswer = GravityAnswer::Pull;
    skills[0] = {"Cast Spell", true};
}

void KingCobra::Attack(float sqrDistance) {
    // With biteSqrDistance at 9, a squared distance of 8 bites, while exactly 9 already spits. The
    // wait that follows counts from this trigger, not from the hit.
    if (ani) ani->SetTrigger(sqrDistance < biteSqrDistance ? "Bite Attack" : "Spit Poison Attack");
    attackTimer = attackDelay;
}

void KingCobra::AnimationEvent(std::string_view str) {
    if (str == "Attack") Bite(true);
    if (str == "EndAttack") Bite(false);
    if (str == "Spit") Spit();
    if (str == "Lightning") Markers(lightningMarkers, lightningSpread, kLightningHeight, "EnemyLightning");
}

// The spit flies along the way it faces: toward the mage.
void KingCobra::Spit() {
    if (ObjectPooler::instance == nullptr) return;
    engine::GameObject* spit = ObjectPooler::instance->GetSpawnFromPool("CobraSpit", FirePoint());
    if (spit == nullptr || Player::instance == nullptr) return;
    engine::Tween::LookAt(engine::Ref<engine::Transform>(spit->transform()), Player::instance->transform().position(),
                          0.0f);
}
