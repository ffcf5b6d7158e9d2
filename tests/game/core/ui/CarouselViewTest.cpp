/*
 * Drives the card carousel of the default scene by touch: its HUD button opens it, which stops the
 * clock, and its back button closes it. The clock starts again only when no other pausing panel is
 * open. Further tests check that the centre card is enlarged and that a row dragged too far
 * returns to its limits. A last test builds a bare carousel with one card, with no scene around
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/ui/CarouselView.hpp"
#include "game/core/ui/UIManager.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using testsupport::kFrameSeconds;
using testsupport::TouchAt;

// The default scene's carousel, opened from its HUD button.
class Carousel : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        // The base class must start the scene first, as the panel is looked up in it. The panel is
        // found although it is still closed.
        StoredGameTest::SetUp();
        panel = UIManager::instance->transform().Find("CardCarousel");
        ASSERT_NE(panel, nullptr);
        view = panel->gameObject().GetComponent<CarouselView>();
        ASSERT_NE(view, nullptr);
    }
    void Open() {
        const engine::Transform* opener = UIManager::instance->transform().Find("CarouselButton");
        ASSERT_NE(opener, nullptr);
        // A real touch at the button's place is used, so the test also fails if something covers
        // the button.
        TouchAt(world(), *opener);
        ASSERT_TRUE(panel->gameObject().activeSelf());
    }
    void Back() { TouchAt(world(), *panel->Find("BackButton")); }

    engine::Transform* panel = nullptr;
    CarouselView* view = nullptr;
};

TEST_F(Carousel, OpenItHoldsTheGameAndBackGivesTheClockBackUnlessAnotherPanelHoldsIt) {
    ASSERT_EQ(Clock(), 1.0f);
    Open();
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(UIManager::instance->PausingPanelOpen());
    Back();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Clock(), 1.0f);

    Open();
    UIManager::instance->ShowSetting();
    // Called directly, not by touch, because the settings panel is now open as well.
    view->Back();
    EXPECT_EQ(Clock(), 0.0f);  // the settings still hold it
}

TEST_F(Carousel, TheCardAtTheCentreGrowsAndTheOthersKeepTheirScale) {
    Open();
    // Two seconds of frames let the growing come to rest. They run with the clock at 0, so the
    // carousel must not depend on game time.
    Frames(120);
    ASSERT_GE(view->items.size(), 2u);
    EXPECT_NEAR(view->items[0]->localScale().x, CarouselView::kGrowth * view->scale, 1e-3f);
    EXPECT_NEAR(view->items[1]->localScale().x, view->scale, 1e-3f);
}

TEST_F(Carousel, AReleasedRowSpringsBackInsideItsLimits) {
    Open();
    engine::ScrollView& scroll = *view->scroll;
    // The content may lie between -rightLimit and leftLimit. Each pass puts it 200 beyond one end,
    // and the sign of the position tells which limit it should return to.
    for (const float beyond : {view->leftLimit + 200.0f, -view->rightLimit - 200.0f}) {
        scroll.SetContentPosition({beyond, 0.0f});
        // The speed is there to show that it is dropped too; left in place, it would carry the row
        // on after the correction.
        scroll.velocity = {500.0f, 0.0f};
        Frames(1);
        const float limit = beyond > 0.0f ? view->leftLimit : -view->rightLimit;
        EXPECT_EQ(scroll.contentPosition().x, limit) << beyond;
        EXPECT_EQ(scroll.velocity.x, 0.0f) << beyond;
    }
}

// A row of fewer than two cards keeps the scene's base scale instead of reading a second card.
TEST(CarouselAlone, FewerThanTwoCardsKeepTheBaseScale) {
    engine::World world;
    engine::GameObject& row = world.CreateGameObject("Row");
    CarouselView& view = row.AddComponent<CarouselView>();
    view.scale = 0.7f;
    view.items.emplace_back(world.CreateGameObject("OnlyCard").transform());
    // The first frame is when the scale would be worked out from the cards; with only one it must
    // stay at 0.7.
    world.Frame(kFrameSeconds);
    EXPECT_EQ(view.scale, 0.7f);
}

}  // namespace
