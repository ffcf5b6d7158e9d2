/*
 * Feeds injected pointer input to the UI and checks which widget hears which event, and in what
 * order. Injected input waits until the world runs a frame, where it is turned into presses, drags
 * and clicks for the widget on top. Probes append "label:event" to one shared log, and the tests
 * compare that log whole, so an extra, missing or misplaced event fails. The log outlives a world,
 * so it has to be cleared before a new part of a test is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// One list for all probes, so that the order of events across different widgets can be compared
// too.
std::vector<std::string> gEvents;

// Logs every pointer event it hears as "label:event".
class Probe : public Behaviour<Probe>,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    explicit Probe(std::string name) : label(std::move(name)) {}

    std::string label;
    std::function<void(Probe&)> whenPressed;
    // Overwritten by every event, so it holds the data of the latest one only.
    PointerEventData last;

    void OnPointerDown(const PointerEventData& data) override {
        Log("down", data);
        // Runs after the event is logged and as the last step, because the callback may switch off
        // or destroy this probe's own object.
        if (whenPressed) whenPressed(*this);
    }
    void OnPointerUp(const PointerEventData& data) override { Log("up", data); }
    void OnPointerClick(const PointerEventData& data) override { Log("click", data); }
    void OnBeginDrag(const PointerEventData& data) override { Log("begin", data); }
    void OnDrag(const PointerEventData& data) override { Log("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Log("end", data); }

private:
    void Log(const char* event, const PointerEventData& data) {
        last = data;
        gEvents.push_back(label + ":" + event);
    }
};

using Events = std::vector<std::string>;

Canvas& MakeCanvas(World& world, const char* name, int sortOrder = 0) {
    Canvas& canvas = world.CreateGameObject(name).AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

// An image widget centred at `position` (relative to its parent's pivot).
GameObject& MakeWidget(World& world, const char* name, Component& parent, Vector2 position, Vector2 size = {100, 100}) {
    GameObject& object = world.CreateGameObject(name, &parent.transform());
    object.transform().SetLocalPosition({position.x, position.y, 0});
    // The shape gives the widget its area and the image makes it a raycast target. Without either
    // one a press goes through to what lies below.
    object.AddComponent<RectShape>().size = size;
    object.AddComponent<Image>();
    return object;
}

Probe& Listen(GameObject& object) {
    // The probe takes the object's name as its label, so the names given to MakeWidget are the
    // ones in the expected lists.
    return object.AddComponent<Probe>(object.name());
}

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    void Frame() { world.Frame(1.0f / 60.0f); }
    // Runs a frame right after the injection, so each call is handled on its own. Tests that need
    // several inputs in one frame use input directly and call Frame once.
    void Down(int pointer, Vector2 at) {
        input.InjectPointerDown(pointer, at);
        Frame();
    }
    void Move(int pointer, Vector2 at) {
        input.InjectPointerMove(pointer, at);
        Frame();
    }
    void Up(int pointer, Vector2 at) {
        input.InjectPointerUp(pointer, at);
        Frame();
    }
    void Tap(Vector2 at) {
        Down(0, at);
        Up(0, at);
    }

    // Has to stay the first member: the references below are initialized from it in order of
    // declaration.
    World world;
    Input& input = world.System<Input>();
    EventSystem& events = world.System<EventSystem>();
    Canvas& canvas = MakeCanvas(world, "canvas");
};

// Two widgets overlap around (200, 200); the press goes to the one drawn on top.
struct TopMostCase {
    const char* name;
    // Fills in the two widgets to compare. They come back through a and b, whatever order they
    // were created in, since some cases depend on that order.
    std::function<void(World&, Canvas& main, GameObject*& a, GameObject*& b)> build;
    const char* expected;
};

TEST(EventSystemTopMost, PressGoesToTheTopMostOfOverlappingWidgets) {
    const TopMostCase cases[] = {
        {"later sibling draws over earlier",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             // The widgets are 100 wide, so this one covers 150 to 250 and the next 170 to 270;
             // the press at (210, 210) is inside both.
             a = &MakeWidget(world, "a", main, {200, 200});
             b = &MakeWidget(world, "b", main, {220, 220});
         },
         "b"},
        {"sibling order, not creation order",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             a = &MakeWidget(world, "a", main, {200, 200});
             b = &MakeWidget(world, "b", main, {220, 220});
             a->transform().SetAsLastSibling();
         },
         "a"},
        {"child draws over its parent",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             b = &MakeWidget(world, "b", main, {200, 200});
             // Centred on its parent's pivot and 50 wide, the child covers 175 to 225, so the
             // press is over child and parent alike.
             a = &MakeWidget(world, "a", *b->GetComponent<RectShape>(), {0, 0}, {50, 50});
         },
         "a"},
        {"a later sibling draws over an earlier sibling's child",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             GameObject& panel = MakeWidget(world, "panel", main, {200, 200});
             a = &MakeWidget(world, "a", *panel.GetComponent<RectShape>(), {0, 0}, {50, 50});
             // Created after the panel, b is drawn after the panel's whole subtree, so it also
             // covers the child.
             b = &MakeWidget(world, "b", main, {200, 200});
         },
         "b"},
        {"higher sort order wins over hierarchy",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             // With equal orders the canvas made later would win, as the last case shows, so the 5
             // is what decides here.
             main.sortOrder = 5;
             a = &MakeWidget(world, "a", main, {200, 200});
             b = &MakeWidget(world, "b", MakeCanvas(world, "other", 0), {200, 200});
         },
         "a"},
        {"nested canvas with its own sort order",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             GameObject& holder = world.CreateGameObject("holder", &main.transform());
             Canvas& nested = holder.AddComponent<Canvas>();
             // By hierarchy alone b would be on top, being the later sibling of the holder. The
             // nested canvas's 3 against 0 lifts its widgets above it.
             nested.sortOrder = 3;
             a = &MakeWidget(world, "a", nested, {200, 200});
             b = &MakeWidget(world, "b", main, {200, 200});
         },
         "a"},
        {"unrelated canvases of equal order: the newer on top",
         [](World& world, Canvas& main, GameObject*& a, GameObject*& b) {
             b = &MakeWidget(world, "b", main, {200, 200});
             a = &MakeWidget(world, "a", MakeCanvas(world, "newer", 0), {200, 200});
         },
         "a"},
    };
    for (const TopMostCase& c : cases) {
        SCOPED_TRACE(c.name);
        gEvents.clear();
        // A fresh world per case, because widgets and canvases left from an earlier one would take
        // part in the raycast.
        World world;
        Input& input = world.System<Input>();
        Canvas& main = MakeCanvas(world, "main");
        GameObject* a = nullptr;
        GameObject* b = nullptr;
        c.build(world, main, a, b);
        Listen(*a);
        Listen(*b);
        input.InjectPointerDown(0, {210, 210});
        world.Frame(1.0f / 60.0f);
        // Comparing the whole log also proves that the covered widget heard nothing.
        EXPECT_EQ(gEvents, Events{std::string(c.expected) + ":down"});
        // Asking for the top widget directly has to name the same object that received the press.
        EXPECT_EQ(&world.System<EventSystem>().Raycast({210, 210})->gameObject(),
                  std::string(c.expected) == "a" ? a : b);
    }
}

TEST_F(EventSystemTest, DragAndReleaseStayWithThePressedWidgetAfterItIsLeft) {
    Listen(MakeWidget(world, "left", canvas, {100, 100}));
    Listen(MakeWidget(world, "right", canvas, {300, 100}));

    Down(0, {100, 100});
    Move(0, {200, 100});  // between the two
    Move(0, {300, 100});  // over the other widget
    // Left ends at x = 150, so the release is not over it and there is no click. It still gets the
    // up and then the end of the drag, while the right widget hears nothing.
    Up(0, {300, 110});
    EXPECT_EQ(gEvents, (Events{"left:down", "left:begin", "left:drag", "left:drag", "left:up", "left:end"}));
}

TEST_F(EventSystemTest, EventDataCarriesPressPositionAndDelta) {
    Probe& probe = Listen(MakeWidget(world, "w", canvas, {100, 100}));
    Down(3, {90, 95});
    input.InjectPointerMove(3, {100, 95});
    input.InjectPointerMove(3, {104, 99});
    Frame();
    EXPECT_EQ(probe.last.pointerId, 3);
    EXPECT_EQ(probe.last.position, Vector2(104, 99));
    EXPECT_EQ(probe.last.pressPosition, Vector2(90, 95));
    // The delta is the way from the move before, (100, 95) to (104, 99), even though both came in
    // one frame. Measured from the press it would be (14, 4).
    EXPECT_EQ(probe.last.delta, Vector2(4, 4));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedButton) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // moves between press and release
        Vector2 release;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"released on it", {}, {105, 100}, true, 1},
        {"released outside", {}, {400, 400}, true, 0},
        {"released over the other button", {}, {300, 100}, true, 0},
        {"left and came back", {{400, 400}, {100, 100}}, {100, 100}, true, 1},
        {"not interactable", {}, {100, 100}, false, 0},
    };
    int clicks = 0;
    // Not reset between the cases, since it has to stay 0 through all of them.
    int otherClicks = 0;
    Button& button = MakeWidget(world, "button", canvas, {100, 100}).AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    MakeWidget(world, "other", canvas, {300, 100}).AddComponent<Button>().onClick.AddListener([&otherClicks] {
        ++otherClicks;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // One button serves all cases, so the flag is set again each time.
        button.interactable = c.interactable;
        Down(0, {100, 100});
        for (Vector2 point : c.path)
            Move(0, point);
        Up(0, c.release);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, 0);
    }
}

TEST(EventSystemRaycast, WidgetsThatDoNotTakePartLetThePressThrough) {
    struct Case {
        const char* name;
        // Alters the top widget after both are set up. Both have the same place and size, so any
        // press the top one lets through must land on the one below.
        std::function<void(GameObject& top)> change;
        Events expected;
    };
    const Case cases[] = {
        {"as built", [](GameObject&) {}, {"top:down"}},
        {"not a raycast target",
         [](GameObject& top) { top.GetComponent<Image>()->raycastTarget = false; },
         {"under:down"}},
        {"image disabled", [](GameObject& top) { top.GetComponent<Image>()->SetEnabled(false); }, {"under:down"}},
        {"object inactive", [](GameObject& top) { top.SetActive(false); }, {"under:down"}},
        {"no shape to hit",
         [](GameObject& top) { top.world().Destroy(*top.GetComponent<RectShape>()); },
         {"under:down"}},
        {"collapsed to scale 0", [](GameObject& top) { top.transform().SetLocalScale(Vector3(0.0f)); }, {"under:down"}},
        // The widget still covers what is under it; its switched-off handler just does not hear.
        {"handler disabled", [](GameObject& top) { top.GetComponent<Probe>()->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Input& input = world.System<Input>();
        Canvas& main = MakeCanvas(world, "main");
        Listen(MakeWidget(world, "under", main, {200, 200}));
        GameObject& top = MakeWidget(world, "top", main, {200, 200});
        Listen(top);
        c.change(top);
        world.Frame(1.0f / 60.0f);  // lets a destroyed component go
        // Starts the log afresh once the change has settled, so it holds nothing but the press.
        gEvents.clear();
        input.InjectPointerDown(0, {200, 200});
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(gEvents, c.expected);
    }
}

TEST_F(EventSystemTest, DisabledCanvasTakesNoPresses) {
    Listen(MakeWidget(world, "under", canvas, {200, 200}));
    // The order of 1 would put this canvas above the other, so the press reaches "under" only
    // because the overlay is disabled.
    Canvas& overlay = MakeCanvas(world, "overlay", 1);
    Listen(MakeWidget(world, "top", overlay, {200, 200}));
    overlay.SetEnabled(false);
    Down(0, {200, 200});
    EXPECT_EQ(gEvents, Events{"under:down"});
}

TEST_F(EventSystemTest, HandlerIsFoundOnTheNearestParent) {
    GameObject& grand = world.CreateGameObject("grand", &canvas.transform());
    GameObject& parent = world.CreateGameObject("parent", &grand.transform());
    // Hung on the parent's transform, because the parent has neither shape nor image. The icon is
    // the only thing here that can be hit.
    GameObject& icon = MakeWidget(world, "icon", parent.transform(), {100, 100});
    Listen(grand);
    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(gEvents, (Events{"grand:down", "grand:up", "grand:click"}));

    gEvents.clear();
    // Now the parent is nearer to the icon than grand, and it takes the events alone: the search
    // upward ends at the first object with a handler.
    Listen(parent);
    Tap({100, 100});
    EXPECT_EQ(gEvents, (Events{"parent:down", "parent:up", "parent:click"}));
    EXPECT_EQ(icon.GetComponent<Probe>(), nullptr);
}

TEST_F(EventSystemTest, PointerOverWidgetCountsTheMouseOnly) {
    GameObject& panel = MakeWidget(world, "panel", canvas, {200, 200});
    Canvas& labels = MakeCanvas(world, "labels");
    labels.worldSpace = true;
    MakeWidget(world, "label", labels, {600, 200});

    EXPECT_FALSE(events.IsPointerOverWidget());  // no mouse at all
    // This finger stays down over the panel during the checks that follow, so it must not be
    // mistaken for the mouse.
    Down(0, {200, 200});
    EXPECT_FALSE(events.IsPointerOverWidget()) << "a finger on a widget";
    Move(Input::kMousePointerId, {200, 200});
    EXPECT_TRUE(events.IsPointerOverWidget()) << "hovering mouse";
    // No frame runs between this change and the next question, so the answer has to follow the
    // current state of the widgets and not one kept from the last frame.
    panel.GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(events.IsPointerOverWidget()) << "not a raycast target";
    panel.GetComponent<Image>()->raycastTarget = true;
    canvas.SetEnabled(false);
    EXPECT_FALSE(events.IsPointerOverWidget()) << "canvas disabled";
    canvas.SetEnabled(true);
    // The label covers x from 550 to 650 and would be hit on an ordinary canvas; worldSpace is
    // what keeps it from counting.
    Move(Input::kMousePointerId, {600, 200});
    EXPECT_FALSE(events.IsPointerOverWidget()) << "world-space label";
    Move(Input::kMousePointerId, {900, 600});
    EXPECT_FALSE(events.IsPointerOverWidget()) << "nothing there";
}

TEST_F(EventSystemTest, DispatchSurvivesHandlersThatSwitchOffOrDestroyTheirWidget) {
    GameObject& under = MakeWidget(world, "under", canvas, {200, 200});
    Listen(under);
    GameObject& hides = MakeWidget(world, "hides", canvas, {200, 200});
    // The widget hides itself during its own press, while the pointer is still down.
    Listen(hides).whenPressed = [](Probe& self) { self.gameObject().SetActive(false); };

    Down(0, {200, 200});
    Move(0, {250, 200});
    Up(0, {250, 200});
    // The rest of the gesture goes to nobody. The widget below hears nothing either, because a
    // press is not passed on once it was given.
    EXPECT_EQ(gEvents, Events{"hides:down"});

    gEvents.clear();
    Probe& dies = Listen(MakeWidget(world, "dies", canvas, {200, 200}));
    dies.whenPressed = [](Probe& self) { self.gameObject().world().Destroy(self.gameObject()); };
    // Turns empty when the object is gone, which is the way to ask about it without touching a
    // destroyed probe.
    const Ref<Probe> handle(dies);
    input.InjectPointerDown(0, {200, 200});
    input.InjectPointerMove(0, {210, 200});  // same frame: the object is still there, but going
    Frame();
    EXPECT_FALSE(handle);
    Up(0, {210, 200});
    // A new press starts a new search, and with both upper widgets out of the way it finds
    // "under".
    Tap({200, 200});
    EXPECT_EQ(gEvents, (Events{"dies:down", "under:down", "under:up", "under:click"}));
}

TEST_F(EventSystemTest, EachFingerKeepsItsOwnWidget) {
    Listen(MakeWidget(world, "stick", canvas, {100, 100}));
    Listen(MakeWidget(world, "slot", canvas, {800, 100}));
    input.InjectPointerDown(0, {100, 100});
    input.InjectPointerDown(1, {800, 100});
    Frame();
    // Moved in the opposite order to the presses: events follow the order of injection, so slot
    // begins its drag before stick.
    input.InjectPointerMove(1, {700, 300});
    input.InjectPointerMove(0, {120, 100});
    Frame();
    Up(0, {120, 100});
    Up(1, {700, 300});
    // Stick is released at x = 120, still inside its 50 to 150, and gets a click between up and
    // end. Slot is released far outside its area and gets none.
    EXPECT_EQ(gEvents, (Events{"stick:down", "slot:down", "slot:begin", "slot:drag", "stick:begin", "stick:drag",
                               "stick:up", "stick:click", "stick:end", "slot:up", "slot:end"}));
}

TEST_F(EventSystemTest, DragThresholdKeepsSmallMovesAClick) {
    events.dragThreshold = 10.0f;
    Listen(MakeWidget(world, "w", canvas, {100, 100}));
    Down(0, {100, 100});
    // The distance counts from the press and is below 10, so nothing is sent. The next point is 12
    // away, which begins the drag.
    Move(0, {106, 106});  // 8.5 px
    Move(0, {112, 100});
    Up(0, {112, 100});
    // The drag does not cost the click here, since the release at x = 112 is still over the same
    // widget.
    EXPECT_EQ(gEvents, (Events{"w:down", "w:begin", "w:drag", "w:up", "w:click", "w:end"}));
}

TEST_F(EventSystemTest, HitTestsFollowTheCanvasScaleFactor) {
    canvas.scaleFactor = 2.0f;
    GameObject& panel = MakeWidget(world, "panel", canvas, {100, 100}, {50, 50});
    GameObject& corner = MakeWidget(world, "corner", *panel.GetComponent<RectShape>(), {25, 25}, {10, 10});
    RectShape& shape = *panel.GetComponent<RectShape>();
    // With its pivot at the upper corner, the widget extends down and left from its position:
    // (125, 125) doubled is 250, less 10 * 2 gives a minimum of 230.
    corner.GetComponent<RectShape>()->pivot = {1, 1};

    const Rect rect = shape.ScreenRect();
    // Position and size are both doubled: a centre of (200, 200) and a width of 100 give 150 to
    // 250.
    EXPECT_EQ(rect.min(), Vector2(150, 150));
    EXPECT_EQ(rect.max(), Vector2(250, 250));
    EXPECT_EQ(shape.ScreenPosition(), Vector2(200, 200));
    EXPECT_TRUE(shape.Contains({151, 249}));
    EXPECT_FALSE(shape.Contains({120, 120})) << "inside only at scale 1";
    EXPECT_EQ(corner.GetComponent<RectShape>()->ScreenRect().min(), Vector2(230, 230));

    corner.GetComponent<RectShape>()->SetScreenPosition({300, 100});
    EXPECT_EQ(corner.GetComponent<RectShape>()->ScreenPosition(), Vector2(300, 100));
    // The screen point is halved to (150, 50), and the panel's (100, 100) is taken off.
    EXPECT_EQ(corner.GetComponent<RectShape>()->anchoredPosition(), Vector2(50, -50)) << "relative to the panel";

    Listen(panel);
    Tap({240, 160});
    EXPECT_EQ(gEvents, (Events{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(EventSystemTest, RotatedAndScaledParentsMoveTheHitArea) {
    GameObject& panel = world.CreateGameObject("panel", &canvas.transform());
    panel.transform().SetLocalPosition({400, 300, 0});
    panel.transform().SetLocalScale({2, 2, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& bar = MakeWidget(world, "bar", panel.transform(), {20, 0}, {40, 10});
    RectShape& shape = *bar.GetComponent<RectShape>();
    // 40x10 around (20, 0), doubled and turned a quarter: 20 wide, 80 tall around (400, 340).
    EXPECT_TRUE(shape.Contains({400, 378}));
    EXPECT_TRUE(shape.Contains({409, 302}));
    // This is where the bar's centre would be if the parent's scale applied but not its turn.
    EXPECT_FALSE(shape.Contains({440, 300}));
    EXPECT_FALSE(shape.Contains({400, 385}));
    const Rect rect = shape.ScreenRect();
    // Compared with a tolerance, because the quarter turn goes through rotation maths that rounds.
    EXPECT_NEAR(rect.width, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.height, 80.0f, 1e-3f);
}

TEST_F(EventSystemTest, ScrollViewDragTakesTheClickFromAButtonInside) {
    canvas.scaleFactor = 2.0f;
    GameObject& view = MakeWidget(world, "view", canvas, {300, 300}, {200, 200});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.movementType = ScrollMovement::Unrestricted;
    // Without inertia the content stands still when the pointer does, so its position can be
    // compared exactly.
    scroll.inertia = false;
    GameObject& content = MakeWidget(world, "content", *view.GetComponent<RectShape>(), {0, 0}, {400, 400});
    scroll.content = content.GetComponent<RectShape>();
    int clicks = 0;
    // The card is centred at (600, 600) on the screen and covers 550 to 650, so every press and
    // release of this test falls on it.
    MakeWidget(world, "card", *content.GetComponent<RectShape>(), {0, 0}, {50, 50})
        .AddComponent<Button>()
        .onClick.AddListener([&clicks] { ++clicks; });

    Tap({600, 600});
    EXPECT_EQ(clicks, 1) << "a tap on the card";

    Down(0, {600, 600});
    // The button took the press, but the drag goes to the scroll view above it in the hierarchy.
    // That cancels the click, even though the release is back on the card.
    Move(0, {620, 600});
    Move(0, {600, 600});
    Up(0, {600, 600});
    EXPECT_EQ(clicks, 1) << "a drag that ends where it began";
    EXPECT_FALSE(scroll.dragging());
    // The moves of +20 and -20 cancel out, so the content is back where it began.
    EXPECT_EQ(scroll.contentPosition(), Vector2(0, 0));

    Down(0, {600, 600});
    Move(0, {640, 580});
    // The pointer moved (40, -20) on the screen, and the scale factor of 2 halves that.
    EXPECT_EQ(scroll.contentPosition(), Vector2(20, -10)) << "reference pixels, half the screen's";
}

}  // namespace
