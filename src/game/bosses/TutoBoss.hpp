#pragma once

#include <vector>

#include "engine/camera/CameraBrain.hpp"
#include "engine/timeline/Director.hpp"
#include "game/bosses/StoryBoss.hpp"

// The tutorial's boss. It cannot be killed: its hit points refill when they run out. A black hole that
// catches it ends the tutorial: the field is cleared, the mage goes to the human start point and the
// closing timeline takes over.
class TutoBoss final : public engine::Behaviour<TutoBoss, StoryBoss> {
public:
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::Director> director;  // the tutorial's closing timeline
    std::vector<engine::Ref<engine::GameObject>> aura;
    engine::Ref<engine::GameObject> usemagicText;

    // Scene values, in real seconds from the catch.
    float blendSeconds = 0.5f;
    float catchCameraAxis = 0.7f;

    void Start() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    bool caught() const { return caught_; }

protected:
    void StartMeeting() override;
    bool MeetWithoutEvent() override;
    engine::Vector3 ShotAim() const override;
    void TakeMagic(PlayerMagic& magic) override;

private:
    void EndMeeting();
    void Catch();
    void PlayClose();
    void PlaceMage();
    void AurasOff();
    void Settle();

    bool caught_ = false;
};
