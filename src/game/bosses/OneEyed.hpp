#pragma once

#include "game/bosses/MeleeBoss.hpp"

// The one-eyed giant: it runs at the mage and swings its right hand. A magic that is not a shot stops the
// game a moment as it lands, and a dagger kill leaves the dialogue number at 0.
class OneEyed final : public engine::Behaviour<OneEyed, MeleeBoss> {
public:
    float hitStopSeconds = 0.0f;  // the stop a magic that is not a shot makes

    void OnEnable() override;
    void Damage(PlayerMagic& tempMagic) override;
    // The clip events "StartAttack" and "EndAttack".
    void AniEvent(std::string_view str);

protected:
    void MeetingPose() override;
    void FightPose() override;
    void DeathPose(DeathKind kind) override;
    int DeathDialogue(DeathKind kind) const override;
    void Fight(float dt) override;
    void AnimationEvent(std::string_view str) override { AniEvent(str); }
};
