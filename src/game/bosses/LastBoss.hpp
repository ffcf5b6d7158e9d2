#pragma once

#include <vector>

#include "game/bosses/StoryBoss.hpp"

// The final boss. It talks to the mage at the meeting, and its death plays no boss clear: the clock
// slows, the field is cleared and the ending plays, whose end counts a completed game and resets the run.
class LastBoss final : public engine::Behaviour<LastBoss, StoryBoss> {
public:
    engine::Ref<engine::GameObject> frontCamera;  // the view of the death and the ending
    std::vector<engine::Ref<engine::GameObject>> auras;

    // Scene values: the clock the death drops to and its ramp back, in game seconds from 0.01.
    float deathClock = 0.1f;
    float rampSeconds = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    bool dying() const { return dying_; }

protected:
    void StartMeeting() override;
    bool MeetWithoutEvent() override;
    engine::Vector3 ShotAim() const override;
    void TakeMagic(PlayerMagic& magic) override;
    void TakeDagger() override;

private:
    void EndMeeting();
    void Swallow(PlayerMagic& hole);
    void Death();
    void FirstClear();
    void StartEnding();
    void ShowFrontCamera(bool on);

    bool dying_ = false;
};
