/*
 * Checks what World::Instantiate carries over to a clone and what it leaves behind. Counter is the
 * probe: its fields show copied state, its hooks count lifecycle calls, and its refs show whether
 * a clone points into its own tree or still at the original's. State is set on the original first,
 * then the clone is made and inspected, mostly without running a frame, so what the tests see was
 * done inside the Instantiate call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

class Counter : public Behaviour<Counter> {
public:
    int value = 0;
    int enables = 0;
    bool awakeSawParent = false;
    Ref<GameObject> inside;     // points into its own tree
    Ref<GameObject> outside;    // points elsewhere in the scene
    Ref<Counter> sibling;
    std::vector<std::string>* steps = nullptr;

    void Awake() override { awakeSawParent = transform().parent() != nullptr; }
    void OnEnable() override { ++enables; }
    // Hands the visitor each Ref this class holds, so that a clone's refs can be redirected. A new
    // Ref field has to be listed here as well to take part.
    void VisitRefs(RefVisitor& visit) override {
        visit(inside);
        visit(outside);
        visit(sibling);
    }
    Routine Tick() {
        for (;;) {
            // Counts before the first wait, so the value goes up once per frame in which the
            // routine runs.
            ++value;
            co_await NextFrame{};
        }
    }
};

class CloneTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(CloneTest, CopiesCurrentStateAndRemapsOnlyInTreeRefs) {
    GameObject& elsewhere = world.CreateGameObject("elsewhere");
    GameObject& original = world.CreateGameObject("root");
    GameObject& child = world.CreateGameObject("child", &original.transform());
    GameObject& hidden = world.CreateGameObject("hidden", &original.transform());
    hidden.SetActive(false);
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalScale({2, 2, 2});
    auto& rootCounter = original.AddComponent<Counter>();
    auto& childCounter = child.AddComponent<Counter>();
    rootCounter.value = 7;
    rootCounter.inside = &child;
    rootCounter.outside = &elsewhere;
    rootCounter.sibling = &childCounter;
    original.SetLayer(4);
    original.SetTag("Enemy");

    // The clone is made after the fields were changed, so 7, the layer and the tag test current
    // values, not those a fresh component starts with.
    GameObject& clone = world.Instantiate(original, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
    auto* copy = clone.GetComponent<Counter>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(clone.layer(), 4);
    EXPECT_EQ(clone.tag(), "Enemy");
    ASSERT_EQ(clone.transform().childCount(), 2);
    GameObject& clonedChild = clone.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy->inside.get(), &clonedChild);
    EXPECT_EQ(copy->sibling.get(), clonedChild.GetComponent<Counter>());
    EXPECT_EQ(copy->outside.get(), &elsewhere);
    // Children keep their order and their own active flag: "hidden" was created second and stays
    // switched off.
    EXPECT_FALSE(clone.transform().GetChild(1)->gameObject().activeSelf());
    // The child's local (0, 1, 0) under a root placed at (10, 0, 0) gives (10, 1, 0) in the world.
    EXPECT_NEAR(clonedChild.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(clonedChild.transform().position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(clonedChild.transform().lossyScale().x, 2.0f, 1e-5f);
    // The original is untouched.
    EXPECT_EQ(rootCounter.inside.get(), &child);
}

TEST_F(CloneTest, CloneHooksRunInsideInstantiateWithFinalParent) {
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& prefab = world.CreatePrefab("prefab");
    prefab.AddComponent<Counter>();
    EXPECT_EQ(prefab.GetComponent<Counter>()->enables, 0);  // prefabs get no lifecycle calls

    GameObject& clone = world.Instantiate(prefab, &parent.transform());
    auto* copy = clone.GetComponent<Counter>();
    // No frame has run since Instantiate, so Awake and OnEnable were called before it returned,
    // with the parent already set.
    EXPECT_EQ(copy->enables, 1);
    EXPECT_TRUE(copy->awakeSawParent);
    EXPECT_EQ(world.Find("prefab"), &clone);  // only the clone is in the scene
}

TEST_F(CloneTest, CopiesNoRunningRoutines) {
    GameObject& original = world.CreateGameObject("root");
    auto& counter = original.AddComponent<Counter>();
    counter.StartRoutine(counter.Tick());
    world.Frame(1.0f / 60.0f);
    GameObject& clone = world.Instantiate(original);
    auto* copy = clone.GetComponent<Counter>();
    // Taken as a baseline, so the test does not depend on how far the routine had counted when the
    // clone was made.
    const int copied = copy->value;
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(copy->value, copied);
    // The original gains one per frame, which shows its routine is still running while the clone's
    // value stands still.
    EXPECT_EQ(counter.value, copied + 2);
}

TEST_F(CloneTest, CloneOfInactiveOriginalStaysInactiveAndSilent) {
    GameObject& original = world.CreateGameObject("root");
    original.AddComponent<Counter>();
    original.SetActive(false);
    GameObject& clone = world.Instantiate(original);
    EXPECT_FALSE(clone.activeInHierarchy());
    // The original was enabled once, before it was switched off. The clone starts with that copied
    // 1; an OnEnable during cloning would make it 2.
    EXPECT_EQ(clone.GetComponent<Counter>()->enables, 1);  // copied state, no new enable
    clone.SetActive(true);
    EXPECT_EQ(clone.GetComponent<Counter>()->enables, 2);
}

}  // namespace
