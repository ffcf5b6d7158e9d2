#pragma once

#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/DefaultBoss.hpp"

// A boss that fights with a close blow: the frame gate, the gravity pull, the meeting and the chase gate
// of the shared skeleton in one place, each boss giving only its own chase and blow.
class MeleeBoss : public DefaultBoss {
public:
    engine::Ref<engine::Collider> attackCollider;

    // The reset of a life; a boss adds what else it clears.
    void OnEnable() override;
    void Update() override;
    // The clip events, whether or not the boss still stands; a blow opens only while it does.
    void AnimationEvent(std::string_view str) override = 0;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    // The chase wait that starts again while the boss runs, in seconds of game time.
    static constexpr float kChaseAttackTimer = 1.0f;
    // "WeaponType_int" of the close blow and "MeleeType_int" of the one-hand swing; -1 is none.
    static constexpr int kMeleeWeapon = 12;
    static constexpr int kOneHand = 1;
    static constexpr int kNoBlow = -1;

    // The frame of a met boss whose walker has the mage as its goal.
    virtual void Fight(float dt) = 0;

    // The walker has reached the mage.
    bool AtGoal() const;
    // The hit collider of the blow, opened and closed by the clip or the boss.
    void OpenBlow(bool open);
    // The humanoid clips' parameters: standing, the one-hand swing, the run with no blow.
    void StandPose();
    void SwingPose();
    void RunPose();
};
