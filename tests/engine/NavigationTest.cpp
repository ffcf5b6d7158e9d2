/*
 * Runs small worlds frame by frame and checks how path agents search, walk, turn, stop, avoid one
 * another and follow a target. A destination set on an agent leads to a search in one frame and to
 * the first step in the next, so tests run a frame or two before they measure, some of them at
 * zero length so that nothing moves meanwhile. Destination setters copy a target's position into
 * the agent on the same object, and avoidance components keep bodies apart. Tests that loop over
 * cases needing a fresh start build a World for each, so no clock setting or agent carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/NavigationSystem.hpp"
#include "engine/nav/PathAgent.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Leaves out height, because agents move over the ground and keep the y they started with.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return Magnitude(Vector2(a.x - b.x, a.z - b.z));
}

// Degrees in the range -180 to 180: 0 looks along +z and 90 along +x, matching the sign of a
// positive yaw. It says nothing about tilt, which has to be checked separately.
float Yaw(const Transform& transform) {
    const Vector3 f = transform.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// The test framework builds a new fixture for each test, so each starts with its own empty world.
class NavigationTest : public ::testing::Test {
protected:
    // The world owns the object; the returned reference is good only until the object or the
    // component is destroyed. Apart from the speed the agent keeps its default settings.
    PathAgent& AddAgent(const Vector3& position, float speed, Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject("agent", parent);
        object.transform().SetPosition(position);
        PathAgent& agent = object.AddComponent<PathAgent>();
        agent.maxSpeed = speed;
        return agent;
    }
    // Avoidance is a separate component on the same object, so an agent from AddAgent alone walks
    // through others.
    PathAgent& AddAvoidingAgent(const Vector3& position, float speed, float radius = 0.5f) {
        PathAgent& agent = AddAgent(position, speed);
        agent.gameObject().AddComponent<AvoidanceAgent>().radius = radius;
        return agent;
    }
    // The time given is real time; the world's clock scales and caps it before agents see it.
    void Run(int frames, float realSeconds = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.Frame(realSeconds);
    }
    // Two steps at a stopped clock: the first asks for the path, the second has it; nothing moves.
    void SettlePaths() { Run(2, 0.0f); }

    World world;
};

TEST_F(NavigationTest, AgentWalksToItsDestinationAndReportsArrival) {
    // Starts 3 above its destination, so counting height anywhere would show up in the distances
    // below.
    PathAgent& agent = AddAgent({0, 3, 0}, 2.0f);
    agent.endReachedDistance = 0.5f;
    EXPECT_FALSE(agent.hasPath());
    // Infinity keeps a test such as "remaining is within reach" false while there is no path.
    EXPECT_EQ(agent.remainingDistance(), kInfinity);

    agent.destination = {10, 0, 0};
    Run(1);
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.transform().position(), Vector3(0, 3, 0));  // searching, not yet walking

    Run(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The frame that receives the path also takes the first step, 2 / 60 = 0.033, leaving 9.967.
    // Counting the height of 3 would give about 10.4.
    EXPECT_NEAR(agent.remainingDistance(), 10.0f - 2.0f * kFrame, 1e-4f);
    EXPECT_FALSE(agent.reachedEndOfPath());
    EXPECT_FALSE(agent.reachedDestination());

    // To come within 0.5 the agent walks 9.5 units, 4.75 seconds at speed 2, so six seconds leave
    // it time to stand still.
    Run(6 * 60);
    const Vector3 at = agent.transform().position();
    EXPECT_TRUE(agent.reachedEndOfPath());
    EXPECT_TRUE(agent.reachedDestination());
    EXPECT_LE(agent.remainingDistance(), 0.5f);
    EXPECT_GE(agent.remainingDistance(), 0.5f - 2.0f * kFrame);  // stops as soon as it is within reach
    EXPECT_FLOAT_EQ(at.y, 3.0f);                                 // keeps its height
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
}

TEST_F(NavigationTest, ExplicitSearchIsPendingForOneStepAndFixesThePathEnd) {
    PathAgent& agent = AddAgent({0, 0, 0}, 1.0f);
    // Turns off the automatic search, leaving SearchPath as the one way to get a path.
    agent.canSearch = false;
    agent.destination = {0, 0, 10};
    Run(3);
    EXPECT_FALSE(agent.hasPath());  // nothing searches for it
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.transform().position(), Vector3(0.0f));

    agent.SearchPath();
    EXPECT_TRUE(agent.pathPending());
    agent.destination = {10, 0, 0};  // too late for the search already asked for
    // The search was asked for before this frame, so one frame both delivers the path and takes a
    // step of 1 / 60.
    Run(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.endOfPath(), Vector3(0, 0, 10));
    EXPECT_NEAR(agent.transform().position().z, kFrame, 1e-6f);

    // Without searching the agent keeps to the path it has, whatever its destination says.
    Run(30);
    EXPECT_EQ(agent.endOfPath(), Vector3(0, 0, 10));
    EXPECT_FLOAT_EQ(agent.transform().position().x, 0.0f);
    EXPECT_FALSE(agent.reachedDestination());
}

TEST_F(NavigationTest, SpeedIsLimitedInGameTime) {
    struct Case {
        float timeScale;
        int frames;
        float realSeconds;
        float expected;  // distance: maxSpeed 3 times the game time that passed
    };
    const Case cases[] = {
        {1.0f, 30, kFrame, 1.5f},   // half a second
        {0.5f, 30, kFrame, 0.75f},  // slowed clock
        {2.0f, 10, kFrame, 1.0f},   // quickened clock
        {0.0f, 30, kFrame, 0.0f},   // a stopped clock moves nothing
        {1.0f, 1, 1.0f, 1.0f},      // a long frame counts at most a third of a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames << " frames");
        // A world per case keeps one row's time scale and travelled distance out of the next.
        World local;
        GameObject& object = local.CreateGameObject("agent");
        PathAgent& agent = object.AddComponent<PathAgent>();
        agent.maxSpeed = 3.0f;
        agent.destination = {100, 0, 0};
        // Two frames of no length bring the path in without moving the agent, so the distance
        // comes entirely from the frames counted below.
        local.Frame(0.0f);
        local.Frame(0.0f);
        // Set after the path has settled, so each row starts from the same state.
        local.clock().timeScale = c.timeScale;
        float fastest = 0.0f;
        for (int i = 0; i < c.frames; ++i) {
            local.Frame(c.realSeconds);
            // Velocity is per second of game time, so slowing or quickening the clock must not
            // change its limit. Taking the peak catches a single fast frame that the total
            // distance could hide.
            fastest = std::max(fastest, Magnitude(agent.velocity()));
        }
        EXPECT_NEAR(object.transform().position().x, c.expected, 1e-3f);
        EXPECT_LE(fastest, 3.0f + 1e-4f);
        // With no time passing there is no step to divide by, and the velocity must read as
        // exactly zero.
        if (c.timeScale == 0.0f) {
            EXPECT_EQ(agent.velocity(), Vector3(0.0f));
        }
    }
}

TEST_F(NavigationTest, HeldAgentKeepsItsPlaceButStillSearchesAndReports) {
    PathAgent& near = AddAgent({0, 0, 0}, 2.0f);
    // This goal is already within the default reach, so the agent can report arrival without
    // taking a step.
    near.destination = {0.1f, 0, 0};
    PathAgent& far = AddAgent({0, 0, 20}, 2.0f);
    far.destination = {0, 0, 25};
    PathAgent& stopped = AddAgent({0, 0, 40}, 2.0f);
    stopped.destination = {0, 0, 45};
    near.canMove = false;
    far.canMove = false;
    // The two ways of holding differ: with canMove off the agent still works out the velocity it
    // wants, while isStopped makes that zero too. Both keep the path and the remaining distance.
    stopped.isStopped = true;
    Run(60);

    EXPECT_EQ(near.transform().position(), Vector3(0, 0, 0));
    EXPECT_TRUE(near.hasPath());
    EXPECT_TRUE(near.reachedEndOfPath());
    EXPECT_TRUE(near.reachedDestination());

    EXPECT_EQ(far.transform().position(), Vector3(0, 0, 20));
    EXPECT_FLOAT_EQ(far.remainingDistance(), 5.0f);
    EXPECT_FALSE(far.reachedEndOfPath());
    EXPECT_EQ(far.velocity(), Vector3(0.0f));
    EXPECT_NEAR(far.desiredVelocity().z, 2.0f, 1e-5f);  // what it would do if it could

    EXPECT_EQ(stopped.transform().position(), Vector3(0, 0, 40));
    EXPECT_FLOAT_EQ(stopped.remainingDistance(), 5.0f);
    EXPECT_EQ(stopped.desiredVelocity(), Vector3(0.0f));

    // The path was kept while the agent was held, so the first frame after release already moves
    // it, by 2 / 60.
    far.canMove = true;
    Run(1);
    EXPECT_NEAR(far.transform().position().z, 20.0f + 2.0f * kFrame, 1e-5f);
}

TEST_F(NavigationTest, DisabledAgentNeitherMovesNorReportsArrival) {
    enum class Off { Component, Object, Parent };
    // Activity can be lost through the component, its object or a parent, and the agent has to
    // react alike to each.
    for (const Off off : {Off::Component, Off::Object, Off::Parent}) {
        SCOPED_TRACE(static_cast<int>(off));
        World local;
        GameObject& parent = local.CreateGameObject("parent");
        GameObject& object = local.CreateGameObject("agent", &parent.transform());
        PathAgent& agent = object.AddComponent<PathAgent>();
        agent.maxSpeed = 2.0f;
        agent.destination = {0.1f, 0, 0};
        // Exactly one of the conditions holds for a case, so the same calls below switch the same
        // thing off and on again.
        auto setOn = [&](bool on) {
            if (off == Off::Component) agent.SetEnabled(on);
            if (off == Off::Object) object.SetActive(on);
            if (off == Off::Parent) parent.SetActive(on);
        };
        local.Frame(kFrame);
        local.Frame(kFrame);
        // Fatal because the checks after switching off would prove nothing if the agent had never
        // arrived.
        ASSERT_TRUE(agent.reachedEndOfPath());

        setOn(false);
        // No frame runs between switching off and these checks, so the path and arrival must be
        // dropped at once and not at the next step.
        EXPECT_FALSE(agent.reachedEndOfPath());
        EXPECT_FALSE(agent.reachedDestination());
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(agent.remainingDistance(), kInfinity);
        // A far goal, so an agent that was still being stepped would visibly move.
        agent.destination = {10, 0, 0};
        const Vector3 before = object.transform().position();
        for (int i = 0; i < 30; ++i)
            local.Frame(kFrame);
        EXPECT_EQ(object.transform().position(), before);
        EXPECT_FALSE(agent.reachedEndOfPath());
        EXPECT_EQ(agent.velocity(), Vector3(0.0f));

        // Back on, it searches afresh and walks.
        setOn(true);
        // The old path is gone, so this frame only asks for a new one; walking resumes in the
        // frame after.
        local.Frame(kFrame);
        EXPECT_TRUE(agent.pathPending());
        EXPECT_EQ(object.transform().position(), before);
        local.Frame(kFrame);
        EXPECT_GT(object.transform().position().x, before.x);
    }
}

TEST_F(NavigationTest, DestinationSetterFollowsAMovingTargetAndKeepsItAcrossDisable) {
    GameObject& mage = world.CreateGameObject("mage");
    mage.transform().SetPosition({5, 0, 0});
    PathAgent& agent = AddAgent({0, 0, 0}, 6.0f);
    agent.endReachedDistance = 0.5f;
    DestinationSetter& setter = agent.gameObject().AddComponent<DestinationSetter>();
    setter.target = &mage.transform();
    // Moves the target before the frame runs. The exact comparisons later therefore demand that
    // the setter copies the position within that same frame, not one frame late.
    auto walkMage = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            mage.transform().Translate({3.0f * kFrame, 0, 0}, Space::World);
            world.Frame(kFrame);
        }
    };

    // In three seconds the target gets from 5 to 14, while the agent can cover 18, so it has
    // caught up by the end.
    walkMage(180);
    EXPECT_EQ(agent.destination, mage.transform().position());
    // The allowance of 0.1 is what the agent walks in one frame, 6 / 60, on top of its reach.
    EXPECT_LE(GroundDistance(agent.transform().position(), mage.transform().position()), 0.5f + 0.1f);

    // Switched off, the setter leaves the destination where it was but remembers its target.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Taken before switching off, as the target walks on for 30 frames and the destination
        // must not follow it. Round 0 switches off the setter alone, round 1 the whole object.
        const Vector3 lastSeen = agent.destination;
        if (round == 0) setter.SetEnabled(false);
        if (round == 1) agent.gameObject().SetActive(false);
        walkMage(30);
        EXPECT_EQ(agent.destination, lastSeen);
        EXPECT_EQ(setter.target.get(), &mage.transform());
        if (round == 0) setter.SetEnabled(true);
        if (round == 1) agent.gameObject().SetActive(true);
        // One frame must be enough to catch up with where the target has got to.
        walkMage(1);
        EXPECT_EQ(agent.destination, mage.transform().position());
    }
}

TEST_F(NavigationTest, SetterWithoutTargetLeavesTheDestinationAlone) {
    PathAgent& agent = AddAgent({0, 0, 0}, 4.0f);
    // An empty target must not be written as a destination, which would send the agent elsewhere
    // than the goal set below.
    agent.gameObject().AddComponent<DestinationSetter>();
    agent.destination = {3, 0, 0};
    // Three units at speed 4 take 0.75 seconds; the run lasts twice that.
    Run(90);
    EXPECT_EQ(agent.destination, Vector3(3, 0, 0));
    EXPECT_TRUE(agent.reachedDestination());
}

TEST_F(NavigationTest, StaleReferencesAreHarmless) {
    GameObject& mage = world.CreateGameObject("mage");
    mage.transform().SetPosition({4, 0, 0});
    PathAgent& agent = AddAvoidingAgent({0, 0, 0}, 2.0f);
    DestinationSetter& setter = agent.gameObject().AddComponent<DestinationSetter>();
    setter.target = &mage.transform();
    PathAgent& other = AddAvoidingAgent({0, 0, 3}, 2.0f);
    other.destination = {4, 0, 0};
    Run(10);

    // The target goes: the destination stays at its last position and the agent keeps walking there.
    world.Destroy(mage);
    Run(2);
    // The reference turns empty by itself once its target is destroyed, and the setter then leaves
    // the destination as it is.
    EXPECT_FALSE(setter.target);
    EXPECT_EQ(agent.destination, Vector3(4, 0, 0));
    const float before = agent.transform().position().x;
    Run(10);
    EXPECT_GT(agent.transform().position().x, before);

    // A neighbour in the avoidance grid goes.
    NavigationSystem& navigation = world.System<NavigationSystem>();
    // The target had no agent and does not count. The count must fall once a walker is destroyed,
    // or avoidance would go on working with a dead neighbour.
    EXPECT_EQ(navigation.agentCount(), 2u);
    world.Destroy(other.gameObject());
    Run(5);
    EXPECT_EQ(navigation.agentCount(), 1u);

    // The setter's own agent goes and a new one takes its place: the setter feeds the new one.
    GameObject& self = agent.gameObject();
    GameObject& next = world.CreateGameObject("next");
    next.transform().SetPosition({-2, 0, 0});
    setter.target = &next.transform();
    // Destroys just the agent component; the object and its setter live on. The agent reference
    // must not be used after this, which is why the object was fetched first.
    world.Destroy(agent);
    Run(2);
    PathAgent& replacement = self.AddComponent<PathAgent>();
    // The replacement must be found within one frame, so the setter cannot hold on to the agent it
    // first met.
    Run(1);
    EXPECT_EQ(replacement.destination, Vector3(-2, 0, 0));
}

TEST_F(NavigationTest, AvoidanceKeepsChasersOfOnePointApart) {
    struct Case {
        const char* name;
        Vector3 a;
        Vector3 b;
    };
    const Case cases[] = {
        {"head on", {-3, 0, 0}, {3, 0, 0}},
        {"one behind the other", {0, 0, -3}, {0, 0, -5}},
        {"off axis", {-2, 0, -2}, {2, 0, -2.5f}},
        {"same spot", {0, 0, -3}, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        // Pointers into this case's world, valid until the end of the loop body.
        PathAgent* agents[2];
        const Vector3 starts[2] = {c.a, c.b};
        for (int i = 0; i < 2; ++i) {
            GameObject& object = local.CreateGameObject("agent");
            object.transform().SetPosition(starts[i]);
            agents[i] = &object.AddComponent<PathAgent>();
            agents[i]->maxSpeed = 2.0f;
            agents[i]->endReachedDistance = 0.1f;
            agents[i]->destination = {0, 0, 0};
            object.AddComponent<AvoidanceAgent>().radius = 0.5f;
        }
        float closest = kInfinity;
        // This frame is not measured, but later ones are, so even the pair sharing one spot must
        // be 0.9 apart after the next. Walking covers just 0.033 per agent in a frame, so speed
        // alone cannot part them.
        local.Frame(kFrame);  // search
        for (int frame = 0; frame < 300; ++frame) {
            local.Frame(kFrame);
            closest =
                std::min(closest, GroundDistance(agents[0]->transform().position(), agents[1]->transform().position()));
        }
        EXPECT_GE(closest, 0.9f);  // the radii add up to 1
        // Guards against keeping apart by giving up: with one body on the point, the other can
        // stand 1 away, plus a little slack.
        for (PathAgent* agent : agents)
            EXPECT_LE(GroundDistance(agent->transform().position(), {0, 0, 0}), 1.2f);
    }
}

TEST_F(NavigationTest, WithoutAvoidanceChasersMeetOnThePoint) {
    PathAgent& a = AddAgent({-3, 0, 0}, 2.0f);
    PathAgent& b = AddAgent({3, 0, 0}, 2.0f);
    a.destination = b.destination = {0, 0, 0};
    a.endReachedDistance = b.endReachedDistance = 0.1f;
    Run(300);
    EXPECT_LT(GroundDistance(a.transform().position(), b.transform().position()), 0.2f);
}

TEST_F(NavigationTest, WhatCannotMoveIsWalkedAroundNotPushed) {
    GameObject& pillar = world.CreateGameObject("pillar");  // avoidance without a path agent
    pillar.AddComponent<AvoidanceAgent>().radius = 1.0f;
    PathAgent& held = AddAvoidingAgent({0, 0, 6}, 2.0f);
    // An agent that may not move still takes up room, and walkers have to treat it like the
    // pillar.
    held.canMove = false;
    PathAgent& walker = AddAvoidingAgent({-5, 0, 0}, 2.0f);
    // The goal is the pillar's own centre and cannot be reached. The walker has to end up against
    // it, at 1.0 + 0.5 = 1.5, neither inside it nor far off.
    walker.destination = {0, 0, 0};
    PathAgent& second = AddAvoidingAgent({0, 0, 1}, 2.0f);  // starts inside the held agent's reach
    second.destination = {0, 0, 6};
    Run(300);

    // Exact equality, so not even a tiny push is accepted.
    EXPECT_EQ(pillar.transform().position(), Vector3(0.0f));
    EXPECT_EQ(held.transform().position(), Vector3(0, 0, 6));
    EXPECT_GE(GroundDistance(walker.transform().position(), Vector3(0.0f)), 1.5f - 0.05f);
    EXPECT_LE(GroundDistance(walker.transform().position(), Vector3(0.0f)), 1.6f);
    EXPECT_GE(GroundDistance(second.transform().position(), held.transform().position()), 1.0f - 0.05f);
}

TEST_F(NavigationTest, LowerPriorityGivesWay) {
    PathAgent& boss = AddAvoidingAgent({-3, 0, 0}, 2.0f);
    PathAgent& minion = AddAvoidingAgent({3, 0, 0}, 2.0f);
    // Starts, speeds and goals mirror each other, so the priority alone can decide who gets the
    // point.
    boss.GetComponent<AvoidanceAgent>()->priority = 1.0f;
    minion.GetComponent<AvoidanceAgent>()->priority = 0.0f;
    boss.destination = minion.destination = {0, 0, 0};
    boss.endReachedDistance = minion.endReachedDistance = 0.1f;
    Run(300);
    EXPECT_TRUE(boss.reachedDestination());
    // With the boss within 0.1 of the point and the bodies 0.95 or more apart, the minion cannot
    // come within its own reach of 0.1.
    EXPECT_FALSE(minion.reachedDestination());
    EXPECT_GE(GroundDistance(boss.transform().position(), minion.transform().position()), 0.95f);
}

TEST_F(NavigationTest, CrowdAroundOneTargetStaysCompactWithoutOverlaps) {
    GameObject& mage = world.CreateGameObject("mage");
    std::vector<PathAgent*> crowd;
    for (int i = 0; i < 40; ++i) {
        // Spreads the starts around the target on five rings, 6 to 10 units out, so the crowd
        // closes in from many sides.
        const float angle = static_cast<float>(i) * 0.7f;
        const float range = 6.0f + static_cast<float>(i % 5);
        PathAgent& agent = AddAvoidingAgent({range * std::cos(angle), 0, range * std::sin(angle)}, 3.0f, 0.5f);
        agent.endReachedDistance = 0.5f;
        agent.gameObject().AddComponent<DestinationSetter>().target = &mage.transform();
        crowd.push_back(&agent);
    }
    // The farthest start is 10 units out, a little over three seconds at speed 3; the rest of the
    // ten seconds lets the crowd settle.
    Run(600);
    float closest = kInfinity;
    float farthest = 0.0f;
    // Looks at the final positions only. Starting j after i visits each of the 780 pairs once and
    // never compares an agent with itself.
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Vector3 p = crowd[i]->transform().position();
        farthest = std::max(farthest, GroundDistance(p, Vector3(0.0f)));
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            closest = std::min(closest, GroundDistance(p, crowd[j]->transform().position()));
        }
    }
    // The radii add up to 1, so settled bodies may overlap by at most five percent.
    EXPECT_GE(closest, 0.95f);
    EXPECT_LE(farthest, 5.0f);  // 40 bodies of radius 0.5 pack within about 3.5 of the centre
}

TEST_F(NavigationTest, AgentTurnsAboutUpTowardItsVelocity) {
    struct Case {
        bool enableRotation;
        float rotationSpeed;
        int frames;
        float expectedYaw;
    };
    // 90 degrees a second for half a second gives 45. After two seconds 180 would be possible, but
    // the turn must end at 90. The last two rows walk the same way without turning, one by the
    // switch and one by a speed of zero.
    const Case cases[] = {
        {true, 90.0f, 30, 45.0f},
        {true, 90.0f, 120, 90.0f},  // stops once facing the way it walks
        {false, 90.0f, 60, 0.0f},
        {true, 0.0f, 60, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enableRotation << " " << c.rotationSpeed << " " << c.frames);
        World local;
        GameObject& object = local.CreateGameObject("agent");
        PathAgent& agent = object.AddComponent<PathAgent>();
        agent.enableRotation = c.enableRotation;
        agent.rotationSpeed = c.rotationSpeed;
        // Straight along +x, a yaw of 90 from the starting direction.
        agent.destination = {100, 0, 0};
        local.Frame(0.0f);
        local.Frame(0.0f);
        for (int i = 0; i < c.frames; ++i)
            local.Frame(kFrame);
        EXPECT_NEAR(Yaw(object.transform()), c.expectedYaw, 1e-3f);
        // Yaw alone would not show a lean, so these confirm that the agent turned about up and
        // stayed upright.
        EXPECT_NEAR(object.transform().forward().y, 0.0f, 1e-6f);
        EXPECT_NEAR(object.transform().up().y, 1.0f, 1e-6f);
    }
}

TEST_F(NavigationTest, TeleportMovesAtOnceAndKeepsThePath) {
    PathAgent& agent = AddAgent({0, 0, 0}, 1.0f);
    agent.destination = {10, 0, 0};
    Run(10);
    // A jump is not movement: it takes effect without a frame, and the velocity reads zero instead
    // of the distance covered.
    agent.Teleport({10, 0, 5});
    EXPECT_EQ(agent.transform().position(), Vector3(10, 0, 5));
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_TRUE(agent.hasPath());
    // Measured from the new place to the end of the old path, (10, 0, 5) to (10, 0, 0), with no
    // new search needed.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 5.0f);
    Run(1);
    // The next step heads straight from the new place to the end of the path, so z falls by 1 / 60
    // and x stays put; the agent does not go back to the line it left.
    EXPECT_NEAR(agent.transform().position().z, 5.0f - kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(agent.transform().position().x, 10.0f);
}

TEST_F(NavigationTest, ClonesJoinNavigationOnTheirOwn) {
    GameObject& mage = world.CreateGameObject("mage");
    GameObject& prefab = world.CreatePrefab("enemy");
    // Set on the prefab, so the clones have to bring this speed, the avoidance and the target
    // along.
    prefab.AddComponent<PathAgent>().maxSpeed = 2.0f;
    prefab.AddComponent<AvoidanceAgent>();
    prefab.AddComponent<DestinationSetter>().target = &mage.transform();
    NavigationSystem& navigation = world.System<NavigationSystem>();
    EXPECT_EQ(navigation.agentCount(), 0u);  // prefabs never walk

    GameObject& first = world.Instantiate(prefab, {-6, 0, 0}, kIdentityRotation);
    Run(5);
    // The source is in mid-walk here. The copy must register as an agent of its own, not share the
    // entry of the one it was made from.
    GameObject& copy = world.Instantiate(first, {6, 0, 0}, kIdentityRotation);  // a copy of a live one
    EXPECT_EQ(navigation.agentCount(), 2u);
    // Switching off and on must leave each agent registered once; an entry left behind or added
    // twice would change the count checked after the run.
    copy.SetActive(false);
    copy.SetActive(true);
    first.SetActive(false);
    first.SetActive(true);
    Run(300);
    EXPECT_EQ(navigation.agentCount(), 2u);
    // The target lies outside the copied object, so the clone must point to the same one.
    EXPECT_EQ(copy.GetComponent<DestinationSetter>()->target.get(), &mage.transform());
    EXPECT_LE(GroundDistance(first.transform().position(), Vector3(0.0f)), 1.2f);
    EXPECT_LE(GroundDistance(copy.transform().position(), Vector3(0.0f)), 1.2f);
    EXPECT_GE(GroundDistance(first.transform().position(), copy.transform().position()), 0.9f);
}

TEST_F(NavigationTest, SameHistoryGivesTheSamePositions) {
    // The whole run lives in its own world, so the second starts from nothing the first left
    // behind. A result that depended on memory addresses or real time could differ between them.
    auto simulate = [](std::vector<Vector3>& out) {
        World local;
        GameObject& mage = local.CreateGameObject("mage");
        std::vector<Transform*> bodies;
        for (int i = 0; i < 25; ++i) {
            GameObject& object = local.CreateGameObject("agent");
            object.transform().SetPosition({static_cast<float>(i % 5) * 1.5f - 8.0f, 0, static_cast<float>(i / 5)});
            // Speeds from 2.0 to 4.4 and three priorities make the agents overtake and give way,
            // so the order in which neighbours are handled matters.
            object.AddComponent<PathAgent>().maxSpeed = 2.0f + 0.1f * static_cast<float>(i);
            object.AddComponent<AvoidanceAgent>().priority = static_cast<float>(i % 3) * 0.4f;
            object.AddComponent<DestinationSetter>().target = &mage.transform();
            bodies.push_back(&object.transform());
        }
        for (int frame = 0; frame < 240; ++frame) {
            mage.transform().SetPosition({std::cos(frame * 0.02f) * 3.0f, 0, std::sin(frame * 0.02f) * 3.0f});
            local.Frame(kFrame);
        }
        for (Transform* body : bodies)
            out.push_back(body->position());
    };
    std::vector<Vector3> first;
    std::vector<Vector3> second;
    simulate(first);
    simulate(second);
    // Exact on purpose: a tolerance would hide small differences that grow over a longer run.
    EXPECT_EQ(first, second);
}

TEST_F(NavigationTest, SteadyChaseAllocatesNothing) {
    GameObject& mage = world.CreateGameObject("mage");
    for (int i = 0; i < 64; ++i) {
        PathAgent& agent =
            AddAvoidingAgent({static_cast<float>(i % 8) * 2.0f, 0, static_cast<float>(i / 8) * 2.0f}, 3.0f);
        agent.gameObject().AddComponent<DestinationSetter>().target = &mage.transform();
    }
    auto chase = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Time comes from the world's frame count, so the second chase carries on round the
            // circle from where the first ended instead of jumping back.
            const float t = static_cast<float>(world.clock().frameCount) * 0.01f;
            mage.transform().SetPosition({std::cos(t) * 10.0f, 0, std::sin(t) * 10.0f});
            world.Frame(kFrame);
        }
    };
    // A warm-up in which paths, lists and the like may grow to the size they need; that growth is
    // not what the test measures.
    chase(120);
    // Created after the warm-up, so just the second chase lies between here and the reading of the
    // count. Anything that allocates in between, even in the test's own loop, would fail it.
    const AllocationCounter allocations;
    chase(120);
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
