/*
 * Drives tween sequences through a real world at a fixed frame length and checks when their
 * children and callbacks run. The tests build a timeline with chained calls, advance whole frames,
 * then compare the moved transform, or a log of names and frame numbers, with values worked out as
 * seconds times 60. Some go on to complete, kill or extend a sequence through its handle. A
 * sequence takes children only until its first frame, so a timeline is filled before it is
 * advanced.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Log = std::vector<std::pair<std::string, std::int64_t>>;

// World is declared first because the object and transform references below are initialised from
// it, in declaration order.
class SequenceTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    float Y() const { return transform.position().y; }
    // Records the frame in which a callback runs.
    TweenCallback Mark(const char* name) {
        // Keeps the bare pointer, not a copy of the text, so the name must outlive the tween; the
        // tests pass string literals.
        return [this, name] { log.emplace_back(name, Time::frameCount()); };
    }
    TweenHandle Marked(TweenHandle tween, const char* start, const char* complete) {
        return tween.OnStart(Mark(start)).OnComplete(Mark(complete));
    }
    TweenHandle Idle(float duration) {
        return Tween::Number(0.0f, 1.0f, duration, [](float) {});
    }

    World world;
    GameObject& object = world.CreateGameObject("mover");
    Transform& transform = object.transform();
    Log log;
};

TEST_F(SequenceTest, PlacesAppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
    const SequenceHandle sequence = Tween::Sequence();
    sequence
        .Append(Marked(Idle(0.5f), "a.start", "a.complete"))        // 0 .. 0.5
        .Join(Marked(Idle(0.25f), "b.start", "b.complete"))         // 0 .. 0.25
        .AppendInterval(0.25f)                                      // to 0.75
        .AppendCallback(Mark("at 0.75"))                            // 0.75
        .Append(Marked(Idle(0.5f), "c.start", "c.complete"))        // 0.75 .. 1.25
        .Insert(1.0f, Marked(Idle(0.5f), "d.start", "d.complete"))  // 1.0 .. 1.5
        .InsertCallback(0.25f, Mark("at 0.25"));
    Marked(sequence, "sequence.start", "sequence.complete");
    Frames(120);
    // A child ends in the frame that reaches its end, but starts in the first frame that goes past
    // its start: the callback at 0.75 s logs frame 45, while c, placed at the same time, starts in
    // 46 and ends at 1.25 * 60 = 75. Within frame 15, b's completion comes before the callback
    // that was inserted later at the same 0.25 s.
    const Log expected = {
        {"sequence.start", 1}, {"a.start", 1},     {"b.start", 1},     {"b.complete", 15},
        {"at 0.25", 15},       {"a.complete", 30}, {"at 0.75", 45},    {"c.start", 46},
        {"d.start", 61},       {"c.complete", 75}, {"d.complete", 90}, {"sequence.complete", 90},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, AppendedMovesChainFromWhereTheLastOneEnded) {
    Tween::Sequence()
        .Append(Tween::MoveY(transform, 5.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::MoveY(transform, 10.0f, 0.5f).SetEase(Ease::Linear));
    // At 0.75 s the second move is half way from 5 to 10. Had it captured its start when it was
    // made, y would be 5.
    Frames(45);
    EXPECT_NEAR(Y(), 7.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(Y(), 10.0f);
}

TEST_F(SequenceTest, JoinedTweensOnOnePropertyApplyInTheOrderAdded) {
    Tween::Sequence().Append(Tween::MoveY(transform, 5.0f, 0.5f)).Join(Tween::MoveY(transform, -5.0f, 0.5f));
    Frames(30);
    EXPECT_EQ(Y(), -5.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRunCallbacksEachLoop) {
    int calls = 0;
    Tween::Sequence()
        .Append(Tween::MoveY(transform, 4.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(2);
    // The second loop is half way, which gives 2. A start captured afresh from the end of the
    // first loop would hold y at 4.
    Frames(45);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Y(), 2.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Y(), 4.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackToItsStart) {
    const TweenHandle sequence = Tween::Sequence()
                                     .Append(Tween::MoveY(transform, 4.0f, 0.25f).SetEase(Ease::Linear))
                                     .Append(Tween::MoveX(transform, 2.0f, 0.25f).SetEase(Ease::Linear))
                                     .SetLoops(2, LoopType::Yoyo);
    Frames(45);  // half way back: x is home, y not yet
    EXPECT_NEAR(transform.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Y(), 4.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(transform.position(), Vector3(0.0f));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    const SequenceHandle inner = Tween::Sequence();
    inner.AppendInterval(0.25f).AppendCallback(Mark("inner"));
    // The nested callback falls at 0.5 + 0.25 = 0.75 s, which is also where the inner sequence
    // ends and the outer callback is placed. Both log frame 45, the inner one first.
    Tween::Sequence().AppendInterval(0.5f).Append(inner).AppendCallback(Mark("outer"));
    Frames(60);
    EXPECT_EQ(log, (Log{{"inner", 45}, {"outer", 45}}));
}

TEST_F(SequenceTest, WaitsForTheClockUnlessRealTime) {
    Time::SetTimeScale(0.0f);
    // With the scale at 0 this sequence gets no time, so its callback is missing from the log,
    // while the real-time one reaches 0.25 s after 15 frames.
    Tween::Sequence().AppendInterval(0.25f).AppendCallback(Mark("game"));
    Tween::Sequence().AppendInterval(0.25f).AppendCallback(Mark("real")).SetRealTime();
    Frames(30);
    EXPECT_EQ(log, (Log{{"real", 15}}));
}

TEST_F(SequenceTest, ChildTimeModeIsTheSequences) {
    Time::SetTimeScale(0.0f);
    Tween::Sequence().Append(Tween::MoveY(transform, 1.0f, 0.25f).SetRealTime());
    Frames(30);
    EXPECT_EQ(Y(), 0.0f);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndRunningEveryCallback) {
    const SequenceHandle sequence = Tween::Sequence();
    sequence.Append(Tween::MoveY(transform, 3.0f, 1.0f))
        .AppendCallback(Mark("end"))
        .Append(Tween::MoveX(transform, 2.0f, 1.0f));
    Frames(10);
    // Plays the rest of the timeline inside this call, without a frame, so the callback logs frame
    // 10.
    sequence.Complete();
    EXPECT_EQ(transform.position(), Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(log, (Log{{"end", 10}}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    const TweenHandle move = Tween::MoveY(transform, 3.0f, 1.0f);
    const SequenceHandle sequence = Tween::Sequence();
    sequence.Append(move).AppendCallback(Mark("end"));
    Frames(10);
    // A nested tween belongs to its sequence: its own handle and KillAll(target) leave it alone.
    move.Kill();
    EXPECT_EQ(Tween::KillAll(transform), 0);
    EXPECT_TRUE(move.IsActive());
    sequence.Kill();
    const float at = Y();
    Frames(60);
    EXPECT_EQ(Y(), at);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, ChildCallbackMayKillEverything) {
    // The kill comes from inside the sequence being played, and it has to drop even the callback
    // due at the same moment.
    Tween::Sequence()
        .AppendCallback([] { Tween::KillAll(); })
        .AppendCallback(Mark("same time"))
        .AppendInterval(0.1f)
        .AppendCallback(Mark("later"));
    Frames(20);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    GameObject& doomed = world.CreateGameObject("doomed");
    Tween::Sequence().Append(Tween::MoveY(doomed.transform(), 3.0f, 0.5f)).AppendCallback(Mark("end"));
    Frames(5);
    world.Destroy(doomed);
    // The dead child keeps its 0.5 s on the timeline: the callback still runs in frame 30, not
    // earlier.
    Frames(40);
    EXPECT_EQ(log, (Log{{"end", 30}}));
}

TEST_F(SequenceTest, RefusesWhatCannotJoin) {
    const TweenHandle running = Tween::MoveY(transform, 1.0f, 1.0f);
    Frames(1);  // started on its own
    const SequenceHandle late = Tween::Sequence();
    late.Append(running);
    EXPECT_TRUE(running.IsActive());
    Frames(59);
    EXPECT_EQ(Y(), 1.0f);  // still played on its own

    // A sequence cannot hold itself, and a started sequence takes nothing more.
    const SequenceHandle outer = Tween::Sequence();
    outer.Append(outer).AppendInterval(0.1f);
    // One frame starts the sequence. The 20 below go well past its 0.1 s, so an accepted callback
    // would have run.
    Frames(1);
    bool added = false;
    outer.AppendCallback([&added] { added = true; });
    Frames(20);
    EXPECT_FALSE(added);
}

}  // namespace
