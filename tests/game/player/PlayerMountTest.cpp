/*
 * Checks, in the full stored scene, who moves the mage as it changes between walking, auto-move,
 * casting, the horse and the bird. On foot either its stick mover or the path agent drives it;
 * mounted, both are off and the mage rides as a child of the mount. Ride, Fly, AutoMoveOn and
 * UseMagic each hand control over, and the tests look both right after the call and after stepping
 * frames, because a landing finishes only once the bird has sunk. ExpectOnFoot is the common end
 * state that a dismount or landing has to reach.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Bird.hpp"
#include "game/player/Joystick.hpp"
#include "game/player/Player.hpp"
#include "game/player/ThirdPersonMovement.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using engine::Vector3;

// Counts how often its object stops being live.
class DisableCounter : public engine::Behaviour<DisableCounter> {
public:
    int disables = 0;
    void OnDisable() override { ++disables; }
};

// Compares axis by axis, so the tolerance is not a limit on the distance. A failure is reported at
// the lines in here, not at the caller, and the test goes on.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The default scene at stage 1: the mage on foot at the human start point, the clock running.
class PlayerMountTest : public testsupport::StoredGameTest {
protected:
    // The base set-up has to run first, as Player::instance is read right after it. A failed
    // ASSERT here makes gtest skip the test body, so tests can use these pointers without checking
    // them.
    void SetUp() override {
        StoredGameTest::SetUp();
        mage = Player::instance;
        ASSERT_NE(mage, nullptr);
        ASSERT_TRUE(mage->horseAni && mage->birdAni && mage->thirdPersonMovement);
        horse = &mage->horseAni->gameObject();
        bird = &mage->birdAni->gameObject();
        counter = &mage->gameObject().AddComponent<DisableCounter>();
    }

    // Converts at 60 frames a second, so 0.2 s is 12 frames and 6.1 s is 366. Rounding keeps a
    // product a hair under a whole number from losing a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    engine::Transform* Follow() const { return mage->freeLookCamera->follow.get(); }
    engine::Transform* LookAt() const { return mage->freeLookCamera->lookAt.get(); }
    // Needs both parts on, so a false result says only that at least one is off. Tests that need
    // both off check them one by one.
    bool Walking() const { return mage->controller->enabled() && mage->thirdPersonMovement->enabled(); }
    // The same holds for these three: a false result does not prove that the whole agent was
    // released.
    bool AgentRunning() const { return mage->aI->enabled() && mage->aI->canMove && mage->setter->enabled(); }
    std::string AutoMoveText() const { return UIManager::instance->autoMoveText->text(); }
    std::string Desc() const { return UIManager::instance->descText->text(); }
    // On foot, as after a dismount or a landing: nothing left of either mount.
    void ExpectOnFoot() const {
        EXPECT_FALSE(mage->ride);
        EXPECT_FALSE(mage->fly);
        EXPECT_EQ(mage->transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(mage->transform().position().y, 0.0f);
        EXPECT_FALSE(mage->ani->GetBool("ride"));
        EXPECT_FALSE(horse->activeSelf());
        EXPECT_FALSE(bird->activeSelf());
        EXPECT_TRUE(Walking());
        EXPECT_EQ(counter->disables, 0);  // the rider was never switched off with its mount
    }

    Player* mage = nullptr;
    engine::GameObject* horse = nullptr;
    engine::GameObject* bird = nullptr;
    // Sits on the mage's own object. It would count up if a mount were deactivated while the mage
    // was still its child, so 0 proves that the mage is detached first.
    DisableCounter* counter = nullptr;
};

TEST_F(PlayerMountTest, TheHorseCarriesTheMageWithItsOwnMoverAndTheToggleSetsItDown) {
    const Vector3 start = mage->transform().position();
    mage->Ride();
    EXPECT_TRUE(mage->ride);
    EXPECT_FALSE(mage->fly);
    EXPECT_TRUE(horse->activeSelf());
    // The horse appears where the mage stood, and the mage moves to a fixed seat above and ahead
    // of the horse's origin.
    ExpectNear(horse->transform().position(), start);
    EXPECT_EQ(mage->transform().parent(), &horse->transform());
    ExpectNear(mage->transform().localPosition(), {0.0f, 1.32f, 0.6f});
    EXPECT_TRUE(mage->ani->GetBool("ride"));
    EXPECT_FALSE(mage->controller->enabled());
    EXPECT_FALSE(mage->thirdPersonMovement->enabled());

    // The horse's copy reads the stick now; the mage only sits.
    Joystick::instance->input = {0.0f, 1.0f};
    Seconds(1.0f);
    EXPECT_GT(engine::Distance(horse->transform().position(), start), 5.0f);
    EXPECT_TRUE(horse->GetComponent<engine::Animator>()->GetBool("run"));
    // The seat offset is unchanged after a second of riding, so the horse alone did the moving and
    // the mage's own mover added nothing.
    ExpectNear(mage->transform().localPosition(), {0.0f, 1.32f, 0.6f});
    Joystick::instance->input = {0.0f, 0.0f};

    // Taken at the seat, 0.6 ahead of the horse's origin. The dismount keeps this x and z and
    // changes only the height.
    const Vector3 seat = mage->transform().position();
    mage->Ride();
    ExpectOnFoot();
    EXPECT_NEAR(mage->transform().position().x, seat.x, 1e-3f);
    EXPECT_NEAR(mage->transform().position().z, seat.z, 1e-3f);
}

TEST_F(PlayerMountTest, AutoMoveHandsTheWalkBetweenTheAgentAndTheStickMover) {
    mage->AutoMoveOn();
    EXPECT_TRUE(mage->autoMove);
    EXPECT_EQ(AutoMoveText(), "On");
    EXPECT_TRUE(AgentRunning());
    EXPECT_FALSE(mage->thirdPersonMovement->enabled());
    EXPECT_TRUE(mage->ani->GetBool("Run"));

    mage->AutoMoveOff();
    EXPECT_FALSE(mage->autoMove);
    EXPECT_EQ(AutoMoveText(), "Off");
    EXPECT_FALSE(mage->aI->enabled());
    EXPECT_FALSE(mage->aI->canMove);
    EXPECT_FALSE(mage->setter->enabled());
    EXPECT_TRUE(mage->thirdPersonMovement->enabled());
    // The stick mover's next idle step clears the run flag.
    Frames(2);
    EXPECT_FALSE(mage->ani->GetBool("Run"));
}

TEST_F(PlayerMountTest, AutoMoveStopsWithinTheSquaredDistanceOfTheStagesBossAndReleasesTheAgent) {
    // The stage number is the index into bosses, so entry 1 is the boss auto-move heads for at
    // stage 1.
    engine::GameObject& boss = *GameManager::instance->bosses[1];
    boss.transform().SetPosition({0.0f, 0.0f, 0.0f});
    const float startSqr = engine::SqrDistance(mage->transform().position(), boss.transform().position());
    // Distances are squared: 1000 is about 31.6 units. A start inside that range would end the
    // walk at once and prove nothing.
    ASSERT_GT(startSqr, 1000.0f);
    mage->AutoMoveOn();
    // Gives up after 1200 frames, or 20 s, so a walk that does not stop fails the next check
    // instead of hanging the test.
    for (int frame = 0; frame < 60 * 20 && mage->autoMove; ++frame)
        Frames(1);
    EXPECT_FALSE(mage->autoMove);
    const float stoppedSqr = engine::SqrDistance(mage->transform().position(), boss.transform().position());
    EXPECT_LT(stoppedSqr, 1000.0f);
    // 900 is 30 units, so the mage must halt in the narrow band between 30 and about 31.6 units.
    EXPECT_GT(stoppedSqr, 900.0f);  // it stopped as soon as it came close, not at the boss
    EXPECT_FALSE(mage->aI->enabled());
    EXPECT_FALSE(mage->setter->enabled());
    EXPECT_TRUE(mage->thirdPersonMovement->enabled());
    EXPECT_EQ(AutoMoveText(), "Off");
    const Vector3 stopped = mage->transform().position();
    // One more second shows that the agent really let go and no leftover path carries the mage on.
    Seconds(1.0f);
    ExpectNear(mage->transform().position(), stopped);
    EXPECT_FALSE(mage->ani->GetBool("Run"));
}

TEST_F(PlayerMountTest, APressOnTheStickTurnsAutoMoveOffEvenWithoutMoving) {
    mage->AutoMoveOn();
    const engine::RectShape& base = *Joystick::instance->background;
    engine::Input& input = world().System<engine::Input>();
    input.InjectPointerDown(0, base.ScreenPosition());
    Frames(1);
    EXPECT_FALSE(mage->autoMove);
    EXPECT_FALSE(AgentRunning());
    EXPECT_TRUE(mage->thirdPersonMovement->enabled());
    // The press lands on the pad's own position and gives no direction, so it is the touch itself
    // that ends auto-move.
    EXPECT_EQ(Joystick::instance->input, engine::Vector2(0.0f));
    input.InjectPointerUp(0, base.ScreenPosition());
    Frames(1);
}

// One way of moving at the time of the cast. moverAfter is what the stick mover should be once the
// cast ends: false on auto-move, where the agent takes the walk back, and false on the horse.
struct CastCase {
    const char* name;
    bool autoMove;
    bool riding;
    bool moverAfter;
};

TEST_F(PlayerMountTest, ATierThreeCastHoldsTheStickMoverAndHandsBackOnlyToAWalkingMage) {
    const CastCase cases[] = {
        {"on foot", false, false, true},
        {"on auto-move", true, false, false},
        {"on the horse", false, true, false},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.autoMove) mage->AutoMoveOn();
        if (c.riding) mage->Ride();
        mage->UseMagic();
        EXPECT_FALSE(mage->thirdPersonMovement->enabled());
        // During the cast nothing drives the mage, whichever way it was moving before.
        EXPECT_FALSE(AgentRunning());
        mage->EndUseMagic();
        EXPECT_EQ(mage->thirdPersonMovement->enabled(), c.moverAfter);
        EXPECT_EQ(AgentRunning(), c.autoMove);
        if (c.autoMove) mage->AutoMoveOff();
        // Ride is a toggle, so this second call dismounts. Each case undoes its own mode, and the
        // check below confirms that the next one starts on foot.
        if (c.riding) mage->Ride();
        EXPECT_TRUE(mage->thirdPersonMovement->enabled());
    }
}

TEST_F(PlayerMountTest, MountingWhileAutoMoveIsOnTurnsItOff) {
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "take-off" : "ride");
        SaveManager::instance->autoMove = true;  // unlocked for this run
        mage->AutoMoveOn();
        flying ? mage->Fly() : mage->Ride();
        EXPECT_TRUE(mage->ride);
        EXPECT_FALSE(mage->autoMove);
        EXPECT_FALSE(AgentRunning());
        EXPECT_EQ(AutoMoveText(), "Off");
        EXPECT_FALSE(Walking());  // mounted: neither the agent nor the mage's own mover
        // Ride also gets the mage off the bird, and at once: no sink has to run before the on-foot
        // checks.
        mage->Ride();
        ExpectOnFoot();
    }
}

TEST_F(PlayerMountTest, TakeOffRisesOnTheBirdAndLandingSinksItBeforeTheMageStepsDown) {
    const Vector3 start = mage->transform().position();
    // Silenced first, so that a playing sound afterwards can only have been started by the
    // take-off.
    AudioManager::instance->sound->Stop();
    mage->Fly();
    EXPECT_TRUE(mage->ride);
    EXPECT_TRUE(mage->fly);
    EXPECT_TRUE(mage->ani->GetBool("ride"));
    EXPECT_EQ(Follow(), &bird->transform());
    EXPECT_EQ(LookAt(), &bird->transform());
    EXPECT_EQ(AudioManager::instance->sound->clip, AudioManager::instance->soundClip[5]);
    EXPECT_TRUE(AudioManager::instance->sound->isPlaying());
    EXPECT_TRUE(bird->activeSelf());
    ExpectNear(bird->transform().position(), start);
    // The mage hangs on the bird's body, not on its root, while the root carries the height
    // checked below.
    EXPECT_EQ(mage->transform().parent(), bird->GetComponent<Bird>()->body.get());
    ExpectNear(mage->transform().localPosition(), {-0.1f, -0.27f, 0.0f});
    EXPECT_FALSE(Walking());

    Seconds(3.0f);
    const float halfway = bird->transform().position().y;
    EXPECT_GT(halfway, 5.0f);
    EXPECT_LT(halfway, 30.0f);
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 30.0f);

    // Landing over open field: the camera comes back at once, the rest when the bird has sunk.
    mage->Fly();
    EXPECT_EQ(Follow(), &mage->transform());
    EXPECT_EQ(LookAt(), &mage->transform());
    // 3.9 s is short of the four-second sink and 0.2 s more passes it. Until then both flags stay
    // set and the mage is still mounted.
    Seconds(3.9f);
    EXPECT_TRUE(mage->ride);
    EXPECT_TRUE(mage->fly);
    EXPECT_LT(bird->transform().position().y, 30.0f);
    Seconds(0.2f);
    ExpectOnFoot();
}

TEST_F(PlayerMountTest, LandingOverGroundBelowZeroIsRefusedWithAMessageThatClearsOnRealTime) {
    mage->Fly();
    Seconds(6.1f);
    // Over the pond in the human field.
    bird->transform().SetPosition({35.0f, 30.0f, -35.0f});
    Frames(1);
    mage->Fly();
    EXPECT_EQ(Desc(), "이곳에는 내릴수 없습니다.");
    // An accepted landing returns the camera to the mage at once, so a camera still on the bird
    // shows that this one was turned down.
    EXPECT_EQ(Follow(), &bird->transform());
    engine::Time::SetTimeScale(0.0f);  // the clear runs on real time
    Seconds(2.9f);
    EXPECT_EQ(Desc(), "이곳에는 내릴수 없습니다.");
    Seconds(0.2f);
    EXPECT_EQ(Desc(), "");
    engine::Time::SetTimeScale(1.0f);
    // Longer than a whole sink with the clock running again. The bird still at 30 shows that no
    // sink was started.
    Seconds(5.0f);
    EXPECT_TRUE(mage->fly);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 30.0f);
}

TEST_F(PlayerMountTest, ASecondPressDuringTheSinkStartsTheSinkAgain) {
    mage->Fly();
    Seconds(6.1f);
    mage->Fly();
    Seconds(2.0f);
    mage->Fly();
    // Five seconds after the first press but three after the second, so the restarted sink has a
    // second left. The 1.2 s below brings it to 4.2 s.
    Seconds(3.0f);  // the first sink would have ended by now
    EXPECT_TRUE(mage->fly);
    Seconds(1.2f);
    ExpectOnFoot();
}

TEST_F(PlayerMountTest, TheFlyButtonOnTheHorseLandsTheHiddenBirdAndThenBothMountsGo) {
    mage->Ride();
    // With ride already true, Fly takes the landing path and not the take-off, so the bird stays
    // hidden and the horse remains until the four seconds are over.
    mage->Fly();
    EXPECT_TRUE(mage->ride);
    EXPECT_FALSE(bird->activeSelf());
    Seconds(3.9f);
    EXPECT_TRUE(horse->activeSelf());
    Seconds(0.2f);
    ExpectOnFoot();
}

TEST_F(PlayerMountTest, LeavingTheBirdByTheRideToggleBringsTheCameraBackAndDropsTheSink) {
    mage->Fly();
    Seconds(6.1f);
    mage->Fly();  // the sink begins
    Seconds(1.0f);
    mage->Ride();
    ExpectOnFoot();
    EXPECT_EQ(Follow(), &mage->transform());
    // Back on the horse before the dropped sink would have ended: it does not throw the mage off.
    mage->Ride();
    // 1 + 4 = 5 s since the sink began, past its four-second end. A leftover landing step would
    // have taken the mage off the horse by now.
    Seconds(4.0f);
    EXPECT_TRUE(mage->ride);
    EXPECT_EQ(mage->transform().parent(), &horse->transform());
}

TEST_F(PlayerMountTest, ADeathInTheAirSetsTheMageDownWithTheCameraOnIt) {
    mage->Fly();
    Seconds(6.1f);
    engine::GameObject& blow = world().CreateGameObject("Blow");
    EnemyAttack& attack = blow.AddComponent<EnemyAttack>();
    // Far more than the mage's hit points, and auto-potion is turned off as well, so that the blow
    // ends in a death.
    attack.power = 100000;
    SaveManager::instance->autoPotion = false;
    mage->Damage(attack);
    EXPECT_FALSE(mage->isAlive);
    // No frame runs after the blow: leaving the bird, moving the camera and dropping from 30 to 0
    // all happen inside Damage.
    EXPECT_FALSE(mage->ride);
    EXPECT_FALSE(mage->fly);
    EXPECT_FALSE(bird->activeSelf());
    EXPECT_EQ(Follow(), &mage->transform());
    EXPECT_FLOAT_EQ(mage->transform().position().y, 0.0f);
}

}  // namespace
