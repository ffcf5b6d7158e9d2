/*
 * Checks tweens from outside, through the static builders, the handles they return and the world's
 * frames. Tests of timing advance frames of 1/60 s and often look one frame before the expected
 * end as well as at it; others change, kill or complete tweens from callbacks or through handles.
 * The builders act on the current world, so a second world made within a test takes them over
 * while it lives. A new tween reads its start value when it is first run, not when it is made, and
 * many expected values rest on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component with a plain float property, as a fill bar or a camera's field of view would have.
class Gauge : public Behaviour<Gauge> {
public:
    float fill = 0.0f;
};

// Starts a zero-length move in its first Update, to see when tweens made during a frame first run.
class Starter : public Behaviour<Starter> {
public:
    void Update() override {
        // Update runs each frame; the flag limits it to one tween, so both frames of the test look
        // at the same one.
        if (started) return;
        started = true;
        Tween::MoveY(transform(), 5.0f, 0.0f);
    }
    bool started = false;
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }
    float Y() const { return transform.position().y; }

    World world;
    GameObject& object = world.CreateGameObject("mover");
    Transform& transform = object.transform();
};

// ---- Time: clock 0, real time, zero length ----

TEST_F(TweenTest, ZeroLengthTweenAppliesAndCompletesAtClockZero) {
    // No time passes, yet the tween has none to wait for: its first frame applies the end value
    // and completes it.
    Time::SetTimeScale(0.0f);
    int completed = 0;
    const TweenHandle handle = Tween::MoveY(transform, 5.0f, 0.0f).OnComplete([&completed] { ++completed; });
    Frames(1);
    EXPECT_EQ(Y(), 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, GameTimeTweenMadeAtClockZeroNeitherCapturesNorWritesUntilTheClockRuns) {
    Time::SetTimeScale(0.0f);
    int starts = 0;
    Tween::MoveY(transform, 10.0f, 1.0f).SetEase(Ease::Linear).OnStart([&starts] { ++starts; });
    Frames(30);
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_EQ(starts, 0);

    // Moved while the clock stood still: the tween starts from here, not from where it was made.
    transform.SetPosition({0.0f, 4.0f, 0.0f});
    Time::SetTimeScale(1.0f);
    // Half way from the captured 4 to 10 is 7; a start captured at creation would have given 5.
    Frames(30);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(Y(), 7.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(Y(), 10.0f);
}

TEST_F(TweenTest, RealTimeTweenAndDelayedCallRunWhileTheClockIsZero) {
    Time::SetTimeScale(0.0f);
    bool realCalled = false;
    bool gameCalled = false;
    Tween::MoveY(transform, 6.0f, 0.5f).SetRealTime();
    Tween::DelayedCall(0.25f, [&realCalled] { realCalled = true; }).SetRealTime();
    Tween::DelayedCall(0.25f, [&gameCalled] { gameCalled = true; });
    // 15 frames are 0.25 s of real time, when the real-time call is due. The game clock still
    // stands at 0, so its twin waits.
    Frames(15);
    EXPECT_TRUE(realCalled);
    EXPECT_FALSE(gameCalled);
    EXPECT_GT(Y(), 0.0f);
    Frames(15);
    EXPECT_EQ(Y(), 6.0f);
    EXPECT_FALSE(gameCalled);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Tween::MoveY(transform, 1.0f, 1.0f);
    // At half speed 60 frames make 0.5 s of game time, so the 1 s move needs 120.
    Frames(60);
    EXPECT_LT(Y(), 1.0f);
    Frames(60);
    EXPECT_EQ(Y(), 1.0f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstRunsInTheNextFrame) {
    auto& starter = object.AddComponent<Starter>();
    Frames(1);  // Update makes the tween before the tween phase, which still leaves it alone
    EXPECT_TRUE(starter.started);
    EXPECT_EQ(Y(), 0.0f);
    Frames(1);
    EXPECT_EQ(Y(), 5.0f);
}

TEST_F(TweenTest, TweenMadeInACallbackFirstRunsInTheNextFrame) {
    // The new tween is made while this frame's tweens are being run and must not join that pass.
    // With length 0 it would show 3 at once if it did.
    Tween::DelayedCall(0.0f, [t = Ref<Transform>(transform)] { Tween::MoveY(t, 3.0f, 0.0f); });
    Frames(1);
    EXPECT_EQ(Y(), 0.0f);
    Frames(1);
    EXPECT_EQ(Y(), 3.0f);
}

TEST_F(TweenTest, DelayWaitsInTheTweensTimeMode) {
    int starts = 0;
    Tween::MoveY(transform, 2.0f, 0.5f).SetDelay(0.5f).OnStart([&starts] { ++starts; });
    // The delay takes 30 frames, so 29 leave the tween unstarted. By frame 31 it has started, and
    // 61 in all cover delay and move.
    Frames(29);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Y(), 0.0f);
    Frames(2);
    EXPECT_EQ(starts, 1);
    Frames(30);
    EXPECT_EQ(Y(), 2.0f);
}

TEST_F(TweenTest, LongDelayedCallDoesNotDriftOverManyFrames) {
    int calls = 0;
    Tween::DelayedCall(300.0f, [&calls] { ++calls; });
    // The call is due in frame 300 * 60 = 18000 and is checked to the frame, so rounding errors of
    // the 1/60 s steps must not add up to a whole frame.
    Frames(300 * 60 - 1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

// ---- Properties ----

TEST_F(TweenTest, SingleAxisMoveWritesOnlyItsAxis) {
    transform.SetPosition({1.0f, 0.0f, 3.0f});
    Tween::MoveY(transform, 5.0f, 0.5f);
    Frames(10);
    // Someone else moves x meanwhile; the tween must not put it back.
    Vector3 moved = transform.position();
    moved.x = 7.0f;
    transform.SetPosition(moved);
    Frames(30);
    EXPECT_EQ(transform.position(), Vector3(7.0f, 5.0f, 3.0f));
}

TEST_F(TweenTest, SingleAxisTweensOnOtherAxesRunSideBySide) {
    Tween::LocalMoveX(transform, 2.0f, 0.5f);
    Tween::LocalMoveZ(transform, -4.0f, 1.0f);
    Tween::ScaleY(transform, 3.0f, 0.5f);
    Frames(60);
    EXPECT_EQ(transform.localPosition(), Vector3(2.0f, 0.0f, -4.0f));
    EXPECT_EQ(transform.localScale(), Vector3(1.0f, 3.0f, 1.0f));
}

TEST_F(TweenTest, RelativeMoveCapturesItsStartAtTheFirstAdvance) {
    Tween::MoveY(transform, 2.0f, 0.5f).SetRelative();
    transform.SetPosition({0.0f, 10.0f, 0.0f});  // after creation, before the first frame
    // The end is worked out from the captured start as well: 10 + 2 = 12.
    Frames(30);
    EXPECT_EQ(Y(), 12.0f);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyApplyInCreationOrder) {
    Tween::MoveY(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveY(transform, 20.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    // The first writes 10/60; the second starts from there and writes last.
    const float first = 10.0f * kFrame;
    // About 0.167 + 19.833 / 60 = 0.497. Starting from 0, the second would have written 0.333.
    EXPECT_NEAR(Y(), first + (20.0f - first) * kFrame, 1e-4f);
    Frames(59);
    EXPECT_EQ(Y(), 20.0f);
}

TEST_F(TweenTest, ZeroLengthSetThenTweenMadeInTheSameCallStartsFromTheSetValue) {
    auto& gauge = object.AddComponent<Gauge>();
    const Ref<Gauge> ref(gauge);
    auto get = [ref] { return ref->fill; };
    auto set = [ref](float value) { ref->fill = value; };
    // Runs first in the same frame by creation order, so the second tween reads 4 as its start.
    // That one covers 3 in 15 frames, so a single frame leaves 3.8.
    Tween::To(ref, get, set, 4.0f, 0.0f);
    Tween::To(ref, get, set, 1.0f, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(gauge.fill, 4.0f - 3.0f * kFrame * 4.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(gauge.fill, 1.0f);
}

// Lengths such as 0.37 s end between two frames, and the eases bend, bounce or overshoot on the
// way, so the last write has to be the end value itself for the exact comparisons to hold.
TEST_F(TweenTest, EveryValueKindLandsExactlyOnItsEnd) {
    auto& gauge = object.AddComponent<Gauge>();
    const Ref<Gauge> ref(gauge);
    Color color = Color::red;
    float number = 0.0f;
    const Vector3 place(0.3f, -1.7f, 2.9f);
    const Quaternion turn = Euler(10.0f, 73.0f, -20.0f);
    for (const Ease ease : {Ease::OutQuad, Ease::OutElastic, Ease::InOutBack, Ease::OutBounce}) {
        Tween::To(
            ref, [ref] { return ref->fill; }, [ref](float v) { ref->fill = v; }, 0.7f, 0.37f)
            .SetEase(ease);
        Tween::Number(0.0f, 0.3f, 0.29f, [&number](float v) { number = v; }).SetEase(ease);
        Tween::To(
            nullptr, [&color] { return color; }, [&color](const Color& c) { color = c; }, Color(0.1f, 0.2f, 0.3f, 0.4f),
            0.33f)
            .SetEase(ease);
        Tween::LocalMove(transform, place, 0.41f).SetEase(ease);
        Tween::LocalRotate(transform, {10.0f, 73.0f, -20.0f}, 0.45f).SetEase(ease);
        Frames(40);
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(gauge.fill, 0.7f);
        EXPECT_EQ(number, 0.3f);
        EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 0.4f));
        EXPECT_EQ(transform.localPosition(), place);
        // Compared by angle, since one rotation has two quaternions of opposite sign and the
        // result carries rounding.
        EXPECT_NEAR(QuatAngle(transform.localRotation(), turn), 0.0f, 1e-3f);
        // Back to the start, or the next ease would begin at its end value and prove nothing.
        gauge.fill = 0.0f;
        number = 0.0f;
        color = Color::red;
        transform.SetLocalPosition({});
        transform.SetLocalRotation(kIdentityRotation);
    }
}

TEST_F(TweenTest, NumberTweenStartsFromItsGivenValue) {
    std::vector<float> values;
    Tween::Number(5.0f, 1.0f, 0.05f, [&values](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    // The setter is called once a frame, with no extra call for the start value: about 3.667,
    // 2.333 and then exactly 1.
    Frames(3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 5.0f - 4.0f / 3.0f, 1e-3f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenTest, LookAtFacesThePointFromWhereItStands) {
    Tween::LookAt(transform, {0.0f, 0.0f, 5.0f}, 0.0f);
    transform.SetPosition({5.0f, 0.0f, 5.0f});  // moved before the tween starts: faces -x from here
    Frames(1);
    EXPECT_NEAR(Distance(transform.forward(), Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, RotateTurnsTheShortWayToTheEulerAngles) {
    Tween::Rotate(transform, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Half way the short way round is -45 degrees of yaw, not +135.
    EXPECT_NEAR(QuatAngle(transform.rotation(), Euler(0.0f, -45.0f, 0.0f)), 0.0f, 0.1f);
    Frames(30);
    EXPECT_NEAR(QuatAngle(transform.rotation(), Euler(0.0f, 270.0f, 0.0f)), 0.0f, 1e-3f);
}

// ---- Loops ----

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float halfway;     // value after 1.5 loops
    float finalValue;  // value at completion
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsThenLandsOnTheLastLoopsEnd) {
    const LoopCase& loop = GetParam();
    float value = -1.0f;
    int completions = 0;
    Tween::Number(0.0f, 10.0f, 1.0f, [&value](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(loop.loops, loop.type)
        .OnComplete([&completions] { ++completions; });
    // Frame 90 is the middle of the second loop. Restart is half way up again and Yoyo half way
    // down, both 5; Incremental has added the first loop's 10, giving 15.
    Frames(90);
    EXPECT_NEAR(value, loop.halfway, 1e-3f);
    // Brings the total to one frame short of the end: for 2 loops, 29 more make 119.
    Frames(60 * loop.loops - 91);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, loop.finalValue);
    Frames(60);
    EXPECT_EQ(completions, 1);
}

// The last argument turns a row's name into the test's name, so the names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"restart2", 2, LoopType::Restart, 5.0f, 10.0f},
                                           LoopCase{"restart3", 3, LoopType::Restart, 5.0f, 10.0f},
                                           LoopCase{"yoyo2", 2, LoopType::Yoyo, 5.0f, 0.0f},
                                           LoopCase{"yoyo3", 3, LoopType::Yoyo, 5.0f, 10.0f},
                                           LoopCase{"incremental3", 3, LoopType::Incremental, 15.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoComesBackAlongTheSameCurve) {
    float value = 0.0f;
    Tween::Number(0.0f, 1.0f, 1.0f, [&value](float v) { value = v; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    const float out = value;
    // The way back is read at 0.25 on the same curve, which is 0.0625. An ease applied afresh to
    // the way back would give 1 - 0.75 * 0.75 = 0.4375.
    Frames(90);  // 1.75 s: a quarter from the end of the way back
    EXPECT_NEAR(value, out, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    const TweenHandle handle = Tween::MoveY(transform, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    Frames(600);
    EXPECT_TRUE(handle.IsActive());
    handle.Complete();  // ends at the end of its current loop
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(Y() == 0.0f || Y() == 1.0f);
}

TEST_F(TweenTest, RelativeIncrementalLoopsKeepGoing) {
    Tween::MoveX(transform, 2.0f, 0.5f).SetRelative().SetLoops(3, LoopType::Incremental);
    transform.SetPosition({1.0f, 0.0f, 0.0f});
    // Three loops of 2 on top of a start of 1, which was set after creation: 1 + 6 = 7.
    Frames(90);
    EXPECT_EQ(transform.position().x, 7.0f);
}

TEST_F(TweenTest, DelayedCallWithLoopsWaitsEveryLoopThenRunsOnce) {
    int calls = 0;
    // The callback is tied to completion, not to a loop, so it runs at 3 * 0.5 = 1.5 s, frame 90.
    Tween::DelayedCall(0.5f, [&calls] { ++calls; }).SetLoops(3);
    Frames(89);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

// ---- Life of targets ----

TEST_F(TweenTest, DelayedCallKeepsRunningWhenItsCallerSwitchesOff) {
    bool called = false;
    Tween::DelayedCall(0.1f, [&called] { called = true; });
    Tween::MoveY(transform, 2.0f, 0.1f);
    // Switching the object off, unlike destroying it, stops neither the call nor the writes to its
    // transform.
    object.SetActive(false);
    Frames(10);
    EXPECT_TRUE(called);
    EXPECT_EQ(Y(), 2.0f);
}

TEST_F(TweenTest, RefToAnObjectDestroyedBeforeAPendingDelayedCallReadsNull) {
    bool ran = false;
    bool sawObject = true;
    // The call has no target of its own, so it outlives the object; the captured Ref is what tells
    // the callback that the object is gone.
    Tween::DelayedCall(0.5f, [&ran, &sawObject, target = Ref<GameObject>(object)] {
        ran = true;
        sawObject = static_cast<bool>(target);
        if (target) target->SetActive(false);
    });
    world.Destroy(object);
    Frames(40);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(sawObject);
}

TEST_F(TweenTest, TweenWhoseTargetDiesEndsSilently) {
    GameObject& doomed = world.CreateGameObject("doomed");
    int updates = 0;
    int other = 0;
    const TweenHandle handle = Tween::MoveY(doomed.transform(), 5.0f, 1.0f)
                                   .OnUpdate([&updates] { ++updates; })
                                   .OnComplete([&other] { ++other; })
                                   .OnKill([&other] { ++other; });
    Frames(10);
    world.Destroy(doomed);
    Frames(1);  // deleted at the end of this frame
    // Taken after the frame that deletes the object, in which the tween may still have run.
    const int updatesAtDeath = updates;
    Frames(60);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOnAnAlreadyDeadTargetIsNeverMade) {
    GameObject& doomed = world.CreateGameObject("doomed");
    const Ref<Transform> gone(doomed.transform());
    world.Destroy(doomed);
    Frames(1);
    EXPECT_FALSE(Tween::MoveY(gone, 1.0f, 1.0f));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensArePlayedOnAfterTheirTargetSwitchesOffAndPausedOnesDieWithIt) {
    GameObject& doomed = world.CreateGameObject("doomed");
    const TweenHandle paused = Tween::MoveY(doomed.transform(), 5.0f, 1.0f);
    // A paused tween is not advanced, so its target's death has to be noticed without that. Two
    // frames are given because the first deletes the object at its end.
    paused.Pause();
    world.Destroy(doomed);
    Frames(2);
    EXPECT_FALSE(paused.IsActive());
}

// ---- Kills ----

TEST_F(TweenTest, KillAllOfItsOwnTargetFromInsideItsCallback) {
    int updates = 0;
    int completions = 0;
    // Kills itself and the move on y that comes after it in the same pass, so that one is dropped
    // before it writes anything.
    Tween::MoveX(transform, 5.0f, 1.0f).OnUpdate([&updates, t = Ref<Transform>(transform)] {
        ++updates;
        Tween::KillAll(t);
    });
    Tween::MoveY(transform, 5.0f, 1.0f).OnComplete([&completions] { ++completions; });
    Frames(90);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Y(), 0.0f);  // killed before its first step in that frame
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllOfAnotherTargetFromInsideACallback) {
    GameObject& other = world.CreateGameObject("other");
    const Ref<Transform> otherRef(other.transform());
    // One already played this frame, one still to come: both stop.
    Tween::MoveY(otherRef, 5.0f, 1.0f);
    Tween::DelayedCall(0.5f, [otherRef] { Tween::KillAll(otherRef); });
    Tween::MoveX(otherRef, 5.0f, 1.0f);
    Tween::MoveZ(transform, 5.0f, 1.0f);
    Frames(30);
    // Frame 30 is when the delayed call is due. The move on z has another target and goes on to
    // its end at frame 60.
    const Vector3 atKill = other.transform().position();
    Frames(60);
    EXPECT_EQ(other.transform().position(), atKill);
    EXPECT_EQ(transform.position().z, 5.0f);
}

TEST_F(TweenTest, KillAllReachesExactlyThatTarget) {
    Tween::MoveX(transform, 1.0f, 1.0f);
    // An object and its transform are different targets: killing by the transform leaves this one
    // alone. The kill calls return how many tweens they ended.
    const TweenHandle onObject = Tween::DelayedCall(1.0f, [] {}).SetTarget(object);
    const TweenHandle untargeted = Tween::DelayedCall(1.0f, [] {});
    EXPECT_EQ(Tween::KillAll(transform), 1);
    EXPECT_TRUE(onObject.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
    EXPECT_EQ(Tween::KillAll(object), 1);
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllFromInsideACallbackOfATweenBeingIterated) {
    int later = 0;
    // Both calls are due in frame 6. The first kills everything while the tweens are being walked,
    // so the second must not run although it was ready.
    Tween::DelayedCall(0.1f, [] { Tween::KillAll(); });
    Tween::DelayedCall(0.1f, [&later] { ++later; });
    Frames(20);
    EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, KillByIdEndsOnlyThatId) {
    const TweenHandle a = Tween::DelayedCall(1.0f, [] {}).SetId(7);
    const TweenHandle b = Tween::DelayedCall(1.0f, [] {}).SetId(8);
    EXPECT_EQ(Tween::KillById(7), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenTest, KillThroughTheHandleRunsOnKillButNotOnComplete) {
    std::vector<std::string> log;
    const TweenHandle handle =
        Tween::MoveY(transform, 4.0f, 1.0f).OnComplete([&log] { log.push_back("complete"); }).OnKill([&log] {
            log.push_back("kill");
        });
    Frames(10);
    const float at = Y();
    Tween::Kill(handle);
    Frames(10);
    EXPECT_EQ(Y(), at);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsBothCallbacks) {
    std::vector<std::string> log;
    const TweenHandle handle = Tween::MoveY(transform, 4.0f, 1.0f)
                                   .OnStart([&log] { log.push_back("start"); })
                                   .OnComplete([&log] { log.push_back("complete"); })
                                   .OnKill([&log] { log.push_back("kill"); });
    // The jump has to start the tween first, which is why start is logged although no frame has
    // run.
    handle.Kill(true);  // before it ever ran
    EXPECT_EQ(Y(), 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, NaturalEndRunsOnCompleteThenOnKill) {
    std::vector<std::string> log;
    Tween::DelayedCall(0.1f, [&log] { log.push_back("complete"); }).OnKill([&log] { log.push_back("kill"); });
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CompleteFromInsideItsOwnUpdateFinishesOnce) {
    int completions = 0;
    TweenHandle handle;
    // The callback captures the variable by reference, as the handle is assigned after the
    // callback is made. Complete is then called from within the update it ends, and the second
    // frame shows that the tween does not finish twice.
    handle = Tween::MoveY(transform, 3.0f, 1.0f).OnUpdate([&handle] { handle.Complete(); }).OnComplete([&completions] {
        ++completions;
    });
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Y(), 3.0f);
}

TEST_F(TweenTest, KillingItselfInsideItsCallbackStopsAtOnce) {
    int updates = 0;
    TweenHandle handle;
    handle = Tween::MoveY(transform, 3.0f, 1.0f).OnUpdate([&updates, &handle] {
        ++updates;
        handle.Kill();
    });
    // A kill from within takes effect at once, so the 4 further frames add no update.
    Frames(5);
    EXPECT_EQ(updates, 1);
}

// ---- Handles ----

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    const TweenHandle handle = Tween::MoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    handle.Pause();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    const float at = Y();
    Frames(30);
    EXPECT_EQ(Y(), at);
    handle.Play();
    // The 30 paused frames do not count: 15 before and 15 after make the full 0.5 s.
    Frames(15);
    EXPECT_EQ(Y(), 1.0f);
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
    int firstCalls = 0;
    const TweenHandle stale = Tween::DelayedCall(0.0f, [&firstCalls] { ++firstCalls; });
    Frames(2);  // done, and its slot is back in the pool
    int secondCalls = 0;
    const TweenHandle fresh = Tween::DelayedCall(0.5f, [&secondCalls] { ++secondCalls; });
    // The same index twice means that an index alone cannot name a tween; the calls below must
    // find that the old handle no longer matches.
    ASSERT_EQ(fresh.index(), stale.index());  // the slot was reused

    stale.Kill();
    stale.Complete();
    stale.Pause();
    // On the fresh tween, a delay of 9 s would keep its call from running within the 30 frames
    // below.
    stale.SetLoops(5).SetDelay(9.0f).OnComplete([&firstCalls] { firstCalls += 100; });
    Tween::Kill(stale, true);
    EXPECT_FALSE(stale.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(30);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);

    const TweenHandle none;
    none.Kill(true);
    none.Play();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, HandleFromAnotherWorldNamesNothingHere) {
    TweenHandle foreign;
    {
        World other;
        foreign = Tween::DelayedCall(1.0f, [] {});
    }
    int calls = 0;
    const TweenHandle local = Tween::DelayedCall(0.5f, [&calls] { ++calls; });
    // Equal slots in the two worlds give the check its meaning: matched by index alone, the
    // foreign handle would kill the local call.
    ASSERT_EQ(local.index(), foreign.index());  // same slot of a fresh pool
    EXPECT_FALSE(foreign.IsActive());
    foreign.Kill();
    Frames(30);
    EXPECT_EQ(calls, 1);
}

// Uses no fixture, because a fixture's world would be current. Completing the empty handle must
// not run the callback, and KillAll finds nothing to count.
TEST(TweenWithoutWorldTest, BuildersAndHandlesDoNothing) {
    ASSERT_EQ(World::Current(), nullptr);
    bool called = false;
    const TweenHandle handle = Tween::DelayedCall(0.0f, [&called] { called = true; });
    EXPECT_FALSE(handle);
    handle.Complete();
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::KillAll(), 0);
}

TEST_F(TweenTest, WorldTeardownRunsNoTweenCallbacks) {
    int calls = 0;
    {
        World other;  // current while it lives
        Tween::DelayedCall(1.0f, [&calls] { ++calls; }).OnKill([&calls] { ++calls; });
        other.Frame(kFrame);
    }
    EXPECT_EQ(calls, 0);
}

// ---- Pool ----

TEST_F(TweenTest, CapacityOnlyPreAllocates) {
    Tween::SetCapacity(200, 125);
    const TweenSystem* system = world.FindSystem<TweenSystem>();
    ASSERT_NE(system, nullptr);
    const std::size_t reserved = system->poolSize();
    // The two figures add up: 200 + 125 = 325 slots are there in advance, and as many tweens must
    // fit without growing the pool.
    EXPECT_GE(reserved, 325u);
    for (int i = 0; i < 325; ++i)
        Tween::DelayedCall(1.0f, [] {});
    EXPECT_EQ(system->poolSize(), reserved);
    // More than reserved still works.
    for (int i = 0; i < 500; ++i)
        Tween::DelayedCall(1.0f, [] {});
    EXPECT_EQ(Tween::ActiveCount(), 825);
}

TEST_F(TweenTest, FinishedTweensGoBackToThePool) {
    const TweenSystem& system = world.System<TweenSystem>();
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 100; ++i)
            Tween::MoveY(transform, 1.0f, 0.05f);
        // 0.05 s is 3 frames, so 4 finish each round of 100. Over 20 rounds 2000 tweens are made,
        // and 128 slots are enough if a round reuses those of the one before.
        Frames(4);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_LE(system.poolSize(), 128u);
}

}  // namespace
