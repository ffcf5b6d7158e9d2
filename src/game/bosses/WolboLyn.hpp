#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/DefaultBoss.hpp"

// A charging boss: it chases and strikes, and on its skill timer leaps up, draws the line of its dash to
// where the mage stood and crosses it in a blink. It sets itself up on its first frame only, so a later run
// finds it as the last one left it (met, its timers running), but never frozen or in mid-leap. Its skill
// timer is the leap's; `waitUseSkill` is set while the leap runs.
class WolboLyn final : public engine::Behaviour<WolboLyn, DefaultBoss> {
public:
    // The leap, on the game clock unless marked real.
    struct Leap {
        float rise = 0.0f;          // metres up
        float riseSeconds = 0.0f;
        float lineSeconds = 0.0f;   // the dash line runs out to its end
        float lineShown = 0.0f;     // real seconds the line shows before the dash
        float dashSeconds = 0.0f;
    };

    engine::Ref<engine::Collider> attackCollider;  // open between "OneHand" and "EndAttack"
    engine::Ref<engine::Collider> skillCollider;   // open only during the dash
    engine::Ref<engine::GameObject> skillEffect;   // shown during the leap
    engine::Ref<engine::TrailRenderer> trail;      // draws the dash line
    engine::Vector3 dir{0.0f};  // where the dash ends
    Leap leap;

    WolboLyn();
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // "OneHand" and "EndAttack"; they act whether or not the boss is alive.
    void AnimationEvent(std::string_view str) override;

protected:
    void MeetingPose() override;
    void FightPose() override;
    void SightPose() override {}

private:
    void ChaseAndStrike(float dt);
    void StartLeap();
    void AimDash();
    void Dash();
    void Land();
    // The leap's end: no dash hit, line or effect left, the skill's timer from the start.
    void EndLeap();
    // Moves the boss to `to` on the game clock, then `then`; a boss that falls on the way stays where it fell.
    void Glide(const engine::Vector3& to, float seconds, void (WolboLyn::*then)());
    bool LeapGoesOn(std::uint32_t life, std::uint32_t leap);

    std::uint32_t leap_ = 0;  // which leap a pending step belongs to
};
