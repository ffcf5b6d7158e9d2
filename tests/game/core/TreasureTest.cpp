/*
 * Plays the treasure boxes and the bards who hint at them in the default scene, on a record stored
 * at stage 1. The fixture writes the record, starts the scene from it and parks the mage far off;
 * each test then walks the mage to a box or bard, presses buttons by name and runs frames until
 * timed effects are over. Found boxes live in the record's flags, so a restart on the same
 * directory shows what was really saved. Box and bard numbers start at 1, the flags and icons at
 * 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Poet.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Treasure.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/services/AdManager.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"

namespace {

// The default scene on a stored record at stage 1, where the boxes and bards stand in the field.
class TreasureField : public ::testing::Test {
protected:
    void SetUp() override { Start([](SaveManager&) {}); }

    // Can be called again inside a test to begin anew with an edited record. The edit runs after
    // the stage is set, so it may also override the stage.
    void Start(const std::function<void(SaveManager&)>& edit) {
        // The running game is dropped before the record is written, so it cannot save over the new
        // one.
        game.reset();
        testsupport::StoreRecord(dir, [&edit](SaveManager& record) {
            record.phase = 1;
            edit(record);
        });
        Restart();
    }
    // Starts the scene from whatever the directory holds, without rewriting the record. Quitting
    // the old world first gives it the chance to finish as a real exit would.
    void Restart() {
        if (game) game->world().Quit();
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), "en");
        // The fixed date and language keep the messages and anything tied to the day the same on
        // every run.
        GameServices::Of(game->world()).ConfigureAds("ready");
        game->Frames(1);
        // Spawning is stopped so that enemies do not disturb the mage while a test runs its
        // frames.
        GameManager::instance->spawnPoints->StopSpawn();
        Player::instance->transform().SetPosition({0.0f, 0.0f, 100.0f});
        Frames(1);
    }

    void Frames(int count) { game->Frames(count); }
    SaveManager& record() { return *SaveManager::instance; }
    // Takes numbers from 1, as the scene's names do, and turns them into child indexes from 0:
    // Box(4) is child 3. The order of the children in the scene therefore matters.
    Treasure& Box(int k) { return *record().treasures->transform().GetChild(k - 1)->gameObject().GetComponent<Treasure>(); }
    Poet& Bard(int k) { return *record().poets->transform().GetChild(k - 1)->gameObject().GetComponent<Poet>(); }
    // The mage `metres` from `place` along z.
    void MageNear(const engine::Transform& place, float metres) {
        // Only x and z follow the place and the height is set to 0, so the true distance can be
        // larger than `metres` if the place stands higher.
        const engine::Vector3 at = place.position() + engine::Vector3(0.0f, 0.0f, -metres);
        Player::instance->transform().SetPosition({at.x, 0.0f, at.z});
        Frames(1);
    }
    void Press(const engine::GameObject& under, const char* name) {
        const engine::Transform* found = under.transform().Find(name);
        // A failed ASSERT leaves this helper only, not the test that called it; the test goes on,
        // marked as failed.
        ASSERT_NE(found, nullptr) << name;
        found->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    long Logged(const std::string& name) {
        const auto& events = GameServices::Of(game->world()).analytics()->Events();
        return std::count(events.begin(), events.end(), name);
    }
    std::string Desc() { return UIManager::instance->descText->text(); }

    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

// Walks 7, 4, 7 and 11 metres, which is 49, 16, 49 and 121 squared. At 7 the button is hidden on
// the way in and shown on the way out, so the state depends on where the mage came from.
TEST_F(TreasureField, TheOpenButtonShowsNearTheBoxAndKeepsItsStateBetweenTheTwoDistances) {
    Treasure& box = Box(1);
    const engine::GameObject& button = *box.buttonCanvas;
    MageNear(box.transform(), 7.0f);  // d² 49: between
    EXPECT_FALSE(button.activeSelf());
    MageNear(box.transform(), 4.0f);
    EXPECT_TRUE(button.activeSelf());
    MageNear(box.transform(), 7.0f);
    EXPECT_TRUE(button.activeSelf());
    MageNear(box.transform(), 11.0f);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(TreasureField, BoxFourOpensOnceFliesItsIconToTheFourthHudIconAndTurnsItYellow) {
    Treasure& box = Box(4);
    MageNear(box.transform(), 4.0f);
    ASSERT_TRUE(box.buttonCanvas->activeSelf());
    Press(UIManager::instance->gameObject(), "OpenBox4");
    // Box 4 is flag 3 and icon 3.
    EXPECT_TRUE(record().findedTreasurebox[3]);
    EXPECT_FALSE(box.buttonCanvas->activeSelf());
    EXPECT_TRUE(box.effect->activeSelf());
    EXPECT_FALSE(box.npc->activeSelf());
    EXPECT_EQ(Desc(), "Reduced cooldown time of lightning magic");
    const engine::Image& hudIcon = *record().findeTreasure->icons[3];
    EXPECT_EQ(hudIcon.color, engine::Color::yellow);
    // A little over a second at 60 frames a second, enough for the icon to land on its HUD place,
    // its holder to hide and the HUD icon to be back at scale 1.
    Frames(62);
    EXPECT_EQ(box.icon->position(), hudIcon.transform().position());
    EXPECT_FALSE(box.icon->parent()->gameObject().activeSelf());
    EXPECT_EQ(hudIcon.transform().localScale(), engine::Vector3(1.0f));
    // Five more seconds let the message run out, so that an empty line after the second press
    // means no new message.
    Frames(5 * 60);
    EXPECT_EQ(Desc(), "");

    // A second press gives nothing again: no message, no second revival.
    box.OnBoxClick();
    EXPECT_EQ(Desc(), "");
    MageNear(box.transform(), 4.0f);
    EXPECT_FALSE(box.buttonCanvas->activeSelf());

    // Starting again from disk shows that the find was saved and that the HUD icon is coloured
    // from the record.
    Restart();
    EXPECT_TRUE(record().findedTreasurebox[3]);
    EXPECT_EQ(record().findeTreasure->icons[3]->color, engine::Color::yellow);
}

TEST_F(TreasureField, ABoxFoundEarlierStartsOpenAndNeverShowsItsButton) {
    // Replaces the game that SetUp started, so the box must be fetched after this call and not
    // before.
    Start([](SaveManager& r) { r.findedTreasurebox[0] = true; });
    Treasure& box = Box(1);
    EXPECT_TRUE(box.effect->activeSelf());
    EXPECT_EQ(box.GetComponent<engine::Animator>()->GetCurrentStateName(), "Open");
    MageNear(box.transform(), 2.0f);
    EXPECT_FALSE(box.buttonCanvas->activeSelf());
}

TEST_F(TreasureField, ADeclinedOfferComesBackOnlyAfterTheMageHasWalkedAway) {
    Poet& bard = Bard(2);
    MageNear(bard.transform(), 2.0f);
    ASSERT_TRUE(bard.poetCam->activeSelf());
    Press(*bard.poetCam, "NoButton");
    EXPECT_FALSE(bard.poetCam->activeSelf());
    // At 8 metres the refusal still holds, so coming back shows no offer. Only the walk to 11
    // metres, 121 squared, clears it.
    MageNear(bard.transform(), 8.0f);  // d² 64: not away yet
    MageNear(bard.transform(), 2.0f);
    EXPECT_FALSE(bard.poetCam->activeSelf());
    MageNear(bard.transform(), 11.0f);
    MageNear(bard.transform(), 2.0f);
    EXPECT_TRUE(bard.poetCam->activeSelf());
}

// The advert shows box 2 through its hint camera, which goes off again: the play camera is live after it.
TEST_F(TreasureField, ABardsAdvertShowsItsBoxAndThePlayCameraComesBack) {
    Poet& bard = Bard(2);
    MageNear(bard.transform(), 2.0f);
    Press(*bard.poetCam, "AcceptButton");
    // Two and a half seconds for the advert to finish and pay out, while the hint camera is still
    // on.
    Frames(150);
    EXPECT_EQ(Logged("reward_poet2"), 1);
    const engine::GameObject& hint = *AdManager::instance->treasureCam2;
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_TRUE(bard.decline);
    EXPECT_FALSE(bard.poetCam->activeSelf());
    // After five more seconds the hint must have switched itself off; otherwise it would keep the
    // view from the play camera.
    Frames(5 * 60);
    EXPECT_FALSE(hint.activeSelf());
    const engine::CameraBrain& brain = *Player::instance->brain;
    EXPECT_EQ(brain.activeVirtualCamera(), static_cast<engine::VirtualCamera*>(Player::instance->freeLookCamera.get()));
}

TEST_F(TreasureField, ABardLeavesTheNextTimeItShowsOnceItsBoxIsFound) {
    Poet& bard = Bard(3);
    // Bard 3 belongs to flag 2. Setting the flag does not remove the bard at once; it is checked
    // when the bard is next enabled, which switching the parent off and on brings about.
    record().findedTreasurebox[2] = true;
    EXPECT_TRUE(bard.gameObject().activeSelf());
    record().poets->SetActive(false);
    record().poets->SetActive(true);
    EXPECT_FALSE(bard.gameObject().activeSelf());
}

}  // namespace
