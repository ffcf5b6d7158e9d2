/*
 * Drives a World frame by frame and checks which hooks components receive, and in what order, as
 * objects are created, switched on and off, moved, loaded and destroyed. Activation hooks run
 * inside the call that causes them, Start and Update wait for a frame, and destruction waits for
 * the frame's end. Recorder writes hooks to one shared log that tests clear and then compare;
 * Balance counts them instead, for trees whose hooks change activation in the middle of a walk.
 * Teardown is tested by letting a local World leave its scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Kept outside the worlds so that what a World logs while it is being destroyed can still be read
// afterwards.
std::vector<std::string> gLog;

// Writes every hook it receives to the shared log as "label:Hook".
class Recorder : public Behaviour<Recorder> {
public:
    Recorder() = default;
    // The order has to come in through the constructor: setting priority on the component that
    // AddComponent returns would be too late.
    explicit Recorder(std::string name, int order = 0) : label(std::move(name)), priority(order) {}

    std::string label = "r";
    int priority = 0;  // read once, when the component is added

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override {
        // The suffix tells the causes apart. An object switched off itself already has activeSelf
        // false when the hook runs, whereas one that goes off through its parent, or whose
        // component is disabled or destroyed, still has it true.
        Log(gameObject().activeSelf() ? "OnDisable(activeSelf)" : "OnDisable");
    }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("Quit"); }
    int ExecutionOrder() const override { return priority; }

private:
    void Log(const char* hook) { gLog.push_back(label + ":" + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The previous test's World logs its own teardown after that test's body has ended, so the log
    // has to be emptied here.
    void SetUp() override { gLog.clear(); }
    void Frame() { world.Frame(1.0f / 60.0f); }
    // Matches the whole entry: "r:OnDisable" does not count "r:OnDisable(activeSelf)", which is an
    // entry of its own.
    static int Count(const std::string& entry) {
        return static_cast<int>(std::count(gLog.begin(), gLog.end(), entry));
    }
    World world;
};

TEST_F(LifecycleTest, AwakeRunsOnceEvenWhenDisabledAndStartWaitsForEnable) {
    GameObject& object = world.CreateGameObject("a");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    EXPECT_TRUE(gLog.empty());  // inactive object: nothing yet

    // The object's first activation runs Awake although the component is disabled. Going off and
    // on again must not repeat it, and OnEnable and Start still wait for the component's own
    // switch.
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(Count("r:Awake"), 1);
    EXPECT_EQ(Count("r:OnEnable"), 0);
    EXPECT_EQ(Count("r:Start"), 0);

    recorder.SetEnabled(true);
    Frame();
    Frame();
    EXPECT_EQ(Count("r:OnEnable"), 1);
    EXPECT_EQ(Count("r:Start"), 1);
    // Start runs in the first frame after enabling, ahead of Update in that same frame, so two
    // frames give two updates.
    EXPECT_EQ(Count("r:Update"), 2);
}

TEST_F(LifecycleTest, EnableThroughParentRunsParentFirstAndDisableSeesInactiveSelf) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    parent.AddComponent<Recorder>().label = "p";
    child.AddComponent<Recorder>().label = "c";
    // Awake and OnEnable were logged as "r" inside AddComponent, before the labels were set, so
    // they are dropped here.
    gLog.clear();

    parent.SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p:OnDisable", "c:OnDisable(activeSelf)"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    gLog.clear();
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));

    gLog.clear();
    // With its own switch off, the child takes no part when the parent goes off and on, so it adds
    // no entry after this first one.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:OnDisable", "p:OnDisable", "p:OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceInPriorityThenCreationOrder) {
    struct Case {
        const char* label;
        int priority;
    };
    // Lower numbers start first, and equal ones keep the order in which they were created: -100,
    // -10, 0 for "second", 0 for "third", then 5.
    const Case cases[] = {{"late", 5}, {"first", -10}, {"second", 0}, {"third", 0}, {"util", -100}};
    for (const Case& c : cases) {
        world.CreateGameObject(c.label).AddComponent<Recorder>(c.label, c.priority);
    }
    gLog.clear();
    Frame();
    Frame();
    std::vector<std::string> starts;
    for (const auto& entry : gLog) {
        if (entry.ends_with(":Start")) starts.push_back(entry);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"util:Start", "first:Start", "second:Start", "third:Start",
                                                "late:Start"}));
}

TEST_F(LifecycleTest, EnableThenDisableWithinOneCallRunsNoStart) {
    GameObject& object = world.CreateGameObject("a");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    Frame();
    // Enabling makes a Start due, and disabling before the next frame must call it off. It is not
    // lost, though: the next enabling that lasts until a frame brings it.
    recorder.SetEnabled(true);
    recorder.SetEnabled(false);
    Frame();
    EXPECT_EQ(Count("r:Start"), 0);
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(Count("r:Start"), 1);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Behaviour<Spawner> {
    public:
        void Update() override {
            // The flag limits this to one Recorder; without it each frame would add another and
            // the counts below would not hold.
            if (!done) gameObject().AddComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    world.CreateGameObject("a").AddComponent<Spawner>();
    Frame();
    // Awake and OnEnable ran inside AddComponent, in the middle of the frame, but the new
    // component gets no Start or Update until the next one.
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    Frame();
    EXPECT_EQ(Count("late:Start"), 1);
    EXPECT_EQ(Count("late:Update"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsThenReadNull) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>();
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(child.GetComponent<Recorder>());
    gLog.clear();

    world.Destroy(parent);
    // Destroy only marks the object. Refs, and plain references as well, stay usable until the end
    // of the frame.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(gLog.empty());
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The child still gets its first Start and Update in the frame that ends it, because
    // destruction comes last. It is destroyed along with its parent without being switched off
    // itself, hence the suffix on OnDisable.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Start", "r:Update", "r:OnDisable(activeSelf)", "r:OnDestroy"}));
    EXPECT_EQ(world.Find("child"), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyedTwiceInOneFrameGoesOnce) {
    GameObject& object = world.CreateGameObject("a");
    auto& recorder = object.AddComponent<Recorder>();
    Ref<Recorder> ref(recorder);
    Frame();
    gLog.clear();

    world.Destroy(recorder);
    world.Destroy(recorder);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("r:OnDestroy"), 1);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // One more frame shows that nothing still tries to update the destroyed component.
    Frame();
}

// Spawns a child under its own object while that object is being destroyed.
class SpawnsChildOnDestroy : public Behaviour<SpawnsChildOnDestroy> {
public:
    // The new object appears after the parent's destruction has begun, so it would be missed by
    // code that had listed the children beforehand.
    void OnDestroy() override {
        gameObject().world().CreateGameObject("late", &transform()).AddComponent<Recorder>().label = "late";
    }
};

TEST_F(LifecycleTest, ChildSpawnedUnderDyingObjectGoesWithIt) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.AddComponent<SpawnsChildOnDestroy>();
    Frame();

    world.Destroy(parent);
    Frame();
    EXPECT_EQ(world.Find("late"), nullptr);
    // The count covers a child that Find might not reach: parent and late child must both be gone.
    EXPECT_EQ(world.objectCount(), 0u);
    Frame();  // the spawned child's component must not be left in the update lists
    EXPECT_EQ(Count("late:Update"), 0);
}

// Moves its object under another object while both are being destroyed.
class JoinsOnDestroy : public Behaviour<JoinsOnDestroy> {
public:
    Ref<Transform> newParent;
    void OnDestroy() override {
        // The Ref reads null once its target has been deleted, so the order in which the two
        // objects die does not matter here.
        if (newParent) transform().SetParent(newParent.get());
    }
    void VisitRefs(RefVisitor& visit) override { visit(newParent); }
};

TEST_F(LifecycleTest, DyingRootMovedUnderAnotherDyingRootIsDeletedOnce) {
    GameObject& first = world.CreateGameObject("first");
    GameObject& second = world.CreateGameObject("second");
    first.AddComponent<JoinsOnDestroy>().newParent = &second.transform();
    Frame();

    // Both roots are marked, then "first" hangs itself under "second" from its OnDestroy. It can
    // now be reached in two ways, as a marked object and as a child of one, and must still be
    // deleted just once.
    world.Destroy(second);
    world.Destroy(first);
    Frame();
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DyingObjectMovedUnderLiveParentIsNotEnabledAgain) {
    GameObject& live = world.CreateGameObject("live");
    live.SetActive(false);
    GameObject& dying = world.CreateGameObject("dying");
    dying.AddComponent<JoinsOnDestroy>().newParent = &live.transform();
    dying.AddComponent<Recorder>();
    Frame();
    world.Destroy(dying);
    // The new parent is switched on after the mark but before the frame, so "dying" moves under an
    // active object while it is being destroyed. Such a move would normally bring OnEnable, which
    // an object on its way out must not get.
    live.SetActive(true);
    gLog.clear();
    Frame();
    EXPECT_EQ(Count("r:OnEnable"), 0);
    EXPECT_EQ(Count("r:OnDestroy"), 1);
    EXPECT_EQ(world.Find("dying"), nullptr);
}

TEST_F(LifecycleTest, TeardownSendsQuitToInactiveObjectsAndNoDisable) {
    {
        World local;
        local.CreateGameObject("on").AddComponent<Recorder>().label = "on";
        GameObject& off = local.CreateGameObject("off");
        off.AddComponent<Recorder>().label = "off";
        off.SetActive(false);
        // Clearing inside the scope leaves only what the World's destruction logs.
        gLog.clear();
    }
    EXPECT_EQ(Count("on:Quit"), 1);
    EXPECT_EQ(Count("off:Quit"), 1);
    EXPECT_EQ(Count("on:OnDisable"), 0);
    EXPECT_EQ(Count("off:OnDisable"), 0);
    EXPECT_EQ(Count("on:OnDestroy"), 1);
}

// Leaves something behind when it goes, as a death effect would.
class SpawnsOnDestroy : public Behaviour<SpawnsOnDestroy> {
public:
    void OnDestroy() override {
        // This many new objects change the World's contents while teardown is going through them,
        // so teardown must not hold on to a position or reference that a growing list would spoil.
        for (int i = 0; i < 64; ++i) gameObject().world().CreateGameObject("left");
        gLog.push_back("spawned");
    }
};

TEST_F(LifecycleTest, TeardownSurvivesOnDestroyThatCreatesObjects) {
    {
        World local;
        local.CreateGameObject("a").AddComponent<SpawnsOnDestroy>();
        local.CreateGameObject("b").AddComponent<Recorder>();
        gLog.clear();
    }
    EXPECT_EQ(Count("spawned"), 1);
    // The object made after the spawner must still get its OnDestroy, exactly once.
    EXPECT_EQ(Count("r:OnDestroy"), 1);
}

TEST_F(LifecycleTest, LoadingDefersHooksUntilEndLoadInCreationOrder) {
    world.BeginLoad();
    auto& first = world.CreateGameObject("first").AddComponent<Recorder>();
    // Setting the label after AddComponent is early enough here, since Awake has not run yet;
    // outside loading it would be logged as "r".
    first.label = "first";
    auto& second = world.CreateGameObject("second").AddComponent<Recorder>();
    second.label = "second";
    GameObject& off = world.CreateGameObject("off");
    off.AddComponent<Recorder>().label = "off";
    off.SetActive(false);
    EXPECT_TRUE(gLog.empty());
    world.EndLoad();
    // The hooks run in pairs, Awake then OnEnable for one component before the next begins. The
    // object switched off before EndLoad gets neither.
    EXPECT_EQ(gLog, (std::vector<std::string>{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(LifecycleTest, SetParentRefusesCyclesAndKeepsWorldPose) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b", &a.transform());
    a.transform().SetPosition({1, 2, 3});
    b.transform().SetLocalPosition({0, 0, 1});
    // Its own child cannot become its parent; the call is refused and "a" stays a root.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);

    GameObject& c = world.CreateGameObject("c");
    c.transform().SetPosition({5, 0, 0});
    c.transform().SetLocalScale({2, 2, 2});
    // World position and scale stay while the local ones are worked out anew. "b" is at (1, 2, 4),
    // so under a parent at (5, 0, 0) with scale 2 its local position becomes (-2, 1, 2) and its
    // local scale 0.5.
    b.transform().SetParent(&c.transform());
    EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().z, 4.0f, 1e-5f);
    EXPECT_NEAR(b.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(c.transform().GetChild(0), &b.transform());
    EXPECT_EQ(c.transform().GetChild(1), nullptr);
    EXPECT_EQ(c.transform().GetChild(-1), nullptr);
}

// Hooks that change activation from inside an activation walk, and a check that the tree they leave is whole.
class Balance : public Behaviour<Balance> {
public:
    int net = 0;  // enables minus disables
    int updates = 0;
    // The hooks must alternate, so net is 1 while the component is live and 0 while it is not. Any
    // other value means that a hook was doubled or left out.
    void OnEnable() override { ++net; }
    void OnDisable() override { --net; }
    void Update() override { ++updates; }
};

// Switches `target` on or off (or moves its own object) from one of its hooks, once.
class Switcher : public Behaviour<Switcher> {
public:
    enum class When { OnEnable, OnDisable };
    When when = When::OnDisable;
    Ref<GameObject> target;
    bool value = true;
    bool moveToRoot = false;
    bool done = false;
    void OnEnable() override {
        if (when == When::OnEnable) Act();
    }
    void OnDisable() override {
        if (when == When::OnDisable) Act();
    }
    void VisitRefs(RefVisitor& visit) override { visit(target); }

private:
    void Act() {
        if (done) return;
        // Set before acting, because SetActive and SetParent can run this component's own hooks
        // again before they return. Set afterwards, a switch that turns its own object back on
        // could call itself without end.
        done = true;
        if (moveToRoot) transform().SetParent(nullptr);
        if (target) target->SetActive(value);
    }
};

// Every component live exactly when enabled and active; every child active exactly under an active parent.
void ExpectConsistent(const GameObject& object) {
    // A root has no parent to be held back by and counts as being under an active one. The walk
    // then goes down to the children, so one call on the top object checks the whole tree.
    const GameObject* parent = object.ParentObject();
    const bool parentActive = parent == nullptr || parent->activeInHierarchy();
    EXPECT_EQ(object.activeInHierarchy(), object.activeSelf() && parentActive) << object.name();
    for (const auto& component : object.components()) {
        if (const auto* balance = dynamic_cast<const Balance*>(component.get())) {
            EXPECT_EQ(balance->net, balance->isActiveAndEnabled() ? 1 : 0) << object.name();
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) ExpectConsistent(*object.ChildObject(i));
}

// The objects passed in must each hold a Balance, as the result of GetComponent is used without a
// check. Update counts are taken first and compared after two frames: a live object must have
// gained some and any other none, which catches components left in the update lists or dropped
// from them.
void ExpectUpdatesOnlyWhenLive(World& world, const std::vector<GameObject*>& objects) {
    std::vector<int> before;
    for (GameObject* object : objects) before.push_back(object->GetComponent<Balance>()->updates);
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Balance& balance = *objects[i]->GetComponent<Balance>();
        const bool moved = balance.updates > before[i];
        EXPECT_EQ(moved, balance.isActiveAndEnabled()) << objects[i]->name();
    }
}

TEST_F(LifecycleTest, DisableThatSwitchesItsObjectBackOnLeavesItWhollyOn) {
    GameObject& object = world.CreateGameObject("object");
    auto& reviver = object.AddComponent<Switcher>();
    reviver.target = &object;
    object.AddComponent<Balance>();
    GameObject& child = world.CreateGameObject("child", &object.transform());
    child.AddComponent<Balance>();
    Frame();

    // The component's OnDisable calls SetActive(true) before this outer call has finished. The
    // inner call decides the result, so the outer one must not go on to switch off the child or
    // the remaining components.
    object.SetActive(false);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(child.activeInHierarchy());
    ExpectConsistent(object);
    ExpectUpdatesOnlyWhenLive(world, {&object, &child});
}

TEST_F(LifecycleTest, EnableThatSwitchesAnAncestorOffLeavesTheTreeWhollyOff) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.AddComponent<Balance>();
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    auto& switcher = child.AddComponent<Switcher>();
    // AddComponent already ran OnEnable while `when` still had its default, so the switcher has
    // not used up its one action.
    switcher.when = Switcher::When::OnEnable;
    child.AddComponent<Balance>();
    GameObject& sibling = world.CreateGameObject("sibling", &parent.transform());
    sibling.AddComponent<Balance>();
    parent.SetActive(false);
    switcher.target = &parent;
    switcher.value = false;
    Frame();

    // The child's OnEnable switches the parent off while the parent is still being switched on.
    // The outer walk has to notice, or the sibling would end up active under an inactive parent.
    parent.SetActive(true);
    EXPECT_FALSE(parent.activeSelf());
    ExpectConsistent(parent);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(sibling.activeInHierarchy());
    parent.SetActive(true);  // the switcher acts once: now it stays on
    ExpectConsistent(parent);
    ExpectUpdatesOnlyWhenLive(world, {&parent, &child, &sibling});
}

TEST_F(LifecycleTest, ChildLeavingItsParentDuringTheParentsDisableSkipsNoSibling) {
    GameObject& parent = world.CreateGameObject("parent");
    std::vector<GameObject*> children;
    for (const char* name : {"leaver", "second", "third"}) {
        GameObject& child = world.CreateGameObject(name, &parent.transform());
        child.AddComponent<Balance>();
        children.push_back(&child);
    }
    // No target is set, so this component does nothing but move its object. When "leaver" drops
    // out of the parent's list, "second" slips into its place, and a walk by plain index would
    // step over it.
    children[0]->AddComponent<Switcher>().moveToRoot = true;
    Frame();

    parent.SetActive(false);
    EXPECT_EQ(children[0]->ParentObject(), nullptr);
    // As a root it depends on its own switch alone, which nobody turned off, so it must be live
    // again although its old parent is off.
    EXPECT_TRUE(children[0]->activeInHierarchy());
    EXPECT_FALSE(children[1]->activeInHierarchy());
    EXPECT_FALSE(children[2]->activeInHierarchy());
    ExpectConsistent(parent);
    ExpectConsistent(*children[0]);
    ExpectUpdatesOnlyWhenLive(world, children);
}

// Switches other objects and components off (or on) from its OnDestroy, as a manager tidying up would.
class TidiesOnDestroy : public Behaviour<TidiesOnDestroy> {
public:
    Ref<GameObject> switchOff;
    Ref<GameObject> switchOn;
    Ref<Recorder> disable;
    void OnDestroy() override {
        // The checks are needed because a target may already have been destroyed, and because a
        // test need not set all three.
        if (switchOff) switchOff->SetActive(false);
        if (switchOn) switchOn->SetActive(true);
        if (disable) disable->SetEnabled(false);
    }
    void VisitRefs(RefVisitor& visit) override {
        visit(switchOff);
        visit(switchOn);
        visit(disable);
    }
};

TEST_F(LifecycleTest, TeardownRunsNoDisableEvenWhenAnOnDestroySwitchesThingsOff) {
    {
        World local;
        auto& tidy = local.CreateGameObject("tidy").AddComponent<TidiesOnDestroy>();
        GameObject& off = local.CreateGameObject("off");
        off.AddComponent<Recorder>().label = "off";
        GameObject& disabled = local.CreateGameObject("disabled");
        GameObject& later = local.CreateGameObject("later");
        later.AddComponent<Recorder>().label = "later";
        later.SetActive(false);
        tidy.switchOff = &off;
        tidy.switchOn = &later;
        tidy.disable = &disabled.AddComponent<Recorder>();
        tidy.disable->label = "disabled";
        // One normal frame first, so that the active components have started and are running when
        // teardown begins.
        local.Frame(1.0f / 60.0f);
        gLog.clear();
    }
    // Both forms are listed for "off", as it depends on the moment which one would be logged. The
    // object "disabled" keeps its own switch on while its component is disabled, so only the form
    // with the suffix could appear.
    for (const char* entry : {"off:OnDisable", "off:OnDisable(activeSelf)", "disabled:OnDisable(activeSelf)",
                              "later:Awake", "later:OnEnable"}) {
        EXPECT_EQ(Count(entry), 0) << entry;
    }
    // Being switched off or disabled during teardown must not cost a component its OnDestroy, nor
    // bring it a second one.
    EXPECT_EQ(Count("off:OnDestroy"), 1);
    EXPECT_EQ(Count("disabled:OnDestroy"), 1);
}

}  // namespace
