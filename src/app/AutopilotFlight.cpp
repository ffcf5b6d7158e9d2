#include "app/Autopilot.hpp"

#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/player/Player.hpp"

namespace app {

namespace {

// Inside the mage's 12.5 m sensor, so that its shots go off, and short of flying through the dragon.
constexpr float kDragonCloseMetres = 8.0f;
constexpr float kTooCloseMetres = 3.0f;
constexpr float kAimDegrees = 30.0f;  // well inside the 45 degrees a rider's shots leave in
// A dragon that chased the bird while it rose hangs below the level its shots fly at. Drawn out this far
// (past the 20 m at which it stops to breathe, inside the 50 m at which it gives up) it chases again and
// climbs toward the mage on the way.
constexpr float kLureMetres = 38.0f;
constexpr float kBreathMetres = 20.5f;
constexpr float kLureWaitSeconds = 6.0f;  // real seconds for it to come
constexpr float kLevelMargin = 0.6f;      // of the shot's height inside the dragon's body
constexpr float kLandingCloseMetres = 3.0f;
constexpr float kHuntSeconds = 150.0f;  // real seconds in the air before it gives the dragon up
constexpr float kLandingWaitSeconds = 6.0f;  // the bird sinks in 4: still in the air after this, it was refused

engine::Vector3 Level(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The mage's level shots pass through the dragon's body.
bool AtShotLevel(const Player& mage, const CommonDragon& dragon) {
    const engine::CapsuleCollider* hull = dragon.GetComponent<engine::CapsuleCollider>();
    if (hull == nullptr) return true;
    const float shot = mage.firePoint ? mage.firePoint->position().y : mage.transform().position().y;
    const float middle = dragon.transform().position().y + hull->center.y;
    return std::abs(shot - middle) <= 0.5f * hull->height - kLevelMargin;
}

}  // namespace

// The dragon while it flies: a dead or hidden one is not hunted.
const CommonDragon* Autopilot::DragonToHunt() const {
    const CommonDragon* dragon = dragon_.get();
    if (dragon == nullptr || !dragon->gameObject().activeInHierarchy() || !dragon->isAlive) return nullptr;
    return dragon;
}

// Once a stage, with the bird and the dragon alive, on foot, while nothing holds the clock (a boss's
// meeting, an aimed cast, a panel).
bool Autopilot::WantsTakeOff() const {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    const UIManager* ui = UIManager::instance;
    if (record == nullptr || mage == nullptr || ui == nullptr || !record->canFly || record->phase < 1) return false;
    if (record->phase == huntedPhase_ || DragonToHunt() == nullptr) return false;
    if (!mage->isAlive || mage->ride || mage->stun || mage->useMagic) return false;
    return engine::Time::timeScale() >= 1.0f && !ui->PausingPanelOpen() && drag_.step < 0;
}

// The fly button: up to hunt the dragon, and down again once over the stage's start point.
bool Autopilot::TapFlyButton(float now) {
    const UIManager* ui = UIManager::instance;
    const Player* mage = Player::instance;
    const engine::Button* button =
        ui != nullptr && ui->flyButton ? ui->flyButton->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || mage == nullptr) return false;
    if (!mage->fly) {
        if (!WantsTakeOff() || !Tap(*button)) return false;
        huntedPhase_ = SaveManager::instance->phase;
        flight_ = Flight{.takeOff = now};
        return true;
    }
    if (!flight_.overHome || (flight_.landing && now < flight_.landingTapped + kLandingWaitSeconds)) return false;
    if (ui->PausingPanelOpen() || !Tap(*button)) return false;
    flight_.landing = true;
    flight_.landingTapped = now;
    return true;
}

// In the air the stick steers the bird; false on the ground.
bool Autopilot::SteerBird(float now) {
    const Player* mage = Player::instance;
    if (mage == nullptr || !mage->fly) return false;
    const engine::Camera* view = engine::Camera::main();
    if (view == nullptr) return true;
    const float height = mage->transform().position().y;
    const bool rising = height > flight_.height;
    flight_.height = height;
    const CommonDragon* dragon = DragonToHunt();
    if (dragon == nullptr || now - flight_.takeOff > kHuntSeconds) flight_.landingDue = true;
    engine::Vector3 way(0.0f);
    if (flight_.landingDue) {
        way = WayHome(*mage);
    } else if (!rising) {
        way = WayToDragon(*mage, *dragon, now);
    }
    HoldStick(way != engine::Vector3(0.0f) ? StickFor(*view, way) : engine::Vector2(0.0f));
    return true;
}

// Toward the dragon until it is in range and ahead, then still, so that the mage's shots find it; away
// again while it hangs below their level.
engine::Vector3 Autopilot::WayToDragon(const Player& mage, const CommonDragon& dragon, float now) {
    const engine::Vector3 at = mage.transform().position();
    const engine::Vector3 toward = Level(dragon.transform().position() - at);
    const float distance = engine::Magnitude(toward);
    if (flight_.luring) {
        if (distance < kLureMetres) return -toward;
        flight_.luring = false;
        flight_.lureWaitUntil = now + kLureWaitSeconds;
    }
    if (now < flight_.lureWaitUntil) {
        if (engine::Distance(dragon.transform().position(), at) > kBreathMetres) return engine::Vector3(0.0f);
        flight_.lureWaitUntil = 0.0f;
    }
    if (distance < kLureMetres && !AtShotLevel(mage, dragon)) {
        flight_.luring = true;
        return -toward;
    }
    const float off = engine::Angle(toward, Level(mage.transform().forward()));
    const bool closer = distance > kDragonCloseMetres || (off > kAimDegrees && distance > kTooCloseMetres);
    return closer ? toward : engine::Vector3(0.0f);
}

// Back over the stage's start point, where the landing begins; the bird then sinks where it is.
engine::Vector3 Autopilot::WayHome(const Player& mage) {
    const GameManager* registry = GameManager::instance;
    const engine::Transform* home =
        registry != nullptr ? registry->StartPositionFor(SaveManager::instance->phase) : nullptr;
    const engine::Vector3 way = home != nullptr ? Level(home->position() - mage.transform().position())
                                                : engine::Vector3(0.0f);
    flight_.overHome = flight_.landing || engine::Magnitude(way) <= kLandingCloseMetres;
    return flight_.overHome ? engine::Vector3(0.0f) : way;
}

}  // namespace app
