/*
 * Checks copies that a world prepares ahead of time for a prefab, so that instantiating a member
 * later need not allocate. The fixture makes a prefab, copies a live member from it and then
 * changes the member, so a filled spare has to show the member's state and not the prefab's. The
 * order of calls matters: KeepSpares states how many to hold, BetweenFrames builds them, and
 * Instantiate then uses one if the tree has the same shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Null means nobody is recording. A test points it at a local vector, so the fixture's destructor
// clears it before a later world could update through a dangling pointer.
std::vector<std::string>* gUpdates = nullptr;

class Part : public Behaviour<Part> {
public:
    int value = 0;
    int awakes = 0;
    int enables = 0;
    std::vector<int> list;
    Ref<GameObject> inside;   // into its own tree
    Ref<GameObject> outside;  // elsewhere in the scene

    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Update() override {
        if (gUpdates != nullptr) gUpdates->push_back(gameObject().name());
    }
    // Shows both references to the world when it copies: inside has to end up at the copy's own
    // child, while outside keeps pointing at the same object.
    void VisitRefs(RefVisitor& visit) override {
        visit(inside);
        visit(outside);
    }
};

// A prefab with a child, and a live member copied from it whose state moved on since.
class SpareTest : public ::testing::Test {
protected:
    SpareTest() {
        GameObject& prefabChild = world.CreateGameObject("arm", &prefab.transform());
        prefab.AddComponent<Part>().list = {0, 0, 0};  // a spare's list has the room the member's needs
        prefabChild.AddComponent<Part>();
        world.CreateGameObject("hidden", &prefab.transform());

        member = &world.Instantiate(prefab);
        Part& part = *member->GetComponent<Part>();
        part.value = 7;
        part.list = {1, 2, 3};
        part.inside = member->ChildObject(0);
        part.outside = &elsewhere;
        member->ChildObject(0)->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        member->ChildObject(1)->SetActive(false);
        member->SetTag("Enemy");
        member->SetLayer(5);
    }
    ~SpareTest() override { gUpdates = nullptr; }

    World world;
    GameObject& elsewhere = world.CreateGameObject("elsewhere");
    GameObject& prefab = world.CreatePrefab("body");
    GameObject* member = nullptr;
};

TEST_F(SpareTest, AFilledSpareIsTheCopyAFreshCloneWouldBeAndAllocatesNothing) {
    // Copied before spares are asked for, so it gives the counts of an ordinary copy to compare
    // with.
    const GameObject& fresh = world.Instantiate(*member);
    const Part& freshPart = *fresh.GetComponent<Part>();
    world.KeepSpares(prefab, 1);
    world.BetweenFrames();
    ASSERT_EQ(world.SpareCount(*member), 1);
    // Made after the spare: a fresh copy made now would update after it, and so must the filled one.
    GameObject& later = world.CreateGameObject("later");
    later.AddComponent<Part>();

    // Nothing but the call to be measured may stand between the counter and its reading.
    const AllocationCounter counter;
    GameObject& copy = world.Instantiate(*member, {3.0f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(world.SpareCount(*member), 0);

    const Part& part = *copy.GetComponent<Part>();
    EXPECT_EQ(part.value, 7);
    EXPECT_EQ(part.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(part.inside.get(), copy.ChildObject(0));
    EXPECT_EQ(part.outside.get(), &elsewhere);
    // Counts copied from the member, then its own wake: as the fresh copy has them.
    EXPECT_EQ(part.awakes, freshPart.awakes);
    EXPECT_EQ(part.enables, freshPart.enables);
    EXPECT_EQ(copy.name(), "body");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_FALSE(copy.isPrefab());
    EXPECT_EQ(copy.transform().position(), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(copy.ChildObject(0)->transform().localPosition(), (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(copy.ChildObject(0)->activeInHierarchy());
    EXPECT_FALSE(copy.ChildObject(1)->activeSelf());

    std::vector<std::string> updates;
    gUpdates = &updates;
    world.Frame(1.0f / 60.0f);
    // Creation order: the member, the fresh copy, the later object, then the filled copy (each with its arm).
    EXPECT_EQ(updates, (std::vector<std::string>{"body", "arm", "body", "arm", "later", "body", "arm"}));
    std::vector<Part*> found;
    world.FindObjectsOfType(found);
    // Three trees of two parts and the single later part make 7. The filled copy starts at index
    // 5, behind the later object at 4.
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[4], later.GetComponent<Part>());
    EXPECT_EQ(found[5], &part);
}

TEST_F(SpareTest, SparesAreNeverFoundWokenOrUpdated) {
    world.KeepSpares(prefab, 3);
    world.BetweenFrames();
    EXPECT_EQ(world.SpareCount(prefab), 3);
    std::vector<Part*> found;
    world.FindObjectsOfType(found, true);
    EXPECT_EQ(found.size(), 2u);  // the member's own
    EXPECT_EQ(world.Find("arm"), member->ChildObject(0));

    std::vector<std::string> updates;
    gUpdates = &updates;
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(updates, (std::vector<std::string>{"body", "arm"}));
}

TEST_F(SpareTest, ATreeOfAnotherShapeIsCopiedAfreshAndTheSpareKept) {
    world.KeepSpares(prefab, 1);
    world.BetweenFrames();
    // A third child makes the member's tree differ from the spare's, which has two.
    world.CreateGameObject("grown", &member->transform());

    GameObject& copy = world.Instantiate(*member);

    EXPECT_EQ(copy.ChildCount(), 3);
    EXPECT_EQ(copy.GetComponent<Part>()->value, 7);
    EXPECT_EQ(world.SpareCount(prefab), 1);
}

TEST_F(SpareTest, AFrameThatTookMoreThanWasReadyKeepsThreeTimesThatReady) {
    world.KeepSpares(prefab, 1);
    world.BetweenFrames();
    // One copy uses up the spare, the other has to be made afresh. The next BetweenFrames finds 2
    // taken against 1 ready and keeps 2 * 3 = 6.
    for (int i = 0; i < 2; ++i)
        world.Instantiate(*member);
    EXPECT_EQ(world.SpareCount(prefab), 0);

    world.BetweenFrames();

    EXPECT_EQ(world.SpareCount(prefab), 6);
}

TEST_F(SpareTest, WithoutBetweenFramesNothingIsMadeAhead) {
    world.KeepSpares(prefab, 4);
    // A frame alone builds no spares; Instantiate still works without one and copies the member
    // directly.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.SpareCount(prefab), 0);
    EXPECT_EQ(world.Instantiate(*member).GetComponent<Part>()->value, 7);
}

}  // namespace
