/*
 * Drives the simulated advert service through its public calls and checks when adverts are ready,
 * when outcomes reach listeners and how loads refill a network. Time passes only through the
 * seconds given to Pump, so the tests need no waiting and step exactly up to a delay. A typical
 * run configures networks, calls Initialize, adds listeners, then alternates Show or Load with
 * Pump. Outcomes and finished loads appear during Pump, even when the delay is zero.
 */
#include "platform/SimulatedAdService.hpp"

#include <gtest/gtest.h>

namespace platform_test {
namespace {

using platform::AdEvent;
using platform::AdOutcome;
using platform::SimulatedAdService;
using platform::SimulatedNetwork;

SimulatedNetwork Network(bool ready, AdOutcome outcome = AdOutcome::Completed) {
    SimulatedNetwork network;
    network.ready = ready;
    network.outcome = outcome;
    return network;
}

// One row of the readiness table: the state to set up, then the answers expected for the default
// network and for the fallback.
struct ReadyCase {
    const char* what;
    bool initialized;
    bool mainReady;
    bool fallbackReady;
    bool readyOnDefault;
    bool readyOnFallback;
};

class SimulatedAdReadyTest : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(SimulatedAdReadyTest, FollowsEachNetwork) {
    const ReadyCase& c = GetParam();
    SimulatedAdService ads("main");
    ads.ConfigureNetwork("main", Network(c.mainReady));
    ads.ConfigureNetwork("fallback", Network(c.fallbackReady));
    // Networks marked ready still answer false until Initialize has run, which the NotInitialized
    // row checks with both set to true.
    if (c.initialized) ads.Initialize("game-id", true);
    EXPECT_EQ(ads.IsReady(), c.readyOnDefault);
    // Naming the default network must give the same answer as naming none.
    EXPECT_EQ(ads.IsReady("main", ""), c.readyOnDefault);
    EXPECT_EQ(ads.IsReady("fallback", ""), c.readyOnFallback);
    EXPECT_FALSE(ads.IsReady("unknown", ""));
}

// The text in each row becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Networks, SimulatedAdReadyTest,
                         ::testing::Values(ReadyCase{"BothReady", true, true, true, true, true},
                                           ReadyCase{"OnlyFallback", true, false, true, false, true},
                                           ReadyCase{"OnlyMain", true, true, false, true, false},
                                           ReadyCase{"NoneReady", true, false, false, false, false},
                                           ReadyCase{"NotInitialized", false, true, true, false, false}),
                         [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.what); });

class SimulatedAdOutcomeTest : public ::testing::TestWithParam<AdOutcome> {};

TEST_P(SimulatedAdOutcomeTest, IsDeliveredOnlyInPumpOnceTheDelayHasPassed) {
    SimulatedAdService ads("main");
    ads.ConfigureNetwork("fallback", Network(true, GetParam()));
    ads.Initialize("game-id", true);
    ads.SetShowSeconds(2.0);
    std::vector<AdEvent> heard;
    ads.AddListener([&](const AdEvent& event) { heard.push_back(event); });

    // The service's default is "main", so the network name in the event shows that the one asked
    // for was used.
    ads.Show("fallback", "");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(heard.empty());
    // Twenty frames of 0.1 s add up to the delay: the last of them delivers.
    for (int frame = 0; frame < 19; ++frame)
        ads.Pump(0.1);
    EXPECT_TRUE(heard.empty());
    ads.Pump(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].outcome, GetParam());
    EXPECT_EQ(heard[0].network, "fallback");
    EXPECT_EQ(heard[0].placement, "rewarded");
    // Pumping far past the delay must not deliver the same outcome again.
    ads.Pump(10.0);
    EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SimulatedAdOutcomeTest, ::testing::Values(AdOutcome::Completed, AdOutcome::Skipped));

// One advert goes through its whole life here: shown, used up, missing, then loaded again. The two
// refused calls to Show leave no trace in ShowCount, which ends at 1.
TEST(SimulatedAdService, ShowingTakesTheAdvertUntilALoadRefillsIt) {
    SimulatedAdService ads("main");
    ads.Initialize("game-id", false);
    ads.SetShowSeconds(0.0);
    ads.SetLoadSeconds(1.0);
    int heard = 0;
    ads.AddListener([&](const AdEvent&) { ++heard; });

    ads.Show();
    // The advert is taken as soon as Show is called, not when its outcome is delivered.
    EXPECT_FALSE(ads.IsReady());
    ads.Show();  // nothing to show while one is on screen
    ads.Pump(0.0);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(ads.IsReady());
    ads.Show();  // none loaded: no outcome ever comes
    ads.Pump(5.0);
    EXPECT_EQ(heard, 1);

    ads.Load();
    ads.Pump(0.5);
    EXPECT_FALSE(ads.IsReady());
    // The two halves add up to the load time of 1.0 set above; after the first the network is
    // still empty.
    ads.Pump(0.5);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(ads.ShowCount(), 1);
    EXPECT_EQ(ads.LoadRequestCount(), 1);
}

TEST(SimulatedAdService, ANetworkThatDoesNotFillStaysEmpty) {
    SimulatedAdService ads("main");
    SimulatedNetwork empty = Network(false);
    // With this off, a load request may run its course and still bring no advert.
    empty.fillsOnLoad = false;
    ads.ConfigureNetwork("main", empty);
    ads.Initialize("game-id", false);
    ads.Load();
    ads.Pump(100.0);
    EXPECT_FALSE(ads.IsReady());
}

TEST(SimulatedAdService, ListenersMayRemoveThemselvesAndLoadTheNextAdvert) {
    SimulatedAdService ads("main");
    ads.Initialize("game-id", false);
    ads.SetShowSeconds(0.0);
    ads.SetLoadSeconds(0.0);
    int once = 0;
    int always = 0;
    int added = 0;
    // Declared before the listener and captured by reference, because the id is known only once
    // AddListener has returned.
    int onceId = 0;
    onceId = ads.AddListener([&](const AdEvent&) {
        ++once;
        // The callback goes on using its captures after this call, so the service must keep a
        // running listener alive even when it removes itself.
        ads.RemoveListener(onceId);
        ads.AddListener([&](const AdEvent&) { ++added; });
    });
    ads.AddListener([&](const AdEvent&) {
        ++always;
        // Without this load the second Show below would find no advert, and the counts could not
        // move on.
        ads.Load();
    });

    ads.Show();
    ads.Pump(0.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 1);
    EXPECT_EQ(added, 0);  // added during the event: hears the next one
    ads.Pump(0.0);        // the load asked for inside the event finishes
    ASSERT_TRUE(ads.IsReady());
    ads.Show();
    ads.Pump(0.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace platform_test
