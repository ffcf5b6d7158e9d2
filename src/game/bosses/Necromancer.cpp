/*
 * Runs two skill timers side by side: one queues markers without halting the boss, the other stops
 * its walker and starts a cast. The clip's "Magic" event then spawns the pools and releases the
 * walker. Skills returns false only on the frame a cast starts.
 */
#include "game/bosses/Necromancer.hpp"

#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

constexpr float kMarkerGap = 0.5f;  // real seconds between the markers
constexpr float kPoolHeight = 0.1f;

}  // namespace

Necromancer::Necromancer() {
    meetingBool = "Wave Hand";
    freezeRollBeforeWindText = true;
}

void Necromancer::VisitRefs(engine::RefVisitor& visit) {
    CasterBoss::VisitRefs(visit);
    visit(firePoint);
}

bool Necromancer::Skills(float dt) {
    skillTimer -= dt;
    skillTimer2 -= dt;
    if (skillTimer < 0.0f) {
        // The first marker has no delay, so with a gap of 0.5 the three come at 0, 0.5 and 1
        // second.
        for (int i = 0; i < kMarkers; ++i)
            AfterRealSeconds(kMarkerGap * static_cast<float>(i), &Necromancer::DropMarker);
        skillTimer = fixedSkillTimer;
        Announce("marks the mage's ground");
    }
    if (skillTimer2 < 0.0f) {
        if (ani) {
            ani->SetBool("Run", false);
            ani->SetTrigger("Cast Spell");
        }
        waitUseSkill = true;
        Announce("casts poison pools");
        skillTimer2 = fixedSkillTimer2;
        if (pathAgent) pathAgent->canMove = false;
        return false;
    }
    return true;
}

// Where the mage stands when the marker comes: a trail behind a running mage.
void Necromancer::DropMarker() {
    DefaultBoss::DropMarker(MagePoint(), "HornSkill");
}

void Necromancer::Attack() {
    AttackOrLaser();
}

void Necromancer::AnimationEvent(std::string_view str) {
    if (str != "Magic") return;
    engine::Random& random = gameObject().world().random();
    for (int i = 0; i < kPools && ObjectPooler::instance != nullptr; ++i) {
        const int a = random.Range(poolSpreadMin, poolSpreadMax);
        const int b = random.Range(poolSpreadMin, poolSpreadMax);
        // Read again for each pool; with the default spread the offsets run from -10 to 9.
        const engine::Vector3 mage = MagePoint();
        ObjectPooler::instance->SpawnFromPool(
            "PollutionGround", {mage.x + static_cast<float>(a), kPoolHeight, mage.z + static_cast<float>(b)});
    }
    waitUseSkill = false;
    // Set again here, so the next wait counts from the release of the spell, not from the start of
    // its clip.
    skillTimer2 = fixedSkillTimer2;
    if (pathAgent) pathAgent->canMove = true;
}
