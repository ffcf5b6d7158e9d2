/*
 * Drives animators frame by frame through small hand-built controllers and checks which state
 * plays, how far it has got and which events were heard. A test makes an object with an animator
 * and an `EventLog`, sets parameters, runs frames of a chosen length and reads both back. The
 * expected values rest on one order within a frame: a transition is taken first, then time moves
 * in the state now playing, and the events passed on the way fire. Many tests use 0.25 s frames,
 * since sums of 0.25 are exact in binary and land precisely on event times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Writes every animation event it receives as "name:argument"; may react to one event by name.
class EventLog : public Behaviour<EventLog> {
public:
    std::vector<std::string> events;
    // Compared with the event's argument, not with its function name: "left" matches the walk's
    // "Step:left".
    std::string reactTo;
    std::function<void(EventLog&)> reaction;

    // The event is logged before the reaction runs, so it is on record even when the reaction
    // destroys or switches off the object.
    void OnAnimationEvent(const AnimationEvent& event) override {
        events.push_back(event.functionName + ":" + event.stringParameter);
        if (reaction && event.stringParameter == reactTo) reaction(*this);
    }
    // Matches whole entries, so an event without an argument must be asked for with its colon, as
    // in "Begin:".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }
};

// One controller for the transition tests. The defaults are chosen so that a fresh mage stays in
// Idle: 2 satisfies neither the Equals 1 nor the NotEqual 2 condition, and 0.25 lies between the
// 0.1 and 0.5 thresholds.
std::shared_ptr<AnimatorController> MageController() {
    auto controller = std::make_shared<AnimatorController>("Mage");
    controller->AddBool("Run");
    controller->AddInteger("Animation_int", 2);
    controller->AddFloat("Speed_f", 0.25f);
    controller->AddTrigger("CustomShoot");
    controller->AddTrigger("Left Punch Attack");
    controller->AddTrigger("Die");

    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Run", 0.5f, true);
    controller->AddState("Shoot", 0.5f, false);
    controller->AddState("Punch", 0.5f, false);
    controller->AddState("Pose", 1.0f, true);
    controller->AddState("Calm", 1.0f, true);
    controller->AddState("Fast", 1.0f, true);
    controller->AddState("Slow", 1.0f, true);
    controller->AddState("Die", 1.0f, false);
    controller->AddEvent("Shoot", 0.25f, "AnimationEvent", "Shoot");
    controller->AddEvent("Punch", 0.0f, "AnimationEvent", "StartDagger");
    // At 0.5 in a clip 0.5 s long, this event sits on the very end, where a state that does not
    // loop stops.
    controller->AddEvent("Punch", 0.5f, "AnimationEvent", "EndDagger");

    using C = AnimatorCondition;
    controller->AddTransition("Idle", "Run", {C::If("Run")});
    controller->AddTransition("Run", "Idle", {C::IfNot("Run")});
    controller->AddTransition("Idle", "Shoot", {C::Trigger("CustomShoot")});
    controller->AddTransition("Idle", "Punch", {C::Trigger("Left Punch Attack")});
    // With no conditions, the exit time alone decides: 1.0 means once the clip has been played
    // through.
    controller->AddTransition("Shoot", "Idle", {}, 1.0f);
    controller->AddTransition("Punch", "Idle", {}, 1.0f);
    controller->AddTransition("Idle", "Pose", {C::Equals("Animation_int", 1)});
    // Must stay ahead of "Slow". With the int at 3 and the speed at 0 both transitions hold, and
    // the one added first is taken; with the int at its default 2 only "Slow" holds.
    controller->AddTransition("Idle", "Calm", {C::NotEqual("Animation_int", 2), C::Less("Speed_f", 0.1f)});
    controller->AddTransition("Idle", "Fast", {C::Greater("Speed_f", 0.5f)});
    controller->AddTransition("Idle", "Slow", {C::Less("Speed_f", 0.1f)});
    controller->AddAnyStateTransition("Die", {C::Trigger("Die")});
    return controller;
}

// A looping walk with an event at its start and one in its middle.
std::shared_ptr<AnimatorController> WalkController() {
    auto controller = std::make_shared<AnimatorController>("Walker");
    controller->AddState("Walk", 1.0f, true);
    controller->AddEvent("Walk", 0.0f, "Begin");
    controller->AddEvent("Walk", 0.5f, "Step", "left");
    controller->AddState("Rest", 1.0f, true);
    controller->AddEvent("Rest", 0.5f, "Breathe");
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Points `log` at the newest object's log, so a test that makes two animators must save the
    // first pointer before the second call.
    Animator& Make(std::shared_ptr<AnimatorController> controller, const char* name = "mage") {
        GameObject& object = world.CreateGameObject(name);
        Animator& animator = object.AddComponent<Animator>(std::move(controller));
        log = &object.AddComponent<EventLog>();
        return animator;
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }

    World world;
    // Not owned: the log belongs to the object made last and is valid only while that object
    // lives.
    EventLog* log = nullptr;
};

// `act` sets parameters on a fresh mage, and `expected` is the state one frame later.
struct TransitionCase {
    const char* label;
    std::function<void(Animator&)> act;
    const char* expected;
};

TEST_F(AnimatorTest, ParametersChooseTheTransition) {
    const std::vector<TransitionCase> cases = {
        {"nothing set stays", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
        {"trigger", [](Animator& a) { a.SetTrigger("CustomShoot"); }, "Shoot"},
        {"trigger name with spaces", [](Animator& a) { a.SetTrigger("Left Punch Attack"); }, "Punch"},
        {"int equals", [](Animator& a) { a.SetInteger("Animation_int", 1); }, "Pose"},
        {"float greater", [](Animator& a) { a.SetFloat("Speed_f", 0.75f); }, "Fast"},
        {"float exactly at threshold is not greater", [](Animator& a) { a.SetFloat("Speed_f", 0.5f); }, "Idle"},
        {"float less with int at default", [](Animator& a) { a.SetFloat("Speed_f", 0.0f); }, "Slow"},
        {"int not-equal and float less both hold",
         [](Animator& a) {
             a.SetInteger("Animation_int", 3);
             a.SetFloat("Speed_f", 0.0f);
         },
         "Calm"},
        {"any state wins over own transitions",
         [](Animator& a) {
             a.SetBool("Run", true);
             a.SetTrigger("Die");
         },
         "Die"},
        {"wrong type is ignored", [](Animator& a) { a.SetBool("CustomShoot", true); }, "Idle"},
        {"unknown name is ignored", [](Animator& a) { a.SetTrigger("Jump"); }, "Idle"},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own mage, so no parameter or pending trigger carries over from the
        // case before.
        Animator& animator = Make(MageController());
        c.act(animator);
        Frames(1);
        EXPECT_EQ(animator.GetCurrentStateName(), c.expected);
        world.Destroy(animator.gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, BoolTransitionsBothWaysAndAnyStateReachesEveryState) {
    Animator& animator = Make(MageController());
    animator.SetBool("Run", true);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Run"));
    animator.SetBool("Run", false);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));

    animator.SetTrigger("Left Punch Attack");
    Frames(1);
    ASSERT_TRUE(animator.IsInState("Punch"));
    animator.SetTrigger("Die");
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Die"));
    // Never into the state already playing: a second trigger waits instead of restarting it.
    Frames(10);
    // Eleven frames into the 1 s clip this is about 0.18. Carrying on gives 0.2 after the next
    // frame, while a restart would fall back to about 0.017.
    const float before = animator.normalizedTime();
    animator.SetTrigger("Die");
    Frames(1);
    EXPECT_GT(animator.normalizedTime(), before);
    // GetBool also reads triggers: true means set and not yet spent.
    EXPECT_TRUE(animator.GetBool("Die"));
}

TEST_F(AnimatorTest, TriggerIsSpentOnlyByTheTransitionThatUsesIt) {
    Animator& animator = Make(MageController());
    animator.SetTrigger("CustomShoot");
    Frames(1);
    ASSERT_TRUE(animator.IsInState("Shoot"));
    EXPECT_FALSE(animator.GetBool("CustomShoot"));
    Frames(40);  // back to idle by exit time; the spent trigger does not shoot again
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(log->Count("AnimationEvent:Shoot"), 1);

    // Set where nothing uses it, the trigger stays until a state that uses it is reached.
    animator.SetBool("Run", true);
    // Run's own transition looks only at the bool, so a shoot trigger set here has nothing to
    // spend it.
    Frames(1);
    animator.SetTrigger("CustomShoot");
    Frames(5);
    EXPECT_TRUE(animator.IsInState("Run"));
    EXPECT_TRUE(animator.GetBool("CustomShoot"));
    animator.SetBool("Run", false);
    // Two frames for two transitions: Run to Idle, then Idle to Shoot with the trigger that was
    // still waiting.
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Shoot"));

    animator.SetTrigger("Die");
    // Withdrawn before any frame has looked at it, so the any-state transition finds nothing.
    animator.ResetTrigger("Die");
    Frames(1);
    EXPECT_FALSE(animator.IsInState("Die"));
}

TEST_F(AnimatorTest, ExitTimeLeavesANonLoopingStateAfterItHeldItsEnd) {
    Animator& animator = Make(MageController());
    animator.SetTrigger("CustomShoot");
    Frames(5, 0.1f);  // entered in the first frame, 0.5 s long
    ASSERT_TRUE(animator.IsInState("Shoot"));
    // Five frames of 0.1 s reach the end exactly. The exit is checked before time moves, so the
    // state is still Shoot here and is left only in the sixth frame.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    Frames(1, 0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeOnALoopingStateCountsLoops) {
    auto controller = WalkController();
    // Time in a looping state is not wrapped, so an exit time of 2.0 means two full loops.
    controller->AddTransition("Walk", "Rest", {}, 2.0f);
    Animator& animator = Make(controller);
    Frames(7, 0.25f);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.75f);
    // The eighth frame brings the time to 2.0 and the ninth takes the transition.
    Frames(2, 0.25f);
    EXPECT_TRUE(animator.IsInState("Rest"));
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAndOnEveryLoop) {
    Animator& animator = Make(WalkController());
    Frames(2, 0.25f);  // the second frame lands exactly on the step
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin:", "Step:left"}));
    Frames(1, 0.25f);
    EXPECT_EQ(log->Count("Step:left"), 1);

    // Twelve frames of 0.25 s in all. The step fires at 0.5, 1.5 and 2.5 s, hence three.
    Frames(9, 0.25f);                    // 3 s in all
    EXPECT_EQ(log->Count("Begin:"), 4);  // on entering, then at 1, 2 and 3 s
    EXPECT_EQ(log->Count("Step:left"), 3);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 3.0f);

    // One long real-time frame crosses several loops and fires each of them.
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    log->events.clear();
    // Runs from 3 to 5 s: step at 3.5, begin at 4, step at 4.5, begin at 5. The begin at 3 s has
    // already fired and is not repeated, while the one exactly at the frame's end counts.
    world.Frame(2.0f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Step:left", "Begin:", "Step:left", "Begin:"}));
}

TEST_F(AnimatorTest, NonLoopingStateFiresItsEndEventOnceAndHolds) {
    Animator& animator = Make(MageController());
    animator.SetTrigger("Left Punch Attack");
    // The first frame enters Punch and reaches 0.25 s, the second reaches the end at 0.5 s and
    // fires its event, and the third leaves for Idle.
    Frames(3, 0.25f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"AnimationEvent:StartDagger", "AnimationEvent:EndDagger"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, SpeedZeroPausesClipTimeAndEvents) {
    Animator& animator = Make(WalkController());
    animator.speed = 0.0f;
    Frames(30);
    EXPECT_TRUE(log->events.empty());  // even the event at the entry waits for time to move
    EXPECT_EQ(animator.stateTime(), 0.0f);

    animator.speed = 1.0f;
    Frames(2, 0.25f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin:", "Step:left"}));
    animator.speed = 0.0f;
    Frames(10, 0.25f);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.5f);
    EXPECT_EQ(log->events.size(), 2u);

    // Speed multiplies the frame: 0.25 s at speed 2 moves 0.5 s, from 0.5 to 1.0, which is the
    // start of the next loop and fires "Begin" again.
    animator.speed = 2.0f;
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(animator.stateTime(), 1.0f);
    EXPECT_EQ(log->Count("Begin:"), 2);
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateAndParameterDefaults) {
    Animator& animator = Make(MageController());
    animator.SetBool("Run", true);
    // 7 and 0.3 differ from the defaults 2 and 0.25, so a rebind that left them alone would show.
    animator.SetInteger("Animation_int", 7);
    animator.SetFloat("Speed_f", 0.3f);
    Frames(1);
    // Left pending on purpose: a rebind that kept the trigger would send the mage into Die in the
    // frames below.
    animator.SetTrigger("Die");
    ASSERT_TRUE(animator.IsInState("Run"));

    animator.Rebind();
    // Checked without a frame in between: the rebind takes effect at once.
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_EQ(animator.GetInteger("Animation_int"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed_f"), 0.25f);
    EXPECT_FALSE(animator.GetBool("Die"));
    Frames(3);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAtANormalizedTime) {
    Animator& animator = Make(WalkController());
    // Starts a quarter of the way in; the 0.25 s frame then lands on 0.5, where "Breathe" fires.
    // "Begin" is absent because the walk was left before any frame played it.
    animator.Play("Rest", 0.25f);
    animator.Play("Nowhere");  // ignored
    Frames(1, 0.25f);
    EXPECT_TRUE(animator.IsInState("Rest"));
    EXPECT_EQ(log->events, (std::vector<std::string>{"Breathe:"}));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheClockIsStopped) {
    Animator& scaled = Make(WalkController(), "scaled");
    // Saved now, because the next Make points `log` at the other object.
    EventLog* scaledLog = log;
    Animator& unscaled = Make(WalkController(), "unscaled");
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    // Scaled time gets nothing from the frames that follow, while the unscaled animator gets the
    // full 3 * 0.25 s.
    Time::SetTimeScale(0.0f);
    Frames(3, 0.25f);
    EXPECT_EQ(scaled.stateTime(), 0.0f);
    EXPECT_TRUE(scaledLog->events.empty());
    EXPECT_FLOAT_EQ(unscaled.stateTime(), 0.75f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin:", "Step:left"}));
}

TEST_F(AnimatorTest, EventsReachDisabledComponentsButNotAnInactiveObject) {
    Animator& animator = Make(WalkController());
    GameObject& object = animator.gameObject();
    EventLog& disabled = object.AddComponent<EventLog>();
    disabled.SetEnabled(false);
    // The order in which the logs are added matters: `disabled` comes before `switcher` and hears
    // the step, `after` comes behind it and does not.
    EventLog& switcher = object.AddComponent<EventLog>();
    switcher.reactTo = "left";
    switcher.reaction = [](EventLog& self) { self.gameObject().SetActive(false); };
    EventLog& after = object.AddComponent<EventLog>();

    Frames(1, 0.25f);
    EXPECT_EQ(disabled.events, (std::vector<std::string>{"Begin:"}));
    Frames(1, 0.25f);  // the step switches the object off before `after` hears it
    EXPECT_EQ(disabled.Count("Step:left"), 1);
    EXPECT_EQ(after.events, (std::vector<std::string>{"Begin:"}));
    EXPECT_FALSE(object.activeSelf());

    // Two seconds of frames would cross more events if the animator still ran while its object is
    // off.
    Frames(8, 0.25f);
    EXPECT_EQ(disabled.events.size(), 2u);
    // Switching off returned the animator to its start, so it begins again when switched on.
    object.SetActive(true);
    Frames(1, 0.25f);
    EXPECT_EQ(after.events, (std::vector<std::string>{"Begin:", "Begin:"}));
}

TEST_F(AnimatorTest, HandlerThatDestroysItsObjectOrRestartsTheAnimatorEndsTheDispatch) {
    Animator& doomed = Make(WalkController(), "doomed");
    // A Ref turns false once its object is gone, so it can be tested where a plain reference could
    // not.
    Ref<GameObject> doomedObject(doomed.gameObject());
    log->reactTo = "";
    // Destroys the object while its own animator is still handing out events.
    log->reaction = [](EventLog& self) { self.gameObject().world().Destroy(self.gameObject()); };

    Animator& restarted = Make(WalkController(), "restarted");
    EventLog* restartedLog = log;
    restarted.updateMode = AnimatorUpdateMode::UnscaledTime;
    restartedLog->reactTo = "left";
    // Unlike a transition, Play may name the state already playing and starts it afresh.
    restartedLog->reaction = [](EventLog& self) { self.GetComponent<Animator>()->Play("Walk"); };

    // Three seconds of walk would give four begins and three steps; the restart at the first step
    // leaves two entries.
    world.Frame(3.0f);  // far past several loops in one frame
    EXPECT_FALSE(doomedObject);
    // The step restarted the walk: the rest of that frame's loops were dropped.
    EXPECT_EQ(restartedLog->events, (std::vector<std::string>{"Begin:", "Step:left"}));
    Frames(1, 0.25f);
    EXPECT_EQ(restartedLog->events.back(), "Begin:");
}

TEST_F(AnimatorTest, KeepStateOnDisableKeepsStateAndParameters) {
    Animator& animator = Make(MageController());
    animator.keepStateOnDisable = true;
    animator.SetBool("Run", true);
    Frames(1);
    // Off and on again with no frame between, so the kept state is due to the flag and not to a
    // transition taken anew.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsInState("Run"));
    EXPECT_TRUE(animator.GetBool("Run"));
}

TEST_F(AnimatorTest, CloneSharesTheControllerAndPlaysOnItsOwn) {
    GameObject& prefab = world.CreatePrefab("walker");
    prefab.AddComponent<Animator>(WalkController());
    prefab.AddComponent<EventLog>();
    // A prefab is a template and does not play: these frames must leave its log empty.
    Frames(3, 0.25f);
    EXPECT_TRUE(prefab.GetComponent<EventLog>()->events.empty());

    GameObject& clone = world.Instantiate(prefab);
    Frames(2, 0.25f);
    EXPECT_EQ(clone.GetComponent<EventLog>()->events, (std::vector<std::string>{"Begin:", "Step:left"}));
    // The same controller pointer, so the definition is shared while state, time and events belong
    // to each animator.
    EXPECT_EQ(clone.GetComponent<Animator>()->controller(), prefab.GetComponent<Animator>()->controller());
}

// Mistakes are caught when the controller is built, not when it plays. All the calls use one
// controller, so a refused call must leave it fit for the next.
TEST(AnimatorControllerTest, BrokenDefinitionsFailWhileBuilding) {
    AnimatorController controller("Broken");
    controller.AddState("Idle", 1.0f, true);
    controller.AddBool("Run");
    controller.AddFloat("Speed_f");
    using C = AnimatorCondition;
    EXPECT_THROW(controller.AddState("Idle", 1.0f, false), std::invalid_argument);
    EXPECT_THROW(controller.AddBool("Run"), std::invalid_argument);
    EXPECT_THROW(controller.AddTransition("Idle", "Missing", {}), std::invalid_argument);
    EXPECT_THROW(controller.AddTransition("Idle", "Idle", {C::If("Jump")}), std::invalid_argument);
    // The parameter exists but has the wrong type: Greater needs a number and "Run" is a bool. The
    // next line tries the reverse, If on a float.
    EXPECT_THROW(controller.AddTransition("Idle", "Idle", {C::Greater("Run", 0.0f)}), std::invalid_argument);
    EXPECT_THROW(controller.AddTransition("Idle", "Idle", {C::If("Speed_f")}), std::invalid_argument);
    // The clip is 1 s long, so an event at 1.5 could not be reached.
    EXPECT_THROW(controller.AddEvent("Idle", 1.5f, "Late"), std::invalid_argument);
}

}  // namespace
