/*
 * Gives a ground boss its bite and two skills, with the animator in between. Attack only sets the
 * bite's trigger and restarts its delay; the clip's events then reach AnimationEvent, which opens
 * and closes the bite or spawns the roots and seeds.
 */
#include "game/bosses/Treant.hpp"

#include "engine/anim/Animator.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 1.0f;

void Shake() {
    if (Player::instance != nullptr) Player::instance->ShakeCamera(kShakeSeconds, kShakeStrength);
}

}  // namespace

Treant::Treant() {
    gravityAnswer = GravityAnswer::Resist;
    skills[0] = {"Cast Spell", true};   // the root field
    skills[1] = {"Root Attack", true};  // the seed volley
}

void Treant::Attack(float sqrDistance) {
    (void)sqrDistance;
    if (ani) ani->SetTrigger("Bite Attack");
    attackTimer = attackDelay;
}

void Treant::AnimationEvent(std::string_view str) {
    // Both bite events come before the pooler test, so a bite opens and closes even without a
    // pooler.
    if (str == "Attack") Bite(true);
    if (str == "EndAttack") Bite(false);
    if (ObjectPooler::instance == nullptr) return;
    if (str == "Skill") {
        Shake();
        // A count of 0 spawns nothing, yet the camera still shakes.
        for (int i = 0; i < roots; ++i)
            ObjectPooler::instance->SpawnFromPool("RootGreen", AroundTarget(rootSpread, 0.0f));
    }
    if (str == "RootAttack") {
        Shake();
        // Read once: the whole volley leaves from one point.
        const engine::Vector3 from = FirePoint();
        for (int i = 0; i < seeds; ++i)
            ObjectPooler::instance->SpawnFromPool("TreantSeed", from);
    }
}
