#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/InplaceFunction.hpp"
#include "engine/tween/SequenceHandle.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenValue.hpp"

namespace engine {

class World;

using TweenGetter = InplaceFunction<TweenValue(), 48>;
using TweenSetter = InplaceFunction<void(const TweenValue&), 48>;
// Works out the end from the target when the tween starts (look-at needs the position of that moment).
using TweenEndResolver = void (*)(Object& target, const TweenValue& start, TweenValue& end);

enum class TweenState : std::uint8_t { Free, Active, Dead };

// One pooled tween, delayed call or sequence. Times are doubles so long delays do not drift. What every
// step reads comes first, so advancing a tween touches few cache lines.
struct TweenRecord {
    std::uint32_t generation = 0;  // process-wide, new each time the record is taken
    TweenState state = TweenState::Free;
    bool isSequence = false;
    ValueKind kind = ValueKind::None;

    // Options.
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    bool fixedStart = false;  // number tweens start from a given value instead of reading one
    bool hasTarget = false;

    // Progress flags.
    bool started = false;
    bool completed = false;
    bool moving = false;             // inside its own advance: callbacks may re-enter
    bool completeRequested = false;  // Complete() asked for while moving
    bool linkedToTarget = false;

    int loops = 1;          // negative: endless
    float duration = 0.0f;  // one loop; for a sequence the length of its timeline
    float delay = 0.0f;
    std::int32_t parent = -1;  // the sequence playing it
    double elapsed = 0.0;      // delay included, loops included
    std::int64_t createdFrame = 0;
    RefBase target;

    // The animated value.
    TweenValue start;
    TweenValue end;
    TweenSetter setter;
    TweenCallback onUpdate;
    TweenGetter getter;
    TweenEndResolver resolveEnd = nullptr;
    TweenCallback onStart;
    TweenCallback onComplete;
    TweenCallback onKill;
    int id = 0;

    // Sequence tree: children sorted by start time, in insertion order for equal times.
    std::int32_t firstChild = -1;
    std::int32_t lastChild = -1;
    std::int32_t prevSibling = -1;
    std::int32_t nextSibling = -1;
    double startInParent = 0.0;
    double innerTime = 0.0;      // a sequence's timeline position last rendered
    std::int64_t innerLoop = 0;  // and the loop it belongs to
    double lastInsert = 0.0;     // where Join places the next child

    // Tweens of the same target, for KillAll(target).
    std::int32_t prevOfTarget = -1;
    std::int32_t nextOfTarget = -1;
};

// Runs every tween, delayed call and sequence of a world in the Tweens phase of the frame. Records
// live in a pool that grows in fixed chunks (so callbacks never move while they run) and are reused
// through a free list; killed ones go back to the pool at the end of the phase.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current world's system: Find leaves it absent, Get makes it. Null without a world.
    static TweenSystem* FindCurrent();
    static TweenSystem* GetCurrent();

    void OnPhase(FramePhase phase) override;
    void Shutdown() override;
    void BetweenFrames() override;

    // An empty target is allowed: the tween then lives until it ends or is killed.
    TweenHandle CreateTween(Ref<Object> target, ValueKind kind, const TweenValue& end, float duration,
                            TweenGetter getter, TweenSetter setter);
    TweenHandle CreateNumber(float from, float to, float duration, TweenSetter setter);
    TweenHandle CreateDelayedCall(float delay, TweenCallback callback);
    SequenceHandle CreateSequence();
    void SetEndResolver(TweenHandle handle, TweenEndResolver resolver);

    // Null for a stale handle or one that names a completed or killed tween.
    TweenRecord* Find(TweenHandle handle);
    bool IsNested(TweenHandle handle);

    void Kill(TweenHandle handle, bool complete);
    void Complete(TweenHandle handle);
    void SetTarget(TweenHandle handle, Ref<Object> target);
    // Silent kills: no callbacks. Each returns how many tweens it ended.
    int KillAll(Ref<Object> target);
    int KillAll();
    int KillById(int id);

    // Sequence building; false when the child cannot join (started, nested already, the sequence itself).
    bool Add(SequenceHandle sequence, TweenHandle child, double at);
    bool AddCallback(SequenceHandle sequence, double at, TweenCallback callback);
    void AddInterval(SequenceHandle sequence, float seconds);
    double SequenceEnd(SequenceHandle sequence);
    double LastInsert(SequenceHandle sequence);

    // Pre-allocates the pool and the lists; never shrinks and never limits.
    void Reserve(int tweens, int sequences);
    int activeCount() const;
    std::size_t poolSize() const { return chunks_.size() * kChunkSize; }

private:
    static constexpr std::uint32_t kChunkSize = 64;

    TweenRecord& At(std::uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    TweenRecord& At(std::int32_t index) { return At(static_cast<std::uint32_t>(index)); }
    std::uint32_t Acquire();
    void Release(std::uint32_t index);
    void Grow();
    void Collect();

    // Where one advance takes a record: its new elapsed time, in which direction, and whether at the end.
    struct Step {
        double to = 0.0;
        double full = 0.0;
        bool forward = true;
        bool atEnd = false;
    };
    // Which loop, and how far into it.
    struct LoopPoint {
        std::int64_t loop = 0;
        double position = 0.0;
    };

    static double FullDuration(const TweenRecord& record);
    void MoveTo(std::uint32_t index, double target, bool events, bool finish);
    void MoveBody(std::uint32_t index, double target, bool events, bool finish);
    static Step PlanStep(const TweenRecord& record, double target, bool finish);
    static bool Arrive(TweenRecord& record, const Step& step);
    bool StartIfDue(TweenRecord& record, const Step& step, bool events);
    static LoopPoint Locate(const TweenRecord& record, const Step& step);
    void Play(TweenRecord& record, const LoopPoint& at, bool forward, bool events);
    static double InnerTime(const TweenRecord& record, const LoopPoint& at);
    void Report(TweenRecord& record, const Step& step, bool events);
    void Begin(TweenRecord& record, bool events);
    void Render(TweenRecord& record, std::int64_t loop, double position);
    void RenderChildren(TweenRecord& sequence, double to, bool events);
    void Rewind(std::uint32_t index);
    void Finish(TweenRecord& record, bool events);
    void KillSilently(TweenRecord& record);
    void LinkTarget(std::uint32_t index);
    void UnlinkTarget(std::uint32_t index);

    World& world_;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> playing_;     // top-level records in creation order
    std::vector<std::int32_t> targetHeads_;  // by object handle index
    bool needsCollect_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
