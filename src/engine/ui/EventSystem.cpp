/*
 * Replays the frame's pointer changes in order against a fixed table of presses. A down raycasts,
 * takes a slot and stores its handlers there; later moves and the up find that slot by pointer id.
 * Handlers are kept as references and tested again before each later call, because a callback may
 * have switched them off in between. Raycast scans the registered graphics and keeps the one drawn
 * on top.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectShape.hpp"

namespace engine {

namespace {

bool TakesPart(const Component& component) {
    return component.isActiveAndEnabled() && !component.gameObject().isDestroyed();
}

// The nearest handler of a kind on the object or above it.
template <class Handler>
Component* FindHandler(const GameObject& start) {
    // A disabled handler is passed over, so the search goes on to the next component and then to
    // the parents.
    for (const GameObject* at = &start; at != nullptr; at = at->ParentObject()) {
        for (const auto& component : at->components()) {
            if (dynamic_cast<Handler*>(component.get()) != nullptr && TakesPart(*component)) return component.get();
        }
    }
    return nullptr;
}

// The handler a press was bound to, if it may still hear about it.
template <class Handler>
Handler* Live(const Ref<Component>& bound) {
    Component* component = bound.get();
    if (component == nullptr || !TakesPart(*component)) return nullptr;
    // The handler interfaces are not bases of Component, so crossing over to one takes a dynamic
    // cast.
    return dynamic_cast<Handler*>(component);
}

int Depth(const Transform* transform) {
    int depth = 0;
    for (; transform->parent() != nullptr; transform = transform->parent())
        ++depth;
    return depth;
}

// 1 when a comes after b in depth-first order (drawn later), -1 when before, 0 without a common root.
int HierarchyOrder(const Transform& a, const Transform& b) {
    // Lifts the deeper transform to the other's depth, then both together until they share a
    // parent, where sibling indexes decide. With a at root/0/2 and b at root/1, a climbs to
    // root/0; 0 > 1 fails, so the result is -1.
    const Transform* x = &a;
    const Transform* y = &b;
    int depthX = Depth(x);
    int depthY = Depth(y);
    for (; depthX > depthY; --depthX) {
        x = x->parent();
        if (x == y) return 1;  // b holds a, and children draw over their parent
    }
    for (; depthY > depthX; --depthY) {
        y = y->parent();
        if (y == x) return -1;
    }
    if (x == y) return 0;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // At equal depth both walks reach their roots together, so separate trees end here with two
    // null parents.
    if (x->parent() == nullptr) return 0;
    return x->GetSiblingIndex() > y->GetSiblingIndex() ? 1 : -1;
}

bool DrawnAbove(const Graphic& a, const Canvas& canvasA, const Graphic& b, const Canvas& canvasB) {
    if (canvasA.sortOrder != canvasB.sortOrder) return canvasA.sortOrder > canvasB.sortOrder;
    if (const int order = HierarchyOrder(a.transform(), b.transform()); order != 0) return order > 0;
    // Two graphics on one transform and canvas compare false both ways, so Raycast keeps the one
    // it met first.
    return canvasA.sequence() > canvasB.sequence();
}

PointerEventData EventData(const PointerChange& change, Vector2 pressPosition) {
    return {change.pointerId, change.position, pressPosition, change.delta};
}

}  // namespace

EventSystem::EventSystem(World& world) : input_(world.System<Input>()) {}

void EventSystem::Shutdown() {
    graphics_.Clear();
    presses_ = {};
}

void EventSystem::AddGraphic(Graphic& graphic) {
    graphics_.Add(graphic);
}

void EventSystem::RemoveGraphic(Graphic& graphic) {
    graphics_.Remove(graphic);
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) const {
    Graphic* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        Graphic* graphic = graphics_.At(i);
        // List slots can be null, so this test must come before any use of the graphic.
        if (graphic == nullptr || !graphic->raycastTarget || !TakesPart(*graphic)) continue;
        const RectShape* shape = graphic->rectShape();
        const Canvas* canvas = Canvas::Of(graphic->gameObject());
        if (shape == nullptr || canvas == nullptr || canvas->worldSpace || !canvas->shown()) continue;
        if (!shape->Contains(screenPoint)) continue;
        if (best == nullptr || DrawnAbove(*graphic, *canvas, *best, *bestCanvas)) {
            best = graphic;
            bestCanvas = canvas;
        }
    }
    return best;
}

bool EventSystem::IsPointerOverWidget() const {
    const std::optional<Vector2> mouse = input_.MousePointerPosition();
    return mouse.has_value() && Raycast(*mouse) != nullptr;
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Compacts before any handler runs; Raycast is const and walks the list by index.
    graphics_.Compact();
    const std::vector<PointerChange>& changes = input_.frameChanges();
    // Walks by index and copies each change, so no iterator or element reference is held while
    // handlers run.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const PointerChange change = changes[i];
        switch (change.action) {
            case PointerAction::Down:
                PointerDown(change);
                break;
            case PointerAction::Move:
                PointerMove(change);
                break;
            case PointerAction::Up:
                PointerUp(change);
                break;
        }
    }
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
    for (Press& press : presses_) {
        // A free slot has pointer id 0, so without the used test pointer 0 would match an empty
        // one.
        if (press.used && press.pointerId == pointerId) return &press;
    }
    return nullptr;
}

void EventSystem::PointerDown(const PointerChange& change) {
    // A second down of the same pointer reuses its slot, so no id ever holds two.
    Press* press = FindPress(change.pointerId);
    for (std::size_t i = 0; press == nullptr && i < presses_.size(); ++i) {
        if (!presses_[i].used) press = &presses_[i];
    }
    // With the table full the press is dropped, and its moves and release then find no slot.
    if (press == nullptr) return;
    *press = Press{};
    press->pointerId = change.pointerId;
    press->used = true;
    press->pressPosition = change.position;

    // The slot stays taken even when nothing is hit; its empty references make later moves and the
    // release do nothing.
    const Graphic* hit = Raycast(change.position);
    if (hit == nullptr) return;
    // Bind every handler before any runs: the press handler may switch the widget off.
    const GameObject& object = hit->gameObject();
    Component* down = FindHandler<IPointerDownHandler>(object);
    press->up = FindHandler<IPointerUpHandler>(object);
    press->click = FindHandler<IPointerClickHandler>(object);
    press->beginDrag = FindHandler<IBeginDragHandler>(object);
    press->drag = FindHandler<IDragHandler>(object);
    press->endDrag = FindHandler<IEndDragHandler>(object);
    // FindHandler has already proved the interface, so this reference cast cannot throw.
    if (down != nullptr) dynamic_cast<IPointerDownHandler&>(*down).OnPointerDown(EventData(change, change.position));
}

void EventSystem::PointerMove(const PointerChange& change) {
    Press* press = FindPress(change.pointerId);
    if (press == nullptr) return;  // a hovering mouse
    const PointerEventData data = EventData(change, press->pressPosition);
    if (!press->dragging) {
        // Any one of the three drag handlers makes the press draggable; the first found stands as
        // owner for the click test below.
        Component* dragOwner = press->drag.get();
        if (dragOwner == nullptr) dragOwner = press->beginDrag.get();
        if (dragOwner == nullptr) dragOwner = press->endDrag.get();
        if (dragOwner == nullptr) return;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // is not yet a drag, while (6, 9) gives 117 and is. At 0, any displacement counts.
        if (SqrMagnitude(change.position - press->pressPosition) <= dragThreshold * dragThreshold) return;
        press->dragging = true;
        // A drag taken by another widget (a scroll view behind a button) is no click.
        if (Component* click = press->click.get();
            click != nullptr && &click->gameObject() != &dragOwner->gameObject()) {
            press->click.Reset();
        }
        if (auto* handler = Live<IBeginDragHandler>(press->beginDrag)) handler->OnBeginDrag(data);
    }
    // The move that starts a drag also reports OnDrag, after OnBeginDrag.
    if (auto* handler = Live<IDragHandler>(press->drag)) handler->OnDrag(data);
}

void EventSystem::PointerUp(const PointerChange& change) {
    Press* press = FindPress(change.pointerId);
    if (press == nullptr) return;
    // Copies the press and frees its slot first, so handlers run with the table already up to
    // date.
    const Press released = *press;
    *press = Press{};
    const PointerEventData data = EventData(change, released.pressPosition);

    // What lies under the release decides the click, before the release handler changes the screen.
    bool clicked = false;
    // Without this test, a press with no click handler released over a widget with none would
    // compare null to null and count as a click.
    if (released.click) {
        const Graphic* hit = Raycast(change.position);
        // Compares handlers, not graphics: pressing a button's label and releasing on its image
        // both lead up to the same button.
        clicked = hit != nullptr && FindHandler<IPointerClickHandler>(hit->gameObject()) == released.click.get();
    }
    if (auto* handler = Live<IPointerUpHandler>(released.up)) handler->OnPointerUp(data);
    if (clicked) {
        // Tested again because the release handler may have disabled the widget, which cancels the
        // click.
        if (auto* handler = Live<IPointerClickHandler>(released.click)) handler->OnPointerClick(data);
    }
    // Comes last, after release and click, and only when the press passed the drag threshold.
    if (released.dragging) {
        if (auto* handler = Live<IEndDragHandler>(released.endDrag)) handler->OnEndDrag(data);
    }
}

}  // namespace engine
