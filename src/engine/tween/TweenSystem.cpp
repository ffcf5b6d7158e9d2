/*
 * Keeps tweens, delayed calls and sequences as records in a chunked pool and advances them in the
 * Tweens phase of each frame. OnPhase gives each independent record a new absolute time through
 * MoveTo, and MoveBody then plans the step, starts the tween if it is due, finds the loop, writes
 * the value and reports. A sequence is a record whose value is its children's time, so it drives
 * them through the same MoveTo. Kills only mark a record dead; Collect releases it after the pass,
 * so indexes and references stay usable while callbacks run.
 */
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/ext/quaternion_exponential.hpp>

#include "engine/core/World.hpp"

namespace engine {
namespace {

// Frame times summed over many frames fall a hair short of round durations.
constexpr double kSlack = 1e-6;

TweenValue Blend(ValueKind kind, const TweenValue& a, const TweenValue& b, float t) {
    if (kind == ValueKind::Quaternion) {
        // Slerp and normalizing would round the ends, so these are returned untouched.
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        Quaternion from;
        Quaternion to;
        a.Get(from);
        b.Get(to);
        return TweenValue(glm::normalize(glm::slerp(from, to, t)));
    }
    // Exact at both ends, so every tween lands on its end value.
    TweenValue out;
    // Unclamped because t may lie outside 0 to 1: ShiftByLoops passes whole loop counts.
    out.x = LerpUnclamped(a.x, b.x, t);
    out.y = LerpUnclamped(a.y, b.y, t);
    out.z = LerpUnclamped(a.z, b.z, t);
    out.w = LerpUnclamped(a.w, b.w, t);
    return out;
}

// start + offset; for rotations, the offset turns on from the start.
TweenValue Offset(ValueKind kind, const TweenValue& start, const TweenValue& offset) {
    if (kind == ValueKind::Quaternion) {
        Quaternion from;
        Quaternion by;
        start.Get(from);
        offset.Get(by);
        // The offset stands on the right, so it turns about the start's own axes, not the world's.
        return TweenValue(glm::normalize(from * by));
    }
    TweenValue out;
    out.x = start.x + offset.x;
    out.y = start.y + offset.y;
    out.z = start.z + offset.z;
    out.w = start.w + offset.w;
    return out;
}

// Moves [a, b] on by `loops` whole steps of its own change, for incremental loops.
void ShiftByLoops(ValueKind kind, TweenValue& a, TweenValue& b, std::int64_t loops) {
    // For 0 to 10 and 2 loops, a becomes 20 and b becomes 30.
    const auto count = static_cast<float>(loops);
    if (kind == ValueKind::Quaternion) {
        Quaternion from;
        Quaternion to;
        a.Get(from);
        b.Get(to);
        // The turn that carries from onto to, so that from * step gives to; its power repeats that
        // turn count times.
        const Quaternion step = glm::normalize(glm::inverse(from) * to);
        const Quaternion shifted = glm::normalize(from * glm::pow(step, count));
        a = TweenValue(shifted);
        b = TweenValue(glm::normalize(shifted * step));
        return;
    }
    // Kept because a is overwritten before b is worked out; blending from the shifted a would give
    // a wrong b.
    const TweenValue from = a;
    a = Blend(kind, from, b, count);
    b = Blend(kind, from, b, count + 1.0f);
}

// One count for every world, so a handle kept from another world never names a tween of this one.
std::uint32_t NextGeneration() {
    static std::uint32_t last = 0;
    if (++last == 0) last = 1;  // 0 never names a tween
    return last;
}

// Loops count from 0, so in a yoyo loop 0 runs forward, loop 1 backward and loop 2 forward again.
bool Backward(const TweenRecord& record, std::int64_t loop) {
    return record.loopType == LoopType::Yoyo && loop % 2 == 1;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::FindCurrent() {
    World* world = World::Current();
    return world != nullptr ? world->FindSystem<TweenSystem>() : nullptr;
}

// Null only without a current world, while FindCurrent passes on whatever FindSystem gives, so its
// callers check for null too.
TweenSystem* TweenSystem::GetCurrent() {
    World* world = World::Current();
    return world != nullptr ? &world->System<TweenSystem>() : nullptr;
}

// ---- Pool ----

void TweenSystem::Grow() {
    // Taken before the chunk is added, so it is the index of the new chunk's first record.
    const auto base = static_cast<std::uint32_t>(poolSize());
    // Records live in separately allocated chunks that do not move when the pool grows. The
    // TweenRecord references held across callbacks depend on this, since a callback may create
    // tweens.
    chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    free_.reserve(poolSize());
    playing_.reserve(poolSize());
    // Lowest index first out, so a fresh pool fills in order.
    for (std::uint32_t i = kChunkSize; i-- > 0;)
        free_.push_back(base + i);
}

std::uint32_t TweenSystem::Acquire() {
    if (free_.empty()) Grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& record = At(index);
    // A fresh generation turns handles from the slot's earlier use stale, as Find compares the
    // two.
    record.generation = NextGeneration();
    record.state = TweenState::Active;
    // OnPhase skips the record until the frame count has passed this one.
    record.createdFrame = world_.clock().frameCount;
    return index;
}

// Returns a record to the pool together with its children, at all depths, and drops its callbacks
// with their captures.
void TweenSystem::Release(std::uint32_t index) {
    TweenRecord& record = At(index);
    for (std::int32_t child = record.firstChild; child >= 0;) {
        // Read first, because releasing the child wipes its links.
        const std::int32_t next = At(child).nextSibling;
        Release(static_cast<std::uint32_t>(child));
        child = next;
    }
    // Must come before the wipe below, which would lose the neighbours and the slot needed to mend
    // the list.
    UnlinkTarget(index);
    record = TweenRecord{};  // generation 0 until taken again: no handle names a free record
    record.generation = 0;
    free_.push_back(index);
}

// Compacts the list in place and keeps its order: with 7 dead, [4, 7, 9] becomes [4, 9]. It must
// not run while OnPhase walks the list, as entries would shift under the loop's index.
void TweenSystem::Collect() {
    if (!needsCollect_) return;
    needsCollect_ = false;
    std::size_t write = 0;
    for (std::size_t read = 0; read < playing_.size(); ++read) {
        const std::uint32_t index = playing_[read];
        TweenRecord& record = At(index);
        if (record.parent >= 0) continue;  // now played by its sequence
        if (record.state != TweenState::Active) {
            Release(index);
            continue;
        }
        playing_[write++] = index;
    }
    playing_.resize(write);
}

void TweenSystem::Reserve(int tweens, int sequences) {
    // Tweens and sequences share one pool, so the counts are added; negative ones count as 0. The
    // total is compared with the whole pool, not with its free part.
    const std::size_t wanted =
        static_cast<std::size_t>(std::max(0, tweens)) + static_cast<std::size_t>(std::max(0, sequences));
    while (poolSize() < wanted)
        Grow();
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (const std::uint32_t index : playing_) {
        const TweenRecord& record = chunks_[index / kChunkSize][index % kChunkSize];
        // Dead and newly nested records stay listed until Collect, so they are filtered out here.
        if (record.state == TweenState::Active && record.parent < 0) ++count;
    }
    return count;
}

// ---- Targets ----

void TweenSystem::BetweenFrames() {
    // Indexed by handle slot: room for the objects made so far and as many again.
    const std::size_t slots = Object::HandleSlots();
    // With 100 slots, a table under 150 entries grows to 200. That leaves LinkTarget fewer resizes
    // to do itself.
    if (targetHeads_.size() < slots + slots / 2) targetHeads_.resize(2 * slots, -1);
}

// Puts the record at the front of the doubly linked list of its target's handle slot, where -1
// means no neighbour or an empty list. The target must be assigned and the record not yet linked.
void TweenSystem::LinkTarget(std::uint32_t index) {
    TweenRecord& record = At(index);
    const std::uint32_t slot = record.target.index;
    if (slot >= targetHeads_.size()) targetHeads_.resize(std::max<std::size_t>(slot + 1, targetHeads_.size() * 2), -1);
    record.prevOfTarget = -1;
    record.nextOfTarget = targetHeads_[slot];
    if (record.nextOfTarget >= 0) At(record.nextOfTarget).prevOfTarget = static_cast<std::int32_t>(index);
    targetHeads_[slot] = static_cast<std::int32_t>(index);
    record.linkedToTarget = true;
}

// Finds the list head through the record's current target, so call it before that target changes.
// A record that isn't linked is left as it is.
void TweenSystem::UnlinkTarget(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (!record.linkedToTarget) return;
    if (record.prevOfTarget >= 0) {
        At(record.prevOfTarget).nextOfTarget = record.nextOfTarget;
    } else {
        targetHeads_[record.target.index] = record.nextOfTarget;
    }
    if (record.nextOfTarget >= 0) At(record.nextOfTarget).prevOfTarget = record.prevOfTarget;
    record.prevOfTarget = record.nextOfTarget = -1;
    record.linkedToTarget = false;
}

// A null or dead ref leaves the tween with no target, so from then on no object's death ends it.
void TweenSystem::SetTarget(TweenHandle handle, Ref<Object> target) {
    TweenRecord* record = Find(handle);
    if (record == nullptr) return;
    UnlinkTarget(handle.index());
    record->target = {};
    record->hasTarget = false;
    if (Object* object = target.get()) {
        record->target.Assign(object);
        record->hasTarget = true;
        // Nested tweens stay off the lists, so that KillAll(target) can't end part of a sequence.
        if (record->parent < 0) LinkTarget(handle.index());
    }
}

// ---- Creation ----

TweenHandle TweenSystem::CreateTween(Ref<Object> target, ValueKind kind, const TweenValue& end, float duration,
                                     TweenGetter getter, TweenSetter setter) {
    if (shutDown_) return {};
    Object* object = target.get();
    // A ref that names no object is allowed and gives a tween without a target; one whose object
    // has died gives an empty handle.
    if (object == nullptr && target.Base().object != nullptr) return {};  // its target is gone already
    const std::uint32_t index = Acquire();
    TweenRecord& record = At(index);
    record.kind = kind;
    record.end = end;
    record.duration = std::max(0.0f, duration);
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    if (object != nullptr) {
        record.target.Assign(object);
        record.hasTarget = true;
        LinkTarget(index);
    }
    // May reallocate the list and may happen during OnPhase, which is why that loop goes by index.
    playing_.push_back(index);
    return {index, record.generation};
}

// The start is known already, so fixedStart keeps Begin from looking for a getter.
TweenHandle TweenSystem::CreateNumber(float from, float to, float duration, TweenSetter setter) {
    const TweenHandle handle = CreateTween(nullptr, ValueKind::Float, TweenValue(to), duration, {}, std::move(setter));
    if (TweenRecord* record = Find(handle)) {
        record->fixedStart = true;
        record->start = TweenValue(from);
    }
    return handle;
}

// A tween without a setter: its duration is the wait and its OnComplete is the callback. Calling
// OnComplete on the handle therefore replaces the callback.
TweenHandle TweenSystem::CreateDelayedCall(float delay, TweenCallback callback) {
    const TweenHandle handle = CreateTween(nullptr, ValueKind::None, {}, delay, {}, {});
    if (TweenRecord* record = Find(handle)) {
        record->ease = Ease::Linear;
        record->onComplete = std::move(callback);
    }
    return handle;
}

// Begins with no length; Add and AddInterval extend it. The linear ease lets time reach the
// children unchanged unless SetEase is called.
SequenceHandle TweenSystem::CreateSequence() {
    const TweenHandle handle = CreateTween(nullptr, ValueKind::None, {}, 0.0f, {}, {});
    if (TweenRecord* record = Find(handle)) {
        record->isSequence = true;
        record->ease = Ease::Linear;
    }
    return SequenceHandle(handle);
}

void TweenSystem::SetEndResolver(TweenHandle handle, TweenEndResolver resolver) {
    if (TweenRecord* record = Find(handle)) record->resolveEnd = resolver;
}

// A record that was killed but not yet collected is already refused, so a handle goes stale at the
// moment of the kill.
TweenRecord* TweenSystem::Find(TweenHandle handle) {
    if (handle.generation() == 0 || handle.index() >= poolSize()) return nullptr;
    TweenRecord& record = At(handle.index());
    return record.generation == handle.generation() && record.state == TweenState::Active ? &record : nullptr;
}

bool TweenSystem::IsNested(TweenHandle handle) {
    const TweenRecord* record = Find(handle);
    return record != nullptr && record->parent >= 0;
}

// ---- Sequences ----

bool TweenSystem::Add(SequenceHandle sequence, TweenHandle child, double at) {
    TweenRecord* owner = Find(sequence);
    TweenRecord* added = Find(child);
    if (owner == nullptr || added == nullptr || owner == added || !owner->isSequence) return false;
    if (owner->started || added->started || added->parent >= 0) return false;
    // Refuses a cycle: if A holds B, adding A to B finds A among B's parents. Without this, walks
    // over the children would not end.
    for (std::int32_t up = owner->parent; up >= 0; up = At(up).parent) {
        if (static_cast<std::uint32_t>(up) == child.index()) return false;
    }
    const auto childIndex = static_cast<std::int32_t>(child.index());
    UnlinkTarget(child.index());  // KillAll(target) reaches only independent tweens
    added->parent = static_cast<std::int32_t>(sequence.index());
    if (added->loops < 0) added->loops = 1;  // an endless child would never let the sequence end
    added->startInParent = std::max(0.0, at);

    // Sorted by start; among equal starts, in the order added.
    std::int32_t before = owner->lastChild;
    while (before >= 0 && At(before).startInParent > added->startInParent)
        before = At(before).prevSibling;
    // Here before is the last sibling that starts no later, or -1 for the front. With starts 0, 1
    // and 2, another 1 lands between 1 and 2.
    added->prevSibling = before;
    added->nextSibling = before >= 0 ? At(before).nextSibling : owner->firstChild;
    if (before >= 0) {
        At(before).nextSibling = childIndex;
    } else {
        owner->firstChild = childIndex;
    }
    if (added->nextSibling >= 0) {
        At(added->nextSibling).prevSibling = childIndex;
    } else {
        owner->lastChild = childIndex;
    }

    owner->lastInsert = added->startInParent;
    // A sequence of length 2 given a child of length 1 at 1.5 grows to 2.5. Endless loops had to
    // be cut to 1 above, or the length would be infinite.
    owner->duration =
        static_cast<float>(std::max<double>(owner->duration, added->startInParent + FullDuration(*added)));
    // Has Collect take the child off the list of independent tweens.
    needsCollect_ = true;
    return true;
}

bool TweenSystem::AddCallback(SequenceHandle sequence, double at, TweenCallback callback) {
    const TweenRecord* owner = Find(sequence);
    // Checked before the call is created; otherwise a refused callback would be left playing as an
    // independent tween.
    if (owner == nullptr || !owner->isSequence || owner->started) return false;
    return Add(sequence, CreateDelayedCall(0.0f, std::move(callback)), at);
}

void TweenSystem::AddInterval(SequenceHandle sequence, float seconds) {
    TweenRecord* owner = Find(sequence);
    if (owner == nullptr || !owner->isSequence || owner->started) return;
    // The gap starts at the old end: with length 2 and 0.5 seconds, the last insert is 2 and the
    // new length 2.5.
    owner->lastInsert = owner->duration;
    owner->duration += std::max(0.0f, seconds);
}

double TweenSystem::SequenceEnd(SequenceHandle sequence) {
    const TweenRecord* owner = Find(sequence);
    return owner != nullptr ? owner->duration : 0.0;
}

double TweenSystem::LastInsert(SequenceHandle sequence) {
    const TweenRecord* owner = Find(sequence);
    return owner != nullptr ? owner->lastInsert : 0.0;
}

// ---- Kills ----

void TweenSystem::KillSilently(TweenRecord& record) {
    if (record.state != TweenState::Active) return;
    record.state = TweenState::Dead;
    needsCollect_ = true;
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    TweenRecord* record = Find(handle);
    if (record == nullptr || record->parent >= 0) return;  // a nested tween goes with its sequence
    if (complete) {
        Complete(handle);
        // After a normal finish OnKill has already run, and going on would run it twice.
        if (record->state != TweenState::Active) return;
    }
    // Marked dead before OnKill, so a Kill on the same handle from inside that callback finds
    // nothing.
    KillSilently(*record);
    if (record->onKill) record->onKill();
}

void TweenSystem::Complete(TweenHandle handle) {
    TweenRecord* record = Find(handle);
    if (record == nullptr || record->parent >= 0) return;
    // The time passed here doesn't matter, as finish makes PlanStep choose the end itself.
    MoveTo(handle.index(), record->elapsed, true, true);
}

int TweenSystem::KillAll(Ref<Object> target) {
    const RefBase& base = target.Base();
    if (base.object == nullptr || base.index >= targetHeads_.size()) return 0;
    int count = 0;
    for (std::int32_t at = targetHeads_[base.index]; at >= 0; at = At(at).nextOfTarget) {
        TweenRecord& record = At(at);
        // A slot can be reused by a newer object while tweens of the old one are still listed, so
        // the generation must match too.
        if (record.state != TweenState::Active || record.target.generation != base.generation) continue;
        KillSilently(record);
        ++count;
    }
    return count;
}

int TweenSystem::KillAll() {
    int count = 0;
    for (const std::uint32_t index : playing_) {
        TweenRecord& record = At(index);
        if (record.state != TweenState::Active || record.parent >= 0) continue;
        KillSilently(record);
        ++count;
    }
    return count;
}

int TweenSystem::KillById(int id) {
    int count = 0;
    for (const std::uint32_t index : playing_) {
        TweenRecord& record = At(index);
        if (record.state != TweenState::Active || record.parent >= 0 || record.id != id) continue;
        KillSilently(record);
        ++count;
    }
    return count;
}

// ---- Advance ----

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens || shutDown_) return;
    const Clock& clock = world_.clock();
    // Indexes, not iterators: callbacks may create tweens (they wait for the next frame) or kill any.
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        const std::uint32_t index = playing_[i];
        TweenRecord& record = At(index);
        if (record.state != TweenState::Active || record.parent >= 0) continue;
        // A game clock standing at 0 holds ordinary tweens while real-time ones go on.
        const double step = record.realTime ? clock.unscaledDeltaTime : clock.deltaTime;
        // With no time passing only a tween with no length at all has anything to do.
        const bool moves =
            !record.paused && record.createdFrame < clock.frameCount && (step > 0.0 || FullDuration(record) <= 0.0);
        if (moves) {
            MoveTo(index, record.elapsed + step, true, false);  // checks the target first
        } else if (record.hasTarget && record.target.Resolve() == nullptr) {
            KillSilently(record);  // a paused or waiting tween still ends with its target
        }
    }
    // Waits until the walk is over, because releasing records shifts the list.
    Collect();
}

void TweenSystem::Shutdown() {
    for (const std::uint32_t index : playing_)
        Release(index);
    playing_.clear();
    // From here on CreateTween returns empty handles and OnPhase does nothing.
    shutDown_ = true;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. With no
// duration the loops are ignored, so even an endless tween has a finite length.
double TweenSystem::FullDuration(const TweenRecord& record) {
    if (record.duration <= 0.0f) return record.delay;
    if (record.loops < 0) return std::numeric_limits<double>::infinity();
    return record.delay + static_cast<double>(record.duration) * record.loops;
}

// Brings a tween to an absolute time on its own clock, delay included. With events false no
// callbacks run; with finish true the target is replaced by the end.
void TweenSystem::MoveTo(std::uint32_t index, double target, bool events, bool finish) {
    TweenRecord& record = At(index);
    if (record.state != TweenState::Active) return;
    if (record.moving) {
        // Asked from inside one of its own callbacks: finish once the current step is done.
        if (finish) record.completeRequested = true;
        return;
    }
    record.moving = true;
    MoveBody(index, target, events, finish);
    record.moving = false;
    // Handled after moving is cleared, as MoveTo would otherwise just set the request again. A
    // tween that completed during the step isn't completed twice.
    if (record.completeRequested) {
        record.completeRequested = false;
        if (record.state == TweenState::Active && !record.completed) MoveTo(index, record.elapsed, true, true);
    }
}

void TweenSystem::MoveBody(std::uint32_t index, double target, bool events, bool finish) {
    TweenRecord& record = At(index);
    // Comes first because the getter, setter and end resolver may all use the target.
    if (record.hasTarget && record.target.Resolve() == nullptr) {
        KillSilently(record);
        return;
    }
    const Step step = PlanStep(record, target, finish);
    if (!Arrive(record, step)) return;
    // Arrive has stored the new time already, so frames spent in the delay still add up.
    if (!record.started && !StartIfDue(record, step, events)) return;
    Play(record, Locate(record, step), step.forward, events);
    // The setter or a child's callback may have killed this tween during Play.
    if (record.state == TweenState::Active) Report(record, step, events);
}

TweenSystem::Step TweenSystem::PlanStep(const TweenRecord& record, double target, bool finish) {
    const double full = FullDuration(record);
    if (finish) {
        // An endless tween finishes the loop it is in.
        const double length = record.duration;
        const double local = std::max(0.0, record.elapsed - record.delay);
        // Endless with length 2 and 5 seconds played: floor(2.5) + 1 is 3 loops, so the target is
        // 6. A zero length always has a finite full, so the division is not reached.
        target = std::isfinite(full) ? full : record.delay + (std::floor(local / length) + 1.0) * length;
    }
    target = std::clamp(target, 0.0, full);
    // With a full length of 1, a target of 0.9999995 becomes exactly 1. A target of 0 stays 0, so
    // a very short tween can still be taken back to its start.
    if (target > 0.0 && target + kSlack >= full) target = full;
    return {.to = target, .full = full, .forward = target >= record.elapsed, .atEnd = finish || target >= full};
}

bool TweenSystem::Arrive(TweenRecord& record, const Step& step) {
    // Standing still has nothing to do, unless the end is still owed.
    if (record.started && step.to == record.elapsed && !(step.atEnd && !record.completed)) return false;
    record.elapsed = step.to;
    // Going back before the end makes completion due again, so a nested tween can complete once
    // more when replayed.
    if (!step.forward && step.to < step.full) record.completed = false;
    return true;
}

// With a delay of 0.5, a move to 0.4 keeps waiting and a move to 0.6 starts it, 0.1 into its first
// loop. Moving backward does not start a tween.
bool TweenSystem::StartIfDue(TweenRecord& record, const Step& step, bool events) {
    // Starts at the first advance that carries it past its delay; with no length at all, at once.
    if (!step.forward || !(step.to > record.delay + kSlack || step.atEnd)) return false;
    Begin(record, events);
    return record.state == TweenState::Active;
}

TweenSystem::LoopPoint TweenSystem::Locate(const TweenRecord& record, const Step& step) {
    const double length = record.duration;
    if (length <= 0.0) return {};
    const double local = std::max(0.0, step.to - record.delay);
    // At the end, rounding down would name a loop that doesn't exist: length 2 with 3 loops ends
    // at 6, and 6 / 2 is 3, while the last loop is 2. So the end is given as loop 2, position 2.
    // An endless tween gets the same from the rounded quotient less one.
    if (step.atEnd) {
        const std::int64_t last =
            record.loops >= 0 ? record.loops - 1 : std::max<std::int64_t>(0, std::llround(local / length) - 1);
        return {.loop = last, .position = length};
    }
    // Local time 5 with length 2 is loop 2, position 1.
    auto loop = static_cast<std::int64_t>(std::floor(local / length));
    if (record.loops >= 0) loop = std::min<std::int64_t>(loop, record.loops - 1);
    return {.loop = loop, .position = std::min(length, local - static_cast<double>(loop) * length)};
}

// Shows the located point: a plain tween writes its value, a sequence moves its children to the
// matching time.
void TweenSystem::Play(TweenRecord& record, const LoopPoint& at, bool forward, bool events) {
    if (!record.isSequence) {
        Render(record, at.loop, at.position);
        return;
    }
    if (forward && at.loop > record.innerLoop) {
        // Play out the loop it was in; a restart then rewinds every child to its start.
        RenderChildren(record, Backward(record, record.innerLoop) ? 0.0 : record.duration, events);
        if (record.state != TweenState::Active) return;
        // A yoyo's next loop begins where this one ended, so its children stay put; the other loop
        // types start again from the beginning.
        if (record.loopType != LoopType::Yoyo) {
            for (std::int32_t child = record.lastChild; child >= 0; child = At(child).prevSibling) {
                Rewind(static_cast<std::uint32_t>(child));
            }
            record.innerTime = 0.0;
        }
        record.innerLoop = at.loop;
    }
    // Going backward, the children move without callbacks.
    RenderChildren(record, InnerTime(record, at), events && forward);
    record.innerLoop = at.loop;
}

// Where a sequence's own ease puts its timeline at this point of the loop.
double TweenSystem::InnerTime(const TweenRecord& record, const LoopPoint& at) {
    const double length = record.duration;
    if (length <= 0.0) return 0.0;
    const bool backward = Backward(record, at.loop);
    // Skips the float round trip below, so linear time keeps double precision. With length 4 and
    // position 1, a backward loop gives 3.
    if (record.ease == Ease::Linear) return backward ? length - at.position : at.position;
    const auto progress = static_cast<float>(at.position / length);
    return EvaluateEase(record.ease, backward ? 1.0f - progress : progress) * length;
}

void TweenSystem::Report(TweenRecord& record, const Step& step, bool events) {
    if (events && record.onUpdate) {
        record.onUpdate();
        // A tween killed in its own OnUpdate does not complete.
        if (record.state != TweenState::Active) return;
    }
    if (step.atEnd && step.forward && !record.completed) Finish(record, events);
}

void TweenSystem::Begin(TweenRecord& record, bool events) {
    // Stays set even after Rewind, so replays use the same start and end, a relative offset is
    // added once and OnStart runs once.
    record.started = true;
    if (record.isSequence) {
        record.innerTime = 0.0;
        record.innerLoop = 0;
    } else {
        // The start has to be read first, since both the resolver and the relative end build on
        // it.
        if (!record.fixedStart && record.getter) record.start = record.getter();
        if (record.resolveEnd != nullptr) {
            if (Object* target = record.target.Resolve()) record.resolveEnd(*target, record.start, record.end);
        } else if (record.relative) {
            record.end = Offset(record.kind, record.start, record.end);
        }
    }
    // Runs with start and end settled but before the first value is written.
    if (events && record.onStart) record.onStart();
}

void TweenSystem::Render(TweenRecord& record, std::int64_t loop, double position) {
    if (!record.setter) return;
    // With no length there is nothing to divide by, so the end is shown at once.
    const float progress = record.duration > 0.0f ? static_cast<float>(position / record.duration) : 1.0f;
    // Progress is flipped before easing, so a yoyo retraces the same curve: a quarter into a
    // backward loop shows the eased value for 0.75.
    const float eased = EvaluateEase(record.ease, Backward(record, loop) ? 1.0f - progress : progress);
    if (record.loopType == LoopType::Incremental && loop > 0) {
        TweenValue from = record.start;
        TweenValue to = record.end;
        // Shifts copies taken from the original range, so rounding doesn't build up from loop to
        // loop. From 0 to 10, loop 2 at eased 0.5 gives 25.
        ShiftByLoops(record.kind, from, to, loop);
        record.setter(Blend(record.kind, from, to, eased));
        return;
    }
    record.setter(Blend(record.kind, record.start, record.end, eased));
}

void TweenSystem::RenderChildren(TweenRecord& sequence, double to, bool events) {
    const double from = sequence.innerTime;
    sequence.innerTime = to;
    if (to >= from) {
        // Forward in start order, so of two children on one property the later one writes last.
        for (std::int32_t child = sequence.firstChild; child >= 0;) {
            TweenRecord& record = At(child);
            const std::int32_t next = record.nextSibling;
            // Children are sorted by start, so the rest start later still. The slack can make the
            // child's time slightly negative, which PlanStep clamps to 0.
            if (record.startInParent > to + kSlack) break;
            // Children already past their end are passed over here, as Arrive sees no change for
            // them.
            MoveTo(static_cast<std::uint32_t>(child), to - record.startInParent, events, false);
            if (sequence.state != TweenState::Active) return;
            child = next;
        }
        return;
    }
    // Backward in reverse order, so the earliest child's start value is what stays.
    for (std::int32_t child = sequence.lastChild; child >= 0;) {
        TweenRecord& record = At(child);
        const std::int32_t previous = record.prevSibling;
        if (record.startInParent > to) {
            Rewind(static_cast<std::uint32_t>(child));
        } else {
            MoveTo(static_cast<std::uint32_t>(child), to - record.startInParent, false, false);
        }
        if (sequence.state != TweenState::Active) return;
        child = previous;
    }
}

// Takes a tween back to time 0 without callbacks, at all depths of a sequence. Children go last to
// first, so the earliest one's start value is what remains.
void TweenSystem::Rewind(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (record.state != TweenState::Active) return;
    if (record.isSequence) {
        for (std::int32_t child = record.lastChild; child >= 0; child = At(child).prevSibling) {
            Rewind(static_cast<std::uint32_t>(child));
        }
        record.innerTime = 0.0;
        record.innerLoop = 0;
    } else if (record.started && record.setter && !(record.hasTarget && record.target.Resolve() == nullptr)) {
        // Limited to started tweens, as an unstarted one has written nothing to undo.
        record.setter(record.start);
    }
    record.elapsed = 0.0;
    record.completed = false;
}

void TweenSystem::Finish(TweenRecord& record, bool events) {
    // Set before the callback, so a Complete asked for inside OnComplete doesn't finish the tween
    // again.
    record.completed = true;
    if (events && record.onComplete) {
        record.onComplete();
        if (record.state != TweenState::Active) return;  // killed from inside its OnComplete
    }
    // It must stay active, because its sequence may rewind it or play it backward. Its OnKill does
    // not run here.
    if (record.parent >= 0) return;  // a nested tween stays with its sequence
    KillSilently(record);
    if (events && record.onKill) record.onKill();
}

}  // namespace engine
