#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/WorldSystem.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class Key : std::uint8_t {
    Escape,  // the back key on a phone
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = -1;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // movement this frame
    TouchPhase phase = TouchPhase::Ended;
};

enum class PointerAction : std::uint8_t { Down, Move, Up };

// One pointer change applied this frame, in the order it happened.
struct PointerChange {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // from the pointer's previous position
};

// Pointer and key states of one frame. Front-ends and tests inject changes; they are queued and applied
// at the start of the next frame (the input phase), so a whole frame sees one consistent state.
// Screen points: origin bottom-left, x right, y up, in pixels.
class Input final : public WorldSystem {
public:
    static constexpr int kMousePointerId = -1;  // touches use their finger ids, 0 and up
    static constexpr int kMaxTouches = 10;

    explicit Input(World& world);

    void OnPhase(FramePhase phase) override;

    void InjectPointerDown(int pointerId, Vector2 position);
    void InjectPointerMove(int pointerId, Vector2 position);
    void InjectPointerUp(int pointerId, Vector2 position);
    void InjectBackKey();

    // Touches drive mouse button 0 and the mouse position too, as on a phone.
    bool touchesActAsMouse = true;

    // Only button 0 (the primary button) exists; other buttons read as never pressed.
    bool GetMouseButtonDown(int button) const { return button == 0 && primaryDown_; }
    bool GetMouseButton(int button) const { return button == 0 && primaryHeld_ > 0; }
    bool GetMouseButtonUp(int button) const { return button == 0 && primaryUp_; }
    // Where the latest mouse change (or touch, when touches act as the mouse) happened.
    Vector2 mousePosition() const { return mousePosition_; }
    // Where the mouse pointer itself is; empty while no mouse has reported (a touch device).
    std::optional<Vector2> MousePointerPosition() const;

    int touchCount() const { return touchCount_; }
    // Null for an index out of range. Touches are listed in the order they began.
    const Touch* GetTouch(int index) const;

    bool GetKeyDown(Key key) const { return key == Key::Escape && backPressed_; }
    bool BackPressed() const { return backPressed_; }

    // This frame's pointer changes in order; only real transitions (a down of a pointer already down reads
    // as a move, an up of a pointer that is not down is dropped).
    const std::vector<PointerChange>& frameChanges() const { return applied_; }

private:
    struct Queued {
        PointerAction action;
        int pointerId;
        Vector2 position;
    };

    void Queue(PointerAction action, int pointerId, Vector2 position);
    void Apply(const Queued& change);
    void ApplyMouse(const Queued& change);
    void ApplyTouch(const Queued& change);
    void PrimaryDown(Vector2 position);
    void PrimaryUp(Vector2 position);
    void Record(PointerAction action, int pointerId, Vector2 position, Vector2 delta);
    int FindTouch(int fingerId) const;
    void DropEndedTouches();

    std::vector<Queued> queued_;
    std::vector<PointerChange> applied_;
    struct TouchSlot {
        Touch touch;
        bool holdsPrimary = false;  // counted toward mouse button 0
    };

    std::array<TouchSlot, kMaxTouches> touches_{};
    int touchCount_ = 0;
    bool mouseReported_ = false;
    bool mouseHeld_ = false;
    Vector2 mousePointer_{0.0f};
    Vector2 mousePosition_{0.0f};
    int primaryHeld_ = 0;  // pointers holding button 0
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    bool backQueued_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
