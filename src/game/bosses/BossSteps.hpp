#pragma once

#include "engine/camera/FreeLookCamera.hpp"

// The steps of a boss's meeting and death that every stage boss takes alike, whichever base it stands on.
namespace BossSteps {

// How a boss meets the mage with its cinematic, in real seconds from the meeting.
struct MeetingTimes {
    float cameraSink = 0.0f;  // the boss camera sinks from the top of its orbit to the bottom
    float nameFrom = 0.0f;    // the name banner shows from here to the end
    float end = 0.0f;
};

// The cinematic's opening: the mage holds its pose, the boss-warning banner shows and the boss's own camera
// takes the view from the top of its orbit, sinking to the bottom in `times.cameraSink` real seconds.
void OpenMeeting(engine::FreeLookCamera* camera, const MeetingTimes& times);
// The mage's pose moves again.
void ReleaseMage();
// The meeting gives the clock back, unless an open panel holds it.
void GiveClockBack();
// A panel that stops the clock while it is open owns the clock: closing it sets it running again.
bool PanelHoldsClock();
// The death's opening: the boss-death sound, a cut to the boss's camera at the bottom of its orbit, and
// the dialogue number the next stage shows.
void DeathCut(engine::FreeLookCamera* camera, int dialogue);
// The boss-death sequence: the stop, the clear banner, the revival and the roulette.
void HandOver(engine::FreeLookCamera* camera);

}  // namespace BossSteps
