/*
 * Times a caster's two spells and spawns what they throw. The volley is scheduled straight from
 * Skills, one delayed VolleyShot per fire point, while the cross-fire waits for its clip: Skills
 * sets the trigger and the "Magic" event spawns the fires and restarts the timer. The staff shot
 * also leaves on a clip event.
 */
#include "game/bosses/Witch.hpp"

#include <cstddef>

#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

constexpr float kVolleyGap = 0.35f;  // real seconds between the volley's missiles
constexpr float kParkedSpell = 999.0f;  // until the spell's event starts its period again
constexpr float kCrossFireHeight = 1.0f;
constexpr int kWitchDialogue = 3;

}  // namespace

Witch::Witch() {
    meetingBool = "Crossbow Aim";
    dialogueNumber = kWitchDialogue;
}

void Witch::VisitRefs(engine::RefVisitor& visit) {
    CasterBoss::VisitRefs(visit);
    visit.Each(firePoints);
    visit(staffFirePoint);
}

bool Witch::Skills(float dt) {
    skillTimer -= dt;
    skillTimer2 -= dt;
    if (skillTimer < 0.0f) {
        // Missile i leaves i * 0.35 s from now: three fire points shoot at 0, 0.35 and 0.7 s.
        for (std::size_t i = 0; i < firePoints.size(); ++i)
            AfterRealSeconds(kVolleyGap * static_cast<float>(i), &Witch::VolleyShot, static_cast<int>(i));
        // The period counts from the start of the volley, not from its last missile.
        skillTimer = fixedSkillTimer;
        Announce("looses a missile volley");
    }
    if (skillTimer2 < 0.0f) {
        if (ani) ani->SetTrigger("Cast Spell");
        skillTimer2 = kParkedSpell;
    }
    return true;
}

// From the muzzle as it stands when the missile leaves, aimed along the boss's line to its target.
void Witch::VolleyShot(int index) {
    const std::size_t at = static_cast<std::size_t>(index);
    // Looked up again when the delay is over, since the muzzle may be gone by then; that missile
    // is then skipped.
    const engine::Transform* muzzle = at < firePoints.size() ? firePoints[at].get() : nullptr;
    if (muzzle == nullptr) return;
    const engine::Vector3 aim = AimPoint();
    const engine::Vector3 here = transform().position();
    // The boss's own line is moved to the muzzle, so the missiles fly parallel instead of meeting
    // at the target. A boss at the origin aiming at (0, 0, 10) makes a muzzle at (2, 1, 0) face
    // (2, 1, 10).
    SpawnFacing("DarkMissile", muzzle->position(), muzzle->position() + (aim - here));
}

void Witch::AnimationEvent(std::string_view str) {
    if (str == "Shoot") {
        const engine::Vector3 from = staffFirePoint ? staffFirePoint->transform().position() : transform().position();
        SpawnFacing("HornProjedtile", from, AimPoint());
        // The delay to the next attack runs from the moment this shot leaves.
        attackTimer = fixedAttackDelay;
    }
    if (str == "Magic") {
        engine::Random& random = gameObject().world().random();
        for (int i = 0; i < kCrossFires && ObjectPooler::instance != nullptr; ++i) {
            const engine::Vector3 aim = AimPoint();
            // With -15 to 15 this draws -15 to 14, so a target at x = 20 gets fires from x = 5 to
            // x = 34.
            const int a = random.Range(crossFireSpreadMin, crossFireSpreadMax);
            const int b = random.Range(crossFireSpreadMin, crossFireSpreadMax);
            ObjectPooler::instance->SpawnFromPool(
                "CrossFire", {aim.x + static_cast<float>(a), kCrossFireHeight, aim.z + static_cast<float>(b)});
        }
        skillTimer2 = fixedSkillTimer2;
        Announce("calls cross-fire");
    }
}
