/*
 * Tests the object pool through a small world with one ObjectPooler and prefabs built on the spot.
 * Each tag has a queue: a request looks at the head, reuses it if it is switched off, or adds a
 * copy if it is busy, and whatever was handled goes to the tail. Tests register prefabs first,
 * then request members, switch some off and request again, reading the outcome from queue counts,
 * the pooler's children and the probe component on each member. The later tests cover the two ways
 * of clearing the field, one immediate and one paced on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Remembers where its object stood each time it was switched on, and carries a value a caller may change.
class SpawnProbe final : public engine::Behaviour<SpawnProbe> {
public:
    // Starts at 1 on the prefab, so a copy that shows another value must have been taken from a
    // live member that a test had changed.
    int charge = 1;
    std::vector<engine::Vector3> enabledAt;
    // Runs during the switch-on itself, so a pool that moved a member only after activating it
    // would leave the old position in this list.
    void OnEnable() override { enabledAt.push_back(transform().position()); }
};

// A short-lived puff: switches itself off after a twentieth of a real second.
class ShortLived final : public engine::Behaviour<ShortLived> {
public:
    void OnEnable() override { StartRoutine(Expire()); }

private:
    engine::Routine Expire() {
        // Real time goes on at time scale 0, which the paced clear test sets. At 60 frames a
        // second, 0.05 s is about three frames, well inside the 0.1 s between two steps of that
        // clear.
        co_await engine::WaitRealSeconds{0.05f};
        gameObject().SetActive(false);
    }
};

class PoolWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginLoad();
        engine::GameObject& holder = world.CreateGameObject("ObjectPooler");
        pooler = &holder.AddComponent<ObjectPooler>();
        // Takes child index 0, the one DisableAll leaves on. Child counts in these tests include
        // it, so one pooled member means Children() is 2.
        world.CreateGameObject("Keeper", &holder.transform());
        world.EndLoad();
        // Tests add their pools after this frame, so they also show that the pooler serves entries
        // it did not have at its start.
        world.Frame(kFrame);
    }

    // Registers a prefab under a tag and returns it, so that a test can add further components. Do
    // that before the first request, because members are copies of the prefab as it stands when
    // they are made.
    engine::GameObject& AddPool(const std::string& tag, const std::string& name, int size = 0) {
        engine::GameObject& prefab = world.CreatePrefab(name);
        prefab.AddComponent<SpawnProbe>();
        // A turn other than the identity lets a test see that the first member took its rotation
        // from the prefab.
        prefab.transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
        pooler->pools.push_back({tag, prefab, size});
        return prefab;
    }

    int Children() const { return pooler->gameObject().ChildCount(); }
    engine::GameObject* Child(int index) const { return pooler->gameObject().ChildObject(index); }
    // Reads each child's own switch and counts the keeper too, so a fully cleared pool gives 1,
    // not 0.
    int ActiveChildren() const {
        int active = 0;
        for (int i = 0; i < Children(); ++i)
            active += Child(i)->activeSelf() ? 1 : 0;
        return active;
    }

    engine::World world;
    // Set in SetUp and does not own the component, which lives on the holder object inside the
    // world above.
    ObjectPooler* pooler = nullptr;
};

TEST_F(PoolWorld, FirstRequestMakesExactlyOneMemberWhateverTheEntrySize) {
    // The entry asks for 20, yet one request must leave one member: the size does not fill the
    // pool ahead of use.
    AddPool("Dust", "DustPuff", 20);
    const engine::Vector3 point{3.0f, 1.0f, -2.0f};

    engine::GameObject* member = pooler->GetSpawnFromPool("Dust", point);

    ASSERT_NE(member, nullptr);
    EXPECT_EQ(pooler->MemberCount("Dust"), 1);
    EXPECT_EQ(Children(), 2);
    EXPECT_EQ(member->ParentObject(), &pooler->gameObject());
    EXPECT_TRUE(member->activeInHierarchy());
    EXPECT_EQ(member->transform().position(), point);
    EXPECT_LT(engine::QuatAngle(member->transform().rotation(), engine::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
    // Its start-up already saw the requested point.
    ASSERT_EQ(member->GetComponent<SpawnProbe>()->enabledAt.size(), 1u);
    EXPECT_EQ(member->GetComponent<SpawnProbe>()->enabledAt[0], point);
}

TEST_F(PoolWorld, DuplicateTagsUseOnlyTheFirstEntry) {
    AddPool("Dust", "FirstDust");
    // Both entries share a tag. If requests alternated between them or took the last one, some
    // child would carry the name SecondDust.
    AddPool("Dust", "SecondDust");

    for (int i = 0; i < 3; ++i)
        pooler->SpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});

    ASSERT_EQ(pooler->MemberCount("Dust"), 3);
    for (int i = 1; i < Children(); ++i)
        EXPECT_EQ(Child(i)->name(), "FirstDust");
}

TEST_F(PoolWorld, FreeHeadIsMovedSwitchedOnAndSentToTheTail) {
    AddPool("Dust", "DustPuff");
    engine::GameObject* first = pooler->GetSpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});
    engine::GameObject* second = pooler->GetSpawnFromPool("Dust", {1.0f, 0.0f, 0.0f});
    // Both members are off and the queue is [first second]. Serving first turns it into [second
    // first], so the next request finds second at the head, and two requests add no member.
    first->SetActive(false);
    second->SetActive(false);

    const engine::Vector3 point{5.0f, 0.0f, 5.0f};
    EXPECT_EQ(pooler->GetSpawnFromPool("Dust", point), first);
    EXPECT_EQ(pooler->GetSpawnFromPool("Dust", point), second);

    EXPECT_EQ(pooler->MemberCount("Dust"), 2);
    EXPECT_EQ(first->GetComponent<SpawnProbe>()->enabledAt.back(), point);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(PoolWorld, BusyHeadGrowsThePoolEvenWhenALaterMemberIsFree) {
    AddPool("Dust", "DustPuff");
    engine::GameObject* first = pooler->GetSpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});
    engine::GameObject* second = pooler->GetSpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});
    second->SetActive(false);

    // The queue is [first second] with first busy. Only the head is examined, so the free second
    // is passed over: first goes to the tail and a new member follows it, giving [second first
    // new].
    pooler->SpawnFromPool("Dust", {2.0f, 0.0f, 0.0f});

    EXPECT_EQ(pooler->MemberCount("Dust"), 3);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The free one has come to the head and serves the next request.
    EXPECT_EQ(pooler->GetSpawnFromPool("Dust", {4.0f, 0.0f, 0.0f}), second);
    EXPECT_EQ(pooler->MemberCount("Dust"), 3);
}

TEST_F(PoolWorld, QueueStaysFirstInFirstOutThroughGrowthAndReuse) {
    AddPool("Dust", "DustPuff");
    const engine::Vector3 here{0.0f, 0.0f, 0.0f};
    engine::GameObject* a = pooler->GetSpawnFromPool("Dust", here);  // [a]
    engine::GameObject* b = pooler->GetSpawnFromPool("Dust", here);  // a busy: [a b]
    engine::GameObject* c = pooler->GetSpawnFromPool("Dust", here);  // a busy: [b a c]
    b->SetActive(false);
    c->SetActive(false);

    EXPECT_EQ(pooler->GetSpawnFromPool("Dust", here), b);            // [a c b]
    engine::GameObject* d = pooler->GetSpawnFromPool("Dust", here);  // a busy, c left free: [c b a d]
    EXPECT_EQ(pooler->GetSpawnFromPool("Dust", here), c);            // [b a d c]
    engine::GameObject* e = pooler->GetSpawnFromPool("Dust", here);  // b busy: [a d c b e]

    // Reads the stored queue directly, from head (index 0) to tail, because the order of the
    // returned members alone would not show where the busy ones ended up.
    const ObjectPooler::Queue& queue = pooler->poolDictionary.find("Dust")->second;
    const std::vector<engine::GameObject*> expected{a, d, c, b, e};
    ASSERT_EQ(queue.size(), 5);
    for (int i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue.Member(i), expected[static_cast<std::size_t>(i)]) << i;
    // The queue holds five members, so 5 is one past the tail. An index outside the queue gives
    // null on either side.
    EXPECT_EQ(queue.Member(5), nullptr);
    EXPECT_EQ(queue.Member(-1), nullptr);
}

TEST_F(PoolWorld, SpawnStopsGrowingAtTheLimitWhileGetStillReturnsAMember) {
    AddPool("commonEnemy", "Enemy");
    // No member is ever switched off here, so each request meets a busy head. The 20 requests
    // beyond the limit must add nothing.
    for (int i = 0; i < ObjectPooler::kMaxSpawnMembers + 20; ++i)
        pooler->SpawnFromPool("commonEnemy", {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(pooler->MemberCount("commonEnemy"), ObjectPooler::kMaxSpawnMembers);
    const int children = Children();

    pooler->SpawnFromPool("commonEnemy", {9.0f, 0.0f, 9.0f});
    EXPECT_EQ(Children(), children);

    // The limit binds SpawnFromPool but not GetSpawnFromPool, whose callers use the returned
    // member. It therefore grows the pool one past the limit instead of returning null.
    engine::GameObject* extra = pooler->GetSpawnFromPool("commonEnemy", {9.0f, 0.0f, 9.0f});
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pooler->MemberCount("commonEnemy"), ObjectPooler::kMaxSpawnMembers + 1);
    EXPECT_TRUE(extra->activeInHierarchy());
    EXPECT_EQ(extra->transform().position(), (engine::Vector3{9.0f, 0.0f, 9.0f}));
}

// A queue that play has grown past the room made at the start gets more between frames: the next burst of
// members joins it without allocating.
TEST_F(PoolWorld, AQueueKeepsRoomForTheNextBurstOfMembers) {
    constexpr int kBurst = ObjectPooler::kMaxSpawnMembers;
    std::vector<engine::GameObject*> members;
    // The objects are created up front, so the allocation count further down sees the queue's work
    // and not the making of members.
    for (int i = 0; i < 3 * kBurst; ++i)
        members.push_back(&world.CreateGameObject("Member"));
    ObjectPooler::Queue queue;
    for (int i = 0; i < 2 * kBurst - 1; ++i)
        queue.Append(*members[static_cast<std::size_t>(i)]);

    // With 2 * kBurst - 1 members queued, this must reserve room for kBurst more. It runs before
    // the counter starts, so its own allocation is not counted.
    queue.KeepRoom(kBurst);
    const AllocationCounter allocations;
    // Appends exactly kBurst members, from index 2 * kBurst - 1 to 3 * kBurst - 2, which uses up
    // the room just asked for.
    for (int i = 2 * kBurst - 1; i < 3 * kBurst - 1; ++i)
        queue.Append(*members[static_cast<std::size_t>(i)]);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(queue.size(), 3 * kBurst - 1);
    EXPECT_EQ(queue.Member(0), members[0]);
}

TEST_F(PoolWorld, ReusedMemberKeepsTheRotationAndScaleItsLastCallerGaveIt) {
    AddPool("projectile", "Shot");
    engine::GameObject* shot = pooler->GetSpawnFromPool("projectile", {0.0f, 0.0f, 0.0f});
    const engine::Quaternion turned = engine::Euler(0.0f, 135.0f, 0.0f);
    shot->transform().SetRotation(turned);
    shot->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    shot->SetActive(false);

    // Reuse sets the position and the switch only. Callers that need a particular rotation or
    // scale must set it themselves after each request, or they inherit the previous user's.
    pooler->SpawnFromPool("projectile", {1.0f, 2.0f, 3.0f});

    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(shot->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_LT(engine::QuatAngle(shot->transform().rotation(), turned), 0.01f);
    EXPECT_EQ(shot->transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(PoolWorld, CopyOfABusyMemberTakesItsCurrentStateNotThePrefabs) {
    AddPool("projectile", "Shot");
    engine::GameObject* busy = pooler->GetSpawnFromPool("projectile", {0.0f, 0.0f, 0.0f});
    const engine::Quaternion turned = engine::Euler(0.0f, -60.0f, 0.0f);
    busy->transform().SetRotation(turned);
    busy->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Changed on the live member while the prefab keeps 1, so a copy that reads 7 came from the
    // busy head and not from the prefab.
    busy->GetComponent<SpawnProbe>()->charge = 7;

    engine::GameObject* copy = pooler->GetSpawnFromPool("projectile", {4.0f, 0.0f, 4.0f});

    ASSERT_NE(copy, busy);
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{4.0f, 0.0f, 4.0f}));
    EXPECT_LT(engine::QuatAngle(copy->transform().rotation(), turned), 0.01f);
    EXPECT_EQ(copy->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(copy->GetComponent<SpawnProbe>()->charge, 7);
    EXPECT_TRUE(busy->activeSelf());
}

TEST_F(PoolWorld, TagWithoutAnEntryDoesNothingAtEveryRequest) {
    AddPool("Dust", "DustPuff");
    for (int i = 0; i < 3; ++i) {
        pooler->SpawnFromPool("dust", {0.0f, 0.0f, 0.0f});  // tags are case-sensitive
        EXPECT_EQ(pooler->GetSpawnFromPool("Missing", {0.0f, 0.0f, 0.0f}), nullptr);
        pooler->SpawnFromPool("", {0.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(Children(), 1);
    // A failed request must not leave an empty queue behind, or the entry added below could find
    // its tag already taken.
    EXPECT_TRUE(pooler->poolDictionary.empty());

    // A tag that gains an entry later is served from then on.
    AddPool("Missing", "LateEntry");
    EXPECT_NE(pooler->GetSpawnFromPool("Missing", {0.0f, 0.0f, 0.0f}), nullptr);
}

TEST_F(PoolWorld, DisableAllSwitchesOffEveryMemberButTheFirstChild) {
    AddPool("Dust", "DustPuff");
    for (int i = 0; i < 4; ++i)
        pooler->SpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});

    pooler->DisableAll();

    EXPECT_TRUE(Child(0)->activeSelf());
    EXPECT_EQ(ActiveChildren(), 1);
}

TEST_F(PoolWorld, DisableAllSwitchingOffAMarkerSpawnsItsBlast) {
    engine::GameObject& marker = AddPool("EnemyTarget", "Marker");
    // Added to the prefab before the first request, so the placed member is copied with it.
    marker.AddComponent<DisableEvent>();
    AddPool("StunExplosion", "Blast");
    engine::GameObject* placed = pooler->GetSpawnFromPool("EnemyTarget", {6.0f, 0.0f, 6.0f});
    placed->GetComponent<DisableEvent>()->effect = "StunExplosion";

    // Switching off the marker requests its effect from the same pool, so the child list grows
    // while the pass is walking it. The loop has to read the count afresh to reach the blast.
    pooler->DisableAll();

    EXPECT_FALSE(placed->activeSelf());
    ASSERT_EQ(pooler->MemberCount("StunExplosion"), 1);
    // The blast joined the pooler after the marker, so the same pass switched it off too.
    engine::GameObject* blast = Child(Children() - 1);
    EXPECT_EQ(blast->name(), "Blast");
    EXPECT_EQ(blast->transform().position(), (engine::Vector3{6.0f, 0.0f, 6.0f}));
    // One entry shows that the blast was switched on once and that the pass which ended it did not
    // start it again.
    EXPECT_EQ(blast->GetComponent<SpawnProbe>()->enabledAt.size(), 1u);
}

TEST_F(PoolWorld, MarkerWithAnEmptyEffectLeavesNothing) {
    engine::GameObject& marker = AddPool("EnemyTarget", "Marker");
    marker.AddComponent<DisableEvent>();
    engine::GameObject* placed = pooler->GetSpawnFromPool("EnemyTarget", {0.0f, 0.0f, 0.0f});

    placed->SetActive(false);

    EXPECT_EQ(Children(), 2);
    // One queue, for the marker's own tag: the empty effect name created none.
    EXPECT_EQ(pooler->poolDictionary.size(), 1u);
}

TEST_F(PoolWorld, DisableAllWithEffectPacesRealStepsWithPuffsOnlyForShowingChildren) {
    engine::GameObject& dust = AddPool("Dust", "DustPuff");
    dust.AddComponent<ShortLived>();
    AddPool("Axe", "Axe");
    engine::GameObject* first = pooler->GetSpawnFromPool("Axe", {1.0f, 0.0f, 0.0f});
    engine::GameObject* second = pooler->GetSpawnFromPool("Axe", {2.0f, 0.0f, 0.0f});
    engine::GameObject* third = pooler->GetSpawnFromPool("Axe", {3.0f, 0.0f, 0.0f});
    // The middle axe is off, so the clear should still spend a step on it but spawn no puff there.
    second->SetActive(false);
    engine::Time::SetTimeScale(0.0f);  // the clear runs on real time

    pooler->DisableAllWithEffect();

    // The first member goes at once, with a puff at its place.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(third->activeSelf());
    ASSERT_EQ(pooler->MemberCount("Dust"), 1);
    engine::GameObject* puff = pooler->poolDictionary.find("Dust")->second.Head();
    EXPECT_EQ(puff->GetComponent<SpawnProbe>()->enabledAt.back(), (engine::Vector3{1.0f, 0.0f, 0.0f}));

    // 0.1 s later the switched-off second member: no puff. 0.1 s after that the third, with a puff.
    for (int i = 0; i < 11; ++i)
        world.Frame(kFrame);
    // Eleven frames are about 0.18 s, short of the 0.2 s at which the third member is due.
    EXPECT_TRUE(third->activeSelf());
    for (int i = 0; i < 6; ++i)
        world.Frame(kFrame);
    // Seventeen frames are about 0.28 s, past the 0.2 s mark even if each wait ends a frame late.
    EXPECT_FALSE(third->activeSelf());
    // The first puff burned out after about 0.05 s, so the second request found it free and reused
    // it: two switch-ons by one member.
    EXPECT_EQ(puff->GetComponent<SpawnProbe>()->enabledAt.size(), 2u);
    EXPECT_EQ(puff->GetComponent<SpawnProbe>()->enabledAt.back(), (engine::Vector3{3.0f, 0.0f, 0.0f}));

    // The puff itself is the last child; it had gone out by then, so it makes no further puff.
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    // Half a second more takes the clear past its last step at about 0.3 s. Had the puff still
    // been showing, it would have asked for another and the count would be 2.
    EXPECT_EQ(pooler->MemberCount("Dust"), 1);
    EXPECT_EQ(puff->GetComponent<SpawnProbe>()->enabledAt.size(), 2u);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
