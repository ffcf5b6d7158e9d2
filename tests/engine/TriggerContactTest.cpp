/*
 * Checks how trigger contacts between colliders are found and told. Most tests place small
 * spheres, move or switch them, run a physics step and compare the log of enters and exits, which
 * a component on the objects writes when it is called. The log is global and is cleared before
 * each step, so a result holds just that step's events, in the order of delivery. Two larger tests
 * scatter many shapes from a fixed seed and compare the reported pairs with a plain overlap test
 * of every pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/PhysicsFixture.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

// Shared by the handlers of every logging component and outlives a test, so both SetUp and StepLog
// empty it.
std::vector<std::string> gLog;

// Logs "self+other" on enter and "self-other" on exit; an optional action runs on enter.
class ContactLog : public Behaviour<ContactLog> {
public:
    void OnTriggerEnter(Collider& other) override {
        gLog.push_back(gameObject().name() + "+" + other.gameObject().name());
        // Runs after the line is logged, so an action that destroys or switches off an object
        // cannot hide the enter that caused it.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        gLog.push_back(gameObject().name() + "-" + other.gameObject().name());
    }

    std::function<void(Collider&)> onEnter;
};

class TriggerContactTest : public PhysicsFixture {
protected:
    void SetUp() override { gLog.clear(); }

    // The radius is 0.5, so two of these overlap while their centres are less than 1 apart; the
    // positions in the tests are chosen around that. The logger goes on the collider's own object,
    // which is where enters and exits are delivered.
    SphereCollider& Logged(const std::string& name, Vector3 position, bool trigger, int layer = 0) {
        SphereCollider& collider = Sphere(name, position, 0.5f, trigger, layer);
        collider.gameObject().AddComponent<ContactLog>();
        return collider;
    }
    static void MoveTo(Collider& collider, Vector3 position) { collider.transform().SetPosition(position); }
    std::vector<std::string> StepLog() {
        gLog.clear();
        Step();
        return gLog;
    }
    using Log = std::vector<std::string>;
};

TEST_F(TriggerContactTest, BothSidesHearEnterOnceThenExit) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    SphereCollider& walker = Logged("walker", {5, 0, 0}, false);
    EXPECT_EQ(StepLog(), Log{});
    // 0.9 is inside the 1.0 at which the spheres touch, and 1.1 below is outside. The zone, made
    // first, is told first.
    MoveTo(walker, {0.9f, 0, 0});
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));
    EXPECT_EQ(StepLog(), Log{});  // staying inside says nothing
    MoveTo(walker, {1.1f, 0, 0});
    EXPECT_EQ(StepLog(), (Log{"zone-walker", "walker-zone"}));
    EXPECT_EQ(physics().contactCount(), 0);
    (void)zone;
}

struct PairingCase {
    const char* name;
    bool firstTrigger;
    bool secondTrigger;
    bool ignoreLayers;
    bool contact;
};

class TriggerPairing : public TriggerContactTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(TriggerPairing, FollowsTriggerAndLayerRules) {
    const PairingCase& c = GetParam();
    const int playerLayer = physics().layers().AddLayer("Player");
    const int enemyLayer = physics().layers().AddLayer("Enemy");
    // Set before the first step, so the pair is refused from the start rather than ended with an
    // exit.
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(playerLayer, enemyLayer);
    Logged("a", {0, 0, 0}, c.firstTrigger, playerLayer);
    // Centres 0.5 apart are well inside the 1.0 limit, so the rules alone decide the result.
    Logged("b", {0.5f, 0, 0}, c.secondTrigger, enemyLayer);
    EXPECT_EQ(StepLog(), (c.contact ? Log{"a+b", "b+a"} : Log{})) << c.name;
}

// A pair needs a trigger on at least one side, and layers that do not ignore each other. The two
// solids overlap just the same but give no event.
INSTANTIATE_TEST_SUITE_P(Rules, TriggerPairing,
                         ::testing::Values(PairingCase{"trigger and trigger", true, true, false, true},
                                           PairingCase{"trigger and solid", true, false, false, true},
                                           PairingCase{"solid and trigger", false, true, false, true},
                                           PairingCase{"solid and solid", false, false, false, false},
                                           PairingCase{"ignored layer pair", true, false, true, false}));

TEST_F(TriggerContactTest, SwitchingOffForgetsThePairAndSwitchingOnMeetsAgain) {
    Logged("zone", {0, 0, 0}, true);
    SphereCollider& walker = Logged("walker", {0.5f, 0, 0}, false);
    StepLog();

    walker.gameObject().SetActive(false);
    EXPECT_EQ(StepLog(), Log{});  // no exit for an object switched off
    walker.gameObject().SetActive(true);
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));

    walker.SetEnabled(false);
    EXPECT_EQ(StepLog(), Log{});  // nor for a disabled collider
    walker.SetEnabled(true);
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));
}

TEST_F(TriggerContactTest, OffAndOnBetweenTwoStepsCountsAsANewMeeting) {
    Logged("zone", {0, 0, 0}, true);
    SphereCollider& walker = Logged("walker", {0.5f, 0, 0}, false);
    StepLog();
    // The spheres overlap in both steps, so comparing overlaps alone would report nothing. The
    // switch itself has to break the pair, although no step sees the walker off.
    walker.gameObject().SetActive(false);
    walker.gameObject().SetActive(true);
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));
}

TEST_F(TriggerContactTest, ChangingTheRulesMidContactEndsItWithAnExit) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    Logged("walker", {0.5f, 0, 0}, false);
    StepLog();
    // A plain field is written here, so the next step has to notice that two solids are left.
    // Unlike switching off, this does send the exits.
    zone.isTrigger = false;
    EXPECT_EQ(StepLog(), (Log{"zone-walker", "walker-zone"}));
}

TEST_F(TriggerContactTest, EveryComponentOfTheObjectHearsItDisabledOnesToo) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    zone.gameObject().GetComponent<ContactLog>()->SetEnabled(false);
    // The zone now has two loggers, the first of them disabled, and both write a line before the
    // walker's one.
    zone.gameObject().AddComponent<ContactLog>();
    Logged("walker", {0.5f, 0, 0}, false);
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "zone+walker", "walker+zone"}));
}

TEST_F(TriggerContactTest, CollidersOfOneObjectNeverMeet) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    zone.gameObject().AddComponent<BoxCollider>();
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerContactTest, ExitsComeBeforeEntersInOneStep) {
    Logged("left", {-3, 0, 0}, true);
    Logged("right", {3, 0, 0}, true);
    SphereCollider& walker = Logged("walker", {-3, 0, 0}, false);
    StepLog();
    // One jump of 6 ends one contact and begins another within the same step.
    MoveTo(walker, {3, 0, 0});
    EXPECT_EQ(StepLog(), (Log{"left-walker", "walker-left", "right+walker", "walker+right"}));
}

TEST_F(TriggerContactTest, HandlerDestroyingTheOtherObjectIsSafeAndSendsNoExit) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    Logged("walker", {0.5f, 0, 0}, false);
    Logged("second", {-0.5f, 0, 0}, false);
    zone.gameObject().GetComponent<ContactLog>()->onEnter = [this](Collider& other) {
        world.Destroy(other.gameObject());
    };
    // Destruction waits for the end of the frame, so the doomed side still hears its enter.
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone", "zone+second", "second+zone"}));
    EXPECT_EQ(world.Find("walker"), nullptr);
    // The contacts end with their objects, with no exit to the zone, and the zone's collider is
    // the last one left.
    EXPECT_EQ(StepLog(), Log{});
    EXPECT_EQ(physics().colliderCount(), 1);
}

TEST_F(TriggerContactTest, HandlerSwitchingTheOtherOffStopsItsDelivery) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    SphereCollider& walker = Logged("walker", {0.5f, 0, 0}, false);
    zone.gameObject().GetComponent<ContactLog>()->onEnter = [](Collider& other) {
        // Happens before the walker's own enter is delivered, so that line is missing: the state
        // has to be looked at again after a handler has run.
        other.gameObject().SetActive(false);
    };
    EXPECT_EQ(StepLog(), Log{"zone+walker"});
    EXPECT_EQ(StepLog(), Log{});
    // Without this the walker would be switched off again as soon as it is met.
    zone.gameObject().GetComponent<ContactLog>()->onEnter = nullptr;
    walker.gameObject().SetActive(true);
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));
}

TEST_F(TriggerContactTest, ColliderSpawnedByAHandlerMeetsFromTheNextStep) {
    SphereCollider& zone = Logged("zone", {0, 0, 0}, true);
    Logged("walker", {0.5f, 0, 0}, false);
    zone.gameObject().GetComponent<ContactLog>()->onEnter = [this](Collider& other) {
        // The name check keeps the spawned collider from spawning another when it is met in turn.
        // At -0.5 it overlaps the zone at once, but is told of it one step later.
        if (other.gameObject().name() == "walker") Logged("spawned", {-0.5f, 0, 0}, false);
    };
    EXPECT_EQ(StepLog(), (Log{"zone+walker", "walker+zone"}));
    EXPECT_EQ(StepLog(), (Log{"zone+spawned", "spawned+zone"}));
}

TEST_F(TriggerContactTest, PrefabCollidersTakeNoPart) {
    GameObject& prefab = world.CreatePrefab("ghost");
    prefab.AddComponent<SphereCollider>().isTrigger = true;
    prefab.AddComponent<ContactLog>();
    Logged("walker", {0, 0, 0}, false);
    EXPECT_EQ(StepLog(), Log{});
    world.Instantiate(prefab, Vector3(0.2f, 0, 0), kIdentityRotation);
    EXPECT_EQ(StepLog(), (Log{"walker+ghost", "ghost+walker"}));
}

// Many colliders of every kind, spread over negative and positive cells, some far larger than a cell:
// the grid must report exactly the pairs that a test of every pair finds.
TEST_F(TriggerContactTest, GridFindsExactlyThePairsOfAnAllPairsTest) {
    physics().SetCellSize(1.5f);
    // The fixed seed gives the same scene on each run, as long as the draws keep their order and
    // number.
    Random random(7);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "c" + std::to_string(i);
        const Vector3 position(random.Range(-20.0f, 20.0f), random.Range(-2.0f, 2.0f), random.Range(-20.0f, 20.0f));
        const bool trigger = random.Range(0, 3) == 0;
        GameObject& object = Object(name, position, random.Range(0, 2));
        object.transform().SetRotation(Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f));
        Collider* collider = nullptr;
        switch (random.Range(0, 3)) {
            case 0: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.radius = random.Range(0.2f, 1.5f);
                collider = &sphere;
                break;
            }
            case 1: {
                auto& box = object.AddComponent<BoxCollider>();
                box.size = Vector3(random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f));
                // Along this side the box covers 30 / 1.5 = 20 cells. It applies to those
                // multiples of 50 that turn out to be boxes.
                if (i % 50 == 0) box.size.x = 30.0f;  // spans too many cells for the grid
                collider = &box;
                break;
            }
            default: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.radius = random.Range(0.2f, 0.8f);
                capsule.height = random.Range(0.5f, 4.0f);
                capsule.direction = random.Range(0, 3);
                collider = &capsule;
                break;
            }
        }
        collider->isTrigger = trigger;
        object.AddComponent<ContactLog>();
        colliders.push_back(collider);
    }
    Physics::IgnoreLayerCollision(0, 1);

    // Both orders of a pair are visited, because a contact writes two lines, one from either side.
    std::set<std::string> expected;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            const Collider& a = *colliders[i];
            const Collider& b = *colliders[j];
            if (i == j || (!a.isTrigger && !b.isTrigger)) continue;
            // Layers 0 and 1 ignore each other, so different layers rule a pair out.
            if (a.gameObject().layer() != b.gameObject().layer()) continue;
            if (ShapesOverlap(a.WorldShape(), b.WorldShape())) {
                expected.insert(a.gameObject().name() + "+" + b.gameObject().name());
            }
        }
    }
    const Log log = StepLog();
    // A set drops repeats, so a set smaller than the log means that a line was written twice.
    const std::set<std::string> reported(log.begin(), log.end());
    EXPECT_EQ(reported.size(), log.size()) << "a pair was reported twice";
    EXPECT_EQ(reported, expected);
    EXPECT_GT(expected.size(), 20u);
}

// A crowd of triggers on a layer that ignores itself, a few shots on a sparse layer, some solids and a
// large volume, moving over several steps with some layer pairs ignored: whichever side looks for a pair
// and however it looks (its partners' lists or the cells), the touching pairs are exactly those of an
// all-pairs test, each told once.
TEST_F(TriggerContactTest, CrowdsAndSparseLayersFindExactlyThePairsOfAnAllPairsTest) {
    const int crowdLayer = LayerMask::AddLayer("Crowd");
    const int shotLayer = LayerMask::AddLayer("Shot");
    const int wallLayer = LayerMask::AddLayer("Wall");
    Physics::IgnoreLayerCollision(crowdLayer, crowdLayer);
    Physics::IgnoreLayerCollision(wallLayer, shotLayer);
    Random random(21);
    struct Member {
        Collider* collider;
        bool moves;
    };
    std::vector<Member> members;
    auto place = [&](const std::string& name, int layer, bool trigger, float radius, bool moves) {
        SphereCollider& sphere =
            Sphere(name, {random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)}, radius, trigger, layer);
        members.push_back({&sphere, moves});
    };
    for (int i = 0; i < 150; ++i)
        place("crowd" + std::to_string(i), crowdLayer, true, 0.5f, true);
    for (int i = 0; i < 6; ++i)
        place("shot" + std::to_string(i), shotLayer, true, 0.3f, true);
    for (int i = 0; i < 10; ++i)
        place("wall" + std::to_string(i), wallLayer, false, 1.0f, false);
    for (int i = 0; i < 4; ++i)
        place("stone" + std::to_string(i), 0, false, 0.8f, i % 2 == 0);
    // On the shot layer, so it ignores the walls as the shots do, but it can meet shots, crowd and
    // stones.
    BoxCollider& pool = Box("pool", {0, 0, 0}, {60, 1, 2}, true, shotLayer);  // spans too many cells
    members.push_back({&pool, false});
    for (Member& member : members)
        member.collider->gameObject().AddComponent<ContactLog>();

    // Carried from step to step and changed by the log alone: an enter adds a pair, an exit takes
    // it away. After each step it has to equal the overlaps computed from scratch.
    std::set<std::string> touching;
    for (int step = 0; step < 12; ++step) {
        for (Member& member : members) {
            if (!member.moves) continue;
            Transform& t = member.collider->transform();
            // Shifts of up to 0.6 per axis, against sphere radii of 0.3 to 1.0, let pairs start,
            // last and end over the 12 steps.
            t.SetPosition(t.position() + Vector3(random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)));
        }
        std::set<std::string> expected;
        for (const Member& first : members) {
            for (const Member& second : members) {
                const Collider& a = *first.collider;
                const Collider& b = *second.collider;
                if (&a == &b || (!a.isTrigger && !b.isTrigger)) continue;
                if (Physics::GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) continue;
                if (ShapesOverlap(a.WorldShape(), b.WorldShape())) {
                    expected.insert(a.gameObject().name() + "+" + b.gameObject().name());
                }
            }
        }
        for (const std::string& line : StepLog()) {
            // The names hold neither sign, so the first one found splits the line: "crowd3-pool"
            // becomes the pair "crowd3+pool", and the sign itself tells enter from exit.
            const std::size_t cut = line.find_first_of("+-");
            const std::string pair = line.substr(0, cut) + "+" + line.substr(cut + 1);
            if (line[cut] == '+') {
                EXPECT_TRUE(touching.insert(pair).second) << "told twice: " << line;
            } else {
                EXPECT_EQ(touching.erase(pair), 1u) << "left without entering: " << line;
            }
        }
        // Stops at the first difference, since the set would carry it into the later steps.
        ASSERT_EQ(touching, expected) << "step " << step;
    }
    EXPECT_GT(touching.size(), 10u);
}

}  // namespace
