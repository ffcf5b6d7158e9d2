#pragma once

#include "game/bosses/MeleeBoss.hpp"

// The skeleton king: a close blow, and every so often a ring of twelve crowd enemies called up around the
// mage. A blow and the summoning never overlap: each waits for the other's end event.
class SkeletonKing final : public engine::Behaviour<SkeletonKing, MeleeBoss> {
public:
    static constexpr int kSummons = 12;

    bool attacking = false;  // a blow or the summoning runs
    float blowOpensAfter = 0.0f;  // real seconds from the start of a blow to its collider's object on
    float ringRadius = 0.0f;      // of the summoning ring around the mage

    void OnEnable() override;
    // The clip events "Smoking", "EndSmoking" and "EndAttack".
    void AnimationEvent(std::string_view str) override;

protected:
    bool MeetsWith(const engine::GameObject& seen) const override;
    void MeetingPose() override;
    void DeathPose(DeathKind kind) override;
    void Fight(float dt) override;

private:
    void StartSummoning();
    void Follow(float dt);
    void OpenBlowObject();
    void Summon(int k);
};
