#pragma once

#include "game/bosses/MeleeBoss.hpp"

// The orc king: it walks up to the mage and strikes with one hand; it has no skill.
class OrcKing final : public engine::Behaviour<OrcKing, MeleeBoss> {
public:
    // The clip events "OneHand" and "EndAttack".
    void AnimationEvent(std::string_view str) override;

protected:
    void MeetingPose() override;
    void Fight(float dt) override;
};
