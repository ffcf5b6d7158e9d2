/*
 * Carries out the shared steps of a boss's meeting and death through the game's singletons,
 * skipping those that are absent. OpenMeeting freezes the mage's animator, so ReleaseMage has to
 * follow or the pose stays still. DeathCut prepares the view and the dialogue number, and HandOver
 * passes the rest to GameManager.
 */
#include "game/bosses/BossSteps.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace BossSteps {

namespace {

engine::Animator* MageAnimator() {
    return Player::instance != nullptr ? Player::instance->ani.get() : nullptr;
}

void ShowCamera(engine::FreeLookCamera* camera, float orbit) {
    if (camera == nullptr) return;
    // Set before the camera is switched on, so its view starts at this orbit: 1 is the top, 0 the
    // bottom.
    camera->yAxis.value = orbit;
    camera->gameObject().SetActive(true);
}

}  // namespace

void OpenMeeting(engine::FreeLookCamera* camera, const MeetingTimes& times) {
    if (engine::Animator* pose = MageAnimator()) pose->speed = 0.0f;
    if (UIManager::instance != nullptr) UIManager::instance->ShowWarningBossAppear();
    ShowCamera(camera, 1.0f);
    if (camera == nullptr) return;
    // The tween outlives this call, so it holds a Ref and checks it at each step in case the
    // camera is gone.
    const engine::Ref<engine::FreeLookCamera> view(camera);
    engine::Tween::Number(1.0f, 0.0f, times.cameraSink,
                          [view](float value) {
                              if (view) view->yAxis.value = value;
                          })
        .SetTarget(view)
        .SetRealTime();
}

void ReleaseMage() {
    if (engine::Animator* pose = MageAnimator()) pose->speed = 1.0f;
}

bool PanelHoldsClock() {
    return ClockHeldByPanel();
}

void GiveClockBack() {
    ResumeGameClock();
}

void DeathCut(engine::FreeLookCamera* camera, int dialogue) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::BossDie);
    Player* mage = Player::instance;
    // A zero blend time turns the camera change below into a hard cut, so it must be set first.
    if (mage != nullptr && mage->brain) mage->brain->defaultBlend = 0.0f;
    if (SaveManager* record = SaveManager::instance) record->dialogueIndex = dialogue;
    ShowCamera(camera, 0.0f);
}

void HandOver(engine::FreeLookCamera* camera) {
    if (GameManager::instance != nullptr)
        GameManager::instance->BossDie(camera != nullptr ? &camera->gameObject() : nullptr);
}

}  // namespace BossSteps
