#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "game/bosses/DefaultBoss.hpp"

// A charging boss: from its goal it throws axes at a mage who keeps away, and spins after a mage who
// comes close, running faster than it walks. `waitUseSkill` is set while the dash runs.
class Babarian final : public engine::Behaviour<Babarian, DefaultBoss> {
public:
    // The spinning dash.
    struct SpinDash {
        float closeSqrDistance = 0.0f;  // a mage nearer than this is dashed at; farther, an axe flies
        float speed = 0.0f;             // the walker's top speed while it runs
        float seconds = 0.0f;           // real seconds it runs
        float speedAfter = 0.0f;        // the walker's top speed from then on
        float turnDegrees = 0.0f;       // per second of game time about its own upright
        float reach = 0.0f;             // the walker's arrival distance while it runs: it closes in
    };

    engine::Ref<engine::GameObject> skillEffect;  // shown while the dash runs; carries the dash's hit
    engine::Ref<engine::GameObject> firePoint;    // where axes appear
    SpinDash dash;

    Babarian();
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // "Throw"; it acts whether or not the boss is alive.
    void AnimationEvent(std::string_view str) override;
    // A gravity hit also puts the dash's effect out; the dash itself runs on.
    void Damage(PlayerMagic& tempMagic) override;

protected:
    void MeetingPose() override;
    void FightPose() override;
    void SightPose() override {}
    // The thaw also ends a dash whose effect still shows.
    void Thawed() override;

private:
    void ChaseAndAttack(float dt);
    void StartDash();
    void EndDash();
    void ThrowAxe();

    std::uint32_t dashes_ = 0;  // which dash a pending end belongs to
    float throwReach_ = 0.0f;   // the walker's own arrival distance, from where it throws
};
