/*
 * Turns injected pointer and back key changes into one stable state per frame. The Inject calls
 * only queue; OnPhase, in the input phase, clears the previous frame's one-frame flags, drops
 * ended touches and then applies the queue in order. Mouse and touch changes take separate paths,
 * but both record transitions for frameChanges() and share a count of pointers holding the primary
 * button. Readers can therefore poll state or walk the ordered changes and find the same frame.
 */
#include "engine/ui/Input.hpp"

#include <cmath>

namespace engine {

namespace {
// Capacity reserved up front, not a limit: the vectors grow past it, and clearing them each frame
// keeps the memory.
constexpr std::size_t kExpectedChangesPerFrame = 64;
}

Input::Input(World&) {
    queued_.reserve(kExpectedChangesPerFrame);
    applied_.reserve(kExpectedChangesPerFrame);
}

void Input::InjectPointerDown(int pointerId, Vector2 position) {
    Queue(PointerAction::Down, pointerId, position);
}
void Input::InjectPointerMove(int pointerId, Vector2 position) {
    Queue(PointerAction::Move, pointerId, position);
}
void Input::InjectPointerUp(int pointerId, Vector2 position) {
    Queue(PointerAction::Up, pointerId, position);
}
void Input::InjectBackKey() {
    backQueued_ = true;
}

void Input::Queue(PointerAction action, int pointerId, Vector2 position) {
    // A front-end fault must not put NaN into hit tests.
    if (pointerId < kMousePointerId || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    queued_.push_back({action, pointerId, position});
}

// Unlike mousePosition(), this is not moved by touches that act as the mouse.
std::optional<Vector2> Input::MousePointerPosition() const {
    if (!mouseReported_) return std::nullopt;
    return mousePointer_;
}

const Touch* Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount_) return nullptr;
    return &touches_[static_cast<std::size_t>(index)].touch;
}

void Input::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    primaryDown_ = false;
    primaryUp_ = false;
    backPressed_ = backQueued_;
    backQueued_ = false;
    // Must run before the new changes are applied: a touch that ends in this phase then stays
    // listed as Ended for one whole frame and goes at the next.
    DropEndedTouches();
    applied_.clear();
    for (const Queued& change : queued_)
        Apply(change);
    queued_.clear();
}

void Input::DropEndedTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot& slot = touches_[static_cast<std::size_t>(i)];
        if (slot.touch.phase == TouchPhase::Ended) continue;
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = Vector2(0.0f);
        // Compacts in place, keeping the order. The write index never passes the read index, so no
        // unread slot is overwritten.
        touches_[static_cast<std::size_t>(kept++)] = slot;
    }
    touchCount_ = kept;
}

void Input::Apply(const Queued& change) {
    if (change.pointerId == kMousePointerId) {
        ApplyMouse(change);
    } else {
        ApplyTouch(change);
    }
}

void Input::ApplyMouse(const Queued& change) {
    mouseReported_ = true;
    // Measured from the last mouse report, or from (0, 0) for the first one. A down records zero
    // instead, so a jump to the press point does not count as movement.
    const Vector2 delta = change.position - mousePointer_;
    mousePointer_ = change.position;
    if (change.action == PointerAction::Down && !mouseHeld_) {
        mouseHeld_ = true;
        Record(PointerAction::Down, kMousePointerId, change.position, Vector2(0.0f));
        PrimaryDown(change.position);
    } else if (change.action == PointerAction::Up && mouseHeld_) {
        mouseHeld_ = false;
        Record(PointerAction::Up, kMousePointerId, change.position, delta);
        PrimaryUp(change.position);
    } else if (delta != Vector2(0.0f)) {
        // A hover, a repeated down or an up without a down: only the position changes.
        mousePosition_ = change.position;
        Record(PointerAction::Move, kMousePointerId, change.position, delta);
    }
}

void Input::ApplyTouch(const Queued& change) {
    // The slot found may belong to a finger that ended earlier in this frame; it counts as not
    // held, so a new down can reuse it.
    const int index = FindTouch(change.pointerId);
    TouchSlot* slot = index >= 0 ? &touches_[static_cast<std::size_t>(index)] : nullptr;
    const bool held = slot != nullptr && slot->touch.phase != TouchPhase::Ended;

    if (change.action == PointerAction::Down && !held) {
        if (slot == nullptr) {
            if (touchCount_ == kMaxTouches) return;  // more fingers than a screen reports: ignored
            slot = &touches_[static_cast<std::size_t>(touchCount_++)];
        }
        // A finger lifted and put down again within one frame keeps its place in the list.
        slot->touch = Touch{change.pointerId, change.position, Vector2(0.0f), TouchPhase::Began};
        // Fixed for the whole press, so changing touchesActAsMouse while the finger is down cannot
        // unbalance the primary count.
        slot->holdsPrimary = touchesActAsMouse;
        Record(PointerAction::Down, change.pointerId, change.position, Vector2(0.0f));
        if (slot->holdsPrimary) PrimaryDown(change.position);
        return;
    }
    if (!held) return;  // a move or up of a finger that is not down

    Touch& touch = slot->touch;
    const Vector2 delta = change.position - touch.position;
    touch.position = change.position;
    // Summed over the frame: moves of 3 and 4 pixels leave 7 here, while frameChanges() lists them
    // separately.
    touch.deltaPosition += delta;
    if (change.action == PointerAction::Up) {
        touch.phase = TouchPhase::Ended;
        Record(PointerAction::Up, change.pointerId, change.position, delta);
        if (slot->holdsPrimary) PrimaryUp(change.position);
        return;
    }
    if (delta == Vector2(0.0f)) return;
    // A finger that lands and moves within one frame still reads as Began, so polling code does
    // not miss the start.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    if (slot->holdsPrimary) mousePosition_ = change.position;
    Record(PointerAction::Move, change.pointerId, change.position, delta);
}

void Input::PrimaryDown(Vector2 position) {
    // Only the first pointer down and the last one up set the flags. With two fingers the count
    // goes 0, 1, 2, 1, 0: down is set at the first step and up at the last. A tap inside one frame
    // sets both flags and leaves the button not held.
    if (primaryHeld_++ == 0) primaryDown_ = true;
    mousePosition_ = position;
}

void Input::PrimaryUp(Vector2 position) {
    if (primaryHeld_ > 0 && --primaryHeld_ == 0) primaryUp_ = true;
    mousePosition_ = position;
}

void Input::Record(PointerAction action, int pointerId, Vector2 position, Vector2 delta) {
    applied_.push_back({action, pointerId, position, delta});
}

int Input::FindTouch(int fingerId) const {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[static_cast<std::size_t>(i)].touch.fingerId == fingerId) return i;
    }
    return -1;
}

}  // namespace engine
