/*
 * Carries a tier-3 cast from the casting pose to the spell's appearance. `UseMagic` holds the mage
 * still, `FrontCamera` shows the cinematic and its timer ends the pose through `EndUseMagic`,
 * while `ReleaseMagic` turns the pending `magicType` and `magicPosition` into a pooled spell or
 * the whirlwinds. Both fields must therefore be set before the release. The waits here count real
 * seconds, so the game clock's speed does not stretch them, and their callbacks hold `Ref`s
 * because the mage may be gone when they fire.
 */
#include "game/player/Player.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/MagicPool.hpp"
#include "game/player/ThirdPersonMovement.hpp"

namespace {

constexpr float kCinematicBlend = 0.5f;                        // the brain's blend once the front camera hands back
const engine::Vector3 kMeteorViewOffset{30.0f, 10.0f, 35.0f};  // behind and above the meteor's start
constexpr float kMeteorViewSeconds = 1.25f;
constexpr float kMeteorReleaseDelay = 1.0f;  // real seconds, with the cinematic
constexpr int kMeteorViewChances = 3;        // an integer draw 0..2 of at most 1: two chances in three
constexpr float kLightningReleaseDelay = 1.5f;
constexpr float kBlackHoleReleaseDelay = 0.75f;

// The tier-3 spawn a delayed release makes, at the mage's aimed point of the moment it lands.
void ReleaseLater(const engine::Ref<Player>& self, float delay, const char* tag) {
    // The lambda copies the `tag` pointer, not its text, so the string must outlive the wait.
    engine::Tween::DelayedCall(delay, [self, tag] {
        if (Player* mage = self.get()) MagicPool::Spawn(tag, mage->magicPosition);
    }).SetRealTime();
}

}  // namespace

// The pose lasts until `EndUseMagic` clears `useMagic`; nothing here ends it by itself.
void Player::UseMagic() {
    if (ani) ani->SetBool("Run", false);
    useMagic = true;
    SetAgentRunning(false);
    EnableComponent(thirdPersonMovement, false);
}

// The flag is cleared first because the agent does not walk a mage still in the casting pose. On
// foot exactly one mover comes back: the agent with `autoMove` on, the stick with it off.
void Player::EndUseMagic() {
    useMagic = false;
    SetAgentRunning(autoMove);
    // A mounted mage stays in the saddle: its own mover waits for the dismount.
    EnableComponent(thirdPersonMovement, !autoMove && !ride);
}

void Player::FrontCamera(float delay, int number) {
    // Without such a camera the cinematic still ends on time: the clock and the movement come back.
    engine::Ref<engine::GameObject> camera;
    // With two cameras, 0 and 1 pass, while -1 and 2 leave `camera` empty.
    if (number >= 0 && number < static_cast<int>(frontCamera.size()))
        camera = frontCamera[static_cast<std::size_t>(number)];
    ShowObject(camera, true);
    const engine::Ref<Player> self(*this);
    // Capturing the camera itself lets it be hidden even when the mage no longer exists; the steps
    // after that need the mage.
    engine::Tween::DelayedCall(delay, [self, camera] {
        ShowObject(camera, false);
        Player* mage = self.get();
        if (mage == nullptr) return;
        if (mage->mainCam) mage->mainCam->gameObject().SetActive(true);
        ResumeGameClock();
        mage->EndUseMagic();
        if (mage->brain) mage->brain->defaultBlend = kCinematicBlend;
    }).SetRealTime();
}

void Player::SeeMeteo(const engine::Ref<engine::Transform>& meteo, const engine::Vector3& pos) {
    engine::VirtualCamera* view = meteoCamera.get();
    if (view == nullptr) return;
    view->gameObject().SetActive(true);
    view->transform().SetPosition(pos - kMeteorViewOffset);
    view->lookAt = meteo;
    // The timer holds the view's object, not the mage, so the view is switched off even if the
    // mage is destroyed meanwhile.
    const engine::Ref<engine::GameObject> object(view->gameObject());
    engine::Tween::DelayedCall(kMeteorViewSeconds, [object] {
        ShowObject(object, false);
    }).SetRealTime();
}

// No draw takes place: the sensor's nearest object decides. A zero result may also mean an enemy
// standing at the origin, so callers cannot tell the two apart.
engine::Vector3 Player::RandomEnemyPosition() const {
    const engine::GameObject* nearest = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    return nearest != nullptr ? nearest->transform().position() : engine::Vector3(0.0f);
}

void Player::StartWhirlWinds() {
    for (const engine::Ref<engine::GameObject>& wind : whirlWinds) {
        ShowObject(wind, true);
    }
}

// Life is tested only when the event arrives. A release already waiting on its timer still lands
// if the mage dies in the meantime.
void Player::ReleaseMagic() {
    if (!isAlive) return;
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::ReleaseMagic);
    // Without a save manager this is false, and the fire spell appears at once.
    const bool cinematic = SaveManager::instance != nullptr && SaveManager::instance->seeSkillAction;
    switch (magicType) {
        case MagicSlot::MagicType::Fire: {
            const char* tag = MagicElement::PoolTag(magicType, MagicElement::kMaxTier);
            if (!cinematic) {
                MagicPool::Spawn(tag, magicPosition);
                break;
            }
            const engine::Ref<Player> self(*this);
            // The tag is fixed now but `magicPosition` is read after the wait, so a new aim within
            // that second moves the meteor.
            engine::Tween::DelayedCall(kMeteorReleaseDelay, [self, tag] {
                Player* mage = self.get();
                if (mage == nullptr) return;
                // `Take` hands back the object, which the camera needs as its target; with none
                // there is no meteor view either.
                engine::GameObject* meteor = MagicPool::Take(tag, mage->magicPosition);
                if (meteor == nullptr) return;
                if (mage->gameObject().world().random().Range(0, kMeteorViewChances) <= 1) {
                    mage->SeeMeteo(meteor->transform(), mage->magicPosition);
                }
            }).SetRealTime();
            break;
        }
        case MagicSlot::MagicType::Ice:
            MagicPool::Spawn(MagicElement::PoolTag(magicType, MagicElement::kMaxTier), magicPosition);
            break;
        case MagicSlot::MagicType::Wind:
            // Wind ignores `magicPosition`, since the whirlwinds sit on the mage.
            StartWhirlWinds();
            break;
        case MagicSlot::MagicType::Lightning:
            // Unlike fire, lightning and the black hole wait whether or not the cinematic is on.
            ReleaseLater(*this, kLightningReleaseDelay, MagicElement::PoolTag(magicType, MagicElement::kMaxTier));
            break;
        case MagicSlot::MagicType::BlackHole:
            ReleaseLater(*this, kBlackHoleReleaseDelay, MagicElement::PoolTag(magicType, MagicElement::kMaxTier));
            break;
    }
}
