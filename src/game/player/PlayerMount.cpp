#include "game/player/Player.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Bird.hpp"
#include "game/player/ThirdPersonMovement.hpp"

namespace {

constexpr float kHorseRideHeight = 1.25f;
constexpr engine::Vector3 kHorseSeat{0.0f, 1.32f, 0.6f};
constexpr engine::Vector3 kBirdSeat{-0.1f, -0.27f, 0.0f};
constexpr float kFlightHeight = 30.0f;
constexpr float kRiseSeconds = 6.0f;
constexpr float kLandedBirdHeight = -1.2f;  // the bird sinks out of sight
constexpr float kSinkSeconds = 4.0f;
constexpr float kLandingProbeLength = 999.0f;
constexpr float kRefusalSeconds = 3.0f;  // real time

void SetHeight(engine::Transform& transform, float height) {
    const engine::Vector3 at = transform.position();
    transform.SetPosition({at.x, height, at.z});
}

engine::GameObject* MountOf(const engine::Ref<engine::Animator>& animator) {
    return animator ? &animator->gameObject() : nullptr;
}

void SetAutoMoveText(const char* text) {
    if (UIManager::instance != nullptr && UIManager::instance->autoMoveText) {
        UIManager::instance->autoMoveText->SetText(text);
    }
}

bool AutoMoveUnlocked() {
    return SaveManager::instance != nullptr && SaveManager::instance->autoMove;
}

EnemySpawnPoints* Spawner() {
    return GameManager::instance != nullptr ? GameManager::instance->spawnPoints.get() : nullptr;
}

// The play camera orbits and watches `target`.
void Watch(Player& mage, engine::Transform& target) {
    if (engine::FreeLookCamera* camera = mage.freeLookCamera.get()) {
        camera->lookAt = target;
        camera->follow = target;
    }
}

// The mage's own walking: its controller and its stick mover.
void SetWalking(Player& mage, bool walking) {
    EnableComponent(mage.controller, walking);
    EnableComponent(mage.thirdPersonMovement, walking);
}

// Back on foot from either mount. The rider leaves its seat before the mounts switch off, so it is never
// switched off along with them.
void StepDown(Player& mage) {
    mage.ride = false;
    mage.fly = false;
    mage.transform().SetParent(nullptr);
    SetHeight(mage.transform(), 0.0f);
    if (mage.ani) mage.ani->SetBool("ride", false);
    ShowObject(MountOf(mage.horseAni), false);
    ShowObject(MountOf(mage.birdAni), false);
    SetWalking(mage, true);
}

void FinishLanding(Player& mage) {
    if (EnemySpawnPoints* spawner = Spawner()) spawner->StartToSpawn();
    StepDown(mage);
}

void RefuseLanding() {
    UIManager* hud = UIManager::instance;
    if (hud == nullptr || !hud->descText) return;
    hud->descText->SetText(
        Localized::Text("이곳에는 내릴수 없습니다.", "Please land other place.", "ここで下げることはできません"));
    engine::Tween::DelayedCall(kRefusalSeconds, [] {
        if (UIManager::instance != nullptr && UIManager::instance->descText) {
            UIManager::instance->descText->SetText("");
        }
    }).SetRealTime();
}

void TakeOff(Player& mage, engine::GameObject& bird) {
    const Bird* marker = bird.GetComponent<Bird>();
    if (marker == nullptr || !marker->body) return;
    if (AutoMoveUnlocked()) mage.AutoMoveOff();
    Watch(mage, bird.transform());
    if (EnemySpawnPoints* spawner = Spawner()) spawner->StopSpawn();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(static_cast<int>(AudioManager::SoundClips::Fly));
    }
    mage.ride = true;
    mage.fly = true;
    if (mage.ani) mage.ani->SetBool("ride", true);
    bird.transform().SetPositionAndRotation(mage.transform().position(), mage.transform().rotation());
    bird.SetActive(true);
    engine::Tween::MoveY(bird.transform(), kFlightHeight, kRiseSeconds);
    SetWalking(mage, false);
    mage.transform().SetParent(marker->body.get());
    mage.transform().SetLocalPosition(kBirdSeat);
}

// Refused over ground below height 0; a probe that finds nothing counts as height 0.
void Land(Player& mage, engine::GameObject& bird) {
    const auto ground =
        engine::Physics::Raycast(mage.transform().position(), engine::Vector3(0.0f, -1.0f, 0.0f), kLandingProbeLength,
                                 engine::LayerMask::GetMask({ThirdPersonMovement::kPropsLayer}));
    if (ground && ground->point.y < 0.0f) {
        RefuseLanding();
        return;
    }
    // A second press during the sink starts the sink again.
    engine::Tween::KillAll(bird.transform());
    Watch(mage, mage.transform());
    engine::Tween::MoveY(bird.transform(), kLandedBirdHeight, kSinkSeconds)
        .OnComplete([rider = engine::Ref<Player>(mage)] {
            if (rider) FinishLanding(*rider);
        });
}

}  // namespace

void Player::AutoMoveOn() {
    SetAutoMoveText("On");
    SetAgentRunning(true);
    EnableComponent(thirdPersonMovement, false);
    if (ani) ani->SetBool("Run", true);
    autoMove = true;
}

// "Run" is left to the stick mover's next idle step.
void Player::AutoMoveOff() {
    SetAutoMoveText("Off");
    SetAgentRunning(false);
    EnableComponent(thirdPersonMovement, true);
    autoMove = false;
}

void Player::Ride() {
    engine::GameObject* bird = MountOf(birdAni);
    if (ride) {
        // Leaving the bird this way (the ride button, a death in the air) still brings the camera and the
        // spawner back as a landing would; a sink under way is dropped.
        if (bird != nullptr) engine::Tween::KillAll(bird->transform());
        if (fly) {
            Watch(*this, transform());
            if (EnemySpawnPoints* spawner = Spawner()) spawner->StartToSpawn();
        }
        StepDown(*this);
        return;
    }

    engine::GameObject* horse = MountOf(horseAni);
    if (horse == nullptr) return;
    if (AutoMoveUnlocked()) AutoMoveOff();
    ride = true;
    fly = false;
    // The horse stands where the mage stood; the mage sits up on it.
    horse->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    SetHeight(transform(), kHorseRideHeight);
    if (ani) ani->SetBool("ride", true);
    horse->SetActive(true);
    SetWalking(*this, false);
    transform().SetParent(&horse->transform());
    transform().SetLocalPosition(kHorseSeat);
}

void Player::Fly() {
    engine::GameObject* bird = MountOf(birdAni);
    if (bird == nullptr) return;
    if (ride) {
        Land(*this, *bird);
    } else {
        TakeOff(*this, *bird);
    }
}
