/*
 * Plays the game's stage flow in whole scenes: advancing, dying, giving up, the ending, and the
 * title and tutorial of a new game. One fixture starts from a stored stage and keeps the live
 * record, HUD, mage and boss registry at hand, while the other starts from a new data directory.
 * Time moves only when a test runs frames, 60 to the second, so a delay is checked a little before
 * and a little after it is due. Results are read from the live objects, from the analytics events
 * and from a second copy of the record loaded out of the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/timeline/Director.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/TutoBoss.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/story/TutoEndBlackhole.hpp"
#include "game/core/ui/DieInfo.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::TempDataDir;

// Looks at the whole parent chain, so an active object under a hidden parent counts as not shown,
// and so does a null pointer.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

int Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// What is stored under "data" right now.
std::unique_ptr<SaveManager> Stored(engine::World& world) {
    // Loads into a separate object, so the live record keeps its values and a change that was made
    // but not saved shows up as a difference between the two.
    auto stored = std::make_unique<SaveManager>();
    GameServices::Of(world).saveStore()->Load(SaveManager::kRecordKey, *stored);
    return stored;
}

// The default scene on a stored stage, with the record, the HUD and the mage at hand.
class StageFlow : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        record = SaveManager::instance;
        ui = UIManager::instance;
        mage = Player::instance;
        registry = GameManager::instance;
    }

    // The added half makes the cast round to the nearest frame: if 0.9 s times 60 comes out a hair
    // under 54, it still gives 54 frames and not 53.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    const std::vector<std::string>& Events() { return GameServices::Of(world()).analytics()->Events(); }
    engine::GameObject* Boss(int stage) { return registry->BossOf(stage); }
    DieInfo& Panel() { return *ui->dieInfo->GetComponent<DieInfo>(); }
    // The mage dies and its panel opens 2 real seconds later.
    void DieAndWaitForThePanel() {
        // The extra 0.1 s is six frames of slack past the two seconds. A failed ASSERT leaves only
        // this helper, not the test that called it.
        mage->Die();
        Seconds(2.1f);
        ASSERT_TRUE(Shown(ui->dieInfo.get()));
    }

    SaveManager* record = nullptr;
    UIManager* ui = nullptr;
    Player* mage = nullptr;
    GameManager* registry = nullptr;
};

// ---- The stage advance ----

TEST_F(StageFlow, ClearingStageThreeLogsItStoresStageFourAndShowsItsBossOneRealSecondLater) {
    record->phase = 3;
    // Setting the phase does not by itself change which boss is in the field, so the refresh is
    // needed to start from a scene that matches stage 3.
    record->RefreshBoss();
    ASSERT_TRUE(Shown(Boss(3)));
    // With the game clock at 0, a boss that appears between 0.9 and 1.1 s can only have been timed
    // in real seconds. Until then no boss may be in the field, neither the beaten one nor the
    // next.
    engine::Time::SetTimeScale(0.0f);
    record->GoToNextStage();

    EXPECT_EQ(Count(Events(), "stage_3_clear"), 1);
    EXPECT_EQ(record->phase, 4);
    EXPECT_EQ(Stored(world())->phase, 4);
    for (const auto& boss : registry->bosses)
        EXPECT_FALSE(Shown(boss.get())) << boss->name();
    Seconds(0.9f);
    EXPECT_FALSE(Shown(Boss(4)));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(Boss(4)));
    EXPECT_EQ(ui->descText->text(), "화살표가 다음 타겟을 가르킵니다.");
}

TEST_F(StageFlow, TheArrowMessageClearsAfterThreeSecondsUnlessTheBossLeftADialogue) {
    // Of the four indexes only 2 is expected to open a dialogue. The others, -1 among them, must
    // open none and let the message run out.
    const struct {
        int dialogueIndex;
        bool dialogueShown;
    } cases[] = {{-1, false}, {0, false}, {2, true}, {4, false}};
    for (const auto& c : cases) {
        record->dialogueIndex = c.dialogueIndex;
        record->GoToNextStage();
        Seconds(1.1f);
        // Clamped only so that the test has an existing entry to look at: -1 reads entry 0, and an
        // index past the end reads the last one.
        const int index = std::clamp(c.dialogueIndex, 0, static_cast<int>(record->dialogue.size()) - 1);
        EXPECT_EQ(Shown(record->dialogue[static_cast<std::size_t>(index)].get()), c.dialogueShown) << c.dialogueIndex;
        // This is 4.1 s after the advance: the message comes up after about one second and has had
        // its three. With a dialogue open the text must still be there.
        Seconds(3.0f);
        EXPECT_EQ(ui->descText->text().empty(), !c.dialogueShown) << c.dialogueIndex;
        // All cases share one world, so an open dialogue or a leftover text would be carried into
        // the next case and spoil its checks.
        for (const auto& scene : record->dialogue)
            scene->SetActive(false);
        ui->descText->SetText("");
    }
}

TEST_F(StageFlow, TheLastBossIsAsFarAsARunGoes) {
    // Stages index the boss list directly, with the tutorial's boss at 0, so the last stage is the
    // size less one. Advancing from there must keep the phase, and the same boss still comes back
    // after the usual second.
    const int last = static_cast<int>(registry->bosses.size()) - 1;
    record->phase = last;
    record->GoToNextStage();
    EXPECT_EQ(record->phase, last);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(Boss(last)));
}

TEST_F(StageFlow, RefreshBossLeavesOnlyTheStagesBossInTheField) {
    // Boss 5 is switched on by hand as a stray. The loop starts at stage 0, so the tutorial's boss
    // must be off as well.
    Boss(5)->SetActive(true);
    record->phase = 2;
    record->RefreshBoss();
    for (int stage = 0; stage < static_cast<int>(registry->bosses.size()); ++stage)
        EXPECT_EQ(Shown(Boss(stage)), stage == 2) << stage;
}

// ---- The death panel ----

TEST_F(StageFlow, ReviveCountsTheRewardClosesThePanelAndRevives) {
    DieAndWaitForThePanel();
    EXPECT_EQ(Panel().dieButtonText->text(), "부활하기");
    EXPECT_FALSE(Shown(Panel().adImage.get()));
    Panel().ShowRevivalAD();
    EXPECT_EQ(record->rewardPlay, 1);
    EXPECT_EQ(Count(Events(), "reward_revival"), 1);
    // Reviving closes the panel at once, with no frame run in between; giving up, tested below,
    // keeps it open for about two seconds.
    EXPECT_FALSE(Shown(ui->dieInfo.get()));
    Seconds(2.0f);
    EXPECT_TRUE(mage->isAlive);
    EXPECT_EQ(record->phase, 1);
}

TEST_F(StageFlow, GivingUpWithAndWithoutTheMushroomEventRestartsAtStageOne) {
    // Both rounds run in one world, so the second also shows that a run can be given up again
    // after a restart.
    for (const bool mushroom : {false, true}) {
        record->phase = 4;
        record->gold = 700;
        record->fire = 2;
        record->eventMushroom = mushroom;
        // Saved before the death so that the store holds stage 4; the stored stage 1 read later
        // can then only come from the reset having been saved.
        record->Save();
        DieAndWaitForThePanel();
        Panel().DieInit();
        Seconds(0.6f);  // the cover is full: the run is reset behind it
        EXPECT_EQ(record->phase, 1);
        EXPECT_EQ(record->gold, 0);
        EXPECT_EQ(record->fire, 0);
        EXPECT_EQ(record->addedHp, mushroom ? 50 : 0);
        // The base of 100 plus the 50 of addedHp gives 150 with the mushroom event. The mage must
        // be alive and at full health while the panel still hides the field.
        EXPECT_FLOAT_EQ(mage->currentHp, mushroom ? 150.0f : 100.0f);
        EXPECT_TRUE(mage->isAlive);
        const std::unique_ptr<SaveManager> stored = Stored(world());
        EXPECT_EQ(stored->phase, 1);
        EXPECT_EQ(stored->addedHp, mushroom ? 50 : 0);
        EXPECT_TRUE(Shown(ui->dieInfo.get()));
        Seconds(1.5f);  // two seconds after the press
        EXPECT_FALSE(Shown(ui->dieInfo.get()));
        EXPECT_TRUE(AudioManager::instance->sound->isPlaying());
        // About 2.7 s after the press the cover has cleared, and only then is the first boss
        // looked for.
        Seconds(0.6f);
        EXPECT_EQ(Panel().blackImage->fillAmount(), 0.0f);
        EXPECT_TRUE(Shown(Boss(1)));
    }
}

TEST_F(StageFlow, ADeathGetsOneAnswer) {
    DieAndWaitForThePanel();
    Panel().DieInit();
    // The first answer counts. The reward call must neither raise rewardPlay nor close the panel,
    // which a revival would do at once, and the second DieInit must not start another restart.
    Panel().ShowRevivalAD();
    Panel().DieInit();
    EXPECT_EQ(record->rewardPlay, 0);
    EXPECT_TRUE(Shown(ui->dieInfo.get()));
    Seconds(2.5f);
    EXPECT_FALSE(Shown(ui->dieInfo.get()));

    // The next death is answered afresh.
    DieAndWaitForThePanel();
    Panel().ShowRevivalAD();
    EXPECT_EQ(record->rewardPlay, 1);
}

TEST_F(StageFlow, ThePanelNeverOpensOverAMageRevivedBeforeItsTwoSeconds) {
    mage->Die();
    Seconds(0.2f);
    mage->Revival();  // a reward revives it on its way down
    // This ends 2.7 s after the death, well past the moment the panel would have opened, so the
    // pending opening must have been dropped or have found the mage alive.
    Seconds(2.5f);
    ASSERT_TRUE(mage->isAlive);
    EXPECT_FALSE(Shown(ui->dieInfo.get()));
}

TEST_F(StageFlow, GivingUpDuringFeverEndsTheFeverAndTheTiersAreZero) {
    record->fever = true;
    // Three different results can be told apart here: fire left at 3, fire set to the 2 held in
    // tempfire, or the 0 that is expected once the run is reset and the fever is over.
    record->fire = record->ice = 3;
    record->tempfire = 2;
    DieAndWaitForThePanel();
    Panel().DieInit();
    Seconds(0.6f);
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 0);
    EXPECT_EQ(record->ice, 0);
}

// ---- The ending ----

TEST_F(StageFlow, TheEndingRaisesTheCompleteCountByOneAndResetsTheRun) {
    // The ending is played twice in one world. Nothing is counted at 9.9 s and one is added by
    // 10.2 s, so the second pass would expose a count that rises twice or not at all.
    for (const int count : {1, 2}) {
        record->phase = static_cast<int>(registry->bosses.size()) - 1;
        registry->ShowEnding();
        Seconds(9.9f);
        EXPECT_EQ(record->completeCount, count - 1);
        Seconds(0.3f);
        EXPECT_EQ(record->completeCount, count);
        EXPECT_EQ(Stored(world())->completeCount, count);
        EXPECT_EQ(record->phase, 1);
        EXPECT_FALSE(Shown(registry->endingDirector.get()));
        EXPECT_EQ(registry->brain->defaultBlend, 0.5f);
    }
}

// ---- Platform calls ----

TEST_F(StageFlow, OnlyTheGamesOwnSceneNameIsLoadedAndTheReviewGoesToTheDevice) {
    // The name must match exactly: a path, an ending, a leading slash, other letter case and an
    // empty name all leave the request empty. The accepted name comes last, since its request
    // would still be there for the checks in the loop.
    for (const char* name : {"../GameScene", "GameScene.db", "/GameScene", "gamescene", ""}) {
        record->LoadScene(name);
        EXPECT_EQ(GameServices::Of(world()).requestedScene(), "") << name;
    }
    record->LoadScene("GameScene");
    EXPECT_EQ(GameServices::Of(world()).requestedScene(), "GameScene");

    record->GoToReview();
    EXPECT_EQ(GameServices::Of(world()).device().ReviewRequestCount(), 1);
}

// ---- A new game: the title, the opening and the tutorial's close ----

class NewRun : public ::testing::Test {
protected:
    void SetUp() override { game.Frames(1); }
    void Seconds(float seconds) { game.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    const std::vector<std::string>& Events() { return GameServices::Of(game.world()).analytics()->Events(); }
    // Inactive objects are searched too, because PlayGame hides the title's object.
    IntroCamera& Title() { return *game.world().FindObjectOfType<IntroCamera>(true); }
    engine::Director& Timeline(const char* name) {
        std::vector<engine::Director*> directors;
        game.world().FindObjectsOfType(directors, true);
        for (engine::Director* director : directors)
            if (director->gameObject().name() == name) return *director;
        // An unknown name fails the test, but a reference must still be returned, so the first
        // director stands in. That needs at least one director in the world.
        ADD_FAILURE() << name;
        return *directors.front();
    }

    // Members are built in this order and destroyed in reverse, so the directory is there before
    // the world that uses it and goes after it.
    TempDataDir dir;
    SceneWorld game{dir};
};

TEST_F(NewRun, TheTouchAppearsAfterSevenRealSecondsAndTheOpeningStartsTheClock) {
    IntroCamera& title = Title();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(6.9f);
    EXPECT_FALSE(Shown(title.touch.get()));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(title.touch.get()));
    EXPECT_TRUE(Shown(title.title.get()));
    // The camera rises and the title grows on real time: the clock of a new game stands still.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(title.title->transform().localScale().y, 1.0f);
    EXPECT_GT(title.transform().position().y, title.riseFrom);

    // The title's object is hidden, not destroyed, so the reference to it stays good. One second
    // on, the name and the event are there but the clock still stands; it runs by the third
    // second.
    title.PlayGame();
    EXPECT_FALSE(Shown(&title.gameObject()));
    Seconds(1.0f);
    EXPECT_EQ(UIManager::instance->playerNameText->text(), "대마도사");
    EXPECT_EQ(Count(Events(), "start_Tuto"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(SaveManager::instance->phase, 0);
}

TEST_F(NewRun, TheTutorialsCloseEndsItOnceInStageOneWithTheStagesBossOn) {
    Title().PlayGame();
    // Three seconds see the opening through to its end, when the clock runs again, so the close is
    // not played on a stopped clock.
    Seconds(3.0f);
    SaveManager& record = *SaveManager::instance;
    GameManager& registry = *GameManager::instance;
    // The close played by hand: the tutorial boss it brings close to the mage meets without its cinematic.
    registry.BossOf(0)->GetComponent<TutoBoss>()->meetEvent = false;
    // Showing the object starts its timeline, and the five seconds that follow cover both the
    // closing step and the black hole's end.
    Timeline("TutoEndTimeline").gameObject().SetActive(true);
    Seconds(5.0f);

    EXPECT_EQ(record.phase, 1);
    EXPECT_EQ(record.fire, 0);
    EXPECT_EQ(record.killBonus, 10);
    EXPECT_FLOAT_EQ(Player::instance->currentHp, 100.0f);
    EXPECT_EQ(Count(Events(), "end_Tuto"), 2);  // the closing step and the black hole's end
    EXPECT_FALSE(Shown(registry.BossOf(0)));
    EXPECT_TRUE(Shown(registry.BossOf(1)));
    for (const auto& object : UIManager::instance->disableTuto)
        EXPECT_TRUE(Shown(object.get())) << object->name();
    EXPECT_TRUE(Shown(UIManager::instance->dailyRewardObject.get()));
    EXPECT_EQ(Stored(game.world())->phase, 1);

    // A later hide of the black hole is no tutorial close: the run is kept.
    record.gold = 300;
    TutoEndBlackhole& blackhole = *game.world().FindObjectOfType<TutoEndBlackhole>(true);
    blackhole.gameObject().SetActive(true);
    blackhole.gameObject().SetActive(false);
    EXPECT_EQ(record.gold, 300);
    EXPECT_EQ(Count(Events(), "end_Tuto"), 2);
}

TEST_F(NewRun, TheBlackHoleGoingFirstStillLeavesTheStageOneBossOn) {
    SaveManager& record = *SaveManager::instance;
    GameManager& registry = *GameManager::instance;
    engine::Director& close = Timeline("TutoEndTimeline");
    close.gameObject().SetActive(true);
    // Stopped only after it is shown, because showing is what starts it; otherwise the timeline
    // would play its own steps between those made by hand.
    close.Stop();  // the steps by hand, the black hole first
    TutoEndBlackhole& blackhole = *game.world().FindObjectOfType<TutoEndBlackhole>(true);
    blackhole.gameObject().SetActive(true);
    blackhole.gameObject().SetActive(false);
    EXPECT_EQ(record.phase, 1);
    EXPECT_TRUE(Shown(registry.BossOf(1)));
    // The closing step comes second here. It must take the tutorial's boss away without hiding the
    // stage one boss that is already on.
    Timeline("TutoEndTimeline").transform().Find("EndTutoTimeline")->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(registry.BossOf(0)));
    EXPECT_TRUE(Shown(registry.BossOf(1)));
}

TEST_F(NewRun, EndTutorialTwiceGivesTheSameState) {
    SaveManager& record = *SaveManager::instance;
    record.EndTutorial();
    // Each result is loaded into its own copy straight after its call, so the second save cannot
    // alter the first. Potions and orbit level would differ between the two if the close added to
    // them each time.
    const std::unique_ptr<SaveManager> first = Stored(game.world());
    record.EndTutorial();
    const std::unique_ptr<SaveManager> second = Stored(game.world());
    EXPECT_EQ(first->phase, 1);
    EXPECT_EQ(second->phase, 1);
    EXPECT_EQ(first->hpPotion, second->hpPotion);
    EXPECT_EQ(first->orbitLevel, second->orbitLevel);
    EXPECT_EQ(record.attackRange, 0);
}

}  // namespace
